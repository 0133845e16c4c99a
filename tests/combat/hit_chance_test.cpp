// The strength and enchantment adjustments, the hit chance, and a blow that
// lands or misses exactly as the seeded roll says.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/random.h"
#include "items/item.h"

namespace combattest {
namespace {

// Tests melee arithmetic from the bottom up: an item's fixed-point modifiers, a weakened monster's
// adjusted numbers, the percentage made from accuracy and defense, and the attack that rolls
// against it. The tests write straight into the globals player and rogue and into monsters they
// place, so a value set for one expectation holds for the next until it is changed back.
// Fixed-point figures count 65536 as one, which makes 229376 read 3.5. Where chance matters, the
// generator is reseeded so that a roll can be known beforehand.
struct StrengthRow {
    const char *name;
    int16_t strength;
    int16_t weakness;
    uint16_t category;
    int16_t enchant;
    int16_t required;
    FixedPoint modifier;  // s / 4 above the requirement, s x 5 / 2 at or below it
    FixedPoint net;
};

TEST_F(CombatTest, StrengthModifierAndNetEnchantFollowTheirFormulas) {
    const StrengthRow rows[] = {
        {"two points to spare", 12, 0, WEAPON, 3, 10, 32768, 229376},        // 2/4 = 0.5; 3.5
        {"three points to spare", 15, 0, ARMOR, 0, 12, 49152, 49152},        // 0.75
        {"exactly strong enough", 12, 0, WEAPON, 1, 12, 0, 65536},
        {"two points short", 12, 0, WEAPON, 0, 14, -327680, -327680},         // -2 x 2.5 = -5
        {"weakness counts as missing strength", 12, 1, ARMOR, -1, 13, -327680, -393216}, // -1 - 5
        {"a ring takes no strength modifier", 12, 0, RING, 2, 20, -1310720, 131072},     // -8 x 2.5 = -20; 2
        {"enchantment stops at 50", 12, 0, WEAPON, 60, 12, 0, 50 * 65536},
        {"and at -20", 12, 0, WEAPON, -10, 20, -1310720, -20 * 65536},        // -10 - 20 = -30
    };
    for (const StrengthRow &row : rows) {
        SCOPED_TRACE(row.name);
        rogue.strength = row.strength;
        player.weaknessAmount = row.weakness;
        Item item{};
        item.category = row.category;
        item.enchant1 = row.enchant;
        item.strengthRequired = row.required;
        EXPECT_EQ(fp_strengthModifier(&item), row.modifier);
        // The modifier joins the enchantment for weapons and armour, and the sum is then held
        // between -20 and 50, so 60 + 0 comes out as 50. A ring's net is its bare enchantment.
        EXPECT_EQ(fp_netEnchant(&item), row.net);
    }
}

TEST_F(CombatTest, WeaknessLowersAMonstersAccuracyDefenseAndDamage) {
    Creature *ogre = monsterAt(5, 3, "ogre", MK_OGRE);
    ogre->info.accuracy = 125;
    ogre->info.defense = 60;
    EXPECT_EQ(monsterAccuracyAdjusted(ogre), 125);
    EXPECT_EQ(monsterDefenseAdjusted(ogre), 60);
    EXPECT_EQ(fp_monsterDamageAdjustmentAmount(ogre), FP_ONE);
    ogre->weaknessAmount = 2; // three points of enchantment lost: 1.065^-3
    EXPECT_EQ(monsterAccuracyAdjusted(ogre), 125 * fp_accuracyFraction(-3 * FP_ONE) / FP_ONE);
    // A literal beside the formula, so that an error inside fp_accuracyFraction would show too:
    // 125 x 0.828 = 103.5, cut to 103.
    EXPECT_EQ(monsterAccuracyAdjusted(ogre), 103);
    EXPECT_EQ(monsterDefenseAdjusted(ogre), 10);
    EXPECT_EQ(fp_monsterDamageAdjustmentAmount(ogre), fp_damageFraction(-3 * FP_ONE));
    // Two points of weakness took 50 off the defense; a third at that rate would leave 60 - 75 =
    // -15, so the floor is what shows here.
    ogre->weaknessAmount = 3;
    EXPECT_EQ(monsterDefenseAdjusted(ogre), 0) << "never below 0";
    // The player's defense is the armour's, untouched by weakness; the player's damage too.
    player.info.defense = 30;
    player.weaknessAmount = 4;
    EXPECT_EQ(monsterDefenseAdjusted(&player), 30);
    EXPECT_EQ(fp_monsterDamageAdjustmentAmount(&player), FP_ONE);
}

TEST_F(CombatTest, HitProbabilityWeighsAccuracyAgainstDefense) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    EXPECT_EQ(hitProbability(&player, goblin), 100);
    goblin->info.defense = 70; // 0.877347265^7 of 100
    EXPECT_EQ(hitProbability(&player, goblin), 40);
    goblin->status[STATUS_STUCK] = 3;
    EXPECT_EQ(hitProbability(&player, goblin), 100) << "a stuck defender";
    goblin->status[STATUS_STUCK] = 0;
    goblin->bookkeepingFlags |= BK_SEIZED;
    EXPECT_EQ(hitProbability(&player, goblin), 40) << "seized, but not by this attacker";
    // The sure hit on a seized defender needs both flags, BK_SEIZED on it and BK_SEIZING on the
    // attacker.
    player.bookkeepingFlags |= BK_SEIZING;
    EXPECT_EQ(hitProbability(&player, goblin), 100);
    player.bookkeepingFlags &= ~BK_SEIZING;
    goblin->bookkeepingFlags &= ~BK_SEIZED;
    goblin->info.defense = 2000;
    EXPECT_EQ(hitProbability(&player, goblin), 0);
    goblin->info.defense = -50;
    EXPECT_EQ(hitProbability(&player, goblin), 100) << "negative defense counts as none";

