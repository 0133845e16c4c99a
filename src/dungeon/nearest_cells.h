// The qualifying cells nearest a point by walking, found one distance at a
// time for a caller that places several things around that point: it walks no
// farther than the nearest cells still free, and each choice is the one
// getQualifyingPathLocNear would make on the map as it stands then.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

// Cell (x, y) is index x * MAP_HEIGHT + y, which is scan order.
struct NearestCellSearch {
    static constexpr int CELLS = MAP_WIDTH * MAP_HEIGHT;
    int16_t originX, originY;
    bool hallwaysAllowed;
    uint32_t blockingTerrainFlags;  // what the walk goes around
    uint32_t forbiddenTerrainFlags; // what a chosen cell may not hold
    uint32_t forbiddenMapFlags;     // nor these cell flags
    bool obstructs;                 // blocking terrain that blocks diagonals obstructs corners
    int16_t distance[CELLS];        // 0 until reached; the origin is 1
    int8_t terrainRead[CELLS];      // whether terrainFlags holds the cell's flags
    uint32_t terrainFlags[CELLS];
    int16_t queue[CELLS];           // the cells reached, by ascending distance
    int queueBack;
    int levelBegin, levelEnd;       // the queue's run of the distance now offered
    int16_t candidates[CELLS];      // the qualifying cells of that distance, in scan order
    int candidateCount;
};

// Begins a walk from (x, y); nothing is read until a cell is asked for. Cell
// flags do not block the walk, so the cells marked by the placements it
// serves (which the caller strikes off) leave every distance as it is; the
// terrain must not change while the search is in use.
void startNearestCellSearch(NearestCellSearch *search, int16_t x, int16_t y, bool hallwaysAllowed,
                            uint32_t blockingTerrainFlags, uint32_t forbiddenTerrainFlags,
                            uint32_t forbiddenMapFlags);
// getQualifyingPathLocNear(x, y, hallwaysAllowed, blocking, 0, forbidden,
// forbiddenMap, false) on the map as it stands: the same cell and the same draws.
bool nearestQualifyingCell(NearestCellSearch *search, int16_t *x, int16_t *y);
// The caller has put something on (x, y), marking it with a forbidden flag.
void strikeOffNearestCell(NearestCellSearch *search, int16_t x, int16_t y);
