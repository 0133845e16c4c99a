// Stand-ins for item functions of the pack and of using items that floor
// items already need; each is weak, so the real definition replaces it at
// link time.
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "time/environment.h"

// TODO(item-effects): identification proper (the last unknown kind of a
// table, rings and single-valued wands); until then the kind alone.
[[gnu::weak]] void identifyItemKind(Item *theItem) {
    theItem->flags &= ~ITEM_KIND_AUTO_ID;
    if (ItemKind *kind = itemKindOf(theItem)) {
        kind->identified = true;
    }
}
