// Restoring items and creatures when a level is entered, and the waypoints.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

#include "core/random.h"
#include "creatures/creature.h"
#include "actions/travel.h"
#include "dungeon/dijkstra.h"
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
    // The drawing's top left corner lands on (10, 10), so column 4 of the top wall is x 14,
    // directly above floor cell (14, 11).
    loadLevelMap({"##########", "#........#", "#........#", "#........#", "#........#", "##########"}, 10, 10);
    // The stairs replace a wall tile, so the tile and the HAS_STAIRS flag are both set by hand;
    // the drawing supplies neither.
    pmap[14][10].layers[DUNGEON_LAYER] = DOWN_STAIRS;
    pmap[14][10].flags |= HAS_STAIRS;
}

// Points the global monster chain at a head owned by the fixture, so each test can link creatures
// from its own stack. TearDown drops the pointer because the head dies with the fixture.
class LevelRestore : public ::testing::Test {
  protected:
    void SetUp() override {
        monsters = &head;
        head = Creature{};
    }
    void TearDown() override { monsters = nullptr; }

    // Restores the monster as if nothing on the level drew it toward the stairs or a pit.
    static void restoreWithFlatMaps(Creature *monst) {
        // Two uniform grids have no downhill step anywhere, so neither map can favour one
        // direction over another when the monster is placed.
        ScopedGrid toStairs, toPit;
        fillGrid(toStairs, 0);
        fillGrid(toPit, 0);
        restoreMonster(monst, toStairs, toPit);
    }

    Creature head{}; // the chain's head; monsters are linked in by each test
};

// The item starts on (13, 11), already marked as holding one, so it has to move. Floor cells such
// as (12, 11) and (13, 12) are free, which is why a king-move distance of at most 1 is demanded.
TEST_F(LevelRestore, ItemThatFellLandsOnTheNearestFreeCell) {
    loadRoomWithStairs();
    pmap[13][11].flags |= HAS_ITEM;
    Item theItem{};
    theItem.flags = ITEM_FELL_FROM_ABOVE;
    theItem.loc = Pos{13, 11};
    // A fixed seed makes any random choice among equally near cells repeat from run to run.
    seedRandomGenerator(1);
    restoreItem(&theItem);
    EXPECT_FALSE(theItem.flags & ITEM_FELL_FROM_ABOVE);
    EXPECT_FALSE(theItem.loc.x == 13 && theItem.loc.y == 11) << "that cell already holds an item";
    EXPECT_LE(std::max(std::abs(theItem.loc.x - 13), std::abs(theItem.loc.y - 11)), 1);
    // Position and map flag must agree: the cell named by the item's new loc has to carry
    // HAS_ITEM.
    EXPECT_TRUE(pmap[theItem.loc.x][theItem.loc.y].flags & HAS_ITEM);
    EXPECT_FALSE(cellHasTerrainFlag(theItem.loc.x, theItem.loc.y, T_BLOCKS_ITEMS));
}

// Without ITEM_FELL_FROM_ABOVE the position is kept. The test puts no HAS_ITEM on (16, 13) itself,
// so the last check expects restoreItem to mark the cell.
TEST_F(LevelRestore, ItemLyingStillStaysWhereItIs) {
    loadRoomWithStairs();
    Item theItem{};
    theItem.loc = Pos{16, 13};
    restoreItem(&theItem);
    EXPECT_EQ(theItem.loc.x, 16);
    EXPECT_EQ(theItem.loc.y, 13);
    EXPECT_TRUE(pmap[16][13].flags & HAS_ITEM);
}

// The monster stands on the staircase cell with no arrival delay set. Besides being moved, it must
// lose what belonged to its interrupted activity: the approach flag, the absorbing flag and the
// absorption counter.
TEST_F(LevelRestore, MonsterOnTheStairsIsMovedOffThem) {
    loadRoomWithStairs();
    Creature monst{};
    monst.loc = Pos{14, 10};
    monst.movementDuration = 100;
    monst.bookkeepingFlags = BK_APPROACHING_DOWNSTAIRS | BK_ABSORBING;
    monst.corpseAbsorptionCounter = 4;
    // Linking the monster behind the head puts it on the level's chain, as a restored monster
    // would be.
    head.nextCreature = &monst;
    restoreWithFlatMaps(&monst);
    EXPECT_FALSE(monst.loc.x == 14 && monst.loc.y == 10);
    EXPECT_TRUE(pmap[monst.loc.x][monst.loc.y].flags & HAS_MONSTER);
    EXPECT_FALSE(cellHasTerrainFlag(monst.loc.x, monst.loc.y, T_PATH_BLOCKERS));
    EXPECT_EQ(monst.bookkeepingFlags & (BK_APPROACHING_DOWNSTAIRS | BK_ABSORBING), 0u);
    EXPECT_EQ(monst.corpseAbsorptionCounter, 0);
}

