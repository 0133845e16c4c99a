// Replay speed: how many turns per second `verifyRecording` (what
// quelmo-batch verify runs) replays, over games of a few thousand turns in
// all. The games are played once, of random movement, rest, search, explore,
// stair and acknowledgement keys on the headless console, on successive
// seeds, in a scratch directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "shell/game_state.h"
#include "shell/junction.h"

namespace {

constexpr char RECORDING[] = "LastGame.quelmosave";

bool pauseWithoutInput(int16_t) {
    return false;
}

std::string randomKeys(uint32_t seed, int count) {
    static const char *const keys[] = {
        "h", "j", "k", "l", "y", "u", "b", "n", "{S-h}", "{S-j}", "{S-k}", "{S-l}",
        "z", "s", "x", "x", ">", ">", "Z",
        " ", // acknowledges what waits for it (a fall, a trap), or else does nothing
    };
    constexpr int keyCount = sizeof(keys) / sizeof(keys[0]);
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> pick(0, keyCount - 1);
    std::string text;
    for (int i = 0; i < count; i++) {
        text += keys[pick(generator)];
    }
    return text;
}

// The games are played once, each into its own recording in a scratch
// directory, until they hold enough turns to time: the monsters end most
// games of random keys within a few hundred turns.
constexpr uint32_t FIRST_SEED = 31337;
constexpr uint32_t TURNS_WANTED = 3000;
constexpr int MOST_GAMES = 64;

const std::vector<std::string> *playedRecordings() {
    static std::vector<std::string> recordings;
    static bool played = false;
    if (played) {
        return &recordings;
    }
    played = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "quelmo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        return nullptr;
    }
    uint32_t turns = 0;
    for (int game = 0; game < MOST_GAMES && turns < TURNS_WANTED; game++) {
        resetHeadlessConsole();
        std::string error;
        if (!queueHeadlessKeys(randomKeys(2718 + game, 4000).c_str(), &error)) {
            fprintf(stderr, "%s\n", error.c_str());
            return nullptr;
        }
        currentConsole = headlessConsole;
        currentConsole.pauseForMilliseconds = pauseWithoutInput;
        rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
        rogue.pendingGameSeed = FIRST_SEED + game;
        mainQuelmoJunction();
        const std::string name = "game-" + std::to_string(game) + ".quelmosave";
        if (std::rename(RECORDING, name.c_str()) != 0) {
            return nullptr;
        }
        recordings.push_back(name);
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        turns += verifyRecording(name.c_str()).turnsReplayed;
    }
    return &recordings;
}

void BM_VerifyLongRecording(benchmark::State &state) {
    const std::vector<std::string> *recordings = playedRecordings();
    if (recordings == nullptr || recordings->empty()) {
        state.SkipWithError("could not play the games");
        return;
    }
    uint32_t turns = 0;
    for (auto _ : state) {
        turns = 0;
        for (const std::string &recording : *recordings) {
            resetHeadlessConsole();
            currentConsole = headlessConsole;
            const RecordingVerification result = verifyRecording(recording.c_str());
            if (result.verdict != RECORDING_IN_SYNC) {
                state.SkipWithError("a recording did not replay in sync");
                return;
            }
            turns += result.turnsReplayed;
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["games"] = static_cast<double>(recordings->size());
    state.counters["turns"] = turns;
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_VerifyLongRecording)->Unit(benchmark::kMillisecond);
