// The map analysis that room machines are placed by (loops, chokepoints, the
// choke map and gate sites) and the growing and preparing of a machine's
// interior, on small levels drawn as text: '#' wall, '.' floor, '+' door,
// 'S' secret door, '~' deep water; outside the picture, granite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/grid.h"
#include "dungeon/machine_building.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "picture_map.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

namespace {

// Each symbol sets only the layers it names. A symbol with no case, such as the space in a
// picture, writes nothing, so the cell keeps what it held before.
void layAnalysisTile(char symbol, int16_t x, int16_t y) {
    auto &layers = pmap[x][y].layers;
    switch (symbol) {
    case '#': layers[DUNGEON_LAYER] = WALL; break;
    case '.': layers[DUNGEON_LAYER] = FLOOR; break;
    case '+': layers[DUNGEON_LAYER] = DOOR; break;
    case 'S': layers[DUNGEON_LAYER] = SECRET_DOOR; break;
    // Water goes into the liquid layer over a floor, so the cell still has a tile in its dungeon
    // layer.
    case '~': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = DEEP_WATER; break;
    default: break;
    }
}

// Room A (x 1-11, y 1-4) round a pillar (x 4-6, y 2-3), a corridor down at
// x 6 (y 5-7), and the dead-end room B (x 4-8, y 8-9, ten cells).
const std::vector<std::string> kTwoRooms = {
    "#############",
    "#...........#",
    "#...###.....#",
    "#...###.....#",
    "#...........#",
    "######.######",
    "     #.#     ",
    "   ###.###   ",
    "   #.....#   ",
    "   #.....#   ",
    "   #######   ",
};

// Gives each test a fresh game state and its own choke map, which analyzeMap(true) fills in. pmap
// is global, so the teardown also wipes the drawn level, which would otherwise reach the next
// test.
class MapAnalysis : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        chokeMap = allocGrid();
    }
    void TearDown() override {
        freeGrid(chokeMap);
        chokeMap = nullptr;
        picturemap::clearToGranite();
        rogue = GameState{};
    }
    static bool has(int16_t x, int16_t y, uint32_t flag) { return (pmap[x][y].flags & flag) != 0; }
};

TEST_F(MapAnalysis, TheRingRoundAnEnclosedPillarIsTheOnlyLoop) {
    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    // Set by hand so that the check after the analysis proves analyzeMap cleared it, whatever
    // value the reset in SetUp left there.
    rogue.staleLoopMap = true;
    analyzeMap(false);
    EXPECT_FALSE(rogue.staleLoopMap);
    // The block walked here is 5 by 4 cells; less the pillar's 3 by 2, it leaves a ring of 14
    // cells that must carry IN_LOOP.
    for (int16_t x = 3; x <= 7; x++) {
        for (int16_t y = 1; y <= 4; y++) {
            const bool pillar = x >= 4 && x <= 6 && y >= 2 && y <= 3;
            EXPECT_EQ(has(x, y, IN_LOOP), !pillar) << x << "," << y;
        }
    }
    // Wide ground away from the pillar, the corridor, the dead end and rock.
    for (Pos p : {Pos{1, 1}, Pos{10, 2}, Pos{11, 4}, Pos{6, 6}, Pos{5, 8}, Pos{0, 0}, Pos{5, 2}}) {
        EXPECT_FALSE(has(p.x, p.y, IN_LOOP)) << p.x << "," << p.y;
    }
}

TEST_F(MapAnalysis, CorridorCellsAreChokepointsAndTheTightestEntranceIsTheGateSite) {
    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    analyzeMap(true);
    for (int16_t y = 5; y <= 7; y++) {
        EXPECT_TRUE(has(6, y, IS_CHOKEPOINT)) << y;
    }
    // (6, 4) and (6, 8) are the room cells at the two ends of the corridor, so the narrow stretch
    // has to stop just short of them.
    for (Pos p : {Pos{5, 8}, Pos{10, 2}, Pos{6, 4}, Pos{6, 8}}) {
        EXPECT_FALSE(has(p.x, p.y, IS_CHOKEPOINT)) << p.x << "," << p.y;
    }
    // Room B (10 cells) lies behind (6, 7); room A (38 cells) behind (6, 5).
    EXPECT_TRUE(has(6, 7, IS_GATE_SITE));
    // The value counts the cells closed off, without the gate itself: room B is 5 by 2, so 10.
    // Room A is 11 by 4 less the 6 cells of the pillar, so 38.
    EXPECT_EQ(chokeMap[6][7], 10);
    EXPECT_TRUE(has(6, 5, IS_GATE_SITE));
    EXPECT_EQ(chokeMap[6][5], 38);
    EXPECT_FALSE(has(6, 6, IS_GATE_SITE)) << "the middle of the corridor closes off nothing by itself";
    // 30000 is what a cell holds when no closed-off region gives it a size, here just as at the
    // rock corner (0, 0).
    EXPECT_EQ(chokeMap[6][6], 30000);
    EXPECT_EQ(chokeMap[5][9], 10);
    EXPECT_EQ(chokeMap[10][2], 38);
    EXPECT_EQ(chokeMap[0][0], 30000);
    // Without the choke map asked for, it is left alone.
    fillGrid(chokeMap, 7);
    // The 7 is a marker: a rebuilt choke map would hold 10 at (6, 7), so finding 7 there
    // afterwards shows it was not written.
    analyzeMap(false);
    EXPECT_EQ(chokeMap[6][7], 7);
}

