// Checks the blueprint and autogenerator catalog tests share: which layer a
// tile belongs in, as the dungeon features that place it say.
#pragma once

#include <cstdint>

#include "dungeon/features.h"

// A tile that some dungeon feature places goes into that feature's layer; a
// machine or autogenerator that puts it anywhere else has mistaken its layer.
// Tiles no feature places (dormant and hidden machine parts) pass, and so
// does NOTHING, an empty layer of any kind.
inline bool layerFitsTile(int32_t tile, int32_t layer) {
    if (tile == NOTHING) return true;
    bool placed = false;
    for (const DungeonFeature &feature : dungeonFeatureCatalog) {
        if (feature.tile != tile) continue;
        placed = true;
        if (feature.layer == layer) return true;
    }
    return !placed;
}
