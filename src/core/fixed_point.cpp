// The fixed-point square root and every enchantment formula. The powers they
// need come from the exact tables of power_tables.cpp.
#include "core/fixed_point.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "combat/attack.h"
#include "core/power_tables.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "shell/game_state.h"

// The whole part of a fixed-point value (toward minus infinity).
static inline int64_t wholePart(FixedPoint x) {
    return x >> FP_BASE;
}

// Results are 16-bit; the steep powers overflow that at enchantments the game
// can reach only by long enchanting, so they stop at the largest value rather
// than wrap round to nonsense.
static inline int16_t saturate16(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// An entry of a power table, the index held to the table (the game never
// makes items whose enchantment would reach beyond it).
static inline FixedPoint tableEntry(std::span<const FixedPoint> table, int64_t index) {
    return table[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(table.size()) - 1))];
}

uint32_t fp_sqrt(uint32_t u) {
    if (u == 0) {
        return 0;
    }
    const int e = FP_BASE - std::countl_zero(u); // the value lies in [2^(e-1), 2^e)
    // First estimate FP_ONE x 2^floor(e/2), within a factor of two of the root.
    // Below one half (e < 0) the same rule is carried on downward: starting
    // from FP_ONE there, as above one, the four Newton steps below would only
    // halve the estimate each time and end far above the root.
    uint32_t x;
    if (e >= 0) {
        x = static_cast<uint32_t>(FP_ONE) << (e / 2);
    } else {
        x = static_cast<uint32_t>(FP_ONE) >> ((1 - e) / 2);
    }
    for (int step = 0; step < 4; step++) {
        x = static_cast<uint32_t>((static_cast<uint64_t>(u) << 15) / x) + x / 2;
    }
    return x;
}

// ---- Staffs ----

int16_t fp_staffDamageLow(FixedPoint enchant) {
    return saturate16(wholePart((enchant + 2 * FP_ONE) * 3 / 4));
}

int16_t fp_staffDamageHigh(FixedPoint enchant) {
    return saturate16(wholePart(4 * FP_ONE + 5 * enchant / 2));
}

int16_t fp_staffDamage(FixedPoint enchant) {
    return randClumpedRange(fp_staffDamageLow(enchant), fp_staffDamageHigh(enchant),
                            saturate16(1 + wholePart(enchant / 3)));
}

int16_t fp_staffBlinkDistance(FixedPoint enchant) {
    return saturate16(2 + wholePart(enchant * 2));
}

int16_t fp_staffHasteDuration(FixedPoint enchant) {
    return saturate16(wholePart(enchant * 4));
}

int16_t fp_staffBladeCount(FixedPoint enchant) {
    return saturate16(wholePart(enchant * 3 / 2));
}

int16_t fp_staffDiscordDuration(FixedPoint enchant) {
    return saturate16(wholePart(enchant * 4));
}

int16_t fp_staffEntrancementDuration(FixedPoint enchant) {
    return saturate16(wholePart(enchant * 3));
}

int16_t fp_staffProtection(FixedPoint enchant) {
    return saturate16(wholePart(50 * tableEntry(staffProtectionPowerTable, wholePart(enchant) - 2)));
}

int16_t fp_staffPoison(FixedPoint enchant) {
    return saturate16(wholePart(5 * tableEntry(staffPoisonPowerTable, wholePart(enchant) - 2)));
}

// ---- Rings ----

int16_t fp_ringWisdomMultiplier(FixedPoint enchant) {
    const int64_t m = std::min<int64_t>(wholePart(enchant), 27);
    return saturate16(wholePart(10 * tableEntry(ringWisdomPowerTable, m + 10)));
}

// ---- Charms ----

int16_t fp_charmHealing(FixedPoint enchant) {
    return saturate16(std::clamp<int64_t>(wholePart(enchant * 20), 0, 100));
}

int16_t fp_charmShattering(FixedPoint enchant) {
    return saturate16(4 + wholePart(enchant));
}

