// The grid toolkit: fills, shapes, random choice of a cell, the cellular
// automaton, region fills and blobs.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "core/random.h"
#include "dungeon/grid.h"
#include "dungeon/grid_test_map.h"
#include "shell/game_state.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Collects matches with x in the outer loop and y in the inner one, so the result is sorted by
// column, then row. Tests compare it with ==, which is order sensitive, so an expected list must
// be written in the same order: (29, 10) comes before (30, 9).
Cells cellsEqualTo(Grid grid, int16_t value) {
    Cells cells;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] == value) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// The value the next draw would give: tells whether a call drew and how often.
int32_t nextDraw() {
    // This takes a draw itself, so a test must reseed before it measures another call. Two runs
    // from one seed agree here when they have consumed the same draws; the wide range makes an
    // accidental match unlikely.
    return rand_range(0, 1000000);
}

class GridToolkit : public ::testing::Test {
protected:
    // The selected generator is global state that outlives a single test, so it is set before each
    // one. The seeded comparisons below rely on both of their runs drawing from the same stream.
    void SetUp() override { rogue.currentRNG = RNG_SUBSTANTIVE; }
    // Each test gets its own fixture and so its own grid. No starting contents are assumed: a test
    // fills the grid, or has it filled by the function under test, before reading it.
    ScopedGrid grid;
};

} // namespace

TEST_F(GridToolkit, AllocatedGridsAreIndexedByColumnThenRow) {
    fillGrid(grid, 0);
    // (78, 28) is the last column and row of the 79 x 29 map. With one more marked cell, the count
    // of zeros in the copy must be 2291 - 2 = 2289.
    grid[78][28] = 5;
    grid[0][1] = 6;
    EXPECT_EQ(&grid[0][0] + 1, &grid[0][1]);  // a column is contiguous
    EXPECT_EQ(grid[1], grid[0] + MAP_HEIGHT); // columns follow each other in one block
    ScopedGrid copy;
    copyGrid(copy, grid);
    EXPECT_EQ(copy[78][28], 5);
    EXPECT_EQ(copy[0][1], 6);
    EXPECT_EQ(validLocationCount(copy, 0), MAP_WIDTH * MAP_HEIGHT - 2);
}

TEST_F(GridToolkit, FloodFillGrid) {
    struct Case {
        const char *name;
        int16_t startX, startY, min, max, fill;
        int16_t expectedCount;
    };
    // Background 0; a hollow 10 x 6 box of 9 at (10, 5) holding 1s; a lone 3
    // at (40, 20); two 1-cells at (60, 10) and (61, 11) touching diagonally.
    const Case cases[] = {
        {"fills the inside of the box", 12, 7, 1, 1, 4, 8 * 4},
        {"the start is filled whatever its value", 40, 20, 1, 1, 4, 1},
        {"diagonal neighbours are not connected", 60, 10, 1, 1, 4, 1},
        {"spreads over the whole range", 0, 0, 0, 0, 4, MAP_WIDTH * MAP_HEIGHT - 10 * 6 - 1 - 2},
        {"a fill value inside the range still ends", 12, 7, 0, 5, 2, 8 * 4},
    };
    // The grid is redrawn for each case because the fill overwrites it. The second rectangle, 8 x
    // 4 at (11, 6), leaves a wall of 9s one cell thick around the 1s. In the last case the range 0
    // to 5 admits both the 1s and the background, and only that wall holds the fill to 32 cells.
    for (const Case &c : cases) {
        fillGrid(grid, 0);
        drawRectangleOnGrid(grid, 10, 5, 10, 6, 9);
        drawRectangleOnGrid(grid, 11, 6, 8, 4, 1);
        grid[40][20] = 3;
        grid[60][10] = 1;
        grid[61][11] = 1;
        EXPECT_EQ(floodFillGrid(grid, c.startX, c.startY, c.min, c.max, c.fill), c.expectedCount) << c.name;
        EXPECT_EQ(grid[c.startX][c.startY], c.fill) << c.name;
        // The returned count is checked against the grid itself. This works because no case uses a
        // fill value that is already on the map.
        EXPECT_EQ(validLocationCount(grid, c.fill), c.expectedCount) << c.name;
    }
}

