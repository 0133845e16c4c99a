// Wandering between waypoints: a monster heads for the nearest waypoint it
// has not visited; two random marks are lifted each time it chooses, so that
// about half stay open, and when none is left all are lifted.
#include "creatures/wandering.h"

#include <algorithm>

#include "actions/travel.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

bool isValidWanderDestination(Creature *monst, int16_t wpIndex) {
    if (wpIndex < 0 || wpIndex >= rogue.wpCount || wpIndex >= MAX_WAYPOINTS_PER_LEVEL
        || monst->waypointAlreadyVisited[wpIndex]) {
        return false;
    }
    Grid distances = rogue.wpDistance[wpIndex];
    return distances != nullptr && distances[monst->loc.x][monst->loc.y] >= 0
        && nextStep(distances, monst->loc.x, monst->loc.y, monst, false) != -1;
}

// The tests of isValidWanderDestination, the cheap ones first: the step test
// only for a waypoint nearer than the best so far.
int16_t closestWaypointIndex(Creature *monst) {
    int16_t closestDistance = WANDER_DISTANCE_LIMIT;
    int16_t closestIndex = -1;
    const int16_t count = std::min<int16_t>(rogue.wpCount, MAX_WAYPOINTS_PER_LEVEL);
    for (int16_t i = 0; i < count; i++) {
        const Grid distances = rogue.wpDistance[i];
        if (monst->waypointAlreadyVisited[i] || distances == nullptr) {
            continue;
        }
        const int16_t distance = distances[monst->loc.x][monst->loc.y];
        if (distance >= 0 && distance < closestDistance
            && nextStep(distances, monst->loc.x, monst->loc.y, monst, false) != -1) {
            closestDistance = distance;
            closestIndex = i;
        }
    }
    return closestIndex;
}

void chooseNewWanderDestination(Creature *monst) {
    const int16_t count = std::min<int16_t>(rogue.wpCount, MAX_WAYPOINTS_PER_LEVEL);
    if (count <= 0) {
        monst->targetWaypointIndex = -1;
        return;
    }
    monst->waypointAlreadyVisited[rand_range(0, count - 1)] = false;
    monst->waypointAlreadyVisited[rand_range(0, count - 1)] = false;
    if (monst->targetWaypointIndex >= 0 && monst->targetWaypointIndex < count) {
        monst->waypointAlreadyVisited[monst->targetWaypointIndex] = true;
    }
    monst->targetWaypointIndex = closestWaypointIndex(monst);
    if (monst->targetWaypointIndex == -1) {
        std::fill_n(monst->waypointAlreadyVisited, count, false);
        monst->targetWaypointIndex = closestWaypointIndex(monst);
    }
}

int16_t closestWaypointIndexTo(int16_t x, int16_t y) {
    int16_t closestDistance = WAYPOINT_NEAR_CELL_LIMIT;
    int16_t closestIndex = -1;
    for (int16_t i = 0; i < rogue.wpCount; i++) {
        if (rogue.wpDistance[i] != nullptr && rogue.wpDistance[i][x][y] < closestDistance) {
            closestDistance = rogue.wpDistance[i][x][y];
            closestIndex = i;
        }
    }
    return closestIndex;
}

void wanderToward(Creature *monst, int16_t x, int16_t y) {
    if (!isInMap(x, y)) {
        return;
    }
    const int16_t wpIndex = closestWaypointIndexTo(x, y);
    if (wpIndex != -1) {
        monst->waypointAlreadyVisited[wpIndex] = false;
        monst->targetWaypointIndex = wpIndex;
    }
}
