// Stand-in for the bolt line that monster movement walks; weak, so the real
// definition replaces it at link time.
#include "creatures/movement_standins.h"
#include <algorithm>

#include "dungeon/map.h"

// TODO(bolts): the bolt module's line (this is its whole rule): 16.16 fixed
// point, x stepped before y, from the cell after the origin through the
// target to the map's edge, ended by (-1, -1).
[[gnu::weak]] int16_t getLineCoordinates(Pos listOfCoordinates[], Pos originLoc, Pos targetLoc) {
    if (originLoc.x == targetLoc.x && originLoc.y == targetLoc.y) {
        return 0;
    }
    const int32_t origin[2] = {originLoc.x, originLoc.y};
    int32_t delta[2] = {(targetLoc.x - originLoc.x) * 65536, (targetLoc.y - originLoc.y) * 65536};
    int32_t stepSign[2];
    for (int axis = 0; axis < 2; axis++) {
        stepSign[axis] = delta[axis] < 0 ? -1 : 1;
        if (delta[axis] < 0) {
            delta[axis] = -delta[axis];
        }
    }
    const int64_t largest = std::max(delta[0], delta[1]);
    int32_t slope[2];
    for (int axis = 0; axis < 2; axis++) {
        slope[axis] = static_cast<int32_t>(static_cast<int64_t>(delta[axis]) * 65536 / largest);
    }
    int32_t error[2] = {0, 0};
    int32_t offset[2] = {0, 0};
    int16_t cellCount = 0;
    for (;;) {
        int32_t cell[2];
        for (int axis = 0; axis < 2; axis++) {
            offset[axis] += slope[axis] / 65536;
            if (slope[axis] != 65536) {
                error[axis] += slope[axis];
                if (error[axis] >= 32768) {
                    offset[axis] += 1;
                    error[axis] -= 65536;
                }
            }
            cell[axis] = origin[axis] + offset[axis] * stepSign[axis];
        }
        if (!isInMap(static_cast<int16_t>(cell[0]), static_cast<int16_t>(cell[1]))) {
            listOfCoordinates[cellCount] = Pos{-1, -1};
            return cellCount;
        }
        listOfCoordinates[cellCount++] = Pos{static_cast<int16_t>(cell[0]), static_cast<int16_t>(cell[1])};
    }
}