int16_t fp_charmGuardianLifespan(FixedPoint enchant) {
    return saturate16(wholePart((2 * FP_ONE + enchant) * 2));
}

int16_t fp_charmNegationRadius(FixedPoint enchant) {
    return saturate16(wholePart(FP_ONE + 3 * enchant));
}

int16_t fp_charmProtection(FixedPoint enchant) {
    return saturate16(wholePart(150 * tableEntry(charmProtectionPowerTable, wholePart(enchant))));
}

// How each charm kind's effect and recharge scale, in the order of the charm
// table. A null table means the charm has no lasting effect (duration 0).
struct CharmPowerRow {
    int32_t effectBase;
    const std::array<FixedPoint, 51> *effectPowers;     // factor^(k + 1)
    int32_t rechargeBase;
    const std::array<FixedPoint, 51> *rechargePowers;   // factor^(k + 1)
};

static const std::array<FixedPoint, 51> *const POWERS_1_2 = &charmDurationPowerTable[0];
static const std::array<FixedPoint, 51> *const POWERS_1_25 = &charmDurationPowerTable[1];
static const std::array<FixedPoint, 51> *const POWERS_0_7 = &charmRechargePowerTable[0];
static const std::array<FixedPoint, 51> *const POWERS_0_65 = &charmRechargePowerTable[1];
static const std::array<FixedPoint, 51> *const POWERS_0_6 = &charmRechargePowerTable[2];
static const std::array<FixedPoint, 51> *const POWERS_0_55 = &charmRechargePowerTable[3];

static const CharmPowerRow charmPowerTable[] = {
    {.effectBase = 3, .effectPowers = nullptr, .rechargeBase = 2500, .rechargePowers = POWERS_0_55},      // health
    {.effectBase = 20, .effectPowers = nullptr, .rechargeBase = 1000, .rechargePowers = POWERS_0_6},      // protection
    {.effectBase = 7, .effectPowers = POWERS_1_2, .rechargeBase = 800, .rechargePowers = POWERS_0_65},    // haste
    {.effectBase = 10, .effectPowers = POWERS_1_25, .rechargeBase = 800, .rechargePowers = POWERS_0_6},   // fire immunity
    {.effectBase = 5, .effectPowers = POWERS_1_2, .rechargeBase = 800, .rechargePowers = POWERS_0_65},    // invisibility
    {.effectBase = 25, .effectPowers = POWERS_1_25, .rechargeBase = 800, .rechargePowers = POWERS_0_65},  // telepathy
    {.effectBase = 10, .effectPowers = POWERS_1_25, .rechargeBase = 800, .rechargePowers = POWERS_0_65},  // levitation
    {.effectBase = 0, .effectPowers = nullptr, .rechargeBase = 2500, .rechargePowers = POWERS_0_6},       // shattering
    {.effectBase = 18, .effectPowers = nullptr, .rechargeBase = 700, .rechargePowers = POWERS_0_7},       // guardian
    {.effectBase = 0, .effectPowers = nullptr, .rechargeBase = 1000, .rechargePowers = POWERS_0_55},      // teleportation
    {.effectBase = 0, .effectPowers = nullptr, .rechargeBase = 10000, .rechargePowers = POWERS_0_55},     // recharging
    {.effectBase = 0, .effectPowers = nullptr, .rechargeBase = 2500, .rechargePowers = POWERS_0_6},       // negation
};
constexpr int CHARM_KIND_COUNT = 12;
static_assert(sizeof(charmPowerTable) / sizeof(charmPowerTable[0]) == CHARM_KIND_COUNT,
              "one row per charm kind");

int16_t charmEffectDuration(int16_t kind, int16_t enchant) {
    if (kind < 0 || kind >= CHARM_KIND_COUNT || charmPowerTable[kind].effectPowers == nullptr) {
        return 0;
    }
    const int64_t level = std::clamp<int64_t>(enchant, 1, 50);
    const CharmPowerRow &row = charmPowerTable[kind];
    return saturate16(wholePart(row.effectBase * (*row.effectPowers)[level - 1]));
}

