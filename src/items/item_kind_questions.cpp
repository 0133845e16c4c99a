// What the descriptions of cells and monsters ask of the item kind tables,
// answered from the tables themselves.
#include "items/item_kind_questions.h"

#include "data/bolt_ids.h"
#include "items/item.h"
#include "items/item_kinds.h"

bool itemKindIdentified(const Item *theItem) {
    const ItemKind *kind = itemKindOf(theItem);
    return (theItem->flags & ITEM_IDENTIFIED) || (kind != nullptr && kind->identified);
}

// Staffs and wands keep their bolt in the table's strength column.
int16_t boltForItem(const Item *theItem) {
    if (!(theItem->category & (STAFF | WAND))) {
        return BOLT_NONE;
    }
    const ItemKind *kind = itemKindOf(theItem);
    return kind != nullptr ? kind->strengthRequired : static_cast<int16_t>(BOLT_NONE);
}

BoltEffect boltEffectForItem(const Item *theItem) {
    return boltCatalog[boltForItem(theItem)].boltEffect;
}

int16_t itemKindCount(uint16_t category) {
    return static_cast<int16_t>(tableForItemCategory(category).size());
}
