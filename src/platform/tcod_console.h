// The console implementation on libtcod and SDL2: the table of six operations
// that `main` copies into `currentConsole`. Only the window program's entry
// point includes this header.
#pragma once

#include "platform/console.h"

extern const ConsoleOperations tcodConsole;