TEST_F(GridToolkit, RectanglesAreClippedToTheMap) {
    struct Case {
        int16_t x, y, width, height;
        int16_t expectedCount;
    };
    // Expected counts are the overlap with the map. A 5 x 5 rectangle at (-2, -2) covers -2 to 2
    // on both axes, which leaves 0 to 2, or 9 cells. At (77, 27) only columns 77 and 78 and rows
    // 27 and 28 remain, or 4 cells. The last case covers the whole map, 79 * 29 = 2291.
    const Case cases[] = {
        {10, 5, 3, 4, 12}, {-2, -2, 5, 5, 9}, {77, 27, 10, 10, 4}, {5, 5, 0, 3, 0}, {-100, 0, 300, 300, 2291},
    };
    for (const Case &c : cases) {
        fillGrid(grid, 0);
        drawRectangleOnGrid(grid, c.x, c.y, c.width, c.height, 7);
        EXPECT_EQ(validLocationCount(grid, 7), c.expectedCount) << c.x << "," << c.y;
    }
    // A count alone would not notice a shifted rectangle or swapped axes, so the far corner is
    // pinned too: width 3 from x = 10 ends at 12, and height 4 from y = 5 ends at 8.
    fillGrid(grid, 0);
    drawRectangleOnGrid(grid, 10, 5, 3, 4, 7);
    EXPECT_EQ(grid[10][5], 7);
    EXPECT_EQ(grid[12][8], 7);
    EXPECT_EQ(grid[13][8], 0);
    EXPECT_EQ(grid[12][9], 0);
}

TEST_F(GridToolkit, Circles) {
    struct Case {
        const char *name;
        int16_t x, y, radius;
        Cells expected; // empty: check the count only
        int16_t expectedCount;
    };
    // The expected cells fit the rule dx * dx + dy * dy < r * r + r. Radius 0 gives a limit of 0,
    // which even the centre fails. Radius 1 gives 2, which leaves out the diagonals. Radius 2
    // gives 6, so (2, 1) with 5 is in and (2, 2) with 8 is out: 1 + 4 + 4 + 4 + 8 = 21 cells.
    const Case cases[] = {
        {"radius 0 sets nothing", 30, 10, 0, {}, 0},
        {"radius 1 is the centre and its cardinal neighbours", 30, 10, 1,
         {{29, 10}, {30, 9}, {30, 10}, {30, 11}, {31, 10}}, 5},
        {"radius 2 holds squared distances below 6", 30, 10, 2, {}, 21},
        {"clipped in the corner", 0, 0, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}, 8},
        {"clipped at the far corner", 78, 28, 1, {{77, 28}, {78, 27}, {78, 28}}, 3},
    };
    for (const Case &c : cases) {
        fillGrid(grid, 0);
        drawCircleOnGrid(grid, c.x, c.y, c.radius, 1);
        EXPECT_EQ(validLocationCount(grid, 1), c.expectedCount) << c.name;
        if (!c.expected.empty()) {
            EXPECT_EQ(cellsEqualTo(grid, 1), c.expected) << c.name;
        }
    }
}

TEST_F(GridToolkit, FindReplaceAndLeastPositive) {
    fillGrid(grid, -3);
    // With no positive value on the grid the result is 0, which cannot be mistaken for a found
    // value.
    EXPECT_EQ(leastPositiveValueInGrid(grid), 0);
    grid[5][5] = 9;
    grid[6][6] = 4;
    grid[7][7] = 12;
    EXPECT_EQ(leastPositiveValueInGrid(grid), 4);
    // Both ends of the range are inclusive: the 4 and the 9 are replaced while the 12 stays, which
    // makes 12 the new least positive value.
    findReplaceGrid(grid, 4, 9, 100);
    EXPECT_EQ(grid[5][5], 100);
    EXPECT_EQ(grid[6][6], 100);
    EXPECT_EQ(grid[7][7], 12);
    EXPECT_EQ(leastPositiveValueInGrid(grid), 12);
}

