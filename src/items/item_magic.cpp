// The magic polarity of items and kinds (the glyph detected magic shows) and
// an item's worth in the score.
#include "data/bolt_catalog.h"
#include "data/item_tables.h"
#include "items/item_naming.h"
#include "items/items.h"

namespace {

// A staff or wand whose bolt is meant for allies does an enemy good.
bool boltHelpsItsTarget(uint16_t category, int16_t kind) {
    const int16_t count = category == STAFF ? int16_t{NUMBER_STAFF_KINDS} : int16_t{NUMBER_WAND_KINDS};
    // The check guards the table index below. Any category other than STAFF is taken for a wand,
    // so callers pass one of the two.
    if (kind < 0 || kind >= count) {
        return false;
    }
    const int16_t bolt = category == STAFF ? staffTable[kind].strengthRequired : wandTable[kind].strengthRequired;
    // Bolt 0 and numbers outside the catalogue count as not helping, which makes such a kind
    // benevolent in magicCharDiscoverySuffix.
    return bolt > 0 && bolt < NUMBER_BOLT_KINDS && (boltCatalog[bolt].flags & BF_TARGET_ALLIES);
}

uint16_t polarityGlyph(int16_t polarity) {
    return polarity > 0 ? GOOD_MAGIC_GLYPH : polarity < 0 ? BAD_MAGIC_GLYPH : 0;
}

} // namespace

int16_t magicCharDiscoverySuffix(uint16_t category, int16_t kind) {
    switch (category) {
    // Polarity rests on the order of the kinds: those from this one on are malevolent, those
    // before it benevolent. A kind added to the table has to go on the right side; scrolls work
    // alike.
    case POTION: return kind >= POTION_CAUSTIC_GAS ? -1 : 1;
    case SCROLL: return kind >= SCROLL_AGGRAVATE_MONSTERS ? -1 : 1;
    case STAFF:
    case WAND: return boltHelpsItsTarget(category, kind) ? -1 : 1;
    case CHARM: return 1;
    default: return 0;
    }
}

uint16_t itemMagicChar(const Item *theItem) {
    switch (theItem->category) {
    case WEAPON:
    case ARMOR:
        // A curse outweighs the enchantment, so a cursed +2 sword shows the bad glyph. At
        // enchantment 0 without a curse there is no glyph.
        if ((theItem->flags & ITEM_CURSED) || theItem->enchant1 < 0) {
            return BAD_MAGIC_GLYPH;
        }
        return theItem->enchant1 > 0 ? GOOD_MAGIC_GLYPH : 0;
    case RING:
        if (theItem->flags & ITEM_CURSED) {
            return BAD_MAGIC_GLYPH;
        }
        return polarityGlyph(theItem->enchant1);
    case WAND:
        // A wand without charges shows no glyph, whatever its kind.
        if (theItem->charges <= 0) {
            return 0;
        }
        return polarityGlyph(magicCharDiscoverySuffix(WAND, theItem->kind));
    case STAFF:
    case POTION:
    case SCROLL:
    case CHARM: return polarityGlyph(magicCharDiscoverySuffix(theItem->category, theItem->kind));
    case AMULET: return AMULET_GLYPH;
    default: return 0;
    }
}

int16_t itemMagicPolarity(const Item *theItem) {
    // The polarity is read back from the glyph, so curses, enchantments and empty wands count here
    // just as they do on the display.
    switch (itemMagicChar(theItem)) {
    case BAD_MAGIC_GLYPH: return -1;
    case GOOD_MAGIC_GLYPH:
    case AMULET_GLYPH: return 1; // the amulet shows its own glyph once its magic is detected
    default: return 0;
    }
}

bool displayMagicCharForItem(const Item *theItem) {
    return (theItem->flags & ITEM_MAGIC_DETECTED) && !(theItem->category & (FOOD | GOLD | AMULET | GEM | KEY));
}

int32_t itemValue(const Item *theItem) {
    switch (theItem->category) {
    case AMULET: return 35000;
    case GEM: return 5000 * static_cast<int32_t>(theItem->quantity);
    default: return 0;
    }
}
