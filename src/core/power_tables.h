// The precomputed powers behind the enchantment formulas: each entry is the
// floor of FP_ONE x B^e for the table's base B and the entry's exponent e,
// computed exactly by tools/power_tables/ (never with floating point). Only
// the formulas of fixed_point.cpp read them; tests check every entry.
#pragma once

#include <array>

#include "core/fixed_point.h"

extern const std::array<FixedPoint, 51> POW_STAFF_PROTECTION;   // 1.53^k
extern const std::array<FixedPoint, 51> POW_STAFF_POISON;       // 1.3^k
extern const std::array<FixedPoint, 41> POW_RING_WISDOM;        // 1.3^(k - 10)
extern const std::array<FixedPoint, 51> POW_CHARM_PROTECTION;   // 1.35^k
extern const std::array<FixedPoint, 200> POW_REFLECTION;        // 0.85^((k + 1) / 4)
extern const std::array<FixedPoint, 61> POW_REGENERATION;       // 0.75^(k - 10)
extern const std::array<FixedPoint, 281> POW_DAMAGE_FRACTION;   // 1.065^((k - 80) / 4)
extern const std::array<FixedPoint, 281> POW_DEFENSE_FRACTION;  // 0.877347265^((k - 80) / 4)
extern const std::array<FixedPoint, 51> POW_CHARM_DURATION_1_2;   // 1.2^(k + 1)
extern const std::array<FixedPoint, 51> POW_CHARM_DURATION_1_25;  // 1.25^(k + 1)
extern const std::array<FixedPoint, 51> POW_CHARM_RECHARGE_0_7;   // 0.7^(k + 1)
extern const std::array<FixedPoint, 51> POW_CHARM_RECHARGE_0_65;  // 0.65^(k + 1)
extern const std::array<FixedPoint, 51> POW_CHARM_RECHARGE_0_6;   // 0.6^(k + 1)
extern const std::array<FixedPoint, 51> POW_CHARM_RECHARGE_0_55;  // 0.55^(k + 1)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_84;  // 0.84^(k / 4)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_85;  // 0.85^(k / 4)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_86;  // 0.86^(k / 4)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_89;  // 0.89^(k / 4)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_93;  // 0.93^(k / 4)
extern const std::array<FixedPoint, 201> POW_RUNIC_0_94;  // 0.94^(k / 4)
