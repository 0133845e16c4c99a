// Grids read from the map: passable arcs, terrain grids, and the searches for
// a qualifying cell near a point (by rings and by walking).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/random.h"
#include "dungeon/grid.h"
#include "dungeon/grid_test_map.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

using gridtest::loadMap;

namespace {

using Cell = std::pair<int, int>;

class GridLocation : public ::testing::Test {
protected:
    void SetUp() override { rogue.currentRNG = RNG_SUBSTANTIVE; }
};

// A room, a corridor down to a three-way junction, a dead end, and a branch
// that runs through a door (7, 8) to a dead end at (7, 9).
const std::vector<std::string> corridors = {
    "###############",
    "#.....#########",
    "#.....#########",
    "#.....#########",
    "###.###########",
    "###.###########",
    "###......######",
    "###.###.#######",
    "###.###S#######",
    "#######.#######",
    "###############",
};

// The open interior of the map: every cell floor except the outer ring.
void loadOpenMap() {
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    for (int x = 0; x < MAP_WIDTH; x++) {
        rows[0][x] = rows[MAP_HEIGHT - 1][x] = '#';
    }
    for (int y = 0; y < MAP_HEIGHT; y++) {
        rows[y][0] = rows[y][MAP_WIDTH - 1] = '#';
    }
    loadMap(rows);
}

// The cells of the square ring of radius k around (x, y), in scan order.
std::vector<Cell> ringCells(int x, int y, int k) {
    std::vector<Cell> cells;
    for (int i = x - k; i <= x + k; i++) {
        for (int j = y - k; j <= y + k; j++) {
            if (isInMap(i, j) && (std::abs(i - x) == k || std::abs(j - y) == k)) {
                cells.push_back({i, j});
            }
        }
    }
    return cells;
}

} // namespace

TEST_F(GridLocation, PassableArcCount) {
    struct Case {
        const char *name;
        char middle; // the tile at (7, 8)
        int16_t x, y;
        int16_t expected;
    };
    const Case cases[] = {
        {"middle of a room", 'S', 3, 2, 0},
        {"room edge", 'S', 1, 2, 1},
        {"corridor", 'S', 3, 5, 2},
        {"corridor leaving a room", 'S', 3, 4, 2},
        {"three-way junction", 'S', 3, 6, 3},
        {"dead end", 'S', 3, 8, 1},
        {"corridor through a secret door", 'S', 7, 7, 2},
        {"beyond the secret door", 'S', 7, 9, 1},
        {"corridor through a locked door", 'L', 7, 7, 2},
        {"corridor through a wooden door", '+', 7, 7, 2},
        {"deep water closes the corridor", '~', 7, 7, 1},
        {"granite closes the corridor", '#', 7, 7, 1},
        {"a wall cell beside the corridor", 'S', 4, 5, 1},
        {"solid rock", 'S', 12, 8, 0},
        {"the map corner", 'S', 0, 0, 1},
    };
    for (const Case &c : cases) {
        std::vector<std::string> rows = corridors;
        rows[8][7] = c.middle;
        loadMap(rows);
        EXPECT_EQ(passableArcCount(c.x, c.y), c.expected) << c.name;
    }
}

TEST_F(GridLocation, PassableArcGridMarksCorridorsOnly) {
    loadMap(corridors);
    ScopedGrid grid;
    fillGrid(grid, 0);
    getPassableArcGrid(grid, 2, 10, 1);
    EXPECT_EQ(grid[3][5], 1);
    EXPECT_EQ(grid[3][6], 1);
    EXPECT_EQ(grid[3][2], 0);
    EXPECT_EQ(grid[3][8], 0);
}

TEST_F(GridLocation, TerrainAndMechanicalGrids) {
    loadMap(corridors);
    pmap[2][2].flags |= HAS_ITEM;
    ScopedGrid grid;
    fillGrid(grid, 0);
    getTerrainGrid(grid, 5, T_BLOCKS_MOVEMENT, HAS_ITEM);
    EXPECT_EQ(grid[0][0], 5);
    EXPECT_EQ(grid[7][8], 5);  // the secret door is a wall to the terrain
    EXPECT_EQ(grid[2][2], 5);  // by its cell flag
    EXPECT_EQ(grid[3][2], 0);
    fillGrid(grid, 0);
    getTMGrid(grid, 3, TM_SECRET);
    EXPECT_EQ(validLocationCount(grid, 3), 1);
    EXPECT_EQ(grid[7][8], 3);
}

