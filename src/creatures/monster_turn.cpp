// The monster's turn: what a monster whose clock ran out does, by its state.
// A hunter follows the scent toward the player, a fugitive rolls down the
// safety map, a wanderer walks between waypoints or keeps near its leader,
// an ally is handed to the allies' turn. Spells, blinks and summons are
// tried first where they apply. Each path charges the monster's clock; a
// monster that decides to do nothing waits a third of its move.
#include <cstdint>

#include "actions/player_moves.h"
#include "actions/travel.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/allies.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_movement.h"
#include "creatures/monsters.h"
#include "creatures/wandering.h"
#include "data/bolt_ids.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"

namespace {

// Farther than any two cells of the map are apart.
constexpr int16_t BEYOND_THE_MAP = MAP_WIDTH;

constexpr uint32_t HARMFUL_WHEN_STANDING = T_POISONS | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_EXPLODES;

// What a spell or a blink costs the monster.
int16_t spellDuration(const Creature *monst) {
    return static_cast<int16_t>(monst->attackDuration * ((monst->info.flags & BEHAVIOR_CASTS_SLOWLY) ? 2 : 1));
}

// Only the first of its blinking bolts counts.
bool hasBlinkBolt(const Creature *monst) {
    return monsterHasBoltEffect(monst, BE_BLINKING) != BOLT_NONE;
}

// A blinker blinks when it always uses its abilities, else three times in ten.
bool triesToBlink(const Creature *monst) {
    return hasBlinkBolt(monst) && ((monst->info.flags & BEHAVIOR_ALWAYS_USES_ABILITY) || rand_percent(30));
}

bool castsMagic(Creature *monst) {
    if (monstUseMagic(monst)) {
        monst->ticksUntilTurn = spellDuration(monst);
        return true;
    }
    return false;
}

Pos stepFrom(Pos loc, int16_t dir) {
    return Pos{static_cast<int16_t>(loc.x + nbDirs[dir][0]), static_cast<int16_t>(loc.y + nbDirs[dir][1])};
}

bool moveInDirection(Creature *monst, int16_t dir) {
    return moveMonster(monst, nbDirs[dir][0], nbDirs[dir][1]);
}

// Steps into a neighbour it would attack; an invisible one is noticed a third of the time.
bool attackAdjacentCreature(Creature *monst) {
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const Pos there = stepFrom(monst->loc, dir);
        if (!isInMap(there.x, there.y)) {
            continue;
        }
        Creature *target = monsterAtLoc(there.x, there.y);
        if (target != nullptr && target != monst && monsterWillAttackTarget(monst, target)
            && (!target->status[STATUS_INVISIBLE] || rand_percent(33)) && moveInDirection(monst, dir)) {
            return true;
        }
    }
    return false;
}

// The nearest creature a discordant monster would go for, or nullptr.
Creature *nearestDiscordTarget(Creature *monst) {
    int16_t shortest = BEYOND_THE_MAP;
    Creature *nearest = nullptr;
    for (Creature *target = &player; target != nullptr; target = nextCreatureOfLevel(target)) {
        if (target == monst || ((target->bookkeepingFlags & BK_SUBMERGED) && !(monst->bookkeepingFlags & BK_SUBMERGED))
            || !monsterWillAttackTarget(monst, target)) {
            continue;
        }
        const int16_t distance = distanceBetween(monst->loc.x, monst->loc.y, target->loc.x, target->loc.y);
        if (distance >= shortest || !traversiblePathBetween(monst, target->loc.x, target->loc.y)
            || (monsterAvoids(monst, target->loc.x, target->loc.y) && !(target->info.flags & BEHAVIOR_LIVES_IN_WALLS))
            || (target->status[STATUS_INVISIBLE] && !rand_percent(33))) {
            continue;
        }
        shortest = distance;
        nearest = target;
    }
    return nearest;
}

