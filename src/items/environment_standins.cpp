// Stand-ins for the item functions the environment and terrain effects call
// before the items land; each is weak, so the real definition replaces it.
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"

namespace {

// The key rule of the item record: a key of this depth whose slots name the
// cell or its machine.
bool standInKeyMatches(const Item *theItem, int16_t x, int16_t y) {
    if (theItem == nullptr || !(theItem->flags & ITEM_IS_KEY) || theItem->originDepth != rogue.depth) {
        return false;
    }
    for (int i = 0; i < KEY_ID_MAXIMUM && (theItem->keyLoc[i].x || theItem->keyLoc[i].machine); i++) {
        const KeyLocationProfile &slot = theItem->keyLoc[i];
        if ((slot.x == x && slot.y == y) || slot.machine == pmap[x][y].machineNumber) {
            return true;
        }
    }
    return false;
}

} // namespace

// TODO(items): the key lookup of the item record; meanwhile the same order
// (the player's pack, the floor, the monster's carried item) by the same rule.
[[gnu::weak]] Item *keyOnTileAt(int16_t x, int16_t y) {
    if ((pmap[x][y].flags & HAS_PLAYER) && player.loc.x == x && player.loc.y == y && packItems != nullptr) {
        for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
            if (standInKeyMatches(theItem, x, y)) {
                return theItem;
            }
        }
    }
    if ((pmap[x][y].flags & HAS_ITEM) && floorItems != nullptr) {
        for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
            if (theItem->loc.x == x && theItem->loc.y == y && standInKeyMatches(theItem, x, y)) {
                return theItem;
            }
        }
    }
    if (pmap[x][y].flags & HAS_MONSTER) {
        Creature *monst = monsterAtLoc(x, y);
        if (monst != nullptr && standInKeyMatches(monst->carriedItem, x, y)) {
            return monst->carriedItem;
        }
    }
    return nullptr;
}

// TODO(items): floor items falling, burning, drifting and pressing plates.
[[gnu::weak]] void updateFloorItems() {}

// TODO(items): dropping from the pack; until then nothing leaves it.
[[gnu::weak]] Item *dropItem(Item *) {
    return nullptr;
}

// TODO(items): identification by use and its messages; meanwhile the flags.
[[gnu::weak]] void autoIdentify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED;
    if (theItem->flags & ITEM_RUNIC) {
        theItem->flags |= ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED;
    }
}
