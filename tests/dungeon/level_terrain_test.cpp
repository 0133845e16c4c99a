// Lakes, walls, doors, diagonal openings, bridges and the connectivity test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "dungeon/grid.h"
#include "dungeon/lakes.h"
#include "dungeon/map.h"
#include "dungeon/walls_doors.h"
#include "dungeon/level_test_map.h"
#include "shell/game_state.h"

using leveltest::loadLevelMap;
using picturemap::countTiles;

namespace {

// Collects the deep tiles that liquidType() picks in 400 draws at one depth. The seed comes from
// the depth alone, so a depth gives the same set on every run and a rare liquid cannot be missed
// on one run and found on the next. rogue.depth stays at the value set here, so tests that need
// another depth must set it themselves.
std::set<TileTypeIndex> liquidsDrawnAtDepth(int16_t depth) {
    rogue.depth = depth;
    seedRandomGenerator(depth * 101u);
    std::set<TileTypeIndex> seen;
    for (int i = 0; i < 400; i++) {
        TileTypeIndex deep, shallow;
        int16_t width;
        liquidType(&deep, &shallow, &width);
        seen.insert(deep);
    }
    return seen;
}

TEST(LevelLakes, NoLavaNearTheSurface) {
    for (int16_t depth = 1; depth <= 3; depth++) {
        const auto seen = liquidsDrawnAtDepth(depth);
        EXPECT_EQ(seen.count(LAVA), 0u) << "depth " << depth;
        // Comparing whole sets works in both directions: nothing but these two may turn up, and
        // both must have turned up within the 400 draws. The lava check before it only gives a
        // clearer failure message.
        EXPECT_EQ(seen, (std::set<TileTypeIndex>{DEEP_WATER, CHASM})) << "depth " << depth;
    }
}

TEST(LevelLakes, BrimstoneOnlyBelowSixteen) {
    // The ends of the two loops pin the borders: 4 is the first depth with lava, 16 the last
    // without brimstone and 17 the first with it. They stop at 39 because the deepest level has a
    // different set, tested on its own below.
    for (int16_t depth = 4; depth <= 16; depth++) {
        EXPECT_EQ(liquidsDrawnAtDepth(depth), (std::set<TileTypeIndex>{LAVA, DEEP_WATER, CHASM})) << depth;
    }
    for (int16_t depth = 17; depth <= 39; depth++) {
        EXPECT_EQ(liquidsDrawnAtDepth(depth), (std::set<TileTypeIndex>{LAVA, DEEP_WATER, CHASM, BRIMSTONE_INERT}))
            << depth;
    }
}

TEST(LevelLakes, OnlyWaterAtTheDeepestDepth) {
    EXPECT_EQ(liquidsDrawnAtDepth(DEEPEST_LEVEL), (std::set<TileTypeIndex>{DEEP_WATER}));
}

TEST(LevelLakes, LiquidsComeWithTheirWreaths) {
    struct Row {
        TileTypeIndex deep, shallow;
        int16_t width;
    };
    // Each row is keyed by its deep tile. Lava has no wreath, which shows as NOTHING with a width
    // of 0.
    const Row rows[] = {{LAVA, NOTHING, 0}, {DEEP_WATER, SHALLOW_WATER, 2}, {CHASM, CHASM_EDGE, 1},
                        {BRIMSTONE_INERT, OBSIDIAN, 2}};
    // Depth 20 lies in the range where all four liquids can be drawn, so each row has a chance to
    // be compared.
    rogue.depth = 20;
    seedRandomGenerator(77);
    for (int i = 0; i < 200; i++) {
        TileTypeIndex deep, shallow;
        int16_t width;
        liquidType(&deep, &shallow, &width);
        bool matched = false;
        for (const Row &row : rows) {
            if (row.deep == deep) {
                matched = true;
                EXPECT_EQ(shallow, row.shallow);
                EXPECT_EQ(width, row.width);
            }
        }
        // A deep tile without a row would pass through the inner loop with nothing compared; this
        // makes it fail instead.
        EXPECT_TRUE(matched);
    }
}

// Whether a lake may be tried where the picture draws it: '.' floor, '#' rock,
// 'o' a cell of the lake over rock, 'O' one over floor, 'l' a lake placed
// before (floor, marked in the lake map, as the lake designer leaves it).
bool lakeWouldDisrupt(const std::vector<std::string> &rows) {
    // The map must be loaded before the floor is written below: layLevelTile() has no case for
    // 'o', 'O' or 'l' and leaves those cells as they were, which for 'o' is the rock wanted.
    loadLevelMap(rows, 10, 10);
    ScopedGrid blob;
    ScopedGrid lakeMap;
    // Only drawn cells are marked below, so both grids have to start at 0 everywhere.
    fillGrid(blob, 0);
    fillGrid(lakeMap, 0);
    for (int row = 0; row < static_cast<int>(rows.size()); row++) {
        for (int col = 0; col < static_cast<int>(rows[row].size()); col++) {
            const char symbol = rows[row][col];
            // The same corner as in the load above, so that picture and grids line up: row 1,
            // column 6 is cell (16, 11) in each.
            const int x = 10 + col;
            const int y = 10 + row;
            if (symbol == 'o' || symbol == 'O') {
                blob[x][y] = 1;
            }
            if (symbol == 'l') {
                lakeMap[x][y] = 1;
            }
            if (symbol == 'O' || symbol == 'l') {
                pmap[x][y].layers[DUNGEON_LAYER] = FLOOR;
            }
        }
    }
    // The blob is already marked in map coordinates, so it is tried with both offsets at 0.
    return lakeDisruptsPassability(blob, lakeMap, 0, 0);
}

// A lake may neither cut the ground apart nor make a region of its own, which
// nothing walkable leads to; its liquid is not drawn yet, and inert brimstone
// can be walked on.
TEST(LevelLakes, ALakeGoesOnlyWhereTheLevelStaysOneRegion) {
    struct Case {
        const char *where;
        std::vector<std::string> rows;
        bool disrupts;
    };
    // Contact counts along edges only. In the corner case the room ends at column 3 of row 2 and
    // the lake starts at column 4 of row 3, so they meet diagonally and the lake would be a region
    // of its own. An earlier lake passes the contact on only if it touches the room itself. In the
    // last case the lake takes column 4, the single link between two rooms of three cells.
    const Case cases[] = {
        {"beside a room", {"########", "#....oo#", "#....oo#", "########"}, false},
        {"over part of a room", {"######", "#..OO#", "#..OO#", "######"}, false},
        {"wholly in rock", {"#########", "#...##oo#", "#...##oo#", "#########"}, true},
        {"touching a room at a corner only", {"#######", "#...###", "#...###", "####oo#", "####oo#", "#######"},
         true},
        {"beside a lake placed before, itself beside a room", {"#########", "#...lloo#", "#...lloo#", "#########"},
         false},
        {"beside a lake placed before, in rock", {"##########", "#...#lloo#", "#...#lloo#", "##########"}, true},
        {"across the only way between two rooms", {"#########", "#...O...#", "#########"}, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lakeWouldDisrupt(c.rows), c.disrupts) << c.where;
    }
}

TEST(LevelConnectivity, EmptyBlockingSplitsNothing) {
    loadLevelMap({"#######", "#.....#", "#.....#", "#######"}, 10, 10);
    ByteGrid blocking;
    zeroOutGrid(blocking);
    EXPECT_EQ(levelIsDisconnectedWithBlockingMap(blocking, false), 0);
    EXPECT_EQ(levelIsDisconnectedWithBlockingMap(blocking, true), 0);
}

TEST(LevelConnectivity, BlockingACorridorSplitsTheLevel) {
    // Two rooms of nine cells joined through the gap at (14, 12).
    loadLevelMap({"#########", "#...#...#", "#.......#", "#...#...#", "#########"}, 10, 10);
    ByteGrid blocking;
    zeroOutGrid(blocking);
    blocking[14][12] = 1;
    EXPECT_EQ(levelIsDisconnectedWithBlockingMap(blocking, false), 1);
    // With true the answer is a number of cells instead of 1: nine is one room cut off. The level
    // has 19 floor cells, and the blocked gap belongs to neither side.
    EXPECT_EQ(levelIsDisconnectedWithBlockingMap(blocking, true), 9);
    // Without this the gap would stay blocked and the level would still be split, whatever the
    // next cell does.
    zeroOutGrid(blocking);
    blocking[12][12] = 1; // inside a room: both sides stay joined
    EXPECT_EQ(levelIsDisconnectedWithBlockingMap(blocking, false), 0);
}

TEST(LevelConnectivity, SecretAndLockedDoorsCountAsOpen) {
    loadLevelMap({"#######", "#..#..#", "#######"}, 10, 10);
    // (13, 11) is the single cell between the two halves. It is rewritten for each tile, and the
    // plain wall at the end shows that the answer depends on the tile.
    pmap[13][11].layers[DUNGEON_LAYER] = SECRET_DOOR;
    EXPECT_TRUE(cellIsPassableOrDoor(13, 11));
    pmap[13][11].layers[DUNGEON_LAYER] = LOCKED_DOOR;
    EXPECT_TRUE(cellIsPassableOrDoor(13, 11));
    pmap[13][11].layers[DUNGEON_LAYER] = WALL;
    EXPECT_FALSE(cellIsPassableOrDoor(13, 11));
}

TEST(LevelWalls, GraniteBesideOpenGroundBecomesWall) {
    loadLevelMap({"#####", "#...#", "#####"}, 10, 10);
    pmap[30][20].layers[DUNGEON_LAYER] = WALL; // a wall in the middle of the rock
    // The pass works in both directions: rock sharing an edge with the floor at (11, 11) to (13,
    // 11) turns into wall, and a wall with no open ground near it turns back into granite.
    finishWalls(false);
    EXPECT_EQ(pmap[11][10].layers[DUNGEON_LAYER], WALL);
    EXPECT_EQ(pmap[10][11].layers[DUNGEON_LAYER], WALL);
    EXPECT_EQ(pmap[10][10].layers[DUNGEON_LAYER], GRANITE);  // only diagonal to the floor
    EXPECT_EQ(pmap[30][20].layers[DUNGEON_LAYER], GRANITE);
    // With true, diagonal neighbours count too. The corner (10, 10) touches the floor at (11, 11)
    // only that way, so it changes in this second pass and not in the first.
    finishWalls(true);
    EXPECT_EQ(pmap[10][10].layers[DUNGEON_LAYER], WALL);
}

TEST(LevelDoors, SecretDoorChanceGrowsWithDepth) {
    // The values fit 67 * (depth - 1) / 25, truncated and capped at 67: depth 2 gives 2.68, so 2;
    // depth 13 gives 32.16, so 32; depth 26 gives exactly 67, and depth 40 stays there.
    EXPECT_EQ(secretDoorChanceForDepth(1), 0);
    EXPECT_EQ(secretDoorChanceForDepth(2), 2);
    EXPECT_EQ(secretDoorChanceForDepth(13), 32);
    EXPECT_EQ(secretDoorChanceForDepth(26), 67);
    EXPECT_EQ(secretDoorChanceForDepth(40), 67);
}

// A row of rooms separated by walls, each wall pierced by one door.
void loadDoorRow() {
    // With the corner at (1, 1) the doors lie on y = 3 at x = 5, 9 and so on to 37, nine in all.
    // Each has wall to the north and south and floor to the west and east, so none is removed as a
    // door out of place.
    loadLevelMap({"#######################################",
                  "#...W...W...W...W...W...W...W...W...W.#",
                  "#...+...+...+...+...+...+...+...+...+.#",
                  "#...W...W...W...W...W...W...W...W...W.#",
                  "#######################################"},
                 1, 1);
}

TEST(LevelDoors, NoSecretDoorsAtDepthOne) {
    for (uint32_t seed = 1; seed <= 30; seed++) {
        // finishDoors() changes the doors in place, so the row is built afresh for each seed.
        loadDoorRow();
        rogue.depth = 1;
        seedRandomGenerator(seed);
        finishDoors();
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                EXPECT_NE(pmap[x][y].layers[DUNGEON_LAYER], SECRET_DOOR);
            }
        }
        // Guards against an empty success: the scan above would also pass if the doors had simply
        // been removed.
        EXPECT_EQ(pmap[5][3].layers[DUNGEON_LAYER], DOOR);
    }
}

