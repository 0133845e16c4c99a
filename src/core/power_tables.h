// The precomputed powers behind the enchantment formulas: each entry is the
// floor of FP_ONE x B^e for the table's base B and the entry's exponent e,
// computed exactly by tools/power_tables/ (never with floating point). Only
// the formulas of fixed_point.cpp read them; tests check every entry.
#pragma once

#include <array>

#include "core/fixed_point.h"

extern const std::array<FixedPoint, 51> staffProtectionPowerTable;  // 1.53^k
extern const std::array<FixedPoint, 51> staffPoisonPowerTable;      // 1.3^k
extern const std::array<FixedPoint, 41> ringWisdomPowerTable;       // 1.3^(k - 10)
extern const std::array<FixedPoint, 51> charmProtectionPowerTable;  // 1.35^k
extern const std::array<FixedPoint, 200> reflectionPowerTable;      // 0.85^((k + 1) / 4)
extern const std::array<FixedPoint, 61> regenerationPowerTable;     // 0.75^(k - 10)
extern const std::array<FixedPoint, 281> damageFractionPowerTable;  // 1.065^((k - 80) / 4)
extern const std::array<FixedPoint, 281> defenseFractionPowerTable; // 0.877347265^((k - 80) / 4)

// One row per base, entry k of a row holding B^(k + 1).
constexpr int CHARM_DURATION_BASES = 2;  // rows: 1.2, 1.25
constexpr int CHARM_RECHARGE_BASES = 4;  // rows: 0.7, 0.65, 0.6, 0.55
extern const std::array<std::array<FixedPoint, 51>, CHARM_DURATION_BASES> charmDurationPowerTable;
extern const std::array<std::array<FixedPoint, 51>, CHARM_RECHARGE_BASES> charmRechargePowerTable;

// One row per base, entry k of a row holding B^(k / 4).
constexpr int RUNIC_WEAPON_BASES = 6;    // rows: 0.84, 0.85, 0.86, 0.89, 0.93, 0.94
extern const std::array<std::array<FixedPoint, 201>, RUNIC_WEAPON_BASES> runicWeaponPowerTable;
