// Stand-ins for the item functions the terrain effects call before the items
// land; each is weak, so the real definition replaces it.
#include "items/item.h"
#include "items/items.h"

// TODO(items): identification by use and its messages; meanwhile the flags.
[[gnu::weak]] void autoIdentify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED;
    if (theItem->flags & ITEM_RUNIC) {
        theItem->flags |= ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED;
    }
}
