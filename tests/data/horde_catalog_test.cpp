// The horde and mutation catalogs checked as tables: the rows in their
// sections and order with the leaders, members and flags the game's design
// fixes, the shape and references of every row, the claims the catalog's
// design comment makes, and the eight mutations field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/light_ids.h"
#include "data/monster_balance.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"

namespace {

// Each constant is the first row of its section and so one past the last row of the section
// before: ordinary 0-64, summoned 65-74, captive 75-94, machine 95 onward. A row added early in
// the catalog shifts these constants, the ranges in machineGroups and the row numbers in
// quotedRows together.
constexpr int FIRST_SUMMONED = 65;
constexpr int FIRST_CAPTIVE = 75;
constexpr int FIRST_MACHINE = 95;

// Has no lower bound, so it expects a row number from 0 up, as the loops here give it.
bool isOrdinary(int row) { return row < FIRST_SUMMONED; }
bool isSummoned(int row) { return row >= FIRST_SUMMONED && row < FIRST_CAPTIVE; }
// Asks about the section and not the flag. Row 174 has HORDE_LEADER_CAPTIVE yet is a machine row,
// so this is false for it.
bool isCaptive(int row) { return row >= FIRST_CAPTIVE && row < FIRST_MACHINE; }

// The leader of every row, in catalog order.
const std::vector<int32_t> expectedLeaders = {
    // Ordinary hordes, 0-64.
    MK_RAT, MK_KOBOLD, MK_JACKAL, MK_JACKAL, MK_EEL, MK_MONKEY, MK_BLOAT, MK_PIT_BLOAT, MK_BLOAT, MK_PIT_BLOAT,
    MK_EXPLOSIVE_BLOAT, MK_GOBLIN, MK_GOBLIN_CONJURER, MK_TOAD, MK_PINK_JELLY, MK_GOBLIN_TOTEM, MK_ARROW_TURRET,
    MK_MONKEY, MK_VAMPIRE_BAT, MK_VAMPIRE_BAT, MK_ACID_MOUND, MK_GOBLIN, MK_GOBLIN_CONJURER, MK_CENTIPEDE,
    MK_BOG_MONSTER, MK_OGRE, MK_EEL, MK_ACID_MOUND, MK_SPIDER, MK_DAR_BLADEMASTER, MK_WISP, MK_WRAITH,
    MK_GOBLIN_TOTEM, MK_SPARK_TURRET, MK_ZOMBIE, MK_TROLL, MK_OGRE_TOTEM, MK_BOG_MONSTER, MK_NAGA, MK_SALAMANDER,
    MK_OGRE_SHAMAN, MK_CENTAUR, MK_ACIDIC_JELLY, MK_DART_TURRET, MK_PIXIE, MK_FLAME_TURRET, MK_DAR_BLADEMASTER,
    MK_PINK_JELLY, MK_KRAKEN, MK_PHANTOM, MK_WRAITH, MK_IMP, MK_DAR_BLADEMASTER, MK_FURY, MK_REVENANT, MK_GOLEM,
    MK_TENTACLE_HORROR, MK_PHYLACTERY, MK_DRAGON, MK_DRAGON, MK_GOLEM, MK_GOLEM, MK_KRAKEN, MK_TENTACLE_HORROR,
    MK_DRAGON,
    // Summoned, 65-74.
    MK_GOBLIN_CONJURER, MK_OGRE_SHAMAN, MK_VAMPIRE, MK_LICH, MK_LICH, MK_PHYLACTERY, MK_GOBLIN_WARLORD,
    MK_PHOENIX_EGG, MK_ELDRITCH_TOTEM, MK_ELDRITCH_TOTEM,
    // Captives, 75-94.
    MK_MONKEY, MK_GOBLIN, MK_OGRE, MK_GOBLIN_MYSTIC, MK_OGRE, MK_TROLL, MK_CENTAUR, MK_TROLL, MK_DAR_BLADEMASTER,
    MK_NAGA, MK_SALAMANDER, MK_TROLL, MK_IMP, MK_PIXIE, MK_DAR_BLADEMASTER, MK_DAR_BLADEMASTER, MK_DAR_PRIESTESS,
    MK_DAR_BATTLEMAGE, MK_TENTACLE_HORROR, MK_GOLEM,
    // Machines, 95-174: bosses, water, captives, statues, turrets, bog.
    MK_GOBLIN_WARLORD, MK_BLACK_JELLY, MK_VAMPIRE, MK_FLAMEDANCER, MK_EEL, MK_EEL, MK_KRAKEN, MK_KRAKEN,
    MK_GOBLIN_MYSTIC, MK_OGRE, MK_NAGA, MK_TROLL, MK_DAR_BLADEMASTER, MK_DAR_PRIESTESS, MK_WRAITH, MK_GOLEM,
    MK_TENTACLE_HORROR, MK_DRAGON, MK_GOBLIN, MK_OGRE, MK_WRAITH, MK_NAGA, MK_TROLL, MK_GOLEM, MK_DRAGON,
    MK_TENTACLE_HORROR, MK_ARROW_TURRET, MK_SPARK_TURRET, MK_DART_TURRET, MK_FLAME_TURRET, MK_BOG_MONSTER, MK_KRAKEN,
    // The two cage sets.
    MK_MONKEY, MK_GOBLIN, MK_GOBLIN_CONJURER, MK_GOBLIN_MYSTIC, MK_OGRE, MK_TROLL, MK_NAGA, MK_SALAMANDER, MK_IMP,
    MK_PIXIE, MK_DAR_BLADEMASTER, MK_DAR_PRIESTESS, MK_DAR_BATTLEMAGE, MK_MONKEY, MK_GOBLIN, MK_GOBLIN_CONJURER,
    MK_GOBLIN_MYSTIC, MK_OGRE, MK_TROLL, MK_NAGA, MK_IMP, MK_PIXIE, MK_DAR_BLADEMASTER, MK_DAR_PRIESTESS,
    MK_DAR_BATTLEMAGE,
    // Thieves, sacrifice targets, legendary allies, the goblin warren.
    MK_MONKEY, MK_IMP, MK_MONKEY, MK_GOBLIN, MK_OGRE, MK_TROLL, MK_WRAITH, MK_NAGA, MK_DAR_BLADEMASTER, MK_GOLEM,
    MK_REVENANT, MK_TENTACLE_HORROR, MK_UNICORN, MK_IFRIT, MK_PHOENIX_EGG, MK_MANGROVE_DRYAD, MK_GOBLIN,
    MK_GOBLIN_CONJURER, MK_GOBLIN_TOTEM, MK_GOBLIN, MK_GOBLIN, MK_GOBLIN, MK_GOBLIN,
};

TEST(HordeCatalog, RowsKeepTheirOrderAndSections) {
    // An assertion rather than an expectation, because the loop below indexes expectedLeaders up
    // to NUMBER_HORDES and would run past its end if the list were shorter.
    ASSERT_EQ(expectedLeaders.size(), static_cast<size_t>(NUMBER_HORDES));
    for (int i = 0; i < NUMBER_HORDES; i++) {
        EXPECT_EQ(hordeCatalog[i].leaderType, expectedLeaders[i]) << "row " << i;
    }
    // Machine rows, by the flag that a machine asks for, in their ranges of rows.
    const struct {
        // Both ends are inclusive. The caged rows 127-139 are 13 and the caged prey rows 140-151
        // are 12, as the second set has no salamander.
        int first, last;
        uint32_t flag;
    } machineGroups[] = {
        {95, 98, HORDE_MACHINE_BOSS},           {99, 102, HORDE_MACHINE_WATER},
        {103, 112, HORDE_MACHINE_CAPTIVE},      {113, 120, HORDE_MACHINE_STATUE},
        {121, 124, HORDE_MACHINE_TURRET},       {125, 126, HORDE_MACHINE_MUD},
        {127, 139, HORDE_MACHINE_CAGED},        {140, 151, HORDE_MACHINE_CAGED_PREY},
        {152, 153, HORDE_MACHINE_THIEF},        {154, 163, HORDE_SACRIFICE_TARGET},
        {164, 167, HORDE_MACHINE_LEGENDARY_ALLY}, {168, 174, HORDE_MACHINE_GOBLIN_WARREN},
    };
    // Walks the whole catalog for each flag, so it fails both when a row in the range lacks the
    // flag and when a row outside has it. For the caged flag, row 127 must have it and row 126
    // must not.
    for (const auto &group : machineGroups) {
        for (int i = 0; i < HORDE_CATALOG_SIZE; i++) {
            const bool inGroup = i >= group.first && i <= group.last;
            EXPECT_EQ((hordeCatalog[i].flags & group.flag) != 0, inGroup) << "row " << i << " flag " << group.flag;
        }
    }
}

// One expected member slot, compared with memberType and memberCount at the same position in the
// row.
struct Member {
    int32_t kind;
    // The three values of the slot's RandomRange, in the order the braces give them: {MK_GOLEM, 5,
    // 10, 2} is a lower bound of 5, an upper of 10 and a clump of 2.
    int16_t lower, upper, clump;
};

// The rows whose members, terrain, machine and flags the design quotes.
struct QuotedRow {
    int row;
    // In slot order, since the test compares by position. An empty list demands a row with no
    // members.
    std::vector<Member> members;
    // Compared exactly, so 0 here is a demand for no terrain and not a value left open. The same
    // holds for machine below.
    int32_t spawnsIn;
    int32_t machine;
    uint32_t flags; // flags the row must have
};

// Holds selected rows, not the whole catalog; rows 0 to 2, for one, have just their leader and
// general shape checked by the other tests. Flags of 0 ask for nothing here: captive rows 75-92
// and water rows 99-102 are listed that way because their flags are checked by section elsewhere.
const std::vector<QuotedRow> quotedRows = {
    {3, {{MK_JACKAL, 1, 3, 1}}, 0, 0, 0},
    {4, {}, DEEP_WATER, 0, 0},
    {8, {{MK_BLOAT, 0, 2, 1}}, 0, 0, 0},
    {9, {{MK_PIT_BLOAT, 0, 2, 1}}, 0, 0, 0},
    {15, {{MK_GOBLIN, 2, 4, 1}}, 0, 62, HORDE_NOT_PERIODIC},
    {16, {}, WALL, 0, HORDE_NOT_PERIODIC},
    {17, {{MK_MONKEY, 2, 4, 1}}, 0, 0, 0},
    {19, {{MK_VAMPIRE_BAT, 1, 2, 1}}, 0, 0, HORDE_NEVER_OUT_OF_DEPTH},
    {21, {{MK_GOBLIN, 2, 3, 1}, {MK_GOBLIN_MYSTIC, 1, 2, 1}, {MK_JACKAL, 1, 2, 1}}, 0, 0, 0},
    {22, {{MK_GOBLIN_CONJURER, 0, 1, 1}, {MK_GOBLIN_MYSTIC, 1, 1, 1}}, 0, 0, 0},
    {24, {}, BOG, 0, HORDE_NEVER_OUT_OF_DEPTH},
    {26, {{MK_EEL, 2, 4, 1}}, DEEP_WATER, 0, 0},
    {27, {{MK_ACID_MOUND, 2, 4, 1}}, 0, 0, 0},
    {29, {{MK_DAR_BLADEMASTER, 0, 1, 1}}, 0, 0, 0},
    {32,
     {{MK_GOBLIN_TOTEM, 1, 2, 1}, {MK_GOBLIN_CONJURER, 1, 2, 1}, {MK_GOBLIN_MYSTIC, 1, 2, 1}, {MK_GOBLIN, 3, 5, 1}},
     0, 62, HORDE_NOT_PERIODIC},
    {36, {{MK_OGRE, 2, 4, 1}}, 0, 0, HORDE_NOT_PERIODIC},
    {37, {{MK_BOG_MONSTER, 2, 4, 1}}, BOG, 0, 0},
    {38, {}, DEEP_WATER, 0, 0},
    {39, {}, LAVA, 0, 0},
    {40, {{MK_OGRE, 1, 3, 1}}, 0, 0, 0},
    {41, {{MK_CENTAUR, 1, 1, 1}}, 0, 0, 0},
    {46, {{MK_DAR_BLADEMASTER, 0, 1, 1}, {MK_DAR_PRIESTESS, 0, 1, 1}}, 0, 0, 0},
    {47, {{MK_PINK_JELLY, 0, 1, 1}, {MK_DAR_PRIESTESS, 1, 2, 1}}, 0, 0, 0},
    {48, {}, DEEP_WATER, 0, 0},
    {50, {{MK_WRAITH, 1, 4, 1}}, 0, 0, 0},
    {52, {{MK_DAR_BLADEMASTER, 1, 2, 1}, {MK_DAR_PRIESTESS, 1, 1, 1}, {MK_DAR_BATTLEMAGE, 1, 1, 1}}, 0, 0, 0},
    {53, {{MK_FURY, 2, 4, 1}}, 0, 0, 0},
    {59, {{MK_DRAGON, 1, 1, 1}}, 0, 0, 0},
    {60, {{MK_GOLEM, 1, 2, 1}, {MK_DAR_PRIESTESS, 0, 1, 1}, {MK_DAR_BATTLEMAGE, 0, 1, 1}}, 0, 0, 0},
    {61, {{MK_GOLEM, 5, 10, 2}}, 0, 0, 0},
    {62, {{MK_KRAKEN, 5, 10, 2}}, DEEP_WATER, 0, 0},
    {63, {{MK_TENTACLE_HORROR, 1, 3, 1}, {MK_REVENANT, 2, 4, 1}}, 0, 0, 0},
    {64, {{MK_DRAGON, 3, 5, 1}}, 0, 0, 0},
    {65, {{MK_SPECTRAL_BLADE, 3, 5, 1}}, 0, 0, HORDE_MEMBERS_BOUND_TO_LEADER},
    {66, {{MK_OGRE, 1, 1, 1}}, 0, 0, 0},
    {67, {{MK_VAMPIRE_BAT, 3, 3, 1}}, 0, 0, 0},
    {68, {{MK_PHANTOM, 2, 3, 1}}, 0, 0, 0},
    {69, {{MK_FURY, 2, 3, 1}}, 0, 0, 0},
    {70, {{MK_LICH, 1, 1, 1}}, 0, 0, 0},
    {71, {{MK_GOBLIN_CONJURER, 1, 1, 1}, {MK_GOBLIN, 3, 4, 1}}, 0, 0, HORDE_SUMMONED_AT_DISTANCE},
    {72, {{MK_PHOENIX, 1, 1, 1}}, 0, 0, 0},
    {73, {{MK_SPECTRAL_BLADE, 4, 7, 1}}, 0, 0, HORDE_MEMBERS_BOUND_TO_LEADER},
    {74, {{MK_FURY, 2, 3, 1}}, 0, 0, HORDE_MEMBERS_BOUND_TO_LEADER},
    {75, {{MK_KOBOLD, 1, 2, 1}}, 0, 0, 0},
    {76, {{MK_GOBLIN, 1, 2, 1}}, 0, 0, 0},
    {77, {{MK_GOBLIN, 3, 5, 1}}, 0, 0, 0},
    {78, {{MK_KOBOLD, 3, 7, 1}}, 0, 0, 0},
    {79, {{MK_OGRE, 1, 2, 1}}, 0, 0, 0},
    {80, {{MK_TROLL, 1, 2, 1}}, 0, 0, 0},
    {81, {{MK_TROLL, 1, 2, 1}}, 0, 0, 0},
    {82, {{MK_OGRE, 2, 3, 1}, {MK_OGRE_SHAMAN, 0, 1, 1}}, 0, 0, 0},
    {83, {{MK_TROLL, 1, 2, 1}}, 0, 0, 0},
    {84, {{MK_SALAMANDER, 1, 2, 1}}, 0, 0, 0},
    {85, {{MK_NAGA, 1, 2, 1}}, 0, 0, 0},
    {86, {{MK_SALAMANDER, 1, 2, 1}}, 0, 0, 0},
    {87, {{MK_FURY, 2, 4, 1}}, 0, 0, 0},
    {88, {{MK_IMP, 1, 2, 1}}, 0, 0, 0},
    {89, {{MK_FURY, 2, 4, 1}}, 0, 0, 0},
    {90, {{MK_IMP, 2, 3, 1}}, 0, 0, 0},
    {91, {{MK_FURY, 2, 4, 1}}, 0, 0, 0},
    {92, {{MK_IMP, 2, 3, 1}}, 0, 0, 0},
    {95, {{MK_GOBLIN_MYSTIC, 1, 1, 1}, {MK_GOBLIN, 2, 3, 1}}, 0, 0, 0},
    {99, {}, DEEP_WATER, 0, 0},
    {100, {{MK_EEL, 2, 3, 1}}, DEEP_WATER, 0, 0},
    {101, {}, DEEP_WATER, 0, 0},
    {102, {{MK_EEL, 2, 3, 1}}, DEEP_WATER, 0, 0},
    {174, {{MK_GOBLIN, 1, 2, 1}}, 0, 0, HORDE_LEADER_CAPTIVE},
};

TEST(HordeCatalog, QuotedRowsHaveTheirMembersTerrainAndFlags) {
    for (const QuotedRow &want : quotedRows) {
        const HordeType &row = hordeCatalog[want.row];
        // Must stop the test on a mismatch, because the loop below uses the expected count to
        // index the row's slots and would compare unused ones. The first wrong count therefore
        // also ends the check of the quoted rows after it.
        ASSERT_EQ(row.numberOfMemberTypes, static_cast<int16_t>(want.members.size())) << "row " << want.row;
        for (size_t m = 0; m < want.members.size(); m++) {
            EXPECT_EQ(row.memberType[m], want.members[m].kind) << "row " << want.row << " member " << m;
            EXPECT_EQ(row.memberCount[m].lower, want.members[m].lower) << "row " << want.row << " member " << m;
            EXPECT_EQ(row.memberCount[m].upper, want.members[m].upper) << "row " << want.row << " member " << m;
            EXPECT_EQ(row.memberCount[m].clump, want.members[m].clump) << "row " << want.row << " member " << m;
        }
        EXPECT_EQ(row.spawnsIn, want.spawnsIn) << "row " << want.row;
        EXPECT_EQ(row.machine, want.machine) << "row " << want.row;
        // Keeps the wanted bits and requires them all, while other bits may be set too. With a
        // wanted value of 0 both sides are 0, so the line passes for any flags.
        EXPECT_EQ(row.flags & want.flags, want.flags) << "row " << want.row;
    }
}

// True if the kind leads the horde or fills one of its used slots. Counts are ignored, so a member
// with a lower bound of 0, which may not turn up in a given horde, still counts as named.
bool hordeNamesKind(const HordeType &row, int32_t kind) {
    if (row.leaderType == kind) {
        return true;
    }
    // Stops at numberOfMemberTypes because the slots past it hold 0, which is padding and not a
    // named kind.
    for (int m = 0; m < row.numberOfMemberTypes; m++) {
        if (row.memberType[m] == kind) {
            return true;
        }
    }
    return false;
}

TEST(HordeCatalog, EveryRowIsWellFormed) {
    // The tiles a row may name in spawnsIn. Zero, for no special terrain, is allowed separately
    // below. A row with a new kind of terrain needs its tile added here.
    const std::set<int32_t> spawnTiles = {DEEP_WATER, BOG, LAVA, WALL, STATUE_DORMANT, STATUE_SHATTER_DORMANT,
                                          TURRET_WALL_DORMANT, BOG_DORMANT, MONSTER_CAGE_LOCKED};
    // Ends at NUMBER_HORDES since the empty rows after it have frequency 0 and would fail these
    // rules; they get their own check at the end.
    for (int i = 0; i < NUMBER_HORDES; i++) {
        const HordeType &row = hordeCatalog[i];
        // Both bounds are exclusive: MK_YOU cannot lead a horde, and MK_KIND_COUNT is one past the
        // last kind.
        EXPECT_TRUE(row.leaderType > MK_YOU && row.leaderType < MK_KIND_COUNT) << "row " << i;
        // Other loops in these tests use this count to walk memberType, so a value above
        // HORDE_MEMBER_KINDS would lead them off the end of the array.
        ASSERT_TRUE(row.numberOfMemberTypes >= 0 && row.numberOfMemberTypes <= HORDE_MEMBER_KINDS) << "row " << i;
        for (int m = 0; m < HORDE_MEMBER_KINDS; m++) {
            const RandomRange &count = row.memberCount[m];
            if (m < row.numberOfMemberTypes) {
                EXPECT_TRUE(row.memberType[m] > MK_YOU && row.memberType[m] < MK_KIND_COUNT) << "row " << i;
                // The lower bound may be 0 but the upper must be 1 to 10, so a slot can always
                // yield a member. Row 8 with 0 to 2 passes, row 61 with 5 to 10 sits at the limit,
                // and 0 to 0 would fail.
                EXPECT_TRUE(count.lower >= 0 && count.lower <= count.upper && count.upper <= 10 && count.upper > 0)
                    << "row " << i << " member " << m;
                EXPECT_GE(count.clump, 1) << "row " << i << " member " << m;
            } else {
                // Unused slots must be blank, which catches a member added to a row without
                // raising its count.
                EXPECT_EQ(row.memberType[m], 0) << "row " << i << ": a filled slot past numberOfMemberTypes";
                EXPECT_TRUE(count.lower == 0 && count.upper == 0 && count.clump == 0) << "row " << i;
            }
        }
        EXPECT_GT(row.frequency, 0) << "row " << i;
        // A level range of 0 to 0 keeps summoned rows out of any choice by depth: eligibleAt at
        // depth 1 or deeper finds depth greater than maxLevel and refuses them.
        if (isSummoned(i)) {
            EXPECT_EQ(row.minLevel, 0) << "row " << i;
            EXPECT_EQ(row.maxLevel, 0) << "row " << i;
            EXPECT_EQ(row.frequency, 100) << "row " << i;
        } else {
            EXPECT_TRUE(row.minLevel >= 1 && row.minLevel <= row.maxLevel && row.maxLevel <= DEEPEST_LEVEL)
                << "row " << i;
        }
        EXPECT_TRUE(row.spawnsIn == 0 || spawnTiles.count(row.spawnsIn)) << "row " << i;
        // A totem row may also have machine 0; the test on quoted rows pins 62 for rows 15 and 32.
        EXPECT_TRUE(row.machine == 0 || (row.machine == 62 && row.leaderType == MK_GOBLIN_TOTEM)) << "row " << i;
        // Only summoned rows are summoned-only; summoners' rows are led by a summoner.
        EXPECT_EQ((row.flags & HORDE_SUMMONED_ONLY) != 0, isSummoned(i)) << "row " << i;
        // Checked both ways: row 64 must have none of the excluded bits, while rows 65 and 95 need
        // at least one. HORDE_NOT_PERIODIC and HORDE_NEVER_OUT_OF_DEPTH cannot be part of this
        // mask, since ordinary rows such as 15 and 19 must have them.
        EXPECT_EQ((row.flags & HORDE_ORDINARY_SPAWN_EXCLUSIONS) == 0, i < FIRST_MACHINE && !isSummoned(i))
            << "row " << i << ": only ordinary and captive rows spawn on a level of their own";
        if (isCaptive(i)) {
            // Comparing the masked value with the full pair demands both flags; a plain test for
            // non-zero would pass with one.
            EXPECT_EQ(row.flags & (HORDE_LEADER_CAPTIVE | HORDE_NEVER_OUT_OF_DEPTH),
                      HORDE_LEADER_CAPTIVE | HORDE_NEVER_OUT_OF_DEPTH)
                << "row " << i;
            EXPECT_TRUE(row.frequency == 3 || row.frequency == 6) << "row " << i;
            EXPECT_GE(row.numberOfMemberTypes, 1) << "row " << i << ": a captive has its captors";
        }
        if (isOrdinary(i)) {
            EXPECT_FALSE(row.flags & HORDE_LEADER_CAPTIVE) << "row " << i;
        }
        // Applies to every row and not just the captive section, so a machine row with a captive
        // leader, such as 174, must also stay at its own depths.
        if (row.flags & HORDE_LEADER_CAPTIVE) {
            EXPECT_TRUE(row.flags & HORDE_NEVER_OUT_OF_DEPTH) << "row " << i;
        }
    }
    // The two last rows are empty: zero in every field.
    for (int i = NUMBER_HORDES; i < HORDE_CATALOG_SIZE; i++) {
        // Compares the whole struct as bytes, so a field added to HordeType comes under this check
        // without a change here.
        const HordeType empty{};
        EXPECT_EQ(std::memcmp(&hordeCatalog[i], &empty, sizeof(HordeType)), 0) << "row " << i;
    }
}

// Tells whether a row can be picked at a depth, with both level bounds inclusive. One matching bit
// in forbidden is enough to refuse the row, and 0 forbids nothing. Empty catalog rows drop out
// through their frequency of 0.
bool eligibleAt(const HordeType &row, int16_t depth, uint32_t forbidden) {
    return row.frequency > 0 && !(row.flags & forbidden) && row.minLevel <= depth && depth <= row.maxLevel;
}

// Guards against a depth where a spawn finds no row to pick. Each flag below gathers one kind of
// choice over the whole catalog and must end up true at every depth from 1 to DEEPEST_LEVEL.
TEST(HordeCatalog, EveryDepthHasHordesForEveryKindOfSpawn) {
    for (int16_t depth = 1; depth <= DEEPEST_LEVEL; depth++) {
        // Declared inside the depth loop so that they start false at each depth; otherwise a row
        // found at depth 1 would hide a gap further down.
        bool ordinary = false, outOfDepth = false, periodic = false, periodicOnFloor = false;
        bool turret = false, statue = false;
        for (int i = 0; i < HORDE_CATALOG_SIZE; i++) {
            const HordeType &row = hordeCatalog[i];
            ordinary |= eligibleAt(row, depth, HORDE_ORDINARY_SPAWN_EXCLUSIONS);
            // Stricter than the line above, as it also refuses rows tied to their own depths.
            // Ordinary rows alone could pass the first check while leaving nothing here.
            outOfDepth |= eligibleAt(row, depth, HORDE_ORDINARY_SPAWN_EXCLUSIONS | HORDE_NEVER_OUT_OF_DEPTH);
            periodic |= eligibleAt(row, depth, HORDE_PERIODIC_SPAWN_EXCLUSIONS);
            // Rows that need terrain do not count, since a level may have no deep water, bog or
            // lava. A depth served by eels alone would pass the periodic check and fail this one.
            periodicOnFloor |= eligibleAt(row, depth, HORDE_PERIODIC_SPAWN_EXCLUSIONS) && row.spawnsIn == 0;
            // Forbids nothing, because turret and statue rows carry flags that the ordinary
            // exclusions refuse; with that mask these two would stay false.
            turret |= eligibleAt(row, depth, 0) && (row.flags & HORDE_MACHINE_TURRET);
            statue |= eligibleAt(row, depth, 0) && (row.flags & HORDE_MACHINE_STATUE);
        }
        EXPECT_TRUE(ordinary) << "depth " << depth;
        EXPECT_TRUE(outOfDepth) << "depth " << depth;
        EXPECT_TRUE(periodic) << "depth " << depth;
        EXPECT_TRUE(periodicOnFloor) << "depth " << depth;
        EXPECT_TRUE(turret) << "depth " << depth << ": the wall traps want a turret at every depth";
        EXPECT_TRUE(statue) << "depth " << depth << ": the statue rooms want a monster at every depth";
    }
}

// The first depth at which a kind leads an ordinary horde; 0 if it never does.
int16_t homeDepth(int32_t kind) {
    // Zero can mean "not found yet" because ordinary rows have a minLevel of at least 1, as
    // EveryRowIsWellFormed checks.
    int16_t home = 0;
    // Looks at leaders of ordinary rows alone. Summoned rows have minLevel 0, which would be taken
    // for the "none" answer.
    for (int i = 0; i < FIRST_SUMMONED; i++) {
        if (hordeCatalog[i].leaderType == kind && (home == 0 || hordeCatalog[i].minLevel < home)) {
            home = hordeCatalog[i].minLevel;
        }
    }
    return home;
}

// Ties two tables together: moving a horde's minLevel or a monster's nativeDepth may need the
// other changed as well. Kinds are visited in catalog order, which should run roughly from shallow
// to deep.
TEST(HordeCatalog, HomeDepthsFollowTheMonsterCatalog) {
    int16_t deepestHomeSoFar = 0;
    for (int32_t kind = MK_RAT; kind < MK_KIND_COUNT; kind++) {
        const int16_t home = homeDepth(kind);
        if (home == 0) {
            // Kinds that lead no ordinary horde, such as the goblin mystic, have no home to
            // compare and leave the running maximum as it was.
            continue;
        }
        // Allows two levels either way: a kind with native depth 10 may first lead a horde at 8 to
        // 12.
        EXPECT_LE(std::abs(home - monsterDesign[kind].nativeDepth), 2)
            << monsterCatalog[kind].monsterName << " leads its first horde at " << home << ", balanced for "
            << monsterDesign[kind].nativeDepth;
        // A kind may come up to 8 levels above the deepest home seen before it. After homes of 13
        // and 6 the limit is still 13 - 8 = 5, so 5 passes and 4 fails. While the maximum is 0 the
        // limit is -8 and the check cannot fail.
        EXPECT_GE(home, deepestHomeSoFar - 8) << monsterCatalog[kind].monsterName;
        deepestHomeSoFar = std::max(deepestHomeSoFar, home);
    }
}

// Works in two passes, first collecting the rows where a leader comes alone and then comparing
// bands with them, so the result does not depend on which of the two stands first in the catalog.
TEST(HordeCatalog, BandsComeAfterTheirLeaderAloneAndWeighNoMore) {
    std::map<int32_t, const HordeType *> solitary;
    for (int i = 0; i < FIRST_SUMMONED; i++) {
        if (hordeCatalog[i].numberOfMemberTypes == 0) {
            // Keeps one row per kind; if a kind had two solitary rows, the later one would be the
            // measure for its bands.
            solitary[hordeCatalog[i].leaderType] = &hordeCatalog[i];
        }
    }
    int bands = 0;
    for (int i = 0; i < FIRST_SUMMONED; i++) {
        const HordeType &band = hordeCatalog[i];
        const auto alone = solitary.find(band.leaderType);
        // Skips solitary rows and bands whose leader has no solitary row, such as the goblin
        // totem, whose rows 15 and 32 both have members. The end check must also come before alone
        // is dereferenced below.
        if (band.numberOfMemberTypes == 0 || alone == solitary.end()) {
            continue;
        }
        bands++;
        // Equal weight is allowed, and so is an equal first level on the next line; a band may not
        // be more common or come earlier than its leader alone.
        EXPECT_LE(band.frequency, alone->second->frequency) << "row " << i;
        EXPECT_GE(band.minLevel, alone->second->minLevel) << "row " << i;
    }
    // Keeps the test from passing with nothing compared, for example if no row were found to be
    // solitary.
    EXPECT_GE(bands, 15);
}

// Captors and captives keep to depths where the hordes of their kinds are
// met: a captive band never brings a kind before any horde row does.
TEST(HordeCatalog, NoKindAppearsOnlyAsACaptorOrCaptive) {
    for (int i = FIRST_CAPTIVE; i < FIRST_MACHINE; i++) {
        const HordeType &row = hordeCatalog[i];
        std::vector<int32_t> kinds = {row.leaderType};
        // Appends just the used slots, so the zeros in the rest are not looked up as kinds.
        kinds.insert(kinds.end(), row.memberType, row.memberType + row.numberOfMemberTypes);
        for (int32_t kind : kinds) {
            bool elsewhere = false;
            for (int j = 0; j < NUMBER_HORDES && !elsewhere; j++) {
                // Ordinary and machine rows both count, and a kind may be leader or member there.
                // The mystic that leads captive row 78 is found as a member of row 21. Summoned
                // rows do not count, since they need a summoner first.
                elsewhere = !isCaptive(j) && !isSummoned(j) && hordeNamesKind(hordeCatalog[j], kind);
            }
            EXPECT_TRUE(elsewhere) << "row " << i << ": " << monsterCatalog[kind].monsterName;
        }
    }
}

struct MutationRow {
    const char *title;
    const Color *color;
    // Six values of one type in a row, so a swap compiles silently. The agile row reads health
    // 100, move 50, attack 100, defense 150, damage 100, dfChance -1. dfChance is 0 in the two
    // rows that name a dfType and -1 in the other six.
    int16_t health, move, attack, defense, damage, dfChance;
    int32_t dfType, light;
    // First the flags and abilities the mutation adds, then those that bar it. Several rows list
    // the same bit in both, as agile does with BEHAVIOR_FLEES_AT_LOW_HEALTH, so a monster that
    // already has the trait is barred.
    uint32_t addedFlags, addedAbilities, forbiddenFlags, forbiddenAbilities;
    const char *description;
};

// Sized by NUMBER_MUTATIONS, so too many rows stop the build, while a missing one is left with a
// null title that fails against a real one. Long descriptions are split into adjacent literals
// that join with nothing between them, so each piece but the last ends in a space.
const MutationRow expectedMutations[NUMBER_MUTATIONS] = {
    {"explosive", &orange, 50, 100, 100, 50, 100, 0, DF_MUTATION_EXPLOSION, 18, 0, ABILITY_FEATURE_ON_DEATH,
     BEHAVIOR_SUBMERGES, 0, "A rare mutation will cause $HIMHER to explode violently when $HESHE dies."},
    {"infested", &lichenColor, 50, 100, 100, 50, 100, 0, DF_MUTATION_LICHEN, 0, 0, ABILITY_FEATURE_ON_DEATH, 0, 0,
     "$HESHE has been infested by deadly lichen spores; poisonous fungus will spread from $HISHER corpse when "
     "$HESHE dies."},
    {"agile", &lightBlue, 100, 50, 100, 150, 100, -1, 0, 0, BEHAVIOR_FLEES_AT_LOW_HEALTH, 0,
     BEHAVIOR_FLEES_AT_LOW_HEALTH, 0, "A rare mutation greatly enhances $HISHER mobility."},
    {"juggernaut", &brown, 300, 200, 200, 75, 200, -1, 0, 0, 0, ABILITY_KNOCKS_BACK, BEHAVIOR_KEEPS_DISTANCE, 0,
     "A rare mutation has hardened $HISHER flesh, increasing $HISHER health and power but compromising $HISHER "
     "speed."},
    {"grappling", &tanColor, 150, 100, 100, 50, 100, -1, 0, 0, 0, ABILITY_SEIZES, BEHAVIOR_KEEPS_DISTANCE,
     ABILITY_SEIZES,
     "A rare mutation has caused suckered tentacles to sprout from $HISHER frame, increasing $HISHER health and "
     "allowing $HIMHER to grapple with $HISHER prey."},
    {"vampiric", &red, 100, 100, 100, 100, 100, -1, 0, 0, 0, ABILITY_DRAINS_HEALTH, BEHAVIOR_KEEPS_DISTANCE,
     ABILITY_DRAINS_HEALTH, "A rare mutation allows $HIMHER to heal $HIMSELFHERSELF with every attack."},
    {"toxic", &green, 100, 100, 200, 100, 20, -1, 0, 0, 0, ABILITY_POISONS | ABILITY_SAPS_STRENGTH,
     BEHAVIOR_KEEPS_DISTANCE, ABILITY_POISONS | ABILITY_SAPS_STRENGTH,
     "A rare mutation causes $HIMHER to poison $HISHER victims and sap their strength with every attack."},
    {"reflective", &darkTurquoise, 100, 100, 100, 100, 100, -1, 0, 0, BEHAVIOR_REFLECTS_SPELLS, 0,
     BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY, 0,
     "A rare mutation has coated $HISHER flesh with reflective scales."},
};

TEST(MutationCatalog, EveryRowIsExactlyAsDesigned) {
    // Pins the numbers behind the two names. The comparisons below use the names on the expected
    // side and would follow a shift in the feature list without notice.
    static_assert(DF_MUTATION_EXPLOSION == 38 && DF_MUTATION_LICHEN == 39);
    for (int i = 0; i < NUMBER_MUTATIONS; i++) {
        const Mutation &row = mutationCatalog[i];
        // Matched by position, unlike the bolt and quoted horde tables, so the order of the
        // mutations is itself under test.
        const MutationRow &want = expectedMutations[i];
        EXPECT_STREQ(row.title, want.title);
        EXPECT_EQ(row.textColor, want.color) << want.title;
        EXPECT_EQ(row.healthFactor, want.health) << want.title;
        EXPECT_EQ(row.moveSpeedFactor, want.move) << want.title;
        EXPECT_EQ(row.attackSpeedFactor, want.attack) << want.title;
        EXPECT_EQ(row.defenseFactor, want.defense) << want.title;
        EXPECT_EQ(row.damageFactor, want.damage) << want.title;
        EXPECT_EQ(row.DFChance, want.dfChance) << want.title;
        EXPECT_EQ(row.DFType, want.dfType) << want.title;
        EXPECT_EQ(row.lightType, want.light) << want.title;
        // Exact comparison of whole masks, here and for the three below, so a flag added to the
        // catalog row must be added to the expected row too.
        EXPECT_EQ(row.monsterFlags, want.addedFlags) << want.title;
        EXPECT_EQ(row.monsterAbilityFlags, want.addedAbilities) << want.title;
        EXPECT_EQ(row.forbiddenFlags, want.forbiddenFlags) << want.title;
        EXPECT_EQ(row.forbiddenAbilityFlags, want.forbiddenAbilities) << want.title;
        EXPECT_STREQ(row.description, want.description);
    }
}

} // namespace
