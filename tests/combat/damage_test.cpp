// Damage and death: shields, blood, easy mode, healing, fleeing, flashes,
// life drawn by a ring or a draining monster, poison; and a death's record,
// feature, followers and the creature it carried.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "data/colors.h"
#include "dungeon/features.h"
#include "shell/game_end.h"

namespace combattest {
namespace {

// Deals chosen amounts of damage, healing and poison to creatures of known hit points and checks
// the exact numbers that come out. The first half stays with wounds: what a shield or easy mode
// takes off, and what a wound sets going, such as blood, flight, a flash or life for the attacker.
// The second half follows a death through killCreature, where a record moves from the chain of the
// living to the graveyard or purgatory and its cell, followers and cargo are settled. Arithmetic
// is in whole numbers, so many of the expected values depend on rounding and on floors of one.
TEST_F(CombatTest, AShieldTakesTenPointsPerPointOfDamage) {
    struct Row {
        const char *name;
        int16_t shield;
        int16_t damage;
        bool ignoresShield;
        int16_t hitPoints;  // after, from 20
        int16_t shieldLeft;
    };
    // Shield points are ten to a point of damage. Twelve damage needs 120, the shield has 100, so
    // 2 get through. A shield of 25 covers two and a half points and stops 3, so 5 damage leaves
    // 18 of 20.
    const Row rows[] = {
        {"nine damage, 90 points spent", 100, 9, false, 20, 10},
        {"ten damage breaks it and deals nothing", 100, 10, false, 20, 0},
        {"twelve damage breaks it and deals two", 100, 12, false, 18, 0},
        {"a worn shield of 25 stops three", 25, 5, false, 18, 0},
        {"ignored", 100, 9, true, 11, 100},
        {"healing passes it untouched", 100, -5, false, 20, 100},
    };
    Creature *goblin = monsterAt(5, 3, "goblin");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One goblin serves all rows, so its hit points and shield are set afresh for each.
        goblin->currentHP = 20;
        goblin->status[STATUS_SHIELDED] = goblin->maxStatus[STATUS_SHIELDED] = row.shield;
        // False because no row brings the goblin down to zero.
        EXPECT_FALSE(inflictDamage(nullptr, goblin, row.damage, nullptr, row.ignoresShield));
        EXPECT_EQ(goblin->currentHP, row.hitPoints);
        EXPECT_EQ(goblin->status[STATUS_SHIELDED], row.shieldLeft);
        if (row.shieldLeft == 0) {
            EXPECT_EQ(goblin->maxStatus[STATUS_SHIELDED], 0) << "a broken shield is gone";
        }
    }
}

TEST_F(CombatTest, ABlowTheShieldSwallowsStillWakesTheSleeper) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->creatureState = STATE_SLEEPING;
    // 100 points against the 30 that three damage costs, so nothing reaches the goblin.
    goblin->status[STATUS_SHIELDED] = 100;
    // A flash colour is passed on purpose: without one, the missing flash below would prove
    // nothing.
    inflictDamage(nullptr, goblin, 3, &red, false);
    EXPECT_EQ(goblin->currentHP, 20);
    EXPECT_EQ(goblin->creatureState, STATE_HUNTING);
    EXPECT_FALSE(goblin->bookkeepingFlags & BK_WILL_FLASH) << "nothing got through to flash";
}

TEST_F(CombatTest, TheWoundedBleedInProportionToTheWound) {
    // Rot gas bleeds as a volume: 12 x (min(damage, hp) x 3 / 2 + 15) / 100, times 100.
    Creature *zombie = monsterAt(5, 3, "zombie", MK_ZOMBIE);
    zombie->info.bloodType = DF_ROT_GAS_BLOOD;
    inflictDamage(nullptr, zombie, 2, nullptr, false);
    EXPECT_EQ(pmap[5][3].layers[GAS_LAYER], PUTRESCENCE_GAS);
    // 2 x 3 / 2 + 15 = 18, and 12 x 18 = 216. Dividing by 100 first cuts that to 2, so the volume
    // is 200; it moves in whole hundreds.
    EXPECT_EQ(pmap[5][3].volume, 12 * (2 * 3 / 2 + 15) / 100 * 100);
    // A blow larger than what is left bleeds only for what was left: 4 hit points, 40 damage.
    pmap[5][3].volume = 0;
    // Capped at 4 the sum is 21, and 12 x 21 / 100 gives 2, so 200 again. Uncapped, 40 damage
    // would give 12 x 75 / 100 = 9, or 900.
    zombie->currentHP = 4;
    zombie->info.maxHP = 200;
    inflictDamage(nullptr, zombie, 40, nullptr, false);
    EXPECT_EQ(pmap[5][3].volume, 12 * (4 * 3 / 2 + 15) / 100 * 100);
    // Had the scaled value been written back to the shared row, each wound would change the blood
    // of the next.
    EXPECT_EQ(dungeonFeatureCatalog[DF_ROT_GAS_BLOOD].startProbability, 12) << "the catalog row is untouched";
}

