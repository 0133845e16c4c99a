// Monster magic in a running game, through the real input loop and turns:
// a goblin conjurer calls spectral blades that vanish with it, a goblin
// mystic shields a hurt comrade, and a hunter blinks down the scent trail.
#include <gtest/gtest.h>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "time/safety_maps.h"

namespace {

// Coordinates count from zero at the top left wall, x to the right and y down, so the open floor
// here is x 1 to 14 and y 1 to 5 with the player at (1, 1).
const char *const hall = R"(
################
#@.............#
#..............#
#..............#
#..............#
#..............#
################)";

// Sets up by hand what a spawn on the map needs. The cell is not checked, so the caller must name
// a free floor cell. The tests do not free the result, since it belongs to the level's chain.
Creature *placeKind(int32_t kind, Pos at, CreatureState state) {
    Creature *monst = generateMonster(kind, false, false); // linked into the level's chain
    monst->loc = at;
    monst->creatureState = state;
    monst->ticksUntilTurn = 100;
    // The flag and loc must name the same cell, because lookups by cell go by the flag.
    pmap[at.x][at.y].flags |= HAS_MONSTER;
    return monst;
}

// A dying creature can still be linked in the chain, so it is left out by its flag. Each
// comparison adds 0 or 1.
int countKind(int32_t kind) {
    int count = 0;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        count += monst->info.monsterID == kind && !(monst->bookkeepingFlags & BK_IS_DYING);
    }
    return count;
}

// The loop ends on the first turn that shows a blade, so the count after it is that of a single
// casting. With one chance in two, twelve turns without a spell come up about once in 4096 runs.
TEST(MonsterMagicScenario, AGoblinConjurerSummonsSpectralBladesThatVanishWhenItDies) {
    Scenario game(hall);
    Creature *conjurer = placeKind(MK_GOBLIN_CONJURER, Pos{12, 4}, STATE_HUNTING);
    // No minions yet: one chance in two each turn it hunts.
    for (int turn = 0; turn < 12 && countKind(MK_SPECTRAL_BLADE) == 0; turn++) {
        ASSERT_TRUE(game.press("s"));
    }
    const int blades = countKind(MK_SPECTRAL_BLADE);
    ASSERT_GE(blades, 3) << "the blades come three to five at a time";
    EXPECT_LE(blades, 5);
    EXPECT_TRUE(game.messageShown("The goblin conjurer gestures ominously!"));
    EXPECT_TRUE(conjurer->bookkeepingFlags & BK_LEADER);
    // The chain also holds the conjurer, so other kinds are skipped before the blades are checked.
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst->info.monsterID != MK_SPECTRAL_BLADE) {
            continue;
        }
        EXPECT_EQ(monst->leader, conjurer);
        EXPECT_TRUE(monst->bookkeepingFlags & BK_BOUND_TO_LEADER);
        EXPECT_FALSE(monst->bookkeepingFlags & BK_JUST_SUMMONED) << "marked only while it arrives";
        EXPECT_EQ(monst->carriedItem, nullptr);
        EXPECT_LE(distanceBetween(monst->loc.x, monst->loc.y, conjurer->loc.x, conjurer->loc.y), 3)
            << "they appear around their summoner";
    }

    // The blades are counted only after one more turn, so the test does not require them to be
    // gone as soon as killCreature returns.
    killCreature(conjurer, false);
    ASSERT_TRUE(game.press("s"));
    EXPECT_EQ(countKind(MK_SPECTRAL_BLADE), 0) << "bound to their summoner, they go with it";
    EXPECT_TRUE(game.messageShown("dissipates into thin air"));
}

// The leader link is made by hand on both creatures, because the shield is cast on a teammate and
// two goblins placed separately are not yet a band.
TEST(MonsterMagicScenario, AGoblinMysticShieldsAHurtComradeAndTheShieldTakesTheBlow) {
    Scenario game(hall);
    Creature *mystic = placeKind(MK_GOBLIN_MYSTIC, Pos{12, 3}, STATE_HUNTING);
    Creature *goblin = placeKind(MK_GOBLIN, Pos{11, 4}, STATE_HUNTING);
    goblin->leader = mystic;
    goblin->bookkeepingFlags |= BK_FOLLOWER;
    mystic->bookkeepingFlags |= BK_LEADER;
    goblin->currentHP = static_cast<int16_t>(goblin->info.maxHP - 5);
    // Checked before any turn is played: if the target were not valid, the loop below would run
    // out its twenty turns and the failure would not tell why.
    ASSERT_TRUE(specificallyValidBoltTarget(mystic, goblin, BOLT_SHIELDING));
    EXPECT_FALSE(specificallyValidBoltTarget(mystic, &player, BOLT_SHIELDING)) << "never the enemy";

    // Three chances in ten each turn it sees its comrade.
    for (int turn = 0; turn < 20 && !goblin->status[STATUS_SHIELDED]; turn++) {
        ASSERT_TRUE(game.press("s"));
    }
    ASSERT_GT(goblin->status[STATUS_SHIELDED], 0);
    EXPECT_TRUE(game.messageShown("The goblin mystic casts protection"));

    // Both values are read just before the blow and no turn passes in between, so a weaker shield
    // afterwards is due to the blow and not to time running out.
    const int16_t health = goblin->currentHP;
    const int16_t shield = goblin->status[STATUS_SHIELDED];
    inflictDamage(&player, goblin, 1, &red, false);
    EXPECT_EQ(goblin->currentHP, health) << "the shield took the blow";
    EXPECT_LT(goblin->status[STATUS_SHIELDED], shield);
}

