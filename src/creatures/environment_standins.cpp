// Stand-ins for the monster functions the terrain effects call before the
// monster turn lands; each is weak, so the real definition replaces it.
#include "creatures/creature.h"
#include "creatures/monsters.h"

// TODO(movement): teleporting to the cell, or (off the map) to a random one
// out of the creature's sight; until then the creature stays where it is.
[[gnu::weak]] void teleport(Creature *, int16_t, int16_t, bool) {}
