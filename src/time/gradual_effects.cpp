// Terrain that acts with the time spent in it (deep water carrying items
// away, caustic terrain eating at flesh, healing terrain), creatures catching
// fire and being put out, items burning where they lie, and the flavour line
// that says what the player stands in.
#include <algorithm>
#include <cstdio>

#include "actions/location_descriptions.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr int TEXT_BUFFER_LENGTH = 500;  // an item's or a tile's name with room to spare
// This mask only chooses the flavour line in updateFlavorText. The damage exemption in
// damagingTerrainKills tests the armour alone and does not consult it.
constexpr uint32_t RESPIRATION_KEEPS_OUT = T_DAMAGES | T_NAUSEATES | T_PARALYZES | T_CONFUSES;

// Both tests matter: enchant2 means different things on different items (on a staff it is a
// recharge countdown), so it is read as a runic only when ITEM_RUNIC is set.
bool wearsRespirationArmor() {
    const Item *armor = rogue.armor;
    return armor != nullptr && (armor->flags & ITEM_RUNIC) && armor->enchant2 == A_RESPIRATION;
}

// A share of the creature's health for the time spent: at least one point.
int16_t healthShare(const Creature *monst, int16_t ticks) {
    // The division by 15 comes first and drops the remainder. With maxHP 40 and 100 ticks, 40 / 15
    // is 2 and the share is 2; with maxHP 18 and 50 ticks, 1 * 50 / 100 is 0 and the floor lifts
    // it to 1. Damage and healing both use this share.
    return static_cast<int16_t>(std::max<int32_t>(1, ticks * (monst->info.maxHP / 15) / 100));
}

// The current sweeps an unequipped item out of the swimming player's pack.
void currentTakesAnItem(int16_t ticks) {
    // The chance in percent is half the ticks, so 100 ticks give 50. The pack is a list with a
    // head node, which is why both walks below start at packItems->next.
    if (!rand_percent(static_cast<int16_t>(ticks / 2)) || packItems == nullptr) {
        return;
    }
    int32_t unequipped = 0;
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_EQUIPPED)) {
            unequipped++;
        }
    }
    if (unequipped == 0) {
        return;
    }
    // The second walk counts down on unequipped items only, because the flag test short-circuits
    // the decrement. With an equipped item first, then B and C, a pick of 2 falls to 1 at B and to
    // 0 at C, so C is chosen. Both walks must use the same test, or the count and the pick would
    // disagree.
    int32_t pick = rand_range(1, unequipped);
    Item *chosen = nullptr;
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_EQUIPPED) && --pick == 0) {
            chosen = theItem;
            break;
        }
    }
    Item *dropped = dropItem(chosen);
    if (dropped == nullptr) {
        return;
    }
    char name[TEXT_BUFFER_LENGTH];
    char buf[TEXT_BUFFER_LENGTH + 40];
    itemName(dropped, name, sizeof(name), true, true, nullptr);
    std::snprintf(buf, sizeof(buf), "%s float%s away in the current!", name, dropped->quantity == 1 ? "s" : "");
    messageWithColor(buf, &itemMessageColor, false);
}

