// Stand-ins for the scent map the stealth-range display reads before its own
// part lands; a real definition elsewhere replaces each at link time.
#include <algorithm>
#include <cstdlib>

#include "time/safety_maps.h"

// TODO(scent): the level's scent map; until then none, and the stealth range is not drawn.
[[gnu::weak]] Grid scentMap = nullptr;

// TODO(scent): the real one lives with the scent map.
[[gnu::weak]] int16_t scentDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t dx = static_cast<int16_t>(std::abs(x1 - x2));
    int16_t dy = static_cast<int16_t>(std::abs(y1 - y2));
    return static_cast<int16_t>(2 * std::max(dx, dy) + std::min(dx, dy));
}
