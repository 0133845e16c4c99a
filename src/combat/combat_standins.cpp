// Stand-ins for what combat calls and other topics build: runics, monster
// placement, cloning, awareness, allies, item upkeep and the monster texts.
// Each is weak, so the real definition replaces it at link time.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/attack.h"
#include "combat/runics.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

// TODO(runics): stealing, burning, poison, sapping, corrosion, hallucination, knock-back.
[[gnu::weak]] void specialHit(Creature *, Creature *, int16_t) {}

// TODO(runics): the weapon runics (speed, quietus, paralysis, ... plenty).
[[gnu::weak]] void magicWeaponHit(Creature *, Item *, bool) {}

// TODO(runics): the armour runics; until then the blow is unchanged and nothing is said.
[[gnu::weak]] void applyArmorRunicEffect(char *returnString, Creature *, int16_t *, bool) {
    returnString[0] = '\0';
}

// TODO(movement): submerging, secret doors underfoot and the player's pickup
// and vision; until then the move, its flags, the redraws and the terrain.
[[gnu::weak]] void setMonsterLocation(Creature *monst, int16_t x, int16_t y) {
    const uint32_t presence = monst == &player ? HAS_PLAYER : HAS_MONSTER;
    pmap[monst->loc.x][monst->loc.y].flags &= ~presence;
    refreshDungeonCell(monst->loc.x, monst->loc.y);
    monst->turnsSpentStationary = 0;
    monst->loc = Pos{x, y};
    pmap[x][y].flags |= presence;
    refreshDungeonCell(x, y);
    applyInstantTileEffectsToCreature(monst);
}

// TODO(movement): the flash of the creature's own colour; until then its cell is redrawn.
[[gnu::weak]] void fadeInMonster(Creature *monst) {
    refreshDungeonCell(monst->loc.x, monst->loc.y);
}

// TODO(hordes): generate the copy as a new monster of the kind (its draws),
// clone a carried monster, re-roll gender, the player's clone and the
// Jellymancer feat; until then a plain copy at the head of the chain.
[[gnu::weak]] Creature *cloneMonster(Creature *monst, bool announce, bool placeClone) {
    if (monst == nullptr || monsters == nullptr) {
        return nullptr;
    }
    Creature *clone = new Creature{};
    *clone = *monst;
    clone->nextCreature = monsters->nextCreature;
    monsters->nextCreature = clone;
    clone->mapToMe = nullptr;
    clone->safetyMap = nullptr;
    clone->carriedItem = nullptr;
    clone->carriedMonster = nullptr;
    clone->ticksUntilTurn = 101;
    clone->bookkeepingFlags &= ~(BK_LEADER | BK_CAPTIVE | BK_RESURRECTABLE);
    if (clone->creatureState != STATE_ALLY) {
        clone->bookkeepingFlags &= ~BK_TELEPATHICALLY_REVEALED;
    }
    clone->bookkeepingFlags |= BK_FOLLOWER;
    if (monst->leader != nullptr) {
        clone->leader = monst->leader;
    } else {
        clone->leader = monst;
        monst->bookkeepingFlags |= BK_LEADER;
    }
    if (placeClone) {
        const uint32_t avoided = avoidedFlagsForMonster(&clone->info);
        int16_t x = monst->loc.x;
        int16_t y = monst->loc.y;
        getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, avoided & 0x82181, HAS_PLAYER, avoided,
                                 HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
        clone->loc = Pos{x, y};
        pmap[x][y].flags |= HAS_MONSTER;
        refreshDungeonCell(x, y);
        if (announce && canSeeMonster(clone)) {
            char buf[MONSTER_NAME_LENGTH + 20];
            std::snprintf(buf, sizeof(buf), "another %s appears!", clone->info.monsterName);
            message(buf, false);
        }
    }
    return clone;
}

// TODO(allies): an ally turns on the player (this is the whole rule).
[[gnu::weak]] void unAlly(Creature *monst) {
    if (monst->creatureState != STATE_ALLY) {
        return;
    }
    monst->creatureState = STATE_HUNTING;
    monst->bookkeepingFlags &= ~(BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED);
    monst->leader = nullptr;
}

// TODO(items): the runic lost and the curse lifted when the enchantment falls.
[[gnu::weak]] void checkForDisenchantment(Item *) {}

// TODO(items): the warnings about a weapon or armour too heavy; until then the load alone.
[[gnu::weak]] void strengthCheck(Item *) {
    updateEncumbrance();
}

// TODO(catalog): the mutations; until then none adds anything.
[[gnu::weak]] extern const Mutation mutationCatalog[NUMBER_MUTATIONS] = {};
