// The distance scanner against a plainly written shortest-path reference, and
// the step rules one case at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/grid_test_map.h"
#include "shell/game_state.h"

using gridtest::cellIndex;
using gridtest::gridValues;
using gridtest::referenceShortestPaths;

namespace {

bool onOuterRing(int x, int y) {
    return x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
}

// What dijkstraScan should give: the outer ring is an obstruction; paths start
// from every cell of positive cost whose given distance is below 30000.
std::vector<int> expectedScan(Grid distances, Grid costs, bool eightWays) {
    std::vector<int> result = gridValues(distances);
    std::vector<int> effectiveCosts = gridValues(costs);
    std::vector<int> sources;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (onOuterRing(x, y)) {
                effectiveCosts[cellIndex(x, y)] = PDS_OBSTRUCTION;
            }
            if (effectiveCosts[cellIndex(x, y)] > 0 && result[cellIndex(x, y)] < PDS_UNREACHABLE) {
                sources.push_back(cellIndex(x, y));
            }
        }
    }
    referenceShortestPaths(result, effectiveCosts, eightWays, sources);
    return result;
}

// A random cost map in the style of `style`: 0 open rooms, 1 caves of
// obstructions, 2 a mixture of every kind of cost including free cells. Styles
// 0 and 1 cost one a step, which the scanner runs on a plain queue; style 2
// takes its sorted list.
void randomCostMap(std::mt19937 &rng, Grid costs, int style) {
    std::uniform_int_distribution<int> percent(0, 99);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const int roll = percent(rng);
            int16_t cost = 1;
            switch (style) {
            case 0:
                cost = roll < 10 ? PDS_FORBIDDEN : 1;
                break;
            case 1:
                cost = roll < 40 ? PDS_OBSTRUCTION : (roll < 45 ? PDS_FORBIDDEN : 1);
                break;
            default:
                if (roll < 15) {
                    cost = PDS_OBSTRUCTION;
                } else if (roll < 25) {
                    cost = PDS_FORBIDDEN;
                } else if (roll < 40) {
                    cost = 0;
                } else {
                    cost = static_cast<int16_t>(1 + roll % 7);
                }
                break;
            }
            costs[x][y] = cost;
        }
    }
}

// 30000 everywhere (sometimes more), a few seeds of small distance anywhere,
// the outer ring and blocked cells included.
void randomSeeds(std::mt19937 &rng, Grid distances) {
    std::uniform_int_distribution<int> coin(0, 9);
    fillGrid(distances, PDS_UNREACHABLE);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (coin(rng) == 0) {
                distances[x][y] = 30001 + coin(rng) * 100;
            }
        }
    }
    const int seedCount = 1 + static_cast<int>(rng() % 6);
    for (int s = 0; s < seedCount; s++) {
        const int x = static_cast<int>(rng() % MAP_WIDTH);
        const int y = static_cast<int>(rng() % MAP_HEIGHT);
        distances[x][y] = static_cast<int16_t>(rng() % 40);
    }
}

} // namespace

TEST(DijkstraScan, AgreesWithReferenceOnRandomCostMaps) {
    std::mt19937 rng(20261222);
    ScopedGrid distances;
    ScopedGrid costs;
    for (int trial = 0; trial < 360; trial++) {
        const int style = trial % 3;
        const bool eightWays = (trial / 3) % 2 == 0;
        randomCostMap(rng, costs, style);
        randomSeeds(rng, distances);
        const std::vector<int> expected = expectedScan(distances, costs, eightWays);
        dijkstraScan(distances, costs, eightWays);
        ASSERT_EQ(gridValues(distances), expected) << "trial " << trial << " style " << style
                                                   << (eightWays ? " eight ways" : " four ways");
    }
}

TEST(DijkstraScan, AgreesWithReferenceWhenManyCellsStartNegative) {
    // Safety maps rescan a whole map of negative distances.
    std::mt19937 rng(31);
    ScopedGrid distances;
    ScopedGrid costs;
    for (int trial = 0; trial < 120; trial++) {
        const bool eightWays = trial % 2 == 0;
        randomCostMap(rng, costs, trial % 3);
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                distances[x][y] = (rng() % 4 == 0) ? PDS_UNREACHABLE : static_cast<int16_t>(int(rng() % 600) - 450);
            }
        }
        const std::vector<int> expected = expectedScan(distances, costs, eightWays);
        dijkstraScan(distances, costs, eightWays);
        ASSERT_EQ(gridValues(distances), expected) << "trial " << trial;
    }
}

TEST(DijkstraScan, OpenMapGivesKingMoveOrManhattanDistances) {
    ScopedGrid distances;
    ScopedGrid costs;
    for (bool eightWays : {true, false}) {
        fillGrid(costs, 1);
        fillGrid(distances, PDS_UNREACHABLE);
        distances[0][0] = 7; // outer ring: kept, and no source
        distances[20][10] = 0;
        dijkstraScan(distances, costs, eightWays);
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                const int dx = std::abs(x - 20);
                const int dy = std::abs(y - 10);
                int expected = eightWays ? std::max(dx, dy) : dx + dy;
                if (onOuterRing(x, y)) {
                    expected = (x == 0 && y == 0) ? 7 : PDS_UNREACHABLE;
                }
                ASSERT_EQ(distances[x][y], expected) << x << "," << y << (eightWays ? " eight" : " four");
            }
        }
    }
}

