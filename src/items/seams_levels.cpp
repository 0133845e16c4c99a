// Stand-ins for the item functions level assembly calls, until item
// generation is built.
#include "items/item.h"
#include "items/items.h"

[[gnu::weak]] void populateItems(int16_t, int16_t) {
    // TODO(items): the items of a new level
}

[[gnu::weak]] int16_t itemMagicPolarity(const Item *) {
    return 0; // TODO(items): the magic polarity of the item's kind and enchantment
}

// Items here are allocated with new and freed with delete; the real item
// functions must keep to that pairing.
[[gnu::weak]] Item *generateItem(uint16_t theCategory, int16_t theKind) {
    // TODO(items): kind tables and generation; meanwhile a plain item of the first category asked for
    Item *theItem = new Item{};
    theItem->category = theCategory & -theCategory;
    theItem->kind = theKind < 0 ? 0 : theKind;
    theItem->displayChar = '&';
    theItem->quantity = 1;
    return theItem;
}

[[gnu::weak]] Item *placeItem(Item *theItem, int16_t x, int16_t y) {
    // TODO(items): random cells, pressure plates; meanwhile onto the floor chain at (x, y)
    theItem->loc = Pos{x, y};
    theItem->next = floorItems->next;
    floorItems->next = theItem;
    return theItem;
}

[[gnu::weak]] Item *addItemToPack(Item *theItem) {
    // TODO(items): stacking, letters; meanwhile at the head of the pack
    theItem->next = packItems->next;
    packItems->next = theItem;
    return theItem;
}

[[gnu::weak]] bool equipItem(Item *theItem, bool, Item *) {
    theItem->flags |= ITEM_EQUIPPED; // TODO(items): the equipment slots and their bonuses
    return true;
}

[[gnu::weak]] void identify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED; // TODO(items): kind identification
}

[[gnu::weak]] void deleteItem(Item *theItem) {
    delete theItem; // TODO(items): the item functions own this once they land
}

[[gnu::weak]] void shuffleFlavors() {
    // TODO(items): shuffle the flavour names of the game
}

[[gnu::weak]] void updateRingBonuses() {
    // TODO(items): ring bonuses from the equipped rings
}

[[gnu::weak]] void recalculateEquipmentBonuses() {
    // TODO(items): armour and weapon bonuses
}
