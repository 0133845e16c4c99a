// Recursive shadow casting over the eight octants. Each octant is scanned in
// its own coordinates (octant 1: columns to the right of the origin, rows at
// or above it) and mapped back; slopes are integers in units of 1/32768.
#include "dungeon/fov.h"

#include <algorithm>
#include <array>

#include "dungeon/map.h"

namespace {

constexpr int32_t SLOPE_ONE = 32768;

bool cellBlocksSight(int16_t x, int16_t y, uint32_t forbiddenTerrain, uint32_t forbiddenFlags) {
    return cellHasTerrainFlag(x, y, forbiddenTerrain) || (pmap[x][y].flags & forbiddenFlags);
}

// Where a column meets the circle of the radius: the whole part of the root
// of (radius squared - column squared). Every light of every pass asks for
// it, column by column, so the roots of the small arguments the map can hold
// are taken once; the rest (and only those) are taken as they come.
constexpr int64_t TABLED_EDGE_ARGUMENTS = 8192;

int64_t circleEdgeRow(int64_t argument) {
    static const std::array<int32_t, TABLED_EDGE_ARGUMENTS> edges = [] {
        std::array<int32_t, TABLED_EDGE_ARGUMENTS> table{};
        for (int64_t k = 0; k < TABLED_EDGE_ARGUMENTS; k++) {
            table[k] = static_cast<int32_t>(fp_sqrt(static_cast<uint32_t>(k * FP_ONE)) >> FP_BASE);
        }
        return table;
    }();
    if (argument >= 0 && argument < TABLED_EDGE_ARGUMENTS) {
        return edges[argument];
    }
    return fp_sqrt(static_cast<uint32_t>(argument * FP_ONE)) >> FP_BASE;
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

namespace {

// Octant 1 coordinates (column dx, row dy) mapped into each octant n, as
// betweenOctant1andN does: x = x0 + dx * xx + dy * xy, y = y0 + dx * yx + dy * yy.
struct OctantMap {
    int16_t xx, xy, yx, yy;
};
constexpr OctantMap octantMaps[9] = {
    {0, 0, 0, 0}, // no octant 0
    {1, 0, 0, 1},  {1, 0, 0, -1}, {0, -1, 1, 0},  {0, 1, 1, 0},
    {-1, 0, 0, -1}, {-1, 0, 0, 1}, {0, 1, -1, 0}, {0, -1, -1, 0},
};

// The shadow cast of one octant column, with what stops sight given as a
// test of a cell: the terrain and cell flags, or a blocking map made beforehand.
template <typename BlocksSight>
void scanOctant(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, int16_t octant,
                FixedPoint maxRadius, int16_t columnsRightFromOrigin, int32_t startSlope, int32_t endSlope,
                const BlocksSight &blocksSight, bool cautiousOnWalls) {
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
        firstRow = -circleEdgeRow(radiusSquared - column * column);
    }

    // Cells are found by the octant's own mapping, row by row.
    const OctantMap &map = octantMaps[octant];
    const auto cellX = [&](int64_t dx, int64_t dy) { return static_cast<int16_t>(xLoc + dx * map.xx + dy * map.xy); };
    const auto cellY = [&](int64_t dx, int64_t dy) { return static_cast<int16_t>(yLoc + dx * map.yx + dy * map.yy); };
    int16_t x = cellX(column, firstRow);
    int16_t y = cellY(column, firstRow);
    bool currentlyLit = isInMap(x, y) && !blocksSight(x, y);

    int32_t currentStart = startSlope;
    for (int64_t i = firstRow; i <= iEnd; i++) {
        x = cellX(column, i);
        y = cellY(column, i);
        if (!isInMap(x, y)) {
            continue;
        }
        if (blocksSight(x, y)) {
            bool markIt = true;
            if (cautiousOnWalls) {
                // Only a wall whose face toward the origin is in view counts as seen.
                const int16_t frontX = cellX(column - 1, i + 1);
                const int16_t frontY = cellY(column - 1, i + 1);
                markIt = isInMap(frontX, frontY) && (pmap[frontX][frontY].flags & IN_FIELD_OF_VIEW);
            }
            if (markIt) {
                grid[x][y] = 1;
            }
            if (currentlyLit) {
                const int32_t newEnd = static_cast<int32_t>(
                    ((i * SLOPE_ONE - SLOPE_ONE / 2) / (2 * column - 1)) * 2);
                if (newEnd >= currentStart) {
                    scanOctant(grid, xLoc, yLoc, octant, maxRadius, static_cast<int16_t>(column + 1), currentStart,
                               newEnd, blocksSight, cautiousOnWalls);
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
        scanOctant(grid, xLoc, yLoc, octant, maxRadius, static_cast<int16_t>(column + 1), currentStart, endSlope,
                   blocksSight, cautiousOnWalls);
    }
}

} // namespace

void scanOctantFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, int16_t octant,
                   FixedPoint maxRadius, int16_t columnsRightFromOrigin, int32_t startSlope, int32_t endSlope,
                   uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    const auto blocksSight = [forbiddenTerrain, forbiddenFlags](int16_t x, int16_t y) {
        return cellBlocksSight(x, y, forbiddenTerrain, forbiddenFlags);
    };
    scanOctant(grid, xLoc, yLoc, octant, maxRadius, columnsRightFromOrigin, startSlope, endSlope, blocksSight,
               cautiousOnWalls);
}

void getFOVMask(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    for (int16_t octant = 1; octant <= 8; octant++) {
        scanOctantFOV(grid, xLoc, yLoc, octant, maxRadius, 1, -SLOPE_ONE, 0, forbiddenTerrain, forbiddenFlags,
                      cautiousOnWalls);
    }
}

void getFOVMaskOverBlockingMap(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                               const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT], bool cautiousOnWalls) {
    const auto blocksSight = [blocking](int16_t x, int16_t y) { return blocking[x][y] != 0; };
    for (int16_t octant = 1; octant <= 8; octant++) {
        scanOctant(grid, xLoc, yLoc, octant, maxRadius, 1, -SLOPE_ONE, 0, blocksSight, cautiousOnWalls);
    }
}