// True when the discord made it act.
bool actOnDiscord(Creature *monst) {
    Creature *target = nearestDiscordTarget(monst);
    if (target == nullptr) {
        return false;
    }
    if (castsMagic(monst)) {
        return true;
    }
    return !(monst->info.flags & BEHAVIOR_KEEPS_DISTANCE) && moveMonsterPassivelyTowards(monst, target->loc, false);
}

void huntTurn(Creature *monst) {
    if (castsMagic(monst)) {
        return;
    }
    if (triesToBlink(monst) && monsterBlinkToPreferenceMap(monst, scentMap, true)) {
        monst->ticksUntilTurn = spellDuration(monst);
        return;
    }
    if (distanceBetween(monst->loc.x, monst->loc.y, player.loc.x, player.loc.y) > 1
        || diagonalBlocked(monst->loc.x, monst->loc.y, player.loc.x, player.loc.y, false)) {
        if (attackAdjacentCreature(monst)) {
            return;
        }
    }
    // Those that leave no trail to follow, or cannot follow one, go straight at the player in sight.
    if ((monst->status[STATUS_LEVITATING] || (monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID)
         || (monst->bookkeepingFlags & BK_SUBMERGED)
         || ((monst->info.flags & (BEHAVIOR_CANNOT_BE_ENTANGLED | BEHAVIOR_INVULNERABLE)) && monsterCanShootWebs(monst)))
        && (pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW)) {
        moveMonsterPassivelyTowards(monst, player.loc, true);
        return;
    }
    if ((monst->info.flags & BEHAVIOR_ALWAYS_HUNTING) && (monst->bookkeepingFlags & BK_GIVEN_UP_ON_SCENT)) {
        pathTowardCreature(monst, &player);
        return;
    }
    const int16_t dir = scentDirection(monst);
    if (dir != NO_DIRECTION) {
        moveInDirection(monst, dir);
        return;
    }
    if (isLocalScentMaximum(monst->loc.x, monst->loc.y) && monst->creatureState != STATE_ALLY) {
        if (monst->info.flags & BEHAVIOR_ALWAYS_HUNTING) {
            pathTowardCreature(monst, &player);
            monst->bookkeepingFlags |= BK_GIVEN_UP_ON_SCENT;
            return;
        }
        monst->creatureState = STATE_WANDERING;
        chooseNewWanderDestination(monst);
    }
}

// The safety map a fugitive flees by: the shared one while the player is in
// sight, else its own copy of the last one it fled by.
Grid fleeMapFor(Creature *monst) {
    if (fleeingMonsterAwareOfPlayer(monst)) {
        if (monst->safetyMap != nullptr) {
            freeGrid(monst->safetyMap);
            monst->safetyMap = nullptr;
        }
        if (!rogue.updatedSafetyMapThisTurn) {
            updateSafetyMap();
        }
        return safetyMap;
    }
    if (monst->safetyMap == nullptr) {
        if (!rogue.updatedSafetyMapThisTurn) {
            updateSafetyMap();
        }
        monst->safetyMap = allocGrid();
        copyGrid(monst->safetyMap, safetyMap);
    }
    return monst->safetyMap;
}

void fleeTurn(Creature *monst) {
    if (triesToBlink(monst) && monsterBlinkToSafety(monst)) {
        return;
    }
    if (monsterSummons(monst, false)) {
        return;
    }
    Grid map = fleeMapFor(monst);
    const int16_t dir = nextStep(map, monst->loc.x, monst->loc.y, monst, true);
    if (dir != NO_DIRECTION
        && (moveInDirection(monst, dir) || moveMonsterPassivelyTowards(monst, stepFrom(monst->loc, dir), true))) {
        return;
    }
    // Cornered: it turns on whoever is beside it, the player first.
    if (monst->status[STATUS_FRIGHTENED]) {
        return;
    }
    for (Creature *target = &player; target != nullptr; target = nextCreatureOfLevel(target)) {
        if (target != monst && distanceBetween(monst->loc.x, monst->loc.y, target->loc.x, target->loc.y) == 1
            && monsterWillAttackTarget(monst, target)
            && moveMonster(monst, static_cast<int16_t>(target->loc.x - monst->loc.x),
                           static_cast<int16_t>(target->loc.y - monst->loc.y))) {
            return;
        }
    }
}

