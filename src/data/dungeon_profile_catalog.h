// Dungeon profiles: the weights of the room shapes and the corridor chance
// that room attachment uses. Rows are copied before use (and adjusted by
// depth for the first two); the catalog itself never changes.
#pragma once

#include <cstdint>

enum RoomType : int16_t {
    ROOM_CROSS = 0,
    ROOM_SYMMETRICAL_CROSS,
    ROOM_SMALL,
    ROOM_CIRCULAR,
    ROOM_CHUNKY,
    ROOM_CAVE,
    ROOM_CAVERN,
    ROOM_ENTRANCE,
    ROOM_TYPE_COUNT,
};

struct DungeonProfile {
    int16_t roomFrequencies[ROOM_TYPE_COUNT];  // weights indexed by RoomType
    int16_t corridorChance;                    // percent
};

// When adding a row: name it here and give it a row in the catalog.
enum DungeonProfileType : int16_t {
    DP_ROOMS = 0,                  // the rooms of every depth
    DP_FIRST_ROOM,                 // the first room of every depth
    DP_SMALL_CHAMBER_INTERIOR,     // machine interiors of small chambers
    DP_CROSS_CHAMBER_INTERIOR,     // machine interiors of cross-shaped chambers
    NUMBER_DUNGEON_PROFILES,
};

extern const DungeonProfile dungeonProfileCatalog[NUMBER_DUNGEON_PROFILES];