TEST_F(GridToolkit, RandomLocationPicksTheDrawnCellInColumnOrder) {
    // In column order (x outer) the cells are (5,3), (5,20), (6,2); row order
    // would put (6,2) first.
    const Cells inScanOrder = {{5, 3}, {5, 20}, {6, 2}};
    std::set<int> drawnIndices;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        fillGrid(grid, 0);
        for (auto [x, y] : inScanOrder) {
            grid[x][y] = 3;
        }
        seedRandomGenerator(seed);
        // This rehearses the draw the function is expected to make, an index from 0 to 2 over the
        // three matching cells. The draw after it is recorded so that the real call, run from the
        // same seed, can be shown to consume exactly as much.
        const int k = rand_range(0, 2);
        const int32_t after = nextDraw();
        drawnIndices.insert(k);

        seedRandomGenerator(seed);
        int16_t x, y;
        randomLocationInGrid(grid, &x, &y, 3);
        EXPECT_EQ(std::make_pair(int(x), int(y)), inScanOrder[k]) << "seed " << seed;
        EXPECT_EQ(nextDraw(), after) << "one draw, seed " << seed;
    }
    // Guards the test itself: the 40 seeds must have chosen each of the three cells at least once,
    // otherwise part of the order would go unchecked.
    EXPECT_EQ(drawnIndices.size(), 3u);
}

TEST_F(GridToolkit, RandomLocationWithoutTheValueDrawsNothing) {
    fillGrid(grid, 0);
    seedRandomGenerator(77);
    const int32_t expected = nextDraw();
    seedRandomGenerator(77);
    // Starting from a valid position shows that the -1 values are written by the call and were not
    // there before.
    int16_t x = 5, y = 5;
    randomLocationInGrid(grid, &x, &y, 1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(nextDraw(), expected);
}

TEST_F(GridToolkit, LeastPositiveLocation) {
    fillGrid(grid, 0);
    // Listed in column order, since the checks below index this list by the position a scan would
    // give. The 3 and the -5 added next must be ignored: one is larger than the least positive
    // value, the other is not positive.
    const Cells twos = {{3, 4}, {3, 9}, {8, 1}, {20, 20}, {70, 2}};
    for (auto [x, y] : twos) {
        grid[x][y] = 2;
    }
    grid[1][1] = 3;
    grid[2][2] = -5;

    // Deterministic: the middle one (5 / 2 = index 2), and no draw.
    seedRandomGenerator(5);
    const int32_t untouched = nextDraw();
    seedRandomGenerator(5);
    int16_t x, y;
    randomLeastPositiveLocationInGrid(grid, &x, &y, true);
    EXPECT_EQ(std::make_pair(int(x), int(y)), twos[2]);
    EXPECT_EQ(nextDraw(), untouched);

    // Random: the k-th of the least, k drawn in [0, count - 1].
    for (uint32_t seed = 1; seed <= 10; seed++) {
        seedRandomGenerator(seed);
        const int k = rand_range(0, 4);
        seedRandomGenerator(seed);
        randomLeastPositiveLocationInGrid(grid, &x, &y, false);
        EXPECT_EQ(std::make_pair(int(x), int(y)), twos[k]) << "seed " << seed;
    }

    // With nothing positive there is no candidate, and both coordinates must become -1, replacing
    // those left by the loop above.
    fillGrid(grid, -1);
    randomLeastPositiveLocationInGrid(grid, &x, &y, false);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(GridToolkit, CellularAutomatonRounds) {
    struct Case {
        const char *name;
        Cells live;
        const char *birth;
        Cells expected;
    };
    const Cells block = {{10, 10}, {10, 11}, {10, 12}, {11, 10}, {11, 11}, {11, 12}, {12, 10}, {12, 11}, {12, 12}};
    const Cells ring = {{10, 10}, {10, 11}, {10, 12}, {11, 10}, {11, 12}, {12, 10}, {12, 11}, {12, 12}};
    const Cells plus = {{10, 11}, {11, 10}, {11, 11}, {11, 12}, {12, 11}};
    // A rule string is indexed by the number of live neighbours, 0 to 8, with 't' meaning yes.
    // "ffffffttt" gives birth from six up, and the survival rule "ffffttttt" keeps a cell from
    // four up. In the block, edge cells have five live neighbours and stay, while corners have
    // three and die. In the map corner each of the four cells has three; if cells off the map
    // counted as live, (0, 0) would have eight and survive.
    const Case cases[] = {
        {"a lone cell dies", {{30, 5}}, "ffffffttt", {}},
        {"a block keeps its centre and edges", block, "ffffffttt", plus},
        {"a ring gives birth to its centre", ring, "ffffffttt", plus},
        {"outside cells count only map neighbours", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "ffffffttt", {}},
        {"lakes are born with five neighbours", {{20, 20}, {20, 21}, {20, 22}, {21, 20}, {21, 22}}, "ffffftttt",
         {{20, 21}, {21, 21}}},
    };
    for (const Case &c : cases) {
        fillGrid(grid, 0);
        for (auto [x, y] : c.live) {
            grid[x][y] = 1;
        }
        cellularAutomataRound(grid, c.birth, "ffffttttt");
        Cells live;
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                // Any non-zero value counts as live, so the check does not depend on the number
                // stored in a cell.
                if (grid[x][y]) {
                    live.push_back({x, y});
                }
            }
        }
        EXPECT_EQ(live, c.expected) << c.name;
    }

    // A surviving cell keeps its own value.
    fillGrid(grid, 0);
    for (auto [x, y] : block) {
        grid[x][y] = 1;
    }
    // The centre has eight live neighbours, so it survives. The odd value 7 tells keeping the old
    // value apart from writing a fresh 1.
    grid[11][11] = 7;
    cellularAutomataRound(grid, "ffffffttt", "ffffttttt");
    EXPECT_EQ(grid[11][11], 7);
}

