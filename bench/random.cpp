// The cost of the draws that level generation and the monster turns make
// most often.
#include <benchmark/benchmark.h>

#include "core/random.h"

static void BM_RandRange(benchmark::State &state) {
    // Seeding sits outside the timed loop, so its cost is not measured and each run starts from
    // the same generator state.
    seedRandomGenerator(1);
    const int32_t upper = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rand_range(0, upper));
    }
}
BENCHMARK(BM_RandRange)->Arg(1)->Arg(99)->Arg(9999);

static void BM_RandPercent(benchmark::State &state) {
    seedRandomGenerator(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rand_percent(30));
    }
}
BENCHMARK(BM_RandPercent);

static void BM_RandClumpedRange(benchmark::State &state) {
    seedRandomGenerator(1);
    // Only the clump argument varies between runs; the bounds stay 2 and 40, so differences in
    // time come from it.
    const int16_t clump = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(randClumpedRange(2, 40, clump));
    }
}
BENCHMARK(BM_RandClumpedRange)->Arg(1)->Arg(3)->Arg(10);

static void BM_ShuffleList(benchmark::State &state) {
    seedRandomGenerator(1);
    int16_t list[100];
    fillSequentialList(list, 100);
    // The list is filled once, and each shuffle starts from the order the last one left, which
    // keeps refilling out of the timing.
    for (auto _ : state) {
        shuffleList(list, 100);
        benchmark::DoNotOptimize(list[0]);
    }
}
BENCHMARK(BM_ShuffleList);
