// Compact copies of the tile catalog's flag fields, for the scans that read
// every layer of every cell on every turn: the catalog's rows are wide (their
// texts), these tables keep four bytes a tile and stay in the fastest cache.
// They are derived once from the constant catalog and never change.
#pragma once

#include <array>
#include <cstdint>

#include "data/tile_catalog.h"
#include "dungeon/map.h"

struct TileFlagTables {
    std::array<uint32_t, NUMBER_TILETYPES> flags;     // as tileCatalog[tile].flags
    std::array<uint32_t, NUMBER_TILETYPES> mechFlags; // as tileCatalog[tile].mechFlags
};

const TileFlagTables &tileFlagTables();

static_assert(NUMBER_TERRAIN_LAYERS == 4, "the cell helpers below read four layers");

// The OR of the cell's four layers' terrain flags (as terrainFlagsAt).
inline uint32_t cellTerrainFlags(const TileFlagTables &tables, const MapCell &cell) {
    return tables.flags[cell.layers[0]] | tables.flags[cell.layers[1]] | tables.flags[cell.layers[2]]
        | tables.flags[cell.layers[3]];
}

// The OR of the cell's four layers' mechanical flags (as mechFlagsAt).
inline uint32_t cellMechFlags(const TileFlagTables &tables, const MapCell &cell) {
    return tables.mechFlags[cell.layers[0]] | tables.mechFlags[cell.layers[1]] | tables.mechFlags[cell.layers[2]]
        | tables.mechFlags[cell.layers[3]];
}
