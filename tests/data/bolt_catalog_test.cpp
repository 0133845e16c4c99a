// The bolt catalog checked row by row against the rows other code names, and
// the bolt flags' rules that hold for every row.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "creatures/creature.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"

namespace {

// One expected catalog row, filled by position from a brace list, so the field order here must
// match the order of values in expectedBolts. Neighbouring fields of one type, such as magnitude,
// pathDF and targetDF, would swap without a compile error.
struct BoltRow {
    // The row of boltCatalog to compare with. It is written out because the table leaves out row
    // 0, so a row's place in the table is one less than its index.
    int index;
    const char *name, *description, *abilityDescription;
    // Zero stands for no glyph, and then foreColor is null. The spiderweb row has glyph 42 with
    // white, while the teleportation row has 0 with nullptr.
    uint16_t theChar;
    // Compared as addresses, so a row must point at the very colour object named here. Another
    // Color with equal components would fail.
    const Color *foreColor, *backColor;
    BoltEffect effect;
    int16_t magnitude, pathDF, targetDF;
    // Both are whole masks: a row must match bit for bit, and an extra flag in the catalog fails
    // just as a lost one does.
    uint32_t forbiddenMonsterFlags, flags;
};

// Rows 1 to 29 in catalog order. Rows 2 and 21 are alike in every field but magnitude, 10 against
// 2, so the index and not the name tells them apart. Rows 10 and 24 likewise share colour, effect
// and flags, but have their own names and magnitudes.
const BoltRow expectedBolts[] = {
    {1, "teleportation spell", "casts a teleport spell",
     "can teleport other creatures",
     0, nullptr, &blue, BE_TELEPORT, 10, 0, 0,
     BEHAVIOR_IMMOBILE, BF_TARGET_ENEMIES},
    {2, "slowing spell", "casts a slowing spell",
     "can slow $HISHER enemies",
     0, nullptr, &green, BE_SLOW, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {3, "polymorph spell", "casts a polymorphism spell",
     "can polymorph other creatures",
     0, nullptr, &purple, BE_POLYMORPH, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {4, "negation magic", "casts a negation spell",
     "can cast negation",
     0, nullptr, &pink, BE_NEGATION, 10, 0, 0,
     0, BF_TARGET_ENEMIES},
    {5, "domination spell", "casts a domination spell",
     "can dominate other creatures",
     0, nullptr, &dominationColor, BE_DOMINATION, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {6, "beckoning spell", "casts a beckoning spell",
     "can cast beckoning",
     0, nullptr, &beckonColor, BE_BECKONING, 10, 0, 0,
     BEHAVIOR_IMMOBILE, BF_TARGET_ENEMIES},
    {7, "spell of plenty", "casts a spell of plenty",
     "can duplicate other creatures",
     0, nullptr, &rainbow, BE_PLENTY, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ALLIES | BF_NOT_LEARNABLE},
    {8, "invisibility magic", "casts invisibility magic",
     "can turn creatures invisible",
     0, nullptr, &darkBlue, BE_INVISIBILITY, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ALLIES},
    {9, "empowerment sorcery", "casts empowerment",
     "can cast empowerment",
     0, nullptr, &empowermentColor, BE_EMPOWERMENT, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ALLIES | BF_NOT_LEARNABLE},
    {10, "lightning", "casts lightning",
     "can hurl lightning bolts",
     0, nullptr, &lightningColor, BE_DAMAGE, 10, 0, 0,
     0, BF_PASSES_THRU_CREATURES | BF_TARGET_ENEMIES | BF_ELECTRIC},
    {11, "flame", "casts a gout of flame",
     "can hurl gouts of flame",
     0, nullptr, &fireBoltColor, BE_DAMAGE, 4, 0, 0,
     BEHAVIOR_IMMUNE_TO_FIRE, BF_TARGET_ENEMIES | BF_FIERY},
    {12, "poison ray", "casts a poison ray",
     "can cast poisonous bolts",
     0, nullptr, &poisonColor, BE_POISON, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {13, "tunneling magic", "casts tunneling",
     "can tunnel",
     0, nullptr, &brown, BE_TUNNELING, 10, 0, 0,
     0, BF_PASSES_THRU_CREATURES},
    {14, "blink trajectory", "blinks",
     "can blink",
     0, nullptr, &white, BE_BLINKING, 5, 0, 0,
     0, BF_HALTS_BEFORE_OBSTRUCTION},
    {15, "entrancement ray", "casts entrancement",
     "can cast entrancement",
     0, nullptr, &yellow, BE_ENTRANCEMENT, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {16, "obstruction magic", "casts obstruction",
     "can cast obstruction",
     0, nullptr, &forceFieldColor, BE_OBSTRUCTION, 10, 0, 0,
     0, BF_HALTS_BEFORE_OBSTRUCTION},
    {17, "spell of discord", "casts a spell of discord",
     "can cast discord",
     0, nullptr, &discordColor, BE_DISCORD, 10, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {18, "conjuration magic", "casts a conjuration bolt",
     "can cast conjuration",
     0, nullptr, &spectralBladeColor, BE_CONJURATION, 10, 0, 0,
     BEHAVIOR_IMMUNE_TO_WEAPONS, BF_HALTS_BEFORE_OBSTRUCTION | BF_TARGET_ENEMIES},
    {19, "healing magic", "casts healing",
     "can heal $HISHER allies",
     0, nullptr, &darkRed, BE_HEALING, 5, 0, 0,
     0, BF_TARGET_ALLIES},
    {20, "haste spell", "casts a haste spell",
     "can haste $HISHER allies",
     0, nullptr, &orange, BE_HASTE, 2, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ALLIES},
    {21, "slowing spell", "casts a slowing spell",
     "can slow $HISHER enemies",
     0, nullptr, &green, BE_SLOW, 2, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ENEMIES},
    {22, "protection magic", "casts protection",
     "can cast protection",
     0, nullptr, &shieldingColor, BE_SHIELDING, 5, 0, 0,
     BEHAVIOR_INANIMATE, BF_TARGET_ALLIES},
    {23, "spiderweb", "launches a sticky web",
     "can launch sticky webs",
     42, &white, nullptr, BE_NONE, 10, 57, 58,
     BEHAVIOR_IMMOBILE | BEHAVIOR_CANNOT_BE_ENTANGLED, BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    {24, "spark", "shoots a spark",
     "can throw sparks of lightning",
     0, nullptr, &lightningColor, BE_DAMAGE, 1, 0, 0,
     0, BF_PASSES_THRU_CREATURES | BF_TARGET_ENEMIES | BF_ELECTRIC},
    {25, "dragonfire", "breathes a gout of white-hot flame",
     "can breathe gouts of white-hot flame",
     0, nullptr, &dragonFireColor, BE_DAMAGE, 18, 109, 0,
     BEHAVIOR_IMMUNE_TO_FIRE, BF_TARGET_ENEMIES | BF_FIERY | BF_NOT_LEARNABLE},
    {26, "arrow", "shoots an arrow",
     "attacks from a distance",
     8593, &gray, nullptr, BE_ATTACK, 1, 0, 0,
     BEHAVIOR_IMMUNE_TO_WEAPONS, BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    {27, "poisoned dart", "fires a dart",
     "fires strength-sapping darts",
     8593, &centipedeColor, nullptr, BE_ATTACK, 1, 0, 0,
     0, BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    {28, "growing vines", "releases carnivorous vines into the ground",
     "conjures carnivorous vines",
     34, &tanColor, nullptr, BE_NONE, 5, 60, 59,
     BEHAVIOR_INANIMATE | BEHAVIOR_CANNOT_BE_ENTANGLED, BF_TARGET_ENEMIES | BF_NEVER_REFLECTS},
    {29, "whip", "whips",
     "wields a whip",
     42, &tanColor, nullptr, BE_ATTACK, 1, 0, 0,
     BEHAVIOR_IMMUNE_TO_WEAPONS, BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE | BF_DISPLAY_CHAR_ALONG_LENGTH},
};

TEST(BoltCatalog, EveryRowIsAsNamed) {
    // The table has 29 rows, so this holds while NUMBER_BOLT_KINDS is 30. A new bolt kind stops
    // the build until it gets a row here. It compares counts alone, so the indexes must stay
    // distinct for each row from 1 up to be covered.
    static_assert(std::size(expectedBolts) == NUMBER_BOLT_KINDS - 1);
    for (const BoltRow &want : expectedBolts) {
        const BoltType &bolt = boltCatalog[want.index];
        // Adds the bolt's name to each failure in this pass of the loop, since the checks below
        // would otherwise not say which row failed. The note ends with the loop body.
        SCOPED_TRACE(want.name);
        // Compares characters rather than addresses, and reports a null against a real string as a
        // mismatch instead of reading through it.
        EXPECT_STREQ(bolt.name, want.name);
        EXPECT_STREQ(bolt.description, want.description);
        EXPECT_STREQ(bolt.abilityDescription, want.abilityDescription);
        EXPECT_EQ(bolt.theChar, want.theChar);
        // Pointer comparison, so nullptr in the table demands that the catalog row has no colour
        // at all.
        EXPECT_EQ(bolt.foreColor, want.foreColor);
        EXPECT_EQ(bolt.backColor, want.backColor);
        EXPECT_EQ(bolt.boltEffect, want.effect);
        EXPECT_EQ(bolt.magnitude, want.magnitude);
        EXPECT_EQ(bolt.pathDF, want.pathDF);
        EXPECT_EQ(bolt.targetDF, want.targetDF);
        EXPECT_EQ(bolt.forbiddenMonsterFlags, want.forbiddenMonsterFlags);
        EXPECT_EQ(bolt.flags, want.flags);
    }
}

// Covers what the row by row test leaves out: row 0, which that table skips, and rules that tie
// fields of one row together. A new row whose expected values were copied from a wrong catalog
// entry would pass the first test but can still fail here.
TEST(BoltCatalog, RowZeroIsNoBoltAndEveryRowKeepsTheRules) {
    const BoltType &none = boltCatalog[BOLT_NONE];
    EXPECT_STREQ(none.name, "");
    EXPECT_EQ(none.boltEffect, BE_NONE);
    EXPECT_EQ(none.flags, 0u);
    EXPECT_EQ(none.backColor, nullptr);
    // Starts at 1 because row 0 breaks these rules by design: its effect is BE_NONE and it has no
    // back colour.
    for (int i = 1; i < NUMBER_BOLT_KINDS; i++) {
        const BoltType &bolt = boltCatalog[i];
        SCOPED_TRACE(bolt.name);
        // strlen needs a real string, so the three texts must be non-null in each row from 1 on.
        EXPECT_GT(strlen(bolt.name), 0u);
        EXPECT_GT(strlen(bolt.description), 0u);
        EXPECT_GT(strlen(bolt.abilityDescription), 0u);
        // Masks out one bit and leaves the others free, so the rule says nothing about the rest of
        // the row's flags.
        EXPECT_EQ(bolt.flags & BF_NOT_NEGATABLE, 0u) << "no row is beyond negation";
        // The trail holds at most 500 lights, five per point of magnitude.
        EXPECT_TRUE(bolt.magnitude >= 1 && bolt.magnitude <= 100);
        // A glyph needs a colour; a bolt with neither glyph nor light cannot be seen.
        EXPECT_EQ(bolt.theChar != 0, bolt.foreColor != nullptr);
        // With the line above, this leaves three valid shapes: glyph with its colour, light alone,
        // or both. Arrow has glyph 8593 in gray and no light; flame has no glyph and a light in
        // fireBoltColor.
        EXPECT_TRUE(bolt.theChar != 0 || bolt.backColor != nullptr);
    }
}

} // namespace
