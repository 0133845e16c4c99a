// Stand-ins for the monster functions the distance scanner needs, until the
// monster turn is built; a real definition elsewhere replaces each at link time.
#include "creatures/monsters.h"

[[gnu::weak]] Creature *monsterAtLoc(int16_t, int16_t) {
    return nullptr; // TODO(monsters): the player or the monster standing on the cell
}

[[gnu::weak]] bool monsterAvoids(Creature *, int16_t, int16_t) {
    return false; // TODO(monsters): the per-cell danger test of the monster turn
}

[[gnu::weak]] uint32_t discoveredTerrainFlagsAtLoc(int16_t, int16_t) {
    return 0; // TODO(monsters): the flags of the tiles the secret layers' discoverType features spawn
}
