// Stand-ins for what the player's step and the walks call in parts of the
// game that are not built yet. Each is weak, so the real definition replaces
// it at link time; each does the least that keeps a step meaningful.
#include <cstdio>
#include <cstring>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "time/turns.h"

// TODO(turns): the monsters' turns, the environment and vision; until then
// only the turn counters advance, so callers can tell that time passed.
[[gnu::weak]] void playerTurnEnded() {
    rogue.playerTurnNumber++;
    rogue.absoluteTurnNumber++;
}

// TODO(turns): charge the attack to the player's clock.
[[gnu::weak]] void playerRecoversFromAttacking(bool) {}

// TODO(vision): the vision module's discovery (experience for explored cells).
[[gnu::weak]] void discoverCell(int16_t x, int16_t y) {
    pmap[x][y].flags &= ~STABLE_MEMORY;
    pmap[x][y].flags |= DISCOVERED;
}

// TODO(vision): keep rogue.inWater in step with the player's cell.
[[gnu::weak]] void updatePlayerUnderwaterness() {}

// TODO(status-effects): the falling test of the terrain effects.
[[gnu::weak]] bool monsterShouldFall(Creature *monst) {
    return !monst->status[STATUS_LEVITATING]
        && cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_DROPS_TO_NEXT_DEPTH)
        && !cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT | T_ENTANGLES)
        && !(monst->bookkeepingFlags & BK_IS_IN_TRANSIT);
}

// TODO(status-effects): the flavour line for the player's cell.
[[gnu::weak]] void updateFlavorText() {}

// TODO(features): spawn the feature's blob; until then nothing appears.
[[gnu::weak]] bool spawnDungeonFeature(int16_t, int16_t, DungeonFeatureIndex, bool, bool) {
    return true;
}

// TODO(environment): promote the layer's tile; until then it stays.
[[gnu::weak]] void promoteTile(int16_t, int16_t, TerrainLayer, bool) {}

// TODO(items): the key rule of the item record (a slot at the cell or its
// machine, on the key's own depth); applied here so locked doors can be tried.
[[gnu::weak]] Item *keyInPackFor(int16_t x, int16_t y) {
    if (packItems == nullptr) {
        return nullptr;
    }
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_IS_KEY) || theItem->originDepth != rogue.depth) {
            continue;
        }
        for (int i = 0; i < KEY_ID_MAXIMUM && (theItem->keyLoc[i].x || theItem->keyLoc[i].machine); i++) {
            const KeyLocationProfile &slot = theItem->keyLoc[i];
            if ((slot.x == x && slot.y == y) || slot.machine == pmap[x][y].machineNumber) {
                return theItem;
            }
        }
    }
    return nullptr;
}

// TODO(items): lift the item into the pack; until then it stays on the floor.
[[gnu::weak]] void pickUpItemAt(int16_t, int16_t) {}

// TODO(items): promote layers whose key has gone.
[[gnu::weak]] void checkForMissingKeys(int16_t, int16_t) {}

// TODO(items): the chain functions of the item module.
[[gnu::weak]] bool removeItemFromChain(Item *theItem, Item *theChain) {
    for (Item *previous = theChain; previous != nullptr && previous->next != nullptr; previous = previous->next) {
        if (previous->next == theItem) {
            previous->next = theItem->next;
            return true;
        }
    }
    return false;
}

// TODO(items): the item's displayed name.
[[gnu::weak]] void itemName(Item *, char *root, bool, bool, const Color *) {
    std::strcpy(root, "item");
}

// TODO(items): the pack query with its error messages; the count itself is plain.
[[gnu::weak]] int16_t numberOfMatchingPackItems(uint16_t categoryMask, uint32_t requiredFlags,
                                                uint32_t forbiddenFlags, bool) {
    int16_t count = 0;
    for (Item *theItem = packItems ? packItems->next : nullptr; theItem != nullptr; theItem = theItem->next) {
        if ((theItem->category & categoryMask) && (theItem->flags & requiredFlags) == requiredFlags
            && !(theItem->flags & forbiddenFlags)) {
            count++;
        }
    }
    return count;
}

