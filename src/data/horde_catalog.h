// Hordes (a leader and its members, chosen by depth and flags) and the rare
// mutations a monster may be born with.
#pragma once

#include <cstdint>

#include "core/random.h"

struct Color;

constexpr int HORDE_MEMBER_KINDS = 5;
constexpr int HORDE_CATALOG_SIZE = 177;   // the last two rows are empty (frequency 0)
constexpr int NUMBER_HORDES = 175;

// A catalog row names only the fields it sets; the rest are zero.
struct HordeType {
    int32_t leaderType = 0;                     // MonsterKind
    int16_t numberOfMemberTypes = 0;            // 0 ... 5
    int32_t memberType[HORDE_MEMBER_KINDS] = {}; // MonsterKind
    RandomRange memberCount[HORDE_MEMBER_KINDS] = {};
    int16_t minLevel = 0;
    int16_t maxLevel = 0;
    int16_t frequency = 0;
    int32_t spawnsIn = 0;                       // TileType the leader stands in, 0 floor
    int32_t machine = 0;                        // blueprint built around the leader, 0 none
    uint32_t flags = 0;                         // HORDE_
};

enum : uint32_t {
    HORDE_MEMBERS_BOUND_TO_LEADER = 0x1,
    HORDE_SUMMONED_ONLY = 0x2,
    HORDE_SUMMONED_AT_DISTANCE = 0x4,
    HORDE_LEADER_CAPTIVE = 0x8,
    HORDE_NOT_PERIODIC = 0x10,
    HORDE_STARTS_ALLIED = 0x20,
    HORDE_MACHINE_BOSS = 0x40,
    HORDE_MACHINE_WATER = 0x80,
    HORDE_MACHINE_CAPTIVE = 0x100,
    HORDE_MACHINE_STATUE = 0x200,
    HORDE_MACHINE_TURRET = 0x400,
    HORDE_MACHINE_MUD = 0x800,
    HORDE_MACHINE_CAGED = 0x1000,
    HORDE_MACHINE_CAGED_PREY = 0x2000,
    HORDE_MACHINE_LEGENDARY_ALLY = 0x4000,
    HORDE_NEVER_OUT_OF_DEPTH = 0x8000,
    HORDE_MACHINE_THIEF = 0x10000,
    HORDE_MACHINE_GOBLIN_WARREN = 0x20000,
    HORDE_SACRIFICE_TARGET = 0x40000,
};

// Hordes an ordinary level spawns never have these: every machine horde, the
// summoned ones and the sacrifice targets.
constexpr uint32_t HORDE_ORDINARY_SPAWN_EXCLUSIONS = 0x77FC2;
// Periodic spawns also leave out captives and the rows marked not periodic.
constexpr uint32_t HORDE_PERIODIC_SPAWN_EXCLUSIONS = 0x77FDA;

extern const HordeType hordeCatalog[HORDE_CATALOG_SIZE];

constexpr int NUMBER_MUTATIONS = 8;

struct Mutation {
    char title[100];
    const Color *textColor;
    int16_t healthFactor;        // percentages
    int16_t moveSpeedFactor;
    int16_t attackSpeedFactor;
    int16_t defenseFactor;
    int16_t damageFactor;
    int16_t DFChance;            // -1 keeps the monster's own
    int32_t DFType;              // 0 keeps the monster's own
    int32_t lightType;
    uint32_t monsterFlags;       // BEHAVIOR_ added
    uint32_t monsterAbilityFlags; // ABILITY_ added
    uint32_t forbiddenFlags;     // a monster with any of these cannot take it
    uint32_t forbiddenAbilityFlags;
    char description[1000];
};

extern const Mutation mutationCatalog[NUMBER_MUTATIONS];
