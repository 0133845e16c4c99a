// Loading speed: how long `loadSavedGame` takes to replay a long saved game
// silently and go on live (the new file written, the loaded one removed).
// The saves are made once, on the headless console in a scratch directory:
// for each of the first seeds a game is played until turn 10 000, until the
// player starves, or until the player is down to half health (so that the
// save holds a living game), and its window is closed there; the longest
// game is kept. Two players: one wandering and resting on the first depth,
// and the autopilot, exploring and going down. Monsters kill a player within
// a few hundred turns, far short of 10 000, so "per_10000_turns" scales the
// time measured to a 10 000-turn save, counting the generation of its levels
// as if it grew with the turns (which overstates it); the save of a new game
// (one level, no turn) shows that fixed part alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <map>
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

// A kind of long game to save: the keys its player picks from.
struct LongGame {
    const char *save;
    std::vector<int32_t> keys;
};

const LongGame wanderingGame = {"wandering.quelmosave", {'h', 'j', 'k', 'l', 'y', 'u', 'b', 'n', 'z', 'z', 'z', 'Z', ' ', ' '}};
const LongGame divingGame = {"diving.quelmosave", {'A', ' '}};
const LongGame newGame = {"new.quelmosave", {}};
constexpr uint32_t SEEDS_TRIED = 60;

const LongGame *gameBeingPlayed;
std::mt19937 keyGenerator(1618);

// Keys pressed since a turn last passed: the autopilot can find nothing to do
// (a player fallen into a pocket it will not leave), and then no key ever
// makes the game longer.
constexpr uint32_t MOST_KEYS_WITHOUT_A_TURN = 200;
uint32_t lastTurnSeen;
uint32_t keysWithoutATurn;

bool stalled() {
    if (rogue.playerTurnNumber != lastTurnSeen) {
        lastTurnSeen = rogue.playerTurnNumber;
        keysWithoutATurn = 0;
    }
    return keysWithoutATurn >= MOST_KEYS_WITHOUT_A_TURN;
}

bool longEnough() {
    return gameBeingPlayed->keys.empty() || rogue.playerTurnNumber >= TURNS_WANTED
        || player.status[STATUS_NUTRITION] <= 0 || player.currentHP * 2 < player.info.maxHP || stalled();
}

// A pause sees input only once the game is long enough, which stops the
// autopilot there.
bool pauseUntilLongEnough(int16_t) {
    return levels == nullptr || longEnough();
}

// Between games (the title menu's pauses) input is waiting: the closed window.
bool pauseWithoutInput(int16_t) {
    return levels == nullptr;
}

// Random keys until the game is long enough; then the window closes.
void nextKeyOfTheLongGame(InputEvent *returnEvent, bool, bool) {
    if (longEnough()) {
        reportWindowClosed(returnEvent);
        return;
    }
    const std::vector<int32_t> &keys = gameBeingPlayed->keys;
    keysWithoutATurn++;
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

// A save made: whether it was, and the turns it holds.
struct MadeSave {
    bool made;
    uint32_t turns;
};

// Plays the kind of game on the first seeds and keeps the longest living
// one's file as the save.
MadeSave makeLongSave(const LongGame &game) {
    MadeSave best{false, 0};
    if (!inScratchDirectory()) {
        return best;
    }
    const uint32_t seeds = game.keys.empty() ? 1 : SEEDS_TRIED;
    for (uint32_t seed = 1; seed <= seeds; seed++) {
        useBenchConsole();
        currentConsole.pauseForMilliseconds = pauseUntilLongEnough;
        currentConsole.nextKeyOrMouseEvent = nextKeyOfTheLongGame;
        gameBeingPlayed = &game;
        lastTurnSeen = 0;
        keysWithoutATurn = 0;
        remove(LIVE_GAME);
        rogue = GameState{};
        rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
        rogue.pendingGameSeed = seed;
        mainQuelmoJunction();
        const uint32_t turns = rogue.playerTurnNumber;
        if (player.currentHP > 0 && (!best.made || turns > best.turns) && rename(LIVE_GAME, game.save) == 0) {
            best = MadeSave{true, turns};
        }
    }
    remove(LIVE_GAME);
    return best;
}

void loadLongSave(benchmark::State &state, const LongGame &game) {
    static std::map<const LongGame *, MadeSave> saves;
    if (saves.count(&game) == 0) {
        saves[&game] = makeLongSave(game);
    }
    const MadeSave save = saves[&game];
    if (!save.made) {
        state.SkipWithError("could not play the long game");
        return;
    }
    int16_t depths = 0;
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
        const bool live = !rogue.isPlayback && !rogue.gameEnded && rogue.playerTurnNumber == save.turns;
        depths = rogue.deepestDepth;
        freeEverything();
        remove(LIVE_GAME);
        remove(LOADED);
        if (!live) {
            state.SkipWithError("the save did not load to its last turn");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["turns"] = save.turns;
    state.counters["depths"] = depths;
    if (save.turns > 0) {
        // Seconds per load, scaled from this save's turns to 10 000.
        state.counters["per_10000_turns"] = benchmark::Counter(
            (double) save.turns / TURNS_WANTED,
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void BM_LoadWanderingSave(benchmark::State &state) {
    loadLongSave(state, wanderingGame);
}

void BM_LoadDivingSave(benchmark::State &state) {
    loadLongSave(state, divingGame);
}

void BM_LoadNewGameSave(benchmark::State &state) {
    loadLongSave(state, newGame);
}

} // namespace

BENCHMARK(BM_LoadWanderingSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDivingSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadNewGameSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