int16_t charmRechargeDelay(int16_t kind, int16_t enchant) {
    if (kind < 0 || kind >= CHARM_KIND_COUNT) {
        return 1;
    }
    const int16_t i = static_cast<int16_t>(std::clamp<int16_t>(enchant, 1, 50) - 1);
    const CharmPowerRow &row = charmPowerTable[kind];
    // The effect lasts out the level below the charm's own before the
    // recharge proper begins.
    const int64_t delay = charmEffectDuration(kind, i) + wholePart(row.rechargeBase * (*row.rechargePowers)[i]);
    return saturate16(std::max<int64_t>(delay, 1));
}

// ---- Weapon and armour runics ----

int16_t fp_weaponParalysisDuration(FixedPoint enchant) {
    return saturate16(std::max<int64_t>(2, 2 + wholePart(enchant / 2)));
}

int16_t fp_weaponConfusionDuration(FixedPoint enchant) {
    return saturate16(std::max<int64_t>(3, wholePart(enchant * 3 / 2)));
}

int16_t fp_weaponForceDistance(FixedPoint enchant) {
    return saturate16(std::max<int64_t>(4, 2 + wholePart(enchant * 2)));
}

int16_t fp_weaponSlowDuration(FixedPoint enchant) {
    // Taken in 64 bits: for every enchantment a weapon can carry this is the
    // same as in 32, and it cannot overflow beyond.
    const int64_t product = (enchant + 2 * FP_ONE) * (wholePart(enchant) + 2) / 3;
    return saturate16(std::max<int64_t>(3, wholePart(product)));
}

int16_t fp_weaponImageCount(FixedPoint enchant) {
    return saturate16(std::clamp<int64_t>(wholePart(enchant / 3), 1, 7));
}

int16_t fp_weaponImageDuration(FixedPoint) {
    return 3;
}

int16_t fp_armorReprisalPercent(FixedPoint enchant) {
    return saturate16(std::max<int64_t>(5, wholePart(enchant * 5)));
}

int16_t fp_armorAbsorptionMax(FixedPoint enchant) {
    return saturate16(std::max<int64_t>(1, wholePart(enchant)));
}

int16_t fp_armorImageCount(FixedPoint enchant) {
    return saturate16(std::clamp<int64_t>(wholePart(enchant / 3), 1, 5));
}

int16_t fp_reflectionChance(FixedPoint enchant) {
    const int64_t quarters = std::clamp<int64_t>(wholePart(enchant * 4), 1, 200);
    const int64_t chance = 100 - wholePart(100 * reflectionPowerTable[quarters - 1]);
    return saturate16(std::max<int64_t>(chance, 1));
}

// The power row (0.84, 0.85, 0.86, 0.89, 0.93, 0.94) of each good runic
// before slaying: speed, quietus, paralysis, multiplicity, slowing,
// confusion, force.
static const int runicPowerRow[W_SLAYING] = {0, 5, 4, 1, 2, 3, 1};