TEST(LevelDoors, TwoInThreeDoorsAreSecretFromDepthTwentySix) {
    int doors = 0;
    int secret = 0;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        loadDoorRow();
        rogue.depth = 26;
        seedRandomGenerator(seed);
        finishDoors();
        for (int x = 0; x < MAP_WIDTH; x++) {
            const TileTypeIndex tile = pmap[x][3].layers[DUNGEON_LAYER];
            // A secret door counts in both totals, so doors is the number of doors that survived
            // and secret the share of them that was hidden.
            doors += tile == DOOR || tile == SECRET_DOOR;
            secret += tile == SECRET_DOOR;
        }
    }
    // Each door of each round must still be there, 540 in all. Stopping here also keeps a zero out
    // of the division below.
    ASSERT_EQ(doors, 60 * 9);
    // The margin lets 330 to 394 of the 540 doors be secret, about three standard deviations
    // either way. The seeds are fixed, so the result does not vary between runs.
    EXPECT_NEAR(static_cast<double>(secret) / doors, 0.67, 0.06);
}

TEST(LevelDoors, DoorsHemmedInOrOutsideWallsVanish) {
    loadLevelMap({"#########", "#...W...#", "#...+...#", "#...W...#", "#########"}, 10, 10);
    pmap[13][12].layers[LIQUID_LAYER] = DEEP_WATER; // beside the door: three sides blocked
    pmap[30][15].layers[DUNGEON_LAYER] = DOOR;       // a door in open floor
    // Surrounds the door at (30, 15) with eight floor cells, so no wall holds it on any side.
    for (int x = 29; x <= 31; x++) {
        for (int y = 14; y <= 16; y++) {
            if (x != 30 || y != 15) {
                pmap[x][y].layers[DUNGEON_LAYER] = FLOOR;
            }
        }
    }
    rogue.depth = 5;
    seedRandomGenerator(1);
    finishDoors();
    EXPECT_EQ(pmap[14][12].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[30][15].layers[DUNGEON_LAYER], FLOOR);
}

