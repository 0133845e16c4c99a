// The danger test every path-finder shares (`monsterAvoids`), the creature
// on a cell, and what a cell's hidden or burning layers would turn into.
// The player is judged on what the player knows of a cell; a monster on the
// cell as it is.
#include <algorithm>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_state.h"

namespace {

// Terrain that hurts whoever stands in it.
constexpr uint32_t T_HARMFUL_TERRAIN = T_POISONS | T_FIRE | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_EXPLODES;
// What a pocket of clean air keeps away.
constexpr uint32_t T_RESPIRATION_IMMUNITIES = T_DAMAGES | T_NAUSEATES | T_PARALYZES | T_CONFUSES;

bool isPlayer(const Creature *monst) {
    return monst == &player;
}

bool at(Pos p, int16_t x, int16_t y) {
    return p.x == x && p.y == y;
}

bool wearsRespirationArmor() {
    const Item *armor = rogue.armor;
    return armor != nullptr && (armor->flags & ITEM_RUNIC) && armor->enchant2 == A_RESPIRATION;
}

// Cells from the nearest ground safe from drowning, lava and drops; without
// the map, as far as can be, so nothing is risked.
int16_t distanceToShore(int16_t x, int16_t y) {
    return rogue.mapToShore != nullptr ? rogue.mapToShore[x][y] : 30000;
}

// The terrain this creature takes no harm from, from what it is and what
// it is under right now. The player's fire immunity and levitation do not
// count for fire and lava here: whether they last until the shore is
// weighed where fire and lava are judged.
uint32_t terrainImmunitiesOf(const Creature *monst) {
    uint32_t immunities = 0;
    const uint32_t judgedByShore = isPlayer(monst) ? T_FIRE | T_LAVA_KILLS : 0;
    if (monst->status[STATUS_IMMUNE_TO_FIRE]) {
        immunities |= (T_FIRE | T_IGNITES_SPONTANEOUSLY | T_LAVA_KILLS) & ~judgedByShore;
    }
    if (monst->info.flags & BEHAVIOR_INVULNERABLE) {
        immunities |= T_HARMFUL_TERRAIN | T_ENTANGLES | T_IGNITES_SPONTANEOUSLY | T_LAVA_KILLS;
    }
    if (monst->info.flags & BEHAVIOR_INANIMATE) {
        immunities |= T_POISONS | T_DAMAGES | T_NAUSEATES | T_PARALYZES | T_CONFUSES;
    }
    if (monst->status[STATUS_LEVITATING]) {
        immunities |= (T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_POISONS | T_DEEP_WATER | T_TRAP_TRIGGER)
            & ~judgedByShore;
    }
    if (monst->info.flags & BEHAVIOR_AT_HOME_IN_WATER) {
        immunities |= T_DEEP_WATER;
    }
    if (isPlayer(monst)) {
        immunities |= T_SACRED;
        if (wearsRespirationArmor()) {
            immunities |= T_RESPIRATION_IMMUNITIES;
        }
    }
    return immunities;
}

// A web under foot holds up a creature webs cannot catch.
bool walksOverWeb(const Creature *monst, uint32_t tFlags) {
    return (tFlags & T_ENTANGLES) && (monst->info.flags & BEHAVIOR_CANNOT_BE_ENTANGLED);
}

} // namespace

Creature *monsterAtLoc(int16_t x, int16_t y) {
    if (at(player.loc, x, y)) {
        return &player;
    }
    if (!isInMap(x, y) || !(pmap[x][y].flags & HAS_MONSTER) || monsters == nullptr) {
        return nullptr;
    }
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        if (at(monst->loc, x, y)) {
            return monst;
        }
    }
    return nullptr;
}

uint32_t discoveredTerrainFlagsAtLoc(int16_t x, int16_t y) {
    uint32_t flags = 0;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if (tile.mechFlags & TM_SECRET) {
            flags |= tileCatalog[dungeonFeatureTile(tile.discoverType)].flags;
        }
    }
    return flags;
}

uint32_t burnedTerrainFlagsAtLoc(int16_t x, int16_t y) {
    uint32_t flags = 0;
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if (tile.flags & T_FLAMMABLE) {
            flags |= tileCatalog[dungeonFeatureTile(tile.fireType)].flags;
        }
    }
    return flags;
}