TEST_F(GridToolkit, FillContiguousRegion) {
    struct Case {
        const char *name;
        Cells ones;
        int16_t startX, startY;
        int16_t expectedCount;
        Cells expectedFilled;
    };
    // These cases pin the order in which neighbours are tried, up, down, left, right, and that a
    // step off the map ends the tries for that cell. From (0, 5) the fill takes (0, 6) below, then
    // left leaves the map, so (1, 5) is not reached. The choice of the largest blob region depends
    // on these counts.
    const Case cases[] = {
        {"row 0: up leaves the map, so only the start", {{10, 0}, {10, 1}, {11, 0}}, 10, 0, 1, {{10, 0}}},
        {"an interior plus", {{30, 9}, {30, 10}, {30, 11}, {29, 10}, {31, 10}, {32, 12}}, 30, 10, 5,
         {{29, 10}, {30, 9}, {30, 10}, {30, 11}, {31, 10}}},
        {"column 0: left leaves the map before right is tried", {{0, 5}, {0, 6}, {1, 5}}, 0, 5, 2,
         {{0, 5}, {0, 6}}},
        {"last row: down leaves the map before left and right", {{10, 28}, {11, 28}, {10, 27}}, 10, 28, 2,
         {{10, 27}, {10, 28}}},
        {"last column: right is tried last, nothing is lost", {{78, 5}, {77, 5}, {78, 6}}, 78, 5, 3,
         {{77, 5}, {78, 5}, {78, 6}}},
    };
    for (const Case &c : cases) {
        fillGrid(grid, 0);
        for (auto [x, y] : c.ones) {
            grid[x][y] = 1;
        }
        EXPECT_EQ(fillContiguousRegion(grid, c.startX, c.startY, 2), c.expectedCount) << c.name;
        EXPECT_EQ(cellsEqualTo(grid, 2), c.expectedFilled) << c.name;
    }
}

TEST_F(GridToolkit, BlobsAreConnectedAndInsideTheirBounds) {
    struct Params {
        const char *name;
        int16_t rounds, minWidth, minHeight, maxWidth, maxHeight, percent;
        const char *birth;
    };
    // The seeded rectangle starts at (0, 0). A cell just outside it touches at most three cells
    // inside, and these rules need five or six for a birth, so the blob cannot leave the
    // rectangle. The upper bound checks below rely on that.
    const Params params[] = {
        {"cave", 5, 50, 20, 77, 27, 55, "ffffffttt"},
        {"small cave", 5, 3, 4, 12, 9, 55, "ffffffttt"},
        {"lake", 5, 4, 4, 20, 15, 55, "ffffftttt"},
        {"no rounds", 0, 2, 2, 10, 10, 60, "ffffftttt"},
    };
    for (const Params &p : params) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            seedRandomGenerator(seed);
            int16_t minX, minY, width, height;
            createBlobOnGrid(grid, &minX, &minY, &width, &height, p.rounds, p.minWidth, p.minHeight, p.maxWidth,
                             p.maxHeight, p.percent, p.birth, "ffffttttt");
            const Cells ones = cellsEqualTo(grid, 1);
            ASSERT_FALSE(ones.empty()) << p.name << " seed " << seed;
            ASSERT_EQ(ones.size() + cellsEqualTo(grid, 0).size(), size_t(MAP_WIDTH * MAP_HEIGHT))
                << "only 0s and 1s, " << p.name;
            // The bounds start inverted so that the first cell sets all four. The list is known
            // not to be empty, because the assertion above ends the test otherwise.
            int lowX = MAP_WIDTH, highX = -1, lowY = MAP_HEIGHT, highY = -1;
            for (auto [x, y] : ones) {
                lowX = std::min(lowX, x);
                highX = std::max(highX, x);
                lowY = std::min(lowY, y);
                highY = std::max(highY, y);
            }
            EXPECT_EQ(minX, lowX) << p.name << " seed " << seed;
            EXPECT_EQ(minY, lowY) << p.name << " seed " << seed;
            EXPECT_EQ(width, highX - lowX + 1) << p.name << " seed " << seed;
            EXPECT_EQ(height, highY - lowY + 1) << p.name << " seed " << seed;
            EXPECT_GE(width, p.minWidth) << p.name;
            EXPECT_GE(height, p.minHeight) << p.name;
            EXPECT_LT(highX, p.maxWidth) << p.name;
            EXPECT_LT(highY, p.maxHeight) << p.name;

            // The flood turns the blob's 1s into 2s, so it works on a copy. Starting from any one
            // cell, it must reach as many cells as there are 1s; a second separate piece would
            // make the count fall short.
            ScopedGrid connected;
            copyGrid(connected, grid);
            EXPECT_EQ(floodFillGrid(connected, ones[0].first, ones[0].second, 1, 1, 2), int(ones.size()))
                << "one connected blob, " << p.name << " seed " << seed;
        }
    }
}

