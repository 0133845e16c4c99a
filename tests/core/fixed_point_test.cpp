// The fixed-point square root and the enchantment formulas: their telling
// values, limits and clamps, one row per case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "shell/game_state.h"

namespace {

// Compares computed results with numbers written out by hand in tables, then sweeps whole ranges
// for properties such as bounds, clamping and a steady fall. Fixed-point values hold 1.0 as
// FP_ONE, and fp() turns a plain number into that form for the rows; the charm formulas take whole
// enchantment levels instead. The square root sweeps measure against wholeRoot, an exact integer
// root, by way of withinOneUnit. Tests that draw random numbers seed the generator first, and the
// enchant increment test puts the global state it changes back. Table loops use EXPECT, so one
// wrong row does not hide those after it.
constexpr FixedPoint fp(double whole) {
    return static_cast<FixedPoint>(whole * FP_ONE); // exact for the halves and quarters used here
}

// ---- fp_sqrt ----

struct SqrtCase {
    uint32_t argument;
    uint32_t root;
};

// The expected roots are cut to whole units, not rounded: the root of 2 is 92681.9 units and the
// row says 92681. Zero has its row here because both sweeps below start above it.
TEST(FixedPointSqrt, TellingValues) {
    const SqrtCase cases[] = {
        {0, 0},
        {FP_ONE, FP_ONE},
        {4 * FP_ONE, 2 * FP_ONE},
        {9 * FP_ONE, 196607}, // one unit short of 3
        {2 * FP_ONE, 92681},
        {1, 256},             // 1/65536 has the root 1/256
        {FP_ONE / 4, FP_ONE / 2},
        {FP_ONE / 2 - 1, 46340},
    };
    for (const SqrtCase &c : cases) {
        EXPECT_EQ(fp_sqrt(c.argument), c.root) << "argument " << c.argument;
    }
}

// The whole root of a 64-bit number, exactly (the double only starts it).
uint64_t wholeRoot(uint64_t n) {
    // The double root may land a unit off after rounding, so the two loops correct it: down while
    // the square is too large, then up while the next square still fits. The caller passes a
    // 32-bit number shifted left by 16, so n stays below 2^48, r stays below 2^24 or so, and the
    // squares cannot overflow 64 bits.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) {
        r--;
    }
    while ((r + 1) * (r + 1) <= n) {
        r++;
    }
    return r;
}

// Whether x is within one unit of the root of u in 16.16, the whole part of
// sqrt(u x 2^16). (The truncating Newton steps settle on either neighbour of
// it, so the true real root may lie up to two units away.)
bool withinOneUnit(uint32_t u, uint32_t x) {
    // Widening to 64 bits before the shift keeps the upper 16 bits of u. For u = 9 x 65536 the
    // shifted value is 9 x 2^32 and the root 196608, so the 196607 that fp_sqrt gives passes. Both
    // sides are signed so that a result below the root gives -1 and not a huge unsigned number.
    const int64_t root = static_cast<int64_t>(wholeRoot(static_cast<uint64_t>(u) << 16));
    return std::abs(static_cast<int64_t>(x) - root) <= 1;
}

// Tries each argument from 1 to 32768, with no gaps. ASSERT ends the test at the first miss, which
// keeps a broken root from printing thousands of failures.
TEST(FixedPointSqrt, ConvergesBelowOneHalfEverywhere) {
    for (uint32_t u = 1; u <= FP_ONE / 2; u++) {
        const uint32_t x = fp_sqrt(u);
        ASSERT_TRUE(withinOneUnit(u, x)) << "fp_sqrt(" << u << ") = " << x;
    }
}

