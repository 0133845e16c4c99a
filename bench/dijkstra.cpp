// One full-map distance scan with diagonals, from a single seed, over an open
// map and over a cave. Each iteration resets the distances (a fill of the
// grid) and scans.
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"

namespace {

void scanFrom(benchmark::State &state, Grid costs, int16_t seedX, int16_t seedY) {
    ScopedGrid distances;
    for (auto _ : state) {
        fillGrid(distances, PDS_UNREACHABLE);
        distances[seedX][seedY] = 0;
        dijkstraScan(distances, costs, true);
        benchmark::DoNotOptimize(distances[1][1]);
        benchmark::ClobberMemory();
    }
}

void BM_DijkstraScanOpenMap(benchmark::State &state) {
    ScopedGrid costs;
    fillGrid(costs, 1);
    scanFrom(state, costs, MAP_WIDTH / 2, MAP_HEIGHT / 2);
}

// A cave as level generation makes them: a cellular-automaton blob of floor
// in granite, whose walls block diagonal steps.
void BM_DijkstraScanCave(benchmark::State &state) {
    ScopedGrid cave;
    ScopedGrid costs;
    seedRandomGenerator(12345);
    int16_t minX, minY, width, height;
    createBlobOnGrid(cave, &minX, &minY, &width, &height, 5, 50, 20, MAP_WIDTH - 2, MAP_HEIGHT - 2, 55,
                     "ffffffttt", "ffffttttt");
    fillGrid(costs, PDS_OBSTRUCTION);
    int16_t seedX = -1, seedY = -1;
    for (int x = 0; x < MAP_WIDTH - 2; x++) {
        for (int y = 0; y < MAP_HEIGHT - 2; y++) {
            if (cave[x][y]) {
                costs[x + 1][y + 1] = 1;
                if (seedX < 0) {
                    seedX = static_cast<int16_t>(x + 1);
                    seedY = static_cast<int16_t>(y + 1);
                }
            }
        }
    }
    state.counters["floor cells"] = validLocationCount(costs, 1);
    scanFrom(state, costs, seedX, seedY);
}

} // namespace

BENCHMARK(BM_DijkstraScanOpenMap)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_DijkstraScanCave)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