TEST_F(GridLocation, QualifyingLocNearSearchesRingsInScanOrder) {
    loadOpenMap();
    const int16_t x = 40, y = 14;
    Pos loc;

    // Ring 0: the cell itself.
    ASSERT_TRUE(getQualifyingLocNear(&loc, x, y, true, nullptr, T_PATH_BLOCKERS, HAS_MONSTER, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(x, y));

    // Excluding the centre and three cells of ring 1 leaves five; the
    // deterministic choice is the (5 / 2 + 1)-th in column order.
    ByteGrid blocked;
    zeroOutGrid(blocked);
    blocked[x][y] = 1;
    blocked[39][13] = blocked[39][14] = 1;
    pmap[41][15].flags |= HAS_MONSTER;
    std::vector<Cell> expected;
    for (Cell cell : ringCells(x, y, 1)) {
        if (cell != Cell(39, 13) && cell != Cell(39, 14) && cell != Cell(41, 15)) {
            expected.push_back(cell);
        }
    }
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_TRUE(getQualifyingLocNear(&loc, x, y, true, blocked, T_PATH_BLOCKERS, HAS_MONSTER, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), expected[2]);

    // Random: the n-th with n drawn in [1, count].
    for (uint32_t seed = 1; seed <= 12; seed++) {
        seedRandomGenerator(seed);
        const int n = rand_range(1, 5);
        seedRandomGenerator(seed);
        ASSERT_TRUE(getQualifyingLocNear(&loc, x, y, true, blocked, T_PATH_BLOCKERS, HAS_MONSTER, false, false));
        EXPECT_EQ(Cell(loc.x, loc.y), expected[n - 1]) << "seed " << seed;
    }
}

TEST_F(GridLocation, QualifyingLocNearGoesOutwardPastForbiddenCells) {
    loadOpenMap();
    // Deep water everywhere within distance 2 of (20, 10): ring 3 is the first
    // with a cell free of liquid.
    for (int i = 18; i <= 22; i++) {
        for (int j = 8; j <= 12; j++) {
            pmap[i][j].layers[LIQUID_LAYER] = DEEP_WATER;
        }
    }
    Pos loc;
    ASSERT_TRUE(getQualifyingLocNear(&loc, 20, 10, true, nullptr, 0, 0, true, true));
    const std::vector<Cell> ring3 = ringCells(20, 10, 3);
    EXPECT_EQ(Cell(loc.x, loc.y), ring3[ring3.size() / 2]);
    // Without the liquid ban the cell itself qualifies.
    ASSERT_TRUE(getQualifyingLocNear(&loc, 20, 10, true, nullptr, 0, 0, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(20, 10));
    // Forbidding the water's flag instead has the same effect as the ban.
    ASSERT_TRUE(getQualifyingLocNear(&loc, 20, 10, true, nullptr, T_DEEP_WATER, 0, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), ring3[ring3.size() / 2]);
}

TEST_F(GridLocation, QualifyingLocNearSkipsHallwaysWhenAsked) {
    loadMap(corridors);
    Pos loc;
    // From the corridor cell (3, 5): ring 0 is a corridor (2 arcs); ring 1
    // holds (3, 4) and (4, 6) (corridor cells) and (2..4, 4..6) granite, whose
    // arc counts decide. Compare against the arc counts directly.
    bool found = false;
    for (int k = 0; k < MAP_WIDTH && !found; k++) {
        std::vector<Cell> qualifying;
        for (Cell cell : ringCells(3, 5, k)) {
            if (!cellHasTerrainFlag(cell.first, cell.second, T_PATH_BLOCKERS)
                && passableArcCount(cell.first, cell.second) <= 1) {
                qualifying.push_back(cell);
            }
        }
        if (!qualifying.empty()) {
            ASSERT_TRUE(getQualifyingLocNear(&loc, 3, 5, false, nullptr, T_PATH_BLOCKERS, 0, false, true));
            EXPECT_EQ(Cell(loc.x, loc.y), qualifying[qualifying.size() / 2]) << "ring " << k;
            EXPECT_GT(k, 0);
            found = true;
        }
    }
    EXPECT_TRUE(found) << "some ring holds a cell off the hallways";
    ASSERT_TRUE(getQualifyingLocNear(&loc, 3, 5, true, nullptr, T_PATH_BLOCKERS, 0, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(3, 5));
}

TEST_F(GridLocation, QualifyingLocNearFailsWhenNothingQualifies) {
    loadMap({});
    Pos loc = {5, 5};
    EXPECT_FALSE(getQualifyingLocNear(&loc, 40, 14, true, nullptr, T_BLOCKS_MOVEMENT, 0, false, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(-1, -1));
}

TEST_F(GridLocation, QualifyingGridLocNear) {
    ByteGrid sites;
    zeroOutGrid(sites);
    sites[10][10] = 1;
    sites[12][9] = 1;
    sites[8][12] = 1;
    sites[30][5] = 1;
    ScopedGrid grid;
    fillGrid(grid, 0);
    grid[10][10] = grid[12][9] = grid[8][12] = grid[30][5] = 4;

    // From (10, 11): ring 1 holds (10, 10) alone.
    Pos loc;
    ASSERT_TRUE(getQualifyingGridLocNear(&loc, 10, 11, sites, false));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(10, 10));
    // From (10, 10) with it cleared: ring 2 holds (8, 12) and (12, 9) in that order.
    sites[10][10] = 0;
    grid[10][10] = 0;
    ASSERT_TRUE(getQualifyingGridLocNear(&loc, 10, 10, sites, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(12, 9)); // 2 / 2 + 1 = the second
    ASSERT_TRUE(getQualifyingGridLocNear(&loc, 10, 10, grid, true));
    EXPECT_EQ(Cell(loc.x, loc.y), Cell(12, 9));
    for (uint32_t seed = 1; seed <= 8; seed++) {
        seedRandomGenerator(seed);
        const int n = rand_range(1, 2);
        seedRandomGenerator(seed);
        ASSERT_TRUE(getQualifyingGridLocNear(&loc, 10, 10, sites, false));
        EXPECT_EQ(Cell(loc.x, loc.y), n == 1 ? Cell(8, 12) : Cell(12, 9)) << "seed " << seed;
    }
    zeroOutGrid(sites);
    EXPECT_FALSE(getQualifyingGridLocNear(&loc, 10, 10, sites, true));
}

namespace {

// Two rooms side by side, split by the wall column x = 16; the only way
// between them is a long corridor below.
std::vector<std::string> twoRooms() {
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '#'));
    for (int y = 5; y <= 10; y++) {
        for (int x = 5; x <= 15; x++) rows[y][x] = '.';
        for (int x = 17; x <= 27; x++) rows[y][x] = '.';
    }
    for (int y = 11; y <= 20; y++) rows[y][10] = rows[y][22] = '.';
    for (int x = 10; x <= 22; x++) rows[20][x] = '.';
    return rows;
}

} // namespace

TEST_F(GridLocation, QualifyingPathLocNearIsNearestByWalking) {
    loadMap(twoRooms());
    // Every cell of the left room holds an item except (5, 5).
    for (int y = 5; y <= 10; y++) {
        for (int x = 5; x <= 15; x++) {
            if (!(x == 5 && y == 5)) pmap[x][y].flags |= HAS_ITEM;
        }
    }
    int16_t x = -1, y = -1;
    // Through the wall the right room is two cells away; by walking the free
    // corner of the left room is nearer (hallways are not allowed, so the
    // corridor on the way does not count).
    ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 15, 7, false, T_PATH_BLOCKERS, 0, 0, HAS_ITEM, true));
    EXPECT_EQ(Cell(x, y), Cell(5, 5));
    // A qualifying start is returned at once.
    ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 20, 7, false, T_PATH_BLOCKERS, 0, 0, HAS_ITEM, true));
    EXPECT_EQ(Cell(x, y), Cell(20, 7));
}

