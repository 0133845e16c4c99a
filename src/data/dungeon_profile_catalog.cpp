// The dungeon profile rows.
#include "data/dungeon_profile_catalog.h"

#include <algorithm>

// Columns: cross, symmetrical cross, small, circular, chunky, cave, cavern, entrance.
constexpr DungeonProfile dungeonProfileCatalog[NUMBER_DUNGEON_PROFILES] = {
    {.roomFrequencies = {2, 1, 1, 1, 7, 1, 0, 0}, .corridorChance = 10},  // DP_ROOMS
    {.roomFrequencies = {10, 0, 0, 3, 7, 10, 10, 0}, .corridorChance = 0},  // DP_FIRST_ROOM
    {.roomFrequencies = {0, 0, 1, 0, 0, 0, 0, 0}, .corridorChance = 0},  // DP_SMALL_CHAMBER_INTERIOR
    {.roomFrequencies = {0, 5, 0, 1, 0, 0, 0, 0}, .corridorChance = 0},  // DP_CROSS_CHAMBER_INTERIOR
};
// The header gives the array its length, so a missing row would be padded
// with zeros rather than refused; a zero row offers no room at all, so every
// row must weigh some room type.
static_assert(std::ranges::all_of(dungeonProfileCatalog,
                                  [](const DungeonProfile &profile) {
                                      return std::ranges::any_of(profile.roomFrequencies,
                                                                 [](int16_t weight) { return weight > 0; });
                                  }),
              "one row per DungeonProfileType, each with some room weight");