// Caustic terrain; true when it killed the creature.
bool damagingTerrainKills(Creature *monst, int16_t ticks) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    const int16_t damage = healthShare(monst, ticks);
    // The tile is taken from the layer that carries T_DAMAGES, not from the topmost one, so the
    // message, flash colour and cause of death name what does the harm. The caller has already
    // checked that the cell has such a layer.
    const TileType &tile = tileCatalog[pmap[x][y].layers[layerWithFlag(x, y, T_DAMAGES)]];
    char buf[TEXT_BUFFER_LENGTH];
    if (monst == &player) {
        // The armour stops the harm before any damage or disturbance. The first exposure also
        // reveals the runic; later ones are silent because the flag is then set.
        if (wearsRespirationArmor()) {
            if (!(rogue.armor->flags & ITEM_RUNIC_IDENTIFIED)) {
                message("Your armor trembles and a pocket of clean air swirls around you.", false);
                autoIdentify(rogue.armor);
            }
            return false;
        }
        // Being disturbed is also what lets updateFlavorText refresh its line.
        rogue.disturbed = true;
        messageWithColor(tile.flavorText, &badMessageColor, false);
        if (inflictDamage(nullptr, &player, damage, tile.backColor, true)) {
            std::snprintf(buf, sizeof(buf), "Killed by %s", tile.description);
            gameOver(buf, true);
            return true;
        }
        return false;
    }
    // The sleeper is woken before the damage lands, so a survivor is already hunting.
    if (monst->creatureState == STATE_SLEEPING) {
        monst->creatureState = STATE_HUNTING;
    }
    if (inflictDamage(nullptr, monst, damage, tile.backColor, true)) {
        if (canSeeMonster(monst)) {
            char name[MONSTER_NAME_LENGTH];
            monsterName(name, monst, true);
            std::snprintf(buf, sizeof(buf), "%s dies.", name);
            messageWithColor(buf, messageColorFromVictim(monst), false);
        }
        refreshDungeonCell(x, y);
        return true;
    }
    return false;
}

} // namespace

// Water acts first, then harm, then healing. A creature killed by the terrain leaves at once and
// never reaches the healing step.
void applyGradualTileEffectsToCreature(Creature *monst, int16_t ticks) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;

    // Nothing is swept away while an item already lies in the cell, so the current does not put a
    // second one on top of it. Levitating creatures, water dwellers and those held by entangling
    // or blocking terrain are spared too.
    if (!monst->status[STATUS_LEVITATING] && cellHasTerrainFlag(x, y, T_DEEP_WATER)
        && !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_ENTANGLES)
        && !(monst->info.flags & BEHAVIOR_AT_HOME_IN_WATER) && !(pmap[x][y].flags & HAS_ITEM)) {
        if (monst == &player) {
            currentTakesAnItem(ticks);
        } else if (monst->carriedItem && rand_percent(static_cast<int16_t>(ticks / 2))) {
            makeMonsterDropItem(monst);
        }
    }

    // damagingTerrainKills stands last in the condition because it deals the damage: it must run
    // only once the exemptions have been ruled out.
    if (cellHasTerrainFlag(x, y, T_DAMAGES) && !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))
        && !(monst->bookkeepingFlags & BK_SUBMERGED) && damagingTerrainKills(monst, ticks)) {
        return;
    }
    if (rogue.gameEnded) {
        return;
    }

    // The test against maxHP also keeps the message from repeating at full health. The sum is
    // capped: at 39 of 40 hit points, a share of 2 would make 41 and is cut to 40.
    if (cellHasTerrainFlag(x, y, T_HEALS) && !(monst->info.flags & BEHAVIOR_INANIMATE)
        && !(monst->bookkeepingFlags & BK_SUBMERGED) && monst->currentHP < monst->info.maxHP) {
        monst->currentHP = static_cast<int16_t>(
            std::min<int32_t>(monst->info.maxHP, monst->currentHP + healthShare(monst, ticks)));
        if (monst == &player) {
            messageWithColor("you feel much better.", &goodMessageColor, false);
        }
    }
}

