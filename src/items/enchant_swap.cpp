// The altars that swap enchantments: two items laid on the altars of one
// machine trade their levels (a wand's charges, anything else's enchant1),
// and what is pushed too low shatters.
#include <cstdio>

#include "core/fixed_point.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// The answer travels with the level in a swap, so the other item becomes known or unknown by it. A
// staff needs only ITEM_MAX_CHARGES_KNOWN, even when it is not fully identified.
bool levelKnown(const Item *theItem) {
    return (theItem->flags & ITEM_IDENTIFIED)
        || ((theItem->category & STAFF) && (theItem->flags & ITEM_MAX_CHARGES_KNOWN));
}

// The lowest level that survives is 2 for a staff, 1 for a charm and 0 for a wand; other
// categories take any level. A staff handed 1 shatters, while a wand handed 0 charges stays.
bool shattersAt(const Item *theItem, int16_t level) {
    return ((theItem->category & STAFF) && level < 2) || ((theItem->category & CHARM) && level < 1)
        || ((theItem->category & WAND) && level < 0);
}

} // namespace

// May delete theItem, so a caller must not touch it afterwards unless it knows that the level does
// not shatter it.
void swapItemToEnchantLevel(Item *theItem, int16_t newLevel, bool enchantmentKnown) {
    const int16_t x = theItem->loc.x;
    const int16_t y = theItem->loc.y;
    if (shattersAt(theItem, newLevel)) {
        if (pmap[x][y].flags & ANY_KIND_OF_VISIBLE) {
            char name[ITEM_NAME_LENGTH];
            char buf[ITEM_NAME_LENGTH + 40];
            itemName(theItem, name, sizeof(name), false, true, nullptr);
            std::snprintf(buf, sizeof(buf), "%s shatter%s from the strain!", name, theItem->quantity == 1 ? "s" : "");
            messageWithColor(buf, &itemMessageColor, false);
        }
        // The item has to leave the chain before it is deleted, or floorItems would still lead to
        // freed memory.
        removeItemFromChain(theItem, floorItems);
        pmap[x][y].flags &= ~(HAS_ITEM | ITEM_DETECTED);
        if (pmap[x][y].flags & (ANY_KIND_OF_VISIBLE | DISCOVERED | ITEM_DETECTED)) {
            refreshDungeonCell(x, y);
        }
        deleteItem(theItem);
        return;
    }
    // Charges are cut to the new level but not raised to it: 5 charges at new level 3 become 3,
    // while 2 charges at new level 4 stay 2.
    if ((theItem->category & STAFF) && theItem->charges > newLevel) {
        theItem->charges = newLevel;
    }
    if (theItem->category & CHARM) {
        // The charm keeps the same percentage of its delay: 500 charges of an old delay of 1000
        // are 50, so a new delay of 800 gives 400. This must come before enchant1 is overwritten
        // below, because the old delay is worked out from it.
        const int32_t oldDelay = charmRechargeDelay(theItem->kind, theItem->enchant1);
        const int32_t newDelay = charmRechargeDelay(theItem->kind, newLevel);
        if (oldDelay > 0) {
            theItem->charges = static_cast<int16_t>(newDelay * (theItem->charges * 100 / oldDelay) / 100);
        }
    }
    if (enchantmentKnown) {
        theItem->flags |= ITEM_IDENTIFIED;
        if (theItem->category & STAFF) {
            theItem->flags |= ITEM_MAX_CHARGES_KNOWN;
        }
    } else {
        // An unknown level makes even an identified item unknown again.
        theItem->flags &= ~(ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN);
        theItem->flags |= ITEM_CAN_BE_IDENTIFIED;
        if (theItem->category & WEAPON) {
            theItem->charges = 20;
        } else if (theItem->category & ARMOR) {
            theItem->charges = 1000;
        } else if (theItem->category & RING) {
            theItem->charges = 1500;
        }
    }
    // A wand's level is its charges, so its enchant1 is left alone.
    if (theItem->category & WAND) {
        theItem->charges = newLevel;
    } else {
        theItem->enchant1 = newLevel;
    }
    // Comes after the new level is stored, because the check reads enchant1.
    checkForDisenchantment(theItem);
}

// Makes at most one swap per call and returns whether it did. The first swappable item found is
// held against the later ones until a level differs: with levels 3, 3 and 5, the first and third
// trade.
bool swapItemEnchants(int16_t machineNumber) {
    Item *first = nullptr;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].machineNumber != machineNumber || !cellHasTMFlag(x, y, TM_SWAP_ENCHANTS_ACTIVATION)
                || !(pmap[x][y].flags & HAS_ITEM)) {
                continue;
            }
            Item *theItem = itemAtLoc(x, y);
            if (theItem == nullptr || !itemIsSwappable(theItem)) {
                continue;
            }
            if (first == nullptr) {
                first = theItem;
                continue;
            }
            // Both levels and both known states are read before either item changes, since the
            // first call below overwrites or even deletes `first`.
            const int16_t firstLevel = effectiveEnchantLevel(first);
            const int16_t level = effectiveEnchantLevel(theItem);
            if (level == firstLevel) {
                continue;
            }
            const bool firstKnown = levelKnown(first);
            const bool known = levelKnown(theItem);
            swapItemToEnchantLevel(first, level, known);
            swapItemToEnchantLevel(theItem, firstLevel, firstKnown);
            return true;
        }
    }
    return false;
}
