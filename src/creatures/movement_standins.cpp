// Stand-ins for the creature functions the monster turn calls that belong to
// monster magic, allies and the monster terrain rules; each is weak, so the
// real definition replaces it at link time.
#include "creatures/movement_standins.h"

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"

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
