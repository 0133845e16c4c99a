// Walking, running and doors on small drawn levels, through the real input
// loop: the scenario helper's own check, and the movement keys end to end.
#include <gtest/gtest.h>

#include "creatures/creature.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

// Each test builds a fresh Scenario from a drawing, notes the player's place and the turn counter,
// presses keys through it, and then compares the globals player, rogue and pmap with what the
// drawing predicts. The drawings map straight onto the level: the top-left wall is cell (0, 0) and
// the line break after the opening bracket is no row, so this '@' stands at (4, 3). One table of
// keys drives the single steps, while runs, walls and doors have tests of their own.
constexpr const char *room = R"(
#########
#.......#
#.......#
#...@...#
#.......#
#.......#
#########)";

// The expected offset is in map cells, with y growing downwards: "j" is (0, 1) and "y" is (-1,
// -1).
struct KeyStep {
    const char *keys;
    int16_t dx;
    int16_t dy;
};

class ScenarioWalk : public ::testing::TestWithParam<KeyStep> {};

TEST_P(ScenarioWalk, EachMovementKeyStepsOnceAndTakesOneTurn) {
    const KeyStep step = GetParam();
    Scenario game(room);
    const Pos start = game.find('@');
    ASSERT_EQ(player.loc.x, start.x);
    ASSERT_EQ(player.loc.y, start.y);
    // Counted from here, so the check holds whatever the counter reads once the level is set up.
    const uint32_t turns = rogue.playerTurnNumber;

    ASSERT_TRUE(game.press(step.keys));

    EXPECT_EQ(player.loc.x, start.x + step.dx) << step.keys;
    EXPECT_EQ(player.loc.y, start.y + step.dy) << step.keys;
    EXPECT_EQ(rogue.playerTurnNumber, turns + 1) << step.keys;
    // The map's own mark must move along with player.loc; a step that changed only one of them
    // would leave the two disagreeing.
    EXPECT_TRUE(pmap[player.loc.x][player.loc.y].flags & HAS_PLAYER);
    EXPECT_FALSE(pmap[start.x][start.y].flags & HAS_PLAYER);
    EXPECT_FALSE(game.gameEnded());
}

INSTANTIATE_TEST_SUITE_P(Keys, ScenarioWalk,
                         ::testing::Values(KeyStep{"h", -1, 0}, KeyStep{"j", 0, 1}, KeyStep{"k", 0, -1},
                                           KeyStep{"l", 1, 0}, KeyStep{"y", -1, -1}, KeyStep{"u", 1, -1},
                                           KeyStep{"b", -1, 1}, KeyStep{"n", 1, 1}, KeyStep{"{left}", -1, 0},
                                           KeyStep{"{down}", 0, 1}, KeyStep{"{up}", 0, -1},
                                           KeyStep{"{right}", 1, 0}, KeyStep{"4", -1, 0}, KeyStep{"2", 0, 1},
                                           KeyStep{"8", 0, -1}, KeyStep{"6", 1, 0}, KeyStep{"7", -1, -1},
                                           KeyStep{"9", 1, -1}, KeyStep{"1", -1, 1}, KeyStep{"3", 1, 1}));

TEST(ScenarioRun, ShiftAndUpperCaseAndControlRunToTheWall) {
    // A new level for each spelling puts the player back in the middle, so every run has the same
    // length.
    for (const char *keys : {"{S-h}", "H", "{C-h}"}) {
        Scenario game(room);
        const Pos start = game.find('@');
        const uint32_t turns = rogue.playerTurnNumber;
        ASSERT_TRUE(game.press(keys));
        EXPECT_EQ(player.loc.x, 1) << keys;
        EXPECT_EQ(player.loc.y, start.y) << keys;
        // From x = 4 to the cell beside the wall at x = 1 makes three turns.
        EXPECT_EQ(rogue.playerTurnNumber, turns + (start.x - 1)) << keys << ": one turn per cell";
    }
}

TEST(ScenarioWalk, PlainLetterStepsOnlyOnce) {
    Scenario game(room);
    const Pos start = game.find('@');
    ASSERT_TRUE(game.press("h"));
    EXPECT_EQ(player.loc.x, start.x - 1);
}

TEST(ScenarioWalk, WallStopsTheStepWithoutTime) {
    Scenario game(R"(
###
#@#
###)");
    const uint32_t turns = rogue.playerTurnNumber;
    // Four bumps, one for each side; a single one that cost time would show in the counter.
    ASSERT_TRUE(game.press("hjkl"));
    EXPECT_EQ(player.loc.x, 1);
    EXPECT_EQ(player.loc.y, 1);
    EXPECT_EQ(rogue.playerTurnNumber, turns);
}

constexpr const char *corridorWithDoor = R"(
#######
#.@+..#
#######)";

TEST(ScenarioDoor, WalkingIntoADoorStandsInTheDoorway) {
    Scenario game(corridorWithDoor);
    const Pos door = game.find('+');
    // The door has to start closed, or stepping onto it would prove less.
    ASSERT_EQ(pmap[door.x][door.y].layers[DUNGEON_LAYER], DOOR);
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("l"));
    EXPECT_EQ(player.loc.x, door.x);
    EXPECT_EQ(player.loc.y, door.y);
    EXPECT_EQ(rogue.playerTurnNumber, turns + 1);
}

TEST(ScenarioDoor, WalkingIntoADoorOpensIt) {
    Scenario game(corridorWithDoor);
    const Pos door = game.find('+');
    ASSERT_TRUE(game.press("l"));
    EXPECT_EQ(pmap[door.x][door.y].layers[DUNGEON_LAYER], OPEN_DOOR);
}

} // namespace
