// The ally's turn and the rules of the player's side: an ally gets off
// harmful ground, runs when badly hurt, casts, fights the enemies near the
// player (blinking at them when it can), goes to a corpse it wants to learn
// from, and otherwise keeps near the player along the scent trail. Also:
// leaving the player's side, captives freed by a wall that grew around them,
// and a dead ally coming back from purgatory.
#include "creatures/allies.h"

#include <cstdio>

#include "actions/player_moves.h"
#include "actions/travel.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_movement.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// Farther than any two cells of the map are apart.
constexpr int16_t BEYOND_THE_MAP = MAP_WIDTH;
// An ally this far from the player blinks back along the scent when it can.
constexpr int16_t STRAYED_TOO_FAR = 10;
// Near enough to the player to stay put while in the player's view.
constexpr int16_t CLOSE_TO_PLAYER = 2;
// When the enemy is this near a badly hurt ally, it weighs running.
constexpr int16_t FLIGHT_RANGE = 10;
constexpr int16_t BADLY_HURT_PERCENT = 33;
constexpr int16_t MILLING_CHANCE = 30;
// The enemy map's starting value for open cells: farther than any path.
constexpr int16_t ENEMY_MAP_OPEN = 10000;

constexpr uint32_t HURTS_ANYONE = T_EXPLODES | T_POISONS;
constexpr uint32_t HURTS_THE_LIVING = T_DAMAGES | T_PARALYZES | T_CONFUSES;

// Where a dead ally may come back: nowhere that blocks it or would hurt it at once.
constexpr uint32_t RESURRECTION_BLOCKERS = T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY | T_DROPS_TO_NEXT_DEPTH
    | T_LAVA_KILLS | T_POISONS | T_FIRE | T_DEEP_WATER | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_TRAP_TRIGGER
    | T_EXPLODES;

int16_t spellDuration(const Creature *monst) {
    return static_cast<int16_t>(monst->attackDuration * ((monst->info.flags & BEHAVIOR_CASTS_SLOWLY) ? 2 : 1));
}

bool hasBlinkBolt(const Creature *monst) {
    for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != BOLT_NONE; i++) {
        const int32_t bolt = monst->info.bolts[i];
        if (bolt > BOLT_NONE && bolt < NUMBER_BOLT_KINDS && boltCatalog[bolt].boltEffect == BE_BLINKING) {
            return true;
        }
    }
    return false;
}

// A blinker blinks when it always uses its abilities, else three times in ten.
bool triesToBlink(const Creature *monst) {
    return hasBlinkBolt(monst) && ((monst->info.flags & BEHAVIOR_ALWAYS_USES_ABILITY) || rand_percent(30));
}

bool blinkedAlong(Creature *monst, Grid preferenceMap, bool uphill) {
    if (monsterBlinkToPreferenceMap(monst, preferenceMap, uphill)) {
        monst->ticksUntilTurn = spellDuration(monst);
        return true;
    }
    return false;
}

int16_t distanceTo(const Creature *monst, Pos there) {
    return distanceBetween(monst->loc.x, monst->loc.y, there.x, there.y);
}

Pos stepFrom(Pos loc, int16_t dir) {
    return Pos{static_cast<int16_t>(loc.x + nbDirs[dir][0]), static_cast<int16_t>(loc.y + nbDirs[dir][1])};
}

bool samePos(Pos a, Pos b) {
    return a.x == b.x && a.y == b.y;
}

bool hasCorpseTarget(const Creature *monst) {
    return monst->targetCorpseLoc.x != 0 || monst->targetCorpseLoc.y != 0;
}

bool standsOnBadGround(const Creature *monst) {
    const uint32_t terrain = terrainFlagsAt(monst->loc.x, monst->loc.y);
    if (terrain & HURTS_ANYONE) {
        return true;
    }
    if ((terrain & T_FIRE) && !monst->status[STATUS_IMMUNE_TO_FIRE]) {
        return true;
    }
    return (terrain & HURTS_THE_LIVING) && !(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE));
}

// Off harmful ground along the map to safe terrain; true when it acted.
bool leaveBadGround(Creature *monst) {
    if (!rogue.updatedMapToSafeTerrainThisTurn) {
        updateSafeTerrainMap();
    }
    if (blinkedAlong(monst, rogue.mapToSafeTerrain, false)) {
        return true;
    }
    const int16_t dir = nextStep(rogue.mapToSafeTerrain, monst->loc.x, monst->loc.y, monst, true);
    return dir != NO_DIRECTION && moveMonsterPassivelyTowards(monst, stepFrom(monst->loc, dir), false);
}

