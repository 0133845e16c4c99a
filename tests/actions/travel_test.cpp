// Travel on small pictured levels: the refusals, reaching the target, the
// stop when a message interrupts, the stairs keys and the travel prompt; the
// cost maps and the downhill step.
#include <gtest/gtest.h>

#include <string>

#include "actions/player_moves.h"
#include "actions/travel.h"
#include "creatures/creature.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "movement_support.h"
#include "shell/game_state.h"
#include "support/scenario.h"

using namespace movementtest;

namespace {

// Drives the travel functions on small pictured levels and reads the outcome from the shared
// globals player, rogue and pmap. Each test builds its Scenario first and only then edits cell
// flags or queues keys, because those edits apply to the level the picture made. The refusal tests
// take a StepTrace before the call and compare it afterwards, so a refusal that cost a turn or
// wrote to the recording would fail. The later tests skip the walking and look straight at the
// grids behind it: the cost of entering a cell, and the neighbour with the best drop in distance.
TEST(MovementTravel, AnUnexploredCellIsRefused) {
    Scenario s("#########\n#@......#\n#########");
    pmap[5][1].flags &= ~(DISCOVERED | MAGIC_MAPPED);
    const StepTrace before = StepTrace::now();
    travel(5, 1, true);
    expectNothingHappenedSince(before);
    EXPECT_TRUE(s.messageShown("You have not explored that location."));
}

TEST(MovementTravel, AKnownCellWithNoWayThereIsRefused) {
    Scenario s("#########\n#@..#...#\n#########");
    // The cell lies behind the wall in column 4. Marking it discovered gets the request past the
    // unexplored refusal, so the missing route is what stops it.
    pmap[6][1].flags |= DISCOVERED;
    const StepTrace before = StepTrace::now();
    travel(6, 1, true);
    expectNothingHappenedSince(before);
    EXPECT_TRUE(s.messageShown("No path is available."));
    // A refused trip also leaves no cell selected: -1 is not a column of the map.
    EXPECT_EQ(rogue.cursorLoc.x, -1);
}

TEST(MovementTravel, TravelReachesItsTargetAroundCorners) {
    Scenario s(R"(
###########
#@....#...#
#####.#.#.#
#####.....#
###########)");
    pmap[9][1].flags |= DISCOVERED;
    // The bounds cover columns 1 to 9 and rows 1 to 3, the whole inside of the picture, so no
    // stretch of the way down column 5, along row 3 and up again is unknown.
    for (int16_t x = 1; x < 10; x++) {
        for (int16_t y = 1; y < 4; y++) {
            pmap[x][y].flags |= DISCOVERED;
        }
    }
    travel(9, 1, true);
    EXPECT_EQ(player.loc.x, 9);
    EXPECT_EQ(player.loc.y, 1);
    // A finished walk turns automation off and leaves disturbed set, the same pair a route given
    // up before its first step leaves.
    EXPECT_FALSE(rogue.automationActive);
    EXPECT_TRUE(rogue.disturbed);
}

TEST(MovementTravel, AnOrthogonalNeighbourIsOneStep) {
    Scenario s("#######\n#.@...#\n#######");
    // With false a distant target brings up the route question, as the prompt tests show, but (3,
    // 1) touches the player at (2, 1).
    travel(3, 1, false);
    EXPECT_EQ(player.loc.x, 3) << "no question for the cell next door";
}

TEST(MovementTravel, AMessageOnTheWayStopsTheWalk) {
    // The staircase down the side passage comes into view halfway; seeing it
    // posts a message, and any message interrupts travel.
    Scenario s(R"(
###########
#@........#
#####.#####
#####.#####
#####>#####
###########)");
    const Pos stairs = s.find('>');
    ASSERT_FALSE(pmap[stairs.x][stairs.y].flags & VISIBLE) << "the picture must hide the stairs at first";
    // The stairs must be unknown as well as out of sight, so that coming upon them is news and
    // posts the message.
    pmap[stairs.x][stairs.y].flags &= ~DISCOVERED;
    travel(9, 1, true);
    EXPECT_TRUE(s.messageShown("You see a downward staircase."));
    EXPECT_LT(player.loc.x, 9) << "the walk stopped when the message came";
    // The passage opens below column 5, so the stairs at (5, 4) should not come into view before
    // column 4.
    EXPECT_GE(player.loc.x, 4);
}

TEST(MovementTravel, TheStairsKeyTravelsToTheStairsAndDescends) {
    Scenario s(R"(
##########
#@......>#
##########)");
    s.press(">");
    EXPECT_EQ(player.loc.x, 1) << "the first > only picks the stairs";
    EXPECT_EQ(rogue.depth, 1);
    // A single > has just left the player standing, so both keys go in with one call: one picks
    // the stairs, the other sets off.
    s.press(">>");
    EXPECT_EQ(rogue.depth, 2) << "asked again, the player travels there and down";
}

TEST(MovementTravel, TheStairsKeyWithoutKnownStairsSaysSo) {
    Scenario s("##########\n#@.......#\n##########");
    s.press(">");
    EXPECT_TRUE(s.messageShown("I see no way down."));
}

// The answer is written in the notation of queueHeadlessKeys, where braces name a special key, as
// in {ret}.
struct PromptCase {
    const char *name;
    const char *answer;
    bool travels;
};

class MovementTravelPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(MovementTravelPrompt, OnlyAgreeingKeysTravelToTheDownStairs) {
    Scenario s(R"(
##########
#@......>#
##########)");
    captureScreensAtInput();
    std::string error;
    // The answer has to be queued before the call, since travel asks the question and reads the
    // key before it returns.
    ASSERT_TRUE(queueHeadlessKeys(GetParam().answer, &error)) << error;
    travel(rogue.downLoc.x, rogue.downLoc.y, false);
    EXPECT_TRUE(anyScreenShowed("Travel this route? (y/n)"));
    if (GetParam().travels) {
        EXPECT_EQ(rogue.depth, 2);
    } else {
        EXPECT_EQ(rogue.depth, 1);
        EXPECT_EQ(player.loc.x, 1);
        EXPECT_EQ(rogue.absoluteTurnNumber, 0u);
    }
}

// The > key agrees here, while < declines although it is a stairs key too. The lambda makes each
// name the suffix of a test name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, MovementTravelPrompt,
                         ::testing::Values(PromptCase{"Yes", "y", true}, PromptCase{"CapitalYes", "Y", true},
                                           PromptCase{"Return", "{ret}", true},
                                           PromptCase{"DownStairsKey", ">", true},
                                           PromptCase{"UpStairsKey", "<", false}, PromptCase{"No", "n", false},
                                           PromptCase{"Escape", "{esc}", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MovementTravel, TheUpStairsKeyOnDepthOneFindsTheSealedExit) {
    Scenario s(R"(
##########
#<......@#
##########)");
    s.press("<<");
    EXPECT_EQ(rogue.depth, 1);
    EXPECT_EQ(player.loc.x, 2) << "travel walks up to the exit, which refuses the last step";
    EXPECT_TRUE(s.messageShown("The dungeon exit is magically sealed!"));
}

TEST(MovementTravel, TravelRouteFollowsThePathItIsGiven) {
    Scenario s("#########\n#@......#\n#.......#\n#########");
    // The path leaves out the player's own cell: its first entry is the first step, a diagonal
    // from (1, 1) to (2, 2).
    Pos path[] = {{2, 2}, {3, 2}, {4, 1}, {5, 1}};
    travelRoute(path, 4);
    EXPECT_EQ(player.loc.x, 5);
    EXPECT_EQ(player.loc.y, 1);
}

TEST(MovementTravel, TravelRouteStopsBeforeARouteThatNoLongerHolds) {
    // The second step of the route cuts a wall's corner: the walk ends
    // before the first step is taken.
    Scenario s("#########\n#@.#....#\n#.......#\n#########");
    // The step from (2, 1) to (3, 2) passes the wall at (3, 1). The step before it is legal, so an
    // unmoved player shows that the whole route is checked up front.
    Pos path[] = {{2, 1}, {3, 2}, {4, 2}};
    const StepTrace before = StepTrace::now();
    travelRoute(path, 3);
    expectNothingHappenedSince(before);
    EXPECT_TRUE(rogue.disturbed);
    EXPECT_FALSE(rogue.automationActive);
}

// The cost maps.

TEST(MovementCostMaps, TheGenericMapOpensSecretDoorsAndForbidsHazards) {
    Scenario s("#########\n#@.~S:%.#\n#########");
    ScopedGrid costs;
    populateGenericCostMap(costs);
    EXPECT_EQ(costs[2][1], 1);
    EXPECT_EQ(costs[3][1], PDS_FORBIDDEN) << "deep water";
    EXPECT_EQ(costs[4][1], 1) << "a secret door is an open path";
    EXPECT_EQ(costs[5][1], PDS_FORBIDDEN) << "a chasm";
    EXPECT_EQ(costs[6][1], PDS_FORBIDDEN) << "lava";
    // The two refusals differ: a forbidden cell may not be entered, while an obstruction also
    // stops diagonal steps past its corner.
    EXPECT_EQ(costs[0][1], PDS_OBSTRUCTION) << "a wall blocks diagonals";
}

TEST(MovementCostMaps, ThePlayerNeverPlansThroughASecretDoorButMonstersDo) {
    Scenario s("#######\n#@.S..#\n#######");
    const Pos secret = s.find('S');
    ScopedGrid costs;
    populateCreatureCostMap(costs, &player);
    EXPECT_EQ(costs[secret.x][secret.y], PDS_OBSTRUCTION);
    // This monster is built by hand, not spawned. The braces give the fields not set below a
    // defined value.
    Creature monst{};
    monst.loc = Pos{2, 1};
    monst.movementDuration = 100;
    monst.creatureState = STATE_HUNTING;
    populateCreatureCostMap(costs, &monst);
    EXPECT_GT(costs[secret.x][secret.y], 0) << "a monster knows the door is there";
}

struct UnexploredCostCase {
    int16_t depth;
    int16_t cost;
};

class MovementUnexploredCost : public ::testing::TestWithParam<UnexploredCostCase> {};

TEST_P(MovementUnexploredCost, DeeperGroundNotKnownSafeCostsMore) {
    Scenario s("#######\n#@....#\n#######");
    rogue.depth = GetParam().depth;
    // Columns 3 and 4 are the same floor and differ only in this flag, so any gap in cost comes
    // from it.
    pmap[3][1].flags &= ~KNOWN_TRAP_FREE;
    pmap[4][1].flags |= KNOWN_TRAP_FREE;
    ScopedGrid costs;
    populateCreatureCostMap(costs, &player);
    EXPECT_EQ(costs[3][1], GetParam().cost);
    EXPECT_EQ(costs[4][1], 10) << "ground known to be trap-free";
    pmap[5][1].flags &= ~(DISCOVERED | MAGIC_MAPPED);
    // The grid is a snapshot: a changed flag shows only after it is filled again.
    populateCreatureCostMap(costs, &player);
    EXPECT_EQ(costs[5][1], PDS_OBSTRUCTION) << "unknown ground is out of the player's plans";
}

// The costs fit twice the depth, held between 10 and 30: depth 8 gives 16, depth 1 is raised to 10
// and depth 40 is cut to 30. Depths 5 and 15 land exactly on the two bounds.
INSTANTIATE_TEST_SUITE_P(Depths, MovementUnexploredCost,
                         ::testing::Values(UnexploredCostCase{1, 10}, UnexploredCostCase{5, 10},
                                           UnexploredCostCase{8, 16}, UnexploredCostCase{15, 30},
                                           UnexploredCostCase{16, 30}, UnexploredCostCase{40, 30}));

TEST(MovementNextStep, DiagonalsWinTiesOnlyWhenPreferred) {
    Scenario s("#######\n#.....#\n#..@..#\n#.....#\n#######");
    ScopedGrid distances;
    // All cells start far uphill, so only the ones set below can offer a gain.
    fillGrid(distances, 30000);
    distances[3][2] = 10;
    distances[3][1] = 9;  // up
    distances[4][1] = 9;  // up-right: the same gain
    EXPECT_EQ(nextStep(distances, 3, 2, nullptr, false), UP);
    EXPECT_EQ(nextStep(distances, 3, 2, nullptr, true), UP_RIGHT);
    // Up still gains 10 - 9 = 1, but up-right now gains 10 - 8 = 2, so the diagonal wins even with
    // the preference off.
    distances[4][1] = 8;
    EXPECT_EQ(nextStep(distances, 3, 2, nullptr, false), UP_RIGHT) << "the larger gain wins";
    fillGrid(distances, 30000);
    distances[3][2] = 5;
    EXPECT_EQ(nextStep(distances, 3, 2, nullptr, false), -1) << "nothing downhill";
}

TEST(MovementNextStep, ABlockedCornerIsNoStep) {
    Scenario s("#####\n#.#.#\n#.@.#\n#####");
    ScopedGrid distances;
    fillGrid(distances, 30000);
    distances[2][2] = 10;
    // Up-right would gain 9 and diagonals are preferred, yet the wall at (2, 1) forms the corner
    // and rules the step out.
    distances[3][1] = 1;
    EXPECT_EQ(nextStep(distances, 2, 2, &player, true), -1);
}

} // namespace
