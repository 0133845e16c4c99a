// Stand-ins for catalogs not built yet; each is weak, so the real definition
// replaces it at link time.
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/monster_catalog.h"

// TODO(monster-catalog): the 68 monster kinds. Until then only the player's
// row is filled (a new game copies it into the player, and its move and
// attack times drive the clock); every other row is empty, which the display
// treats as a blank white creature.
[[gnu::weak]] MonsterType monsterCatalog[NUMBER_MONSTER_KINDS] = {
    {.monsterID = 0,
     .monsterName = "you",
     .displayChar = '@',
     .foreColor = &playerInLightColor,
     .maxHP = 30,
     .defense = 0,
     .accuracy = 100,
     .damage = {1, 2, 1},
     .turnsBetweenRegen = 20,
     .movementDuration = 100,
     .attackDuration = 100,
     .bloodType = DF_RED_BLOOD,
     .intrinsicLightType = 0,
     .DFChance = 0,
     .DFType = 0,
     .bolts = {},
     .flags = BEHAVIOR_MALE | BEHAVIOR_FEMALE,
     .abilityFlags = 0},
};
