// Automatic exploration toward the nearest unknown ground and items, fighting
// an adjacent enemy on the way, and the autopilot that explores and descends
// level after level until something needs the player's attention.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

// Attacks in one direction until disturbed or (unless tillDeath) the fight
// turns dangerous; returns whether the player was disturbed.
bool startFighting(int16_t dir, bool tillDeath);
// The exploration goal map: unknown cells and items are goals, stairs are
// walked through only when needed; heading to stairs makes the down stairs the goal.
void getExploreMap(Grid map, bool headingToStairs);
// Explores until disturbed; true when anything was done.
bool explore(int16_t frameDelay);
// Explores and descends until something needs attention or a key is pressed.
void autoPlayLevel(bool fastForward);
