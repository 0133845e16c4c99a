// Stand-ins for the item values the end of a game and the sidebar read; each
// is weak, so the real definition replaces it at link time.
#include "creatures/creature.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"

// TODO(pack): the estimate of unknown armour from its kind and the strength
// penalty; until then the player's own armour value, in whole points.
[[gnu::weak]] int16_t displayedArmorValue() {
    return static_cast<int16_t>(player.info.defense / 10);
}