TEST(FixedPointSqrt, ConvergesAboveOneHalfInAStridedSweep) {
    // A stride that is odd and not a power of two meets every bit pattern of
    // the low bits; the edges of each power of two are checked as well.
    for (uint64_t u = FP_ONE / 2; u <= UINT32_MAX; u += 1021) {
        // The counter is 64 bits wide because a 32-bit one would wrap past UINT32_MAX and the loop
        // would never end. The loop condition keeps u within 32 bits, so the cast loses nothing.
        // This makes about 4.2 million calls.
        const uint32_t x = fp_sqrt(static_cast<uint32_t>(u));
        ASSERT_TRUE(withinOneUnit(static_cast<uint32_t>(u), x)) << "fp_sqrt(" << u << ") = " << x;
    }
    for (int bit = 0; bit < 32; bit++) {
        for (int64_t offset = -2; offset <= 2; offset++) {
            // Signed 64-bit arithmetic lets the offsets reach below zero near the small powers:
            // for bit 0 the values are -1, 0, 1, 2 and 3, and the first two are skipped.
            const int64_t u = (int64_t{1} << bit) + offset;
            if (u < 1 || u > UINT32_MAX) {
                continue;
            }
            const uint32_t x = fp_sqrt(static_cast<uint32_t>(u));
            EXPECT_TRUE(withinOneUnit(static_cast<uint32_t>(u), x)) << "fp_sqrt(" << u << ") = " << x;
        }
    }
    // The largest argument needs its own check: the bit edges end at 2^31 + 2, and the strided
    // sweep, stepping by 1021 from 32768, ends 11 short of UINT32_MAX.
    EXPECT_TRUE(withinOneUnit(UINT32_MAX, fp_sqrt(UINT32_MAX)));
}

// ---- the plain formulas ----

struct FormulaCase {
    std::string name;
    // The wrapper converts each formula's own return type to int64_t, so one table can hold small
    // results such as 3 next to large ones such as 5329316.
    std::function<int64_t(FixedPoint)> formula;
    FixedPoint enchant;
    int64_t expected;
};

