// The safety and scent maps that creatures move by.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

// The level's scent map: time stamps (read as unsigned), larger is fresher; nullptr when none.
extern Grid scentMap;

// 2 x the larger axis difference + the smaller one.
int16_t scentDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The per-game movement grids, allocated by initializeRogue and freed by freeEverything.
extern Grid safetyMap;
extern Grid allySafetyMap;
extern Grid chokeMap;

void updateScent();       // once per player turn
void updateSafetyMap();   // the flee map, at most once per turn
