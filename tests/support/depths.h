// Moving a test's game to another depth the way the stairs do.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shell/game_state.h"
#include "shell/game_lifecycle.h"

namespace testdepths {

// Takes the player to `depth` (down or up from the current one) through startLevel.
inline void goToDepth(int16_t depth) {
    const int16_t oldDepth = rogue.depth;
    rogue.depth = depth;
    rogue.deepestDepth = std::max(rogue.deepestDepth, depth);
    startLevel(oldDepth, depth > oldDepth ? 1 : -1);
}

} // namespace testdepths
