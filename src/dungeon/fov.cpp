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

// The slope at the edge of row i of a column, ((i - 1/2) / divisor) * 2 in
// slope units, truncated toward zero; in 32 bits whenever it fits (always,
// for the columns a map holds), which divides faster.
int32_t edgeSlope(int64_t i, int64_t divisor) {
    const int64_t numerator = i * SLOPE_ONE - SLOPE_ONE / 2;
    if (numerator >= INT32_MIN && numerator <= INT32_MAX && divisor <= INT32_MAX) {
        return (static_cast<int32_t>(numerator) / static_cast<int32_t>(divisor)) * 2;
    }
    return static_cast<int32_t>((numerator / divisor) * 2);
}

// What one field of view holds fixed while its octants are cast.
struct Cast {
    int16_t xLoc;
    int16_t yLoc;
    FixedPoint maxRadius;
    int64_t radiusSquared; // in whole cells
    bool cautiousOnWalls;
    FOVRecord *record; // what the cast found, when asked
};

void recordOpenCell(FOVRecord &record, int16_t x, int16_t y) {
    if (record.openCount < FOVRecord::MOST_CELLS) {
        record.open[record.openCount++] = static_cast<uint16_t>(x * MAP_HEIGHT + y);
    } else {
        record.overflowed = true;
    }
}

void recordWall(FOVRecord &record, int16_t x, int16_t y, int16_t frontX, int16_t frontY) {
    if (record.wallCount < FOVRecord::MOST_CELLS) {
        const uint16_t front = isInMap(frontX, frontY) ? static_cast<uint16_t>(frontX * MAP_HEIGHT + frontY)
                                                       : FOVRecord::NO_FRONT;
        record.walls[record.wallCount++] = {static_cast<uint16_t>(x * MAP_HEIGHT + y), front};
    } else {
        record.overflowed = true;
    }
}

// The shadow cast of one octant from a column outward, with what stops sight
// given as a test of a cell: the terrain and cell flags, or a blocking map
// made beforehand. The octant's mapping is fixed at compile time; with
// InsideMap the caller has made sure every cell the cast can reach (the
// square of its radius, one cell more) is in the map. Each column lit past
// its last wall goes on to the next column in the loop; only a column split
// by walls recurses. What is marked does not depend on the order columns are
// scanned in: marks are only ever set, and the walls' test reads the cells'
// flags, not the mask.
template <int Octant, bool InsideMap, typename BlocksSight>
void scanOctant(int8_t grid[MAP_WIDTH][MAP_HEIGHT], const Cast &cast, int64_t column, int32_t startSlope,
                int32_t endSlope, const BlocksSight &blocksSight) {
    static constexpr OctantMap map = octantMaps[Octant];
    const int16_t xLoc = cast.xLoc;
    const int16_t yLoc = cast.yLoc;
    const auto cellX = [xLoc](int64_t dx, int64_t dy) { return static_cast<int16_t>(xLoc + dx * map.xx + dy * map.xy); };
    const auto cellY = [yLoc](int64_t dx, int64_t dy) { return static_cast<int16_t>(yLoc + dx * map.yx + dy * map.yy); };
    const auto inMap = [](int16_t x, int16_t y) { return InsideMap || isInMap(x, y); };
    for (;; column++) {
        if (column * FP_ONE >= cast.maxRadius) {
            return;
        }
        // Truncating division toward zero, as the rows of a column are defined.
        const int64_t a = (static_cast<int64_t>(startSlope) * column - 16383) / SLOPE_ONE;
        const int64_t b = (static_cast<int64_t>(endSlope) * column - 16383) / SLOPE_ONE;
        const int64_t iStart = std::min(a, b);
        const int64_t iEnd = std::max(a, b);
        const int64_t radiusSquared = cast.radiusSquared;
        if (column * column + iEnd * iEnd >= radiusSquared) {
            return;
        }
        int64_t firstRow = iStart;
        if (column * column + iStart * iStart >= radiusSquared) {
            // Follow the circle's edge rather than scanning the whole column.
            firstRow = -circleEdgeRow(radiusSquared - column * column);
        }

        // Cells are found by the octant's own mapping, row by row.
        int16_t x = cellX(column, firstRow);
        int16_t y = cellY(column, firstRow);
        bool currentlyLit = inMap(x, y) && !blocksSight(x, y);

        int32_t currentStart = startSlope;
        for (int64_t i = firstRow; i <= iEnd; i++) {
            x = cellX(column, i);
            y = cellY(column, i);
            if (!inMap(x, y)) {
                continue;
            }
            if (blocksSight(x, y)) {
                bool markIt = true;
                if (cast.cautiousOnWalls || cast.record != nullptr) {
                    // Only a wall whose face toward the origin is in view counts as seen.
                    const int16_t frontX = cellX(column - 1, i + 1);
                    const int16_t frontY = cellY(column - 1, i + 1);
                    if (cast.record != nullptr) {
                        recordWall(*cast.record, x, y, frontX, frontY);
                    }
                    markIt = !cast.cautiousOnWalls
                        || (inMap(frontX, frontY) && (pmap[frontX][frontY].flags & IN_FIELD_OF_VIEW));
                }
                if (markIt) {
                    grid[x][y] = 1;
                }
                if (currentlyLit) {
                    const int32_t newEnd = edgeSlope(i, 2 * column - 1);
                    if (newEnd >= currentStart) {
                        scanOctant<Octant, InsideMap>(grid, cast, column + 1, currentStart, newEnd, blocksSight);
                    }
                    currentlyLit = false;
                }
            } else {
                if (cast.record != nullptr && !grid[x][y]) {
                    recordOpenCell(*cast.record, x, y);
                }
                grid[x][y] = 1;
                if (!currentlyLit) {
                    currentStart = edgeSlope(i, 2 * column + 1);
                    currentlyLit = true;
                }
            }
        }
        if (!(currentlyLit && endSlope >= currentStart)) {
            return;
        }
        startSlope = currentStart;
    }
}