// An enemy the ally could go for, leaving aside how near it is: one it will
// attack, not under water unless the ally is, reached by a walkable line,
// and not inside a wall unless it lives in walls.
bool qualifiesAsEnemy(Creature *ally, Creature *target) {
    if (target == ally || !monsterWillAttackTarget(ally, target)
        || ((target->bookkeepingFlags & BK_SUBMERGED) && !(ally->bookkeepingFlags & BK_SUBMERGED))) {
        return false;
    }
    return traversiblePathBetween(ally, target->loc.x, target->loc.y)
        && (!cellHasTerrainFlag(target->loc.x, target->loc.y, T_BLOCKS_MOVEMENT)
            || (target->info.flags & BEHAVIOR_LIVES_IN_WALLS));
}

// Runs from the closest enemy: a blink to safety, a summons, or a step down
// the ally safety map. True when it acted.
bool fleeFromEnemies(Creature *monst) {
    if (triesToBlink(monst) && monsterBlinkToSafety(monst)) {
        return true;
    }
    if (monsterSummons(monst, false)) {
        return true;
    }
    if (!rogue.updatedAllySafetyMapThisTurn) {
        updateAllySafetyMap();
    }
    const int16_t dir = nextStep(allySafetyMap, monst->loc.x, monst->loc.y, monst, true);
    if (dir == NO_DIRECTION) {
        return false;
    }
    const Pos target = stepFrom(monst->loc, dir);
    if (allySafetyMap[target.x][target.y] >= allySafetyMap[monst->loc.x][monst->loc.y]) {
        return false;
    }
    return moveMonster(monst, nbDirs[dir][0], nbDirs[dir][1]) || moveMonsterPassivelyTowards(monst, target, true);
}

// How far from the player the ally will go after the closest enemy.
int16_t engagementReach(const Creature *monst, const Creature *closest) {
    int16_t reach;
    if (monst->bookkeepingFlags & BK_SEIZED) {
        reach = BEYOND_THE_MAP;
    } else if (rogue.justRested || rogue.justSearched) {
        reach = ALLY_RESTED_ENGAGEMENT_REACH;
    } else {
        reach = ALLY_ENGAGEMENT_REACH;
    }
    if (closest != nullptr && distanceTo(monst, closest->loc) == 1) {
        // An enemy that would run it down is fought wherever it is.
        if (closest->movementDuration < monst->movementDuration
            && !(closest->info.flags & (BEHAVIOR_IMMOBILE | BEHAVIOR_MOVES_ERRATICALLY))
            && closest->creatureState == STATE_HUNTING) {
            reach = BEYOND_THE_MAP;
        } else {
            reach = static_cast<int16_t>(reach + 1);
        }
    }
    return reach;
}

bool blinkAtEnemies(Creature *monst, Creature *closest) {
    ScopedGrid enemyMap;
    allyEnemyMap(monst, closest, enemyMap);
    return blinkedAlong(monst, enemyMap, false);
}

void announceCorpseStudy(Creature *monst) {
    if (!canSeeMonster(monst)) {
        return;
    }
    char name[MONSTER_NAME_LENGTH];
    char buf[MONSTER_NAME_LENGTH * 2 + 80];
    monsterName(name, monst, true);
    const int32_t kind = monst->info.monsterID;
    const char *absorbing = kind >= 0 && kind < NUMBER_MONSTER_KINDS ? monsterText[kind].absorbing : "studying";
    std::snprintf(buf, sizeof(buf), "%s begins %s the fallen %s.", name, absorbing, monst->targetCorpseName);
    messageWithColor(buf, &goodMessageColor, false);
}

// Goes to the corpse it wants to learn from and settles down on it.
void approachCorpse(Creature *monst) {
    moveMonsterPassivelyTowards(monst, monst->targetCorpseLoc, false);
    if (samePos(monst->loc, monst->targetCorpseLoc) && !(monst->bookkeepingFlags & BK_ABSORBING)) {
        announceCorpseStudy(monst);
        monst->corpseAbsorptionCounter = CORPSE_ABSORPTION_TURNS;
        monst->bookkeepingFlags |= BK_ABSORBING;
    }
}

