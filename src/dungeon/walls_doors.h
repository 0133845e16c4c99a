// Loops in the room plan, walls around open ground, diagonal squeezes opened
// up, and the final say on doors (kept, removed or made secret).
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

// Makes a door of every rock cell of the plan between two open cells whose
// walking distance around exceeds minimumPathingDistance.
void addLoops(Grid grid, int16_t minimumPathingDistance);
// Granite next to open ground becomes wall, wall with no open neighbour granite.
void finishWalls(bool includingDiagonals);
// Repeats until no two floors meet only across the corner of two walls
// (outside machines and cells with monsters).
void removeDiagonalOpenings();
// Doors not set in a wall, or hemmed in on three sides, vanish; the rest may
// become secret with a chance that grows with depth.
void finishDoors();
// min(67, (depth - 1) x 67 / 25): 0 at depth 1, two in three from depth 26.
int16_t secretDoorChanceForDepth(int16_t depth);
