// The bolt catalog: one row per `BoltKind`, row 0 the empty placeholder.
// Monster spells, staffs and wands, breath, arrows, darts, vines and the whip.
#include "data/bolt_catalog.h"

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"

// Fills the constant table that gives each bolt its wording, look, effect, strength and targeting
// rules. A bolt is looked up by using its `BoltKind` as the index, then copied if it has to
// change, so nothing here is written at run time. Apart from row 0, rows come in two shapes: those
// with a glyph and `foreColor` but no `backColor`, drawn as a flying thing, and those with no
// glyph and only a `backColor`, seen as light. What a bolt does comes from `boltEffect` with
// `magnitude`, from the dungeon features it leaves along its path or at its end, or from both.
constexpr uint16_t ASTERISK_GLYPH = 42;
// Written as a character code because `theChar` is a 16-bit number, not a `char`. A row that uses
// one of these glyphs also needs a `foreColor`, since that is the colour the glyph is drawn in; 0
// in `theChar` means no glyph, and those rows leave `foreColor` null.
constexpr uint16_t DOUBLE_QUOTE_GLYPH = 34;
// Unicode U+2191, the upwards arrow. At 8593 it is far beyond the 255 that one byte can hold, so
// any variable that carries a bolt's glyph must stay at least 16 bits wide. The arrow and the
// poisoned dart share it and differ on screen only by `foreColor`.
constexpr uint16_t UP_ARROW_GLYPH = 8593;

