// The map of the current depth and the queries over its layers.

#include "dungeon/map.h"

// Holds the storage for the current depth and answers questions about single cells by scanning
// their four layers through the tile catalog. The queries change nothing and do no bounds checks,
// so callers must pass coordinates inside the map.
MapCell pmap[MAP_WIDTH][MAP_HEIGHT];
TransientCell tmap[MAP_WIDTH][MAP_HEIGHT];

// Rows must stay in the order of the `Direction` values that index them, with the cardinals first,
// because loops up to 4 rely on that.
const int16_t nbDirs[DIRECTION_COUNT][2] = {
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
};

// Successive entries are adjacent cells, and the last adjoins the first. `Direction` values do not
// index this table: 1 is down in `nbDirs` but down and right here.
const int16_t cDirs[DIRECTION_COUNT][2] = {
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
};

Direction oppositeDirection(Direction theDir) {
    switch (theDir) {
    case UP: return DOWN;
    case DOWN: return UP;
    case LEFT: return RIGHT;
    case RIGHT: return LEFT;
    case UP_LEFT: return DOWN_RIGHT;
    case DOWN_RIGHT: return UP_LEFT;
    case DOWN_LEFT: return UP_RIGHT;
    case UP_RIGHT: return DOWN_LEFT;
    default: return NO_DIRECTION;
    }
}

// Asking for NOTHING is true when at least one layer is empty.
bool cellHasTerrainType(int16_t x, int16_t y, TileTypeIndex terrain) {
    for (TileTypeIndex tile : pmap[x][y].layers) {
        if (tile == terrain) {
            return true;
        }
    }
    return false;
}

TerrainLayer highestPriorityLayer(int16_t x, int16_t y, bool skipGas) {
    TerrainLayer best = DUNGEON_LAYER;
    int bestPriority = 10000;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (layer == GAS_LAYER && skipGas) {
            continue;
        }
        const TileTypeIndex tile = pmap[x][y].layers[layer];
        // Lower numbers are drawn on top: priorities 80 and 30 give the layer with 30.
        if (tile != NOTHING && tileCatalog[tile].drawPriority < bestPriority) {
            bestPriority = tileCatalog[tile].drawPriority;
            best = static_cast<TerrainLayer>(layer);
        }
    }
    return best;
}

TerrainLayer layerWithFlag(int16_t x, int16_t y, uint32_t flagMask) {
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (tileCatalog[pmap[x][y].layers[layer]].flags & flagMask) {
            return static_cast<TerrainLayer>(layer);
        }
    }
    return NO_LAYER;
}

TerrainLayer layerWithTMFlag(int16_t x, int16_t y, uint32_t flagMask) {
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        if (tileCatalog[pmap[x][y].layers[layer]].mechFlags & flagMask) {
            return static_cast<TerrainLayer>(layer);
        }
    }
    return NO_LAYER;
}

// A cell neither discovered nor magic mapped answers with its live flags even under the limit; the
// returned cell flags then lack both bits, which is how a caller can tell.
void getLocationFlags(int16_t x, int16_t y, uint32_t *tFlags, uint32_t *tmFlags,
                      uint32_t *cellFlags, bool limitToPlayerKnowledge) {
    const MapCell &cell = pmap[x][y];
    // The player's commands reason only from what the player knows: a cell seen
    // before but out of every kind of view answers with its memory.
    if (limitToPlayerKnowledge && (cell.flags & (DISCOVERED | MAGIC_MAPPED))
        && !(cell.flags & ANY_KIND_OF_VISIBLE)) {
        if (tFlags) {
            *tFlags = cell.rememberedTerrainFlags;
        }
        if (tmFlags) {
            *tmFlags = cell.rememberedTMFlags;
        }
        if (cellFlags) {
            *cellFlags = cell.rememberedCellFlags;
        }
        return;
    }
    if (tFlags) {
        *tFlags = terrainFlagsAt(x, y);
    }
    if (tmFlags) {
        *tmFlags = mechFlagsAt(x, y);
    }
    if (cellFlags) {
        *cellFlags = cell.flags;
    }
}
