// Stand-ins for the monster turn, naming and periodic spawning that the turn
// code calls, until the creatures are built; a real definition elsewhere
// replaces each at link time.
#include <cstdio>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

// Tests may script the monsters' turns while the stand-in is in place.
void (*monstersTurnStandIn)(Creature *monst) = nullptr;

[[gnu::weak]] void monstersTurn(Creature *monst) {
    // TODO(monsters): the monster turn; meanwhile it waits one move
    if (monstersTurnStandIn != nullptr) {
        monstersTurnStandIn(monst);
        return;
    }
    monst->ticksUntilTurn = monst->movementDuration > 0 ? monst->movementDuration : 100;
}

[[gnu::weak]] void decrementMonsterStatus(Creature *) {
    // TODO(monsters): the monsters' status countdowns
}

[[gnu::weak]] bool canDirectlySeeMonster(Creature *monst) {
    // TODO(monsters): the real rule lives with the creature record
    return monst == &player
        || ((pmap[monst->loc.x][monst->loc.y].flags & VISIBLE) && !monsterIsHidden(monst, &player));
}

[[gnu::weak]] void monsterName(char *buf, Creature *monst, bool includeArticle) {
    // TODO(monsters): hallucination, omniscience and "something"
    if (monst == &player) {
        std::snprintf(buf, MONSTER_NAME_LENGTH, "you");
        return;
    }
    std::snprintf(buf, MONSTER_NAME_LENGTH, "%s%.*s", includeArticle ? "the " : "", MONSTER_NAME_LENGTH - 5,
                  monst->info.monsterName);
}

[[gnu::weak]] bool monsterIsInClass(const Creature *, int16_t) {
    return false; // TODO(monsters): the monster class catalog
}

[[gnu::weak]] void spawnPeriodicHorde() {
    // TODO(monsters): a wandering horde arrives
}