TEST_F(CombatTest, EasyModeSoftensTheBlowsOnThePlayer) {
    rogue.easyMode = true;
    player.info.maxHP = player.currentHP = 40;
    inflictDamage(nullptr, &player, 12, nullptr, false);
    // The blow of 12 comes down to 2.
    EXPECT_EQ(player.currentHP, 38);
    inflictDamage(nullptr, &player, 3, nullptr, false);
    EXPECT_EQ(player.currentHP, 37) << "at least one";
    Creature *goblin = monsterAt(5, 3, "goblin");
    inflictDamage(nullptr, goblin, 12, nullptr, false);
    EXPECT_EQ(goblin->currentHP, 8) << "monsters take it all";
}

TEST_F(CombatTest, NegativeDamageHealsUpToTheMaximum) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->currentHP = 15;
    inflictDamage(nullptr, goblin, -3, nullptr, false);
    EXPECT_EQ(goblin->currentHP, 18);
    // 18 + 5 would be 23, so the heal stops at the maximum of 20.
    inflictDamage(nullptr, goblin, -5, nullptr, false);
    EXPECT_EQ(goblin->currentHP, 20);
    // The cap must only limit the gain. Applied blindly, it would turn this heal into a loss of 5.
    goblin->currentHP = 25;
    inflictDamage(nullptr, goblin, -5, nullptr, false);
    EXPECT_EQ(goblin->currentHP, 25) << "above the maximum already: it stays";
}

TEST_F(CombatTest, AMonsterThatFleesAtLowHealthFleesAtAQuarter) {
    Creature *monkey = monsterAt(5, 3, "monkey", MK_MONKEY);
    monkey->info.flags |= BEHAVIOR_FLEES_AT_LOW_HEALTH;
    // A quarter of 20 is 5, and reaching it is enough: 6 left still hunts, 5 left flees.
    inflictDamage(nullptr, monkey, 14, nullptr, false);
    EXPECT_EQ(monkey->creatureState, STATE_HUNTING) << "6 of 20 left";
    inflictDamage(nullptr, monkey, 1, nullptr, false);
    EXPECT_EQ(monkey->creatureState, STATE_FLEEING) << "5 of 20 left";
    // The ally ends with 2 hit points, well under the quarter, yet its state must not be
    // overwritten, or it would stop being an ally.
    Creature *ally = monsterAt(3, 3, "ally", MK_MONKEY);
    ally->info.flags |= BEHAVIOR_FLEES_AT_LOW_HEALTH;
    ally->creatureState = STATE_ALLY;
    inflictDamage(nullptr, ally, 18, nullptr, false);
    EXPECT_EQ(ally->creatureState, STATE_ALLY);
}

TEST_F(CombatTest, AWoundFlashesInProportionToItsSize) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    inflictDamage(nullptr, goblin, 4, &red, false);
    EXPECT_TRUE(goblin->bookkeepingFlags & BK_WILL_FLASH);
    // 4 x 50 / 20 + 50 = 60: the share of the maximum lost sets the strength, on a base of 50.
    EXPECT_EQ(goblin->flashStrength, 4 * 50 / 20 + 50);
    EXPECT_TRUE(rogue.creaturesWillFlashThisTurn);
    // This wound alone would give 1 x 50 / 20 + 50 = 52, less than the 60 waiting.
    inflictDamage(nullptr, goblin, 1, &green, false);
    EXPECT_EQ(goblin->flashStrength, 60) << "the stronger flash already waiting wins";
    // A stronger flash replaces both strength and colour.
    flashMonster(goblin, &blue, 90);
    EXPECT_EQ(goblin->flashStrength, 90);
    EXPECT_EQ(goblin->flashColor.red, blue.red);
}

