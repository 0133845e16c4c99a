// The instant effects of terrain on the creature that enters a cell or stands
// in it when the cell changes: trap knowledge, surfacing, falling, lava,
// water putting out fire, secret doors walked through, pressure plates, the
// tiles that promote when stepped on (doors opening, and the like), webs,
// explosions, the gases that sicken, confuse and paralyse, lichen, fire and
// keys.

#include <cstdio>

#include <algorithm>

#include "actions/player_moves.h"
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
#include "items/keys.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

// Applies to a creature, at once, what the terrain in its cell does.
// applyInstantTileEffectsToCreature runs its checks in a fixed order and hands the longer ones to
// the helpers in the unnamed namespace. lavaConsumes and explosionKills return true when the
// creature has died, and the caller then stops, so that no later step touches it. Falling is only
// marked here, through BK_IS_FALLING: monsterShouldFall wants a creature that is not levitating or
// in transit, over a cell that drops and neither blocks nor entangles.
bool monsterShouldFall(Creature *monst) {
    return !monst->status[STATUS_LEVITATING] && cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_DROPS_TO_NEXT_DEPTH)
        && !cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT | T_ENTANGLES)
        && !(monst->bookkeepingFlags & BK_IS_IN_TRANSIT);
}

namespace {

constexpr int TEXT_BUFFER_LENGTH = 300; // a name and a description with room to spare

// Lava: true when it consumed the creature (the game may have ended).
bool lavaConsumes(Creature *monst, int16_t x, int16_t y) {
    // Any one of these spares the creature: fire immunity, invulnerability, an extinguishing tile
    // in the cell, or a layer that blocks or entangles. Levitation is not tested here, so the
    // caller has to rule it out first.
    if (monst->status[STATUS_IMMUNE_TO_FIRE] || (monst->info.flags & BEHAVIOR_INVULNERABLE)
        || cellHasTMFlag(x, y, TM_EXTINGUISHES_FIRE) || cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_ENTANGLES)
        || !cellHasTerrainFlag(x, y, T_LAVA_KILLS)) {
        return false;
    }
    // A cell has several layers, so the one that carries the lava flag is looked up to give the
    // messages the right name. The test above has made sure that there is one.
    const TileType &lava = tileCatalog[pmap[x][y].layers[layerWithFlag(x, y, T_LAVA_KILLS)]];
    char buf[TEXT_BUFFER_LENGTH];
    if (monst == &player) {
        std::snprintf(buf, sizeof(buf), "you plunge into %s!", lava.description);
        message(buf, true);
        std::snprintf(buf, sizeof(buf), "Killed by %s", lava.description);
        gameOver(buf, true);
        return true;
    }
    // Sight, name and message colour are read while the monster is still alive and in place.
    if (canSeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        monsterName(name, monst, true);
        std::snprintf(buf, sizeof(buf), "%s is consumed by the %s instantly!", name, lava.description);
        messageWithColor(buf, messageColorFromVictim(monst), false);
    }
    killCreature(monst, false);
    // The flames go to the x and y passed in, so nothing here reads the monster after
    // killCreature.
    spawnDungeonFeature(x, y, DF_CREATURE_FIRE, true, false);
    refreshDungeonCell(x, y);
    return true;
}

// Springs a plate in four steps: mark it, reveal it if it is secret and in view, announce it, then
// fire its layers. The caller checks that PRESSURE_PLATE_DEPRESSED is clear; setting it before
// anything spawns keeps the plate from going off again if the effects lead back to this cell.
void pressurePlateClicks(Creature *monst, int16_t x, int16_t y) {
    pmap[x][y].flags |= PRESSURE_PLATE_DEPRESSED;
    if ((pmap[x][y].flags & ANY_KIND_OF_VISIBLE) && cellHasTMFlag(x, y, TM_SECRET)) {
        discover(x, y);
        refreshDungeonCell(x, y);
    }
    char buf[TEXT_BUFFER_LENGTH];
    // A creature the player can see is named. Otherwise a cell in view gives only the click, and a
    // cell out of view gives no message.
    if (canSeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        monsterName(name, monst, true);
        std::snprintf(buf, sizeof(buf), "a pressure plate clicks underneath %s!", name);
        message(buf, true);
    } else if (pmap[x][y].flags & ANY_KIND_OF_VISIBLE) {
        message("a pressure plate clicks!", true);
    }
    // More than one layer may hold a trigger, so the loop does not stop at the first. tile refers
    // to the catalog row, not to the cell, so it stays the same tile even if the spawned feature
    // replaces this layer before the promotion.
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const TileType &tile = tileCatalog[pmap[x][y].layers[layer]];
        if (tile.flags & T_TRAP_TRIGGER) {
            spawnDungeonFeature(x, y, tile.fireType, true, false);
            promoteTile(x, y, static_cast<TerrainLayer>(layer), false);
        }
    }
}

