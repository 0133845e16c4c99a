// The environment simulation: promotion, fire, gas and machines, one step per 100 ticks.
#pragma once

#include <cstdint>

#include "dungeon/map.h"

// One environment step (every 100 ticks, and for a level left behind, once
// for each turn it was away, up to 100).
void updateEnvironment();
// One pass of gas movement: each open cell takes the average of itself and
// its open neighbours; gas in a cell that now blocks gas is pushed out.
void updateVolumetricMedia();
// The cell catches fire by the chance of what burns there (or surely); true when it did.
bool exposeTileToFire(int16_t x, int16_t y, bool alwaysIgnite);
// Layers that promote on electricity do; true when any did.
bool exposeTileToElectricity(int16_t x, int16_t y);

// The layer's tile promotes (its promote feature, or with useFireDF its fire feature).
void promoteTile(int16_t x, int16_t y, TerrainLayer layer, bool useFireDF);
// Promotes, in layer order, each layer whose tile (as found when the layer is
// reached) has the mechanical flag.
void promoteLayersWithTMFlag(int16_t x, int16_t y, uint32_t tmFlag);

// Powers every wired cell of the machine once, then gives its activated monsters a turn.
void activateMachine(int16_t machineNumber);
// Some cell of the machine holds a circuit breaker.
bool circuitBreakersPreventActivation(int16_t machineNumber);