void exposeCreatureToFire(Creature *monst) {
    if ((monst->bookkeepingFlags & (BK_IS_DYING | BK_SUBMERGED)) || monst->status[STATUS_IMMUNE_TO_FIRE]
        || (monst->info.flags & BEHAVIOR_INVULNERABLE)) {
        return;
    }
    // A levitating creature is not touching the water, so it can catch fire above it.
    if (!monst->status[STATUS_LEVITATING] && cellHasTMFlag(monst->loc.x, monst->loc.y, TM_EXTINGUISHES_FIRE)) {
        return; // standing in water
    }
    // The recolouring and the messages belong to the moment of ignition. A creature already
    // burning only has its timer topped up below.
    if (!monst->status[STATUS_BURNING]) {
        if (monst == &player) {
            player.info.foreColor = &torchLightColor;
            rogue.minersLight.lightColor = &fireForeColor;
            refreshDungeonCell(player.loc.x, player.loc.y);
            combatMessage("you catch fire", &badMessageColor);
        } else if (canDirectlySeeMonster(monst)) {
            char name[MONSTER_NAME_LENGTH];
            char buf[MONSTER_NAME_LENGTH + 20];
            monsterName(name, monst, true);
            std::snprintf(buf, sizeof(buf), "%s catches fire", name);
            combatMessage(buf, messageColorFromVictim(monst));
        }
    }
    // Renewed exposure never shortens a fire: 3 left becomes 7, while 10 left stays 10. maxStatus
    // is set to the same value.
    monst->status[STATUS_BURNING] = monst->maxStatus[STATUS_BURNING] =
        std::max<int16_t>(monst->status[STATUS_BURNING], 7);
}

void extinguishFireOnCreature(Creature *monst) {
    monst->status[STATUS_BURNING] = 0;
    if (monst == &player) {
        // These two assignments undo the colours set by exposeCreatureToFire; a change to one
        // function needs its match in the other. They are restored before the redraw and the
        // vision update so that both use the normal light.
        player.info.foreColor = &white;
        rogue.minersLight.lightColor = &minersLightColor;
        refreshDungeonCell(player.loc.x, player.loc.y);
        updateVision(true);
        message("you are no longer on fire.", false);
    }
}

void burnItem(Item *theItem) {
    const int16_t x = theItem->loc.x;
    const int16_t y = theItem->loc.y;
    char name[TEXT_BUFFER_LENGTH];
    char buf[TEXT_BUFFER_LENGTH + 20];
    // The name is taken while the item is still on the floor list, before anything about it
    // changes.
    itemName(theItem, name, sizeof(name), true, true, nullptr);
    removeItemFromChain(theItem, floorItems);
    pmap[x][y].flags &= ~(HAS_ITEM | ITEM_DETECTED);
    // A cell that is merely remembered is redrawn too, so the item's picture does not linger
    // there, but the message needs the cell to be visible now.
    if (pmap[x][y].flags & (ANY_KIND_OF_VISIBLE | DISCOVERED)) {
        refreshDungeonCell(x, y);
    }
    if (pmap[x][y].flags & ANY_KIND_OF_VISIBLE) {
        std::snprintf(buf, sizeof(buf), "%s burn%s up!", name, theItem->quantity == 1 ? "s" : "");
        messageWithColor(buf, &itemMessageColor, false);
    }
    // The fire is spawned last, when the item is off the chain and the cell's item flags are
    // clear, so the new flames do not find the same item there.
    spawnDungeonFeature(x, y, DF_ITEM_FIRE, true, false);
}

void updateFlavorText() {
    if (!rogue.disturbed || rogue.gameEnded) {
        return;
    }
    const int16_t x = player.loc.x;
    const int16_t y = player.loc.y;
    const TileType &top = tileCatalog[pmap[x][y].layers[highestPriorityLayer(x, y, false)]];
    // The cases are ranked: the armour's line wins over levitation, and levitation over the tile's
    // own text. Only the flags of the top-priority tile count here, not those of the layers
    // beneath it.
    if (wearsRespirationArmor() && (top.flags & RESPIRATION_KEEPS_OUT)) {
        flavorMessage("A pocket of cool, clean air swirls around you.");
    } else if (player.status[STATUS_LEVITATING]) {
        char description[LOCATION_DESCRIPTION_LENGTH];
        describeLocation(description, x, y);
        flavorMessage(description);
    } else {
        flavorMessage(tileFlavor(x, y));
    }
}
