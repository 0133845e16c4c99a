// Stand-ins for monster functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include <cstring>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

// Tests may script the monsters' turns while the stand-in is in place.
void (*monstersTurnStandIn)(Creature *monst) = nullptr;

[[gnu::weak]] void monstersTurn(Creature *monst) {
    // TODO(monsters): the monster turn; meanwhile it waits one move
    if (monstersTurnStandIn != nullptr) {
        monstersTurnStandIn(monst);
        return;
    }
    monst->ticksUntilTurn = monst->movementDuration > 0 ? monst->movementDuration : 100;
}

[[gnu::weak]] void decrementMonsterStatus(Creature *) {
    // TODO(monsters): the monsters' status countdowns
}

[[gnu::weak]] bool canDirectlySeeMonster(Creature *monst) {
    // TODO(monsters): direct sight as opposed to telepathy; the real rule lives with the creature record
    return monst == &player
        || ((pmap[monst->loc.x][monst->loc.y].flags & VISIBLE) && !monsterIsHidden(monst, &player));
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

[[gnu::weak]] void spawnPeriodicHorde() {
    // TODO(monsters): a wandering horde arrives
}

// TODO(monsters): the real rule also asks whether the monster is hidden from the player.
[[gnu::weak]] bool canSeeMonster(Creature *monst) {
    if (monst == &player) {
        return true;
    }
    return (pmap[monst->loc.x][monst->loc.y].flags & ANY_KIND_OF_VISIBLE) != 0;
}

// TODO(monsters): telepathic bonds, entrancement and the player's telepathy; until then none.
[[gnu::weak]] bool monsterRevealed(Creature *) {
    return false;
}

// TODO(monsters): dormancy, invisibility, submersion and teammates; until then nothing hides.
[[gnu::weak]] bool monsterIsHidden(const Creature *, const Creature *) {
    return false;
}

// TODO(monsters): submerged monsters and the observer's cell; until then nothing hides.
[[gnu::weak]] bool monsterHiddenBySubmersion(const Creature *, const Creature *) {
    return false;
}

// TODO(monsters): the full enmity rule; until then allies and the player stand against the rest.
[[gnu::weak]] bool monstersAreEnemies(const Creature *monst1, const Creature *monst2) {
    bool firstFriendly = monst1 == &player || monst1->creatureState == STATE_ALLY;
    bool secondFriendly = monst2 == &player || monst2->creatureState == STATE_ALLY;
    return firstFriendly != secondFriendly;
}

// TODO(monsters): the dormant chain's lookup; until then there are none.
[[gnu::weak]] Creature *dormantMonsterAtLoc(int16_t, int16_t) {
    return nullptr;
}

[[gnu::weak]] void populateMonsters() {
    // TODO(monsters): spawn the hordes of a new level
}

[[gnu::weak]] uint32_t avoidedFlagsForMonster(const MonsterType *) {
    return T_PATH_BLOCKERS; // TODO(monsters): per-kind forbidden and harmful terrain; an ordinary walker meanwhile
}

[[gnu::weak]] void updateMonsterState(Creature *) {
    // TODO(monsters): awareness and behaviour state
}

[[gnu::weak]] void initializeGender(Creature *monst) {
    // TODO(monsters): with both flags, rand_percent(50) removes the male flag, else the female one
    (void)monst;
}

// TODO(monster-turn): the rest of waking (moving a creature off the cell,
// sacrifice marks, dropping the item, the delay and the fade-in) and putting
// a monster to sleep; until then a dormant monster just joins the level.
[[gnu::weak]] void toggleMonsterDormancy(Creature *monst) {
    if (!(monst->bookkeepingFlags & BK_IS_DORMANT) || !dormantMonsters || !monsters) {
        return;
    }
    for (Creature *prev = dormantMonsters; prev->nextCreature; prev = prev->nextCreature) {
        if (prev->nextCreature == monst) {
            prev->nextCreature = monst->nextCreature;
            monst->nextCreature = monsters->nextCreature;
            monsters->nextCreature = monst;
            pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_DORMANT_MONSTER;
            pmap[monst->loc.x][monst->loc.y].flags |= HAS_MONSTER;
            monst->bookkeepingFlags &= ~BK_IS_DORMANT;
            return;
        }
    }
}

// TODO(allies): bring back the first ally of purgatory; until then none returns.
[[gnu::weak]] bool resurrectAlly(int16_t, int16_t) {
    return false;
}

// TODO(monster-descriptions): the details box; until then none is shown.
[[gnu::weak]] void printMonsterDetails(Creature *, cellDisplayBuffer) {}

// TODO(monsters): belongs with monstersAreEnemies and monsterWillAttackTarget;
// written out in full here because the danger test depends on every case.
[[gnu::weak]] bool attackWouldBeFutile(const Creature *attacker, const Creature *defender) {
    if (cellHasTerrainFlag(defender->loc.x, defender->loc.y, T_BLOCKS_MOVEMENT)
        && !(defender->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        return true;
    }
    if (attacker == &player) {
        return false;
    }
    if ((attacker->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !attacker->status[STATUS_LEVITATING]
        && defender->status[STATUS_LEVITATING]) {
        return true;
    }
    if (defender->info.flags & BEHAVIOR_INVULNERABLE) {
        return true;
    }
    return (defender->info.flags & BEHAVIOR_IMMUNE_TO_WEAPONS) && !(attacker->info.abilityFlags & ABILITY_POISONS);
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