// One roll of 3 to 7 sets both the countdown and its maximum, so the two start equal. The caller
// skips creatures already stuck, so the roll is not renewed while they struggle.
void getsStuck(Creature *monst, int16_t x, int16_t y) {
    monst->status[STATUS_STUCK] = monst->maxStatus[STATUS_STUCK] = static_cast<int16_t>(rand_range(3, 7));
    // Automated commands silence only the message. The return has to stay below the assignment, or
    // the creature would walk on through the web.
    if (rogue.automationActive) {
        return;
    }
    const TileType &web = tileCatalog[pmap[x][y].layers[layerWithFlag(x, y, T_ENTANGLES)]];
    char buf[TEXT_BUFFER_LENGTH];
    if (monst == &player) {
        std::snprintf(buf, sizeof(buf), "you are stuck fast in %s!", web.description);
        message(buf, false);
    } else if (canDirectlySeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        monsterName(name, monst, true);
        std::snprintf(buf, sizeof(buf), "%s is stuck fast in %s!", name, web.description);
        message(buf, false);
    }
}

// What a sleeping monster does when terrain hurts or sickens it.
void rouse(Creature *monst) {
    // Only a sleeper changes state, so callers need not check first: a fleeing or allied monster
    // keeps what it was doing.
    if (monst->creatureState == STATE_SLEEPING) {
        monst->creatureState = STATE_HUNTING;
    }
}

// An explosion: true when it killed the creature (the game may have ended).
bool explosionKills(Creature *monst, int16_t x, int16_t y) {
    // The larger of the roll and half the maximum health, so big creatures are hurt in proportion.
    // With maxHP 100 the damage is 50 whatever the roll; with maxHP 18 the half is 9 and the roll
    // of 15 to 20 stands.
    const int16_t damage =
        static_cast<int16_t>(std::max<int32_t>(rand_range(15, 20), monst->info.maxHP / 2));
    // Set before the damage, and also when armour absorbs it. The caller skips a creature while
    // this is above zero, so a blast that lingers in the cell does not strike on every call.
    monst->status[STATUS_EXPLOSION_IMMUNITY] = 5;
    const TileType &blast = tileCatalog[pmap[x][y].layers[layerWithFlag(x, y, T_EXPLODES)]];
    char buf[TEXT_BUFFER_LENGTH];
    if (monst == &player) {
        rogue.disturbed = true;
        message(blast.flavorText, false);
        Item *armor = rogue.armor;
        // A dampening runic takes the place of the damage: inflictDamage sits in the other branch
        // and is not called at all. The blast still counts as a disturbance and still shows its
        // text.
        if (armor && (armor->flags & ITEM_RUNIC) && armor->enchant2 == A_DAMPENING) {
            char armorName[TEXT_BUFFER_LENGTH];
            char pulse[TEXT_BUFFER_LENGTH + 40];
            itemName(armor, armorName, sizeof(armorName), false, false, nullptr);
            std::snprintf(pulse, sizeof(pulse), "Your %s pulses and absorbs the damage.", armorName);
            messageWithColor(pulse, &goodMessageColor, false);
            autoIdentify(armor);
        } else if (inflictDamage(nullptr, &player, damage, &yellow, false)) {
            std::snprintf(buf, sizeof(buf), "Killed by %s", blast.description);
            gameOver(buf, true);
            return true;
        }
        return false;
    }
    rouse(monst);
    // Told only of what the player sees.
    char name[MONSTER_NAME_LENGTH];
    // Name and visibility are taken before the damage, so the death message can rely on how things
    // stood while the monster was alive.
    monsterName(name, monst, true);
    const bool seen = canSeeMonster(monst);
    if (inflictDamage(nullptr, monst, damage, &yellow, false)) {
        if (seen) {
            std::snprintf(buf, sizeof(buf), "%s %s %s.", name,
                          (monst->info.flags & BEHAVIOR_INANIMATE) ? "is destroyed by" : "dies in", blast.description);
            messageWithColor(buf, messageColorFromVictim(monst), false);
        }
        refreshDungeonCell(x, y);
        return true;
    }
    if (seen) {
        std::snprintf(buf, sizeof(buf), "%s engulfs %s.", blast.description, name);
        messageWithColor(buf, messageColorFromVictim(monst), false);
    }
    return false;
}