TEST(LevelDoors, MachineDoorsAreLeftAlone) {
    loadLevelMap({"#####", "#.+.#", "#####"}, 10, 10);
    pmap[12][11].machineNumber = 3;
    finishDoors();
    EXPECT_EQ(pmap[12][11].layers[DUNGEON_LAYER], DOOR);
}

// Looks at each block of two by two cells for two open cells that touch only at a corner, with
// walls in the other two. k picks the diagonal: with 0 the open cells are (i, j) and (i + 1, j +
// 1), with 1 they are (i + 1, j) and (i, j + 1). Only the dungeon layer is read, so liquids play
// no part.
bool hasDiagonalOpening() {
    // Both loops stop one short of the edge because the block reaches to i + 1 and j + 1.
    for (int i = 0; i < MAP_WIDTH - 1; i++) {
        for (int j = 0; j < MAP_HEIGHT - 1; j++) {
            for (int k = 0; k <= 1; k++) {
                auto flags = [](int x, int y) { return tileCatalog[pmap[x][y].layers[DUNGEON_LAYER]].flags; };
                const bool wall1 = (flags(i + 1 - k, j) & T_BLOCKS_MOVEMENT) && (flags(i + 1 - k, j) & T_BLOCKS_DIAGONAL);
                const bool wall2 = (flags(i + k, j + 1) & T_BLOCKS_MOVEMENT) && (flags(i + k, j + 1) & T_BLOCKS_DIAGONAL);
                if (!(flags(i + k, j) & T_BLOCKS_MOVEMENT) && wall1 && wall2
                    && !(flags(i + 1 - k, j + 1) & T_BLOCKS_MOVEMENT)) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST(LevelDiagonals, DiagonalSqueezesAreOpened) {
    for (uint32_t seed = 1; seed <= 20; seed++) {
        loadLevelMap({"#######", "#..####", "#..####", "###..##", "###..##", "#######"}, 10, 10);
        // The rooms meet at the corner between (12, 12) and (13, 13). If that were not seen as an
        // opening, the check after the removal would prove nothing.
        ASSERT_TRUE(hasDiagonalOpening());
        seedRandomGenerator(seed);
        removeDiagonalOpenings();
        EXPECT_FALSE(hasDiagonalOpening());
    }
}

TEST(LevelDiagonals, MachineAndMonsterCellsAreNeverChanged) {
    loadLevelMap({"####", "#.##", "##.#", "####"}, 10, 10);
    // The floors at (11, 11) and (12, 12) touch at a corner, and these are the two rock cells
    // beside it. Each is protected in a different way, one by a machine and one by a monster, so
    // neither may be opened and the squeeze has to stay.
    pmap[12][11].machineNumber = 1;
    pmap[11][12].flags |= HAS_MONSTER;
    seedRandomGenerator(9);
    removeDiagonalOpenings();
    EXPECT_EQ(pmap[12][11].layers[DUNGEON_LAYER], GRANITE);
    EXPECT_EQ(pmap[11][12].layers[DUNGEON_LAYER], GRANITE);
    EXPECT_TRUE(hasDiagonalOpening());
}

TEST(LevelLakeEdges, SpitBetweenTwoArmsOfALakeBecomesLake) {
    loadLevelMap({"#######", "#.....#", "#.~.~.#", "#.....#", "#######"}, 10, 10);
    pmap[13][12].layers[DUNGEON_LAYER] = WALL; // a wall spit between two arms of water
    cleanUpLakeBoundaries();
    EXPECT_EQ(pmap[13][12].layers[LIQUID_LAYER], DEEP_WATER);
    // Both layers must change: the liquid alone would leave deep water inside a wall.
    EXPECT_EQ(pmap[13][12].layers[DUNGEON_LAYER], FLOOR);
}

// A chasm `width` cells wide and three rows deep between two floors, with no
// other way across.
void loadImpassableChasm(int width) {
    // Four cells stand on each side of the chasm, a wall and three of floor, which makes width +
    // 8. A width of 8 puts the chasm at x = 14 to 21.
    const std::string wall(width + 8, '#');
    const std::string middle = "#..." + std::string(width, ':') + "...#";
    loadLevelMap({wall, middle, middle, middle, wall}, 10, 10);
}

TEST(LevelBridges, ImpassableChasmIsBridgedAcrossItsExposedMiddle) {
    rogue.depth = 5;
    loadImpassableChasm(8);
    seedRandomGenerator(4);
    EXPECT_TRUE(buildABridge());
    // One row is bridged, a tile for each of its eight chasm cells, and the two edge pieces lie on
    // the banks at its ends.
    EXPECT_EQ(countTiles(LIQUID_LAYER, ROPE_BRIDGE), 8);
    EXPECT_EQ(countTiles(SURFACE_LAYER, ROPE_BRIDGE_EDGE), 2);
    for (int x = 14; x < 22; x++) {
        EXPECT_EQ(pmap[x][12].layers[LIQUID_LAYER], ROPE_BRIDGE) << "the row with chasm on both sides";
    }
}

TEST(LevelBridges, ShortChasmsAreNeverBridged) {
    rogue.depth = 5;
    for (int width : {1, 2}) {
        // Many seeds are tried because a chasm that is too short must be refused whatever the
        // random draws are.
        for (uint32_t seed = 1; seed <= 20; seed++) {
            loadImpassableChasm(width);
            seedRandomGenerator(seed);
            EXPECT_FALSE(buildABridge()) << "width " << width;
        }
    }
    loadImpassableChasm(3); // a crossing of four steps
    seedRandomGenerator(1);
    EXPECT_TRUE(buildABridge());
}

TEST(LevelBridges, NoBridgeWhenTheWayAroundIsShort) {
    rogue.depth = 5;
    // A chasm of five with a walkway along its top: walking around costs little more.
    loadLevelMap({"###########", "#.........#", "#...:::::.#", "#...:::::.#", "#...:::::.#", "###########"}, 10,
                 10);
    seedRandomGenerator(2);
    EXPECT_FALSE(buildABridge());
}

TEST(LevelShore, ShoreMapCountsStepsToDryLand) {
    loadLevelMap({"########", "#..~~~.#", "########"}, 10, 10);
    updateMapToShore();
    EXPECT_EQ(rogue.mapToShore[11][11], 0);
    EXPECT_EQ(rogue.mapToShore[13][11], 1);
    // The water covers x = 13 to 15, so its middle cell is two steps from the floor on either
    // side.
    EXPECT_EQ(rogue.mapToShore[14][11], 2);
    EXPECT_EQ(rogue.mapToShore[15][11], 1);
    // Rock is not given a distance; it holds the large value 30000.
    EXPECT_EQ(rogue.mapToShore[10][10], 30000);
    // The map stays allocated in rogue after the update, so it is released here, and the pointer
    // is cleared so that no later test finds freed memory.
    freeGrid(rogue.mapToShore);
    rogue.mapToShore = nullptr;
}

} // namespace
