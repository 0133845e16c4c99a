// Picking items up: stacking into the pack, letters, the pack's size, and the
// pickup the player's step makes (gold into the purse, the amulet waking its
// warden).
#include "items/pickup.h"

#include <algorithm>
#include <cstdio>

#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"

// Moves an item from the floor into the player's pack and carries out what follows. pickUpItemAt
// settles what the player learns of the item, checks for room, unlinks it from floorItems, and
// then turns it into gold, discards it as a second amulet or hands it to addItemToPack. That
// either merges it into a matching stack through stackItems, which frees it, or links it into
// packItems by category. Both chains begin with a head node that is no item, so walks start at its
// next.
static_assert(MK_WARDEN_OF_YENDOR == 60);

namespace {

// Food, potions, scrolls and lumenstones of a kind share a stack, and so do
// the thrown weapons of one quiver.
bool stacksWith(const Item *entry, const Item *theItem) {
    if (entry->category != theItem->category || entry->kind != theItem->kind) {
        return false;
    }
    if (theItem->category & (FOOD | POTION | SCROLL)) {
        return true;
    }
    // Gems stack by the depth they came from: two from depth 27 share a stack, while one from
    // depth 28 starts another.
    if (theItem->category & GEM) {
        return entry->originDepth == theItem->originDepth;
    }
    return (theItem->category & WEAPON) && theItem->quiverNumber != 0
        && entry->quiverNumber == theItem->quiverNumber;
}

// A warden already on record ends this at once, so repeated calls do not make a second. Otherwise
// one already on the level is adopted, and a new one is generated only if the search finds none.
void wakeTheWarden() {
    if (rogue.yendorWarden != nullptr) {
        return;
    }
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        if (monst->info.monsterID == MK_WARDEN_OF_YENDOR) {
            rogue.yendorWarden = monst;
            return;
        }
    }
    int16_t x, y;
    if (!getRandomMonsterSpawnLocation(&x, &y)) {
        return; // nowhere on the level for it
    }
    Creature *warden = generateMonster(MK_WARDEN_OF_YENDOR, false, false);
    warden->loc = Pos{x, y};
    pmap[x][y].flags |= HAS_MONSTER;
    rogue.yendorWarden = warden;
}

} // namespace

int16_t numberOfItemsInPack() {
    int32_t count = 0;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        // Five potions and a quiver of 12 darts count as 6: five for the potions, one for the
        // quiver.
        count += (theItem->category & (WEAPON | GEM)) ? 1 : theItem->quantity;
    }
    return static_cast<int16_t>(std::min<int32_t>(count, INT16_MAX));
}

// Food, potions and scrolls get no exception although they share stacks. Each unit of them adds to
// the count, so a full pack refuses even one more of a kind it holds.
bool itemWillStackWithPack(const Item *theItem) {
    for (const Item *entry = packItems->next; entry != nullptr; entry = entry->next) {
        if ((theItem->category & GEM) && (entry->category & GEM) && entry->originDepth == theItem->originDepth) {
            return true;
        }
        if (theItem->quiverNumber != 0 && entry->quiverNumber == theItem->quiverNumber) {
            return true;
        }
    }
    return false;
}

void stackItems(Item *into, Item *from) {
    into->quantity = static_cast<int16_t>(into->quantity + from->quantity);
    into->flags |= from->flags
        & (ITEM_IDENTIFIED | ITEM_PROTECTED | ITEM_RUNIC | ITEM_RUNIC_HINTED | ITEM_CAN_BE_IDENTIFIED
           | ITEM_MAGIC_DETECTED | ITEM_MAX_CHARGES_KNOWN);
    // The merged stack takes the better value of each pair: +1 and +3 give +3, strength 12 and 10
    // give 10.
    into->enchant1 = std::max(into->enchant1, from->enchant1);
    into->strengthRequired = std::min(into->strengthRequired, from->strengthRequired);
    // The depth survives only where both stacks agree on it: 4 and 4 stay 4, while 4 and 6 become
    // 0.
    if (!(into->originDepth > 0 && into->originDepth == from->originDepth)) {
        into->originDepth = 0;
    }
    deleteItem(from);
}

