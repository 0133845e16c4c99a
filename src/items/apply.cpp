// The apply command: eating, drinking, reading, zapping and invoking. It asks
// which item (and, for a malevolent potion or scroll the player knows of,
// whether really), records its keys in the order its questions are asked,
// uses the item up or starts its recharge, and ends the player's turn.
// Refusals record nothing and cost no time.
#include <algorithm>
#include <cstdio>

#include "creatures/creature.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/dialogs.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"

namespace {

constexpr uint16_t APPLIABLE_CATEGORIES = FOOD | POTION | SCROLL | STAFF | WAND | CHARM;

void recordApplyKeys(const Item *theItem) {
    recordKeystroke('a', false, false);
    recordKeystroke(static_cast<unsigned char>(theItem->inventoryLetter), false, false);
}

// A potion or scroll the player knows to be malevolent asks first; false
// when the player declines.
bool confirmMalevolentUse(const Item *theItem) {
    if (!(theItem->category & (POTION | SCROLL)) || magicCharDiscoverySuffix(theItem->category, theItem->kind) != -1) {
        return true;
    }
    const ItemKind *kind = itemKindOf(theItem);
    const bool isScroll = (theItem->category & SCROLL) != 0;
    char buf[200];
    if (kind != nullptr && kind->identified) {
        std::snprintf(buf, sizeof(buf), "Really %s a %s of %s?", isScroll ? "read" : "drink",
                      isScroll ? "scroll" : "potion", kind->name);
    } else if (theItem->flags & ITEM_MAGIC_DETECTED) {
        std::snprintf(buf, sizeof(buf), "Really %s a cursed %s?", isScroll ? "read" : "drink",
                      isScroll ? "scroll" : "potion");
    } else {
        return true;
    }
    return confirm(buf, false);
}

// False when the player would rather not eat yet.
bool eat(Item *theItem) {
    const int16_t nutrition = foodTable[theItem->kind].strengthRequired;
    int16_t &status = player.status[STATUS_NUTRITION];
    if (STOMACH_SIZE - status < nutrition) {
        char buf[120];
        std::snprintf(buf, sizeof(buf), "You're not hungry enough to fully enjoy the %s. Eat it anyway?",
                      theItem->kind == MANGO ? "mango" : "food");
        if (!confirm(buf, false)) {
            return false;
        }
    }
    status = static_cast<int16_t>(std::min<int32_t>(status + nutrition, STOMACH_SIZE));
    player.maxStatus[STATUS_NUTRITION] = STOMACH_SIZE;
    messageWithColor(theItem->kind == MANGO ? "My, what a yummy mango!" : "That food tasted delicious!",
                     &itemMessageColor, false);
    rogue.featRecord[FEAT_MYSTIC] = false;
    return true;
}

// A charm starts recharging; a staff or wand spends a charge; anything else
// loses one object, or leaves the pack when it was the last.
void useUp(Item *theItem) {
    if (theItem->category & CHARM) {
        theItem->charges = charmRechargeDelay(theItem->kind, theItem->enchant1);
    } else if (theItem->charges > 0) {
        theItem->charges--;
        if (theItem->category & WAND) {
            theItem->enchant2++;
        }
    } else if (theItem->quantity > 1) {
        theItem->quantity--;
    } else {
        removeItemFromChain(theItem, packItems);
        deleteItem(theItem);
    }
}

} // namespace

void apply(Item *theItem, bool recordCommands) {
    if (theItem == nullptr) {
        theItem = promptForItemOfType(APPLIABLE_CATEGORIES, 0, 0,
                                      "Apply what? (a-z, shift for more info; or <esc> to cancel)", true);
    }
    if (theItem == nullptr) {
        return;
    }
    if (!confirmMalevolentUse(theItem)) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 60];
    confirmMessages();

    if (theItem->category & FOOD) {
        if (!eat(theItem)) {
            return;
        }
        if (recordCommands) {
            recordApplyKeys(theItem);
        }
    } else if (theItem->category & POTION) {
        if (recordCommands) {
            recordApplyKeys(theItem);
        }
        const bool wasKnown = potionTable[theItem->kind].identified;
        drinkPotion(theItem);
        if (!wasKnown) {
            autoIdentify(theItem);
        }
    } else if (theItem->category & SCROLL) {
        if (recordCommands) {
            recordApplyKeys(theItem);
        }
        // Enchanting and identify name themselves when read.
        const bool revealsItself = !scrollTable[theItem->kind].identified && theItem->kind != SCROLL_ENCHANTING
                                   && theItem->kind != SCROLL_IDENTIFY;
        readScroll(theItem);
        if (revealsItself) {
            autoIdentify(theItem);
        }
    } else if (theItem->category & (STAFF | WAND)) {
        if (!useStaffOrWand(theItem, !recordCommands)) {
            return;
        }
    } else if (theItem->category & CHARM) {
        if (theItem->charges > 0) {
            itemName(theItem, name, sizeof(name), false, false, nullptr);
            std::snprintf(buf, sizeof(buf), "Your %s hasn't finished recharging.", name);
            messageWithColor(buf, &itemMessageColor, false);
            return;
        }
        if (!useCharm(theItem)) {
            return;
        }
        if (recordCommands) {
            recordApplyKeys(theItem);
        }
    } else {
        itemName(theItem, name, sizeof(name), false, true, nullptr);
        std::snprintf(buf, sizeof(buf), "you can't apply %s.", name);
        message(buf, false);
        return;
    }

    useUp(theItem);
    playerTurnEnded();
}
