// Stand-ins for the monster functions level assembly and the level
// transitions call, until the monster parts are built.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

[[gnu::weak]] void populateMonsters() {
    // TODO(monsters): spawn the hordes of a new level
}

[[gnu::weak]] uint32_t avoidedFlagsForMonster(const MonsterType *) {
    return T_PATH_BLOCKERS; // TODO(monsters): per-kind forbidden and harmful terrain; an ordinary walker meanwhile
}

[[gnu::weak]] void updateMonsterState(Creature *) {
    // TODO(monsters): awareness and behaviour state
}

[[gnu::weak]] void initializeGender(Creature *monst) {
    // TODO(monsters): with both flags, rand_percent(50) removes the male flag, else the female one
    (void)monst;
}