// Back toward the player: the scent trail, or straight for the leader once
// the trail is lost.
void followTheScent(Creature *monst) {
    const int16_t dir = scentDirection(monst);
    if (dir == NO_DIRECTION || (monst->bookkeepingFlags & BK_GIVEN_UP_ON_SCENT)) {
        monst->bookkeepingFlags |= BK_GIVEN_UP_ON_SCENT;
        if (monst->leader != nullptr) {
            pathTowardCreature(monst, monst->leader);
        }
        return;
    }
    moveMonsterPassivelyTowards(monst, stepFrom(monst->loc, dir), false);
}

void millAbout(Creature *monst) {
    monst->bookkeepingFlags &= ~BK_GIVEN_UP_ON_SCENT;
    monsterMillAbout(monst, MILLING_CHANCE);
}

} // namespace

Creature *closestEnemyOfAlly(Creature *ally) {
    int16_t shortest = BEYOND_THE_MAP;
    Creature *closest = nullptr;
    for (Creature *target = firstMonster(); target != nullptr; target = target->nextCreature) {
        if (target == ally) {
            continue;
        }
        const int16_t distance = distanceTo(ally, target->loc);
        if (distance >= shortest || !qualifiesAsEnemy(ally, target)
            || (target->status[STATUS_INVISIBLE] && !rand_percent(33))) {
            continue;
        }
        shortest = distance;
        closest = target;
    }
    return closest;
}

void allyEnemyMap(Creature *ally, Creature *closestEnemy, Grid enemyMap) {
    ScopedGrid costMap;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (cellHasTerrainFlag(i, j, T_BLOCKS_MOVEMENT) && cellHasTerrainFlag(i, j, T_BLOCKS_DIAGONAL)) {
                costMap[i][j] = PDS_OBSTRUCTION;
                enemyMap[i][j] = 0;
            } else if (cellHasTerrainFlag(i, j, T_BLOCKS_MOVEMENT) || monsterAvoids(ally, i, j)) {
                costMap[i][j] = PDS_FORBIDDEN;
                enemyMap[i][j] = 0;
            } else {
                costMap[i][j] = 1;
                enemyMap[i][j] = ENEMY_MAP_OPEN;
            }
        }
    }
    // The closest enemy bounds the targets, and is one of them: the blink
    // can carry the ally to the enemy it is going for.
    const int16_t bound = closestEnemy != nullptr ? distanceTo(ally, closestEnemy->loc) : -1;
    const bool alwaysUses = ally->info.flags & BEHAVIOR_ALWAYS_USES_ABILITY;
    for (Creature *target = firstMonster(); target != nullptr; target = target->nextCreature) {
        if (distanceTo(ally, target->loc) > bound || !qualifiesAsEnemy(ally, target)
            || (monsterAvoids(ally, target->loc.x, target->loc.y) && !(target->info.flags & BEHAVIOR_LIVES_IN_WALLS))
            || (target->status[STATUS_INVISIBLE] && !alwaysUses && !rand_percent(33))) {
            continue;
        }
        costMap[target->loc.x][target->loc.y] = 1;
        enemyMap[target->loc.x][target->loc.y] = 0;
    }
    dijkstraScan(enemyMap, costMap, true);
}

bool allyFlees(Creature *ally, Creature *closestEnemy) {
    if (closestEnemy == nullptr || ally->info.maxHP <= 1 || ally->status[STATUS_LIFESPAN_REMAINING] > 0) {
        return false;
    }
    if (distanceTo(ally, closestEnemy->loc) < FLIGHT_RANGE
        && static_cast<int32_t>(ally->currentHP) * 100 <= static_cast<int32_t>(BADLY_HURT_PERCENT) * ally->info.maxHP
        && ally->info.turnsBetweenRegen > 0 && ally->carriedMonster == nullptr) {
        // It heals in time, so it runs while it is much worse off than the player.
        const int32_t allyPercent = static_cast<int32_t>(ally->currentHP) * 100 / ally->info.maxHP;
        const int32_t playerPercent =
            player.info.maxHP > 0 ? static_cast<int32_t>(player.currentHP) * 100 / player.info.maxHP : 100;
        if ((ally->info.flags & BEHAVIOR_FLEES_AT_LOW_HEALTH) || allyPercent * 2 < playerPercent) {
            return true;
        }
    }
    return monsterFleesFrom(ally, closestEnemy);
}