bool inventoryLetterAvailable(char letter) {
    if (letter < 'a' || letter > 'z') {
        return false;
    }
    return itemOfPackLetter(letter) == nullptr;
}

char nextAvailableInventoryCharacter() {
    for (char letter = 'a'; letter <= 'z'; letter++) {
        if (inventoryLetterAvailable(letter)) {
            return letter;
        }
    }
    return 0;
}

// The caller must go on with the returned pointer, because a merge frees the item that was passed
// in.
Item *addItemToPack(Item *theItem) {
    for (Item *entry = packItems->next; entry != nullptr; entry = entry->next) {
        if (stacksWith(entry, theItem)) {
            stackItems(entry, theItem);
            return entry;
        }
    }
    if (!inventoryLetterAvailable(theItem->inventoryLetter)) {
        if (const char letter = nextAvailableInventoryCharacter()) {
            theItem->inventoryLetter = letter;
        }
    }
    Item *previous = packItems;
    // The <= puts a newcomer behind the items of its own category, so those already there keep
    // their order.
    while (previous->next != nullptr && previous->next->category <= theItem->category) {
        previous = previous->next;
    }
    theItem->next = previous->next;
    previous->next = theItem;
    return theItem;
}

void pickUpItemAt(int16_t x, int16_t y) {
    rogue.disturbed = true;
    Item *theItem = itemAtLoc(x, y);
    if (theItem == nullptr) {
        message("Error: Expected item; item not found.", REQUIRE_ACKNOWLEDGMENT);
        return;
    }
    ItemKind *kind = itemKindOf(theItem);
    if ((theItem->flags & ITEM_KIND_AUTO_ID) && kind != nullptr && !kind->identified) {
        identifyItemKind(theItem);
    }
    // With equal bounds, say 3 to 3, the kind leaves only one possible value, so knowing the kind
    // also identifies the single wand.
    if ((theItem->category & WAND) && kind != nullptr && kind->identified && kind->range.lower == kind->range.upper) {
        theItem->flags |= ITEM_IDENTIFIED;
    }

    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 40];
    if (!(theItem->category & GOLD) && numberOfItemsInPack() >= MAX_PACK_ITEMS && !itemWillStackWithPack(theItem)) {
        theItem->flags |= ITEM_PLAYER_AVOIDS;
        itemName(theItem, name, sizeof(name), false, true, nullptr);
        std::snprintf(buf, sizeof(buf), "Your pack is too full to pick up %s.", name);
        message(buf, false);
        return;
    }

    pmap[x][y].flags &= ~ITEM_DETECTED;
    // Unlinking must come before the branches below. They free the item or rewrite its next
    // pointer for the pack, and either would break the floor chain.
    removeItemFromChain(theItem, floorItems);

    if (theItem->category & GOLD) {
        rogue.gold += theItem->quantity;
        std::snprintf(buf, sizeof(buf), "you found %i pieces of gold.", theItem->quantity);
        messageWithColor(buf, &itemMessageColor, false);
        deleteItem(theItem);
        removeItemFrom(x, y);
        return;
    }
    if ((theItem->category & AMULET) && numberOfMatchingPackItems(AMULET, 0, 0, false) > 0) {
        message("you already have the Amulet of Yendor.", false);
        deleteItem(theItem);
        removeItemFrom(x, y); // the cell gives up its mark with the item
        return;
    }

    theItem = addItemToPack(theItem);
    // After a merge this names the whole stack: 2 potions joining 3 are reported as 5, under the
    // stack's letter.
    itemName(theItem, name, sizeof(name), true, true, nullptr);
    std::snprintf(buf, sizeof(buf), "you now have %s (%c).", name, theItem->inventoryLetter);
    messageWithColor(buf, &itemMessageColor, false);
    removeItemFrom(x, y);

    if (theItem->category & AMULET) {
        wakeTheWarden();
    }
}
