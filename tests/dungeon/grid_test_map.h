// Small maps drawn as text for the grid and distance-scanner tests, and a
// plain priority-queue shortest-path reference to check the scanner against.
// Map pictures: '#' granite, '.' floor, '+' door, 'S' secret door, 'L' locked
// door, '~' deep water, '&' statue, '>' down stairs, anything else granite.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "core/dimensions.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "picture_map.h"

namespace gridtest {

inline TileTypeIndex tileFor(char c) {
    switch (c) {
    case '.': return FLOOR;
    case '+': return DOOR;
    case 'S': return SECRET_DOOR;
    case 'L': return LOCKED_DOOR;
    case '~': return DEEP_WATER;
    case '&': return STATUE;
    case '>': return DOWN_STAIRS;
    default: return GRANITE;
    }
}

// Deep water lies in the liquid layer over floor.
inline void layGridTile(char symbol, int16_t x, int16_t y) {
    const TileTypeIndex tile = tileFor(symbol);
    if (tile == DEEP_WATER) {
        pmap[x][y].layers[DUNGEON_LAYER] = FLOOR;
        pmap[x][y].layers[LIQUID_LAYER] = DEEP_WATER;
    } else {
        pmap[x][y].layers[DUNGEON_LAYER] = tile;
    }
}

inline void loadMap(const std::vector<std::string> &rows, int originX = 0, int originY = 0) {
    picturemap::loadPictureMap(rows, layGridTile, originX, originY);
}

inline int cellIndex(int x, int y) {
    return x * MAP_HEIGHT + y;
}

// Shortest paths by the scanner's step rules, written plainly: a step enters
// a cell of cost >= 0 at that price; a diagonal step may not cut the corner of
// a PDS_OBSTRUCTION cell. `distances` holds the starting values and receives
// the result; `sources` are the cells paths start from.
inline void referenceShortestPaths(std::vector<int> &distances, const std::vector<int> &costs, bool eightWays,
                                   const std::vector<int> &sources) {
    using Entry = std::pair<int, int>; // distance, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int cell : sources) {
        queue.push({distances[cell], cell});
    }
    static const int steps[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    while (!queue.empty()) {
        const auto [distance, cell] = queue.top();
        queue.pop();
        if (distance != distances[cell]) {
            continue; // stale entry
        }
        const int x = cell / MAP_HEIGHT;
        const int y = cell % MAP_HEIGHT;
        for (int s = 0; s < (eightWays ? 8 : 4); s++) {
            const int nx = x + steps[s][0];
            const int ny = y + steps[s][1];
            if (nx < 0 || ny < 0 || nx >= MAP_WIDTH || ny >= MAP_HEIGHT) {
                continue;
            }
            const int next = cellIndex(nx, ny);
            if (costs[next] < 0) {
                continue;
            }
            if (nx != x && ny != y
                && (costs[cellIndex(nx, y)] == PDS_OBSTRUCTION || costs[cellIndex(x, ny)] == PDS_OBSTRUCTION)) {
                continue;
            }
            if (distance + costs[next] < distances[next]) {
                distances[next] = distance + costs[next];
                queue.push({distances[next], next});
            }
        }
    }
}

inline std::vector<int> gridValues(Grid grid) {
    std::vector<int> values(MAP_WIDTH * MAP_HEIGHT);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            values[cellIndex(x, y)] = grid[x][y];
        }
    }
    return values;
}

} // namespace gridtest
