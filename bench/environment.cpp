// The living terrain's cost: one player turn (which runs one environment
// step, the lighting and the vision) on a depth whose every open cell is
// grass set alight in a few places, with a caustic gas vent running; and the
// environment step alone on the depth as generated. The burning depth is laid
// again from the same picture whenever its fire has died down, outside the
// timing, so every measured turn has a large fire. The median turn is reported
// (turn_median_us) beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "creatures/creature.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "time/turns.h"

namespace {

constexpr uint32_t SEED = 7;
constexpr int MINIMUM_BURNING_CELLS = 150; // below this the depth is laid again
constexpr int FIRE_STARTS = 6;

struct BurningDepth {
    std::vector<MapCell> cells; // the depth as laid, [x * MAP_HEIGHT + y]
    Pos player;
};

int burningCells() {
    int count = 0;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            count += cellHasTerrainFlag(i, j, T_FIRE);
        }
    }
    return count;
}

// Grass over every open cell of the generated depth, fire at a few of them,
// and a caustic vent by the player's starting cell.
BurningDepth layBurningDepth() {
    std::vector<Pos> open;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!cellHasTerrainFlag(i, j, T_PATH_BLOCKERS) && !(pmap[i][j].flags & HAS_PLAYER)) {
                pmap[i][j].layers[SURFACE_LAYER] = GRASS;
                open.push_back(Pos{i, j});
            }
        }
    }
    for (int n = 0; n < FIRE_STARTS && !open.empty(); n++) {
        const Pos start = open[open.size() * (2 * n + 1) / (2 * FIRE_STARTS)];
        exposeTileToFire(start.x, start.y, true);
    }
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t x = static_cast<int16_t>(player.loc.x + 2 * nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(player.loc.y + 2 * nbDirs[dir][1]);
        if (isInMap(x, y) && !cellHasTerrainFlag(x, y, T_PATH_BLOCKERS)) {
            pmap[x][y].layers[DUNGEON_LAYER] = CAUSTIC_VENT;
            break;
        }
    }
    BurningDepth depth;
    depth.player = player.loc;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            depth.cells.push_back(pmap[i][j]);
        }
    }
    return depth;
}

void layAgain(const BurningDepth &depth) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            pmap[i][j] = depth.cells[static_cast<size_t>(i) * MAP_HEIGHT + j];
        }
    }
    player.loc = depth.player;
    deleteAllFlares();
}

void BM_PlayerTurnInABurningDepth(benchmark::State &state) {
    initializeRogue(SEED);
    startLevel(rogue.depth, 1);
    // The player only watches: nothing the fire or the gas does may end the game.
    player.info.flags |= BEHAVIOR_INVULNERABLE;
    player.status[STATUS_IMMUNE_TO_FIRE] = player.maxStatus[STATUS_IMMUNE_TO_FIRE] = 30000;
    const BurningDepth depth = layBurningDepth();
    std::vector<double> turns;
    for (auto _ : state) {
        if (burningCells() < MINIMUM_BURNING_CELLS) {
            layAgain(depth);
        }
        player.status[STATUS_NUTRITION] = STOMACH_SIZE;
        player.ticksUntilTurn = player.movementDuration; // one rest
        const auto begin = std::chrono::steady_clock::now();
        playerTurnEnded();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        turns.push_back(seconds);
        if (rogue.gameEnded) {
            state.SkipWithError("the game ended");
            break;
        }
    }
    if (!turns.empty()) {
        std::nth_element(turns.begin(), turns.begin() + static_cast<long>(turns.size() / 2), turns.end());
        state.counters["turn_median_us"] = turns[turns.size() / 2] * 1e6;
    }
    freeEverything();
}
BENCHMARK(BM_PlayerTurnInABurningDepth)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EnvironmentStepOfAGeneratedDepth(benchmark::State &state) {
    initializeRogue(SEED);
    startLevel(rogue.depth, 1);
    for (auto _ : state) {
        updateEnvironment();
    }
    freeEverything();
}
BENCHMARK(BM_EnvironmentStepOfAGeneratedDepth)->Unit(benchmark::kMicrosecond);

} // namespace
