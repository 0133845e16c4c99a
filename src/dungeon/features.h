// Dungeon features: the catalog of terrain spawns and the spawning of a
// feature's blob of tiles.
#pragma once

#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"

// The tile the feature's catalog row places (NOTHING for none).
TileTypeIndex dungeonFeatureTile(DungeonFeatureIndex feature);

#include <cstdint>
// Spawns the feature's blob at (x, y); false when refused.
bool spawnDungeonFeature(int16_t x, int16_t y, DungeonFeatureIndex feature, bool refreshCell, bool abortIfBlocking);
void resetDFMessageEligibility();  // each feature's message again once per turn
