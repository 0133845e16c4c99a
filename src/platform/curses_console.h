// The console implementation in a terminal (ncurses): the table of six
// operations that `main` puts in `currentConsole` for `--terminal`, or when no
// window can be opened and the program runs in a terminal. Only the `quelmo`
// program's entry point includes this header.
#pragma once

#include "platform/console.h"

extern const ConsoleOperations terminalConsole;

// Standard input and output are a terminal of a known type, so the game can
// be played there.
bool terminalCanPlay();