bool standsInHarm(const Creature *monst) {
    const uint32_t terrain = terrainFlagsAt(monst->loc.x, monst->loc.y);
    if (terrain & HARMFUL_WHEN_STANDING) {
        return true;
    }
    return (terrain & T_FIRE) && !monst->status[STATUS_IMMUNE_TO_FIRE]
        && !(monst->info.flags & (BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_INVULNERABLE));
}

// Out of harmful ground by the map to safe terrain; true when it acted.
bool escapeHarm(Creature *monst) {
    if (!rogue.updatedMapToSafeTerrainThisTurn) {
        updateSafeTerrainMap();
    }
    if (monsterBlinkToPreferenceMap(monst, rogue.mapToSafeTerrain, false)) {
        monst->ticksUntilTurn = spellDuration(monst);
        return true;
    }
    const int16_t dir = nextStep(rogue.mapToSafeTerrain, monst->loc.x, monst->loc.y, monst, true);
    return dir != NO_DIRECTION && moveMonsterPassivelyTowards(monst, stepFrom(monst->loc, dir), true);
}

// Captors keep their captive weak, striking it only while no blow could kill it.
bool tendCaptiveLeader(Creature *monst) {
    Creature *captive = monst->leader;
    if (!(monst->bookkeepingFlags & BK_FOLLOWER) || captive == nullptr || !(captive->bookkeepingFlags & BK_CAPTIVE)) {
        return false;
    }
    const int32_t hardestBlow =
        static_cast<int32_t>(monst->info.damage.upper * fp_monsterDamageAdjustmentAmount(monst) / FP_ONE);
    if (captive->currentHP <= hardestBlow || captive->info.turnsBetweenRegen <= 0
        || (monst->info.abilityFlags & ABILITY_POISONS)
        || diagonalBlocked(monst->loc.x, monst->loc.y, captive->loc.x, captive->loc.y, false)) {
        return false;
    }
    if (distanceBetween(monst->loc.x, monst->loc.y, captive->loc.x, captive->loc.y) == 1) {
        monst->ticksUntilTurn = monst->attackDuration;
        attack(monst, captive, false);
    } else {
        pathTowardCreature(monst, captive);
    }
    return true;
}

// The next step toward the wander destination, choosing a new one when
// needed; a random step when no waypoint leads anywhere.
int16_t wanderDirection(Creature *monst) {
    int16_t dir = NO_DIRECTION;
    if (isValidWanderDestination(monst, monst->targetWaypointIndex)) {
        dir = nextStep(rogue.wpDistance[monst->targetWaypointIndex], monst->loc.x, monst->loc.y, monst, true);
    }
    if (dir == NO_DIRECTION) {
        chooseNewWanderDestination(monst);
        if (isValidWanderDestination(monst, monst->targetWaypointIndex)) {
            dir = nextStep(rogue.wpDistance[monst->targetWaypointIndex], monst->loc.x, monst->loc.y, monst, true);
        }
    }
    if (dir == NO_DIRECTION) {
        dir = randValidDirectionFrom(monst, monst->loc.x, monst->loc.y, true);
    }
    return dir;
}

