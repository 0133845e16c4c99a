// The window program's entry point: the command line, the choice of console
// (the libtcod window, or the terminal for --terminal and when no display can
// be opened from a terminal), the keymap, then the console's game loop, which
// opens the window or takes the terminal and runs the game.
#include <cstdio>

#include "platform/curses_console.h"
#include "platform/keyboard.h"
#include "platform/tcod_console.h"
#include "platform/tcod_display.h"
#include "shell/launch_options.h"

int main(int argc, char *argv[]) {
    int exitCode = 0;
    if (!parseLaunchArguments(argc, argv, tcodConsole, &exitCode)) {
        return exitCode;
    }
    if (terminalRequested) {
        currentConsole = terminalConsole;
    } else if (!windowDisplayAvailable() && terminalCanPlay()) {
        std::printf("No display could be opened: playing in this terminal.\n");
        std::fflush(stdout);
        currentConsole = terminalConsole;
    }
    loadKeymap();
    currentConsole.gameLoop();
    return 0;
}
