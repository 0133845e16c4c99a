// Making, chaining, finding and freeing items, and the pack queries that only
// read the pack.
#include "items/item_chains.h"

#include "data/colors.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

// Keeps items in singly linked chains whose head record is not itself an item, so the front needs
// no special case when linking or unlinking. An item is made with its defaults, linked behind a
// head, unlinked again and only then freed. The lookups walk floorItems or packItems from the
// head's next and treat a missing head as an empty chain.
Item *initializeItem() {
    Item *theItem = new Item{};
    theItem->foreColor = &itemColor;
    theItem->inventoryColor = &white;
    theItem->displayChar = NEW_ITEM_GLYPH;
    theItem->quantity = 1;
    return theItem;
}

// Frees the record without unlinking it, so an item still in a chain must go through
// removeItemFromChain first, or the chain keeps a dangling pointer.
void deleteItem(Item *theItem) {
    delete theItem;
}

// Overwrites the item's next, so it must not still belong to another chain.
void addItemToChain(Item *theItem, Item *theChain) {
    theItem->next = theChain->next;
    theChain->next = theItem;
}

// Walks by predecessor, because unlinking has to change the record before the item. False means
// the item was not there and nothing changed.
bool removeItemFromChain(Item *theItem, Item *theChain) {
    for (Item *previous = theChain; previous->next != nullptr; previous = previous->next) {
        if (previous->next == theItem) {
            previous->next = theItem->next;
            theItem->next = nullptr;
            return true;
        }
    }
    return false;
}

Item *itemAtLoc(int16_t x, int16_t y) {
    if (floorItems != nullptr) {
        for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
            if (theItem->loc.x == x && theItem->loc.y == y) {
                return theItem;
            }
        }
    }
    if (isInMap(x, y) && (pmap[x][y].flags & HAS_ITEM)) {
        // A cell that claims an item it does not hold: mend the flag and say so.
        pmap[x][y].flags &= ~HAS_ITEM;
        hiliteCell(x, y, &white, 75, true);
        message("ERROR: An item was supposed to be here, but I couldn't find it.", false);
    }
    return nullptr;
}

bool itemIsCarried(const Item *theItem) {
    if (packItems == nullptr) {
        return false;
    }
    for (const Item *carried = packItems->next; carried != nullptr; carried = carried->next) {
        if (carried == theItem) {
            return true;
        }
    }
    return false;
}

Item *itemOfPackLetter(char letter) {
    if (packItems == nullptr) {
        return nullptr;
    }
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->inventoryLetter == letter) {
            return theItem;
        }
    }
    return nullptr;
}

int16_t numberOfMatchingPackItems(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags,
                                  bool displayErrors) {
    // An empty pack and a pack without a match get different messages, but both return 0.
    if (packItems == nullptr || packItems->next == nullptr) {
        if (displayErrors) {
            message("Your pack is empty!", false);
        }
        return 0;
    }
    int16_t count = 0;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        // One shared category bit is enough, but every required flag must be set. A stack counts
        // once, whatever its quantity.
        if ((theItem->category & categoryMask) && (theItem->flags & requiredFlags) == requiredFlags
            && !(theItem->flags & forbiddenFlags)) {
            count++;
        }
    }
    if (count == 0 && displayErrors) {
        message("You have nothing suitable.", false);
    }
    return count;
}