TEST(FixedPointFormulas, TellingRows) {
    // Defence is whole tenths of armour points, not fixed point; its rows give it in `enchant`.
    const auto defenseFraction = [](FixedPoint d) { return fp_defenseFraction(static_cast<int32_t>(d)); };
    // Rows at the end of a clamped range come in pairs that expect the same number, one on the
    // limit and one beyond it: damageFraction gives 1527426 at both 50 and 70, and 18598 at both
    // -20 and -35. Results are cut, not rounded: staffProtection at 3 is 50 x 1.53 = 76.5 and the
    // row says 76. When a formula or its limits change, both rows of a pair must change together.
    const std::vector<FormulaCase> cases = {
        {"staffDamageLow", fp_staffDamageLow, fp(2), 3},
        {"staffDamageHigh", fp_staffDamageHigh, fp(2), 9},
        {"staffDamageLow", fp_staffDamageLow, fp(3), 3},
        {"staffDamageHigh", fp_staffDamageHigh, fp(3), 11},
        {"staffDamageLow", fp_staffDamageLow, fp(-3), -1}, // -0.75 rounds toward zero, then floors
        {"staffBlinkDistance", fp_staffBlinkDistance, fp(2), 6},
        {"staffBlinkDistance", fp_staffBlinkDistance, fp(2.75), 7},
        {"staffHasteDuration", fp_staffHasteDuration, fp(3), 12},
        {"staffBladeCount", fp_staffBladeCount, fp(3), 4},
        {"staffDiscordDuration", fp_staffDiscordDuration, fp(2.5), 10},
        {"staffEntrancementDuration", fp_staffEntrancementDuration, fp(4), 12},
        {"staffProtection", fp_staffProtection, fp(2), 50},
        {"staffProtection", fp_staffProtection, fp(3), 76},
        {"staffProtection", fp_staffProtection, fp(17), 29467},
        {"staffProtection", fp_staffProtection, fp(0), 50},       // below the table: its first entry
        {"staffProtection", fp_staffProtection, fp(18), 32767},   // 45086 does not fit: stops at the top
        {"staffPoison", fp_staffPoison, fp(2), 5},
        {"staffPoison", fp_staffPoison, fp(4), 8},                // 5 x 1.69
        {"ringWisdom", fp_ringWisdomMultiplier, fp(-1), 7},
        {"ringWisdom", fp_ringWisdomMultiplier, fp(0), 10},
        {"ringWisdom", fp_ringWisdomMultiplier, fp(1), 12},       // the entry for 1.3 is just below it
        {"ringWisdom", fp_ringWisdomMultiplier, fp(2), 16},
        {"ringWisdom", fp_ringWisdomMultiplier, fp(27), 11925},
        {"ringWisdom", fp_ringWisdomMultiplier, fp(30), 11925},   // capped at 27
        {"ringWisdom", fp_ringWisdomMultiplier, fp(-10), 0},
        {"ringWisdom", fp_ringWisdomMultiplier, fp(-15), 0},
        {"charmHealing", fp_charmHealing, fp(1), 20},
        {"charmHealing", fp_charmHealing, fp(6), 100},            // not 120
        {"charmHealing", fp_charmHealing, fp(-1), 0},
        {"charmShattering", fp_charmShattering, fp(3), 7},
        {"charmGuardianLifespan", fp_charmGuardianLifespan, fp(3), 10},
        {"charmNegationRadius", fp_charmNegationRadius, fp(2), 7},
        {"charmProtection", fp_charmProtection, fp(0), 150},
        {"charmProtection", fp_charmProtection, fp(1), 202},
        {"charmProtection", fp_charmProtection, fp(17), 24647},
        {"charmProtection", fp_charmProtection, fp(18), 32767},   // 33273 does not fit
        {"weaponParalysisDuration", fp_weaponParalysisDuration, fp(5), 4},
        {"weaponParalysisDuration", fp_weaponParalysisDuration, fp(-3), 2},
        {"weaponConfusionDuration", fp_weaponConfusionDuration, fp(1), 3},
        {"weaponConfusionDuration", fp_weaponConfusionDuration, fp(5), 7},
        {"weaponForceDistance", fp_weaponForceDistance, fp(0), 4},
        {"weaponForceDistance", fp_weaponForceDistance, fp(-5), 4},
        {"weaponForceDistance", fp_weaponForceDistance, fp(3), 8},
        {"weaponSlowDuration", fp_weaponSlowDuration, fp(0), 3},
        {"weaponSlowDuration", fp_weaponSlowDuration, fp(5), 16},  // 7 x 7 / 3
        {"weaponSlowDuration", fp_weaponSlowDuration, fp(2.5), 6}, // 4.5 x 4 / 3
        {"weaponImageCount", fp_weaponImageCount, fp(0), 1},
        {"weaponImageCount", fp_weaponImageCount, fp(9), 3},
        {"weaponImageCount", fp_weaponImageCount, fp(40), 7},
        {"weaponImageDuration", fp_weaponImageDuration, fp(0), 3},
        {"weaponImageDuration", fp_weaponImageDuration, fp(-7), 3},
        {"weaponImageDuration", fp_weaponImageDuration, fp(33), 3},
        {"armorReprisalPercent", fp_armorReprisalPercent, fp(0), 5},
        {"armorReprisalPercent", fp_armorReprisalPercent, fp(3), 15},
        {"armorAbsorptionMax", fp_armorAbsorptionMax, fp(-2), 1},
        {"armorAbsorptionMax", fp_armorAbsorptionMax, fp(4.5), 4},
        {"armorImageCount", fp_armorImageCount, fp(2), 1},
        {"armorImageCount", fp_armorImageCount, fp(30), 5},
        {"reflectionChance", fp_reflectionChance, fp(0), 4},      // below the table: q taken as 1
        {"reflectionChance", fp_reflectionChance, fp(1), 16},     // entry 0.85 floors just below
        {"reflectionChance", fp_reflectionChance, fp(4), 48},
        {"reflectionChance", fp_reflectionChance, fp(50), 100},
        {"turnsForFullRegen", fp_turnsForFullRegenInThousandths, fp(0), 302000},
        {"turnsForFullRegen", fp_turnsForFullRegenInThousandths, fp(-10), 5329316},
        {"turnsForFullRegen", fp_turnsForFullRegenInThousandths, fp(-30), 5329316},
        {"turnsForFullRegen", fp_turnsForFullRegenInThousandths, fp(39), 2000},
        {"turnsForFullRegen", fp_turnsForFullRegenInThousandths, fp(80), 2000},
        {"damageFraction", fp_damageFraction, fp(0), FP_ONE},
        {"damageFraction", fp_damageFraction, fp(-20), 18598},
        {"damageFraction", fp_damageFraction, fp(-35), 18598},
        {"damageFraction", fp_damageFraction, fp(50), 1527426},
        {"damageFraction", fp_damageFraction, fp(70), 1527426},
        {"accuracyFraction", fp_accuracyFraction, fp(0), FP_ONE},
        {"accuracyFraction", fp_accuracyFraction, fp(50), 1527426},
        {"defenseFraction", defenseFraction, 0, FP_ONE},
        {"defenseFraction", defenseFraction, 500, 94},
        {"defenseFraction", defenseFraction, 2000, 94},
        {"defenseFraction", defenseFraction, -200, 897530},
        {"defenseFraction", defenseFraction, -500, 897530},
    };
    for (const FormulaCase &row : cases) {
        // The enchantment is printed as a decimal. The defence rows go through the same division,
        // so a failure at 500 tenths reads as about 0.0076.
        EXPECT_EQ(row.formula(row.enchant), row.expected)
            << row.name << " at " << static_cast<double>(row.enchant) / FP_ONE;
    }
}

