// Laying a small level drawn as text onto the map, for the dungeon tests and
// the turn tests built on their fixtures. Each fixture reads the characters
// through its own legend (what '#' or 'L' means is that fixture's business);
// the laying is the same for all: the whole map granite with nothing over it
// and no flags, then the picture, rows are y, columns x, its top left corner at
// (originX, originY), anything falling off the map left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/map.h"

namespace picturemap {

// Lays what one character of a picture stands for on the cell (x, y), which
// is granite when it is called; a character it does not know leaves granite.
using Legend = void (*)(char symbol, int16_t x, int16_t y);

inline void clearToGranite() {
    for (auto &column : pmap) {
        for (MapCell &cell : column) {
            cell = MapCell{};
            cell.layers = {GRANITE, NOTHING, NOTHING, NOTHING};
        }
    }
}

inline void loadPictureMap(const std::vector<std::string> &rows, Legend legend, int originX = 0, int originY = 0) {
    clearToGranite();
    for (int row = 0; row < static_cast<int>(rows.size()); row++) {
        for (int col = 0; col < static_cast<int>(rows[row].size()); col++) {
            const int x = originX + col;
            const int y = originY + row;
            if (isInMap(x, y)) {
                legend(rows[row][col], static_cast<int16_t>(x), static_cast<int16_t>(y));
            }
        }
    }
}

// How many cells hold the tile in the layer.
inline int countTiles(TerrainLayer layer, TileTypeIndex tile) {
    int count = 0;
    for (const auto &column : pmap) {
        for (const MapCell &cell : column) {
            count += cell.layers[layer] == tile;
        }
    }
    return count;
}

} // namespace picturemap
