// What the pack does with time: staffs regain charges and charms recharge,
// and worn armour and rings identify themselves once worn long enough.
#include <algorithm>
#include <cstdio>

#include "core/fixed_point.h"
#include "core/random.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/item_details_text.h"
#include "ui/messages.h"

int16_t staffChargeDuration(const Item *theItem) {
    // A staff always holds at least one charge at most; an enchantment below
    // one would divide by zero.
    const int16_t maxCharges = theItem->enchant1 > 0 ? theItem->enchant1 : 1;
    // At enchantment 2 the slower two kinds take 5000 per charge and the others 2500. The largest
    // result, 10000, fits in int16_t.
    const int32_t total = (theItem->kind == STAFF_BLINKING || theItem->kind == STAFF_OBSTRUCTION) ? 10000 : 5000;
    return static_cast<int16_t>(total / maxCharges);
}

void processIncrementalAutoID() {
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 80];
    for (Item *theItem : {rogue.armor, rogue.ringLeft, rogue.ringRight}) {
        // For worn armour and rings, charges is the countdown to familiarity; zero or less means
        // there is nothing left to count.
        if (theItem == nullptr || theItem->charges <= 0) {
            continue;
        }
        // A ring already flagged as identified keeps counting while its kind is still unknown in
        // ringTable.
        const bool ringKindUnknown = (theItem->category & RING) && !ringTable[theItem->kind].identified;
        if ((theItem->flags & ITEM_IDENTIFIED) && !ringKindUnknown) {
            continue;
        }
        theItem->charges--;
        if (theItem->charges > 0) {
            continue;
        }
        // The name is fetched twice: here as the player knew the item before, and again after
        // identification for the full description.
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        std::snprintf(buf, sizeof(buf), "you are now familiar enough with your %s to identify it.", name);
        messageWithColor(buf, &itemMessageColor, false);
        // Armour only needs its own flag, while a ring goes through identify, which the
        // unknown-kind case above depends on.
        if (theItem->category & ARMOR) {
            theItem->flags |= ITEM_IDENTIFIED;
        } else {
            identify(theItem);
        }
        updateIdentifiableItems();
        itemName(theItem, name, sizeof(name), true, true, nullptr);
        std::snprintf(buf, sizeof(buf), "%s %s.", theItem->quantity < 2 ? "it is" : "they are", name);
        messageWithColor(buf, &itemMessageColor, false);
    }
}

// A negative multiplier runs the process backwards and drains staffs.
void rechargeItemsIncrementally(int16_t multiplier) {
    int16_t increment = 10;
    if (rogue.wisdomBonus != 0) {
        increment = fp_ringWisdomMultiplier(static_cast<FixedPoint>(rogue.wisdomBonus) * FP_ONE);
    }
    increment = static_cast<int16_t>(increment * multiplier);

    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 40];
    for (Item *theItem = packItems != nullptr ? packItems->next : nullptr; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category & STAFF) {
            // enchant2 is the staff's countdown to its next charge. It moves only if there is room
            // to gain a charge or one to lose, so a full staff does not save up progress.
            if ((theItem->charges < theItem->enchant1 && increment > 0) || (increment < 0 && theItem->charges > 0)) {
                theItem->enchant2 = static_cast<int16_t>(theItem->enchant2 - increment);
            }
            const int16_t duration = staffChargeDuration(theItem);
            const int16_t highest = static_cast<int16_t>(duration * 5 / 3);
            // The floor of 1 keeps each roll positive, so the loop below must end; a duration of 2
            // would otherwise give 0.
            const int16_t lowest = duration <= 5 ? 1 : static_cast<int16_t>(duration / 3);
            // Overshoot carries over: a countdown of 4 less 10 is -6, and a roll of 2500 leaves
            // 2494 and adds a charge, up to enchant1.
            while (theItem->enchant2 <= 0) {
                theItem->enchant2 = static_cast<int16_t>(theItem->enchant2 + randClumpedRange(lowest, highest, 3));
                theItem->charges = std::min<int16_t>(static_cast<int16_t>(theItem->charges + 1), theItem->enchant1);
            }
            // This is the draining direction. With a duration of 2500, highest is 4166; 4160 plus
            // 10 passes it, drops to 1670 and costs a charge, never going below zero.
            while (theItem->enchant2 > highest) {
                theItem->enchant2 = static_cast<int16_t>(theItem->enchant2 - duration);
                theItem->charges = std::max<int16_t>(static_cast<int16_t>(theItem->charges - 1), 0);
            }
        } else if ((theItem->category & CHARM) && theItem->charges > 0) {
            const int16_t delay = charmRechargeDelay(theItem->kind, theItem->enchant1);
            // Charms count down by the bare multiplier, without the wisdom bonus. The result is
            // held between 0 and the full delay, so a negative multiplier cannot push it past a
            // fresh recharge.
            theItem->charges = std::min<int16_t>(delay, std::max<int16_t>(0, static_cast<int16_t>(theItem->charges - multiplier)));
            if (theItem->charges == 0) {
                itemName(theItem, name, sizeof(name), false, false, nullptr);
                std::snprintf(buf, sizeof(buf), "your %s has recharged.", name);
                message(buf, false);
            }
        }
    }
}