TEST(FixedPointFormulas, AccuracyFollowsDamageEverywhere) {
    // The range runs five levels past -20 and 50, where the damage rows above stop changing, so
    // the clamped ends are compared too. A step of 1237 units is much smaller than a quarter level
    // (16384), so many values between quarters are met.
    for (FixedPoint e = fp(-25); e <= fp(55); e += 1237) {
        ASSERT_EQ(fp_accuracyFraction(e), fp_damageFraction(e)) << e;
    }
}

TEST(FixedPointFormulas, DefenseFractionFallsWithDefense) {
    // Each value is compared with its successor, so the last pair is 499 and 500. Equal neighbours
    // pass; only a rise in the fraction as defence grows fails.
    for (int32_t d = -199; d < 500; d++) {
        ASSERT_GE(fp_defenseFraction(d), fp_defenseFraction(d + 1)) << d;
    }
}

TEST(FixedPointFormulas, StaffDamageAtTwoIsUniformOverThreeToNine) {
    seedRandomGenerator(17);
    // Indexed by the damage itself, so the two ASSERTs must come before the write: they end the
    // test before a value outside 3 to 9 could index past the array. The second loop then needs
    // all seven values to have turned up in the 2000 draws.
    bool seen[12] = {};
    for (int i = 0; i < 2000; i++) {
        const int16_t damage = fp_staffDamage(fp(2));
        ASSERT_GE(damage, 3);
        ASSERT_LE(damage, 9);
        seen[damage] = true;
    }
    for (int d = 3; d <= 9; d++) {
        EXPECT_TRUE(seen[d]) << d;
    }
}

TEST(FixedPointFormulas, StaffDamageAtThreeIsTwoDiceOverThreeToEleven) {
    seedRandomGenerator(18);
    std::vector<int16_t> direct;
    for (int i = 0; i < 200; i++) {
        direct.push_back(randClumpedRange(3, 11, 2));
    }
    // Seeding again with the same number replays the sequence, so fp_staffDamage must give the
    // same 200 values as the direct calls. This holds only while it draws from the generator
    // exactly as randClumpedRange(3, 11, 2) does; one extra draw would shift everything after it.
    seedRandomGenerator(18);
    for (int16_t expected : direct) {
        ASSERT_EQ(fp_staffDamage(fp(3)), expected);
    }
}

