// The window program's entry point: the command line, the keymap, then the
// libtcod console's game loop, which opens the window and runs the game.
#include "platform/keyboard.h"
#include "platform/tcod_console.h"
#include "shell/launch_options.h"

int main(int argc, char *argv[]) {
    int exitCode = 0;
    if (!parseLaunchArguments(argc, argv, tcodConsole, &exitCode)) {
        return exitCode;
    }
    loadKeymap();
    currentConsole.gameLoop();
    return 0;
}