    // A weapon's accuracy comes from its net enchantment: +3 makes 100 into 120, then clamped.
    Item sword{};
    sword.category = WEAPON;
    sword.enchant1 = 3;
    sword.strengthRequired = 12;
    rogue.weapon = &sword;
    goblin->info.defense = 70;
    // The clamp to 100 falls on the final chance, not on the accuracy: 120 x 0.400 gives 48, where
    // accuracy cut to 100 first would give 40.
    EXPECT_EQ(hitProbability(&player, goblin), 120 * fp_defenseFraction(70) / FP_ONE);
    // The sword is a local of this test, so the global pointer must let go of it before it goes
    // out of scope.
    rogue.weapon = nullptr;
}

// One blow against a defender hit 40 times in 100: the roll drawn from the
// seed decides, and nothing else is drawn before it.
TEST_F(CombatTest, ABlowLandsOrMissesAsTheSeededRollSays) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->info.defense = 70;
    ASSERT_EQ(hitProbability(&player, goblin), 40);
    bool sawHit = false;
    bool sawMiss = false;
    for (uint32_t seed = 1; seed < 100 && !(sawHit && sawMiss); seed++) {
        seedRandomGenerator(seed);
        const bool expectHit = rand_range(0, 99) < 40;
        if ((expectHit && sawHit) || (!expectHit && sawMiss)) {
            continue;
        }
        SCOPED_TRACE(seed);
        goblin->currentHP = 20;
        combatText[0] = '\0';
        // Seeding again makes attack draw the very number just predicted; a draw added ahead of
        // the hit roll would shift the sequence and break the match.
        seedRandomGenerator(seed);
        EXPECT_EQ(attack(&player, goblin, false), expectHit);
        if (expectHit) {
            EXPECT_EQ(goblin->currentHP, 17);
            EXPECT_EQ(combatTextNow(), "you punch the goblin");
            sawHit = true;
        } else {
            EXPECT_EQ(goblin->currentHP, 20);
            EXPECT_EQ(combatTextNow(), "you missed the goblin");
            sawMiss = true;
        }
    }
    // Without this the test could pass having seen only hits or only misses in its 99 seeds.
    EXPECT_TRUE(sawHit && sawMiss);
}

TEST_F(CombatTest, AStuckParalysedOrCaptiveDefenderIsHitWithoutARoll) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    goblin->info.defense = 2000; // otherwise never hit
    struct Row {
        const char *name;
        void (*hold)(Creature *);
    };
    const Row rows[] = {
        {"stuck", [](Creature *m) { m->status[STATUS_STUCK] = 5; }},
        {"paralysed", [](Creature *m) { m->status[STATUS_PARALYZED] = 5; }},
        {"captive", [](Creature *m) { m->bookkeepingFlags |= BK_CAPTIVE; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's hold must be lifted, or it would earn the hit in place of the one
        // under test.
        goblin->status[STATUS_STUCK] = goblin->status[STATUS_PARALYZED] = 0;
        goblin->bookkeepingFlags &= ~BK_CAPTIVE;
        row.hold(goblin);
        seedRandomGenerator(7);
        EXPECT_TRUE(attackHit(&player, goblin));
        // Had attackHit drawn a number, this would be the second after seed 7 and would be
        // compared below with the first.
        const int32_t next = rand_range(0, 99);
        seedRandomGenerator(7);
        EXPECT_EQ(next, rand_range(0, 99)) << "nothing was drawn";
    }
}

} // namespace
} // namespace combattest
