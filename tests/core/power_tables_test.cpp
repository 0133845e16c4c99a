// Every entry of every power table, recomputed here with exact integer
// arithmetic of its own (a small unsigned big-integer routine), independent
// of the generator that wrote the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/power_tables.h"

namespace {

// Unsigned big integer, little-endian 32-bit limbs; only what the check needs.
struct BigUnsigned {
    std::vector<uint32_t> limbs; // no leading zero limbs; empty is zero
};

void trim(BigUnsigned &n) {
    while (!n.limbs.empty() && n.limbs.back() == 0) {
        n.limbs.pop_back();
    }
}

BigUnsigned fromWhole(uint64_t value) {
    BigUnsigned n;
    n.limbs = {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
    trim(n);
    return n;
}

BigUnsigned times(const BigUnsigned &a, const BigUnsigned &b) {
    BigUnsigned product;
    product.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
    for (size_t i = 0; i < a.limbs.size(); i++) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.limbs.size(); j++) {
            const uint64_t sum = static_cast<uint64_t>(a.limbs[i]) * b.limbs[j] + product.limbs[i + j] + carry;
            product.limbs[i + j] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
        for (size_t k = i + b.limbs.size(); carry != 0; k++) {
            const uint64_t sum = static_cast<uint64_t>(product.limbs[k]) + carry;
            product.limbs[k] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    trim(product);
    return product;
}

BigUnsigned power(const BigUnsigned &base, int exponent) {
    BigUnsigned result = fromWhole(1);
    for (int i = 0; i < exponent; i++) {
        result = times(result, base);
    }
    return result;
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const BigUnsigned &a, const BigUnsigned &b) {
    if (a.limbs.size() != b.limbs.size()) {
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    }
    for (size_t i = a.limbs.size(); i-- > 0;) {
        if (a.limbs[i] != b.limbs[i]) {
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

// A decimal base such as "0.877347265" as the fraction numerator / denominator.
void parseDecimal(const std::string &text, uint64_t &numerator, uint64_t &denominator) {
    numerator = 0;
    denominator = 1;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        numerator = numerator * 10 + static_cast<uint64_t>(c - '0');
        if (afterPoint) {
            denominator *= 10;
        }
    }
}

// Whether x == floor(65536 x B^(p / root)) for B = a / b, i.e. whether
// x^root <= 2^(16 root) x B^p < (x + 1)^root, cross-multiplied into integers.
bool isExactFloor(uint64_t x, const std::string &base, int p, int root) {
    uint64_t a, b;
    parseDecimal(base, a, b);
    if (p < 0) {
        std::swap(a, b);
        p = -p;
    }
    // x^root x b^p  <=  2^(16 root) x a^p  <  (x + 1)^root x b^p
    const BigUnsigned scaledPower = times(power(fromWhole(65536), root), power(fromWhole(a), p));
    const BigUnsigned denominatorPower = power(fromWhole(b), p);
    const BigUnsigned low = times(power(fromWhole(x), root), denominatorPower);
    const BigUnsigned high = times(power(fromWhole(x + 1), root), denominatorPower);
    return compare(low, scaledPower) <= 0 && compare(scaledPower, high) < 0;
}

struct TableCase {
    std::string name;
    std::span<const FixedPoint> entries;
    std::string base;
    int exponentOffset; // entry k holds B^((k + offset) / root)
    int root;
};

std::vector<TableCase> allTables() {
    std::vector<TableCase> tables = {
        {"staff protection", staffProtectionPowerTable, "1.53", 0, 1},
        {"staff poison", staffPoisonPowerTable, "1.3", 0, 1},
        {"ring wisdom", ringWisdomPowerTable, "1.3", -10, 1},
        {"charm protection", charmProtectionPowerTable, "1.35", 0, 1},
        {"reflection", reflectionPowerTable, "0.85", 1, 4},
        {"regeneration", regenerationPowerTable, "0.75", -10, 1},
        {"damage", damageFractionPowerTable, "1.065", -80, 4},
        {"defence", defenseFractionPowerTable, "0.877347265", -80, 4},
    };
    const char *durationBases[CHARM_DURATION_BASES] = {"1.2", "1.25"};
    for (int row = 0; row < CHARM_DURATION_BASES; row++) {
        tables.push_back({std::string("charm duration ") + durationBases[row], charmDurationPowerTable[row],
                          durationBases[row], 1, 1});
    }
    const char *rechargeBases[CHARM_RECHARGE_BASES] = {"0.7", "0.65", "0.6", "0.55"};
    for (int row = 0; row < CHARM_RECHARGE_BASES; row++) {
        tables.push_back({std::string("charm recharge ") + rechargeBases[row], charmRechargePowerTable[row],
                          rechargeBases[row], 1, 1});
    }
    const char *runicBases[RUNIC_WEAPON_BASES] = {"0.84", "0.85", "0.86", "0.89", "0.93", "0.94"};
    for (int row = 0; row < RUNIC_WEAPON_BASES; row++) {
        tables.push_back({std::string("weapon runic ") + runicBases[row], runicWeaponPowerTable[row],
                          runicBases[row], 0, 4});
    }
    return tables;
}

TEST(PowerTables, EveryEntryIsTheExactFloor) {
    for (const TableCase &table : allTables()) {
        for (size_t k = 0; k < table.entries.size(); k++) {
            FixedPoint entry = table.entries[k];
            const bool carriedException = table.name == "staff protection" && k == table.entries.size() - 1;
            if (carriedException) {
                entry -= 1; // checked on its own below
            }
            ASSERT_GE(entry, 0) << table.name << " entry " << k;
            EXPECT_TRUE(isExactFloor(static_cast<uint64_t>(entry), table.base,
                                     static_cast<int>(k) + table.exponentOffset, table.root))
                << table.name << " entry " << k << " = " << table.entries[k];
        }
    }
}

TEST(PowerTables, TheOneEntryAboveItsFloorKeepsItsValue) {
    EXPECT_EQ(staffProtectionPowerTable[50], 112473826725468);
    EXPECT_TRUE(isExactFloor(112473826725468 - 1, "1.53", 50, 1));
}

TEST(PowerTables, TellingRows) {
    EXPECT_EQ(damageFractionPowerTable[0], 18598);
    EXPECT_EQ(damageFractionPowerTable[80], 65536);
    EXPECT_EQ(damageFractionPowerTable[280], 1527426);
    EXPECT_EQ(defenseFractionPowerTable[0], 897530);
    EXPECT_EQ(defenseFractionPowerTable[80], 65536);
    EXPECT_EQ(defenseFractionPowerTable[280], 94);
    EXPECT_EQ(regenerationPowerTable[0], 1163770);
    EXPECT_EQ(regenerationPowerTable[10], 65536);
    for (size_t k = 49; k < regenerationPowerTable.size(); k++) {
        EXPECT_EQ(regenerationPowerTable[k], 0) << k;
    }
    EXPECT_GT(regenerationPowerTable[48], 0);
}

TEST(PowerTables, TheCheckItselfRejectsNeighbours) {
    // The exact-floor test must tell a right entry from its neighbours, or the
    // sweep above would pass anything.
    EXPECT_TRUE(isExactFloor(18598, "1.065", -80, 4));
    EXPECT_FALSE(isExactFloor(18597, "1.065", -80, 4));
    EXPECT_FALSE(isExactFloor(18599, "1.065", -80, 4));
    EXPECT_TRUE(isExactFloor(85196, "1.3", 1, 1));
    EXPECT_FALSE(isExactFloor(85197, "1.3", 1, 1));
}

} // namespace
