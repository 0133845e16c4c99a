// Stand-ins for monster functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include <cstring>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

// TODO(allies): bring back the first ally of purgatory; until then none returns.
[[gnu::weak]] bool resurrectAlly(int16_t, int16_t) {
    return false;
}
