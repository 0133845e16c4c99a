// Stand-in for the creature details box the input loop shows under the
// cursor; weak, so the real one replaces it.
#include "creatures/monsters.h"

// TODO(monster-descriptions): the details box; until then none is shown.
[[gnu::weak]] void printMonsterDetails(Creature *, cellDisplayBuffer) {}
