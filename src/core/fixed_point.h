// Fixed-point numbers (signed 64-bit, 16 fractional bits) and the formulas
// behind every enchantment-dependent number of the game. No floating point, so
// every machine computes the same values; all are pure but fp_staffDamage.
// Whole results are taken by an arithmetic shift (toward minus infinity);
// divisions by small integers before the shift round toward zero.
#pragma once

#include <cstdint>

using FixedPoint = int64_t;
constexpr int FP_BASE = 16;
constexpr FixedPoint FP_ONE = FixedPoint{1} << FP_BASE;

struct Item;
struct Creature;

// Square root of an unsigned 16.16 value, in 16.16: for every argument within
// one unit of the whole part of the exact root; whole squares may come out one
// unit short (9 gives 196607).
uint32_t fp_sqrt(uint32_t u);

// Staffs.
int16_t fp_staffDamageLow(FixedPoint enchant);
int16_t fp_staffDamageHigh(FixedPoint enchant);
int16_t fp_staffDamage(FixedPoint enchant); // draws one value per die
int16_t fp_staffBlinkDistance(FixedPoint enchant);
int16_t fp_staffHasteDuration(FixedPoint enchant);
int16_t fp_staffBladeCount(FixedPoint enchant);
int16_t fp_staffDiscordDuration(FixedPoint enchant);
int16_t fp_staffEntrancementDuration(FixedPoint enchant);
int16_t fp_staffProtection(FixedPoint enchant);
int16_t fp_staffPoison(FixedPoint enchant);

// Rings.
int16_t fp_ringWisdomMultiplier(FixedPoint enchant); // 10 is the normal recharge rate

// Charms.
int16_t fp_charmHealing(FixedPoint enchant); // percent of maximum health
int16_t fp_charmShattering(FixedPoint enchant);
int16_t fp_charmGuardianLifespan(FixedPoint enchant);
int16_t fp_charmNegationRadius(FixedPoint enchant);
int16_t fp_charmProtection(FixedPoint enchant);
// `kind` is the row of the charm table (health 0 ... negation 11).
int16_t charmEffectDuration(int16_t kind, int16_t enchant);
int16_t charmRechargeDelay(int16_t kind, int16_t enchant);

// Weapon and armour runics.
int16_t fp_weaponParalysisDuration(FixedPoint enchant);
int16_t fp_weaponConfusionDuration(FixedPoint enchant);
int16_t fp_weaponForceDistance(FixedPoint enchant);
int16_t fp_weaponSlowDuration(FixedPoint enchant);
int16_t fp_weaponImageCount(FixedPoint enchant);
int16_t fp_weaponImageDuration(FixedPoint enchant);
int16_t fp_armorReprisalPercent(FixedPoint enchant);
int16_t fp_armorAbsorptionMax(FixedPoint enchant);
int16_t fp_armorImageCount(FixedPoint enchant);
int16_t fp_reflectionChance(FixedPoint enchant);
// Percent chance that a weapon's runic (`enchant2`) triggers on a hit; the
// item's net enchantment is used unless `useGivenEnchant`.
int16_t runicWeaponChance(const Item *theItem, bool useGivenEnchant, FixedPoint enchantLevel);
// The same from plain numbers: the runic, the damage range of the weapon's
// kind, whether it staggers or attacks quickly, and the enchantment to use.
int16_t runicWeaponChanceFor(int16_t runic, int16_t damageLower, int16_t damageUpper,
                             bool attacksStagger, bool attacksQuickly, FixedPoint enchantLevel);

// Regeneration, combat fractions and enchanting.
int32_t fp_turnsForFullRegenInThousandths(FixedPoint bonus);
FixedPoint fp_damageFraction(FixedPoint netEnchant);
FixedPoint fp_accuracyFraction(FixedPoint netEnchant);
FixedPoint fp_defenseFraction(int32_t defense); // whole tenths of armour points, not fixed point
int16_t wandDominate(const Creature *monst);    // percent
int16_t wandDominateChance(int16_t currentHP, int16_t maxHP);
FixedPoint fp_enchantIncrement(const Item *theItem);