TEST_F(MapAnalysis, ASecretDoorCountsAsPassageAndAMachineRoomAsRock) {
    std::vector<std::string> rows = kTwoRooms;
    // Pictures are indexed row first and pmap column first. Here both are 6, the middle of the
    // corridor.
    rows[6][6] = 'S';
    picturemap::loadPictureMap(rows, layAnalysisTile);
    analyzeMap(true);
    EXPECT_TRUE(has(6, 6, IS_CHOKEPOINT));
    EXPECT_EQ(chokeMap[6][7], 10);

    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    for (int16_t x = 4; x <= 8; x++) {
        for (int16_t y = 8; y <= 9; y++) {
            pmap[x][y].flags |= IN_ROOM_MACHINE;
        }
    }
    analyzeMap(true);
    EXPECT_FALSE(has(6, 7, IS_GATE_SITE)) << "a room already taken by a machine closes nothing off";
    EXPECT_EQ(chokeMap[5][9], 30000);
}

TEST_F(MapAnalysis, AreaMachineCellsWeighTheRegionOutOfEveryRoomSize) {
    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    pmap[5][9].flags |= IN_AREA_MACHINE;
    analyzeMap(true);
    // One marked cell among the ten lifts the size from 10 to exactly 10000; the other nine cells
    // do not show in the result.
    EXPECT_EQ(chokeMap[6][7], 10000);
    ScopedGrid results;
    ScopedGrid passMap;
    fillGrid(results, 0);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            passMap[x][y] = cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) ? 0 : 1;
        }
    }
    // The mark comes off again so that the direct flood fill below counts plain cells.
    pmap[5][9].flags &= ~IN_AREA_MACHINE;
    // Closing the gate in the pass map keeps the fill inside room B. Left open, it would run on
    // through the 3 corridor cells and the 38 of room A, giving 51 instead of 10.
    passMap[6][7] = 0;
    EXPECT_EQ(floodFillCount(results, passMap, 6, 8), 10);
    EXPECT_EQ(results[4][9], 1);
    EXPECT_EQ(results[6][6], 0);
}

TEST_F(MapAnalysis, TheInteriorBehindAGateSiteIsTheDeadEndAndRefusesItems) {
    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    // The choke map has to be filled before the growth starts. It holds 10 at the gate and in room
    // B but 30000 at (6, 6), the side the growth must not enter.
    analyzeMap(true);
    ByteGrid interior;
    zeroOutGrid(interior);
    ASSERT_TRUE(addTileToMachineInteriorAndIterate(interior, 6, 7));
    int cells = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            cells += interior[x][y];
        }
    }
    EXPECT_EQ(cells, 11) << "the gate and the ten cells of the room behind it";
    EXPECT_TRUE(interior[4][9]);
    EXPECT_FALSE(interior[6][6]);

    pmap[8][9].flags |= HAS_ITEM;
    // The run before left its cells marked, so the grid is emptied before each new growth.
    zeroOutGrid(interior);
    EXPECT_FALSE(addTileToMachineInteriorAndIterate(interior, 6, 7));
    pmap[8][9].flags &= ~HAS_ITEM;

    // Another machine's door inside is skipped; any other machine cell fails.
    pmap[8][9].flags |= IN_AREA_MACHINE | IS_GATE_SITE;
    zeroOutGrid(interior);
    EXPECT_TRUE(addTileToMachineInteriorAndIterate(interior, 6, 7));
    EXPECT_FALSE(interior[8][9]);
    pmap[8][9].flags &= ~IS_GATE_SITE;
    zeroOutGrid(interior);
    EXPECT_FALSE(addTileToMachineInteriorAndIterate(interior, 6, 7));
}

