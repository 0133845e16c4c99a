// Allies in a played game, through the real input loop: a shackled captive
// freed by the player's step (after the question) follows the player down
// the stairs and keeps by the player on the new depth; declining the
// question leaves it shackled and spends no time; a confused stumble into a
// captive frees it without asking.
#include <gtest/gtest.h>

#include <string>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"

namespace {

bool onCurrentLevel(const Creature *monst) {
    for (const Creature *c = firstMonster(); c != nullptr; c = c->nextCreature) {
        if (c == monst) {
            return true;
        }
    }
    return false;
}

Creature *shackledGoblin(Pos at) {
    Creature *captive = placeMonster(MK_GOBLIN, at, STATE_WANDERING);
    captive->bookkeepingFlags |= BK_CAPTIVE;
    return captive;
}

TEST(AllyScenario, AFreedCaptiveFollowsThePlayerDownTheStairs) {
    Scenario game(R"(
############
#..@....>..#
#..........#
############)");
    Creature *captive = shackledGoblin(Pos{2, 1});
    const uint32_t turnBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("h"));
    EXPECT_NE(game.screenText().find("Free the captive goblin?"), std::string::npos) << game.screenText();
    ASSERT_TRUE(game.press("y"));
    EXPECT_TRUE(game.messageShown("You free the grateful goblin and gain a faithful ally."));
    EXPECT_EQ(rogue.playerTurnNumber, turnBefore + 1) << "freeing it took the turn";
    EXPECT_EQ(captive->creatureState, STATE_ALLY);
    EXPECT_EQ(captive->leader, &player);
    EXPECT_FALSE(captive->bookkeepingFlags & BK_CAPTIVE);

    ASSERT_TRUE(game.press("lllll"));
    ASSERT_EQ(rogue.depth, 2) << "the player took the stairs";
    EXPECT_FALSE(onCurrentLevel(captive)) << "it is still on its way";
    EXPECT_TRUE(captive->bookkeepingFlags & BK_APPROACHING_DOWNSTAIRS);

    for (int turn = 0; turn < 20 && !onCurrentLevel(captive); turn++) {
        ASSERT_TRUE(game.press("s"));
    }
    ASSERT_TRUE(onCurrentLevel(captive)) << "it came down after the player";
    EXPECT_EQ(captive->depth, 2);
    EXPECT_EQ(captive->creatureState, STATE_ALLY);
    ASSERT_TRUE(game.press("sss"));
    EXPECT_EQ(captive->leader, &player) << "its leader again on the new depth";
    EXPECT_TRUE(captive->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_LE(kingDistance(captive->loc, player.loc), 3) << "it keeps by the player";
    EXPECT_FALSE(game.gameEnded());
}

TEST(AllyScenario, DecliningToFreeACaptiveLeavesItShackledAndTakesNoTime) {
    Scenario game(R"(
########
#..@...#
########)");
    Creature *captive = shackledGoblin(Pos{2, 1});
    const uint32_t turnBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("h"));
    EXPECT_NE(game.screenText().find("Free the captive goblin?"), std::string::npos) << game.screenText();
    ASSERT_TRUE(game.press("n"));
    EXPECT_EQ(rogue.playerTurnNumber, turnBefore);
    EXPECT_TRUE(captive->bookkeepingFlags & BK_CAPTIVE);
    EXPECT_NE(captive->creatureState, STATE_ALLY);
    EXPECT_EQ(player.loc.x, 3) << "the player did not move either";
}

TEST(AllyScenario, AConfusedStumbleIntoACaptiveFreesItWithoutAsking) {
    Scenario game(R"(
#####
#@..#
#####)");
    // The captive fills the only way out, so every stumble goes into it.
    Creature *captive = shackledGoblin(Pos{2, 1});
    pmap[3][1].layers[DUNGEON_LAYER] = WALL;
    player.status[STATUS_CONFUSED] = player.maxStatus[STATUS_CONFUSED] = 5;
    const uint32_t turnBefore = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("j"));
    EXPECT_EQ(captive->creatureState, STATE_ALLY);
    EXPECT_TRUE(game.messageShown("You free the grateful goblin and gain a faithful ally."));
    EXPECT_EQ(rogue.playerTurnNumber, turnBefore + 1);
}

} // namespace
