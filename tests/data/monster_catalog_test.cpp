// The monster catalog checked as a table: the rows other code relies on, the
// shape of every row, its references into the other catalogs, and the
// balance design each row was solved from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/bolt_ids.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/light_ids.h"
#include "data/monster_balance.h"
#include "data/monster_catalog.h"
#include "platform/font_images.h"

namespace {

// The fields of a catalog row that are pinned exactly. The other fields, such as name, colour and
// light, are left to the tests further down.
struct TellingRow {
    MonsterKind kind;
    int16_t maxHP, defense, accuracy;
    RandomRange damage;
    int16_t movementDuration, attackDuration;
    int32_t turnsBetweenRegen;
    // Only the real bolts, in catalog order and without the BOLT_NONE that ends the list in the
    // catalog.
    std::vector<int32_t> bolts;
    uint32_t flags, abilityFlags;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// TellingRow. A parameter then prints as the monster's name and not as raw bytes.
void PrintTo(const TellingRow &row, std::ostream *os) { *os << monsterCatalog[row.kind].monsterName; }

class TellingRows : public ::testing::TestWithParam<TellingRow> {};

// Runs once for each row listed in the instantiation below. The checks are not fatal, so one run
// reports every field of a row that differs.
TEST_P(TellingRows, AreExactlyAsOtherCodeExpects) {
    const TellingRow &want = GetParam();
    const MonsterType &row = monsterCatalog[want.kind];
    EXPECT_EQ(row.maxHP, want.maxHP);
    EXPECT_EQ(row.defense, want.defense);
    EXPECT_EQ(row.accuracy, want.accuracy);
    EXPECT_EQ(row.damage.lower, want.damage.lower);
    EXPECT_EQ(row.damage.upper, want.damage.upper);
    EXPECT_EQ(row.damage.clump, want.damage.clump);
    EXPECT_EQ(row.movementDuration, want.movementDuration);
    EXPECT_EQ(row.attackDuration, want.attackDuration);
    EXPECT_EQ(row.turnsBetweenRegen, want.turnsBetweenRegen);
    std::vector<int32_t> bolts;
    // Copies the bolts up to the first BOLT_NONE, so the unused slots don't count. The vectors are
    // then compared in order: the vampire must have blinking before discord.
    for (int32_t bolt : row.bolts) {
        if (bolt == BOLT_NONE) {
            break;
        }
        bolts.push_back(bolt);
    }
    EXPECT_EQ(bolts, want.bolts);
    // Compares the whole flag word, so an added flag fails just as a missing one does.
    EXPECT_EQ(row.flags, want.flags);
    EXPECT_EQ(row.abilityFlags, want.abilityFlags);
}

// A deliberate change to one of these monsters has to be made here as well. An empty bolt list
// means that the first slot in the catalog is BOLT_NONE.
INSTANTIATE_TEST_SUITE_P(
    Catalog, TellingRows,
    ::testing::Values(
        TellingRow{MK_YOU, 30, 0, 100, {1, 2, 1}, 100, 100, 20, {}, BEHAVIOR_MALE | BEHAVIOR_FEMALE, 0},
        TellingRow{MK_RAT, 6, 0, 80, {1, 3, 1}, 100, 100, 20, {}, 0, 0},
        TellingRow{MK_GOBLIN_CONJURER, 10, 10, 70, {2, 4, 1}, 100, 100, 20, {},
                   BEHAVIOR_SOMETIMES_CARRIES_ITEM | BEHAVIOR_CASTS_SLOWLY | BEHAVIOR_KEEPS_DISTANCE,
                   ABILITY_SUMMONS | ABILITY_HITS_TWO_IN_LINE | ABILITY_AVOIDS_CORRIDORS},
        TellingRow{MK_EEL, 18, 27, 100, {3, 7, 2}, 50, 100, 5, {},
                   BEHAVIOR_MOVES_ERRATICALLY | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_AT_HOME_IN_WATER |
                       BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES,
                   0},
        TellingRow{MK_GOBLIN_TOTEM, 30, 0, 0, {0, 0, 0}, 100, 300, 0, {BOLT_HASTE_OTHER, BOLT_SPARK},
                   BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
                       BEHAVIOR_STAYS_BEHIND,
                   0},
        TellingRow{MK_PINK_JELLY, 50, 0, 85, {1, 3, 1}, 100, 100, 0, {}, BEHAVIOR_NEVER_SLEEPS, ABILITY_SPLITS},
        TellingRow{MK_VAMPIRE, 75, 60, 120, {4, 15, 2}, 50, 100, 6, {BOLT_BLINKING, BOLT_DISCORD},
                   BEHAVIOR_FLEES_AT_LOW_HEALTH | BEHAVIOR_MALE,
                   ABILITY_POSSESSES_SUMMONS | ABILITY_SUMMONS | ABILITY_FEATURE_ON_DEATH | ABILITY_DRAINS_HEALTH},
        TellingRow{MK_DRAGON, 150, 90, 250, {25, 50, 4}, 50, 200, 20, {BOLT_DRAGONFIRE},
                   BEHAVIOR_ALWAYS_CARRIES_ITEM | BEHAVIOR_IMMUNE_TO_FIRE, ABILITY_HITS_ALL_ADJACENT},
        TellingRow{MK_SPECTRAL_BLADE, 1, 0, 150, {1, 1, 1}, 50, 100, 0, {},
                   BEHAVIOR_INANIMATE | BEHAVIOR_FLIES | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
                       BEHAVIOR_STAYS_BEHIND | BEHAVIOR_ANIMATED_BY_MAGIC | BEHAVIOR_NOT_LISTED_IN_SIDEBAR,
                   0}));

TEST(MonsterCatalog, TellingRowsOtherFieldsAndQuotedRows) {
    EXPECT_EQ(monsterCatalog[MK_RAT].DFChance, 1);
    EXPECT_NE(monsterCatalog[MK_RAT].DFType, DF_NONE);
    // Checked both as a number and by name on the next line, so renumbering the lights fails even
    // though the catalog would follow the name.
    EXPECT_EQ(monsterCatalog[MK_GOBLIN_TOTEM].intrinsicLightType, 5);
    EXPECT_EQ(monsterCatalog[MK_GOBLIN_TOTEM].intrinsicLightType, TOTEM_LIGHT);
    // Rows other code names by number.
    EXPECT_STREQ(monsterCatalog[55].monsterName, "spectral blade");
    EXPECT_STREQ(monsterCatalog[56].monsterName, "spectral sword");
    // Compares addresses: the row must use the shared colour object itself, not another colour
    // with equal values.
    EXPECT_EQ(monsterCatalog[56].foreColor, &spectralImageColor);
    EXPECT_EQ(monsterCatalog[56].intrinsicLightType, 16);
    EXPECT_STREQ(monsterCatalog[59].monsterName, "guardian spirit");
    EXPECT_STREQ(monsterCatalog[60].monsterName, "Warden of Yendor");
    EXPECT_TRUE(monsterCatalog[MK_WARDEN_OF_YENDOR].flags & BEHAVIOR_INVULNERABLE);
}

TEST(MonsterCatalog, BehavioursOtherPartsCountOn) {
    // Turrets sit in walls and cannot move, so each also needs a bolt. Looking at slot 0 is
    // enough, because a bolt list ends at its first BOLT_NONE.
    for (MonsterKind turret : {MK_ARROW_TURRET, MK_SPARK_TURRET, MK_DART_TURRET, MK_FLAME_TURRET}) {
        EXPECT_TRUE(monsterCatalog[turret].flags & BEHAVIOR_LIVES_IN_WALLS) << monsterCatalog[turret].monsterName;
        EXPECT_TRUE(monsterCatalog[turret].flags & BEHAVIOR_IMMOBILE) << monsterCatalog[turret].monsterName;
        EXPECT_NE(monsterCatalog[turret].bolts[0], BOLT_NONE) << monsterCatalog[turret].monsterName;
    }
    for (MonsterKind jelly : {MK_PINK_JELLY, MK_ACIDIC_JELLY, MK_BLACK_JELLY}) {
        EXPECT_TRUE(monsterCatalog[jelly].abilityFlags & ABILITY_SPLITS) << monsterCatalog[jelly].monsterName;
    }
    // A bloat needs both flags: it flies, and it leaves a dungeon feature when it dies. The
    // feature itself is pinned below for the plain and the explosive bloat.
    for (MonsterKind bloat : {MK_BLOAT, MK_PIT_BLOAT, MK_EXPLOSIVE_BLOAT}) {
        EXPECT_TRUE(monsterCatalog[bloat].abilityFlags & ABILITY_FEATURE_ON_DEATH);
        EXPECT_TRUE(monsterCatalog[bloat].flags & BEHAVIOR_FLIES);
    }
    EXPECT_EQ(monsterCatalog[MK_BLOAT].DFType, DF_BLOAT_DEATH);
    EXPECT_EQ(monsterCatalog[MK_EXPLOSIVE_BLOAT].DFType, DF_BLOAT_EXPLOSION);
    for (MonsterKind summoner : {MK_GOBLIN_CONJURER, MK_OGRE_SHAMAN, MK_LICH, MK_PHYLACTERY, MK_GOBLIN_WARLORD,
                                 MK_VAMPIRE, MK_ELDRITCH_TOTEM, MK_PHOENIX_EGG}) {
        EXPECT_TRUE(monsterCatalog[summoner].abilityFlags & ABILITY_SUMMONS) << monsterCatalog[summoner].monsterName;
    }
    bool priestessHeals = false;
    // Looks through every slot, so the healing bolt may stand anywhere in her list.
    for (int32_t bolt : monsterCatalog[MK_DAR_PRIESTESS].bolts) {
        priestessHeals = priestessHeals || bolt == BOLT_HEALING;
    }
    EXPECT_TRUE(priestessHeals);
    for (MonsterKind guardian : {MK_STONE_GUARDIAN, MK_WINGED_GUARDIAN, MK_MIRRORED_TOTEM}) {
        EXPECT_TRUE(monsterCatalog[guardian].flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED);
    }
}

TEST(MonsterCatalog, EveryRowIsNamedDrawableAndNumberedAtGameStart) {
    // Overwrites the ids in the shared catalog first, so that numbers left by an earlier call
    // cannot make the check pass. The call after the loop has to put them all back.
    for (MonsterType &row : monsterCatalog) {
        row.monsterID = -1;
    }
    numberMonsterCatalog();
    std::set<std::string> names;
    for (int i = 0; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterType &row = monsterCatalog[i];
        // strnlen stops at the buffer's length, so a name that fills it without a terminating zero
        // is still measured within bounds. The fatal check that follows keeps such a name away
        // from the set and the messages, which read up to the zero.
        const size_t length = strnlen(row.monsterName, MONSTER_NAME_LENGTH);
        ASSERT_LT(length, static_cast<size_t>(MONSTER_NAME_LENGTH)) << "row " << i;
        EXPECT_GT(length, 0u) << "row " << i << " has no name";
        EXPECT_TRUE(names.insert(row.monsterName).second) << "two rows are named " << row.monsterName;
        EXPECT_EQ(row.monsterID, i) << row.monsterName;
        EXPECT_NE(row.foreColor, nullptr) << row.monsterName;
        EXPECT_NE(row.displayChar, 0) << row.monsterName;
        // The lookup answers '?' for a character the font doesn't have, so no monster can be drawn
        // as a question mark.
        EXPECT_NE(glyphForCharacter(row.displayChar), '?') << row.monsterName << " has a glyph the font lacks";
        EXPECT_GT(row.maxHP, 0) << row.monsterName;
        EXPECT_GT(row.movementDuration, 0) << row.monsterName;
        EXPECT_GT(row.attackDuration, 0) << row.monsterName;
        // Zero is allowed here, unlike for the durations: the goblin totem, the pink jelly and the
        // spectral blade all have it.
        EXPECT_GE(row.turnsBetweenRegen, 0) << row.monsterName;
    }
}

TEST(MonsterCatalog, DamageRangesAreOrdered) {
    for (const MonsterType &row : monsterCatalog) {
        EXPECT_GE(row.damage.lower, 0) << row.monsterName;
        EXPECT_LE(row.damage.lower, row.damage.upper) << row.monsterName;
        // Rows that deal no damage may have clump 0, as the goblin totem does with {0, 0, 0}. Any
        // row that can deal damage needs at least one clump.
        if (row.damage.upper > 0) {
            EXPECT_GE(row.damage.clump, 1) << row.monsterName;
        }
    }
}

TEST(MonsterCatalog, EveryReferenceNamesARow) {
    for (const MonsterType &row : monsterCatalog) {
        EXPECT_TRUE(row.bloodType >= 0 && row.bloodType < NUMBER_DUNGEON_FEATURES) << row.monsterName;
        EXPECT_TRUE(row.DFType >= 0 && row.DFType < NUMBER_DUNGEON_FEATURES) << row.monsterName;
        EXPECT_TRUE(row.intrinsicLightType >= 0 && row.intrinsicLightType < NUMBER_LIGHT_KINDS) << row.monsterName;
        EXPECT_TRUE(row.DFChance >= 0 && row.DFChance <= 100) << row.monsterName;
        // Either a chance above 0 or the death ability makes the row spawn something, so either
        // one requires a feature. The rat, with chance 1, falls under the first.
        if (row.DFChance > 0 || (row.abilityFlags & ABILITY_FEATURE_ON_DEATH)) {
            EXPECT_NE(row.DFType, DF_NONE) << row.monsterName << " spawns a feature it does not name";
        }
        bool ended = false;
        for (int32_t bolt : row.bolts) {
            EXPECT_TRUE(bolt >= 0 && bolt < NUMBER_BOLT_KINDS) << row.monsterName;
            // Tested before ended is updated, so the first BOLT_NONE passes and only a real bolt
            // after it fails. A list of spark, none, blinking would fail at blinking, which a
            // reader that stops at the first BOLT_NONE would miss.
            EXPECT_FALSE(ended && bolt != BOLT_NONE) << row.monsterName << " lists a bolt after the end";
            ended = ended || bolt == BOLT_NONE;
        }
        // No ability flag above ABILITY_AVOIDS_CORRIDORS, no behaviour bit 31.
        EXPECT_EQ(row.abilityFlags & ~((ABILITY_AVOIDS_CORRIDORS << 1) - 1), 0u) << row.monsterName;
        EXPECT_EQ(row.flags & 0x80000000u, 0u) << row.monsterName;
    }
}

// The design each row was solved from: its damage and toughness sit where its
// design row says against the curve of its native depth.
TEST(MonsterBalance, EveryRowMeetsItsStatedDesign) {
    // Starts at 1, so row 0 is not held to any design.
    for (int i = 1; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterType &row = monsterCatalog[i];
        const MonsterDesign &design = monsterDesign[i];
        // Fatal, because the depth goes into the curve functions, whose results are the divisors
        // below.
        ASSERT_TRUE(design.nativeDepth >= 1 && design.nativeDepth <= 40) << row.monsterName;
        if (design.damagePercent > 0) {
            const double percent = 100 * monsterDamagePer100Ticks(row, design.nativeDepth) /
                                   curveDamagePer100Ticks(design.nativeDepth);
            // The tolerance is relative to the design: a row stated at 200 percent may stray twice
            // as many points as one stated at 100.
            EXPECT_NEAR(percent, design.damagePercent, design.damagePercent * MONSTER_DESIGN_TOLERANCE)
                << row.monsterName << " damage";
        } else {
            // Not held to the curve: it must have a reason not to be.
            EXPECT_TRUE(row.damage.upper == 0 || (row.flags & BEHAVIOR_INVULNERABLE) ||
                        (row.flags & BEHAVIOR_ANIMATED_BY_MAGIC))
                << row.monsterName << " fights but states no damage design";
        }
        if (design.hitsPercent > 0) {
            const double percent =
                100 * playerHitsToKill(row, design.nativeDepth) / curveHitsToKill(design.nativeDepth);
            EXPECT_NEAR(percent, design.hitsPercent, design.hitsPercent * MONSTER_DESIGN_TOLERANCE)
                << row.monsterName << " hits to kill";
        } else {
            // A toughness of 0 percent is accepted only for monsters that weapons cannot wear down
            // or that magic animates. A new row left without a design fails here unless it has one
            // of these flags.
            EXPECT_TRUE((row.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS)) ||
                        (row.flags & BEHAVIOR_ANIMATED_BY_MAGIC))
                << row.monsterName << " can be killed by blows but states no toughness design";
        }
    }
}

TEST(MonsterBalance, TheCurveAndTheFightersGrowWithDepth) {
    // Starts at 2 so that the first comparison is with depth 1. Armour alone may stay level from
    // one depth to the next; the other three must rise at every step.
    for (int16_t depth = 2; depth <= 40; depth++) {
        EXPECT_GT(curveDamagePer100Ticks(depth), curveDamagePer100Ticks(depth - 1));
        EXPECT_GT(curveHitsToKill(depth), curveHitsToKill(depth - 1));
        EXPECT_GE(typicalPlayerArmor(depth), typicalPlayerArmor(depth - 1));
        EXPECT_GT(typicalPlayerDamage(depth), typicalPlayerDamage(depth - 1));
    }
    // Ordinary fighters (stated within a fifth of the curve) hit harder the
    // deeper they live: any one native five or more depths below another
    // deals more per 100 ticks.
    struct Fighter {
        const char *name;
        int depth;
        double damage;
    };
    std::vector<Fighter> fighters;
    for (int i = 1; i < NUMBER_MONSTER_KINDS; i++) {
        const MonsterDesign &design = monsterDesign[i];
        if (design.damagePercent >= 80 && design.damagePercent <= 120) {
            fighters.push_back({monsterCatalog[i].monsterName, design.nativeDepth,
                                monsterDamagePer100Ticks(monsterCatalog[i], design.nativeDepth)});
        }
    }
    // Makes sure there is something to compare: with few or no fighters the pair loops below would
    // pass without checking much.
    ASSERT_GE(fighters.size(), 15u);
    for (const Fighter &shallow : fighters) {
        for (const Fighter &deep : fighters) {
            // Each ordered pair is visited, and only those far enough apart count: a fighter of
            // depth 3 is compared with one of depth 8 but not with one of depth 7.
            if (deep.depth >= shallow.depth + 5) {
                EXPECT_GT(deep.damage, shallow.damage) << deep.name << " against " << shallow.name;
            }
        }
    }
}

TEST(MonsterBalance, HitChanceFollowsArmour) {
    // 10 points of defence are one armour point: 0.877 of the accuracy each.
    EXPECT_EQ(designHitPercent(100, 0), 100);
    // One armour point leaves a little under 88 percent, and the fraction is dropped, which gives
    // 87.
    EXPECT_EQ(designHitPercent(100, 10), 87);
    // Nine armour points bring 250 down to a little under 77, cut to 76. Accuracy above 100 is
    // thus not capped before armour is applied.
    EXPECT_EQ(designHitPercent(250, 90), 76);
    EXPECT_EQ(designHitPercent(0, 0), 0);
    // Negative defence raises the chance, here to about 148 percent, so this shows the cap at 100.
    EXPECT_EQ(designHitPercent(100, -30), 100);
    // A rat at depth 1 (armour 30): 2 damage x 54 % a turn.
    EXPECT_NEAR(monsterDamagePer100Ticks(monsterCatalog[MK_RAT], 1), 1.08, 1e-9);
    // The typical depth-1 player kills it in 6 / 3.5 blows.
    EXPECT_NEAR(playerHitsToKill(monsterCatalog[MK_RAT], 1), 6 / 3.5, 1e-9);
}

// Builds a horde row for the test below, with exactly one of each member. The list must not be
// longer than the memberType array, since the loop writes one slot per member.
HordeType hordeRow(int32_t leader, std::vector<int32_t> members, int16_t minLevel, int16_t maxLevel,
                   int16_t frequency, uint32_t flags = 0) {
    // The braces zero the row, so unused member slots and the fields not set below don't hold
    // leftover values.
    HordeType row{};
    row.leaderType = leader;
    row.numberOfMemberTypes = static_cast<int16_t>(members.size());
    for (size_t i = 0; i < members.size(); i++) {
        row.memberType[i] = members[i];
        row.memberCount[i] = {1, 1, 1};
    }
    row.minLevel = minLevel;
    row.maxLevel = maxLevel;
    row.frequency = frequency;
    row.flags = flags;
    return row;
}

TEST(MonsterBalance, HordeDepthsSpanTheRowsThatBringAKind) {
    std::vector<HordeType> hordes = {
        hordeRow(MK_GOBLIN, {}, 3, 10, 10),
        hordeRow(MK_GOBLIN_CONJURER, {MK_GOBLIN, MK_GOBLIN_MYSTIC}, 7, 15, 10),
        hordeRow(MK_GOBLIN, {}, 1, 40, 0),                                          // never chosen
        hordeRow(MK_GOBLIN_WARLORD, {MK_GOBLIN}, 0, 0, 100, HORDE_SUMMONED_ONLY),    // placeholder depths
        hordeRow(MK_OGRE, {}, 9, 20, 5, HORDE_LEADER_CAPTIVE),
    };
    // A member slot past numberOfMemberTypes is not a member.
    hordes[4].memberType[1] = MK_RAT;
    const auto range = [&](int32_t kind) { return hordeDepthRange(kind, hordes.data(), (int)hordes.size()); };
    // Goblins lead at depths 3 to 10 and are members at 7 to 15, so together they span 3 to 15.
    // Counting the row with frequency 0 would give 1 to 40, and counting the warlord's summoned
    // row would pull the lowest depth to 0.
    EXPECT_EQ(range(MK_GOBLIN).lowest, 3);
    EXPECT_EQ(range(MK_GOBLIN).highest, 15);
    // Mystics appear only as members, so their range is that of the conjurer's horde.
    EXPECT_EQ(range(MK_GOBLIN_MYSTIC).lowest, 7);
    EXPECT_EQ(range(MK_GOBLIN_MYSTIC).highest, 15);
    // A captive leader still counts as a kind the horde brings, so the flag does not exclude the
    // row.
    EXPECT_EQ(range(MK_OGRE).lowest, 9);
    EXPECT_EQ(range(MK_OGRE).highest, 20);
    EXPECT_EQ(range(MK_GOBLIN_WARLORD).lowest, 0) << "only summoned: no depth";
    EXPECT_EQ(range(MK_RAT).lowest, 0);
    // No row names the dragon at all, and a lowest depth of 0 is the answer for that too.
    EXPECT_EQ(range(MK_DRAGON).lowest, 0);
}

} // namespace
