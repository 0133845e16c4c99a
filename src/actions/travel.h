// Travel to a chosen cell, along a given path or down a distance map, and the
// cost maps and downhill step that travel shares with exploration, monsters
// and level generation. Every walk takes ordinary steps (playerMoves) and stops
// as soon as the player is disturbed, a step is refused or a key is pressed.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"
#include "shell/game_state.h"

struct Creature;

// The cost of every cell for terrain alone (secret doors open, hazards forbidden).
void populateGenericCostMap(Grid costMap);
// Fills the cost grid for that creature (the player's knowledge for the player).
void populateCreatureCostMap(Grid costMap, Creature *monst);
// The best direction downhill on the distance map from (x, y), or -1.
int16_t nextStep(Grid distanceMap, int16_t x, int16_t y, Creature *monst, bool preferDiagonals);
// Highlights (or, removing, redraws plainly) the downhill route from the player.
void displayRoute(Grid distanceMap, bool removeRoute);

// Travels to a known cell, asking "Travel this route? (y/n)" unless autoConfirm.
void travel(int16_t x, int16_t y, bool autoConfirm);
// Walks downhill to the map's goal; the player's distance must be below 30000.
void travelMap(Grid distanceMap);
// Notes which monsters the player sees as a walk begins: only those coming
// into view later disturb it.
void markMonstersSeenAtAutomationStart();
// Walks along the path's cells in order.
void travelRoute(Pos path[], int16_t steps);
