// Stand-ins for functions of other parts of the game that monster generation
// calls before those parts exist; each is weak, so the real definition
// replaces it at link time.
#include <algorithm>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/items.h"

// TODO(machines): the blueprints; until then no machine is built around a horde.
[[gnu::weak]] bool buildAMachine(int16_t, int16_t, int16_t, uint32_t, Item *, Item *[], Creature *[]) {
    return false;
}

// TODO(machines): the machines' own; written out in full here because the
// hordes of every level are placed by it and its draws are theirs.
[[gnu::weak]] bool randomMatchingLocation(int16_t *x, int16_t *y, int32_t dungeonType, int32_t liquidType,
                                          int32_t terrainType) {
    constexpr int DRAWS = 500;
    constexpr uint32_t OCCUPIED = HAS_PLAYER | HAS_MONSTER | HAS_STAIRS | HAS_ITEM | IN_MACHINE;
    for (int drawn = 1;; drawn++) {
        *x = static_cast<int16_t>(rand_range(0, MAP_WIDTH - 1));
        *y = static_cast<int16_t>(rand_range(0, MAP_HEIGHT - 1));
        if (drawn >= DRAWS) {
            return false; // the last cell drawn is not looked at
        }
        const MapCell &cell = pmap[*x][*y];
        if (cell.flags & OCCUPIED) {
            continue;
        }
        if (terrainType >= 0) {
            if (cellHasTerrainType(*x, *y, static_cast<TileTypeIndex>(terrainType))) {
                return true;
            }
            continue;
        }
        const bool layersMatch = (dungeonType < 0 || cell.layers[DUNGEON_LAYER] == dungeonType)
            && (liquidType < 0 || cell.layers[LIQUID_LAYER] == liquidType);
        const bool itemsAsTheFloorAllows = (tileCatalog[cell.layers[DUNGEON_LAYER]].flags & T_BLOCKS_ITEMS)
            || !cellHasTerrainFlag(*x, *y, T_BLOCKS_ITEMS);
        if (layersMatch && itemsAsTheFloorAllows) {
            return true;
        }
    }
}

// TODO(machines): the manacles around a shackled captive; until then none are drawn.
[[gnu::weak]] void drawManacles(int16_t, int16_t) {}
