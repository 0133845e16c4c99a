// The command line. Each argument is matched as a whole string; the first row
// that matches decides. An option whose value is missing or unusable falls
// through the remaining rows and ends as a bad argument.
#include "shell/launch_options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/game_state.h"

// Only a request: the parser sets or clears it but never puts a terminal console into
// currentConsole itself.
bool terminalRequested = false;

namespace {

bool is(const char *argument, const char *option) {
    return strcmp(argument, option) == 0;
}

// The seed a value stands for: parsed as a real number, truncated to 64 bits,
// low 32 bits kept (so -1 is 4294967295). 0 means unusable, as does anything
// beyond the 64-bit range.
uint32_t seedFromArgument(const char *value) {
    // strtod reads as much as looks like a number: "1e3" gives 1000, "12abc" gives 12, and "abc"
    // gives 0, which is unusable.
    const double parsed = strtod(value, nullptr);
    // Converting a double outside the 64-bit range is undefined, so infinities, NaN and such
    // values are turned away first. The lower bound itself fits and is let through; the upper one
    // does not.
    if (!std::isfinite(parsed) || parsed >= 9223372036854775808.0 || parsed < -9223372036854775808.0) {
        return 0;
    }
    // The step through int64_t is needed because a negative double cannot be converted directly to
    // an unsigned type. Larger values wrap: 4294967301 gives 5, and 4294967296 gives 0 and so
    // counts as unusable.
    return (uint32_t) (uint64_t) (int64_t) parsed;
}

// The font size a value stands for; 0 means unusable. A number too large for
// the font-size field stands for "choose from the desktop", as every other
// size outside 1-13 does.
int16_t fontSizeFromArgument(const char *value) {
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise be taken for one of this call.
    errno = 0;
    const long parsed = strtol(value, nullptr, 10);
    if (parsed == 0 && errno == 0) {
        return 0;
    }
    // "40000" does not fit in 16 bits and gives -1 instead of being cut to some other number; "20"
    // fits and is returned as it is.
    if (errno != 0 || parsed < INT16_MIN || parsed > INT16_MAX) {
        return -1;
    }
    return (int16_t) parsed;
}

void setPendingPath(const char *path, const char *suffix, bool appendSuffix) {
    copyPath(rogue.pendingGamePath, path, PATH_MAX_LENGTH);
    // A name that already ends in the suffix is not given a second one. Callers that have matched
    // the suffix themselves pass false.
    if (appendSuffix && !endswith(rogue.pendingGamePath, suffix)) {
        appendExtension(rogue.pendingGamePath, suffix, PATH_MAX_LENGTH);
    }
}

} // namespace

void printCommandLineHelp() {
    printf("%s\n",
           "--help         -h          print this help message\n"
           "--version      -V          print the version (i.e., 1.7.5)\n"
           "--target                   print the makefile target (i.e., tcod)\n"
           "--scores                   dump scores to output and exit immediately\n"
           "-n                         start a new game, skipping the menu\n"
           "-s seed                    start a new game with the specified numerical seed\n"
           "-o filename[.quelmosave]   open a save file (extension optional)\n"
           "-v recording[.quelmorec]   view a recording (extension optional)\n"
           "--size N                   starts the game at font size N (1 to 13)\n"
           "--noteye-hack              ignore SDL-specific application state checks\n"
           "--no-menu      -M          never display the menu (automatically pick new game)\n"
           "--SDL                      force libtcod mode with an SDL renderer (default)\n"
           "--opengl       -gl         force libtcod mode with an OpenGL renderer\n"
           "--terminal                 play in this terminal instead of a window");
}

