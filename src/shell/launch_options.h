// The command line: every launch option, the help text and the exit codes.
// The parser sets the pending game fields of `rogue` and the program-wide
// settings; the window program then opens the console.
#pragma once

#include "platform/console.h"

constexpr char QUELMO_VERSION_STRING[] = "1.7.5";

// Set by --terminal (and cleared again by a later --SDL or --opengl): the
// program plays in the terminal it was started from instead of a window.
extern bool terminalRequested;

// Starts from `windowConsole` in `currentConsole` and no pending game, then
// reads argv[1..]. True when the program should go on to open the window;
// false when it is done, with the process exit code in *exitCode (0 after
// --help, --version, --target or --scores; 1 after a bad argument).
bool parseLaunchArguments(int argc, const char *const argv[], const ConsoleOperations &windowConsole,
                          int *exitCode);
void printCommandLineHelp(); // the help lines on standard output
