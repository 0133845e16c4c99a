// A monster's death sends an ally with powers to spend to its corpse, to
// learn one thing the corpse had and the ally lacks.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/random.h"
#include "data/bolt_ids.h"

namespace combattest {
namespace {

// Sets up a dying bat with two things to teach, flight and draining, and an ally with one power to
// spend, then checks what the ally takes from the death. Some tests go the whole way through
// inflictDamage, while others ask anyoneWantABite or canAbsorb directly. The result is read from
// the ally's own fields: the corpse's place and name, and the flag or bolt to be learned. SetUp
// makes a pair that qualifies, so a test only has to change the one condition it is about. The
// last tests leave corpses aside and check weapon and armour runics that name a monster class.
class CorpseTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        corpse = monsterAt(5, 3, "vampire bat", MK_VAMPIRE_BAT);
        corpse->info.flags = BEHAVIOR_FLIES;
        corpse->info.abilityFlags = ABILITY_DRAINS_HEALTH;
        ally = monsterAt(2, 1, "monkey", MK_MONKEY);
        ally->creatureState = STATE_ALLY;
        ally->leader = &player;
        ally->bookkeepingFlags |= BK_FOLLOWER;
        ally->newPowerCount = 1;
    }

    // 100 damage is far beyond the bat's 20 hit points. No killCreature call is needed: the ally
    // has its target by the time inflictDamage returns.
    void killCorpse() {
        inflictDamage(nullptr, corpse, 100, nullptr, false);
    }

    // Reads (0, 0) as no target. That cell is the corner of the room's wall, so no corpse in these
    // tests can lie there.
    static bool hasTarget(const Creature *monst) {
        return monst->targetCorpseLoc.x != 0 || monst->targetCorpseLoc.y != 0;
    }

    Creature *corpse = nullptr;
    Creature *ally = nullptr;
};

TEST_F(CorpseTest, AnAllyWithPowersToSpendGoesForTheCorpseAndPicksOneLesson) {
    // One candidate (no draw), then one of two lessons: draining, or flight.
    seedRandomGenerator(21);
    // Plays the draw ahead of time to learn which lesson this seed gives.
    const int32_t lesson = rand_range(1, 2);
    // Seeding again rewinds the generator, so the kill makes the same draw. Another draw before
    // the lesson is picked would break the match.
    seedRandomGenerator(21);
    killCorpse();
    EXPECT_EQ(ally->targetCorpseLoc.x, 5);
    EXPECT_EQ(ally->targetCorpseLoc.y, 3);
    EXPECT_STREQ(ally->targetCorpseName, "vampire bat");
    EXPECT_EQ(ally->corpseAbsorptionCounter, 20);
    // absorbBehavior tells which flag word the lesson belongs to: false for an ability, true for a
    // behavior.
    if (lesson == 1) {
        EXPECT_EQ(ally->absorptionFlags, ABILITY_DRAINS_HEALTH);
        EXPECT_FALSE(ally->absorbBehavior);
    } else {
        EXPECT_EQ(ally->absorptionFlags, BEHAVIOR_FLIES);
        EXPECT_TRUE(ally->absorbBehavior);
    }
}

TEST_F(CorpseTest, OnlyWhatTheAllyLacksIsTaught) {
    // Flight is known already, so draining is the one lesson left and no seed is needed.
    ally->info.flags |= BEHAVIOR_FLIES;
    killCorpse();
    EXPECT_EQ(ally->absorptionFlags, ABILITY_DRAINS_HEALTH);
    EXPECT_FALSE(ally->absorbBehavior);
}

TEST_F(CorpseTest, WithNoFlagToLearnALearnableBoltIsTaught) {
    // With both flag words empty only bolts remain. Of the three, one cannot be learned and one is
    // known, which leaves BOLT_SLOW whatever the draw.
    corpse->info.flags = 0;
    corpse->info.abilityFlags = 0;
    corpse->info.bolts[0] = BOLT_SPIDERWEB; // cannot be learned
    corpse->info.bolts[1] = BOLT_SLOW;
    corpse->info.bolts[2] = BOLT_HEALING;
    ally->info.bolts[0] = BOLT_HEALING;     // already known
    killCorpse();
    EXPECT_TRUE(hasTarget(ally));
    EXPECT_EQ(ally->absorptionBolt, BOLT_SLOW);
    EXPECT_EQ(ally->absorptionFlags, 0u);
}

