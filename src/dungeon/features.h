// Dungeon features: the record of one terrain spawn, the catalog of them
// (data/dungeon_feature_catalog.cpp), and the spawning of a feature's blob of
// tiles over the map with its priorities, connectivity refusal, evacuation,
// messages, flashes and chained features.
#pragma once

#include <array>
#include <cstdint>

#include "core/dimensions.h"
#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"

struct Color;

// Feature flags (`DungeonFeature::flags`).
constexpr uint32_t DF_EVACUATE_FIRST = 1u << 0;          // move creatures out of the blob first
constexpr uint32_t DF_SUBSEQUENT_EVERYWHERE = 1u << 1;   // the subsequent feature on every blob cell
constexpr uint32_t DF_TREAT_AS_BLOCKING = 1u << 2;       // blocking for the connectivity test
constexpr uint32_t DF_PERMIT_BLOCKING = 1u << 3;         // never refused for connectivity
constexpr uint32_t DF_WAKE_DORMANT = 1u << 4;            // dormant monsters in the blob wake
constexpr uint32_t DF_CLEAR_OTHER_LAYERS = 1u << 5;      // other non-gas layers cleared (dungeon to FLOOR)
constexpr uint32_t DF_BLOCKED_BY_OTHER_LAYERS = 1u << 6; // not under a higher-priority tile of another layer
constexpr uint32_t DF_SUPERPRIORITY = 1u << 7;           // even over a higher-priority tile of its layer
constexpr uint32_t DF_AGGRAVATES = 1u << 8;              // alerts monsters within the effect radius
constexpr uint32_t DF_RESURRECT_ALLY = 1u << 9;          // only if a dead ally returns at the origin

constexpr int DF_DESCRIPTION_LENGTH = 100;

struct DungeonFeature {
    TileTypeIndex tile;              // NOTHING: the feature only marks its origin
    TerrainLayer layer;
    int16_t startProbability;        // spreading chance of the first generation; gas: the volume added
    int16_t probabilityDecrement;    // taken off the chance after each generation
    uint32_t flags;                  // DF_ flags
    char description[DF_DESCRIPTION_LENGTH]; // message when spawned in sight; may be empty
    int32_t lightFlare;              // light index of a flare at the origin; 0 = none
    const Color *flashColor;         // flash around the origin; nullptr = none
    int16_t effectRadius;            // of the flash, and of DF_AGGRAVATES's alarm
    TileTypeIndex propagationTerrain; // non-NOTHING: spreads only over cells holding it
    DungeonFeatureIndex subsequentDF; // spawned afterwards; DF_NONE = none
    bool messageDisplayed;           // the description was shown this turn (the only mutable field)
};

// Indexed by DungeonFeatureIndex; writable only for messageDisplayed.
extern std::array<DungeonFeature, NUMBER_DUNGEON_FEATURES> dungeonFeatureCatalog;

// The marks of one spawning: non-zero cells belong to the blob.
using SpawnMap = uint8_t[MAP_WIDTH][MAP_HEIGHT];

// The tile the feature's catalog row places (NOTHING for none).
TileTypeIndex dungeonFeatureTile(DungeonFeatureIndex feature);

// Spawns the feature's blob at (x, y); false when refused.
bool spawnDungeonFeature(int16_t x, int16_t y, DungeonFeatureIndex feature, bool refreshCell, bool abortIfBlocking);
// The same for a feature record of the caller's (a catalog row altered, such as
// blood scaled to the wound); its once-per-turn message mark is the record's own.
bool spawnDungeonFeature(int16_t x, int16_t y, DungeonFeature &feat, bool refreshCell, bool abortIfBlocking);
// Grows the blob from (x, y) into spawnMap (cleared by the caller).
void spawnMapDF(int16_t x, int16_t y, TileTypeIndex propagationTerrain, bool requirePropagationTerrain,
                int16_t startProb, int16_t probDec, SpawnMap spawnMap);
// Puts the tile on the blob's cells where priorities allow (unmarking the
// others); whether any cell was set.
bool fillSpawnMap(TerrainLayer layer, TileTypeIndex surfaceTileType, SpawnMap spawnMap, bool blockedByOtherLayers,
                  bool refresh, bool superpriority);
// Moves every creature on the blob to the nearest cell off it.
void evacuateCreatures(SpawnMap map);
void resetDFMessageEligibility();  // each feature's message again once per turn
