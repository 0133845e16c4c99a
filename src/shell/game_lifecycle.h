// A game from start to end: `initializeRogue` sets up a new game from its
// seed, `startLevel` completes every change of depth (storing the old level,
// building or restoring the new one, placing the player), `welcome` shows the
// opening messages, and `freeEverything` releases every per-game allocation.
#pragma once

#include <cstdint>

#include "core/fixed_point.h"

struct Creature;

void initializeRogue(uint32_t seed);                         // 0 = choose a seed from the clock
void startLevel(int16_t oldLevelNumber, int16_t stairDirection); // 1 down, -1 up, 0 fell or moved
void welcome();
void freeEverything();
void freeCreature(Creature *monst);  // its grids, carried item and carried creature, then itself
void emptyGraveyard();
int16_t unflag(uint32_t flag);       // index of the single set bit, -1 if none

// The miner's light radius of a depth: 78 cells shrunk by 85/100 per depth
// (integer steps in 16.16 fixed point), plus 2.25.
FixedPoint minersLightRadiusForDepth(int16_t depth);
