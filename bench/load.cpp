// Loading speed: how long `loadSavedGame` takes to replay a long saved game
// silently and go on live (the new file written, the loaded one removed).
// Each save is made once, on the headless console in a scratch directory, by
// playing a game until turn 10 000 or until the player starves, whichever
// comes first, and closing its window there: random movement and rest keys
// (acknowledging the messages that wait) on the first depth, or the autopilot
// going down from depth to depth. A game that cannot eat (there is no
// food to find yet) starves near turn 2 200, so "per_10000_turns" scales the
// time measured to a 10 000-turn save (the one level's generation counted
// as if it grew with the turns, which overstates it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/junction.h"

namespace {

constexpr char LIVE_GAME[] = "LastGame.quelmosave";
constexpr char LOADED[] = "loaded.quelmosave";
constexpr uint32_t TURNS_WANTED = 10000;

// A long game to save: its seed and the keys its player picks from.
struct LongGame {
    const char *save;
    uint32_t seed;
    std::vector<int32_t> keys;
};

// Wandering and resting on the first depth.
const LongGame wanderingGame = {"wandering.quelmosave", 31337, {'h', 'j', 'k', 'l', 'y', 'u', 'b', 'n', 'z', 'z', 'z', 'Z', ' ', ' '}};
// The autopilot, exploring and going down depth after depth.
const LongGame divingGame = {"diving.quelmosave", 7, {'A', ' '}};

const LongGame *gameBeingPlayed;
std::mt19937 keyGenerator(1618);

bool longEnough() {
    return rogue.playerTurnNumber >= TURNS_WANTED || player.status[STATUS_NUTRITION] <= 0;
}

// A pause sees input only once the game is long enough, which stops the
// autopilot there.
bool pauseUntilLongEnough(int16_t) {
    return longEnough();
}

bool pauseWithoutInput(int16_t) {
    return false;
}

// Random keys until the game is long enough; then the window closes.
void nextKeyOfTheLongGame(InputEvent *returnEvent, bool, bool) {
    if (longEnough()) {
        reportWindowClosed(returnEvent);
        return;
    }
    const std::vector<int32_t> &keys = gameBeingPlayed->keys;
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    *returnEvent = InputEvent{.eventType = EVENT_KEY, .param1 = keys[pick(keyGenerator)], .param2 = 0,
                              .controlKey = false, .shiftKey = false};
}

void useBenchConsole() {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseWithoutInput;
}

bool inScratchDirectory() {
    static bool entered = false;
    if (!entered) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelmo-bench-load-XXXXXX").string();
        entered = mkdtemp(pattern.data()) != nullptr && chdir(pattern.c_str()) == 0;
    }
    return entered;
}

// Plays the long game, in a scratch directory, and keeps its file as the
// save; its turns, 0 when that failed.
uint32_t makeLongSave(const LongGame &game) {
    if (!inScratchDirectory()) {
        return 0;
    }
    useBenchConsole();
    currentConsole.pauseForMilliseconds = pauseUntilLongEnough;
    currentConsole.nextKeyOrMouseEvent = nextKeyOfTheLongGame;
    gameBeingPlayed = &game;
    remove(LIVE_GAME);
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    rogue.pendingGameSeed = game.seed;
    mainQuelmoJunction();
    const uint32_t turns = rogue.playerTurnNumber;
    return rename(LIVE_GAME, game.save) == 0 ? turns : 0;
}

void loadLongSave(benchmark::State &state, const LongGame &game) {
    const uint32_t turns = makeLongSave(game);
    if (turns == 0) {
        state.SkipWithError("could not play the long game");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        useBenchConsole();
        rogue = GameState{};
        const bool copied = copyFile(game.save, LOADED, (int64_t) std::filesystem::file_size(game.save));
        if (!copied || !openFile(LOADED)) {
            state.SkipWithError("could not copy the save");
            return;
        }
        state.ResumeTiming();

        loadSavedGame();

        state.PauseTiming();
        const bool live = !rogue.isPlayback && !rogue.gameEnded && rogue.playerTurnNumber == turns;
        const int16_t depth = rogue.deepestDepth;
        freeEverything();
        remove(LIVE_GAME);
        remove(LOADED);
        if (!live) {
            state.SkipWithError("the save did not load to its last turn");
            return;
        }
        state.counters["depths"] = depth;
        state.ResumeTiming();
    }
    state.counters["turns"] = turns;
    // Seconds per load, scaled from this save's turns to 10 000.
    state.counters["per_10000_turns"] = benchmark::Counter(
        (double) turns / TURNS_WANTED, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadWanderingSave(benchmark::State &state) {
    loadLongSave(state, wanderingGame);
}

void BM_LoadDivingSave(benchmark::State &state) {
    loadLongSave(state, divingGame);
}

} // namespace

BENCHMARK(BM_LoadWanderingSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDivingSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
