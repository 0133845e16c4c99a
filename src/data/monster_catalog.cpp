// The monster catalog: one row per `MonsterKind`, row 0 the player's. A
// creature starts as a copy of its kind's row. The numbers follow the curve
// stated in data/monster_balance.cpp: each kind has a native depth, and its
// damage per 100 ticks and the blows a player of that depth needs to fell it
// are set as a stated percentage of that depth's curve (`monsterDesign`).
// To change a kind, change its design row first, then solve its hit points
// and damage from the curve; `quelmo-batch monsters` prints both side by side
// and the catalog test holds every row to its design.
#include "data/monster_catalog.h"

#include "data/bolt_ids.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/light_ids.h"

namespace {

// Glyphs above ASCII: each has a slot in the game's font.
constexpr uint16_t TOTEM_GLYPH = 0x22CF;       // a carved pole
// Shared by the four turret rows (arrow, spark, dart and flame), so the symbol tells the player
// only that something is set in the wall, and foreColor has to tell one turret from another. A
// change here alters all four at once. The dart turret borrows centipedeColor instead of having a
// colour of its own, so recolouring the centipede recolours that turret too.
constexpr uint16_t TURRET_GLYPH = 0x25CF;      // a loophole in the wall
// Drawn for the stone guardian, the winged guardian and the guardian spirit alike. The first two
// are hostile puzzle pieces with nearly the same row and the third is an ally, so their separate
// foreColor entries are what set them apart on the map.
constexpr uint16_t GUARDIAN_GLYPH = 0x03A9;
// Has the same value as GUARDIAN_GLYPH, so the warden and the guardians share one symbol and
// differ only by colour and light. The two constants are independent: changing one leaves the
// other as it is, and the shared symbol needs only one slot in the font.
constexpr uint16_t WARDEN_GLYPH = 0x03A9;
// Used by both conjured weapons, the spectral blade and the spectral sword. Those rows also agree
// on 1 hit point, no defence and a movementDuration of 50; on the map they are distinguished by
// foreColor and by their intrinsic light, SPECTRAL_BLADE_LIGHT against SPECTRAL_IMAGE_LIGHT.
constexpr uint16_t SPECTRAL_GLYPH = 0x2191;    // a blade standing on its point
// Used by the phylactery row alone. Like most of these values it does not fit in eight bits, so
// displayChar has to stay a wider type: the rows are brace-initialised, and a constant too large
// for the field would be a narrowing error at compile time.
constexpr uint16_t PHYLACTERY_GLYPH = 0x29EB;
// Used by the phoenix egg row alone. The hatched phoenix takes the letter 'P', which it shares
// with the phantom, so egg and bird do not look alike although both belong to the same creature's
// cycle.
constexpr uint16_t PHOENIX_EGG_GLYPH = 0x26AA;
// The smallest value in this group: 0x00A7 is 167, which would fit in an unsigned byte but still
// lies past the ASCII limit of 127. It therefore needs its font slot just as the larger ones do.
constexpr uint16_t SENTINEL_GLYPH = 0x00A7;

} // namespace