TEST_F(CorpseTest, NoAllyGoesWhenNothingQualifies) {
    struct Row {
        const char *name;
        void (*spoil)(Creature *corpse, Creature *ally);
    };
    // Each row spoils one thing in a setup that would otherwise send the ally.
    const Row rows[] = {
        {"no powers to spend", [](Creature *, Creature *a) { a->newPowerCount = 0; }},
        {"already going for another", [](Creature *, Creature *a) { a->targetCorpseLoc = Pos{7, 5}; }},
        {"not an ally", [](Creature *, Creature *a) { a->creatureState = STATE_HUNTING; }},
        {"an inanimate ally", [](Creature *, Creature *a) { a->info.flags |= BEHAVIOR_INANIMATE; }},
        {"an immobile corpse", [](Creature *c, Creature *) { c->info.flags |= BEHAVIOR_IMMOBILE; }},
        {"nothing to learn", [](Creature *c, Creature *) { c->info.flags = 0; c->info.abilityFlags = 0; }},
        {"a corpse in deep water", [](Creature *c, Creature *) { pmap[c->loc.x][c->loc.y].layers[LIQUID_LAYER] = DEEP_WATER; }},
        {"cut off by a wall", [](Creature *, Creature *) {
             // Rows 1 to 5 are the whole height of the floor, so the wall parts the ally at x = 2
             // from the corpse at x = 5.
             for (int16_t y = 1; y <= 5; y++) {
                 pmap[3][y].layers[DUNGEON_LAYER] = WALL;
             }
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Builds the room anew for each row, or the water and other spoiled state would carry
        // over. SetUp also renews corpse and ally, so the pointers must be read after it.
        TearDown();
        SetUp();
        row.spoil(corpse, ally);
        // Taken after the spoiling, because one row gives the ally a target of its own, (7, 5),
        // which has to survive.
        const Pos before = ally->targetCorpseLoc;
        EXPECT_FALSE(anyoneWantABite(corpse));
        EXPECT_EQ(ally->targetCorpseLoc.x, before.x);
        EXPECT_EQ(ally->targetCorpseLoc.y, before.y);
        EXPECT_EQ(ally->absorptionFlags, 0u);
    }
}

TEST_F(CorpseTest, CanAbsorbWeighsTheAllysOwnBolts) {
    corpse->info.flags = 0;
    corpse->info.abilityFlags = 0;
    corpse->info.bolts[0] = BOLT_SLOW;
    // The same distance in every cell, so the result does not depend on where the corpse lies.
    ScopedGrid near;
    fillGrid(near, 3);
    // Indexed by bolt kind. The ally's record stays the same throughout; this table alone turns
    // the answer.
    bool ourBolts[NUMBER_BOLT_KINDS] = {};
    EXPECT_TRUE(canAbsorb(ally, ourBolts, corpse, near));
    ourBolts[BOLT_SLOW] = true;
    EXPECT_FALSE(canAbsorb(ally, ourBolts, corpse, near));
    ourBolts[BOLT_SLOW] = false;
    fillGrid(near, 11);
    EXPECT_FALSE(canAbsorb(ally, ourBolts, corpse, near)) << "eleven steps away";
    fillGrid(near, 10);
    EXPECT_TRUE(canAbsorb(ally, ourBolts, corpse, near)) << "ten steps away";
}

// Slaying and immunity name a class.
TEST_F(CombatTest, ASlayingWeaponNeverMissesItsClassAndImmunityArmourIsKnown) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    ASSERT_TRUE(monsterIsInClass(goblin, MC_GOBLIN));
    // So high a defense would spoil an ordinary blow, so the 100 below has to come from the
    // slaying runic.
    goblin->info.defense = 2000;
    Item sword{};
    sword.category = WEAPON;
    sword.flags = ITEM_RUNIC;
    sword.enchant2 = W_SLAYING;
    sword.vorpalEnemy = MC_GOBLIN;
    // Equal to the player's strength in the fixture, so strength plays no part.
    sword.strengthRequired = 12;
    rogue.weapon = &sword;
    EXPECT_EQ(hitProbability(&player, goblin), 100);
    // The sword is a local, so the pointer is cleared before it goes out of scope. The same holds
    // for the mail.
    rogue.weapon = nullptr;
    Item mail{};
    mail.category = ARMOR;
    mail.flags = ITEM_RUNIC;
    mail.enchant2 = A_IMMUNITY;
    mail.vorpalEnemy = MC_GOBLIN;
    rogue.armor = &mail;
    EXPECT_TRUE(playerImmuneToMonster(goblin));
    EXPECT_FALSE(playerImmuneToMonster(&player));
    mail.vorpalEnemy = MC_OGRE;
    EXPECT_FALSE(playerImmuneToMonster(goblin));
    rogue.armor = nullptr;
}

TEST_F(CombatTest, WithoutRunicArmourThePlayerIsImmuneToNothing) {
    Creature *goblin = monsterAt(5, 3, "goblin", MK_GOBLIN);
    // No armour at all comes first, then armour whose flags lack ITEM_RUNIC.
    EXPECT_FALSE(playerImmuneToMonster(goblin));
    Item mail{};
    mail.category = ARMOR;
    mail.enchant2 = A_IMMUNITY; // the runic number, without the runic
    mail.vorpalEnemy = MC_GOBLIN;
    rogue.armor = &mail;
    EXPECT_FALSE(playerImmuneToMonster(goblin));
    rogue.armor = nullptr;
}

} // namespace
} // namespace combattest
