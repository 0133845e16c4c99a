// Stand-ins for the creature queries the display needs before the monster
// parts land; a real definition elsewhere replaces each at link time.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

// TODO(monsters): the real rule also asks whether the monster is hidden from the player.
[[gnu::weak]] bool canSeeMonster(Creature *monst) {
    if (monst == &player) {
        return true;
    }
    return (pmap[monst->loc.x][monst->loc.y].flags & ANY_KIND_OF_VISIBLE) != 0;
}

// TODO(monsters): telepathic bonds, entrancement and the player's telepathy; until then none.
[[gnu::weak]] bool monsterRevealed(Creature *) {
    return false;
}

// TODO(monsters): dormancy, invisibility, submersion and teammates; until then nothing hides.
[[gnu::weak]] bool monsterIsHidden(const Creature *, const Creature *) {
    return false;
}

// TODO(monsters): submerged monsters and the observer's cell; until then nothing hides.
[[gnu::weak]] bool monsterHiddenBySubmersion(const Creature *, const Creature *) {
    return false;
}

// TODO(monsters): the full enmity rule; until then allies and the player stand against the rest.
[[gnu::weak]] bool monstersAreEnemies(const Creature *monst1, const Creature *monst2) {
    bool firstFriendly = monst1 == &player || monst1->creatureState == STATE_ALLY;
    bool secondFriendly = monst2 == &player || monst2->creatureState == STATE_ALLY;
    return firstFriendly != secondFriendly;
}

// TODO(monsters): the dormant chain's lookup; until then there are none.
[[gnu::weak]] Creature *dormantMonsterAtLoc(int16_t, int16_t) {
    return nullptr;
}