// ---- charms ----

enum : int16_t { HEALTH, PROTECTION, HASTE, FIRE_IMMUNITY, INVISIBILITY, TELEPATHY, LEVITATION,
                 // The order matters, since these values are passed as the charm kind: HEALTH is 0
                 // and NEGATION is 11. CHARM_KINDS, 12, serves only as the end of the loop over
                 // kinds.
                 SHATTERING, GUARDIAN, TELEPORTATION, RECHARGING, NEGATION, CHARM_KINDS };

struct CharmCase {
    const char *name;
    int16_t kind;
    int16_t enchant;
    int16_t duration;
    int16_t rechargeDelay;
};

TEST(CharmFormulas, DurationsAndRechargeDelays) {
    // Some delays are one less than plain arithmetic suggests. For haste at 1, 800 x 0.65 is 520,
    // but 0.65 in fixed point is cut to 42598/65536, so the product is 519.995 and becomes 519;
    // the duration of 8 is then added.
    const CharmCase cases[] = {
        {"health", HEALTH, 1, 0, 1374},
        {"health", HEALTH, 2, 0, 756},
        {"health", HEALTH, 50, 0, 1},             // the delay never falls below 1
        {"protection", PROTECTION, 3, 0, 215},    // 1000 x 0.6^3, from an entry just below 0.216
        {"haste", HASTE, 1, 8, 8 + 519},          // the level-1 duration counts for enchantment 1
        {"haste", HASTE, 3, 12, 10 + 219},        // duration of level 2 plus 800 x 0.65^3
        {"fire immunity", FIRE_IMMUNITY, 1, 12, 12 + 479},
        {"telepathy", TELEPATHY, 3, 48, 39 + 219},
        {"shattering", SHATTERING, 2, 0, 899},
        {"guardian", GUARDIAN, 2, 0, 342},
        {"recharging", RECHARGING, 1, 0, 5499},
        {"negation", NEGATION, 50, 0, 1},
    };
    for (const CharmCase &c : cases) {
        EXPECT_EQ(charmEffectDuration(c.kind, c.enchant), c.duration) << c.name << " " << c.enchant;
        EXPECT_EQ(charmRechargeDelay(c.kind, c.enchant), c.rechargeDelay) << c.name << " " << c.enchant;
    }
}

TEST(CharmFormulas, EnchantmentIsClampedToOneThroughFifty) {
    for (int16_t kind = HEALTH; kind < CHARM_KINDS; kind++) {
        // Adds the kind number to the failure messages in this loop body, which would otherwise
        // not tell which charm failed.
        SCOPED_TRACE(kind);
        EXPECT_EQ(charmEffectDuration(kind, 60), charmEffectDuration(kind, 50));
        EXPECT_EQ(charmEffectDuration(kind, 0), charmEffectDuration(kind, 1));
        EXPECT_EQ(charmEffectDuration(kind, -4), charmEffectDuration(kind, 1));
        EXPECT_EQ(charmRechargeDelay(kind, 99), charmRechargeDelay(kind, 50));
        EXPECT_EQ(charmRechargeDelay(kind, -1), charmRechargeDelay(kind, 1));
        for (int16_t enchant = 1; enchant <= 50; enchant++) {
            EXPECT_GE(charmRechargeDelay(kind, enchant), 1);
            EXPECT_GE(charmEffectDuration(kind, enchant), 0);
        }
    }
}

TEST(CharmFormulas, SteepDurationsStopAtTheLargestValue) {
    // The result has to stop at the top of a signed 16-bit number; wrapped to 16 bits, 63703 would
    // come out as -1833.
    EXPECT_EQ(charmEffectDuration(HASTE, 50), 32767); // 7 x 1.2^50 is 63703
}