TEST_F(GridToolkit, BlobsRepeatWithTheSeed) {
    ScopedGrid first;
    // One row per run, holding minimum x, minimum y, width and height.
    int16_t box[2][4];
    for (int run = 0; run < 2; run++) {
        seedRandomGenerator(4242);
        createBlobOnGrid(run == 0 ? first.grid : grid.grid, &box[run][0], &box[run][1], &box[run][2], &box[run][3],
                         5, 10, 7, 40, 20, 55, "ffffffttt", "ffffttttt");
    }
    EXPECT_EQ(gridtest::gridValues(first), gridtest::gridValues(grid));
    EXPECT_EQ(std::vector<int16_t>(box[0], box[0] + 4), std::vector<int16_t>(box[1], box[1] + 4));
}

TEST_F(GridToolkit, ZeroOutByteGrids) {
    ByteGrid marks;
    // Makes every byte non-zero first, so that a cell missed by the clearing shows up in the
    // count.
    std::memset(marks, 0xAB, sizeof(marks));
    zeroOutGrid(marks);
    int nonZero = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            nonZero += marks[x][y] != 0;
        }
    }
    EXPECT_EQ(nonZero, 0);
}

namespace {

// createBlobOnGrid as plainly as it can be said: every attempt clears the
// whole map, seeds the rectangle and runs the automaton over the whole map,
// then numbers the regions, keeps the largest and checks its bounding box.
void referenceBlob(Grid grid, int16_t box[4], int16_t rounds, int16_t minWidth, int16_t minHeight,
                   int16_t maxWidth, int16_t maxHeight, int16_t percent, const char *birth, const char *survival) {
    // Repeats until the largest region is big enough. There is no limit on attempts, so the
    // minimum size must be reachable with the given rule and percentage. Each failed attempt also
    // draws for the whole rectangle again, which is why the position of the generator afterwards
    // reveals a differing number of attempts.
    while (true) {
        fillGrid(grid, 0);
        // The order of the loops decides which cell gets which draw. Swapping them would build
        // another pattern from the same seed and break the comparison with the blob grower.
        for (int x = 0; x < maxWidth; x++) {
            for (int y = 0; y < maxHeight; y++) {
                grid[x][y] = rand_percent(percent) ? 1 : 0;
            }
        }
        for (int round = 0; round < rounds; round++) {
            cellularAutomataRound(grid, birth, survival);
        }
        // Regions are numbered from 2 because 0 means dead and 1 means live but not yet numbered.
        // A topNumber of 0 means no region was found.
        int16_t topNumber = 0, topSize = 0, number = 2;
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                if (grid[x][y] == 1) {
                    const int16_t size = fillContiguousRegion(grid, x, y, number);
                    // The strict comparison keeps the first of equally large regions in column
                    // order: sizes 12, 30, 30 select number 3, not 4. The choice must match the
                    // grower's, or ties would yield a different blob.
                    if (size > topSize) {
                        topSize = size;
                        topNumber = number;
                    }
                    number++;
                }
            }
        }
        int lowX = maxWidth, highX = 0, lowY = maxHeight, highY = 0;
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                // Without the test for 0, an attempt that left no live cells would match every
                // dead cell and measure the whole map as a blob.
                if (topNumber != 0 && grid[x][y] == topNumber) {
                    lowX = std::min(lowX, x);
                    highX = std::max(highX, x);
                    lowY = std::min(lowY, y);
                    highY = std::max(highY, y);
                }
            }
        }
        if (topNumber != 0 && highX - lowX + 1 >= minWidth && highY - lowY + 1 >= minHeight) {
            // Reduces the numbered regions to the result format: the chosen one becomes 1, and
            // smaller regions and dead cells become 0.
            for (int x = 0; x < MAP_WIDTH; x++) {
                for (int y = 0; y < MAP_HEIGHT; y++) {
                    grid[x][y] = grid[x][y] == topNumber ? 1 : 0;
                }
            }
            box[0] = int16_t(lowX);
            box[1] = int16_t(lowY);
            box[2] = int16_t(highX - lowX + 1);
            box[3] = int16_t(highY - lowY + 1);
            return;
        }
    }
}

} // namespace

