// Stand-ins for what the item details need from the staffs' recharging,
// which is built elsewhere; each is weak, so the real definition replaces it
// at link time.
#include "data/item_tables.h"
#include "items/item.h"
#include "ui/item_details_text.h"

// TODO(status-effects): the staffs' recharge rule: 10000 / enchant1 for
// blinking and obstruction, 5000 / enchant1 for the rest.
[[gnu::weak]] int16_t staffChargeDuration(const Item *theItem) {
    const int16_t maxCharges = theItem->enchant1 > 0 ? theItem->enchant1 : 1;
    const int32_t total = (theItem->kind == STAFF_BLINKING || theItem->kind == STAFF_OBSTRUCTION) ? 10000 : 5000;
    return static_cast<int16_t>(total / maxCharges);
}
