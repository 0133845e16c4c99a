// The player's vision on depth 1 of a few seeds: the field of view alone,
// and the whole vision update (field of view, light, visibility, memory).
#include <benchmark/benchmark.h>

#include <cstring>

#include "creatures/creature.h"
#include "dungeon/fov.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

void BM_PlayerFieldOfView(benchmark::State &state) {
    initializeRogue(static_cast<uint32_t>(state.range(0)));
    startLevel(rogue.depth, 1);
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    for (auto _ : state) {
        std::memset(grid, 0, sizeof(grid));
        getFOVMask(grid, player.loc.x, player.loc.y, (MAP_WIDTH + MAP_HEIGHT) * FP_ONE, T_BLOCKS_VISION, 0, false);
        benchmark::DoNotOptimize(grid);
    }
    freeEverything();
}
BENCHMARK(BM_PlayerFieldOfView)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_UpdateVision(benchmark::State &state) {
    initializeRogue(static_cast<uint32_t>(state.range(0)));
    startLevel(rogue.depth, 1);
    for (auto _ : state) {
        updateVision(false);
    }
    freeEverything();
}
BENCHMARK(BM_UpdateVision)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
