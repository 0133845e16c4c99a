// Keys: where a key works, which key is on a cell, and the terrain that gives
// way without its key.
#include "items/keys.h"

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/environment.h"

bool keyMatchesLocation(const Item *theItem, int16_t x, int16_t y) {
    // A key fits nowhere outside the depth it was made on: one from depth 3 carried to depth 4
    // fails here whatever its slots say. The map check also guards the pmap lookup below.
    if (!(theItem->flags & ITEM_IS_KEY) || theItem->originDepth != rogue.depth || !isInMap(x, y)) {
        return false;
    }
    // The slots end at the first one whose x and machine are both 0, so they must be filled from
    // the front without gaps; whatever follows such a slot is not looked at.
    for (int i = 0; i < KEY_ID_MAXIMUM && (theItem->keyLoc[i].x || theItem->keyLoc[i].machine); i++) {
        const KeyLocationProfile &slot = theItem->keyLoc[i];
        if (slot.x == x && slot.y == y) {
            return true;
        }
        // A slot for a cell carries machine 0, which must not open every cell outside a machine.
        if (slot.machine != 0 && slot.machine == pmap[x][y].machineNumber) {
            return true;
        }
    }
    return false;
}

Item *keyInPackFor(int16_t x, int16_t y) {
    if (packItems == nullptr) {
        return nullptr;
    }
    // The chain begins with a head record that is no item, so the walk starts at its next.
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (keyMatchesLocation(theItem, x, y)) {
            return theItem;
        }
    }
    return nullptr;
}

Item *keyOnTileAt(int16_t x, int16_t y) {
    if (!isInMap(x, y)) {
        return nullptr;
    }
    const uint32_t flags = pmap[x][y].flags;
    if ((flags & HAS_PLAYER) && player.loc.x == x && player.loc.y == y) {
        // A player without a fitting key does not settle the matter: the search goes on to the
        // item on the floor.
        if (Item *key = keyInPackFor(x, y)) {
            return key;
        }
    }
    if (flags & HAS_ITEM) {
        Item *theItem = itemAtLoc(x, y);
        if (theItem != nullptr && keyMatchesLocation(theItem, x, y)) {
            return theItem;
        }
    }
    if (flags & HAS_MONSTER) {
        Creature *monst = monsterAtLoc(x, y);
        // The player is excluded because the pack was already searched above.
        if (monst != nullptr && monst != &player && monst->carriedItem != nullptr
            && keyMatchesLocation(monst->carriedItem, x, y)) {
            return monst->carriedItem;
        }
    }
    return nullptr;
}

void checkForMissingKeys(int16_t x, int16_t y) {
    if (cellHasTMFlag(x, y, TM_PROMOTES_WITHOUT_KEY) && keyOnTileAt(x, y) == nullptr) {
        promoteLayersWithTMFlag(x, y, TM_PROMOTES_WITHOUT_KEY);
    }
}