bool monsterAvoids(Creature *monst, int16_t x, int16_t y) {
    uint32_t tFlags = 0;
    uint32_t cFlags = 0;
    getLocationFlags(x, y, &tFlags, nullptr, &cFlags, isPlayer(monst));
    const Pos here = monst->loc;

    // The stairs are the player's way on; monsters keep off them.
    if (at(rogue.downLoc, x, y) || at(rogue.upLoc, x, y)) {
        return !isPlayer(monst);
    }

    if ((monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING)) {
        return true;
    }

    // A hostile monster may always go for the player.
    if (at(player.loc, x, y) && !isPlayer(monst) && monstersAreEnemies(monst, &player)) {
        return false;
    }

    if (tFlags & T_BLOCKS_MOVEMENT) {
        // Monsters use secret doors, but do not walk into a secret lever.
        if (!isPlayer(monst) && cellHasTMFlag(x, y, TM_SECRET)
            && !(discoveredTerrainFlagsAtLoc(x, y) & avoidedFlagsForMonster(&monst->info))) {
            return false;
        }
        if (distanceBetween(here.x, here.y, x, y) <= 1) {
            const Creature *defender = monsterAtLoc(x, y);
            if (defender != nullptr && (defender->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
                return false;
            }
        }
        return true;
    }

    // A neighbour worth attacking is not avoided unless the blow is futile;
    // an enemy that cannot be hurt is avoided at any distance.
    Creature *defender = monsterAtLoc(x, y);
    if (defender != nullptr && defender != monst && !(defender->bookkeepingFlags & BK_IS_DYING)) {
        if (distanceBetween(here.x, here.y, x, y) <= 1 && monsterWillAttackTarget(monst, defender)) {
            return attackWouldBeFutile(monst, defender);
        }
        if (monstersAreEnemies(monst, defender) && attackWouldBeFutile(monst, defender)) {
            return true;
        }
    }

    // The player cannot shun what the player has not found.
    if (isPlayer(monst) && cellHasTMFlag(x, y, TM_SECRET)) {
        return false;
    }

    const uint32_t immunities = terrainImmunitiesOf(monst);
    const uint32_t harmful = tFlags & ~immunities;
    const bool occupied = (cFlags & (HAS_MONSTER | HAS_PLAYER)) != 0;
    const bool fireImmune = monst->status[STATUS_IMMUNE_TO_FIRE] || (monst->info.flags & BEHAVIOR_INVULNERABLE);

    if (harmful & T_SACRED) {
        return true;
    }

    // Ground that may burst into flame: a hunter or a fugitive takes the risk.
    if (!fireImmune && (tFlags & T_IGNITES_SPONTANEOUSLY) && !occupied
        && !cellHasTerrainFlag(here.x, here.y, T_FIRE | T_IGNITES_SPONTANEOUSLY)
        && (isPlayer(monst)
            || (monst->creatureState != STATE_HUNTING && monst->creatureState != STATE_FLEEING))) {
        return true;
    }

    // A creature of living flame does not set the grass alight on a stroll,
    // and a burning one keeps off ground whose fire would hurt or drop it.
    if (!isPlayer(monst) && monst->creatureState == STATE_WANDERING
        && (monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY) && (tFlags & T_FLAMMABLE)) {
        return true;
    }
    if (!isPlayer(monst) && monst->status[STATUS_BURNING]
        && (burnedTerrainFlagsAtLoc(x, y) & (T_EXPLODES | T_DAMAGES | T_DROPS_TO_NEXT_DEPTH) & ~immunities)) {
        return true;
    }

    // Fire, unless already in it; the player crosses it when fire immunity
    // lasts all the way to the shore.
    if ((harmful & T_FIRE) && !cellHasTerrainFlag(here.x, here.y, T_FIRE) && !occupied
        && (!isPlayer(monst) || distanceToShore(x, y) >= player.status[STATUS_IMMUNE_TO_FIRE])) {
        return true;
    }

    if ((harmful & T_HARMFUL_TERRAIN & ~T_FIRE)
        && !cellHasTerrainFlag(here.x, here.y, T_HARMFUL_TERRAIN & ~T_FIRE)) {
        return true;
    }

    if ((harmful & T_DROPS_TO_NEXT_DEPTH) && !walksOverWeb(monst, tFlags)) {
        return true;
    }

    // A trap only frightens those who know of it.
    if ((harmful & T_TRAP_TRIGGER) && !(cFlags & PRESSURE_PLATE_DEPRESSED)
        && (isPlayer(monst) || monst->creatureState == STATE_WANDERING
            || (monst->creatureState == STATE_ALLY && !cellHasTMFlag(x, y, TM_SECRET)))
        && !monst->status[STATUS_ENTRANCED] && !walksOverWeb(monst, tFlags)) {
        return true;
    }

    if ((harmful & T_LAVA_KILLS) && !walksOverWeb(monst, tFlags)
        && (!isPlayer(monst)
            || distanceToShore(x, y)
                   >= std::max(player.status[STATUS_IMMUNE_TO_FIRE], player.status[STATUS_LEVITATING]))) {
        return true;
    }

    // Deep water, unless already swimming.
    if ((harmful & T_DEEP_WATER) && !walksOverWeb(monst, tFlags)
        && !cellHasTerrainFlag(here.x, here.y, T_DEEP_WATER)) {
        return true;
    }

    // Lichen: only a hunter in good health brushes past it.
    if ((harmful & T_POISONS) && !cellHasTerrainFlag(here.x, here.y, T_POISONS)
        && (isPlayer(monst) || monst->creatureState != STATE_HUNTING || monst->currentHP < 10)) {
        return true;
    }

    // A pack hunting in the open does not follow its prey into a corridor,
    // where it could fight only one at a time.
    if ((monst->info.abilityFlags & ABILITY_AVOIDS_CORRIDORS) && monst->creatureState == STATE_HUNTING
        && (monst->bookkeepingFlags & (BK_FOLLOWER | BK_LEADER)) && passableArcCount(x, y) >= 2
        && passableArcCount(here.x, here.y) < 2
        && !cellHasTerrainFlag(here.x, here.y, (T_HARMFUL_TERRAIN | T_DEEP_WATER) & ~immunities)) {
        return true;
    }

    return false;
}
