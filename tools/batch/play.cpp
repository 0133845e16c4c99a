// quelmo-batch play: a new game from a seed on the headless console, played
// with the given keys and ended as a closed window ends it once they run out.
// Each key is handed over only when the game waits for input, so pauses see
// none and multi-turn commands (travel, explore, rest) run to their own end.
// The game records into the working directory exactly as the window game does;
// when that file cannot be written, the player hears it on standard error
// (nobody is there to acknowledge a message) and the exit code is 1.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/key_text.h"
#include "recordings/recording.h"
#include "shell/game_state.h"

namespace {

bool recordingTroubleSeen;

// The game's news about its file, on standard error at once.
void reportRecordingTroubleOnStandardError(const char *text, bool trouble) {
    fprintf(stderr, "quelmo-batch play: %s\n", text);
    recordingTroubleSeen = recordingTroubleSeen || trouble;
}

int runPlay(int argc, char **argv);

} // namespace

const BatchSubcommand playSubcommand = {
    .name = "play",
    .synopsis = "--seed N [--keys TEXT | --keys-file FILE] [--screen]",
    .summary = "plays a new game of seed N with the keys (key text), then closes it; --screen prints the last screen",
    .run = runPlay,
};

namespace {

// A pause in a game never sees input: keys wait in the queue until the game
// asks for one. Between games (no levels exist) the title menu waits for its
// keys by pausing: there input is always waiting, so that it takes the keys
// left over, or finds the window closed and quits.
bool pauseWithoutInput(int16_t) {
    return levels == nullptr;
}

// The whole file; a final line break (an editor's habit) is not a key.
bool readKeysFile(const char *path, std::string *keys) {
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0) {
        keys->append(buffer, count);
    }
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (!keys->empty() && keys->back() == '\n') {
        keys->pop_back();
        if (!keys->empty() && keys->back() == '\r') {
            keys->pop_back();
        }
    }
    return !failed;
}

int runPlay(int argc, char **argv) {
    if (batchHelpRequested(playSubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    uint32_t seed = 0;
    bool haveSeed = false;
    bool haveKeys = false;
    bool printScreen = false;
    std::string keys;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            unsigned long value = 0;
            if (!batchParseNumber(argv[++i], 0xFFFFFFFFul, &value) || value == 0) {
                return batchUsageError(playSubcommand, "the seed must be a number from 1 to 4294967295");
            }
            seed = static_cast<uint32_t>(value);
            haveSeed = true;
        } else if ((strcmp(argv[i], "--keys") == 0 || strcmp(argv[i], "--keys-file") == 0) && i + 1 < argc) {
            if (haveKeys) {
                return batchUsageError(playSubcommand, "give the keys once, with --keys or --keys-file");
            }
            haveKeys = true;
            if (strcmp(argv[i], "--keys") == 0) {
                keys = argv[++i];
            } else if (!readKeysFile(argv[++i], &keys)) {
                fprintf(stderr, "quelmo-batch play: cannot read the keys file \"%s\": %s\n", argv[i],
                        strerror(errno));
                return BATCH_EXIT_FAILED;
            }
        } else if (strcmp(argv[i], "--screen") == 0) {
            printScreen = true;
        } else {
            return batchUsageError(playSubcommand, "unknown or incomplete argument");
        }
    }
    if (!haveSeed) {
        return batchUsageError(playSubcommand, "--seed is required");
    }

    resetHeadlessConsole();
    std::string error;
    if (!queueHeadlessKeys(keys, &error)) {
        fprintf(stderr, "quelmo-batch play: bad key text: %s\n", error.c_str());
        return BATCH_EXIT_USAGE;
    }

    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseWithoutInput;
    reportRecordingTrouble = reportRecordingTroubleOnStandardError;
    recordingTroubleSeen = false;
    noMenu = false;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED; // the title menu is skipped
    rogue.pendingGameSeed = seed;
    rogue.pendingGamePath[0] = '\0';
    currentConsole.gameLoop();

    if (printScreen) {
        fputs(headlessScreenText().c_str(), stdout);
    }
    if (recordingTroubleSeen) {
        fprintf(stderr, "quelmo-batch play: %s\n",
                recordingHasUnwrittenBytes() ? "the game was played, but its recording stops short of it"
                                             : "the game was played, and its recording caught up in the end");
        return BATCH_EXIT_FAILED;
    }
    return BATCH_EXIT_OK;
}

} // namespace
