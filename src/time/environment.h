// The environment simulation: promotion, fire, gas and machines, one step per 100 ticks.
#pragma once

void updateEnvironment();

#include <cstdint>

#include "dungeon/map.h"

// The layer's tile promotes (its promote feature, or with useFireDF its fire feature).
void promoteTile(int16_t x, int16_t y, TerrainLayer layer, bool useFireDF);

// Powers every wired cell of the machine once, then gives its activated monsters a turn.
void activateMachine(int16_t machineNumber);
// Some cell of the machine holds a circuit breaker.
bool circuitBreakersPreventActivation(int16_t machineNumber);
