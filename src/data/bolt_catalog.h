// The bolt record and the bolt catalog: every spell, breath, missile and lash
// that travels in a line is a copy of one row (`BoltKind` names the rows).
// Only the data lives here; firing a bolt and its effects live with the items.
#pragma once

#include <array>
#include <cstdint>

#include "data/bolt_ids.h"

struct Color;

// What a bolt does to what it meets.
enum BoltEffect : int16_t {
    BE_NONE = 0,
    BE_ATTACK,        // a melee blow at range, with the caster's own damage
    BE_TELEPORT,
    BE_SLOW,
    BE_POLYMORPH,
    BE_NEGATION,
    BE_DOMINATION,
    BE_BECKONING,
    BE_PLENTY,
    BE_INVISIBILITY,
    BE_EMPOWERMENT,   // 10
    BE_DAMAGE,
    BE_POISON,
    BE_TUNNELING,
    BE_BLINKING,
    BE_ENTRANCEMENT,
    BE_OBSTRUCTION,
    BE_DISCORD,
    BE_CONJURATION,
    BE_HEALING,
    BE_HASTE,         // 20
    BE_SHIELDING,
};

// Bolt flags (`BoltType::flags`).
enum : uint32_t {
    BF_PASSES_THRU_CREATURES = 0x1,      // does not stop at a creature it affects
    BF_HALTS_BEFORE_OBSTRUCTION = 0x2,   // stops in the cell before a blocking cell
    BF_TARGET_ALLIES = 0x4,              // aimed at allies; the bad-magic polarity of staffs and wands
    BF_TARGET_ENEMIES = 0x8,
    BF_FIERY = 0x10,                     // sets fire to the cells it enters
    BF_NEVER_REFLECTS = 0x40,
    BF_NOT_LEARNABLE = 0x80,             // an ally cannot learn it from a corpse
    BF_NOT_NEGATABLE = 0x100,            // negation leaves it in a bolt list; no row has it
    BF_ELECTRIC = 0x200,                 // electrifies the cells it enters
    BF_DISPLAY_CHAR_ALONG_LENGTH = 0x400, // its glyph along the whole trail, not only at the head
};

constexpr int BOLT_NAME_LENGTH = 79;
constexpr int BOLT_DESCRIPTION_LENGTH = 100;
constexpr int BOLT_ABILITY_DESCRIPTION_LENGTH = 200;

struct BoltType {
    char name[BOLT_NAME_LENGTH];                       // in messages: "lightning"
    char description[BOLT_DESCRIPTION_LENGTH];         // after the caster's name: "casts lightning"
    char abilityDescription[BOLT_ABILITY_DESCRIPTION_LENGTH]; // in a monster's description; may hold $HISHER
    uint16_t theChar;                                  // glyph at the head, 0 none
    const Color *foreColor;                            // that glyph's colour, may be none
    const Color *backColor;                            // its light and flash colour; none = no light
    BoltEffect boltEffect;
    int16_t magnitude;                                 // a player staff's enchantment replaces it
    int16_t pathDF;                                    // feature at every cell it enters, 0 none
    int16_t targetDF;                                  // feature where it stops, 0 none
    uint32_t forbiddenMonsterFlags;                    // BEHAVIOR_: never aimed at such a creature
    uint32_t flags;                                    // BF_
};

// Constant: a bolt that changes (a staff's magnitude) is a copy.
extern const std::array<BoltType, NUMBER_BOLT_KINDS> boltCatalog;