void moveAlly(Creature *monst) {
    // 1.
    if (monst->leader == nullptr) {
        monst->leader = &player;
        monst->bookkeepingFlags |= BK_FOLLOWER;
    }

    // 2. Harmful ground comes first.
    if (standsOnBadGround(monst) && leaveBadGround(monst)) {
        return;
    }

    // 3.
    Creature *closest = closestEnemyOfAlly(monst);

    // 4.
    if (allyFlees(monst, closest) && fleeFromEnemies(monst)) {
        return;
    }

    // 5.
    if (monstUseMagic(monst)) {
        monst->ticksUntilTurn = spellDuration(monst);
        return;
    }

    // 6-7.
    const int16_t reach = engagementReach(monst, closest);
    const bool withinReach = distanceTo(monst, player.loc) < reach || (monst->bookkeepingFlags & BK_ROAMS_FREELY);
    if (closest != nullptr && withinReach && !(monst->info.flags & BEHAVIOR_KEEPS_DISTANCE)
        && !attackWouldBeFutile(monst, closest)) {
        if (triesToBlink(monst) && blinkAtEnemies(monst, closest)) {
            return;
        }
        moveMonsterPassivelyTowards(monst, closest->loc, false);
        return;
    }

    // 8.1 A corpse to learn from.
    if (hasCorpseTarget(monst) && !monst->status[STATUS_POISONED]
        && (!monst->status[STATUS_BURNING] || monst->status[STATUS_IMMUNE_TO_FIRE])) {
        approachCorpse(monst);
        return;
    }
    // An enemy beyond the reach: head back toward the player.
    const bool headBack = closest != nullptr && !withinReach && !hasCorpseTarget(monst);
    if (!headBack) {
        // 8.2 Those that roam stay where they are.
        if (monst->bookkeepingFlags & BK_ROAMS_FREELY) {
            millAbout(monst);
            return;
        }
        // 8.3 Near the player, in the player's sight.
        if (distanceTo(monst, player.loc) <= CLOSE_TO_PLAYER) {
            if (pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW) {
                millAbout(monst);
                return;
            }
            followTheScent(monst);
            return;
        }
    }
    // 8.4
    if (distanceTo(monst, player.loc) > STRAYED_TOO_FAR && !(monst->bookkeepingFlags & BK_GIVEN_UP_ON_SCENT)
        && blinkedAlong(monst, scentMap, true)) {
        return;
    }
    // 8.5
    followTheScent(monst);
}

void unAlly(Creature *monst) {
    if (monst->creatureState != STATE_ALLY) {
        return;
    }
    monst->creatureState = STATE_HUNTING;
    monst->bookkeepingFlags &= ~(BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED);
    monst->leader = nullptr;
}

bool freeCaptivesEmbeddedAt(int16_t x, int16_t y) {
    if (!(pmap[x][y].flags & HAS_MONSTER)) {
        return false;
    }
    Creature *monst = monsterAtLoc(x, y);
    if (monst == nullptr || monst == &player || !(monst->bookkeepingFlags & BK_CAPTIVE)
        || (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS) || !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        return false;
    }
    freeCaptive(monst);
    return true;
}

bool resurrectAlly(int16_t x, int16_t y) {
    if (purgatory == nullptr || purgatory->nextCreature == nullptr || monsters == nullptr) {
        return false;
    }
    Creature *monst = purgatory->nextCreature;
    purgatory->nextCreature = monst->nextCreature;
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;

    int16_t newX = x;
    int16_t newY = y;
    getQualifyingPathLocNear(&newX, &newY, x, y, true, RESURRECTION_BLOCKERS, 0, 0, HAS_PLAYER | HAS_MONSTER, false);
    monst->loc = Pos{newX, newY};
    // It may have died on another depth.
    monst->depth = rogue.depth;
    pmap[newX][newY].flags |= HAS_MONSTER;
    monst->bookkeepingFlags &= ~(BK_IS_FALLING | BK_IS_DYING);
    if (!(monst->info.flags & BEHAVIOR_BURNS_UNCEASINGLY)) {
        monst->status[STATUS_BURNING] = 0;
    }
    monst->status[STATUS_DISCORDANT] = 0;
    heal(monst, 100, true);
    refreshDungeonCell(newX, newY);
    return true;
}
