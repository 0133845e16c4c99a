// A map drawn as text for the level tests: '#' granite, 'W' wall, '.' floor,
// '+' door, '~' deep water over floor, ':' chasm over floor, 'L' lava over
// floor; rows are y, columns x, the picture's corner at (originX, originY).
#pragma once

#include <string>
#include <vector>

#include "dungeon/map.h"

namespace leveltest {

inline void loadLevelMap(const std::vector<std::string> &rows, int originX = 0, int originY = 0) {
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y] = MapCell{};
            pmap[x][y].layers = {GRANITE, NOTHING, NOTHING, NOTHING};
        }
    }
    for (int row = 0; row < static_cast<int>(rows.size()); row++) {
        for (int col = 0; col < static_cast<int>(rows[row].size()); col++) {
            const int x = originX + col;
            const int y = originY + row;
            if (!isInMap(x, y)) {
                continue;
            }
            auto &layers = pmap[x][y].layers;
            switch (rows[row][col]) {
            case 'W': layers[DUNGEON_LAYER] = WALL; break;
            case '.': layers[DUNGEON_LAYER] = FLOOR; break;
            case '+': layers[DUNGEON_LAYER] = DOOR; break;
            case '~': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = DEEP_WATER; break;
            case ':': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = CHASM; break;
            case 'L': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = LAVA; break;
            default: break;
            }
        }
    }
}

} // namespace leveltest
