// Stand-ins for the terrain effects on creatures, the flavour line and the
// scent and safety maps that the turn code calls, until those parts are
// built; a real definition elsewhere replaces each at link time.
#include "creatures/creature.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"

[[gnu::weak]] void applyInstantTileEffectsToCreature(Creature *) {
    // TODO(status-effects): lava, traps, webs, gases, fire and keys on entering a cell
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

[[gnu::weak]] bool monsterShouldFall(Creature *) {
    return false; // TODO(status-effects): falling through the floor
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

[[gnu::weak]] void updateScent() {
    // TODO(scent): lay the player's scent over the cells in view
}

[[gnu::weak]] void updateSafetyMap() {
    // TODO(scent): the flee map
}
