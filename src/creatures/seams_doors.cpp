// Stand-ins for the monster functions dungeon features call, until the monster
// turn and the allies are built; a real definition elsewhere replaces each.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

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
