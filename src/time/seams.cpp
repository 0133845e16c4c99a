// Stand-ins for environment, terrain-effect and scent functions not built yet;
// each is weak, so the real definition replaces it at link time.
#include <algorithm>
#include <cstdlib>

#include "creatures/creature.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "time/environment.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"

[[gnu::weak]] Grid chokeMap = nullptr;

// Counts the steps taken by this stand-in, so that the catch-up of a level
// left behind can be checked before the real simulation exists.
int32_t environmentStandInSteps = 0;

[[gnu::weak]] void updateEnvironment() {
    // TODO(environment): one step of the terrain simulation
    environmentStandInSteps++;
}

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

[[gnu::weak]] void applyGradualTileEffectsToCreature(Creature *, int16_t) {
    // TODO(status-effects): deep water, caustic and healing terrain over time
}

[[gnu::weak]] void exposeCreatureToFire(Creature *) {
    // TODO(status-effects): set the creature alight
}

[[gnu::weak]] void extinguishFireOnCreature(Creature *monst) {
    monst->status[STATUS_BURNING] = 0; // TODO(status-effects): the light, message and redraw
}

[[gnu::weak]] void monstersFall() {
    // TODO(status-effects): monsters falling to the next depth
}

[[gnu::weak]] void playerFalls() {
    // TODO(status-effects): the player falls to the next depth
    player.bookkeepingFlags &= ~BK_IS_FALLING;
}

[[gnu::weak]] void processIncrementalAutoID() {
    // TODO(status-effects): worn armour and rings identify themselves slowly
}

[[gnu::weak]] void rechargeItemsIncrementally(int16_t) {
    // TODO(status-effects): staffs and charms recharge
}

[[gnu::weak]] void updateFlavorText() {
    // TODO(status-effects): the flavour line of the player's cell
}
