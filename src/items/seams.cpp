// Stand-ins for item functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/random.h"
#include "dungeon/map.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/throwing.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/buttons.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

[[gnu::weak]] void identify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED; // TODO(items): kind identification
}

[[gnu::weak]] void apply(Item *, bool) {
    // TODO(items): using an item; eating food restores nutrition
}

// TODO(item-effects): wake and alert the monsters within the distance, reset the scent.
[[gnu::weak]] void aggravateMonsters(int16_t, int16_t, int16_t, const Color *) {}

// ---------------------------------------------------------------------------
// Using items.

// TODO(item-effects): stripping a creature's magic; until then nothing changes.
[[gnu::weak]] bool negate(Creature *) {
    return false;
}
