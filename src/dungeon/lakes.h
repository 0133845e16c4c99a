// Lakes of water, lava, chasm or brimstone placed where they can neither cut
// the level in two nor lie where nothing leads, their wreaths and smoothed
// edges, rope bridges over chasms, the connectivity test that machines and
// features use to refuse anything that would split the level, and the shore
// map.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"
#include "dungeon/map.h"

// Terrain a lake may not be drawn over the top of or cut through.
constexpr uint32_t T_LAKE_BLOCKERS = T_IGNITES_SPONTANEOUSLY | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER;
static_assert(T_LAKE_BLOCKERS == 0x21C0);

// cellIsPassableOrDoor (dungeon/map.h) is the connectivity test used here.

// Places up to six lakes, largest first, marking them in lakeMap.
void designLakes(Grid lakeMap);
// Whether the blob, placed on the level (dungeon cell (x, y) under blob cell
// (x + dungeonToGridX, y + dungeonToGridY)), would cut walkable ground apart
// or lie where no walkable ground leads.
bool lakeDisruptsPassability(Grid blobGrid, Grid lakeMap, int16_t dungeonToGridX, int16_t dungeonToGridY);
// Gives every marked lake its liquid and wreath.
void fillLakes(Grid lakeMap);
// The liquid for a lake at the current depth: deep tile, wreath tile, wreath width.
void liquidType(TileTypeIndex *deep, TileTypeIndex *shallow, int16_t *shallowWidth);
void fillLake(int16_t x, int16_t y, TileTypeIndex liquid, int16_t scanWidth, ByteGrid wreathMap,
              Grid unfilledLakeMap);
void createWreath(TileTypeIndex shallow, int16_t wreathWidth, ByteGrid wreathMap);
// Pinched spits of wall or floor between arms of one lake become lake.
void cleanUpLakeBoundaries();
// Builds at most one rope bridge; called until it returns false.
bool buildABridge();

// Without countRegionSize: 1 when blocking the marked cells would split the
// open part of the level, else 0. With it: the size of the smallest region
// cut off, 0 when none.
int16_t levelIsDisconnectedWithBlockingMap(const ByteGrid blockingMap, bool countRegionSize);
// Labels (x, y) and its open cardinal neighbours, recursively; blockingMap may
// be null. Returns the cells labelled.
int16_t connectCell(int16_t x, int16_t y, int16_t zone, const ByteGrid blockingMap, Grid zoneMap);

// Steps from every cell to the nearest walkable cell that is not deep water,
// lava or a drop, into rogue.mapToShore.
void updateMapToShore();
