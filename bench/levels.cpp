// Level generation: all 40 depths of a game, generated the way the game does
// it (each from its own seed, through startLevel), reported per level.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

// Goes down the stairs to the next depth, as the player would.
void descendTo(int16_t depth) {
    rogue.depth = depth;
    rogue.deepestDepth = std::max(rogue.deepestDepth, depth);
    startLevel(static_cast<int16_t>(depth - 1), 1);
}

void BM_AllDepthsOfASeed(benchmark::State &state) {
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        initializeRogue(seed++);
        state.ResumeTiming();
        startLevel(rogue.depth, 1);
        for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
            descendTo(depth);
        }
        state.PauseTiming();
        freeEverything();
        state.ResumeTiming();
    }
    // Seconds per level: each iteration builds 40 of them.
    state.counters["seconds_per_level"] = benchmark::Counter(
        DEEPEST_LEVEL, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllDepthsOfASeed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// One depth at a time: the depths above it are built first (untimed), so that
// its stairs line up as in a game. The median over the depths is the figure
// that matters; shallow depths have fewer caves and are cheaper.
void BM_OneDepth(benchmark::State &state) {
    const int16_t target = static_cast<int16_t>(state.range(0));
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        initializeRogue(seed++);
        if (target == 1) {
            state.ResumeTiming();
            startLevel(rogue.depth, 1);
        } else {
            startLevel(rogue.depth, 1);
            for (int16_t depth = 2; depth < target; depth++) {
                descendTo(depth);
            }
            state.ResumeTiming();
            descendTo(target);
        }
        state.PauseTiming();
        freeEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneDepth)->DenseRange(1, DEEPEST_LEVEL)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
