// Stand-in for the terrain cost map of travel, which waypoints need, until
// travel is built. It follows the terrain rules travel will use.
#include "actions/travel.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"

[[gnu::weak]] void populateGenericCostMap(Grid costMap) {
    // TODO(travel): the real cost map; this one applies the same terrain rules
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            uint32_t flags = terrainFlagsAt(i, j);
            if ((flags & T_BLOCKS_MOVEMENT) && cellHasTMFlag(i, j, TM_SECRET)
                && !(discoveredTerrainFlagsAtLoc(i, j) & T_BLOCKS_MOVEMENT)) {
                flags &= ~T_BLOCKS_MOVEMENT; // a secret door is an open path
            }
            if (!(flags & T_BLOCKS_MOVEMENT)) {
                costMap[i][j] = (flags & T_PATH_BLOCKERS) ? PDS_FORBIDDEN : 1;
            } else {
                costMap[i][j] = (flags & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
            }
        }
    }
}
