// Stand-ins for what the pack needs from identification, which is built
// elsewhere; each is weak, so the real definition replaces it at link time.
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/pack.h"

namespace {

void updateIdentifiableItem(Item *theItem) {
    const ItemKind *kind = itemKindOf(theItem);
    const bool kindKnown = kind != nullptr && kind->identified;
    const bool identified = (theItem->flags & ITEM_IDENTIFIED) != 0;
    bool known = false;
    if (theItem->category & (POTION | SCROLL)) {
        known = kindKnown;
    } else if (theItem->category & (STAFF | WAND | RING)) {
        known = identified && kindKnown;
    } else if (theItem->category & (WEAPON | ARMOR)) {
        known = identified && (!(theItem->flags & ITEM_RUNIC) || (theItem->flags & ITEM_RUNIC_IDENTIFIED));
    } else {
        known = true; // food, charms, gold, the amulet, gems and keys
    }
    if (known) {
        theItem->flags &= ~ITEM_CAN_BE_IDENTIFIED;
    }
}

} // namespace

// TODO(item-effects): the identification rule as the scrolls of identify own it.
[[gnu::weak]] void updateIdentifiableItems() {
    for (Item *chain : {packItems, floorItems}) {
        for (Item *theItem = chain ? chain->next : nullptr; theItem != nullptr; theItem = theItem->next) {
            updateIdentifiableItem(theItem);
        }
    }
}