// ---- runic weapons ----

struct RunicCase {
    const char *name;
    int16_t runic;
    int16_t lower, upper;
    bool stagger, quickly;
    FixedPoint enchant;
    int16_t chance;
};

TEST(RunicWeaponChance, Rows) {
    // Runics 7, 8 and 9 expect 0, 15 and 15, whatever the sign of the enchantment, while the lower
    // numbers vary with damage range, speed flags and enchantment. In the last row, 32770 squeezed
    // into 16 bits would be -32766, a strongly negative enchantment, and the chance would drop to
    // the minimum instead of 100.
    const RunicCase cases[] = {
        {"slaying", 7, 7, 9, false, false, fp(10), 0},
        {"mercy", 8, 7, 9, false, false, fp(3), 15},
        {"plenty", 9, 7, 9, false, false, fp(-3), 15},
        {"speed sword +3", 0, 7, 9, false, false, fp(3), 24},
        {"quietus dagger +0", 1, 3, 4, false, false, 0, 1},
        {"quietus dagger -3", 1, 3, 4, false, false, fp(-3), 1},
        {"paralysis mace +5", 2, 16, 20, true, false, fp(5), 32},
        {"slowing war hammer +2", 4, 25, 35, true, false, fp(2), 8},
        {"multiplicity rapier +10", 3, 3, 5, false, true, fp(10), 47},
        {"confusion rapier +4", 5, 3, 5, false, true, fp(4), 16},
        {"force broadsword +50", 6, 14, 22, false, false, fp(50), 50}, // at least the enchantment
        {"speed rapier +50", 0, 3, 5, false, true, fp(50), 100}, // a certain hit stays certain
        {"quietus dart +1.5", 1, 2, 4, false, false, fp(1.5), 8},
        {"speed dagger +1000", 0, 3, 4, false, false, fp(1000), 100},
        {"speed dagger +32770", 0, 3, 4, false, false, fp(32770), 100}, // beyond 16 bits: no wrap to 1
    };
    for (const RunicCase &c : cases) {
        EXPECT_EQ(runicWeaponChanceFor(c.runic, c.lower, c.upper, c.stagger, c.quickly, c.enchant), c.chance)
            << c.name;
    }
}

TEST(RunicWeaponChance, StaysBetweenOneAndOneHundredForGoodRunics) {
    // Stops before 7 because slaying expects 0 and would break the lower bound. The quarter steps
    // from -20 to 50 give 281 enchantments, each tried with all four flag combinations.
    for (int16_t runic = 0; runic < 7; runic++) {
        for (FixedPoint e = fp(-20); e <= fp(50); e += FP_ONE / 4) {
            for (bool stagger : {false, true}) {
                for (bool quickly : {false, true}) {
                    const int16_t chance = runicWeaponChanceFor(runic, 3, 5, stagger, quickly, e);
                    ASSERT_GE(chance, 1);
                    ASSERT_LE(chance, 100);
                }
            }
        }
    }
}

