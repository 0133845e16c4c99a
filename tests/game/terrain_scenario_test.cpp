// Terrain through the real input loop: a burning player hurt by the flames
// and put out by a step into water, and a step into a chasm that drops the
// player to the next depth, hurt, on a cell fit to stand on.
#include <gtest/gtest.h>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "time/status_effects.h"

namespace {

TEST(TerrainScenario, ABurningPlayerIsHurtAndTheFireGoesOutInWater) {
    Scenario game(R"(
#########
#.@-....#
#.......#
#########)");
    player.currentHP = player.info.maxHP;
    exposeCreatureToFire(&player);
    ASSERT_EQ(player.status[STATUS_BURNING], 7);

    const int16_t before = player.currentHP;
    ASSERT_TRUE(game.press("s")); // a turn spent burning
    EXPECT_LT(player.currentHP, before) << "the flames hurt";
    EXPECT_GE(player.currentHP, before - 3);
    EXPECT_GT(player.status[STATUS_BURNING], 0) << "still alight";

    ASSERT_TRUE(game.press("l")); // into the shallow water
    EXPECT_EQ(player.loc.x, game.find('-').x);
    EXPECT_EQ(player.status[STATUS_BURNING], 0);
    EXPECT_TRUE(game.messageShown("You are no longer on fire."));
    const int16_t outOfTheFire = player.currentHP;
    ASSERT_TRUE(game.press("s"));
    EXPECT_GE(player.currentHP, outOfTheFire) << "no more burning";
}

TEST(TerrainScenario, SteppingIntoAChasmDropsThePlayerToTheNextDepthHurt) {
    Scenario game(R"(
#######
#.@:..#
#.....#
#######)");
    ASSERT_EQ(rogue.depth, 1);
    player.currentHP = player.info.maxHP;
    const int16_t before = player.currentHP;

    // Step in, yes, dive into the depths, and take in the fall.
    ASSERT_TRUE(game.press("ly "));
    ASSERT_FALSE(game.gameEnded());
    EXPECT_EQ(rogue.depth, 2);
    EXPECT_EQ(rogue.deepestDepth, 2);
    EXPECT_TRUE(game.messageShown("You are damaged by the fall."));
    EXPECT_LE(player.currentHP, before - 8) << "the fall does 8 to 10";
    EXPECT_GE(player.currentHP, before - 10);
    EXPECT_FALSE(player.bookkeepingFlags & BK_IS_FALLING);
    const Pos landing = player.loc;
    EXPECT_TRUE(isInMap(landing.x, landing.y));
    EXPECT_TRUE(pmap[landing.x][landing.y].flags & HAS_PLAYER);
    EXPECT_FALSE(cellHasTerrainFlag(landing.x, landing.y, T_PATH_BLOCKERS)) << "it lands on a cell fit to stand on";
    EXPECT_EQ(game.screenInconsistency(), "");
}

} // namespace