int16_t runicWeaponChanceFor(int16_t runic, int16_t damageLower, int16_t damageUpper,
                             bool attacksStagger, bool attacksQuickly, FixedPoint enchantLevel) {
    if (runic < 0 || runic == W_SLAYING) {
        return 0;
    }
    if (runic > W_SLAYING) {
        return 15;
    }
    int32_t averageDamage = (damageLower + damageUpper) / 2;
    if (attacksStagger) {
        averageDamage /= 2;
    }
    const FixedPoint damageModifier =
        averageDamage >= 18 ? 656 : FP_ONE - static_cast<FixedPoint>(averageDamage) * FP_ONE / 18;

    int32_t chance = 0;
    if (enchantLevel >= 0) {
        // 4 x E x M in quarters: the product carries 32 fraction bits. Held
        // to the table before narrowing, so that a vast enchantment cannot
        // wrap round to a small one.
        const int64_t quarters = std::clamp<int64_t>((enchantLevel * damageModifier) >> 30, 0, 200);
        chance = 100 - static_cast<int32_t>(
                           wholePart(100 * runicWeaponPowerTable[runicPowerRow[runic]][quarters]));
    }
    if (attacksStagger) {
        chance = 100 - (100 - chance) * (100 - chance) / 100;
    }
    if (attacksQuickly) {
        const uint32_t remaining = static_cast<uint32_t>(FP_ONE - chance * FP_ONE / 100);
        chance = static_cast<int32_t>(wholePart(100 * (FP_ONE - fp_sqrt(remaining))));
    }
    // At least the enchantment itself, compared before narrowing for the same reason.
    return static_cast<int16_t>(std::clamp<int64_t>(std::max<int64_t>(chance, wholePart(enchantLevel)), 1, 100));
}

int16_t runicWeaponChance(const Item *theItem, bool useGivenEnchant, FixedPoint enchantLevel) {
    const int16_t runic = theItem->enchant2;
    if (runic == W_SLAYING) {
        return 0;
    }
    if (!useGivenEnchant) {
        enchantLevel = fp_netEnchant(theItem);
    }
    // The kind's row decides, whatever the item's own copy of the damage
    // holds. A kind outside the table has no runic power.
    if (theItem->kind < 0 || theItem->kind >= NUMBER_WEAPON_KINDS) {
        return 0;
    }
    const RandomRange &damage = weaponTable[theItem->kind].range;
    return runicWeaponChanceFor(runic, damage.lower, damage.upper,
                                (theItem->flags & ITEM_ATTACKS_STAGGER) != 0,
                                (theItem->flags & ITEM_ATTACKS_QUICKLY) != 0, enchantLevel);
}

// ---- Regeneration, combat fractions, domination, enchanting ----

int32_t fp_turnsForFullRegenInThousandths(FixedPoint bonus) {
    const int64_t b = std::clamp<int64_t>(wholePart(bonus), -10, 50);
    return static_cast<int32_t>(2000 + wholePart(300000 * regenerationPowerTable[b + 10]));
}

FixedPoint fp_damageFraction(FixedPoint netEnchant) {
    const FixedPoint t = std::clamp<FixedPoint>(netEnchant, -20 * FP_ONE, 50 * FP_ONE);
    return damageFractionPowerTable[wholePart((t + 20 * FP_ONE) * 4)];
}

FixedPoint fp_accuracyFraction(FixedPoint netEnchant) {
    return fp_damageFraction(netEnchant);
}

FixedPoint fp_defenseFraction(int32_t defense) {
    const int64_t index = (static_cast<int64_t>(defense) * FP_ONE / 10 + 20 * FP_ONE) >> 14;
    return defenseFractionPowerTable[std::clamp<int64_t>(index, 0, 280)];
}

int16_t wandDominateChance(int16_t currentHP, int16_t maxHP) {
    if (maxHP <= 0) {
        return 0; // nothing to dominate; also spares a division by zero
    }
    if (currentHP * 5 < maxHP) {
        return 100;
    }
    return static_cast<int16_t>(std::max(0, (maxHP - currentHP) * 100 / maxHP));
}

int16_t wandDominate(const Creature *monst) {
    return wandDominateChance(monst->currentHP, monst->info.maxHP);
}

FixedPoint fp_enchantIncrement(const Item *theItem) {
    if ((theItem->category & (WEAPON | ARMOR)) && theItem->strengthRequired != 0) {
        const int32_t effectiveStrength = rogue.strength - player.weaknessAmount;
        return effectiveStrength < theItem->strengthRequired ? FP_ONE * 7 / 2 : FP_ONE * 5 / 4;
    }
    return FP_ONE;
}