TEST_F(CombatTest, LifeIsDrawnByARingOfTransferenceAndByDrainingMonsters) {
    player.info.maxHP = 40;
    // Half of the maximum, so that the life gained is not cut off by the cap.
    player.currentHP = 20;
    rogue.transference = 5;
    Creature *goblin = monsterAt(5, 3, "goblin");
    inflictDamage(&player, goblin, 8, nullptr, false);
    EXPECT_EQ(player.currentHP, 22) << "8 x 5 / 20";
    // 1 x 5 / 20 is 0 in whole numbers and is raised to one.
    inflictDamage(&player, goblin, 1, nullptr, false);
    EXPECT_EQ(player.currentHP, 23) << "at least one";
    goblin->status[STATUS_SHIELDED] = 100;
    inflictDamage(&player, goblin, 3, nullptr, false);
    EXPECT_EQ(player.currentHP, 23) << "a blow the shield swallowed gives nothing";

    // A negative ring turns the gain into a loss: 5 x -20 / 20 = -5, more than the 3 hit points
    // the player has.
    rogue.transference = -20;
    player.currentHP = 3;
    // Restored to 20, so the goblin can take the whole blow of 5; the drain counts what was really
    // dealt.
    goblin->currentHP = 20;
    goblin->status[STATUS_SHIELDED] = 0;
    inflictDamage(&player, goblin, 5, nullptr, false);
    EXPECT_TRUE(rogue.gameEnded) << "drained by a cursed ring";
    // Undone by hand so that the vampire's part runs in a game still going and without the ring.
    rogue.gameEnded = false;
    rogue.transference = 0;

    Creature *vampire = monsterAt(3, 3, "vampire", MK_VAMPIRE);
    vampire->info.abilityFlags |= ABILITY_DRAINS_HEALTH;
    vampire->currentHP = 10;
    // The goblin has 6 left, so 10 damage counts as 6, and 6 x 9 / 10 gives 5. Counting all 10
    // would give 9.
    goblin->currentHP = 6;
    inflictDamage(vampire, goblin, 10, nullptr, false);
    EXPECT_EQ(vampire->currentHP, 10 + 6 * 9 / 10) << "no more than the victim had";
}

TEST_F(CombatTest, PoisonBuildsUpAndTellsThePlayer) {
    player.info.maxHP = player.currentHP = 40;
    // A zero duration has to return without a trace, neither status nor message.
    addPoison(&player, 0, 1);
    EXPECT_EQ(player.status[STATUS_POISONED], 0) << "no duration, no poison";
    EXPECT_EQ(combatTextNow(), "");
    addPoison(&player, 5, 1);
    EXPECT_EQ(combatTextNow(), "scalding poison fills your veins");
    EXPECT_EQ(player.status[STATUS_POISONED], 5);
    EXPECT_EQ(player.poisonAmount, 1);
    // The maximum agrees with hit points over poison per turn: 40 / 1 here, and 40 / 4 = 10 after
    // the second dose.
    EXPECT_EQ(player.maxStatus[STATUS_POISONED], 40);
    // Emptied so that text found after the second dose could only have come from it.
    combatText[0] = '\0';
    // Both parts add up: duration 5 + 3 = 8, amount 1 + 3 = 4.
    addPoison(&player, 3, 3);
    EXPECT_EQ(combatTextNow(), "") << "only the first dose is announced";
    EXPECT_EQ(player.status[STATUS_POISONED], 8);
    EXPECT_EQ(player.poisonAmount, 4);
    EXPECT_EQ(player.maxStatus[STATUS_POISONED], 10);
    EXPECT_TRUE(player.bookkeepingFlags & BK_WILL_FLASH);
    EXPECT_EQ(player.flashColor.green, poisonColor.green);

    Creature *goblin = monsterAt(5, 3, "goblin");
    // An amount of zero is raised to one, or the poison would last four turns and do nothing.
    addPoison(goblin, 4, 0);
    EXPECT_EQ(goblin->poisonAmount, 1) << "at least one a turn";
}

