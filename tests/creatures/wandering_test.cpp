// Wandering between waypoints: which waypoints are valid destinations, the
// nearest one, the choice of the next (and the reset when every one has been
// visited), and heading for the waypoint nearest to a cell.
#include <gtest/gtest.h>

#include <vector>

#include "creatures/monsters.h"
#include "creatures/wandering.h"
#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;

// Column 5 of the middle floor row. The step counts expected below follow from it: a waypoint at x
// = 17 in the same row lies 17 - 5 = 12 steps away.
constexpr Pos WANDERER = {5, 2};

// The fixture is one open hall with three floor rows, so the distance between two floor cells is
// the larger of their column and row differences, and the expected numbers can be worked out by
// hand.
class Wandering : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "#####################################################",
            "#@..................................................#",
            "#...................................................#",
            "#...................................................#",
            "#####################################################",
        });
        seeEverything();
    }

    // Three waypoints 2, 5 and 12 steps from the wanderer, and, when asked,
    // one 45 steps away.
    void standardWaypoints(bool withFarOne = false) {
        // The order fixes the indices the tests use: 0 at x = 3, 1 at x = 10, 2 at x = 17. The far
        // cell is added last, so it becomes index 3 and the others keep their numbers.
        std::vector<Pos> cells = {{3, 2}, {10, 2}, {17, 2}};
        if (withFarOne) {
            cells.push_back({50, 2});
        }
        setWaypoints(cells);
    }

    // Makes a new creature on the same cell at each call, so a test that calls it in a loop has to
    // clear the monsters between passes.
    Creature *wanderer() {
        Creature *monst = monster(WANDERER.x, WANDERER.y, "wanderer", STATE_WANDERING);
        return monst;
    }
};

TEST_F(Wandering, AValidDestinationIsUnvisitedReachableAndAStepAway) {
    standardWaypoints();
    Creature *monst = wanderer();
    EXPECT_TRUE(isValidWanderDestination(monst, 0));
    EXPECT_FALSE(isValidWanderDestination(monst, -1));
    EXPECT_FALSE(isValidWanderDestination(monst, 3)) << "past the level's waypoints";
    monst->waypointAlreadyVisited[1] = true;
    EXPECT_FALSE(isValidWanderDestination(monst, 1));

    Creature *standingOnIt = monster(17, 2, "there");
    EXPECT_FALSE(isValidWanderDestination(standingOnIt, 2)) << "no step leads closer";

    // A waypoint walled off from the wanderer: no distance leads there.
    pmap[30][1].layers[DUNGEON_LAYER] = WALL;
    pmap[30][2].layers[DUNGEON_LAYER] = WALL;
    pmap[30][3].layers[DUNGEON_LAYER] = WALL;
    setWaypoints({{40, 2}});
    EXPECT_FALSE(isValidWanderDestination(monst, 3));
}

// Marks the waypoints visited one by one, nearest first, so each call has to fall back on the
// next: 2 steps, then 5, then 12, then none.
TEST_F(Wandering, TheClosestValidWaypointNearerThan39) {
    standardWaypoints(true);
    Creature *monst = wanderer();
    EXPECT_EQ(closestWaypointIndex(monst), 0);
    monst->waypointAlreadyVisited[0] = true;
    EXPECT_EQ(closestWaypointIndex(monst), 1);
    monst->waypointAlreadyVisited[1] = true;
    EXPECT_EQ(closestWaypointIndex(monst), 2);
    monst->waypointAlreadyVisited[2] = true;
    // Shows that the far waypoint does have a distance from here, so the -1 that follows comes
    // from the limit and not from a blocked way.
    EXPECT_EQ(rogue.wpDistance[3][WANDERER.x][WANDERER.y], 45);
    EXPECT_EQ(closestWaypointIndex(monst), -1) << "45 steps is too far to wander";
}

// Tests both sides of the limit: 44 - 5 = 39 steps is refused and 43 - 5 = 38 is accepted. The
// second cell is one row up, but a diagonal step absorbs that, so its distance stays 38.
TEST_F(Wandering, ThirtyNineStepsIsOneTooMany) {
    setWaypoints({{44, 2}, {43, 1}});
    Creature *monst = wanderer();
    ASSERT_EQ(rogue.wpDistance[0][WANDERER.x][WANDERER.y], 39);
    ASSERT_EQ(rogue.wpDistance[1][WANDERER.x][WANDERER.y], 38);
    EXPECT_EQ(closestWaypointIndex(monst), 1);
    monst->waypointAlreadyVisited[1] = true;
    EXPECT_EQ(closestWaypointIndex(monst), -1);
}

