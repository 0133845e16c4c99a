// Stand-ins for monster functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include <cstring>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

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

// TODO(monster-turn): the rest of waking (moving a creature off the cell,
// sacrifice marks, dropping the item, the delay and the fade-in) and putting
// a monster to sleep; until then a dormant monster just joins the level.
[[gnu::weak]] void toggleMonsterDormancy(Creature *monst) {
    if (!(monst->bookkeepingFlags & BK_IS_DORMANT) || !dormantMonsters || !monsters) {
        return;
    }
    for (Creature *prev = dormantMonsters; prev->nextCreature; prev = prev->nextCreature) {
        if (prev->nextCreature == monst) {
            prev->nextCreature = monst->nextCreature;
            monst->nextCreature = monsters->nextCreature;
            monsters->nextCreature = monst;
            pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_DORMANT_MONSTER;
            pmap[monst->loc.x][monst->loc.y].flags |= HAS_MONSTER;
            monst->bookkeepingFlags &= ~BK_IS_DORMANT;
            return;
        }
    }
}

// TODO(allies): bring back the first ally of purgatory; until then none returns.
[[gnu::weak]] bool resurrectAlly(int16_t, int16_t) {
    return false;
}

// TODO(monster-descriptions): the details box; until then none is shown.
[[gnu::weak]] void printMonsterDetails(Creature *, cellDisplayBuffer) {}

// TODO(monsters): the monster's step; until then it stays.
[[gnu::weak]] bool moveMonster(Creature *, int16_t, int16_t) {
    return false;
}

// TODO(monsters): swapping places.
[[gnu::weak]] bool canPass(Creature *, Creature *) {
    return false;
}

// TODO(monsters): the monster turn's passability test on the player's knowledge.
[[gnu::weak]] bool knownToPlayerAsPassableOrSecretDoor(int16_t x, int16_t y) {
    uint32_t tFlags = 0;
    uint32_t tmFlags = 0;
    getLocationFlags(x, y, &tFlags, &tmFlags, nullptr, true);
    return !(tFlags & T_BLOCKS_MOVEMENT)
        || ((tmFlags & TM_SECRET) && !(discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT));
}

// TODO(monsters): the carried item falls to the floor.
[[gnu::weak]] void makeMonsterDropItem(Creature *) {}
