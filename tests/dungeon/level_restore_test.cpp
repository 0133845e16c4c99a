// Restoring items and creatures when a level is entered, and the waypoints.
#include <gtest/gtest.h>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/grid.h"
#include "dungeon/level_assembly.h"
#include "dungeon/level_test_map.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_state.h"

using leveltest::loadLevelMap;

namespace {

// A room x 11-18, y 11-14 with a down staircase set in its top wall at (14, 10).
void loadRoomWithStairs() {
    loadLevelMap({"##########", "#........#", "#........#", "#........#", "#........#", "##########"}, 10, 10);
    pmap[14][10].layers[DUNGEON_LAYER] = DOWN_STAIRS;
    pmap[14][10].flags |= HAS_STAIRS;
}

class LevelRestore : public ::testing::Test {
  protected:
    void SetUp() override {
        monsters = &head;
        head = Creature{};
    }
    void TearDown() override { monsters = nullptr; }
    Creature head{};
};

TEST_F(LevelRestore, ItemThatFellLandsOnTheNearestFreeCell) {
    loadRoomWithStairs();
    pmap[13][11].flags |= HAS_ITEM;
    Item theItem{};
    theItem.flags = ITEM_FELL_FROM_ABOVE;
    theItem.loc = Pos{13, 11};
    seedRandomGenerator(1);
    restoreItem(&theItem);
    EXPECT_FALSE(theItem.flags & ITEM_FELL_FROM_ABOVE);
    EXPECT_FALSE(theItem.loc.x == 13 && theItem.loc.y == 11) << "that cell already holds an item";
    EXPECT_LE(std::max(std::abs(theItem.loc.x - 13), std::abs(theItem.loc.y - 11)), 1);
    EXPECT_TRUE(pmap[theItem.loc.x][theItem.loc.y].flags & HAS_ITEM);
    EXPECT_FALSE(cellHasTerrainFlag(theItem.loc.x, theItem.loc.y, T_BLOCKS_ITEMS));
}

TEST_F(LevelRestore, ItemLyingStillStaysWhereItIs) {
    loadRoomWithStairs();
    Item theItem{};
    theItem.loc = Pos{16, 13};
    restoreItem(&theItem);
    EXPECT_EQ(theItem.loc.x, 16);
    EXPECT_EQ(theItem.loc.y, 13);
    EXPECT_TRUE(pmap[16][13].flags & HAS_ITEM);
}

TEST_F(LevelRestore, MonsterOnTheStairsIsMovedOffThem) {
    loadRoomWithStairs();
    Creature monst{};
    monst.loc = Pos{14, 10};
    monst.movementDuration = 100;
    monst.bookkeepingFlags = BK_APPROACHING_DOWNSTAIRS | BK_ABSORBING;
    monst.corpseAbsorptionCounter = 4;
    head.nextCreature = &monst;
    ScopedGrid toPlayer, toExit;
    fillGrid(toPlayer, 0);
    fillGrid(toExit, 0);
    restoreMonster(&monst, toPlayer, toExit);
    EXPECT_FALSE(monst.loc.x == 14 && monst.loc.y == 10);
    EXPECT_TRUE(pmap[monst.loc.x][monst.loc.y].flags & HAS_MONSTER);
    EXPECT_FALSE(cellHasTerrainFlag(monst.loc.x, monst.loc.y, T_PATH_BLOCKERS));
    EXPECT_EQ(monst.bookkeepingFlags & (BK_APPROACHING_DOWNSTAIRS | BK_ABSORBING), 0u);
    EXPECT_EQ(monst.corpseAbsorptionCounter, 0);
    head.nextCreature = nullptr;
}

TEST_F(LevelRestore, FollowerStillInTransitArrivesOnAFreeCell) {
    loadRoomWithStairs();
    pmap[14][11].flags |= HAS_PLAYER;
    Creature monst{};
    monst.loc = Pos{14, 11}; // where the player now stands
    monst.movementDuration = 100;
    monst.status[STATUS_ENTERS_LEVEL_IN] = 3;
    monst.bookkeepingFlags = BK_APPROACHING_DOWNSTAIRS;
    head.nextCreature = &monst;
    ScopedGrid toPlayer, toExit;
    fillGrid(toPlayer, 0);
    fillGrid(toExit, 0);
    restoreMonster(&monst, toPlayer, toExit);
    EXPECT_EQ(monst.status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_FALSE(monst.bookkeepingFlags & BK_IS_IN_TRANSIT);
    EXPECT_FALSE(monst.loc.x == 14 && monst.loc.y == 11) << "not on the player";
    EXPECT_LE(std::max(std::abs(monst.loc.x - 14), std::abs(monst.loc.y - 11)), 1) << "but right beside";
    EXPECT_TRUE(pmap[monst.loc.x][monst.loc.y].flags & HAS_MONSTER);
    head.nextCreature = nullptr;
}

TEST_F(LevelRestore, FollowerWithoutItsLeaderLosesIt) {
    loadRoomWithStairs();
    Creature leader{};
    Creature follower{};
    follower.loc = Pos{12, 12};
    follower.leader = &leader; // not on this level
    follower.bookkeepingFlags = BK_FOLLOWER | BK_SUBMERGED;
    head.nextCreature = &follower;
    ScopedGrid toPlayer, toExit;
    fillGrid(toPlayer, 0);
    fillGrid(toExit, 0);
    restoreMonster(&follower, toPlayer, toExit);
    EXPECT_EQ(follower.leader, nullptr);
    EXPECT_FALSE(follower.bookkeepingFlags & BK_FOLLOWER);
    EXPECT_FALSE(follower.bookkeepingFlags & BK_SUBMERGED) << "dry ground: it surfaces";
    EXPECT_EQ(follower.loc.x, 12);
    EXPECT_EQ(follower.loc.y, 12);

    // With its leader on the level it keeps following.
    follower.leader = &leader;
    follower.bookkeepingFlags = BK_FOLLOWER;
    leader.loc = Pos{16, 12};
    follower.nextCreature = &leader;
    restoreMonster(&follower, toPlayer, toExit);
    EXPECT_EQ(follower.leader, &leader);
    EXPECT_TRUE(follower.bookkeepingFlags & BK_FOLLOWER);
    head.nextCreature = nullptr;
}

TEST_F(LevelRestore, LevelWithoutRoomForWaypointsHasNone) {
    loadLevelMap({});
    seedRandomGenerator(2);
    setUpWaypoints();
    EXPECT_EQ(rogue.wpCount, 0);
}

TEST_F(LevelRestore, WaypointsLieOnOpenGroundWithDistanceMaps) {
    loadLevelMap({"##########", "#........#", "#........#", "#........#", "#........#", "##########"}, 10, 10);
    for (Grid &grid : rogue.wpDistance) {
        grid = allocGrid();
    }
    seedRandomGenerator(3);
    setUpWaypoints();
    ASSERT_GT(rogue.wpCount, 0);
    EXPECT_LE(rogue.wpCount, MAX_WAYPOINT_COUNT);
    for (int i = 0; i < rogue.wpCount; i++) {
        const Pos wp = rogue.wpCoordinates[i];
        EXPECT_FALSE(cellHasTerrainFlag(wp.x, wp.y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION));
        EXPECT_EQ(rogue.wpDistance[i][wp.x][wp.y], 0);
        // Across an open room the walk is the king-move distance.
        EXPECT_EQ(rogue.wpDistance[i][11][11], std::max(std::abs(wp.x - 11), std::abs(wp.y - 11)));
    }
    for (Grid &grid : rogue.wpDistance) {
        freeGrid(grid);
        grid = nullptr;
    }
}

} // namespace