TEST_F(MapAnalysis, ExpandingSwallowsEnclosedRockAndTurnsEveryDoorToFloor) {
    std::vector<std::string> rows = kTwoRooms;
    rows[1][11] = '+'; // a door far from the machine
    rows[9][6] = '#';  // a pillar in room B, open on all sides
    picturemap::loadPictureMap(rows, layAnalysisTile);
    ByteGrid interior;
    zeroOutGrid(interior);
    for (int16_t x = 4; x <= 8; x++) {
        for (int16_t y = 8; y <= 9; y++) {
            // Only floor goes in, so the pillar at (6, 9) starts outside the interior and has to
            // be won by the expansion.
            interior[x][y] = pmap[x][y].layers[DUNGEON_LAYER] == FLOOR;
        }
    }
    // Four open interior neighbours are needed here. The pillar has five, (5, 8), (6, 8), (7, 8),
    // (5, 9) and (7, 9), and is taken; the wall (3, 8) touches only (4, 8) and (4, 9) and is not.
    expandMachineInterior(interior, 4);
    EXPECT_TRUE(interior[6][9]) << "rock with five open interior neighbours and walls beyond";
    EXPECT_EQ(pmap[6][9].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_FALSE(interior[3][8]) << "a wall with only two open interior neighbours stays out";
    EXPECT_EQ(pmap[11][1].layers[DUNGEON_LAYER], FLOOR) << "doors anywhere on the level become floor";

    picturemap::loadPictureMap(kTwoRooms, layAnalysisTile);
    zeroOutGrid(interior);
    for (int16_t x = 4; x <= 8; x++) {
        for (int16_t y = 8; y <= 9; y++) {
            interior[x][y] = 1;
        }
    }
    // With a minimum of one, the two neighbours of (3, 8) are now enough.
    expandMachineInterior(interior, 1);
    EXPECT_TRUE(interior[3][8]) << "maximized, the room swallows its walls";
    EXPECT_EQ(pmap[3][8].layers[DUNGEON_LAYER], FLOOR);
    // (1, 8) does not touch the room. It can join only after (3, 8) and then (2, 8) have, so the
    // expansion has to repeat over its own gains.
    EXPECT_TRUE(interior[0 + 1][8]) << "and the solid rock beyond, cell by cell";
    EXPECT_EQ(pmap[0][8].layers[DUNGEON_LAYER], WALL) << "the map's edge is never swallowed but walled";
    EXPECT_FALSE(interior[6][7]) << "the corridor is open ground, never swallowed";
    EXPECT_FALSE(interior[5][7]) << "a wall next to open ground outside stays";
    EXPECT_FALSE(interior[5][5]) << "so does the wall of room A";
    EXPECT_EQ(pmap[5][5].layers[DUNGEON_LAYER], WALL);
}

TEST_F(MapAnalysis, WallingInAndImpregnabilitySpareTheGate) {
    std::vector<std::string> rows = kTwoRooms;
    rows[10][5] = '~'; // deep water just outside room B
    picturemap::loadPictureMap(rows, layAnalysisTile);
    analyzeMap(true);
    ByteGrid interior;
    zeroOutGrid(interior);
    ASSERT_TRUE(addTileToMachineInteriorAndIterate(interior, 6, 7));
    // The water at (5, 10) touches the interior cells (4, 9), (5, 9) and (6, 9), so walling in
    // must replace it and empty its liquid layer as well.
    prepareInteriorWithMachineFlags(interior, 6, 7, BP_WALL_IN | BP_IMPREGNABLE | BP_CLEAR_INTERIOR, 0);
    EXPECT_EQ(pmap[5][10].layers[DUNGEON_LAYER], WALL);
    EXPECT_EQ(pmap[5][10].layers[LIQUID_LAYER], NOTHING);
    EXPECT_TRUE(has(5, 9, IMPREGNABLE));
    EXPECT_TRUE(has(3, 9, IMPREGNABLE)) << "the walls round the interior too";
    EXPECT_FALSE(has(6, 7, IMPREGNABLE)) << "the gate site stays breakable";
    EXPECT_FALSE(has(6, 6, IMPREGNABLE));
}

TEST(LoopinessAlone, ACellAmidTheSetStaysAndAnEndOfARowLeaves) {
    picturemap::loadPictureMap({"#####", "#...#", "#...#", "#...#", "#####"}, layAnalysisTile);
    for (int16_t x = 1; x <= 3; x++) {
        for (int16_t y = 1; y <= 3; y++) {
            pmap[x][y].flags |= IN_LOOP;
        }
    }
    // Asked before the corner, because a successful call strips flags and would change the
    // neighbours this answer depends on.
    EXPECT_FALSE(checkLoopiness(2, 2)) << "all eight neighbours in the set";
    EXPECT_TRUE(checkLoopiness(1, 1)) << "a corner: one run of three";
    // Stripping a corner unravels the ring of the open square; the middle,
    // left with no neighbour in the set, has no run and stays.
    for (int16_t x = 1; x <= 3; x++) {
        for (int16_t y = 1; y <= 3; y++) {
            EXPECT_EQ((pmap[x][y].flags & IN_LOOP) != 0, x == 2 && y == 2) << x << "," << y;
        }
    }
    EXPECT_FALSE(checkLoopiness(0, 0)) << "not in the set";
    // This test does not use the MapAnalysis fixture, so it has to wipe the level itself.
    picturemap::clearToGranite();
}

} // namespace
