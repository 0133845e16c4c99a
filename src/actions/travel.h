// Travel, exploration and autopilot, and the cost maps and downhill step they
// share with monsters and level generation.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

struct Creature;

// Fills the cost grid for that creature (the player's knowledge for the player).
void populateCreatureCostMap(Grid costMap, Creature *monst);
// The best direction downhill on the distance map from (x, y), or -1.
int16_t nextStep(Grid distanceMap, int16_t x, int16_t y, Creature *monst, bool preferDiagonals);

// The cost of every cell for terrain alone (secret doors open, hazards forbidden).
void populateGenericCostMap(Grid costMap);