TEST(RunicWeaponChance, ReadsTheItem) {
    Item rapier{};
    rapier.category = WEAPON;
    rapier.kind = RAPIER;
    rapier.flags = ITEM_RUNIC | ITEM_ATTACKS_QUICKLY | ITEM_LUNGE_ATTACKS;
    rapier.damage = {.lower = 3, .upper = 5, .clump = 1};
    rapier.enchant2 = 3; // multiplicity
    // The same numbers as the multiplicity rapier row above, now taken from an item. Passing true
    // makes the function use the given enchantment, here 10.
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), 47);
    // The kind's row decides, not the item's own copy of the damage.
    rapier.damage = {.lower = 30, .upper = 50, .clump = 1};
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), 47);
    rapier.kind = WAR_HAMMER; // 25-35: the heaviest damage, the weakest runic
    // Only the kind has changed: the item still carries the quick-attack flag and no stagger flag,
    // so the expected call passes false and true with the war hammer's 25-35 range.
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), runicWeaponChanceFor(3, 25, 35, false, true, fp(10)));
    rapier.kind = NUMBER_WEAPON_KINDS;
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), 0);
    rapier.kind = RAPIER;
    rapier.damage = {.lower = 3, .upper = 5, .clump = 1};
    rapier.enchant1 = 4;
    rapier.enchant2 = 5; // confusion
    // With false the function works from the item's net enchantment and the 0 passed in is
    // ignored. Setting enchant1 to 4 beforehand lets the two differ.
    EXPECT_EQ(runicWeaponChance(&rapier, false, 0),
              runicWeaponChanceFor(5, 3, 5, false, true, fp_netEnchant(&rapier)));
    rapier.enchant2 = 7;
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), 0);
    rapier.enchant2 = 9;
    EXPECT_EQ(runicWeaponChance(&rapier, true, fp(10)), 15);
}

// ---- domination and enchanting ----

struct DominateCase {
    int16_t currentHP, maxHP, chance;
};

TEST(WandDominate, Rows) {
    // Below a fifth of maximum health the chance is 100; from there on it is the missing share of
    // health in percent, cut to a whole number. So 19 of 100 gives 100 but 20 of 100 gives 80, and
    // 2 of 7 gives 500 / 7 = 71.
    const DominateCase cases[] = {
        {10, 100, 100}, {19, 100, 100}, {20, 100, 80}, {50, 100, 50}, {100, 100, 0},
        {120, 100, 0}, // above maximum: not below 0
        {1, 7, 100}, {2, 7, 71},
        {0, 0, 0},     // no maximum: nothing to dominate, and no division by zero
    };
    for (const DominateCase &c : cases) {
        EXPECT_EQ(wandDominateChance(c.currentHP, c.maxHP), c.chance) << c.currentHP << "/" << c.maxHP;
    }
    Creature monst{};
    monst.currentHP = 30;
    monst.info.maxHP = 40;
    // Checks that the creature's own fields reach the formula: 10 of 40 points are missing, which
    // is 25 percent.
    EXPECT_EQ(wandDominate(&monst), 25);
}

TEST(EnchantIncrement, Rows) {
    struct Case {
        const char *name;
        uint16_t category;
        int16_t strengthRequired;
        int16_t strength, weakness;
        FixedPoint increment;
    };
    // Weakness is taken off strength before the comparison: 16 - 3 = 13 falls short of 14, so that
    // armour gains 3.5 like the sword held with strength 12. Meeting the requirement exactly
    // counts as strong enough and gives 1.25.
    const Case cases[] = {
        {"weak for the sword", WEAPON, 14, 12, 0, fp(3.5)},
        {"strong enough", WEAPON, 14, 14, 0, fp(1.25)},
        {"weakened below", ARMOR, 14, 16, 3, fp(3.5)},
        {"armour without requirement", ARMOR, 0, 5, 0, FP_ONE},
        {"ring", RING, 0, 12, 0, FP_ONE},
        {"staff ignores strength", STAFF, 14, 3, 0, FP_ONE},
    };
    // The formula reads strength and weakness from globals, so both are saved here and restored
    // after the loop; otherwise later tests in the same process would run with the last row's
    // values. The loop uses EXPECT and not ASSERT, so a failing row cannot return before the
    // restore.
    const GameState savedRogue = rogue;
    const int16_t savedWeakness = player.weaknessAmount;
    for (const Case &c : cases) {
        Item item{};
        item.category = c.category;
        item.strengthRequired = c.strengthRequired;
        rogue.strength = c.strength;
        player.weaknessAmount = c.weakness;
        EXPECT_EQ(fp_enchantIncrement(&item), c.increment) << c.name;
    }
    rogue = savedRogue;
    player.weaknessAmount = savedWeakness;
}

} // namespace
