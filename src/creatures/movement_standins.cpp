// Stand-ins for the creature functions the monster turn calls that belong to
// monster magic, allies, awareness and wandering, and the monster terrain
// rules; each is weak, so the real definition replaces it at link time.
#include "creatures/movement_standins.h"

#include <algorithm>

#include "actions/travel.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

// TODO(monster-magic): summons and bolts; until then no monster casts.
[[gnu::weak]] bool monstUseMagic(Creature *) {
    return false;
}

// TODO(monster-magic): blinking along a preference map; until then no monster blinks.
[[gnu::weak]] bool monsterBlinkToPreferenceMap(Creature *, Grid, bool) {
    return false;
}

// TODO(monster-magic): blinking away down the safety maps.
[[gnu::weak]] bool monsterBlinkToSafety(Creature *) {
    return false;
}

// TODO(monster-magic): summoning minions.
[[gnu::weak]] bool monsterSummons(Creature *, bool) {
    return false;
}

// TODO(allies): the ally's turn; until then an ally waits.
[[gnu::weak]] void moveAlly(Creature *) {}

// TODO(allies): absorbing a corpse; until then no turn is spent on one.
[[gnu::weak]] bool updateMonsterCorpseAbsorption(Creature *) {
    return false;
}

// TODO(awareness): the awareness module's rule, written out here because
// the monster turn's discord and pathing depend on it.
[[gnu::weak]] bool traversiblePathBetween(Creature *monst, int16_t x2, int16_t y2) {
    Pos coords[MAP_WIDTH + MAP_HEIGHT];
    const int16_t cellCount = getLineCoordinates(coords, monst->loc, Pos{x2, y2});
    for (int16_t i = 0; i < cellCount; i++) {
        if (coords[i].x == x2 && coords[i].y == y2) {
            return true;
        }
        if (monsterAvoids(monst, coords[i].x, coords[i].y)) {
            return false;
        }
    }
    return true;
}

// TODO(awareness): the awareness module's rule (this is its whole rule).
[[gnu::weak]] bool fleeingMonsterAwareOfPlayer(Creature *monst) {
    if (player.status[STATUS_INVISIBLE]) {
        return distanceBetween(monst->loc.x, monst->loc.y, player.loc.x, player.loc.y) < 2;
    }
    return (pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW) != 0;
}

// TODO(awareness): the wandering module's rule, written out here so that
// wanderers walk between waypoints meanwhile.
[[gnu::weak]] bool isValidWanderDestination(Creature *monst, int16_t wpIndex) {
    return wpIndex >= 0 && wpIndex < rogue.wpCount && !monst->waypointAlreadyVisited[wpIndex]
        && rogue.wpDistance[wpIndex] != nullptr && rogue.wpDistance[wpIndex][monst->loc.x][monst->loc.y] >= 0
        && nextStep(rogue.wpDistance[wpIndex], monst->loc.x, monst->loc.y, monst, true) != NO_DIRECTION;
}

namespace {

// Waypoints farther than this are not worth wandering to.
constexpr int16_t WANDER_REACH = 39;

int16_t closestValidWaypoint(Creature *monst) {
    int16_t closest = -1;
    int16_t shortest = WANDER_REACH;
    for (int16_t i = 0; i < rogue.wpCount; i++) {
        if (isValidWanderDestination(monst, i) && rogue.wpDistance[i][monst->loc.x][monst->loc.y] < shortest) {
            shortest = rogue.wpDistance[i][monst->loc.x][monst->loc.y];
            closest = i;
        }
    }
    return closest;
}

} // namespace

// TODO(awareness): the wandering module's rule.
[[gnu::weak]] void chooseNewWanderDestination(Creature *monst) {
    if (rogue.wpCount <= 0) {
        monst->targetWaypointIndex = -1;
        return;
    }
    monst->waypointAlreadyVisited[rand_range(0, rogue.wpCount - 1)] = false;
    monst->waypointAlreadyVisited[rand_range(0, rogue.wpCount - 1)] = false;
    if (monst->targetWaypointIndex >= 0 && monst->targetWaypointIndex < rogue.wpCount) {
        monst->waypointAlreadyVisited[monst->targetWaypointIndex] = true;
    }
    int16_t chosen = closestValidWaypoint(monst);
    if (chosen < 0) {
        std::fill(monst->waypointAlreadyVisited, monst->waypointAlreadyVisited + MAX_WAYPOINTS_PER_LEVEL, false);
        chosen = closestValidWaypoint(monst);
    }
    monst->targetWaypointIndex = chosen;
}

// TODO(monster-generation): the monster terrain rules' own; this is the whole rule.
[[gnu::weak]] bool monsterCanSubmergeNow(Creature *monst) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    return (monst->info.flags & BEHAVIOR_SUBMERGES) && cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING)
        && !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)
        && !(monst->bookkeepingFlags & (BK_CAPTIVE | BK_SEIZED | BK_SEIZING))
        && ((monst->info.flags & (BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_INVULNERABLE))
            || monst->status[STATUS_IMMUNE_TO_FIRE] || !cellHasTerrainFlag(x, y, T_LAVA_KILLS));
}
