// A map drawn as text for the level tests: '#' granite, 'W' wall, '.' floor,
// '+' door, '~' deep water over floor, ':' chasm over floor, 'L' lava over
// floor; rows are y, columns x, the picture's corner at (originX, originY).
#pragma once

#include <string>
#include <vector>

#include "dungeon/map.h"
#include "picture_map.h"

namespace leveltest {

inline void layLevelTile(char symbol, int16_t x, int16_t y) {
    auto &layers = pmap[x][y].layers;
    switch (symbol) {
    case 'W': layers[DUNGEON_LAYER] = WALL; break;
    case '.': layers[DUNGEON_LAYER] = FLOOR; break;
    case '+': layers[DUNGEON_LAYER] = DOOR; break;
    case '~': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = DEEP_WATER; break;
    case ':': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = CHASM; break;
    case 'L': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = LAVA; break;
    default: break;
    }
}

inline void loadLevelMap(const std::vector<std::string> &rows, int originX = 0, int originY = 0) {
    picturemap::loadPictureMap(rows, layLevelTile, originX, originY);
}

} // namespace leveltest