// Where the column count of a cast is held: its columns are int16_t, as
// scanOctantFOV takes them.
template <bool InsideMap, typename BlocksSight>
void scanOctantNumbered(int8_t grid[MAP_WIDTH][MAP_HEIGHT], const Cast &cast, int16_t octant, int16_t column,
                        int32_t startSlope, int32_t endSlope, const BlocksSight &blocksSight) {
    switch (octant) {
    case 1: scanOctant<1, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 2: scanOctant<2, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 3: scanOctant<3, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 4: scanOctant<4, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 5: scanOctant<5, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 6: scanOctant<6, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 7: scanOctant<7, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    case 8: scanOctant<8, InsideMap>(grid, cast, column, startSlope, endSlope, blocksSight); break;
    default: break; // no such octant: the cell mapping would leave every cell where it is
    }
}

Cast castFrom(int16_t xLoc, int16_t yLoc, FixedPoint maxRadius, bool cautiousOnWalls, FOVRecord *record = nullptr) {
    return Cast{xLoc, yLoc, maxRadius, (maxRadius * maxRadius) / (int64_t{1} << 32), cautiousOnWalls, record};
}

// True when every cell a cast of this radius can reach or read lies in the
// map: its columns are those below the radius, its rows within the circle
// and its walls' front cells one column nearer; a cell more on every side
// leaves room for the circle's edge rows, which come from a root.
bool castStaysInMap(const Cast &cast) {
    if (cast.maxRadius <= 0) {
        return true;
    }
    const int64_t reach = ((cast.maxRadius - 1) >> FP_BASE) + 1; // the last column scanned, and one
    return cast.xLoc - reach >= 0 && cast.xLoc + reach < MAP_WIDTH && cast.yLoc - reach >= 0
        && cast.yLoc + reach < MAP_HEIGHT;
}

// Every octant, from the first column out.
template <typename BlocksSight>
void castAllOctants(int8_t grid[MAP_WIDTH][MAP_HEIGHT], const Cast &cast, const BlocksSight &blocksSight) {
    if (castStaysInMap(cast)) {
        for (int16_t octant = 1; octant <= 8; octant++) {
            scanOctantNumbered<true>(grid, cast, octant, 1, -SLOPE_ONE, 0, blocksSight);
        }
    } else {
        for (int16_t octant = 1; octant <= 8; octant++) {
            scanOctantNumbered<false>(grid, cast, octant, 1, -SLOPE_ONE, 0, blocksSight);
        }
    }
}

} // namespace

void scanOctantFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, int16_t octant,
                   FixedPoint maxRadius, int16_t columnsRightFromOrigin, int32_t startSlope, int32_t endSlope,
                   uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    const auto blocksSight = [forbiddenTerrain, forbiddenFlags](int16_t x, int16_t y) {
        return cellBlocksSight(x, y, forbiddenTerrain, forbiddenFlags);
    };
    scanOctantNumbered<false>(grid, castFrom(xLoc, yLoc, maxRadius, cautiousOnWalls), octant, columnsRightFromOrigin,
                              startSlope, endSlope, blocksSight);
}

void getFOVMask(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                uint32_t forbiddenTerrain, uint32_t forbiddenFlags, bool cautiousOnWalls) {
    const auto blocksSight = [forbiddenTerrain, forbiddenFlags](int16_t x, int16_t y) {
        return cellBlocksSight(x, y, forbiddenTerrain, forbiddenFlags);
    };
    castAllOctants(grid, castFrom(xLoc, yLoc, maxRadius, cautiousOnWalls), blocksSight);
}

void getFOVMaskOverBlockingMap(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc, FixedPoint maxRadius,
                               const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT], bool cautiousOnWalls) {
    const auto blocksSight = [blocking](int16_t x, int16_t y) { return blocking[x][y] != 0; };
    castAllOctants(grid, castFrom(xLoc, yLoc, maxRadius, cautiousOnWalls), blocksSight);
}

void getRecordedFOVMaskOverBlockingMap(int8_t grid[MAP_WIDTH][MAP_HEIGHT], int16_t xLoc, int16_t yLoc,
                                       FixedPoint maxRadius, const uint8_t blocking[MAP_WIDTH][MAP_HEIGHT],
                                       bool cautiousOnWalls, FOVRecord *record) {
    record->openCount = 0;
    record->wallCount = 0;
    record->overflowed = false;
    const auto blocksSight = [blocking](int16_t x, int16_t y) { return blocking[x][y] != 0; };
    castAllOctants(grid, castFrom(xLoc, yLoc, maxRadius, cautiousOnWalls, record), blocksSight);
}

void markRecordedFOV(int8_t grid[MAP_WIDTH][MAP_HEIGHT], const FOVRecord &record, bool cautiousOnWalls) {
    int8_t *cells = &grid[0][0];
    for (int16_t n = 0; n < record.openCount; n++) {
        cells[record.open[n]] = 1;
    }
    const MapCell *mapCells = &pmap[0][0];
    for (int16_t n = 0; n < record.wallCount; n++) {
        const auto [wall, front] = record.walls[n];
        if (!cautiousOnWalls || (front != FOVRecord::NO_FRONT && (mapCells[front].flags & IN_FIELD_OF_VIEW))) {
            cells[wall] = 1;
        }
    }
}
