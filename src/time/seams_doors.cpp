// Stand-in for items burning on the floor, until the rest of the terrain
// effects land.
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"

// TODO(status-effects): the "%s burn%s up!" message when the cell is visible;
// the rest (off the floor chain, the cell's item flags, the flames) is here.
[[gnu::weak]] void burnItem(Item *theItem) {
    const int16_t x = theItem->loc.x;
    const int16_t y = theItem->loc.y;
    removeItemFromChain(theItem, floorItems);
    pmap[x][y].flags &= ~(HAS_ITEM | ITEM_DETECTED);
    refreshDungeonCell(x, y);
    spawnDungeonFeature(x, y, DF_ITEM_FIRE, true, false);
}