// TODO(game-end): the victory screen and the score; until then the game just ends.
[[gnu::weak]] void victory(bool) {
    rogue.disturbed = true; // as its first message would
    rogue.gameEnded = true;
}

// TODO(monsters): the naming rules (hallucination, allies, "you").
[[gnu::weak]] void monsterName(char *buf, Creature *monst, bool includeArticle) {
    if (monst == &player) {
        std::strcpy(buf, "you");
        return;
    }
    const size_t start = includeArticle ? 4 : 0;
    std::memcpy(buf, "the ", start);
    size_t i = 0;
    for (; i + start + 1 < MONSTER_NAME_LENGTH && monst->info.monsterName[i] != '\0'; i++) {
        buf[start + i] = monst->info.monsterName[i];
    }
    buf[start + i] = '\0';
}

// TODO(monsters): the monster classes.
[[gnu::weak]] bool monsterIsInClass(const Creature *, int16_t) {
    return false;
}

// TODO(monsters): direct sight as opposed to telepathy.
[[gnu::weak]] bool canDirectlySeeMonster(Creature *monst) {
    return canSeeMonster(monst);
}

// TODO(combat): hit, damage and death; until then every blow misses.
[[gnu::weak]] bool attack(Creature *, Creature *, bool) {
    return false;
}

// TODO(combat): the sweep of all adjacent enemies; until then the defender alone.
[[gnu::weak]] void buildHitList(Creature **hitList, const Creature *, Creature *defender, bool) {
    for (int i = 0; i < 16; i++) {
        hitList[i] = nullptr;
    }
    hitList[0] = defender;
}

// TODO(combat): the monster's damage adjustment for its accuracy and enchantments.
[[gnu::weak]] FixedPoint fp_monsterDamageAdjustmentAmount(const Creature *) {
    return FP_ONE;
}

// TODO(monsters): willingness to attack; until then enemies attack each other.
[[gnu::weak]] bool monsterWillAttackTarget(const Creature *attacker, const Creature *defender) {
    return monstersAreEnemies(attacker, defender);
}

// TODO(monsters): teams of leaders, followers and allies.
[[gnu::weak]] bool monstersAreTeammates(const Creature *, const Creature *) {
    return false;
}

// TODO(monsters): the awareness module's distance (this is its whole rule).
[[gnu::weak]] int16_t distanceBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int16_t dx = static_cast<int16_t>(x1 > x2 ? x1 - x2 : x2 - x1);
    const int16_t dy = static_cast<int16_t>(y1 > y2 ? y1 - y2 : y2 - y1);
    return dx > dy ? dx : dy;
}

// TODO(monsters): the monster's step; until then it stays.
[[gnu::weak]] bool moveMonster(Creature *, int16_t, int16_t) {
    return false;
}

// TODO(monsters): swapping places.
[[gnu::weak]] bool canPass(Creature *, Creature *) {
    return false;
}

// TODO(monsters): the monster turn's passability test on the player's knowledge.
[[gnu::weak]] bool knownToPlayerAsPassableOrSecretDoor(int16_t x, int16_t y) {
    uint32_t tFlags = 0;
    uint32_t tmFlags = 0;
    getLocationFlags(x, y, &tFlags, &tmFlags, nullptr, true);
    return !(tFlags & T_BLOCKS_MOVEMENT)
        || ((tmFlags & TM_SECRET) && !(discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT));
}

// TODO(monsters): the kind's forbidden terrain.
[[gnu::weak]] uint32_t forbiddenFlagsForMonster(const MonsterType *) {
    return T_PATH_BLOCKERS;
}

// TODO(allies): leadership passes to a follower.
[[gnu::weak]] void demoteMonsterFromLeadership(Creature *) {}

// TODO(monsters): the carried item falls to the floor.
[[gnu::weak]] void makeMonsterDropItem(Creature *) {}
