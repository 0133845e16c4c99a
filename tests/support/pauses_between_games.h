// Pauses for tests that script whole games through the junction. While a
// game runs they never see input, so multi-turn commands run to their own
// end and the keys wait until the game asks for one. Between games (no
// levels exist) every pause says input is waiting: the title menu, which
// waits for its keys by pausing, then takes the next scripted key at once,
// or finds the window closed when none is left and quits.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

inline bool pauseSeeingInputOnlyBetweenGames(int16_t) {
    return levels == nullptr;
}
