// Dungeon features: the catalog of terrain spawns and the spawning of a
// feature's blob of tiles.
#pragma once

#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"

// The tile the feature's catalog row places (NOTHING for none).
TileTypeIndex dungeonFeatureTile(DungeonFeatureIndex feature);