TEST(DijkstraScan, DiagonalStepsAndCorners) {
    // From (10, 10) to (11, 11) the corners are (11, 10) and (10, 11).
    struct Case {
        const char *name;
        int16_t cornerA;
        int16_t cornerB;
        int expected;
    };
    const Case cases[] = {
        {"two obstructions refuse the step", PDS_OBSTRUCTION, PDS_OBSTRUCTION, PDS_UNREACHABLE},
        {"one obstruction refuses the step", PDS_OBSTRUCTION, 1, 2},
        {"forbidden corners allow it", PDS_FORBIDDEN, PDS_FORBIDDEN, 1},
    };
    ScopedGrid distances;
    ScopedGrid costs;
    for (const Case &c : cases) {
        // A closed pocket: only the four cells (10..11, 10..11) are open, so a
        // refused diagonal must go round through an open corner, or not at all.
        fillGrid(costs, PDS_FORBIDDEN);
        costs[10][10] = costs[11][11] = 1;
        costs[11][10] = c.cornerA;
        costs[10][11] = c.cornerB;
        fillGrid(distances, PDS_UNREACHABLE);
        distances[10][10] = 0;
        dijkstraScan(distances, costs, true);
        EXPECT_EQ(distances[11][11], c.expected) << c.name;
    }
}

TEST(DijkstraScan, ZeroCostCellsAreEnteredFree) {
    ScopedGrid distances;
    ScopedGrid costs;
    fillGrid(costs, PDS_FORBIDDEN);
    for (int x = 5; x <= 30; x++) {
        costs[x][5] = 0;
    }
    costs[5][5] = 1;
    costs[31][5] = 1;
    fillGrid(distances, PDS_UNREACHABLE);
    distances[4][5] = 0;
    costs[4][5] = 1;
    dijkstraScan(distances, costs, false);
    EXPECT_EQ(distances[5][5], 1);
    EXPECT_EQ(distances[30][5], 1); // the row costs only its first, paid step
    EXPECT_EQ(distances[31][5], 2);
}

TEST(DijkstraScan, SeedsOnFreeOrBlockedCellsDoNotSpread) {
    ScopedGrid distances;
    ScopedGrid costs;
    fillGrid(costs, 1);
    costs[10][10] = 0;
    costs[30][10] = PDS_FORBIDDEN;
    fillGrid(distances, PDS_UNREACHABLE);
    distances[10][10] = 0;
    distances[30][10] = 0;
    dijkstraScan(distances, costs, true);
    EXPECT_EQ(distances[10][10], 0);
    EXPECT_EQ(distances[30][10], 0); // a cell of negative cost keeps its distance
    EXPECT_EQ(distances[11][10], PDS_UNREACHABLE);
    EXPECT_EQ(distances[31][10], PDS_UNREACHABLE);
}

TEST(DijkstraScan, LowersOnlyWhatAShorterPathReaches) {
    // Distances already smaller than any path are kept: a second seed field.
    ScopedGrid distances;
    ScopedGrid costs;
    fillGrid(costs, 1);
    fillGrid(distances, PDS_UNREACHABLE);
    distances[10][10] = 0;
    distances[40][10] = 5;
    dijkstraScan(distances, costs, true);
    EXPECT_EQ(distances[40][10], 5);
    EXPECT_EQ(distances[41][10], 6);
    EXPECT_EQ(distances[25][10], 15);
    EXPECT_EQ(distances[26][10], 16); // 16 from either side
    EXPECT_EQ(distances[27][10], 17);
    EXPECT_EQ(distances[28][10], 17); // 40 - 28 + 5
}

// Many single-source maps over one cost map, read once, are the maps that
// dijkstraScan gives one at a time: on costs of one a step and on mixed costs.
TEST(DijkstraScan, ScanFromEachSourceMatchesOneScanPerSource) {
    std::mt19937 rng(5150);
    ScopedGrid costs;
    constexpr int16_t SOURCE_COUNT = 5;
    for (int trial = 0; trial < 12; trial++) {
        const int style = trial % 3;
        const bool eightWays = trial % 2 == 0;
        randomCostMap(rng, costs, style);
        ScopedGrid maps[SOURCE_COUNT];
        Grid grids[SOURCE_COUNT];
        Pos sources[SOURCE_COUNT];
        for (int i = 0; i < SOURCE_COUNT; i++) {
            grids[i] = maps[i];
            sources[i] = Pos{static_cast<int16_t>(rng() % MAP_WIDTH), static_cast<int16_t>(rng() % MAP_HEIGHT)};
        }
        dijkstraScanFromEach(grids, sources, SOURCE_COUNT, costs, eightWays);
        for (int i = 0; i < SOURCE_COUNT; i++) {
            ScopedGrid expected;
            fillGrid(expected, PDS_UNREACHABLE);
            expected[sources[i].x][sources[i].y] = 0;
            dijkstraScan(expected, costs, eightWays);
            ASSERT_EQ(gridValues(maps[i]), gridValues(expected)) << "trial " << trial << " source " << i;
        }
    }
}