// Clean air around a wearer of respiration armour: true when it keeps out
// the terrain's gases (the runic made known the first time).
bool respirationProtects(int16_t x, int16_t y) {
    // Reads the player's armour, so the question makes sense only for the player. The terrain is
    // tested first, so the runic reveals itself only where there is something to keep out.
    Item *armor = rogue.armor;
    if (!cellHasTerrainFlag(x, y, T_DAMAGES | T_NAUSEATES | T_PARALYZES | T_CONFUSES) || armor == nullptr
        || !(armor->flags & ITEM_RUNIC) || armor->enchant2 != A_RESPIRATION) {
        return false;
    }
    if (!(armor->flags & ITEM_RUNIC_IDENTIFIED)) {
        message("Your armor trembles and a pocket of clean air swirls around you.", false);
        autoIdentify(armor);
    }
    return true;
}

// The sickening gases: nausea, confusion and paralysis.
void breatheGases(Creature *monst, int16_t x, int16_t y) {
    const bool isPlayer = monst == &player;
    // Either flag rules out all three gases below; being submerged is kept apart because it does
    // not help against each of them.
    const bool vulnerable = !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE));
    const bool submerged = monst->bookkeepingFlags & BK_SUBMERGED;
    char name[MONSTER_NAME_LENGTH];
    char buf[TEXT_BUFFER_LENGTH];

    if (cellHasTerrainFlag(x, y, T_NAUSEATES) && vulnerable && !submerged) {
        if (isPlayer) {
            rogue.disturbed = true;
        }
        // The waking, flash and message belong to the onset. Once the status is above zero the gas
        // only renews it, so standing in the cloud does not repeat the text. The test must come
        // before the status is raised below.
        if (canDirectlySeeMonster(monst) && !monst->status[STATUS_NAUSEOUS]) {
            rouse(monst);
            flashMonster(monst, &brown, 100);
            monsterName(name, monst, true);
            const char *suffix = isPlayer ? "" : "s";
            std::snprintf(buf, sizeof(buf), "%s choke%s and gag%s on the overpowering stench of decay.", name,
                          suffix, suffix);
            message(buf, false);
        }
        // Raises the countdown to at least 20 and does not shorten a longer one: 7 becomes 20, 35
        // stays 35. The maximum follows the result.
        monst->status[STATUS_NAUSEOUS] = monst->maxStatus[STATUS_NAUSEOUS] =
            std::max<int16_t>(monst->status[STATUS_NAUSEOUS], 20);
    }

    // Confusion gas reaches even a submerged creature.
    if (cellHasTerrainFlag(x, y, T_CONFUSES) && vulnerable) {
        if (isPlayer) {
            rogue.disturbed = true;
        }
        if (canDirectlySeeMonster(monst) && !monst->status[STATUS_CONFUSED]) {
            rouse(monst);
            flashMonster(monst, &confusionGasColor, 100);
            monsterName(name, monst, true);
            std::snprintf(buf, sizeof(buf), "%s %s very confused!", name, isPlayer ? "feel" : "looks");
            message(buf, false);
        }
        monst->status[STATUS_CONFUSED] = monst->maxStatus[STATUS_CONFUSED] =
            std::max<int16_t>(monst->status[STATUS_CONFUSED], 25);
    }

    // Unlike the two gases above, this one does not call rouse, so a sleeper stays in its sleeping
    // state.
    if (cellHasTerrainFlag(x, y, T_PARALYZES) && vulnerable && !submerged) {
        if (canDirectlySeeMonster(monst) && !monst->status[STATUS_PARALYZED]) {
            flashMonster(monst, &pink, 100);
            monsterName(name, monst, true);
            std::snprintf(buf, sizeof(buf), "%s %s paralyzed!", name, isPlayer ? "are" : "is");
            message(buf, isPlayer);
        }
        monst->status[STATUS_PARALYZED] = monst->maxStatus[STATUS_PARALYZED] =
            std::max<int16_t>(monst->status[STATUS_PARALYZED], 20);
        if (isPlayer) {
            rogue.disturbed = true;
        }
    }
}

