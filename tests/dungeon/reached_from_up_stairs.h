// The level tests' walk from the up stairs: the cells reached by steps in
// eight directions, never cutting the corner of a wall, onto cells the test
// accepts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "dungeon/map.h"
#include "shell/game_state.h"

namespace leveltest {

using Reached = std::array<std::array<bool, MAP_HEIGHT>, MAP_WIDTH>;

inline Reached reachedFromTheUpStairs(const std::function<bool(int16_t x, int16_t y)> &enterable) {
    Reached reached{};
    std::vector<Pos> stack{rogue.upLoc};
    reached[rogue.upLoc.x][rogue.upLoc.y] = true;
    while (!stack.empty()) {
        const Pos p = stack.back();
        stack.pop_back();
        for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int16_t nx = static_cast<int16_t>(p.x + nbDirs[dir][0]);
            const int16_t ny = static_cast<int16_t>(p.y + nbDirs[dir][1]);
            if (!isInMap(nx, ny) || reached[nx][ny] || !enterable(nx, ny)) {
                continue;
            }
            if (dir >= 4 && (cellHasTerrainFlag(p.x, ny, T_BLOCKS_DIAGONAL)
                             || cellHasTerrainFlag(nx, p.y, T_BLOCKS_DIAGONAL))) {
                continue;
            }
            reached[nx][ny] = true;
            stack.push_back(Pos{nx, ny});
        }
    }
    return reached;
}

} // namespace leveltest