// Compares addresses only and does not read through the pointer, so it can be asked about a
// creature that has left the map.
bool inLevelChain(const Creature *wanted) {
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst == wanted) {
            return true;
        }
    }
    return false;
}

// Calls summonMinions directly, so no chance is involved. The vampire moves from the level's chain
// into the carriedMonster of one bat and returns to the chain when that bat is killed. The pointer
// to it stays good throughout.
TEST(MonsterMagicScenario, AVampireHidesInsideTheLastOfItsBatsUntilThatBatDies) {
    Scenario game(hall);
    const Pos lair{12, 4};
    Creature *vampire = placeKind(MK_VAMPIRE, lair, STATE_HUNTING);
    ASSERT_TRUE(summonMinions(vampire));
    EXPECT_FALSE(inLevelChain(vampire)) << "it left the map";
    Creature *carrier = nullptr;
    int bats = 0;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst->info.monsterID == MK_VAMPIRE_BAT) {
            bats++;
            if (monst->carriedMonster == vampire) {
                carrier = monst;
            }
        }
    }
    ASSERT_GT(bats, 0);
    ASSERT_NE(carrier, nullptr) << "one of the bats carries it";
    EXPECT_FALSE(vampire->bookkeepingFlags & BK_LEADER) << "no leader while possessing";
    // A bat may have landed on the vampire's old cell, so the test does not ask for an empty one.
    // It asks that the flag be set exactly when some creature is found there.
    const Creature *inLair = monsterAtLoc(lair.x, lair.y);
    EXPECT_EQ((pmap[lair.x][lair.y].flags & HAS_MONSTER) != 0, inLair != nullptr);
    EXPECT_NE(inLair, vampire) << "its cell is left to the bats";

    // Copied before the kill, since the carrier should not be read once it is dead.
    const Pos batCell = carrier->loc;
    killCreature(carrier, false);
    EXPECT_TRUE(inLevelChain(vampire)) << "the vampire comes out where its bat died";
    EXPECT_TRUE(vampire->loc.x == batCell.x && vampire->loc.y == batCell.y);
    // One more turn shows that play goes on with the vampire back in the chain.
    ASSERT_TRUE(game.press("s"));
}

TEST(MonsterMagicScenario, AWarlordsCallIsAnsweredFromOutOfSight) {
    Scenario game(R"(
########################
#@.........#...........#
#..........+...........#
#..........#...........#
########################)");
    // The warlord stands in the player's room. The wall at x 11, with its door at (11, 2), cuts
    // off the far room, whose floor begins at x 12.
    Creature *warlord = placeKind(MK_GOBLIN_WARLORD, Pos{6, 2}, STATE_HUNTING);
    ASSERT_TRUE(summonMinions(warlord));
    EXPECT_TRUE(warlord->bookkeepingFlags & BK_LEADER);
    int arrived = 0;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst == warlord) {
            continue;
        }
        arrived++;
        EXPECT_EQ(monst->leader, warlord);
        EXPECT_GE(monst->loc.x, 12) << "behind the closed door, out of the player's view";
        EXPECT_FALSE(pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW);
        // The exact number can be checked because no turn is played between the call and this
        // loop.
        EXPECT_EQ(monst->ticksUntilTurn, 101);
    }
    EXPECT_GE(arrived, 4) << "a conjurer and three or four goblins";
}

TEST(MonsterMagicScenario, AHunterBlinksAlongTheScentTowardThePlayer) {
    Scenario game(R"(
##########################
#@.......................#
##########################)");
    // The scent of a player who came from the far end.
    for (int16_t x = 1; x < 25; x++) {
        // The value falls by one for each cell away from the player: x 1 gets the turn number less
        // 1 and x 24 gets it less 24. Following rising scent therefore leads west to the player.
        scentMap[x][1] = static_cast<int16_t>(rogue.scentTurnNumber - x);
    }
    Creature *hunter = placeKind(MK_GOBLIN, Pos{24, 1}, STATE_HUNTING);
    // Only this goblin's own bolt list is changed, and BOLT_NONE in the second slot ends it.
    hunter->info.bolts[0] = BOLT_BLINKING;
    hunter->info.bolts[1] = BOLT_NONE;
    // Takes the chance out of using the bolt, so a single call of monstersTurn is enough.
    hunter->info.flags |= BEHAVIOR_ALWAYS_USES_ABILITY;
    monstersTurn(hunter);
    EXPECT_TRUE(game.messageShown("The goblin blinks"));
    // Nothing stops it, so it goes the full reach of a blinking staff of five: 12 cells.
    EXPECT_EQ(hunter->loc.y, 1);
    EXPECT_EQ(hunter->loc.x, 24 - 12);
    EXPECT_TRUE(pmap[hunter->loc.x][hunter->loc.y].flags & HAS_MONSTER);
    // The blink must clear the flag of the cell it left, or a creature would still seem to stand
    // there.
    EXPECT_FALSE(pmap[24][1].flags & HAS_MONSTER);
}

} // namespace
