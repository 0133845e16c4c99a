// Stand-ins for the item functions the map drawing calls before the item
// parts land; a real definition elsewhere replaces each at link time.
#include "items/item.h"
#include "items/items.h"

// TODO(items): the real lookup also repairs a HAS_ITEM flag without an item;
// until then the floor chain is searched.
[[gnu::weak]] Item *itemAtLoc(int16_t x, int16_t y) {
    if (floorItems == nullptr) {
        return nullptr;
    }
    for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->loc.x == x && theItem->loc.y == y) {
            return theItem;
        }
    }
    return nullptr;
}

// TODO(items): the polarity of the item's kind; until then no item shows one.
[[gnu::weak]] uint16_t itemMagicChar(const Item *) {
    return 0;
}
