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
