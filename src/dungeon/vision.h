// Field of view, vision and map memory: which cells the player sees, through
// which kind of sight, and how each seen cell is to be lit on screen.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

// Values of displayDetail.
constexpr int8_t DV_LIT = 1;
constexpr int8_t DV_DARK = 2;

// Set by the vision update for each map cell: 0, DV_LIT or DV_DARK.
extern int8_t displayDetail[MAP_WIDTH][MAP_HEIGHT];

#include "core/fixed_point.h"

// Marks in the mask every cell seen from (xLoc, yLoc) within maxRadius, sight
// stopped by forbiddenTerrain and forbiddenFlags; the origin is not marked.
void getFOVMask(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls);
void updateVision(bool refreshDisplay);
void storeMemories(int16_t x, int16_t y);    // what the player remembers of a visible cell