TEST_F(GridLocation, QualifyingPathLocNearTakesTheMiddleOfTheNearest) {
    loadOpenMap();
    pmap[30][10].flags |= HAS_MONSTER;
    int16_t x = -1, y = -1;
    // The eight neighbours all lie at walking distance 1 (value 2 in the scan).
    const std::vector<Cell> ring1 = ringCells(30, 10, 1);
    ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 30, 10, true, T_PATH_BLOCKERS, 0, 0, HAS_MONSTER, true));
    EXPECT_EQ(Cell(x, y), ring1[ring1.size() / 2]);
    for (uint32_t seed = 1; seed <= 8; seed++) {
        seedRandomGenerator(seed);
        const int k = rand_range(0, 7);
        seedRandomGenerator(seed);
        ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 30, 10, true, T_PATH_BLOCKERS, 0, 0, HAS_MONSTER, false));
        EXPECT_EQ(Cell(x, y), ring1[k]) << "seed " << seed;
    }
}

TEST_F(GridLocation, QualifyingPathLocNearFallsBackToRings) {
    std::vector<std::string> rows = twoRooms();
    rows[20][16] = '#'; // the corridor no longer reaches the right room
    loadMap(rows);
    // Nothing reachable from the left room qualifies: the ring search, which
    // ignores walls, finds the right room across the wall.
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (x <= 15 || y > 10) pmap[x][y].flags |= HAS_ITEM;
        }
    }
    int16_t x = -1, y = -1;
    ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 15, 7, true, T_PATH_BLOCKERS, 0, 0, HAS_ITEM, true));
    EXPECT_EQ(x, 17);
    EXPECT_GE(y, 5);
    EXPECT_LE(y, 9);
    Pos loc;
    ASSERT_TRUE(getQualifyingLocNear(&loc, 15, 7, true, nullptr, T_PATH_BLOCKERS, HAS_ITEM, false, true));
    EXPECT_EQ(Cell(x, y), Cell(loc.x, loc.y));
}
