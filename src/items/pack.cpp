// The pack beyond picking up: dropping (a stack gives up one object, the
// item lying there is picked up in its place), the cell's mark when an item
// leaves it, and the merge of what is known about two items of a stack.
#include <algorithm>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "time/environment.h"

bool canDrop() {
    return !cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_ITEMS);
}

void conflateItemCharacteristics(Item *into, Item *from) {
    into->flags |= from->flags
        & (ITEM_IDENTIFIED | ITEM_PROTECTED | ITEM_RUNIC | ITEM_RUNIC_HINTED | ITEM_CAN_BE_IDENTIFIED
           | ITEM_MAGIC_DETECTED | ITEM_MAX_CHARGES_KNOWN);
    into->enchant1 = std::max(into->enchant1, from->enchant1);
    into->strengthRequired = std::min(into->strengthRequired, from->strengthRequired);
    if (!(into->originDepth > 0 && into->originDepth == from->originDepth)) {
        into->originDepth = 0;
    }
}

void removeItemFrom(int16_t x, int16_t y) {
    pmap[x][y].flags &= ~HAS_ITEM;
    promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_ITEM_LIFT);
}

Item *dropItem(Item *theItem) {
    const int16_t x = player.loc.x;
    const int16_t y = player.loc.y;
    if (cellHasTerrainFlag(x, y, T_BLOCKS_ITEMS)) {
        return nullptr;
    }
    Item *lyingThere = itemAtLoc(x, y);

    Item *dropped;
    if (theItem->quantity < 2 || (theItem->category & (WEAPON | GEM))) {
        removeItemFromChain(theItem, packItems);
        dropped = theItem;
    } else {
        // A whole new item is made and then overwritten: its draws are part
        // of the game's course, as the recordings expect.
        dropped = generateItem(ALL_ITEMS, -1);
        *dropped = *theItem;
        dropped->next = nullptr;
        dropped->quantity = 1;
        theItem->quantity--;
    }

    if (lyingThere != nullptr) {
        lyingThere->inventoryLetter = dropped->inventoryLetter;
        pickUpItemAt(x, y);
    }
    placeItem(dropped, x, y);
    return dropped;
}