TEST_F(Wandering, ChoosingMarksTheTargetVisitedAndLiftsTwoRandomMarks) {
    standardWaypoints();
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        seedRandomGenerator(seed);
        // Replays the draws the choice is expected to make: two waypoint indices from 0 to 2. The
        // third value is a fingerprint of the generator's state after exactly two draws.
        const int32_t first = rand_range(0, 2);
        const int32_t second = rand_range(0, 2);
        const int32_t next = rand_range(0, 1 << 30);

        Creature *monst = wanderer();
        monst->targetWaypointIndex = 0;
        monst->waypointAlreadyVisited[2] = true;
        seedRandomGenerator(seed);
        chooseNewWanderDestination(monst);
        EXPECT_EQ(rand_range(0, 1 << 30), next) << "two draws";
        EXPECT_TRUE(monst->waypointAlreadyVisited[0]) << "where it was heading counts as visited";
        // Waypoint 1 is the answer for every seed: 0 has just been marked, and 2, even with its
        // mark lifted, is 12 steps away against 5.
        EXPECT_EQ(monst->targetWaypointIndex, 1);
        // The mark on 2 survives if neither draw hit it: draws 0 and 1 keep it, draws 2 and 0 lift
        // it.
        EXPECT_EQ(monst->waypointAlreadyVisited[2], first != 2 && second != 2);
        clearMonsters();
    }
}

TEST_F(Wandering, WhenEveryWaypointIsVisitedTheMarksAreClearedAndTheClosestChosenAgain) {
    setWaypoints({{3, 2}});
    Creature *monst = wanderer();
    monst->targetWaypointIndex = 0;
    monst->waypointAlreadyVisited[0] = true;
    seedRandomGenerator(3);
    chooseNewWanderDestination(monst);
    EXPECT_EQ(monst->targetWaypointIndex, 0);
    EXPECT_FALSE(monst->waypointAlreadyVisited[0]);
    // Compares the next value with the first one after the same seed; they are equal only if the
    // choice left the generator untouched.
    const int32_t next = rand_range(0, 1 << 30);
    seedRandomGenerator(3);
    EXPECT_EQ(next, rand_range(0, 1 << 30)) << "a single waypoint needs no draw";
}

TEST_F(Wandering, OutOfReachWaypointsDoNotSpareTheReset) {
    setWaypoints({{3, 2}, {50, 2}});
    Creature *monst = wanderer();
    for (uint32_t seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE(seed);
        // The state is set up again for each seed, because the previous pass ended with its marks
        // cleared.
        monst->targetWaypointIndex = 0;
        monst->waypointAlreadyVisited[0] = false;
        monst->waypointAlreadyVisited[1] = true;
        seedRandomGenerator(seed);
        chooseNewWanderDestination(monst);
        EXPECT_EQ(monst->targetWaypointIndex, 0) << "the far one is never chosen, so the near one is again";
        EXPECT_FALSE(monst->waypointAlreadyVisited[0]);
        EXPECT_FALSE(monst->waypointAlreadyVisited[1]) << "every mark cleared";
    }
}

TEST_F(Wandering, ALevelWithoutWaypointsGivesNoTarget) {
    Creature *monst = wanderer();
    // Starts from a target other than -1, so the test sees that the call really writes -1.
    monst->targetWaypointIndex = 3;
    seedRandomGenerator(8);
    chooseNewWanderDestination(monst);
    EXPECT_EQ(monst->targetWaypointIndex, -1);
    const int32_t next = rand_range(0, 1 << 30);
    seedRandomGenerator(8);
    EXPECT_EQ(next, rand_range(0, 1 << 30));
}

TEST_F(Wandering, HeadingForTheWaypointNearestToACell) {
    standardWaypoints();
    // Cell (16, 3) is one diagonal step from waypoint 2 and six from waypoint 1. Cell (7, 1) is
    // closer to a tie: three steps from waypoint 1, four from waypoint 0.
    EXPECT_EQ(closestWaypointIndexTo(16, 3), 2);
    EXPECT_EQ(closestWaypointIndexTo(7, 1), 1);
    EXPECT_EQ(closestWaypointIndexTo(0, 0), -1) << "no waypoint's map reaches into the rock";

    Creature *monst = wanderer();
    monst->waypointAlreadyVisited[2] = true;
    wanderToward(monst, 16, 3);
    EXPECT_EQ(monst->targetWaypointIndex, 2);
    EXPECT_FALSE(monst->waypointAlreadyVisited[2]) << "open again, so it may be chosen";

    wanderToward(monst, -1, -1);
    EXPECT_EQ(monst->targetWaypointIndex, 2) << "off the map: nothing changes";
    wanderToward(monst, 0, 0);
    EXPECT_EQ(monst->targetWaypointIndex, 2) << "no waypoint near the rock: nothing changes";
}

TEST_F(Wandering, AHunterThatLosesTheTrailHeadsForWhereItLastSawThePlayer) {
    standardWaypoints();
    Creature *monst = monster(WANDERER.x, WANDERER.y, "hunter", STATE_HUNTING);
    // One diagonal step from waypoint 2 at (17, 2), which is therefore the expected target,
    // although waypoint 0 is nearest to the hunter itself.
    monst->lastSeenPlayerAt = Pos{16, 1};
    scentAt(WANDERER.x, WANDERER.y, 500); // a cold trail
    updateMonsterState(monst);
    EXPECT_EQ(monst->creatureState, STATE_WANDERING);
    EXPECT_EQ(monst->targetWaypointIndex, 2);
}

} // namespace
