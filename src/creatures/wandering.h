// Where a wandering monster heads: the level's waypoints (in the game state,
// each with its map of walking distances), the ones a monster has already
// visited, and the choice of the next. A waypoint farther than
// WANDER_DISTANCE_LIMIT steps is never chosen.
#pragma once

#include <cstdint>

struct Creature;

constexpr int16_t WANDER_DISTANCE_LIMIT = 39;        // a destination must be nearer than this
constexpr int16_t WAYPOINT_NEAR_CELL_LIMIT = 1000;   // closestWaypointIndexTo looks no farther

// The waypoint is on the level, not yet visited, reachable and a step away.
bool isValidWanderDestination(Creature *monst, int16_t wpIndex);
// The nearest valid waypoint nearer than WANDER_DISTANCE_LIMIT, or -1.
int16_t closestWaypointIndex(Creature *monst);
// Picks the monster's next waypoint into targetWaypointIndex (-1 for none).
// Draws rand_range(0, wpCount - 1) twice.
void chooseNewWanderDestination(Creature *monst);
// The waypoint nearest to the cell by its distance map, or -1.
int16_t closestWaypointIndexTo(int16_t x, int16_t y);
// Heads the monster for the waypoint nearest to (x, y), if any.
void wanderToward(Creature *monst, int16_t x, int16_t y);