TEST_F(CombatTest, AKillRemovesTheCreatureSpawnsItsDeathFeatureAndFreesItsFollowers) {
    Creature *bloat = monsterAt(5, 3, "bloat", MK_BLOAT);
    bloat->info.abilityFlags |= ABILITY_FEATURE_ON_DEATH;
    bloat->info.DFType = DF_BLOAT_DEATH;
    // Exactly the player's fixed damage of 3, so a single punch kills.
    bloat->currentHP = 3;
    bloat->bookkeepingFlags |= BK_LEADER;
    // The waypoint the bloat was heading for, which the followers are to inherit.
    bloat->targetWaypointIndex = 2;
    Creature *bound = monsterAt(1, 1, "spectral blade", MK_SPECTRAL_BLADE);
    Creature *first = monsterAt(2, 1, "first");
    Creature *second = monsterAt(3, 1, "second");
    for (Creature *follower : {bound, first, second}) {
        follower->leader = bloat;
        follower->bookkeepingFlags |= BK_FOLLOWER;
    }
    // Unlike the other two, this follower depends on its leader and must not be picked as the new
    // one.
    bound->bookkeepingFlags |= BK_BOUND_TO_LEADER;
    // Marked as visited beforehand, so the check below shows that inheriting the waypoint clears
    // the mark.
    second->waypointAlreadyVisited[2] = true;
    rogue.lastTarget = bloat;

    EXPECT_TRUE(attack(&player, bloat, false));
    EXPECT_EQ(combatTextNow(), "you defeated the bloat");
    EXPECT_FALSE(inChain(monsters, bloat));
    // The dead record is moved, not deleted, which is why the checks can go on reading bloat.
    EXPECT_TRUE(inChain(graveyard, bloat));
    EXPECT_FALSE(pmap[5][3].flags & HAS_MONSTER);
    EXPECT_EQ(bloat->currentHP, 0);
    // A target left pointing at the dead would be used by a later turn.
    EXPECT_EQ(rogue.lastTarget, nullptr);
    EXPECT_EQ(pmap[5][3].layers[GAS_LAYER], CAUSTIC_GAS);
    EXPECT_EQ(pmap[5][3].volume, 2000);
    // The text may be empty, and then there is no message to look for.
    const char *dfMessage = monsterText[MK_BLOAT].DFMessage;
    if (dfMessage[0] != '\0') {
        EXPECT_TRUE(messagePosted((std::string("the bloat ") + dfMessage).c_str()));
    }

    EXPECT_EQ(bound->leader, nullptr) << "a bound follower is left to dissipate";
    EXPECT_FALSE(bound->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_EQ(first->leader, nullptr) << "the first free follower leads now";
    EXPECT_TRUE(first->bookkeepingFlags & BK_LEADER);
    EXPECT_FALSE(first->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_EQ(second->leader, first);
    EXPECT_EQ(second->targetWaypointIndex, 2) << "it heads where the old leader went";
    EXPECT_FALSE(second->waypointAlreadyVisited[2]);

    // With its last follower dead, the new leader leads no one.
    killCreature(second, false);
    EXPECT_FALSE(first->bookkeepingFlags & BK_LEADER);
}

TEST_F(CombatTest, ADeadAllyWithASoulWaitsInPurgatory) {
    struct Row {
        const char *name;
        uint32_t behavior;
        uint32_t bookkeeping;
        Creature *leader;
        bool administrative;
        bool toPurgatory;
    };
    // The first row meets every condition for purgatory, and each of the others takes one away.
    const Row rows[] = {
        {"an ally with a soul", 0, BK_RESURRECTABLE, &player, false, true},
        {"killed administratively", 0, BK_RESURRECTABLE, &player, true, false},
        {"without a soul", 0, 0, &player, false, false},
        {"an inanimate ally", BEHAVIOR_INANIMATE, BK_RESURRECTABLE, &player, false, false},
        {"following no one", 0, BK_RESURRECTABLE, nullptr, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The same cell serves each row, because the previous ally has been taken off it by its
        // death.
        Creature *ally = monsterAt(5, 3, "ally");
        ally->creatureState = STATE_ALLY;
        ally->info.flags |= row.behavior;
        // The follower flag goes with having a leader, so the row without one does not claim to
        // follow.
        ally->bookkeepingFlags |= row.bookkeeping | (row.leader ? uint32_t{BK_FOLLOWER} : 0u);
        ally->leader = row.leader;
        killCreature(ally, row.administrative);
        EXPECT_EQ(inChain(purgatory, ally), row.toPurgatory);
        EXPECT_EQ(inChain(graveyard, ally), !row.toPurgatory);
        EXPECT_FALSE(inChain(monsters, ally));
        // The record has already left the living. A second call must neither link it again nor
        // move it from purgatory to the graveyard.
        killCreature(ally, false);
        EXPECT_EQ(inChain(purgatory, ally), row.toPurgatory) << "a second death changes nothing";
    }
}

TEST_F(CombatTest, AnAllyDyingOutOfSightIsFeltAsALoss) {
    Creature *ally = monsterAt(7, 1, "ally");
    ally->creatureState = STATE_ALLY;
    // The fixture makes every cell visible, so this one is darkened before the death.
    pmap[7][1].flags &= ~ANY_KIND_OF_VISIBLE;
    killCreature(ally, false);
    EXPECT_TRUE(messagePosted("you feel a sense of loss."));
    // Without this the first loss would still be in the archive and the last check would fail.
    clearMessageArchive();
    Creature *seen = monsterAt(5, 3, "seen ally");
    seen->creatureState = STATE_ALLY;
    killCreature(seen, false);
    EXPECT_FALSE(messagePosted("you feel a sense of loss."));
}

TEST_F(CombatTest, ACreatureCarriedByTheDeadIsSetFree) {
    Creature *cage = monsterAt(5, 3, "phylactery", MK_PHYLACTERY);
    // Made by hand rather than with monsterAt, so it is in no chain and on no cell until the cage
    // dies.
    Creature *lich = new Creature{};
    std::snprintf(lich->info.monsterName, MONSTER_NAME_LENGTH, "lich");
    lich->info.maxHP = lich->currentHP = 35;
    lich->movementDuration = 100;
    cage->carriedMonster = lich;
    killCreature(cage, false);
    EXPECT_TRUE(inChain(monsters, lich));
    EXPECT_EQ(lich->loc.x, 5);
    EXPECT_EQ(lich->loc.y, 3);
    // The wait keeps the freed creature from acting at once.
    EXPECT_EQ(lich->ticksUntilTurn, 200);
    EXPECT_TRUE(pmap[5][3].flags & HAS_MONSTER);
    // The lich is now owned by the monster chain, so its carrier has to let go of it.
    EXPECT_EQ(cage->carriedMonster, nullptr);
    EXPECT_EQ(combatTextNow(), "the lich appears");

    // An administrative death keeps what it carried, and leaves no death feature.
    Creature *other = monsterAt(3, 3, "bloat", MK_BLOAT);
    other->info.abilityFlags |= ABILITY_FEATURE_ON_DEATH;
    other->info.DFType = DF_BLOAT_DEATH;
    Creature *inside = new Creature{};
    other->carriedMonster = inside;
    killCreature(other, true);
    EXPECT_EQ(other->carriedMonster, inside) << "freed with its carrier";
    EXPECT_FALSE(inChain(monsters, inside));
    EXPECT_EQ(pmap[3][3].layers[GAS_LAYER], NOTHING);
    EXPECT_FALSE(pmap[3][3].flags & HAS_MONSTER);
    // The fixture frees plain records; the carried one goes with its carrier here.
    graveyard->nextCreature = nullptr;
    // Cutting the graveyard at its head drops both carriers from it, so both are deleted here, and
    // the pointer to the carried one is cleared before it is deleted.
    other->carriedMonster = nullptr;
    delete inside;
    delete other;
    delete cage;
}

TEST_F(CombatTest, ADormantMonsterDiesOutOfItsOwnChain) {
    Creature *statue = new Creature{};
    statue->loc = Pos{2, 2};
    statue->bookkeepingFlags = BK_IS_DORMANT;
    // Linked in just behind the head, which is a placeholder and not itself a member; inChain
    // skips it likewise.
    statue->nextCreature = dormantMonsters->nextCreature;
    dormantMonsters->nextCreature = statue;
    // The cell carries its own mark for dormant monsters, so the death must clear this one and not
    // HAS_MONSTER.
    pmap[2][2].flags |= HAS_DORMANT_MONSTER;
    killCreature(statue, false);
    EXPECT_FALSE(inChain(dormantMonsters, statue));
    EXPECT_TRUE(inChain(graveyard, statue));
    EXPECT_FALSE(pmap[2][2].flags & HAS_DORMANT_MONSTER);
}

TEST_F(CombatTest, LethalDamageIgnoresShields) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    // Enough to stop 100 damage, five times the goblin's hit points.
    goblin->status[STATUS_SHIELDED] = 1000;
    inflictLethalDamage(nullptr, goblin);
    // Marked as dying although the shield was never worn down.
    EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
    Creature *golem = monsterAt(3, 3, "golem", MK_GOLEM);
    golem->info.flags |= BEHAVIOR_INVULNERABLE;
    // Invulnerability turns even 500 damage into no loss at all, and the call reports no kill.
    EXPECT_FALSE(inflictDamage(nullptr, golem, 500, &red, false));
    EXPECT_EQ(golem->currentHP, 20);
}

} // namespace
} // namespace combattest
