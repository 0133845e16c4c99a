// The dungeon profile rows.
#include "data/dungeon_profile_catalog.h"

// Columns: cross, symmetrical cross, small, circular, chunky, cave, cavern, entrance.
const DungeonProfile dungeonProfileCatalog[NUMBER_DUNGEON_PROFILES] = {
    {.roomFrequencies = {2, 1, 1, 1, 7, 1, 0, 0}, .corridorChance = 10},  // DP_ROOMS
    {.roomFrequencies = {10, 0, 0, 3, 7, 10, 10, 0}, .corridorChance = 0},  // DP_FIRST_ROOM
    {.roomFrequencies = {0, 0, 1, 0, 0, 0, 0, 0}, .corridorChance = 0},  // DP_SMALL_CHAMBER_INTERIOR
    {.roomFrequencies = {0, 5, 0, 1, 0, 0, 0, 0}, .corridorChance = 0},  // DP_CROSS_CHAMBER_INTERIOR
};
static_assert(sizeof(dungeonProfileCatalog) / sizeof(dungeonProfileCatalog[0]) == NUMBER_DUNGEON_PROFILES);
