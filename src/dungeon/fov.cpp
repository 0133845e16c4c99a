// Recursive shadow casting over the eight octants. Each octant is scanned in
// its own coordinates (octant 1: columns to the right of the origin, rows at
// or above it) and mapped back; slopes are integers in units of 1/32768.
#include "dungeon/fov.h"

#include <algorithm>

#include "dungeon/map.h"

namespace {

constexpr int32_t SLOPE_ONE = 32768;

bool cellBlocksSight(int16_t x, int16_t y, uint32_t forbiddenTerrain, uint32_t forbiddenFlags) {
    return cellHasTerrainFlag(x, y, forbiddenTerrain) || (pmap[x][y].flags & forbiddenFlags);
}

} // namespace

void betweenOctant1andN(int16_t *x, int16_t *y, int16_t x0, int16_t y0, int16_t n) {
    const int16_t dx = static_cast<int16_t>(*x - x0);
    const int16_t dy = static_cast<int16_t>(*y - y0);
    switch (n) {
    case 1: *x = static_cast<int16_t>(x0 + dx); *y = static_cast<int16_t>(y0 + dy); break;
    case 2: *x = static_cast<int16_t>(x0 + dx); *y = static_cast<int16_t>(y0 - dy); break;
    case 3: *x = static_cast<int16_t>(x0 - dy); *y = static_cast<int16_t>(y0 + dx); break;
    case 4: *x = static_cast<int16_t>(x0 + dy); *y = static_cast<int16_t>(y0 + dx); break;
    case 5: *x = static_cast<int16_t>(x0 - dx); *y = static_cast<int16_t>(y0 - dy); break;
    case 6: *x = static_cast<int16_t>(x0 - dx); *y = static_cast<int16_t>(y0 + dy); break;
    case 7: *x = static_cast<int16_t>(x0 + dy); *y = static_cast<int16_t>(y0 - dx); break;
    case 8: *x = static_cast<int16_t>(x0 - dy); *y = static_cast<int16_t>(y0 - dx); break;
    default: break;
    }
}

void scanOctantFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, int16_t octant,
                   FixedPoint maxRadius, int16_t columnsRightFromOrigin, int32_t startSlope, int32_t endSlope,
                   uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    const int64_t column = columnsRightFromOrigin;
    if (column * FP_ONE >= maxRadius) {
        return;
    }
    // Truncating division toward zero, as the rows of a column are defined.
    const int64_t a = (static_cast<int64_t>(startSlope) * column - 16383) / SLOPE_ONE;
    const int64_t b = (static_cast<int64_t>(endSlope) * column - 16383) / SLOPE_ONE;
    const int64_t iStart = std::min(a, b);
    const int64_t iEnd = std::max(a, b);
    const int64_t radiusSquared = (maxRadius * maxRadius) / (int64_t{1} << 32);
    if (column * column + iEnd * iEnd >= radiusSquared) {
        return;
    }
    int64_t firstRow = iStart;
    if (column * column + iStart * iStart >= radiusSquared) {
        // Follow the circle's edge rather than scanning the whole column.
        const uint32_t rootArgument = static_cast<uint32_t>((radiusSquared - column * column) * FP_ONE);
        firstRow = -static_cast<int64_t>(fp_sqrt(rootArgument) >> FP_BASE);
    }

    int16_t x = static_cast<int16_t>(xLoc + column);
    int16_t y = static_cast<int16_t>(yLoc + firstRow);
    betweenOctant1andN(&x, &y, xLoc, yLoc, octant);
    bool currentlyLit = isInMap(x, y) && !cellBlocksSight(x, y, forbiddenTerrain, forbiddenFlags);

    int32_t currentStart = startSlope;
    for (int64_t i = firstRow; i <= iEnd; i++) {
        x = static_cast<int16_t>(xLoc + column);
        y = static_cast<int16_t>(yLoc + i);
        betweenOctant1andN(&x, &y, xLoc, yLoc, octant);
        if (!isInMap(x, y)) {
            continue;
        }
        if (cellBlocksSight(x, y, forbiddenTerrain, forbiddenFlags)) {
            bool markIt = true;
            if (cautiousOnWalls) {
                // Only a wall whose face toward the origin is in view counts as seen.
                int16_t frontX = static_cast<int16_t>(xLoc + column - 1);
                int16_t frontY = static_cast<int16_t>(yLoc + i + 1);
                betweenOctant1andN(&frontX, &frontY, xLoc, yLoc, octant);
                markIt = isInMap(frontX, frontY) && (pmap[frontX][frontY].flags & IN_FIELD_OF_VIEW);
            }
            if (markIt) {
                grid[x][y] = 1;
            }
            if (currentlyLit) {
                const int32_t newEnd = static_cast<int32_t>(
                    ((i * SLOPE_ONE - SLOPE_ONE / 2) / (2 * column - 1)) * 2);
                if (newEnd >= currentStart) {
                    scanOctantFOV(grid, xLoc, yLoc, octant, maxRadius, static_cast<int16_t>(column + 1),
                                  currentStart, newEnd, forbiddenTerrain, forbiddenFlags, cautiousOnWalls);
                }
                currentlyLit = false;
            }
        } else {
            grid[x][y] = 1;
            if (!currentlyLit) {
                currentStart = static_cast<int32_t>(((i * SLOPE_ONE - SLOPE_ONE / 2) / (2 * column + 1)) * 2);
                currentlyLit = true;
            }
        }
    }
    if (currentlyLit && endSlope >= currentStart) {
        scanOctantFOV(grid, xLoc, yLoc, octant, maxRadius, static_cast<int16_t>(column + 1), currentStart,
                      endSlope, forbiddenTerrain, forbiddenFlags, cautiousOnWalls);
    }
}

void getFOVMask(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    for (int16_t octant = 1; octant <= 8; octant++) {
        scanOctantFOV(grid, xLoc, yLoc, octant, maxRadius, 1, -SLOPE_ONE, 0, forbiddenTerrain, forbiddenFlags,
                      cautiousOnWalls);
    }
}