bool parseLaunchArguments(int argc, const char *const argv[], const ConsoleOperations &windowConsole,
                          int *exitCode) {
    // Console, terminal request and pending game start afresh on each call. noMenu, serverMode,
    // renderer and quelmoFontSize keep their values unless an option changes them.
    currentConsole = windowConsole;
    terminalRequested = false;
    rogue.pendingGameMode = NEXT_GAME_NONE;
    rogue.pendingGamePath[0] = '\0';
    rogue.pendingGameSeed = 0;
    *exitCode = 0;

    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        const bool hasValue = i + 1 < argc;

        // Acts as soon as it is reached: options before it have taken effect, and those after it
        // are never read. The version, target and help options end the parsing in the same way.
        if (is(argument, "--scores")) {
            dumpScores();
            return false;
        }
        if ((is(argument, "--seed") || is(argument, "-s")) && hasValue) {
            const uint32_t seed = seedFromArgument(argv[i + 1]);
            // With "-s abc" the seed is 0, so nothing is consumed, no later row matches "-s", and
            // it is reported as the bad argument.
            if (seed != 0) {
                rogue.pendingGameSeed = seed;
                rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
                // Steps over the value, which would otherwise be read as an option of its own.
                i++;
                continue;
            }
        }
        if (is(argument, "-n")) {
            // Keeps a seed given earlier, so "-s 5 -n" and "-n -s 5" both start the game with seed
            // 5.
            rogue.pendingGameMode = rogue.pendingGameSeed != 0 ? NEXT_GAME_NEW_WITH_SEED : NEXT_GAME_NEW;
            continue;
        }
        if (is(argument, "--no-menu") || is(argument, "-M")) {
            rogue.pendingGameMode = NEXT_GAME_NEW;
            noMenu = true;
            continue;
        }
        if (is(argument, "--noteye-hack")) {
            serverMode = true;
            continue;
        }
        if ((is(argument, "-o") || is(argument, "--open")) && hasValue) {
            setPendingPath(argv[i + 1], SAVED_GAME_SUFFIX, true);
            // The last option to set the mode wins, since each one overwrites pendingGameMode.
            rogue.pendingGameMode = NEXT_GAME_OPEN_SAVED;
            i++;
            continue;
        }
        if ((is(argument, "-v") || is(argument, "--view")) && hasValue) {
            setPendingPath(argv[i + 1], RECORDING_SUFFIX, true);
            rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
            i++;
            continue;
        }
        if (is(argument, "-V") || is(argument, "--version")) {
            printf("%s\n", QUELMO_VERSION_STRING);
            return false;
        }
        if (is(argument, "--target")) {
            printf("tcod\n");
            return false;
        }
        if (is(argument, "-?") || is(argument, "-h") || is(argument, "--help")) {
            printCommandLineHelp();
            return false;
        }
        if (is(argument, "--SDL")) {
            renderer = 2;
            // Undoes an earlier --terminal. Between the renderer options and --terminal, the one
            // given last decides.
            terminalRequested = false;
            currentConsole = windowConsole;
            continue;
        }
        if (is(argument, "--opengl") || is(argument, "-gl")) {
            renderer = 1;
            terminalRequested = false;
            currentConsole = windowConsole;
            continue;
        }
        if (is(argument, "--terminal")) {
            terminalRequested = true;
            continue;
        }
        if (is(argument, "--size") && hasValue) {
            const int16_t size = fontSizeFromArgument(argv[i + 1]);
            // Size 0 is left unconsumed and falls through to the bad-argument row, like an
            // unusable seed.
            if (size != 0) {
                quelmoFontSize = size;
                i++;
                continue;
            }
        }
        // A bare file name is recognised by its ending alone. This comes after the option rows, so
        // a file name that follows -o or -v has already been consumed there.
        if (endswith(argument, SAVED_GAME_SUFFIX)) {
            setPendingPath(argument, SAVED_GAME_SUFFIX, false);
            rogue.pendingGameMode = NEXT_GAME_OPEN_SAVED;
            continue;
        }
        if (endswith(argument, RECORDING_SUFFIX)) {
            setPendingPath(argument, RECORDING_SUFFIX, false);
            rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
            continue;
        }
        printf("Bad argument: %s\n\n", argument);
        printCommandLineHelp();
        *exitCode = 1;
        // The first bad argument ends the parsing, though settings made by earlier arguments stay
        // in place.
        return false;
    }
    return true;
}
