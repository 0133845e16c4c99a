// Light sources and flares: the records of the light catalog, the player's
// miner's light and the short-lived flares held by the game state.
#pragma once

#include <cstdint>

#include "core/random.h"

struct Color;

struct LightSource {
    const Color *lightColor;   // a named colour, with its random components
    RandomRange lightRadius;   // in hundredths of a cell
    int16_t radialFadeToPercent;
    bool passThroughCreatures;
};

struct Flare {
    const LightSource *light;
    int16_t coeffChangeRate;
    int16_t coeffLimit;
    int16_t xLoc;
    int16_t yLoc;
    int32_t coeff;             // thousandths of a percent; 100000 = full strength
    uint32_t turnNumber;
};
