// Stand-ins for the vision and feature functions the map drawing reads before
// their own parts land; a real definition elsewhere replaces each at link time.
#include "dungeon/features.h"
#include "dungeon/vision.h"

// TODO(vision): set by the vision update; until then every cell is plain (0).
[[gnu::weak]] int8_t displayDetail[MAP_WIDTH][MAP_HEIGHT];

// TODO(features): the tile of the feature catalog's row; until then none, so
// secret tiles keep their disguise even under omniscience.
[[gnu::weak]] TileTypeIndex dungeonFeatureTile(DungeonFeatureIndex) {
    return NOTHING;
}