// The blob grower keeps the rounds inside the seeded rectangle when the rule
// allows; the blob, its box and the draws must be those of the plain version,
// also for rules that are born from few neighbours or are not thresholds.
TEST_F(GridToolkit, BlobsMatchTheWholeMapAutomaton) {
    struct Params {
        const char *name;
        int16_t rounds, minWidth, minHeight, maxWidth, maxHeight, percent;
        const char *birth;
        const char *survival;
    };
    // The birth strings vary where growth can happen. Birth from four still cannot start outside
    // the rectangle, where at most three neighbours are live, but birth from three can.
    // "ffffftftt" allows five, seven and eight but not six, so it cannot be reduced to a single
    // minimum count.
    const Params params[] = {
        {"cave", 5, 50, 20, 77, 27, 55, "ffffffttt", "ffffttttt"},
        {"cave reaching the map's edges", 5, 30, 10, MAP_WIDTH, MAP_HEIGHT, 55, "ffffffttt", "ffffttttt"},
        {"small cave", 5, 3, 4, 12, 9, 55, "ffffffttt", "ffffttttt"},
        {"lake", 5, 4, 4, 30, 15, 55, "ffffftttt", "ffffttttt"},
        {"born from four", 4, 3, 3, 20, 12, 45, "ffffttttt", "ffffttttt"},
        {"born from three grows past the rectangle", 3, 3, 3, 20, 12, 50, "ffftttttt", "ffffttttt"},
        {"a rule that is no threshold", 5, 3, 3, 25, 14, 55, "ffffftftt", "ffffttttt"},
        {"a survival that is no threshold", 5, 3, 3, 25, 14, 60, "ffffffttt", "fffftttft"},
        {"no rounds", 0, 2, 2, 10, 10, 60, "ffffftttt", "ffffttttt"},
    };
    ScopedGrid expected;
    for (const Params &p : params) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            int16_t expectedBox[4], box[4];
            seedRandomGenerator(seed);
            referenceBlob(expected, expectedBox, p.rounds, p.minWidth, p.minHeight, p.maxWidth, p.maxHeight,
                          p.percent, p.birth, p.survival);
            // Taken straight after the reference run, before reseeding, to record how far that run
            // advanced the generator.
            const int32_t expectedNextDraw = nextDraw();
            seedRandomGenerator(seed);
            createBlobOnGrid(grid, &box[0], &box[1], &box[2], &box[3], p.rounds, p.minWidth, p.minHeight,
                             p.maxWidth, p.maxHeight, p.percent, p.birth, p.survival);
            EXPECT_EQ(nextDraw(), expectedNextDraw) << p.name << " seed " << seed;
            // Compares the whole map by value, so a stray cell outside the blob's box fails as
            // well.
            EXPECT_EQ(gridtest::gridValues(grid), gridtest::gridValues(expected)) << p.name << " seed " << seed;
            EXPECT_EQ(std::vector<int16_t>(box, box + 4), std::vector<int16_t>(expectedBox, expectedBox + 4))
                << p.name << " seed " << seed;
        }
    }
}
