// The monster catalog and its companion tables: one row per kind of creature
// (row 0 the player's), the kinds' texts, and the classes that group kinds.
// The kinds are numbered by `MonsterKind`, in catalog order.
#pragma once

#include <cstdint>

#include "creatures/creature.h"

// When adding a kind: append it here and, at the same index, a row in
// monsterCatalog (data/monster_catalog.cpp), monsterText (data/monster_text.cpp)
// and monsterDesign (data/monster_balance.cpp); add it to its classes.
enum MonsterKind : int32_t {
    MK_YOU = 0,
    MK_RAT,
    MK_KOBOLD,
    MK_JACKAL,
    MK_EEL,
    MK_MONKEY,
    MK_BLOAT,
    MK_PIT_BLOAT,
    MK_GOBLIN,
    MK_GOBLIN_CONJURER,
    MK_GOBLIN_MYSTIC,
    MK_GOBLIN_TOTEM,
    MK_PINK_JELLY,
    MK_TOAD,
    MK_VAMPIRE_BAT,
    MK_ARROW_TURRET,
    MK_ACID_MOUND,
    MK_CENTIPEDE,
    MK_OGRE,
    MK_BOG_MONSTER,
    MK_OGRE_TOTEM,
    MK_SPIDER,
    MK_SPARK_TURRET,
    MK_WISP,
    MK_WRAITH,
    MK_ZOMBIE,
    MK_TROLL,
    MK_OGRE_SHAMAN,
    MK_NAGA,
    MK_SALAMANDER,
    MK_EXPLOSIVE_BLOAT,
    MK_DAR_BLADEMASTER,
    MK_DAR_PRIESTESS,
    MK_DAR_BATTLEMAGE,
    MK_ACIDIC_JELLY,
    MK_CENTAUR,
    MK_UNDERWORM,
    MK_SENTINEL,
    MK_DART_TURRET,
    MK_KRAKEN,
    MK_LICH,
    MK_PHYLACTERY,
    MK_PIXIE,
    MK_PHANTOM,
    MK_FLAME_TURRET,
    MK_IMP,
    MK_FURY,
    MK_REVENANT,
    MK_TENTACLE_HORROR,
    MK_GOLEM,
    MK_DRAGON,
    MK_GOBLIN_WARLORD,
    MK_BLACK_JELLY,
    MK_VAMPIRE,
    MK_FLAMEDANCER,
    MK_SPECTRAL_BLADE,
    MK_SPECTRAL_SWORD,
    MK_STONE_GUARDIAN,
    MK_WINGED_GUARDIAN,
    MK_GUARDIAN_SPIRIT,
    MK_WARDEN_OF_YENDOR,
    MK_ELDRITCH_TOTEM,
    MK_MIRRORED_TOTEM,
    MK_UNICORN,
    MK_IFRIT,
    MK_PHOENIX,
    MK_PHOENIX_EGG,
    MK_MANGROVE_DRYAD,
    MK_KIND_COUNT,
};
static_assert(MK_KIND_COUNT == NUMBER_MONSTER_KINDS);

// Not const: every row's `monsterID` is written with its own index when a game
// starts (`numberMonsterCatalog`); nothing else changes it.
extern MonsterType monsterCatalog[NUMBER_MONSTER_KINDS];

constexpr int MONSTER_ATTACK_VERBS = 5;

// What is said of a kind: its description, how an ally absorbing its corpse
// is described, its attack verbs from the weakest hit to the strongest (ended
// by the first empty one), and the messages of its death feature and its
// summoning. Texts may hold pronoun escapes ("$HESHE").
struct MonsterText {
    char flavorText[500];
    char absorbing[40];
    char absorbStatus[40];
    char attack[MONSTER_ATTACK_VERBS][30];
    char DFMessage[158];
    char summonMessage[158];
};
extern const MonsterText monsterText[NUMBER_MONSTER_KINDS];

constexpr int MONSTER_CLASS_MEMBERS = 15;

// A class of kinds (goblins, undead, ...), against which slaying weapons and
// immunity armour are made. `memberList` is ended by the first 0.
struct MonsterClass {
    char name[30];
    int16_t frequency;
    int16_t maxDepth;   // eligible while the depth is at most this; always when <= 0
    int32_t memberList[MONSTER_CLASS_MEMBERS];
};

enum MonsterClassIndex : int16_t {
    MC_ABOMINATION = 0,
    MC_DAR,
    MC_ANIMAL,
    MC_GOBLIN,
    MC_OGRE,
    MC_DRAGON,
    MC_UNDEAD,
    MC_JELLY,
    MC_TURRET,
    MC_INFERNAL,
    MC_MAGE,
    MC_WATERBORNE,
    MC_AIRBORNE,
    MC_FIREBORNE,
    MC_TROLL,
    MC_CLASS_COUNT,
};
static_assert(MC_CLASS_COUNT == MONSTER_CLASS_COUNT);

extern const MonsterClass monsterClassCatalog[MONSTER_CLASS_COUNT];

// Writes each catalog row's own index into its `monsterID`; at game start.
void numberMonsterCatalog();
