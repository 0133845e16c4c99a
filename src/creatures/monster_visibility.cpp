// Whether the player sees a creature, and whether one creature is hidden
// from another: dormancy, invisibility outside gas, submersion, telepathy,
// bonds and entrancement. Teammates never hide from each other. A creature
// off the map (between levels) stands in no visible cell and in no gas.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

bool monsterHiddenBySubmersion(const Creature *monst, const Creature *observer) {
    if (!(monst->bookkeepingFlags & BK_SUBMERGED)) {
        return false;
    }
    // Only a swimmer under the surface with it sees it.
    return observer == nullptr || !isInMap(observer->loc.x, observer->loc.y)
        || !cellHasTerrainFlag(observer->loc.x, observer->loc.y, T_DEEP_WATER)
        || observer->status[STATUS_LEVITATING];
}

bool monsterIsHidden(const Creature *monst, const Creature *observer) {
    if (monst->bookkeepingFlags & BK_IS_DORMANT) {
        return true;
    }
    if (observer != nullptr && monstersAreTeammates(monst, observer)) {
        return false;
    }
    // Gas swirling around an invisible creature shows its outline.
    if (monst->status[STATUS_INVISIBLE]
        && (!isInMap(monst->loc.x, monst->loc.y) || pmap[monst->loc.x][monst->loc.y].layers[GAS_LAYER] == NOTHING)) {
        return true;
    }
    return monsterHiddenBySubmersion(monst, observer);
}

bool monsterRevealed(Creature *monst) {
    if (monst == &player) {
        return false;
    }
    if ((monst->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED) || monst->status[STATUS_ENTRANCED]) {
        return true;
    }
    return player.status[STATUS_TELEPATHIC] && !(monst->info.flags & BEHAVIOR_INANIMATE);
}

bool canSeeMonster(Creature *monst) {
    if (monst == &player) {
        return true;
    }
    if (monsterIsHidden(monst, &player)) {
        return false;
    }
    if (isInMap(monst->loc.x, monst->loc.y) && (pmap[monst->loc.x][monst->loc.y].flags & ANY_KIND_OF_VISIBLE)) {
        return true;
    }
    return monsterRevealed(monst);
}

bool canDirectlySeeMonster(Creature *monst) {
    if (monst == &player) {
        return true;
    }
    return isInMap(monst->loc.x, monst->loc.y) && (pmap[monst->loc.x][monst->loc.y].flags & VISIBLE)
        && !monsterIsHidden(monst, &player);
}
