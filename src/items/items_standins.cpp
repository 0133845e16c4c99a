// Stand-ins for item functions of the pack and of using items that floor
// items already need; each is weak, so the real definition replaces it at
// link time.
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "time/environment.h"

// TODO(pack): the pack's own; the cell's mark and the layers that promote on
// an item's lifting are all it does.
[[gnu::weak]] void removeItemFrom(int16_t x, int16_t y) {
    pmap[x][y].flags &= ~HAS_ITEM;
    promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_ITEM_LIFT);
}

// TODO(pack): the altars that swap enchantments; until then none swaps.
[[gnu::weak]] bool swapItemEnchants(int16_t) {
    return false;
}

// TODO(item-effects): identification proper (the last unknown kind of a
// table, rings and single-valued wands); until then the kind alone.
[[gnu::weak]] void identifyItemKind(Item *theItem) {
    theItem->flags &= ~ITEM_KIND_AUTO_ID;
    if (ItemKind *kind = itemKindOf(theItem)) {
        kind->identified = true;
    }
}