// Here the monster still has 3 on its arrival status and its target cell is taken by the player.
// The restore has to finish the arrival at once, leaving the status at 0, and choose a neighbour
// such as (13, 11) or (14, 12).
TEST_F(LevelRestore, FollowerStillInTransitArrivesOnAFreeCell) {
    loadRoomWithStairs();
    pmap[14][11].flags |= HAS_PLAYER;
    Creature monst{};
    monst.loc = Pos{14, 11}; // where the player now stands
    monst.movementDuration = 100;
    monst.status[STATUS_ENTERS_LEVEL_IN] = 3;
    monst.bookkeepingFlags = BK_APPROACHING_DOWNSTAIRS;
    head.nextCreature = &monst;
    restoreWithFlatMaps(&monst);
    EXPECT_EQ(monst.status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_FALSE(monst.bookkeepingFlags & BK_IS_IN_TRANSIT);
    EXPECT_FALSE(monst.loc.x == 14 && monst.loc.y == 11) << "not on the player";
    EXPECT_LE(std::max(std::abs(monst.loc.x - 14), std::abs(monst.loc.y - 11)), 1) << "but right beside";
    EXPECT_TRUE(pmap[monst.loc.x][monst.loc.y].flags & HAS_MONSTER);
}

// Runs the same follower twice. The leader pointer is valid both times; what differs is whether
// the leader can be found on the monster chain.
TEST_F(LevelRestore, FollowerWithoutItsLeaderLosesIt) {
    loadRoomWithStairs();
    Creature leader{};
    Creature follower{};
    follower.loc = Pos{12, 12};
    follower.leader = &leader; // not on this level
    // BK_SUBMERGED is set on a plain floor cell, so one restore checks both the lost leader and
    // the surfacing. The position must survive, since nothing occupies (12, 12).
    follower.bookkeepingFlags = BK_FOLLOWER | BK_SUBMERGED;
    head.nextCreature = &follower;
    restoreWithFlatMaps(&follower);
    EXPECT_EQ(follower.leader, nullptr);
    EXPECT_FALSE(follower.bookkeepingFlags & BK_FOLLOWER);
    EXPECT_FALSE(follower.bookkeepingFlags & BK_SUBMERGED) << "dry ground: it surfaces";
    EXPECT_EQ(follower.loc.x, 12);
    EXPECT_EQ(follower.loc.y, 12);

    // With its leader on the level it keeps following.
    follower.leader = &leader;
    // The first restore cleared both the pointer and the flag, so both are set again before the
    // second run.
    follower.bookkeepingFlags = BK_FOLLOWER;
    leader.loc = Pos{16, 12};
    // The chain is now head, follower, leader. The leader comes after the follower, so the search
    // must not stop at the monsters already passed.
    follower.nextCreature = &leader;
    restoreWithFlatMaps(&follower);
    EXPECT_EQ(follower.leader, &leader);
    EXPECT_TRUE(follower.bookkeepingFlags & BK_FOLLOWER);
}

// The waypoint maps and the costs they were scanned over, owned by the test.
class Waypoints : public LevelRestore {
  protected:
    // The base SetUp comes first to install the monster chain, which freshScan walks. Every
    // distance slot gets a grid, not only those a test will use, because the waypoint count is
    // known only after setUpWaypoints.
    void SetUp() override {
        LevelRestore::SetUp();
        for (Grid &grid : rogue.wpDistance) {
            grid = allocGrid();
        }
        rogue.wpCosts = allocGrid();
    }
    void TearDown() override {
        for (Grid &grid : rogue.wpDistance) {
            freeGrid(grid);
            // The grids hang off the global game state, which outlives the test, so each pointer
            // is cleared once its grid is freed.
            grid = nullptr;
        }
        freeGrid(rogue.wpCosts);
        rogue.wpCosts = nullptr;
        LevelRestore::TearDown();
    }

    // What a scan from waypoint i over the level as it is now gives.
    static void freshScan(int i, Grid distances) {
        // Builds the expected answer independently of the stored cost map, so a stale
        // rogue.wpCosts cannot hide an error in the refresh.
        ScopedGrid costs;
        populateGenericCostMap(costs);
        for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
            // A sleeping monster's cell becomes forbidden only where the cost was not negative.
            // Cells the terrain already closes keep their own value.
            if (monst->creatureState == STATE_SLEEPING && costs[monst->loc.x][monst->loc.y] >= 0) {
                costs[monst->loc.x][monst->loc.y] = PDS_FORBIDDEN;
            }
        }
        // The scan works from the values already in the grid, so everything starts unreachable and
        // the waypoint alone starts at 0.
        fillGrid(distances, PDS_UNREACHABLE);
        distances[rogue.wpCoordinates[i].x][rogue.wpCoordinates[i].y] = 0;
        dijkstraScan(distances, costs, true);
    }
    static bool matchesFreshScan(int i) {
        ScopedGrid expected;
        freshScan(i, expected);
        return gridsEqual(expected, rogue.wpDistance[i]);
    }
};

