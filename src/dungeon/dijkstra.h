// The distance scanner: the game's single shortest-path engine. A cost map
// (PDS_FORBIDDEN, PDS_OBSTRUCTION or the price of entering a cell) and seed
// distances become a map of cheapest path lengths; 30000 means unreachable.
// The scanner keeps static state, so it is not reentrant.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

struct Creature;

constexpr int16_t PDS_FORBIDDEN = -1;   // cannot be entered
constexpr int16_t PDS_OBSTRUCTION = -2; // cannot be entered, and no diagonal step cuts its corner
constexpr int16_t PDS_UNREACHABLE = 30000; // distance no path reaches; the scan's maximum

// Replaces each distance by the cheapest path from any cell of smaller given
// distance; cells of negative cost and the outer ring keep what they hold.
void dijkstraScan(Grid distanceMap, Grid costMap, bool useDiagonals);
// For each source, its map filled with 30000 and 0 at the source, then
// scanned as by dijkstraScan over the same costs, which are read only once.
void dijkstraScanFromEach(Grid distanceMaps[], const Pos sources[], int16_t count, Grid costMap, bool useDiagonals);
// Every cell's walking distance to the destination (an interior cell).
// traveler may be null; the player never plans through unknown ground.
void calculateDistances(Grid distanceMap, int16_t destinationX, int16_t destinationY,
                        uint32_t blockingTerrainFlags, Creature *traveler, bool canUseSecretDoors,
                        bool eightWays);
// Walking distance from (x1, y1) to (x2, y2), eight ways, secret doors usable.
int16_t pathingDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t blockingTerrainFlags);
