// Stand-ins for the item functions the turn code calls, until the items are
// built; a real definition elsewhere replaces each at link time.
#include <cctype>
#include <cstdio>

#include "items/item.h"
#include "items/items.h"

[[gnu::weak]] int16_t numberOfMatchingPackItems(uint16_t categoryMask, uint32_t requiredFlags,
                                                uint32_t forbiddenFlags, bool) {
    // TODO(items): "Your pack is empty!" with displayErrors
    int16_t count = 0;
    for (Item *theItem = packItems ? packItems->next : nullptr; theItem != nullptr; theItem = theItem->next) {
        if ((theItem->category & categoryMask) && (theItem->flags & requiredFlags) == requiredFlags
            && !(theItem->flags & forbiddenFlags)) {
            count++;
        }
    }
    return count;
}

[[gnu::weak]] void itemName(Item *, char *root, bool, bool includeArticle, const Color *) {
    std::snprintf(root, 20, "%sitem", includeArticle ? "an " : ""); // TODO(items): the kind tables and flavours
}

[[gnu::weak]] bool isVowelish(const char *theWord) {
    // TODO(items): the full rule (colour escapes, "uni", "eu")
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(theWord[0])));
    return first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
}

[[gnu::weak]] void apply(Item *, bool) {
    // TODO(items): using an item; eating food restores nutrition
}

[[gnu::weak]] void updateEncumbrance() {
    // TODO(items): the weight of the worn armour against the player's strength
}