// Rows are matched to kinds by position alone: the numbers in the row comments are not checked,
// and a row inserted or dropped midway shifts each later kind against its `monsterDesign` entry.
// Too many rows fail to compile, but too few leave value-initialised rows at the end. Designated
// initialisers must keep the field order of MonsterType. The table is not const because
// numberMonsterCatalog writes to it. As an example of solving a row, the zombie is native to depth
// 11, where a blow averages 3.5 + 7.5 = 11; its 110 hit points take 10 landed blows, 200% of the
// curve's 5.
MonsterType monsterCatalog[NUMBER_MONSTER_KINDS] = {
    // 0 MK_YOU
    {.monsterID = 0, .monsterName = "you", .displayChar = '@', .foreColor = &playerInLightColor, .maxHP = 30,
     .defense = 0, .accuracy = 100, .damage = {1, 2, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 1 MK_RAT
    {.monsterID = 0, .monsterName = "rat", .displayChar = 'r', .foreColor = &ratColor, .maxHP = 6, .defense = 0,
     .accuracy = 80, .damage = {1, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 1,
     .DFType = DF_URINE, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 2 MK_KOBOLD
    {.monsterID = 0, .monsterName = "kobold", .displayChar = 'k', .foreColor = &koboldColor, .maxHP = 7,
     .defense = 0, .accuracy = 70, .damage = {1, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 3 MK_JACKAL
    {.monsterID = 0, .monsterName = "jackal", .displayChar = 'j', .foreColor = &jackalColor, .maxHP = 8,
     .defense = 3, .accuracy = 70, .damage = {2, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 4 MK_EEL
    {.monsterID = 0, .monsterName = "eel", .displayChar = 'e', .foreColor = &eelColor, .maxHP = 18,
     .defense = 27, .accuracy = 100, .damage = {3, 7, 2}, .turnsBetweenRegen = 5, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_MOVES_ERRATICALLY | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_AT_HOME_IN_WATER |
         BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES,
     .abilityFlags = 0},
    // 5 MK_MONKEY
    {.monsterID = 0, .monsterName = "monkey", .displayChar = 'm', .foreColor = &monkeyColor, .maxHP = 8,
     .defense = 17, .accuracy = 100, .damage = {1, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = ABILITY_STEALS_ITEMS},
    // 6 MK_BLOAT
    {.monsterID = 0, .monsterName = "bloat", .displayChar = 'b', .foreColor = &bloatColor, .maxHP = 4,
     .defense = 0, .accuracy = 100, .damage = {0, 0, 0}, .turnsBetweenRegen = 5, .movementDuration = 1000,
     .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_BLOAT_DEATH, .bolts = {},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY,
     .abilityFlags = ABILITY_FEATURE_ON_DEATH},
    // 7 MK_PIT_BLOAT
    {.monsterID = 0, .monsterName = "pit bloat", .displayChar = 'b', .foreColor = &pitBloatColor, .maxHP = 4,
     .defense = 0, .accuracy = 100, .damage = {0, 0, 0}, .turnsBetweenRegen = 5, .movementDuration = 1000,
     .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_HOLE_POTION, .bolts = {},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY,
     .abilityFlags = ABILITY_FEATURE_ON_DEATH},
    // 8 MK_GOBLIN
    {.monsterID = 0, .monsterName = "goblin", .displayChar = 'g', .foreColor = &goblinColor, .maxHP = 15,
     .defense = 10, .accuracy = 70, .damage = {2, 5, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 9 MK_GOBLIN_CONJURER
    {.monsterID = 0, .monsterName = "goblin conjurer", .displayChar = 'g', .foreColor = &goblinConjurerColor,
     .maxHP = 10, .defense = 10, .accuracy = 70, .damage = {2, 4, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_SOMETIMES_CARRIES_ITEM | BEHAVIOR_CASTS_SLOWLY | BEHAVIOR_KEEPS_DISTANCE,
     .abilityFlags = ABILITY_SUMMONS | ABILITY_HITS_TWO_IN_LINE | ABILITY_AVOIDS_CORRIDORS},
    // 10 MK_GOBLIN_MYSTIC
    {.monsterID = 0, .monsterName = "goblin mystic", .displayChar = 'g', .foreColor = &goblinMysticColor,
     .maxHP = 10, .defense = 10, .accuracy = 70, .damage = {2, 4, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_SHIELDING},
     .flags = BEHAVIOR_SOMETIMES_CARRIES_ITEM | BEHAVIOR_KEEPS_DISTANCE,
     .abilityFlags = ABILITY_AVOIDS_CORRIDORS},
    // 11 MK_GOBLIN_TOTEM
    {.monsterID = 0, .monsterName = "goblin totem", .displayChar = TOTEM_GLYPH, .foreColor = &totemColor,
     .maxHP = 30, .defense = 0, .accuracy = 0, .damage = {0, 0, 0}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 300, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = TOTEM_LIGHT, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_HASTE_OTHER, BOLT_SPARK},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_STAYS_BEHIND,
     .abilityFlags = 0},
    // 12 MK_PINK_JELLY
    {.monsterID = 0, .monsterName = "pink jelly", .displayChar = 'J', .foreColor = &pinkJellyColor, .maxHP = 50,
     .defense = 0, .accuracy = 85, .damage = {1, 3, 1}, .turnsBetweenRegen = 0, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS,
     .abilityFlags = ABILITY_SPLITS},
    // 13 MK_TOAD
    {.monsterID = 0, .monsterName = "toad", .displayChar = 't', .foreColor = &toadColor, .maxHP = 22,
     .defense = 0, .accuracy = 90, .damage = {1, 3, 1}, .turnsBetweenRegen = 10, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = ABILITY_HIT_CAUSES_HALLUCINATION},
    // 14 MK_VAMPIRE_BAT
    {.monsterID = 0, .monsterName = "vampire bat", .displayChar = 'v', .foreColor = &vampireBatColor,
     .maxHP = 19, .defense = 20, .accuracy = 100, .damage = {1, 4, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 50, .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE,
     .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY,
     .abilityFlags = ABILITY_DRAINS_HEALTH},
    // 15 MK_ARROW_TURRET
    {.monsterID = 0, .monsterName = "arrow turret", .displayChar = TURRET_GLYPH, .foreColor = &arrowTurretColor,
     .maxHP = 30, .defense = 0, .accuracy = 90, .damage = {3, 10, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 250, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_DISTANCE_ATTACK},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_LIVES_IN_WALLS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
    // 16 MK_ACID_MOUND
    {.monsterID = 0, .monsterName = "acid mound", .displayChar = 'a', .foreColor = &acidMoundColor, .maxHP = 17,
     .defense = 10, .accuracy = 70, .damage = {1, 3, 1}, .turnsBetweenRegen = 5, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_ACID_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_CORRODES_WEAPONS,
     .abilityFlags = ABILITY_CORRODES_ARMOR},
    // 17 MK_CENTIPEDE
    {.monsterID = 0, .monsterName = "centipede", .displayChar = 'c', .foreColor = &centipedeColor, .maxHP = 24,
     .defense = 20, .accuracy = 100, .damage = {2, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 200,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = ABILITY_SAPS_STRENGTH},
    // 18 MK_OGRE
    {.monsterID = 0, .monsterName = "ogre", .displayChar = 'O', .foreColor = &ogreColor, .maxHP = 37,
     .defense = 40, .accuracy = 125, .damage = {7, 12, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 200, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 19 MK_BOG_MONSTER
    {.monsterID = 0, .monsterName = "bog monster", .displayChar = 'B', .foreColor = &bogMonsterColor,
     .maxHP = 26, .defense = 60, .accuracy = 150, .damage = {6, 8, 1}, .turnsBetweenRegen = 3,
     .movementDuration = 100, .attackDuration = 200, .bloodType = DF_PURPLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_AT_HOME_IN_WATER | BEHAVIOR_RESTRICTED_TO_LIQUID |
         BEHAVIOR_SUBMERGES,
     .abilityFlags = ABILITY_SEIZES},
    // 20 MK_OGRE_TOTEM
    {.monsterID = 0, .monsterName = "ogre totem", .displayChar = TOTEM_GLYPH, .foreColor = &ogreColor,
     .maxHP = 70, .defense = 0, .accuracy = 0, .damage = {0, 0, 0}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 400, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = TOTEM_LIGHT, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_HASTE_OTHER, BOLT_SHIELDING},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_STAYS_BEHIND,
     .abilityFlags = 0},
    // 21 MK_SPIDER
    {.monsterID = 0, .monsterName = "spider", .displayChar = 's', .foreColor = &spiderColor, .maxHP = 15,
     .defense = 70, .accuracy = 100, .damage = {2, 5, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_SPIDERWEB},
     .flags = BEHAVIOR_CANNOT_BE_ENTANGLED,
     .abilityFlags = ABILITY_POISONS},
    // 22 MK_SPARK_TURRET
    {.monsterID = 0, .monsterName = "spark turret", .displayChar = TURRET_GLYPH, .foreColor = &sparkTurretColor,
     .maxHP = 65, .defense = 0, .accuracy = 100, .damage = {0, 0, 0}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 150, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = SPARK_TURRET_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_SPARK},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_LIVES_IN_WALLS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
    // 23 MK_WISP
    {.monsterID = 0, .monsterName = "wisp", .displayChar = 'w', .foreColor = &wispColor, .maxHP = 7,
     .defense = 90, .accuracy = 100, .damage = {3, 5, 1}, .turnsBetweenRegen = 5, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = WISP_LIGHT, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY |
         BEHAVIOR_BURNS_UNCEASINGLY | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_FLEES_AT_LOW_HEALTH,
     .abilityFlags = ABILITY_HIT_SETS_ON_FIRE},
    // 24 MK_WRAITH
    {.monsterID = 0, .monsterName = "wraith", .displayChar = 'W', .foreColor = &wraithColor, .maxHP = 24,
     .defense = 60, .accuracy = 120, .damage = {2, 5, 1}, .turnsBetweenRegen = 5, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_FLEES_AT_LOW_HEALTH,
     .abilityFlags = 0},
    // 25 MK_ZOMBIE
    {.monsterID = 0, .monsterName = "zombie", .displayChar = 'Z', .foreColor = &zombieColor, .maxHP = 110,
     .defense = 0, .accuracy = 100, .damage = {4, 6, 1}, .turnsBetweenRegen = 0, .movementDuration = 200,
     .attackDuration = 100, .bloodType = DF_ROT_GAS_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 100,
     .DFType = DF_ROT_GAS_PUFF, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 26 MK_TROLL
    {.monsterID = 0, .monsterName = "troll", .displayChar = 'T', .foreColor = &trollColor, .maxHP = 50,
     .defense = 70, .accuracy = 125, .damage = {6, 9, 2}, .turnsBetweenRegen = 1, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 27 MK_OGRE_SHAMAN
    {.monsterID = 0, .monsterName = "ogre shaman", .displayChar = 'O', .foreColor = &ogreShamanColor,
     .maxHP = 26, .defense = 50, .accuracy = 100, .damage = {4, 6, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 200, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_HASTE_OTHER, BOLT_LIGHTNING},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_CASTS_SLOWLY | BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = ABILITY_SUMMONS},
    // 28 MK_NAGA
    {.monsterID = 0, .monsterName = "naga", .displayChar = 'N', .foreColor = &nagaColor, .maxHP = 44,
     .defense = 70, .accuracy = 150, .damage = {4, 6, 2}, .turnsBetweenRegen = 10, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_AT_HOME_IN_WATER | BEHAVIOR_SUBMERGES | BEHAVIOR_FEMALE,
     .abilityFlags = ABILITY_HITS_ALL_ADJACENT},
    // 29 MK_SALAMANDER
    {.monsterID = 0, .monsterName = "salamander", .displayChar = 'S', .foreColor = &salamanderColor,
     .maxHP = 40, .defense = 70, .accuracy = 150, .damage = {3, 7, 2}, .turnsBetweenRegen = 10,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_ASH_BLOOD,
     .intrinsicLightType = SALAMANDER_LIGHT, .DFChance = 33, .DFType = DF_EMBER_TRAIL, .bolts = {},
     .flags = BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_SUBMERGES | BEHAVIOR_MALE,
     .abilityFlags = ABILITY_HIT_SETS_ON_FIRE},
    // 30 MK_EXPLOSIVE_BLOAT
    {.monsterID = 0, .monsterName = "explosive bloat", .displayChar = 'b', .foreColor = &explosiveBloatColor,
     .maxHP = 10, .defense = 0, .accuracy = 100, .damage = {0, 0, 0}, .turnsBetweenRegen = 5,
     .movementDuration = 1000, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = EXPLOSIVE_BLOAT_LIGHT, .DFChance = 0, .DFType = DF_BLOAT_EXPLOSION, .bolts = {},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY,
     .abilityFlags = ABILITY_FEATURE_ON_DEATH},
    // 31 MK_DAR_BLADEMASTER
    {.monsterID = 0, .monsterName = "dar blademaster", .displayChar = 'd', .foreColor = &darBlademasterColor,
     .maxHP = 21, .defense = 70, .accuracy = 160, .damage = {2, 4, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_BLINKING},
     .flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = ABILITY_AVOIDS_CORRIDORS},
    // 32 MK_DAR_PRIESTESS
    {.monsterID = 0, .monsterName = "dar priestess", .displayChar = 'd', .foreColor = &darPriestessColor,
     .maxHP = 26, .defense = 60, .accuracy = 100, .damage = {2, 5, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_NEGATION, BOLT_HEALING, BOLT_HASTE_OTHER, BOLT_SHIELDING},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_FLEES_AT_LOW_HEALTH | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 33 MK_DAR_BATTLEMAGE
    {.monsterID = 0, .monsterName = "dar battlemage", .displayChar = 'd', .foreColor = &darMageColor,
     .maxHP = 26, .defense = 60, .accuracy = 100, .damage = {1, 3, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_FIRE, BOLT_SLOW_2, BOLT_DISCORD},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 34 MK_ACIDIC_JELLY
    {.monsterID = 0, .monsterName = "acidic jelly", .displayChar = 'J', .foreColor = &acidicJellyColor,
     .maxHP = 120, .defense = 0, .accuracy = 115, .damage = {2, 6, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_ACID_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_CORRODES_WEAPONS | BEHAVIOR_NEVER_SLEEPS,
     .abilityFlags = ABILITY_SPLITS | ABILITY_CORRODES_ARMOR},
    // 35 MK_CENTAUR
    {.monsterID = 0, .monsterName = "centaur", .displayChar = 'C', .foreColor = &centaurColor, .maxHP = 44,
     .defense = 50, .accuracy = 175, .damage = {3, 6, 1}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_DISTANCE_ATTACK},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_MALE,
     .abilityFlags = 0},
    // 36 MK_UNDERWORM
    {.monsterID = 0, .monsterName = "underworm", .displayChar = 'U', .foreColor = &wormColor, .maxHP = 85,
     .defense = 40, .accuracy = 160, .damage = {12, 15, 1}, .turnsBetweenRegen = 3, .movementDuration = 150,
     .attackDuration = 200, .bloodType = DF_WORM_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS,
     .abilityFlags = 0},
    // 37 MK_SENTINEL
    {.monsterID = 0, .monsterName = "sentinel", .displayChar = SENTINEL_GLYPH, .foreColor = &sentinelColor,
     .maxHP = 50, .defense = 0, .accuracy = 0, .damage = {0, 0, 0}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 175, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = SENTINEL_LIGHT, .DFChance = 0, .DFType = DF_NONE,
     .bolts = {BOLT_HEALING, BOLT_SHIELDING},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_INVULNERABLE | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_ALWAYS_HUNTING | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_STAYS_BEHIND |
         BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = 0},
    // 38 MK_DART_TURRET
    {.monsterID = 0, .monsterName = "dart turret", .displayChar = TURRET_GLYPH, .foreColor = &centipedeColor,
     .maxHP = 72, .defense = 0, .accuracy = 90, .damage = {9, 18, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 250, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_POISON_DART},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_LIVES_IN_WALLS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = ABILITY_SAPS_STRENGTH},
    // 39 MK_KRAKEN
    {.monsterID = 0, .monsterName = "kraken", .displayChar = 'K', .foreColor = &krakenColor, .maxHP = 134,
     .defense = 0, .accuracy = 150, .damage = {7, 9, 1}, .turnsBetweenRegen = 1, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_AT_HOME_IN_WATER | BEHAVIOR_RESTRICTED_TO_LIQUID |
         BEHAVIOR_SUBMERGES,
     .abilityFlags = ABILITY_SEIZES},
    // 40 MK_LICH
    {.monsterID = 0, .monsterName = "lich", .displayChar = 'L', .foreColor = &lichColor, .maxHP = 42,
     .defense = 80, .accuracy = 175, .damage = {2, 6, 1}, .turnsBetweenRegen = 0, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = LICH_LIGHT, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_FIRE, BOLT_SLOW_2, BOLT_DISCORD},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_CASTS_SLOWLY | BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = ABILITY_SUMMONS},
    // 41 MK_PHYLACTERY
    {.monsterID = 0, .monsterName = "phylactery", .displayChar = PHYLACTERY_GLYPH,
     .foreColor = &phylacteryColor, .maxHP = 30, .defense = 0, .accuracy = 0, .damage = {0, 0, 0},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 150, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LICH_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_CANNOT_BE_POLYMORPHED | BEHAVIOR_STAYS_BEHIND,
     .abilityFlags = ABILITY_SUMMONS},
    // 42 MK_PIXIE
    {.monsterID = 0, .monsterName = "pixie", .displayChar = 'p', .foreColor = &pixieColor, .maxHP = 12,
     .defense = 90, .accuracy = 100, .damage = {1, 3, 1}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = PIXIE_LIGHT, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_NEGATION, BOLT_SLOW_2, BOLT_DISCORD, BOLT_SPARK},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_MOVES_ERRATICALLY | BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 43 MK_PHANTOM
    {.monsterID = 0, .monsterName = "phantom", .displayChar = 'P', .foreColor = &phantomColor, .maxHP = 48,
     .defense = 70, .accuracy = 160, .damage = {4, 8, 2}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_ECTOPLASM_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 2,
     .DFType = DF_ECTOPLASM_DROPLET, .bolts = {},
     .flags = BEHAVIOR_INVISIBLE | BEHAVIOR_FLIES | BEHAVIOR_FLEES_AT_LOW_HEALTH,
     .abilityFlags = 0},
    // 44 MK_FLAME_TURRET
    {.monsterID = 0, .monsterName = "flame turret", .displayChar = TURRET_GLYPH, .foreColor = &flameTurretColor,
     .maxHP = 100, .defense = 0, .accuracy = 150, .damage = {0, 0, 0}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 250, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {BOLT_FIRE},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_LIVES_IN_WALLS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_IMMUNE_TO_FIRE |
         BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
    // 45 MK_IMP
    {.monsterID = 0, .monsterName = "imp", .displayChar = 'i', .foreColor = &impColor, .maxHP = 42,
     .defense = 90, .accuracy = 225, .damage = {2, 5, 2}, .turnsBetweenRegen = 10, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_BLINKING},
     .flags = BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_MALE,
     .abilityFlags = ABILITY_STEALS_ITEMS},
    // 46 MK_FURY
    {.monsterID = 0, .monsterName = "fury", .displayChar = 'f', .foreColor = &furyColor, .maxHP = 28,
     .defense = 90, .accuracy = 200, .damage = {3, 6, 2}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_FLIES | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 47 MK_REVENANT
    {.monsterID = 0, .monsterName = "revenant", .displayChar = 'R', .foreColor = &revenantColor, .maxHP = 30,
     .defense = 0, .accuracy = 200, .damage = {8, 12, 1}, .turnsBetweenRegen = 0, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 48 MK_TENTACLE_HORROR
    {.monsterID = 0, .monsterName = "tentacle horror", .displayChar = 'H', .foreColor = &tentacleHorrorColor,
     .maxHP = 126, .defense = 95, .accuracy = 225, .damage = {12, 18, 1}, .turnsBetweenRegen = 2,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = 0,
     .abilityFlags = 0},
    // 49 MK_GOLEM
    {.monsterID = 0, .monsterName = "golem", .displayChar = 'G', .foreColor = &golemColor, .maxHP = 330,
     .defense = 70, .accuracy = 225, .damage = {4, 8, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RUBBLE_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_CANNOT_BE_ENTANGLED,
     .abilityFlags = 0},
    // 50 MK_DRAGON
    {.monsterID = 0, .monsterName = "dragon", .displayChar = 'D', .foreColor = &dragonColor, .maxHP = 150,
     .defense = 90, .accuracy = 250, .damage = {25, 50, 4}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 200, .bloodType = DF_GREEN_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_DRAGONFIRE},
     .flags = BEHAVIOR_ALWAYS_CARRIES_ITEM | BEHAVIOR_IMMUNE_TO_FIRE,
     .abilityFlags = ABILITY_HITS_ALL_ADJACENT},
    // 51 MK_GOBLIN_WARLORD
    {.monsterID = 0, .monsterName = "goblin warlord", .displayChar = 'g', .foreColor = &goblinWarlordColor,
     .maxHP = 41, .defense = 17, .accuracy = 100, .damage = {2, 6, 1}, .turnsBetweenRegen = 20,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_ALWAYS_CARRIES_ITEM | BEHAVIOR_MALE,
     .abilityFlags = ABILITY_SUMMONS},
    // 52 MK_BLACK_JELLY
    {.monsterID = 0, .monsterName = "black jelly", .displayChar = 'J', .foreColor = &blackJellyColor,
     .maxHP = 126, .defense = 0, .accuracy = 130, .damage = {1, 4, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_PURPLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_NEVER_SLEEPS,
     .abilityFlags = ABILITY_SPLITS},
    // 53 MK_VAMPIRE
    {.monsterID = 0, .monsterName = "vampire", .displayChar = 'V', .foreColor = &vampireColor, .maxHP = 75,
     .defense = 60, .accuracy = 120, .damage = {4, 15, 2}, .turnsBetweenRegen = 6, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_BLOOD_EXPLOSION, .bolts = {BOLT_BLINKING, BOLT_DISCORD},
     .flags = BEHAVIOR_FLEES_AT_LOW_HEALTH | BEHAVIOR_MALE,
     .abilityFlags = ABILITY_POSSESSES_SUMMONS | ABILITY_SUMMONS | ABILITY_FEATURE_ON_DEATH |
         ABILITY_DRAINS_HEALTH},
    // 54 MK_FLAMEDANCER
    {.monsterID = 0, .monsterName = "flamedancer", .displayChar = 'F', .foreColor = &flamedancerColor,
     .maxHP = 78, .defense = 80, .accuracy = 120, .damage = {3, 9, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 100, .attackDuration = 100, .bloodType = DF_EMBER_BLOOD,
     .intrinsicLightType = FLAMEDANCER_LIGHT, .DFChance = 100, .DFType = DF_FLAME_CORONA, .bolts = {BOLT_FIRE},
     .flags = BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_BURNS_UNCEASINGLY | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_FEMALE,
     .abilityFlags = ABILITY_HIT_SETS_ON_FIRE},
    // 55 MK_SPECTRAL_BLADE
    {.monsterID = 0, .monsterName = "spectral blade", .displayChar = SPECTRAL_GLYPH,
     .foreColor = &spectralBladeColor, .maxHP = 1, .defense = 0, .accuracy = 150, .damage = {1, 1, 1},
     .turnsBetweenRegen = 0, .movementDuration = 50, .attackDuration = 100, .bloodType = DF_NONE,
     .intrinsicLightType = SPECTRAL_BLADE_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_FLIES | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_STAYS_BEHIND | BEHAVIOR_ANIMATED_BY_MAGIC | BEHAVIOR_NOT_LISTED_IN_SIDEBAR,
     .abilityFlags = 0},
    // 56 MK_SPECTRAL_SWORD
    {.monsterID = 0, .monsterName = "spectral sword", .displayChar = SPECTRAL_GLYPH,
     .foreColor = &spectralImageColor, .maxHP = 1, .defense = 0, .accuracy = 100, .damage = {1, 3, 1},
     .turnsBetweenRegen = 0, .movementDuration = 50, .attackDuration = 100, .bloodType = DF_NONE,
     .intrinsicLightType = SPECTRAL_IMAGE_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_FLIES | BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_STAYS_BEHIND | BEHAVIOR_ANIMATED_BY_MAGIC,
     .abilityFlags = 0},
    // 57 MK_STONE_GUARDIAN
    {.monsterID = 0, .monsterName = "stone guardian", .displayChar = GUARDIAN_GLYPH,
     .foreColor = &guardianColor, .maxHP = 1000, .defense = 0, .accuracy = 200, .damage = {25, 45, 3},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 100, .DFType = DF_GUARDIAN_STEP, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_FIRE |
         BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED | BEHAVIOR_STAYS_BEHIND |
         BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = 0},
    // 58 MK_WINGED_GUARDIAN
    {.monsterID = 0, .monsterName = "winged guardian", .displayChar = GUARDIAN_GLYPH,
     .foreColor = &wingedGuardianColor, .maxHP = 1000, .defense = 0, .accuracy = 200, .damage = {25, 45, 3},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 100, .DFType = DF_GUARDIAN_STEP, .bolts = {BOLT_BLINKING},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_FIRE |
         BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_ALWAYS_HUNTING |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED | BEHAVIOR_STAYS_BEHIND |
         BEHAVIOR_CANNOT_BE_POLYMORPHED | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
    // 59 MK_GUARDIAN_SPIRIT
    {.monsterID = 0, .monsterName = "guardian spirit", .displayChar = GUARDIAN_GLYPH,
     .foreColor = &guardianSpiritColor, .maxHP = 1000, .defense = 0, .accuracy = 200, .damage = {5, 12, 2},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 100, .bloodType = DF_NONE,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_FIRE |
         BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_CANNOT_BE_ENTANGLED |
         BEHAVIOR_ANIMATED_BY_MAGIC | BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = 0},
    // 60 MK_WARDEN_OF_YENDOR
    {.monsterID = 0, .monsterName = "Warden of Yendor", .displayChar = WARDEN_GLYPH, .foreColor = &wardenColor,
     .maxHP = 1000, .defense = 0, .accuracy = 300, .damage = {12, 17, 1}, .turnsBetweenRegen = 0,
     .movementDuration = 200, .attackDuration = 200, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = YENDOR_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_IMMUNE_TO_WEAPONS |
         BEHAVIOR_NEVER_SLEEPS | BEHAVIOR_ALWAYS_HUNTING | BEHAVIOR_CANNOT_BE_ENTANGLED |
         BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = 0},
    // 61 MK_ELDRITCH_TOTEM
    {.monsterID = 0, .monsterName = "eldritch totem", .displayChar = TOTEM_GLYPH,
     .foreColor = &eldritchTotemColor, .maxHP = 80, .defense = 0, .accuracy = 0, .damage = {0, 0, 0},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = TOTEM_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_INVULNERABLE | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_STAYS_BEHIND | BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = ABILITY_SUMMONS},
    // 62 MK_MIRRORED_TOTEM
    {.monsterID = 0, .monsterName = "mirrored totem", .displayChar = TOTEM_GLYPH,
     .foreColor = &mirroredTotemColor, .maxHP = 80, .defense = 0, .accuracy = 0, .damage = {0, 0, 0},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 100, .bloodType = DF_RUBBLE_BLOOD,
     .intrinsicLightType = LIGHT_NONE, .DFChance = 100, .DFType = DF_MIRROR_TOTEM_STEP,
     .bolts = {BOLT_BECKONING, BOLT_SLOW_2},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_INVULNERABLE | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED |
         BEHAVIOR_STAYS_BEHIND | BEHAVIOR_CANNOT_BE_POLYMORPHED | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
    // 63 MK_UNICORN
    {.monsterID = 0, .monsterName = "unicorn", .displayChar = 'U', .foreColor = &unicornColor, .maxHP = 49,
     .defense = 60, .accuracy = 175, .damage = {1, 5, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_RED_BLOOD, .intrinsicLightType = UNICORN_LIGHT, .DFChance = 1,
     .DFType = DF_UNICORN_POOP, .bolts = {BOLT_HEALING, BOLT_SHIELDING},
     .flags = BEHAVIOR_KEEPS_DISTANCE | BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
    // 64 MK_IFRIT
    {.monsterID = 0, .monsterName = "ifrit", .displayChar = 'I', .foreColor = &ifritColor, .maxHP = 56,
     .defense = 75, .accuracy = 175, .damage = {4, 9, 1}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = IFRIT_LIGHT, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_BLINKING},
     .flags = BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_FLIES | BEHAVIOR_MALE,
     .abilityFlags = 0},
    // 65 MK_PHOENIX
    {.monsterID = 0, .monsterName = "phoenix", .displayChar = 'P', .foreColor = &phoenixColor, .maxHP = 43,
     .defense = 70, .accuracy = 175, .damage = {3, 6, 1}, .turnsBetweenRegen = 20, .movementDuration = 50,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = PHOENIX_LIGHT, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_FLIES | BEHAVIOR_BURNS_UNCEASINGLY,
     .abilityFlags = 0},
    // 66 MK_PHOENIX_EGG
    {.monsterID = 0, .monsterName = "phoenix egg", .displayChar = PHOENIX_EGG_GLYPH,
     .foreColor = &phoenixEggColor, .maxHP = 150, .defense = 0, .accuracy = 0, .damage = {0, 0, 0},
     .turnsBetweenRegen = 0, .movementDuration = 100, .attackDuration = 150, .bloodType = DF_ASH_BLOOD,
     .intrinsicLightType = PHOENIX_EGG_LIGHT, .DFChance = 0, .DFType = DF_NONE, .bolts = {},
     .flags = BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE | BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_NEVER_SLEEPS |
         BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_CANNOT_BE_POLYMORPHED,
     .abilityFlags = ABILITY_SUMMONS},
    // 67 MK_MANGROVE_DRYAD
    {.monsterID = 0, .monsterName = "mangrove dryad", .displayChar = 'M', .foreColor = &dryadColor, .maxHP = 82,
     .defense = 60, .accuracy = 175, .damage = {2, 4, 1}, .turnsBetweenRegen = 20, .movementDuration = 100,
     .attackDuration = 100, .bloodType = DF_ASH_BLOOD, .intrinsicLightType = LIGHT_NONE, .DFChance = 0,
     .DFType = DF_NONE, .bolts = {BOLT_ANCIENT_SPIRIT_VINES},
     .flags = BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_FEMALE | BEHAVIOR_ALWAYS_USES_ABILITY,
     .abilityFlags = 0},
};

// Replaces the placeholder monsterID of 0 that each row is written with by the row's own index.
// Until this has run, every row carries the player's number, so it must come before any creature
// is copied from the catalog: a copy taken earlier keeps the 0 and would pass for kind 0 wherever
// its monsterID is consulted. Running it again is harmless, since it stores the same numbers and
// touches no other field. Deriving the number from the position means that adding or moving a row
// needs no renumbering by hand, though the order must still agree with MonsterKind and with
// `monsterDesign`.
void numberMonsterCatalog() {
    // The bound is the constant that sizes the array, so the loop cannot run past the end and
    // stays right when kinds are added. It starts at 0 to treat the player's row like the rest,
    // although that row already holds its final value. A row left out at the end of the table
    // would still be numbered here, so a correct monsterID does not prove that a row was filled
    // in.
    for (int32_t i = 0; i < NUMBER_MONSTER_KINDS; i++) {
        // After this, monsterCatalog[i].monsterID == i holds for each row, so a creature copied
        // from a row can be traced back to it, and the same number finds its entry in
        // monsterDesign. The ogre's row, for instance, goes from 0 to 18, and monsterDesign[18] is
        // the ogre's {7, 200, 200}. Whatever number a row was written with is overwritten, so
        // editing the .monsterID entries in the table has no lasting effect.
        monsterCatalog[i].monsterID = i;
    }
}
