// Played scenarios: a small level from a picture, keys through the real
// input loop. A secret door is found with the search key and then walked
// through; resting passes the turns it should; time is counted per step.
#include <gtest/gtest.h>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

constexpr const char *SECRET_DOOR_ROOMS =
    "#######\n"
    "#..@..#\n"
    "###S###\n"
    "#.....#\n"
    "#######\n";

// The player's row of the monster catalog gives 100-tick moves and attacks;
// set them here so the clock runs even while that row is still empty.
void giveThePlayerOrdinarySpeed() {
    player.info.movementDuration = player.movementDuration = 100;
    player.info.attackDuration = player.attackDuration = 100;
}

TEST(TurnScenario, TheSearchKeyFindsASecretDoorThatCanThenBeWalkedThrough) {
    Scenario game(SECRET_DOOR_ROOMS);
    giveThePlayerOrdinarySpeed();
    const Pos door = game.find('S');
    ASSERT_TRUE(cellHasTMFlag(door.x, door.y, TM_SECRET));
    ASSERT_TRUE(cellHasTerrainFlag(door.x, door.y, T_BLOCKS_MOVEMENT));
    ASSERT_TRUE(pmap[door.x][door.y].flags & VISIBLE) << "the hidden door looks like wall, in plain view";

    const uint32_t turnsBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("s"));
    EXPECT_EQ(rogue.playerTurnNumber, turnsBefore + 6) << "the first press and five more turns";
    EXPECT_TRUE(game.messageShown("finish searching the area"));
    EXPECT_FALSE(cellHasTMFlag(door.x, door.y, TM_SECRET)) << "a full search beside it cannot miss";
    EXPECT_FALSE(cellHasTerrainFlag(door.x, door.y, T_BLOCKS_MOVEMENT));

    ASSERT_TRUE(game.press("jj"));
    EXPECT_EQ(player.loc.x, door.x);
    EXPECT_EQ(player.loc.y, door.y + 1) << "through the doorway into the room below";
    EXPECT_TRUE(pmap[1][3].flags & DISCOVERED) << "the room below came into view";
}

TEST(TurnScenario, WithoutSearchingTheWallStaysAWall) {
    Scenario game(SECRET_DOOR_ROOMS);
    giveThePlayerOrdinarySpeed();
    const Pos start = player.loc;
    const uint32_t turnsBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("j"));
    EXPECT_EQ(player.loc.x, start.x);
    EXPECT_EQ(player.loc.y, start.y);
    EXPECT_EQ(rogue.playerTurnNumber, turnsBefore) << "bumping into a known wall takes no time";
    EXPECT_FALSE(pmap[1][3].flags & DISCOVERED) << "the room below is unseen";
}

TEST(TurnScenario, EachStepIsOneTurnOfOneHundredTicks) {
    Scenario game(SECRET_DOOR_ROOMS);
    giveThePlayerOrdinarySpeed();
    // Arriving on the level set the environment clock to the player's, so the
    // first step also runs the step that was due on arrival.
    ASSERT_TRUE(game.press("h"));
    const uint32_t turnsBefore = rogue.playerTurnNumber;
    const int16_t nutritionBefore = player.status[STATUS_NUTRITION];
    ASSERT_TRUE(game.press("lll"));
    EXPECT_EQ(rogue.playerTurnNumber, turnsBefore + 3);
    EXPECT_EQ(nutritionBefore - player.status[STATUS_NUTRITION], 3) << "one environment step per step";
    EXPECT_EQ(rogue.ticksTillUpdateEnvironment, 100);
    EXPECT_EQ(player.ticksUntilTurn, 0);
}

TEST(TurnScenario, RestingInPlaceLastsOneHundredTurnsAtFullHealth) {
    Scenario game(SECRET_DOOR_ROOMS);
    giveThePlayerOrdinarySpeed();
    player.currentHP = player.info.maxHP;
    const uint32_t turnsBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("Z"));
    EXPECT_EQ(rogue.playerTurnNumber, turnsBefore + 100);
}

} // namespace