// An empty drawing gives no floor to stand on, and setup must cope with that by ending with a
// count of 0.
TEST_F(Waypoints, LevelWithoutRoomForWaypointsHasNone) {
    loadLevelMap({});
    seedRandomGenerator(2);
    setUpWaypoints();
    EXPECT_EQ(rogue.wpCount, 0);
}

TEST_F(Waypoints, WaypointsLieOnOpenGroundWithDistanceMaps) {
    loadLevelMap({"##########", "#........#", "#........#", "#........#", "#........#", "##########"}, 10, 10);
    seedRandomGenerator(3);
    setUpWaypoints();
    ASSERT_GT(rogue.wpCount, 0);
    EXPECT_LE(rogue.wpCount, MAX_WAYPOINT_COUNT);
    for (int i = 0; i < rogue.wpCount; i++) {
        const Pos wp = rogue.wpCoordinates[i];
        EXPECT_FALSE(cellHasTerrainFlag(wp.x, wp.y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION));
        // Cell (11, 11) is the room's top left floor corner. A waypoint at (15, 13), for example,
        // would be max(4, 2) = 4 steps away.
        EXPECT_EQ(rogue.wpDistance[i][wp.x][wp.y], 0);
        // Across an open room the walk is the king-move distance.
        EXPECT_EQ(rogue.wpDistance[i][11][11], std::max(std::abs(wp.x - 11), std::abs(wp.y - 11)));
    }
}

// A refresh spares the scan while the level's costs stay as they were, so it
// must still rescan each map, in its turn, once anything in the way changed:
// a wall across the corridor, a sleeping monster in it, the way reopened.
TEST_F(Waypoints, RefreshedMapIsAFreshScanOfTheLevelAsItIsNow) {
    // Two rooms joined by a corridor along y = 12; the corridor's middle is (30, 12).
    loadLevelMap({"#############################################",
                  "#..........#...................#............#",
                  "#..........#...................#............#",
                  "#...........................................#",
                  "#..........#...................#............#",
                  "#############################################"},
                 5, 9);
    // The drawing leaves a middle room at x 17-35. Filling rows 10, 11 and 13 with granite leaves
    // only row 12, so a single blocked cell cuts the two rooms apart.
    for (int x = 17; x <= 35; x++) {
        for (int y : {10, 11, 13}) {
            pmap[x][y].layers[DUNGEON_LAYER] = GRANITE;
        }
    }
    seedRandomGenerator(4);
    setUpWaypoints();
    // The loop below compares the map of waypoint 1 by index, so at least two waypoints are
    // needed.
    ASSERT_GE(rogue.wpCount, 2);
    for (int i = 0; i < rogue.wpCount; i++) {
        refreshWaypoint(static_cast<int16_t>(i));
        EXPECT_TRUE(matchesFreshScan(i)) << "waypoint " << i << ", nothing changed";
    }

    Creature sleeper{};
    sleeper.creatureState = STATE_SLEEPING;
    sleeper.loc = Pos{30, 12};
    // The changes run in order on the same level and build on each other: each blockage is
    // followed by its removal, so both closing and reopening the way are checked.
    const auto changes = std::to_array<std::pair<const char *, std::function<void()>>>({
        {"a wall across the corridor", [] { pmap[30][12].layers[DUNGEON_LAYER] = WALL; }},
        {"the corridor open again", [] { pmap[30][12].layers[DUNGEON_LAYER] = FLOOR; }},
        {"a sleeping monster in the corridor", [&] { head.nextCreature = &sleeper; }},
        {"the monster gone", [&] { head.nextCreature = nullptr; }},
    });
    for (const auto &[what, change] : changes) {
        ScopedGrid before;
        // The copy is taken before the change, to show afterwards that refreshing waypoint 0 left
        // the map of waypoint 1 alone.
        copyGrid(before, rogue.wpDistance[1]);
        change();
        refreshWaypoint(0);
        EXPECT_TRUE(matchesFreshScan(0)) << what;
        EXPECT_TRUE(gridsEqual(before, rogue.wpDistance[1])) << what << ": waypoint 1 waits for its turn";
        // Guards against an empty test: if the old map still matched a fresh scan, the later
        // refresh of waypoint 1 would prove nothing.
        EXPECT_FALSE(matchesFreshScan(1)) << what << ": the change must matter to waypoint 1";
        // Brings the remaining maps up to date, which also gives the next change a current
        // starting point for its staleness check.
        for (int i = 1; i < rogue.wpCount; i++) {
            refreshWaypoint(static_cast<int16_t>(i));
            EXPECT_TRUE(matchesFreshScan(i)) << what << ", waypoint " << i;
        }
    }
}

} // namespace
