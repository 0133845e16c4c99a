// Field of view by recursive shadow casting: the cells seen from a point
// within a radius, sight stopped by chosen terrain and cell flags. The player's
// vision, lighting, telepathy and bolts each call it with their own rules.
// Masks are MAP_WIDTH x MAP_HEIGHT bytes, 1 for seen; the caller clears them.
#pragma once

#include <array>
#include <cstdint>

#include "core/dimensions.h"
#include "core/fixed_point.h"

// Marks in the mask every cell seen from (xLoc, yLoc) within maxRadius, sight
// stopped by forbiddenTerrain and forbiddenFlags; the origin is not marked.
// With cautiousOnWalls a blocking cell is marked only when the cell in front
// of it, toward the origin, is in the player's field of view.
void getFOVMask(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls);

// The same field of view with what stops sight read from a blocking map made
// beforehand (non-zero where sight stops): for many views of one unchanging
// map, such as the lights of a lighting pass.
void getFOVMaskOverBlockingMap(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                               const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT], bool cautiousOnWalls);

// What a cast over a blocking map found, to mark again while the blocking
// map around it is unchanged: the open cells it marked (each once) and every
// wall it met, with the cell in front of it toward the origin. Cells are
// x * MAP_HEIGHT + y. A cast that found more than this holds is overflowed.
struct FOVRecord {
    static constexpr int16_t MOST_CELLS = 400;
    static constexpr uint16_t NO_FRONT = 0xFFFF; // the front cell is off the map
    int16_t openCount = 0;
    int16_t wallCount = 0;
    bool overflowed = false;
    std::array<uint16_t, MOST_CELLS> open;
    std::array<std::array<uint16_t, 2>, MOST_CELLS> walls; // the wall, its front cell
};

// getFOVMaskOverBlockingMap, also writing down in the record what it found.
void getRecordedFOVMaskOverBlockingMap(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc,
                                       FixedPoint maxRadius, const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT],
                                       bool cautiousOnWalls, FOVRecord *record);
// Marks what the recorded cast marked, its walls judged by the cells' flags as they are now.
void markRecordedFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], const FOVRecord &record, bool cautiousOnWalls);

// One column of the shadow cast in octant 1 coordinates, recursing outward.
// Slopes are in units of 1/32768.
void scanOctantFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, int16_t octant,
                   FixedPoint maxRadius, int16_t columnsRightFromOrigin, int32_t startSlope, int32_t endSlope,
                   uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls);

// Maps (x, y), given in octant 1 around (x0, y0), into octant n (1-8).
void betweenOctant1andN(int16_t *x, int16_t *y, int16_t x0, int16_t y0, int16_t n);