void wanderTurn(Creature *monst) {
    if (standsInHarm(monst) && escapeHarm(monst)) {
        return;
    }
    if (tendCaptiveLeader(monst)) {
        return;
    }
    if (attackAdjacentCreature(monst)) {
        return;
    }
    Creature *leader = monst->leader;
    if ((monst->bookkeepingFlags & BK_FOLLOWER) && leader != nullptr) {
        if (distanceBetween(monst->loc.x, monst->loc.y, leader->loc.x, leader->loc.y) > 2) {
            pathTowardCreature(monst, leader);
        } else if (leader->info.flags & BEHAVIOR_IMMOBILE) {
            monsterMillAbout(monst, 100);
        } else if (leader->bookkeepingFlags & BK_CAPTIVE) {
            monsterMillAbout(monst, 10);
        } else {
            monsterMillAbout(monst, 30);
        }
        return;
    }
    const int16_t dir = wanderDirection(monst);
    if (dir != NO_DIRECTION) {
        moveMonsterPassivelyTowards(monst, stepFrom(monst->loc, dir), true);
    }
}

// The state the monster acts on this turn: a discordant ally hunts, and a
// creature bound to water whose prey has left it wanders.
CreatureState actingState(const Creature *monst) {
    CreatureState state = monst->creatureState;
    if (state == STATE_ALLY && monst->status[STATUS_DISCORDANT]) {
        state = STATE_HUNTING;
    }
    if ((state == STATE_HUNTING || state == STATE_ALLY) && (monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID)
        && !cellHasTMFlag(player.loc.x, player.loc.y, TM_ALLOWS_SUBMERGING)) {
        state = STATE_WANDERING;
    }
    return state;
}

} // namespace

// Tests that check the order in which the turn loop hands out turns script
// the monsters' turns through it; the game never sets it.
void (*monstersTurnScript)(Creature *monst) = nullptr;

void monstersTurn(Creature *monst) {
    if (monstersTurnScript != nullptr) {
        monstersTurnScript(monst);
        return;
    }
    monst->turnsSpentStationary++;
    if (monst->corpseAbsorptionCounter >= 0 && updateMonsterCorpseAbsorption(monst)) {
        return;
    }

    // Others spawn their feature in the environment step.
    if ((monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED) && monst->info.DFChance
        && rand_percent(monst->info.DFChance)) {
        spawnDungeonFeature(monst->loc.x, monst->loc.y, static_cast<DungeonFeatureIndex>(monst->info.DFType), true,
                            false);
    }

    applyInstantTileEffectsToCreature(monst);

    if (monst->status[STATUS_PARALYZED] || monst->status[STATUS_ENTRANCED] || (monst->bookkeepingFlags & BK_CAPTIVE)) {
        monst->ticksUntilTurn = monst->movementDuration;
        if ((monst->bookkeepingFlags & BK_CAPTIVE) && monst->carriedItem != nullptr) {
            makeMonsterDropItem(monst);
        }
        return;
    }
    if (monst->bookkeepingFlags & BK_IS_DYING) {
        // Its death unlinks it; until then the clock keeps the time loop from picking it again.
        monst->ticksUntilTurn = monst->movementDuration;
        return;
    }
    monst->ticksUntilTurn = static_cast<int16_t>(monst->movementDuration / 3); // doing nothing

    if (monst->creatureState == STATE_SLEEPING) {
        monst->ticksUntilTurn = monst->movementDuration;
        updateMonsterState(monst);
        return;
    }
    updateMonsterState(monst);
    if (monst->creatureState == STATE_SLEEPING) {
        monst->ticksUntilTurn = monst->movementDuration;
        return;
    }

    if (monst->info.flags & BEHAVIOR_IMMOBILE) {
        if (!castsMagic(monst)) {
            monst->ticksUntilTurn = monst->attackDuration;
        }
        return;
    }

    if (monst->status[STATUS_DISCORDANT] && monst->creatureState != STATE_FLEEING && actOnDiscord(monst)) {
        return;
    }

    switch (actingState(monst)) {
    case STATE_HUNTING:
        huntTurn(monst);
        break;
    case STATE_FLEEING:
        fleeTurn(monst);
        break;
    case STATE_WANDERING:
        wanderTurn(monst);
        break;
    case STATE_ALLY:
        moveAlly(monst);
        break;
    case STATE_SLEEPING:
        break;
    }
}