// Row order is the lookup: `boltCatalog[BOLT_FIRE]` is simply the row at index 11, and the numbers
// in the row comments are not checked by the compiler. `std::to_array` takes its length from the
// rows written, so one row too many or too few gives an array of another type and fails to build,
// but two swapped rows build and give each kind the other's data. A new kind therefore goes at the
// same position here and in `BoltKind`. Where `boltEffect` is `BE_NONE` after row 0, as for the
// spiderweb, `pathDF` and `targetDF` carry the whole result.
const std::array<BoltType, NUMBER_BOLT_KINDS> boltCatalog = std::to_array<BoltType>({
    // 0 BOLT_NONE
    {.name = "", .description = "", .abilityDescription = "", .theChar = 0, .foreColor = nullptr,
     .backColor = nullptr, .boltEffect = BE_NONE, .magnitude = 0, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = 0, .flags = 0},
    // 1 BOLT_TELEPORT
    {.name = "teleportation spell", .description = "casts a teleport spell",
     .abilityDescription = "can teleport other creatures", .theChar = 0, .foreColor = nullptr, .backColor = &blue,
     .boltEffect = BE_TELEPORT, .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = BEHAVIOR_IMMOBILE, .flags = BF_TARGET_ENEMIES},
    // 2 BOLT_SLOW
    {.name = "slowing spell", .description = "casts a slowing spell",
     .abilityDescription = "can slow $HISHER enemies", .theChar = 0, .foreColor = nullptr, .backColor = &green,
     .boltEffect = BE_SLOW, .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ENEMIES},
    // 3 BOLT_POLYMORPH
    {.name = "polymorph spell", .description = "casts a polymorphism spell",
     .abilityDescription = "can polymorph other creatures", .theChar = 0, .foreColor = nullptr,
     .backColor = &purple, .boltEffect = BE_POLYMORPH, .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ENEMIES},
    // 4 BOLT_NEGATION
    {.name = "negation magic", .description = "casts a negation spell", .abilityDescription = "can cast negation",
     .theChar = 0, .foreColor = nullptr, .backColor = &pink, .boltEffect = BE_NEGATION, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0, .flags = BF_TARGET_ENEMIES},
    // 5 BOLT_DOMINATION
    {.name = "domination spell", .description = "casts a domination spell",
     .abilityDescription = "can dominate other creatures", .theChar = 0, .foreColor = nullptr,
     .backColor = &dominationColor, .boltEffect = BE_DOMINATION, .magnitude = 10, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ENEMIES},
    // 6 BOLT_BECKONING
    {.name = "beckoning spell", .description = "casts a beckoning spell", .abilityDescription = "can cast beckoning",
     .theChar = 0, .foreColor = nullptr, .backColor = &beckonColor, .boltEffect = BE_BECKONING, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMOBILE,
     .flags = BF_TARGET_ENEMIES},
    // 7 BOLT_PLENTY
    {.name = "spell of plenty", .description = "casts a spell of plenty",
     .abilityDescription = "can duplicate other creatures", .theChar = 0, .foreColor = nullptr,
     .backColor = &rainbow, .boltEffect = BE_PLENTY, .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ALLIES | BF_NOT_LEARNABLE},
    // 8 BOLT_INVISIBILITY
    {.name = "invisibility magic", .description = "casts invisibility magic",
     .abilityDescription = "can turn creatures invisible", .theChar = 0, .foreColor = nullptr,
     .backColor = &darkBlue, .boltEffect = BE_INVISIBILITY, .magnitude = 10, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ALLIES},
    // 9 BOLT_EMPOWERMENT
    {.name = "empowerment sorcery", .description = "casts empowerment", .abilityDescription = "can cast empowerment",
     .theChar = 0, .foreColor = nullptr, .backColor = &empowermentColor, .boltEffect = BE_EMPOWERMENT,
     .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ALLIES | BF_NOT_LEARNABLE},
    // 10 BOLT_LIGHTNING
    {.name = "lightning", .description = "casts lightning", .abilityDescription = "can hurl lightning bolts",
     .theChar = 0, .foreColor = nullptr, .backColor = &lightningColor, .boltEffect = BE_DAMAGE, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0,
     .flags = BF_PASSES_THRU_CREATURES | BF_TARGET_ENEMIES | BF_ELECTRIC},
    // 11 BOLT_FIRE
    {.name = "flame", .description = "casts a gout of flame", .abilityDescription = "can hurl gouts of flame",
     .theChar = 0, .foreColor = nullptr, .backColor = &fireBoltColor, .boltEffect = BE_DAMAGE, .magnitude = 4,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMUNE_TO_FIRE,
     .flags = BF_TARGET_ENEMIES | BF_FIERY},
    // 12 BOLT_POISON
    {.name = "poison ray", .description = "casts a poison ray", .abilityDescription = "can cast poisonous bolts",
     .theChar = 0, .foreColor = nullptr, .backColor = &poisonColor, .boltEffect = BE_POISON, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ENEMIES},
    // 13 BOLT_TUNNELING
    {.name = "tunneling magic", .description = "casts tunneling", .abilityDescription = "can tunnel", .theChar = 0,
     .foreColor = nullptr, .backColor = &brown, .boltEffect = BE_TUNNELING, .magnitude = 10, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = 0, .flags = BF_PASSES_THRU_CREATURES},
    // 14 BOLT_BLINKING: also copied when a monster is beckoned
    {.name = "blink trajectory", .description = "blinks", .abilityDescription = "can blink", .theChar = 0,
     .foreColor = nullptr, .backColor = &white, .boltEffect = BE_BLINKING, .magnitude = 5, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = 0, .flags = BF_HALTS_BEFORE_OBSTRUCTION},
    // 15 BOLT_ENTRANCEMENT
    {.name = "entrancement ray", .description = "casts entrancement", .abilityDescription = "can cast entrancement",
     .theChar = 0, .foreColor = nullptr, .backColor = &yellow, .boltEffect = BE_ENTRANCEMENT, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ENEMIES},
    // 16 BOLT_OBSTRUCTION
    {.name = "obstruction magic", .description = "casts obstruction", .abilityDescription = "can cast obstruction",
     .theChar = 0, .foreColor = nullptr, .backColor = &forceFieldColor, .boltEffect = BE_OBSTRUCTION,
     .magnitude = 10, .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0,
     .flags = BF_HALTS_BEFORE_OBSTRUCTION},
    // 17 BOLT_DISCORD
    {.name = "spell of discord", .description = "casts a spell of discord", .abilityDescription = "can cast discord",
     .theChar = 0, .foreColor = nullptr, .backColor = &discordColor, .boltEffect = BE_DISCORD, .magnitude = 10,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ENEMIES},
    // 18 BOLT_CONJURATION
    {.name = "conjuration magic", .description = "casts a conjuration bolt",
     .abilityDescription = "can cast conjuration", .theChar = 0, .foreColor = nullptr,
     .backColor = &spectralBladeColor, .boltEffect = BE_CONJURATION, .magnitude = 10, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMUNE_TO_WEAPONS,
     .flags = BF_HALTS_BEFORE_OBSTRUCTION | BF_TARGET_ENEMIES},
    // 19 BOLT_HEALING
    {.name = "healing magic", .description = "casts healing", .abilityDescription = "can heal $HISHER allies",
     .theChar = 0, .foreColor = nullptr, .backColor = &darkRed, .boltEffect = BE_HEALING, .magnitude = 5,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0, .flags = BF_TARGET_ALLIES},
    // 20 BOLT_HASTE_OTHER
    {.name = "haste spell", .description = "casts a haste spell", .abilityDescription = "can haste $HISHER allies",
     .theChar = 0, .foreColor = nullptr, .backColor = &orange, .boltEffect = BE_HASTE, .magnitude = 2,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ALLIES},
    // 21 BOLT_SLOW_2: the monsters' weaker slowing spell
    {.name = "slowing spell", .description = "casts a slowing spell",
     .abilityDescription = "can slow $HISHER enemies", .theChar = 0, .foreColor = nullptr, .backColor = &green,
     .boltEffect = BE_SLOW, .magnitude = 2, .pathDF = DF_NONE, .targetDF = DF_NONE,
     .forbiddenMonsterFlags = BEHAVIOR_INANIMATE, .flags = BF_TARGET_ENEMIES},
    // 22 BOLT_SHIELDING
    {.name = "protection magic", .description = "casts protection", .abilityDescription = "can cast protection",
     .theChar = 0, .foreColor = nullptr, .backColor = &shieldingColor, .boltEffect = BE_SHIELDING,
     .magnitude = 5, .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE,
     .flags = BF_TARGET_ALLIES},
    // 23 BOLT_SPIDERWEB
    {.name = "spiderweb", .description = "launches a sticky web", .abilityDescription = "can launch sticky webs",
     .theChar = ASTERISK_GLYPH, .foreColor = &white, .backColor = nullptr, .boltEffect = BE_NONE,
     .magnitude = 10, .pathDF = DF_SPIDERWEB_SMALL, .targetDF = DF_SPIDERWEB_LARGE,
     .forbiddenMonsterFlags = BEHAVIOR_IMMOBILE | BEHAVIOR_CANNOT_BE_ENTANGLED,
     .flags = BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    // 24 BOLT_SPARK
    {.name = "spark", .description = "shoots a spark", .abilityDescription = "can throw sparks of lightning",
     .theChar = 0, .foreColor = nullptr, .backColor = &lightningColor, .boltEffect = BE_DAMAGE, .magnitude = 1,
     .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0,
     .flags = BF_PASSES_THRU_CREATURES | BF_TARGET_ENEMIES | BF_ELECTRIC},
    // 25 BOLT_DRAGONFIRE
    {.name = "dragonfire", .description = "breathes a gout of white-hot flame",
     .abilityDescription = "can breathe gouts of white-hot flame", .theChar = 0, .foreColor = nullptr,
     .backColor = &dragonFireColor, .boltEffect = BE_DAMAGE, .magnitude = 18, .pathDF = DF_OBSIDIAN,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMUNE_TO_FIRE,
     .flags = BF_TARGET_ENEMIES | BF_FIERY | BF_NOT_LEARNABLE},
    // 26 BOLT_DISTANCE_ATTACK
    {.name = "arrow", .description = "shoots an arrow", .abilityDescription = "attacks from a distance",
     .theChar = UP_ARROW_GLYPH, .foreColor = &gray, .backColor = nullptr, .boltEffect = BE_ATTACK,
     .magnitude = 1, .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMUNE_TO_WEAPONS,
     .flags = BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    // 27 BOLT_POISON_DART
    {.name = "poisoned dart", .description = "fires a dart", .abilityDescription = "fires strength-sapping darts",
     .theChar = UP_ARROW_GLYPH, .foreColor = &centipedeColor, .backColor = nullptr, .boltEffect = BE_ATTACK,
     .magnitude = 1, .pathDF = DF_NONE, .targetDF = DF_NONE, .forbiddenMonsterFlags = 0,
     .flags = BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE},
    // 28 BOLT_ANCIENT_SPIRIT_VINES
    {.name = "growing vines", .description = "releases carnivorous vines into the ground",
     .abilityDescription = "conjures carnivorous vines", .theChar = DOUBLE_QUOTE_GLYPH, .foreColor = &tanColor,
     .backColor = nullptr, .boltEffect = BE_NONE, .magnitude = 5, .pathDF = DF_GRASS_TUFTS,
     .targetDF = DF_THORNED_VINES, .forbiddenMonsterFlags = BEHAVIOR_INANIMATE | BEHAVIOR_CANNOT_BE_ENTANGLED,
     .flags = BF_TARGET_ENEMIES | BF_NEVER_REFLECTS},
    // 29 BOLT_WHIP: also copied by a whip's attack
    {.name = "whip", .description = "whips", .abilityDescription = "wields a whip", .theChar = ASTERISK_GLYPH,
     .foreColor = &tanColor, .backColor = nullptr, .boltEffect = BE_ATTACK, .magnitude = 1, .pathDF = DF_NONE,
     .targetDF = DF_NONE, .forbiddenMonsterFlags = BEHAVIOR_IMMUNE_TO_WEAPONS,
     .flags = BF_TARGET_ENEMIES | BF_NEVER_REFLECTS | BF_NOT_LEARNABLE | BF_DISPLAY_CHAR_ALONG_LENGTH},
});
