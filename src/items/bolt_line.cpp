// The bolt line in fixed point (16 fractional bits), x before y in every
// step, and the walk along it that finds where a bolt stops.
#include "items/bolt_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

namespace {

// Draws a line cell by cell and scans it for the first obstacle. getLineCoordinates advances the
// longer axis a whole cell per step while the other gathers a fraction, until a cell falls off the
// map. getImpactLoc builds its path with that same function, so both agree on the cells. The
// arithmetic is all integer, and nothing is kept between calls.
constexpr FixedPoint HALF_CELL = FP_ONE / 2;
constexpr Pos LINE_TERMINATOR = {-1, -1};

} // namespace

int16_t getLineCoordinates(Pos listOfCoordinates[], Pos origin, Pos target) {
    if (origin.x == target.x && origin.y == target.y) {
        listOfCoordinates[0] = LINE_TERMINATOR;
        return 0;
    }
    const std::array<int16_t, 2> start = {origin.x, origin.y};
    const std::array<int16_t, 2> end = {target.x, target.y};
    std::array<FixedPoint, 2> slope{};
    std::array<int16_t, 2> stepSign{};
    for (int axis = 0; axis < 2; axis++) {
        FixedPoint delta = static_cast<FixedPoint>(end[axis] - start[axis]) * FP_ONE;
        stepSign[axis] = delta < 0 ? -1 : 1;
        slope[axis] = std::abs(delta);
    }
    // The major axis moves one cell a step, the other its share of one.
    const FixedPoint largest = std::max(slope[0], slope[1]);
    // The early return for equal cells keeps largest above zero. For a target 4 across and 2 down
    // the slopes become 65536 and 32768, and y runs 1, 1, 2, 2.
    for (FixedPoint &s : slope) {
        s = s * FP_ONE / largest;
    }

    std::array<FixedPoint, 2> error{};
    std::array<int32_t, 2> offset{};
    int16_t cellCount = 0;
    while (true) {
        std::array<int32_t, 2> cell{};
        for (int axis = 0; axis < 2; axis++) {
            offset[axis] += static_cast<int32_t>(slope[axis] / FP_ONE);
            // A full slope has already moved its cell above; adding it to the error would count it
            // twice.
            if (slope[axis] != FP_ONE) {
                error[axis] += slope[axis];
            }
            if (error[axis] >= HALF_CELL) {
                offset[axis]++;
                error[axis] -= FP_ONE;
            }
            cell[axis] = start[axis] + offset[axis] * stepSign[axis];
        }
        // The only way out of the loop, certain to come because the longer axis moves every step.
        if (!isInMap(cell[0], cell[1])) {
            break;
        }
        listOfCoordinates[cellCount++] = Pos{static_cast<int16_t>(cell[0]), static_cast<int16_t>(cell[1])};
    }
    listOfCoordinates[cellCount] = LINE_TERMINATOR;
    return cellCount;
}

void getImpactLoc(Pos *result, Pos origin, Pos target, int16_t maxDistance, bool returnLastEmptySpace) {
    Pos line[MAX_BOLT_LENGTH];
    const int16_t cellCount = getLineCoordinates(line, origin, target);
    // Also keeps n at 1 or more, so that line[n - 1] below is valid.
    if (cellCount == 0 || maxDistance <= 0) {
        *result = origin;
        return;
    }
    const int16_t n = std::min(cellCount, maxDistance);
    const Creature *originCreature = monsterAtLoc(origin.x, origin.y);
    int16_t i = 0;
    for (; i < n; i++) {
        const Creature *monst = monsterAtLoc(line[i].x, line[i].y);
        if (monst != nullptr && !monsterIsHidden(monst, originCreature) && !(monst->bookkeepingFlags & BK_SUBMERGED)) {
            break;
        }
        if (cellHasTerrainFlag(line[i].x, line[i].y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)) {
            break;
        }
    }
    // With 12 cells and a reach of 5, this gives line[4].
    if (i == n) {
        // Nothing stopped it: at the end of its reach, or the last cell on the map.
        *result = line[n - 1];
    } else if (returnLastEmptySpace) {
        *result = i == 0 ? origin : line[i - 1];
    } else {
        *result = line[i];
    }
}
