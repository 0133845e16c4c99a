// The whole-map grids that monsters move by instead of path-finding from
// scratch: the scent trail the player lays (larger is fresher; hunters climb
// it), the flee map away from the player, the allies' flee map away from the
// player's enemies, and the map out of harmful ground (lower is better on all
// three; monsters roll downhill). The three downhill maps are rebuilt at most
// once per player turn: each update sets its freshness flag in `rogue`, which
// playerTurnEnded clears; callers rebuild only when the flag is clear.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

// The level's scent map: time stamps (read as unsigned), larger is fresher;
// it belongs to the current depth's level record; nullptr when none.
extern Grid scentMap;

// 2 x the larger axis difference + the smaller one.
int16_t scentDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The per-game movement grids, allocated by initializeRogue and freed by
// freeEverything (the map to safe terrain is rogue.mapToSafeTerrain).
extern Grid safetyMap;
extern Grid allySafetyMap;
extern Grid chokeMap;

// Lays the scent over every cell in the player's unobstructed view, once per player turn.
void updateScent();
void updateSafetyMap();      // the flee map
void updateAllySafetyMap();  // the allies' flee map
void updateSafeTerrainMap(); // the way out of fire, gas and other harmful ground
// The cell's value becomes min(its value, 1 + its best cardinal neighbour).
void resetDistanceCellInGrid(Grid grid, int16_t x, int16_t y);