// Only the first touch disturbs the player and is announced. Both tests read the poison status as
// it was on entry, so they have to come before addPoison.
void lichenPoisons(Creature *monst) {
    if (monst == &player && !player.status[STATUS_POISONED]) {
        rogue.disturbed = true;
    }
    if (canDirectlySeeMonster(monst) && !monst->status[STATUS_POISONED]) {
        rouse(monst);
        flashMonster(monst, &green, 100);
        char name[MONSTER_NAME_LENGTH];
        char buf[TEXT_BUFFER_LENGTH];
        monsterName(name, monst, true);
        std::snprintf(buf, sizeof(buf), "the lichen's grasping tendrils poison %s.", name);
        messageWithColor(buf, messageColorFromVictim(monst), false);
    }
    // Tops the poison up to 5 instead of adding 5 each time: at 2 the amount passed is 3, at 5 or
    // more it is 0. Standing among lichen therefore does not pile up poison without end.
    addPoison(monst, static_cast<int16_t>(std::max(0, 5 - monst->status[STATUS_POISONED])), 0);
}

} // namespace

// Runs on a creature that stays put as well as on one that has just moved, since environmentStep
// calls it for the whole monster chain. Lasting effects therefore guard themselves with a status
// or a cell flag. The call can kill monst or end the game, so a caller walking the chain must
// fetch the next link first.
void applyInstantTileEffectsToCreature(Creature *monst) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    const bool isPlayer = (monst == &player);
    const bool levitating = monst->status[STATUS_LEVITATING] > 0;

    // A creature already dying is left alone, so no effect here can kill it a second time.
    if (monst->bookkeepingFlags & BK_IS_DYING) {
        return;
    }

    // Trap knowledge: where the player (or a monster the player watches) has
    // walked without a trap firing is known to be safe.
    if (isPlayer) {
        // Floating over a cell proves nothing about a trap in it, so levitation leaves the
        // knowledge as it is.
        if (!levitating) {
            pmap[x][y].flags |= KNOWN_TRAP_FREE;
            if (cellHasTMFlag(x, y, TM_SECRET) && (pmap[x][y].flags & ANY_KIND_OF_VISIBLE)) {
                discover(x, y);
            }
        }
    } else if (!levitating && !player.status[STATUS_HALLUCINATING] && canSeeMonster(monst)
               && !cellHasTerrainFlag(x, y, T_TRAP_TRIGGER)) {
        // A monster seen standing on a trigger does not mark the cell. Nor does any monster while
        // the player hallucinates.
        pmap[x][y].flags |= KNOWN_TRAP_FREE;
    }

    // Brought up to date first, because the plate, web, explosion, gas and burning checks below
    // all read BK_SUBMERGED and need its value for this cell.
    if ((monst->bookkeepingFlags & BK_SUBMERGED) && !cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING)) {
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
    if (isPlayer) {
        updatePlayerUnderwaterness();
    }

    if ((monst->bookkeepingFlags & BK_SEIZING) && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)
        && !(monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        monst->bookkeepingFlags &= ~BK_SEIZING;
    }

    // The player's remaining effects are skipped, and playerTurnEnded carries out the fall. A
    // monster goes on through the checks below with the flag set.
    if (monsterShouldFall(monst)) {
        monst->bookkeepingFlags |= BK_IS_FALLING;
        if (isPlayer) {
            return; // the player falls at the end of the turn
        }
    }

    // Lava and water reach only a creature that is not floating. Lava goes first: after a true
    // result the creature is gone and its burning status no longer matters.
    if (!levitating) {
        if (lavaConsumes(monst, x, y)) {
            return;
        }
        if (cellHasTMFlag(x, y, TM_EXTINGUISHES_FIRE) && monst->status[STATUS_BURNING]
            && !(monst->info.flags & (BEHAVIOR_BURNS_UNCEASINGLY | BEHAVIOR_LIVES_IN_WALLS))) {
            if (isPlayer) {
                extinguishFireOnCreature(monst);
            } else {
                monst->status[STATUS_BURNING] = 0;
            }
        }
    }

    // A secret door someone walks through gives itself away.
    if ((pmap[x][y].flags & ANY_KIND_OF_VISIBLE) && cellHasTMFlag(x, y, TM_SECRET)
        && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        discover(x, y);
    }

    // A creature able to submerge passes over a plate wherever the cell lets it submerge, even if
    // it is at the surface now. A plate already depressed stays silent.
    if (!levitating && !(monst->bookkeepingFlags & BK_SUBMERGED)
        && !((monst->info.flags & BEHAVIOR_SUBMERGES) && cellHasTMFlag(x, y, TM_ALLOWS_SUBMERGING))
        && cellHasTerrainFlag(x, y, T_TRAP_TRIGGER) && !(pmap[x][y].flags & PRESSURE_PLATE_DEPRESSED)) {
        pressurePlateClicks(monst, x, y);
    }

    // Promotion can change the layers of this cell, so the checks below ask the cell again and do
    // not reuse earlier answers.
    promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_STEP);
    if (isPlayer) {
        promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_PLAYER_ENTRY);
    }
    // The mark alone is not enough: the creature must also stand in the machine recorded as its
    // home.
    if ((monst->bookkeepingFlags & BK_MARKED_FOR_SACRIFICE) && monst->machineHome == pmap[x][y].machineNumber) {
        promoteLayersWithTMFlag(x, y, TM_PROMOTES_ON_SACRIFICE_ENTRY);
    }

    if (cellHasTerrainFlag(x, y, T_ENTANGLES) && !monst->status[STATUS_STUCK]
        && !(monst->info.flags & (BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_INVULNERABLE))
        && !(monst->bookkeepingFlags & BK_SUBMERGED)) {
        getsStuck(monst, x, y);
    }

    // explosionKills acts as well as answers, so it stands last in the condition and runs only
    // when the other tests have passed.
    if (cellHasTerrainFlag(x, y, T_EXPLODES) && !monst->status[STATUS_EXPLOSION_IMMUNITY]
        && !(monst->bookkeepingFlags & BK_SUBMERGED) && explosionKills(monst, x, y)) {
        return;
    }
    // Catches a game that ended in one of the steps above without a true result being returned.
    if (rogue.gameEnded) {
        return;
    }

    if (!(isPlayer && respirationProtects(x, y))) {
        breatheGases(monst, x, y);
    }

    // Levitation keeps a creature clear of lichen, though it gives no protection from the gases
    // above.
    if (cellHasTerrainFlag(x, y, T_POISONS) && !levitating
        && !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
        lichenPoisons(monst);
    }

    // Fire in the cell comes first; only without it can a burning creature light flammable ground.
    // One that is falling or submerged does not.
    if (cellHasTerrainFlag(x, y, T_FIRE)) {
        exposeCreatureToFire(monst);
    } else if (cellHasTerrainFlag(x, y, T_FLAMMABLE) && monst->status[STATUS_BURNING]
               && !(monst->bookkeepingFlags & (BK_IS_FALLING | BK_SUBMERGED))) {
        exposeTileToFire(x, y, true); // a burning creature sets what it stands on alight
    }

    if (cellHasTMFlag(x, y, TM_PROMOTES_WITH_KEY)) {
        Item *key = keyOnTileAt(x, y);
        if (key != nullptr) {
            useKeyAt(key, x, y);
        }
    }
}
