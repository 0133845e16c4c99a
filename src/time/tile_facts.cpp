// The compact flag tables of the tile catalog (see tile_facts.h).
#include "time/tile_facts.h"

const TileFlagTables &tileFlagTables() {
    static const TileFlagTables tables = [] {
        TileFlagTables gathered{};
        for (int tile = 0; tile < NUMBER_TILETYPES; tile++) {
            gathered.flags[tile] = tileCatalog[tile].flags;
            gathered.mechFlags[tile] = tileCatalog[tile].mechFlags;
        }
        return gathered;
    }();
    return tables;
}
