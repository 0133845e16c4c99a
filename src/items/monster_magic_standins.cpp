// Stand-ins for the bolt functions monster blinking needs before the bolt
// machinery is in place; each is weak, so the real definition replaces it.
#include "items/bolts.h"

// TODO(bolts): the perimeter of the 11 x 11 square belongs with the bolt paths.
[[gnu::weak]] Pos perimeterCoords(int16_t n) {
    if (n <= 10) {
        return Pos{static_cast<int16_t>(n - 5), -5};
    }
    if (n <= 21) {
        return Pos{static_cast<int16_t>(n - 16), 5};
    }
    if (n <= 30) {
        return Pos{-5, static_cast<int16_t>(n - 26)};
    }
    return Pos{5, static_cast<int16_t>(n - 35)};
}
