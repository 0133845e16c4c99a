// Monsters that follow the player down the stairs, through the real input
// loop: a hunter beside the player arrives on the next depth after its
// delay, beside the stairs it came down; a sleeper stays behind.
#include <gtest/gtest.h>

#include <cstdio>

#include "creatures/creature.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

Creature *placeMonsterInGame(Pos at, CreatureState state, const char *name) {
    Creature *monst = new Creature{}; // the game frees it with its chains
    monst->info.maxHP = monst->currentHP = 15;
    monst->info.movementDuration = monst->movementDuration = 100;
    monst->info.attackDuration = monst->attackDuration = 100;
    monst->info.displayChar = 'g';
    std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
    monst->creatureState = state;
    monst->loc = at;
    monst->depth = rogue.depth;
    monst->ticksUntilTurn = 100;
    monst->targetWaypointIndex = -1;
    monst->mutationIndex = -1;
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    pmap[at.x][at.y].flags |= HAS_MONSTER;
    return monst;
}

bool onCurrentLevel(const Creature *monst) {
    for (const Creature *c = monsters->nextCreature; c != nullptr; c = c->nextCreature) {
        if (c == monst) {
            return true;
        }
    }
    return false;
}

bool storedOnDepth(int16_t depth, const Creature *monst) {
    for (const Creature *c = levels[depth - 1].monsters; c != nullptr; c = c->nextCreature) {
        if (c == monst) {
            return true;
        }
    }
    return false;
}

TEST(StairsFollowers, AHunterBesideThePlayerComesDownTheStairsAfterItsDelay) {
    Scenario game(R"(
##########
#.....@>.#
#........#
#........#
##########)");
    Creature *hunter = placeMonsterInGame(Pos{5, 1}, STATE_HUNTING, "goblin"); // beside the player
    Creature *sleeper = placeMonsterInGame(Pos{1, 3}, STATE_SLEEPING, "kobold");
    player.mapToMe = allocGrid(); // as a monster pathing to the player would have made
    fillGrid(player.mapToMe, 0);
    ASSERT_TRUE(game.press("l"));
    ASSERT_EQ(rogue.depth, 2);
    EXPECT_EQ(player.mapToMe, nullptr) << "the way to the player on the level left behind is forgotten";
    EXPECT_FALSE(onCurrentLevel(hunter)) << "it is still on its way";
    EXPECT_TRUE(storedOnDepth(1, hunter));
    EXPECT_GT(hunter->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_TRUE(hunter->bookkeepingFlags & BK_APPROACHING_DOWNSTAIRS);

    for (int turn = 0; turn < 5 && !onCurrentLevel(hunter); turn++) {
        ASSERT_TRUE(game.press("s"));
    }
    ASSERT_TRUE(onCurrentLevel(hunter)) << "it arrives within a few turns";
    EXPECT_EQ(hunter->depth, 2);
    EXPECT_LE(kingDistance(hunter->loc, rogue.upLoc), 2) << "beside the stairs it came down";
    EXPECT_FALSE(hunter->bookkeepingFlags & (BK_APPROACHING_DOWNSTAIRS | BK_IS_IN_TRANSIT));
    EXPECT_TRUE(pmap[hunter->loc.x][hunter->loc.y].flags & HAS_MONSTER);

    EXPECT_TRUE(storedOnDepth(1, sleeper)) << "a sleeper stays where it was";
    EXPECT_EQ(sleeper->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_FALSE(game.gameEnded());
}

} // namespace
