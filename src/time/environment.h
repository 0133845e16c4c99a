// The environment simulation: promotion, fire, gas and machines, one step per 100 ticks.
#pragma once

#include <cstdint>

#include "dungeon/map.h"

void updateEnvironment();

// The layer's tile promotes (its promote feature, or with useFireDF its fire feature).
void promoteTile(int16_t x, int16_t y, TerrainLayer layer, bool useFireDF);
// Promotes, in layer order, each layer whose tile (as found when the layer is
// reached) has the mechanical flag.
void promoteLayersWithTMFlag(int16_t x, int16_t y, uint32_t tmFlag);

// Powers every wired cell of the machine once, then gives its activated monsters a turn.
void activateMachine(int16_t machineNumber);
// Some cell of the machine holds a circuit breaker.
bool circuitBreakersPreventActivation(int16_t machineNumber);
