// How items become known: identifying one item, learning its kind (and with
// it the last unknown kind of a table), learning by use, keeping
// ITEM_CAN_BE_IDENTIFIED right for the scroll of identify, detected magic,
// and the cells magic mapping reveals.
#include <cstdio>

#include "data/colors.h"
#include "data/item_tables.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "items/pack.h"
#include "ui/messages.h"

// The flag must be set before updateRingBonuses, which counts an identified ring by its true
// enchant1 and an unidentified positive one by its known enchantings.
void identify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED;
    theItem->flags &= ~ITEM_CAN_BE_IDENTIFIED;
    if (theItem->flags & ITEM_RUNIC) {
        theItem->flags |= ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED;
    }
    if (theItem->category & RING) {
        updateRingBonuses();
    }
    identifyItemKind(theItem);
}

// Works on two levels: flags on this one item, then the shared table row, which makes the kind
// known for every item of it. Categories without a table are left untouched.
void identifyItemKind(Item *theItem) {
    std::span<ItemKind> table = tableForItemCategory(theItem->category);
    if (table.empty()) {
        return;
    }
    theItem->flags &= ~ITEM_KIND_AUTO_ID;
    const bool inTable = theItem->kind >= 0 && static_cast<size_t>(theItem->kind) < table.size();
    if ((theItem->category & RING) && theItem->enchant1 <= 0) {
        theItem->flags |= ITEM_IDENTIFIED; // nothing is left to learn of a ring that is not positive
    }
    // inTable is tested before the row is read, since a kind outside the table would index past
    // it.
    if ((theItem->category & WAND) && inTable && table[theItem->kind].range.lower == table[theItem->kind].range.upper) {
        theItem->flags |= ITEM_IDENTIFIED; // its charges are known from its kind
    }
    // For other categories only the item's own flags change; their rows are not marked here.
    if (!(theItem->category & (POTION | SCROLL | STAFF | WAND | RING)) || !inTable) {
        return;
    }
    table[theItem->kind].identified = true;
    int unknownCount = 0;
    size_t lastUnknown = 0;
    for (size_t i = 0; i < table.size(); i++) {
        if (!table[i].identified) {
            unknownCount++;
            lastUnknown = i;
        }
    }
    // With 11 of 12 kinds identified, the twelfth becomes known as well. At a count of 0,
    // lastUnknown means nothing and is not used.
    if (unknownCount == 1) {
        table[lastUnknown].identified = true; // the only one left can be no other
    }
}

// Learns the kind and the runic separately, each with its own message, and says nothing of what
// was already known. It does not set ITEM_IDENTIFIED itself, so an enchant can stay unknown after
// the runic is learned.
void autoIdentify(Item *theItem) {
    char newName[ITEM_NAME_LENGTH];
    char oldName[ITEM_NAME_LENGTH];
    char buf[2 * ITEM_NAME_LENGTH + 40];
    const ItemKind *kind = itemKindOf(theItem);
    if (!tableForItemCategory(theItem->category).empty() && kind != nullptr && !kind->identified) {
        identifyItemKind(theItem);
        // The message speaks of a single "It", so a stack of 3 is named as one and its quantity
        // put back at once.
        const int16_t quantity = theItem->quantity;
        theItem->quantity = 1;
        itemName(theItem, newName, sizeof(newName), false, true, nullptr);
        theItem->quantity = quantity;
        std::snprintf(buf, sizeof(buf), "(It must %s %s.)",
                      (theItem->category & (POTION | SCROLL)) ? "have been" : "be", newName);
        messageWithColor(buf, &itemMessageColor, false);
    }
    if ((theItem->category & (WEAPON | ARMOR)) && (theItem->flags & ITEM_RUNIC)
        && !(theItem->flags & ITEM_RUNIC_IDENTIFIED)) {
        // The old name has to be taken before the runic flags are set and the new one after, or
        // the message could not set one against the other.
        itemName(theItem, oldName, sizeof(oldName), false, false, nullptr);
        theItem->flags |= ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED;
        itemName(theItem, newName, sizeof(newName), true, true, nullptr);
        std::snprintf(buf, sizeof(buf), "(Your %s must be %s.)", oldName, newName);
        messageWithColor(buf, &itemMessageColor, false);
    }
}

// Only ever clears ITEM_CAN_BE_IDENTIFIED; nothing here sets it again. What counts as known
// depends on the category: the kind alone for potions and scrolls, the item and its kind for
// staffs, wands and rings.
void updateIdentifiableItem(Item *theItem) {
    const ItemKind *kind = itemKindOf(theItem);
    const bool kindKnown = kind != nullptr && kind->identified;
    const bool identified = (theItem->flags & ITEM_IDENTIFIED) != 0;
    bool known = false;
    if (theItem->category & (POTION | SCROLL)) {
        known = kindKnown;
    } else if (theItem->category & (STAFF | WAND | RING)) {
        known = identified && kindKnown;
    } else if (theItem->category & (WEAPON | ARMOR)) {
        // A runic item needs its runic known too, as ITEM_IDENTIFIED alone does not prove that.
        known = identified && (!(theItem->flags & ITEM_RUNIC) || (theItem->flags & ITEM_RUNIC_IDENTIFIED));
    } else if (theItem->category & (FOOD | CHARM | GOLD | AMULET | GEM | KEY)) {
        known = true;
    }
    if (known) {
        theItem->flags &= ~ITEM_CAN_BE_IDENTIFIED;
    }
}

void updateIdentifiableItems() {
    for (Item *chain : {packItems, floorItems}) {
        // Either chain may be null, and the walk starts at `next` because the head record is not
        // an item.
        for (Item *theItem = chain != nullptr ? chain->next : nullptr; theItem != nullptr; theItem = theItem->next) {
            updateIdentifiableItem(theItem);
        }
    }
}

void detectMagicOnItem(Item *theItem) {
    theItem->flags |= ITEM_MAGIC_DETECTED;
    // Only a plain weapon or armour at exactly 0 is settled by this; one at -1 or +2, or with a
    // runic, still has something to learn.
    if ((theItem->category & (WEAPON | ARMOR)) && theItem->enchant1 == 0 && !(theItem->flags & ITEM_RUNIC)) {
        identify(theItem); // detection shows there is nothing more to it
    }
}

// Changes only what is remembered of the cell, not its layers. The remembered flags join those of
// the dungeon and liquid layers; the other layers are not consulted.
void magicMapCell(int16_t x, int16_t y) {
    MapCell &cell = pmap[x][y];
    const TileType &dungeon = tileCatalog[cell.layers[DUNGEON_LAYER]];
    const TileType &liquid = tileCatalog[cell.layers[LIQUID_LAYER]];
    cell.flags |= MAGIC_MAPPED;
    cell.rememberedTerrainFlags = dungeon.flags | liquid.flags;
    cell.rememberedTMFlags = dungeon.mechFlags | liquid.mechFlags;
    // The lower drawPriority wins: a liquid at 40 is remembered over a dungeon tile at 50, and a
    // tie goes to the dungeon layer.
    if (cell.layers[LIQUID_LAYER] != NOTHING && liquid.drawPriority < dungeon.drawPriority) {
        cell.rememberedTerrain = cell.layers[LIQUID_LAYER];
    } else {
        cell.rememberedTerrain = cell.layers[DUNGEON_LAYER];
    }
}
