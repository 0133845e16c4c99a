// What the terrain does to the items lying on it, once per turn: drops take
// them to the next depth, fire and lava burn them, deep water and lava carry
// them off, some terrain promotes under them, and machine altars act on them.
#include <cstdio>
#include <vector>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

bool onFloor(const Item *theItem) {
    for (const Item *floorItem = floorItems->next; floorItem != nullptr; floorItem = floorItem->next) {
        if (floorItem == theItem) {
            return true;
        }
    }
    return false;
}

// Off the floor and down to the next depth; a potion, or anything at the
// deepest depth, is lost on the way.
void dropToNextDepth(Item *theItem) {
    const int16_t x = theItem->loc.x;
    const int16_t y = theItem->loc.y;
    MapCell &cell = pmap[x][y];
    if ((cell.flags & ANY_KIND_OF_VISIBLE) || rogue.playbackOmniscient) {
        char name[ITEM_NAME_LENGTH];
        itemName(theItem, name, sizeof(name), false, false, nullptr);
        char buf[ITEM_NAME_LENGTH + 40];
        std::snprintf(buf, sizeof(buf), "The %s plunge%s out of sight!", name, theItem->quantity == 1 ? "s" : "");
        messageWithColor(buf, &itemMessageColor, false);
        if (cell.flags & ANY_KIND_OF_VISIBLE) {
            discover(x, y);
        }
    }
    theItem->flags |= ITEM_FELL_FROM_ABOVE;
    removeItemFromChain(theItem, floorItems);
    cell.flags &= ~(HAS_ITEM | ITEM_DETECTED);
    refreshDungeonCell(x, y);
    if ((theItem->category & POTION) || rogue.depth == DEEPEST_LEVEL) {
        deleteItem(theItem);
        return;
    }
    LevelRecord &below = levels[rogue.depth]; // the next depth's record
    theItem->next = below.items;
    below.items = theItem;
}

// Carried to a nearby cell that may hold it, if there is one.
void drift(Item *theItem) {
    const int16_t x = theItem->loc.x;
    const int16_t y = theItem->loc.y;
    Pos loc;
    if (!getQualifyingLocNear(&loc, x, y, true, nullptr, T_BLOCKS_MOVEMENT | T_BLOCKS_ITEMS, HAS_ITEM, false,
                              false)) {
        return;
    }
    const bool detected = pmap[x][y].flags & ITEM_DETECTED;
    removeItemFrom(x, y);
    pmap[x][y].flags &= ~ITEM_DETECTED;
    pmap[loc.x][loc.y].flags |= HAS_ITEM | (detected ? ITEM_DETECTED : 0);
    theItem->loc = loc;
    refreshDungeonCell(x, y);
    refreshDungeonCell(loc.x, loc.y);
}

} // namespace

void updateFloorItems() {
    if (floorItems == nullptr) {
        return;
    }
    // The chain as it stood: an item burnt, dropped or shattered along the
    // way is no longer on the floor and is passed over.
    std::vector<Item *> items;
    for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        items.push_back(theItem);
    }
    for (size_t index = 0; index < items.size(); index++) {
        Item *theItem = items[index];
        if (!onFloor(theItem)) {
            continue;
        }
        const int16_t x = theItem->loc.x;
        const int16_t y = theItem->loc.y;
        const uint32_t terrain = terrainFlagsAt(x, y);
        if (terrain & T_DROPS_TO_NEXT_DEPTH) {
            dropToNextDepth(theItem);
        } else if (((terrain & T_FIRE) && (theItem->flags & ITEM_FLAMMABLE))
                   || ((terrain & T_LAVA_KILLS) && !(theItem->category & AMULET))) {
            burnItem(theItem);
            deleteItem(theItem);
        } else if (terrain & (T_LAVA_KILLS | T_DEEP_WATER)) {
            drift(theItem);
        } else if (cellHasTMFlag(x, y, TM_PROMOTES_ON_STEP)) {
            promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_STEP);
        } else if (const int16_t machine = pmap[x][y].machineNumber; machine != 0) {
            if (pmap[player.loc.x][player.loc.y].machineNumber == machine && (theItem->flags & ITEM_KIND_AUTO_ID)) {
                identifyItemKind(theItem);
            }
            if (cellHasTMFlag(x, y, TM_SWAP_ENCHANTS_ACTIVATION)) {
                // The other altars of this machine are handled by this one swap.
                while (index + 1 < items.size() && onFloor(items[index + 1])) {
                    const Pos next = items[index + 1]->loc;
                    if (pmap[next.x][next.y].machineNumber != machine
                        || !cellHasTMFlag(next.x, next.y, TM_SWAP_ENCHANTS_ACTIVATION)) {
                        break;
                    }
                    index++;
                }
                if (!circuitBreakersPreventActivation(machine) && swapItemEnchants(machine)) {
                    activateMachine(machine);
                }
            }
        }
    }
}
