// Replay speed: how many turns per second `verifyRecording` (what
// quelmo-batch verify runs) replays from a long recording. The recording is
// made once, by playing a game of random movement, rest, search, explore,
// stair and acknowledgement keys on the headless console in a scratch
// directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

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

// Plays the long game once; the recording stays in a scratch directory.
bool makeLongRecording() {
    static bool made = false;
    if (made) {
        return true;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "quelmo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        return false;
    }
    resetHeadlessConsole();
    std::string error;
    if (!queueHeadlessKeys(randomKeys(2718, 4000).c_str(), &error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseWithoutInput;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    rogue.pendingGameSeed = 31337;
    mainQuelmoJunction();
    made = true;
    return true;
}

void BM_VerifyLongRecording(benchmark::State &state) {
    if (!makeLongRecording()) {
        state.SkipWithError("could not play the long game");
        return;
    }
    uint32_t turns = 0;
    for (auto _ : state) {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        const RecordingVerification result = verifyRecording(RECORDING);
        if (result.verdict != RECORDING_IN_SYNC) {
            state.SkipWithError("the long recording did not replay in sync");
            return;
        }
        turns = result.turnsReplayed;
        benchmark::DoNotOptimize(result);
    }
    state.counters["turns"] = turns;
    state.counters["turns_per_second"] = benchmark::Counter((double) turns, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_VerifyLongRecording)->Unit(benchmark::kMillisecond);
