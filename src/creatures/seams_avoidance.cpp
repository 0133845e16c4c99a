// Stand-in for the enmity rule the danger test asks about, until the
// monsters' awareness and enmity rules are built; a real definition
// elsewhere replaces it at link time.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

// TODO(monsters): belongs with monstersAreEnemies and monsterWillAttackTarget;
// written out in full here because the danger test depends on every case.
[[gnu::weak]] bool attackWouldBeFutile(const Creature *attacker, const Creature *defender) {
    if (cellHasTerrainFlag(defender->loc.x, defender->loc.y, T_BLOCKS_MOVEMENT)
        && !(defender->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        return true;
    }
    if (attacker == &player) {
        return false;
    }
    if ((attacker->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !attacker->status[STATUS_LEVITATING]
        && defender->status[STATUS_LEVITATING]) {
        return true;
    }
    if (defender->info.flags & BEHAVIOR_INVULNERABLE) {
        return true;
    }
    return (defender->info.flags & BEHAVIOR_IMMUNE_TO_WEAPONS) && !(attacker->info.abilityFlags & ABILITY_POISONS);
}
