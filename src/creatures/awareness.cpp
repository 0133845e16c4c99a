// Noticing and behaviour states: how far a monster perceives its target, when
// it notices, and how it moves between sleeping, wandering, hunting, fleeing
// and allied once per turn. Only noticing by chance draws (rand_percent(25)).
#include "creatures/awareness.h"

#include <algorithm>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "creatures/wandering.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

namespace {

// The test reads the player's view flag on the monster's own cell, so sight is taken to be mutual.
// The bounds check comes first because pmap must not be indexed with a cell off the map.
bool inPlayersFieldOfView(const Creature *monst) {
    return isInMap(monst->loc.x, monst->loc.y) && (pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW);
}

// Flyers, the immobile, creatures of the liquid, the submerged and web
// spinners that webs cannot hold leave no use for a trail on the ground.
bool cannotFollowScent(const Creature *observer) {
    return observer->status[STATUS_LEVITATING] || (observer->info.flags & BEHAVIOR_IMMOBILE)
        || (observer->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) || (observer->bookkeepingFlags & BK_SUBMERGED)
        || ((observer->info.flags & BEHAVIOR_CANNOT_BE_ENTANGLED) && monsterCanShootWebs(observer));
}

// How stale the player's trail is where the observer stands.
int32_t scentAge(const Creature *observer) {
    // Without a trail to read the answer is the cap, the same as a trail too old to matter.
    if (scentMap == nullptr || !isInMap(observer->loc.x, observer->loc.y)) {
        return PERCEIVED_DISTANCE_CAP;
    }
    // The mark is read as an unsigned 16-bit number, so one above 32767 does not count as
    // negative. At scent turn 5000 a mark of 4990 gives an age of 10, while a cell marked 0 gives
    // 5000, which awarenessDistance cuts to the cap.
    return static_cast<int32_t>(rogue.scentTurnNumber)
        - static_cast<uint16_t>(scentMap[observer->loc.x][observer->loc.y]);
}

// updateMonsterState sends a hunter that loses the player to this cell, so it must be refreshed
// while the monster is still aware.
void rememberPlayer(Creature *monst) {
    monst->lastSeenPlayerAt = player.loc;
}

// The distance to the nearest creature that the monster fears and that could
// come straight at it, or FEARED_ENEMY_SEARCH_START when there is none.
int16_t closestFearedEnemyDistance(Creature *monst) {
    int16_t closest = FEARED_ENEMY_SEARCH_START;
    auto consider = [&](Creature *other) {
        if (!monsterFleesFrom(monst, other)) {
            return;
        }
        const int16_t distance = distanceBetween(monst->loc.x, monst->loc.y, other->loc.x, other->loc.y);
        // Both lines run from the feared creature to the monster, and the terrain test uses what
        // that creature avoids. A threat across a chasm it will not enter therefore does not
        // count.
        if (distance < closest && traversiblePathBetween(other, monst->loc.x, monst->loc.y)
            && openPathBetween(other->loc.x, other->loc.y, monst->loc.x, monst->loc.y)) {
            closest = distance;
        }
    };
    // The player is in no chain, so the loop over the monsters would miss it.
    consider(&player);
    for (Creature *other = firstMonster(); other != nullptr; other = other->nextCreature) {
        consider(other);
    }
    return closest;
}

bool fleesAtLowHealth(const Creature *monst) {
    return monst->info.flags & BEHAVIOR_FLEES_AT_LOW_HEALTH;
}

} // namespace

// For an observer that can follow scent the target makes no difference: the answer is the age of
// the player's trail underfoot. The others measure the distance to the target while they have it
// in sight, and fall back on the trail's age when they do not.
int16_t awarenessDistance(Creature *observer, Creature *target) {
    bool bySight = false;
    if (cannotFollowScent(observer)) {
        bySight = target == &player
            ? inPlayersFieldOfView(observer)
            : openPathBetween(observer->loc.x, observer->loc.y, target->loc.x, target->loc.y);
    }
    int32_t perceived = bySight ? scentDistance(observer->loc.x, observer->loc.y, target->loc.x, target->loc.y)
                                : scentAge(observer);
    // A negative age, from a mark newer than the counter, counts as far away and not as very near.
    // The cap also keeps the value within int16_t.
    if (perceived < 0 || perceived > PERCEIVED_DISTANCE_CAP) {
        perceived = PERCEIVED_DISTANCE_CAP;
    }
    return static_cast<int16_t>(perceived);
}

// The limit is twice the stealth range and is itself included: with a range of 14, a perceived
// distance of 28 can be noticed and 29 cannot. The sure answers come before the draw, so a random
// number is used up only when chance really decides.
bool awareOfTarget(Creature *observer, Creature *target) {
    const int16_t perceived = awarenessDistance(observer, target);
    const int32_t awareness = 2 * static_cast<int32_t>(rogue.stealthRange);
    if (observer->info.flags & BEHAVIOR_ALWAYS_HUNTING) {
        return true;
    }
    if (observer->info.flags & BEHAVIOR_IMMOBILE) {
        return perceived <= awareness;
    }
    if (perceived > awareness) {
        return false;
    }
    // A hunter within the limit keeps its quarry without a draw; only distance can shake it off.
    if (observer->creatureState == STATE_HUNTING) {
        return true;
    }
    // Out of the player's sight, a monster does not chance upon the player.
    if (target == &player && !inPlayersFieldOfView(observer)) {
        return false;
    }
    // At one chance in four a turn, a monster that stays within the limit and in view has noticed
    // after four turns about 68% of the time.
    return rand_percent(25);
}

void alertMonster(Creature *monst) {
    monst->creatureState = monst->creatureMode == MODE_PERM_FLEEING ? STATE_FLEEING : STATE_HUNTING;
    rememberPlayer(monst);
}

void wakeUp(Creature *monst) {
    if (monst->creatureState != STATE_ALLY) {
        alertMonster(monst);
    }
    // Even an ally, whose state is left alone, waits these 100 ticks before it acts.
    monst->ticksUntilTurn = 100;
    for (Creature *teammate = firstMonster(); teammate != nullptr; teammate = teammate->nextCreature) {
        if (teammate == monst || !monstersAreTeammates(monst, teammate) || teammate->creatureMode != MODE_NORMAL) {
            continue;
        }
        // Only teammates that were resting or roaming are held back, and one already waiting
        // longer than 100 ticks keeps its longer wait.
        if (teammate->creatureState == STATE_SLEEPING || teammate->creatureState == STATE_WANDERING) {
            teammate->ticksUntilTurn = std::max<int16_t>(100, teammate->ticksUntilTurn);
        }
        // The state is set to hunting before the update, so the teammate needs no lucky draw to
        // join in, and the update cannot reach its sleeping case and call wakeUp again. A teammate
        // too far off to perceive the player drops straight back to wandering.
        if (monst->creatureState != STATE_ALLY) {
            teammate->creatureState = STATE_HUNTING;
            updateMonsterState(teammate);
        }
    }
}

bool fleeingMonsterAwareOfPlayer(Creature *monst) {
    if (player.status[STATUS_INVISIBLE]) {
        return distanceBetween(monst->loc.x, monst->loc.y, player.loc.x, player.loc.y) < 2;
    }
    return inPlayersFieldOfView(monst);
}

// The other creature must be willing to attack the monster and be within FEAR_RANGE before any
// reason to flee counts. For a poisoner, 5 turns of poison at 2 a turn make 10 damage: it backs
// off from a victim with 9 hit points left, but not from one with 10.
bool monsterFleesFrom(Creature *monst, Creature *other) {
    if (!monsterWillAttackTarget(other, monst)
        || distanceBetween(monst->loc.x, monst->loc.y, other->loc.x, other->loc.y) > FEAR_RANGE) {
        return false;
    }
    // No use standing up to what cannot be hurt and can come at it.
    if ((other->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))
        && !(other->info.flags & BEHAVIOR_IMMOBILE)) {
        return true;
    }
    if ((monst->info.flags & BEHAVIOR_KEEPS_DISTANCE) || (other->info.abilityFlags & ABILITY_DIES_WHEN_ATTACKING)) {
        return true;
    }
    // A poisoner lets the poison finish its work.
    return (monst->info.abilityFlags & ABILITY_POISONS)
        && static_cast<int32_t>(other->status[STATUS_POISONED]) * other->poisonAmount > other->currentHP;
}

// The early returns settle monsters whose state has no history; the switch then handles losing or
// gaining the player, and the last part weighs health, fear and lost loot.
void updateMonsterState(Creature *monst) {
    if ((monst->info.flags & BEHAVIOR_ALWAYS_HUNTING) && monst->creatureState != STATE_ALLY) {
        monst->creatureState = STATE_HUNTING;
        return;
    }
    // Asked once and kept, because asking may draw a random number; a second call could give
    // another answer and would shift the draws that follow.
    const bool aware = awareOfTarget(monst, &player);
    if ((monst->info.flags & BEHAVIOR_IMMOBILE) && monst->creatureState != STATE_ALLY) {
        monst->creatureState = aware ? STATE_HUNTING : STATE_SLEEPING;
        return;
    }
    // Done before the switch, so that a permanent fleer never takes the wandering or hunting case.
    if (monst->creatureMode == MODE_PERM_FLEEING
        && (monst->creatureState == STATE_HUNTING || monst->creatureState == STATE_WANDERING)) {
        monst->creatureState = STATE_FLEEING;
    }
    const int16_t closestFearedEnemy = closestFearedEnemyDistance(monst);

    bool rememberIfAware = false; // where the state was settled by regaining the hunt or taking flight
    switch (monst->creatureState) {
    case STATE_WANDERING:
        // Awareness already asks a wanderer to stand in the player's view.
        if (aware && inPlayersFieldOfView(monst)) {
            alertMonster(monst);
            return;
        }
        break;
    case STATE_SLEEPING:
        if (aware) {
            wakeUp(monst);
            if (monst->creatureState == STATE_HUNTING || monst->creatureState == STATE_FLEEING) {
                rememberPlayer(monst);
            }
        }
        return;
    case STATE_HUNTING:
        if (!aware) {
            monst->creatureState = STATE_WANDERING;
            wanderToward(monst, monst->lastSeenPlayerAt.x, monst->lastSeenPlayerAt.y);
            return;
        }
        if (closestFearedEnemy <= FEARED_ENEMY_CLOSE) {
            monst->creatureState = STATE_FLEEING;
            rememberIfAware = true;
        }
        break;
    case STATE_ALLY:
        return;
    default:
        break;
    }

    // A hunter that fear has just put to flight skips this part, since its state is already
    // settled for the turn.
    if (!rememberIfAware) {
        const int16_t maxHP = monst->info.maxHP;
        // Two thresholds keep it from wavering. With 18 maximum hit points, flight starts at 4 or
        // fewer (18 / 4) and then lasts while it has 13 or fewer (54 / 4).
        if (fleesAtLowHealth(monst) && monst->currentHP <= 3 * maxHP / 4) {
            if (monst->creatureState == STATE_FLEEING || monst->currentHP <= maxHP / 4) {
                monst->creatureState = STATE_FLEEING;
            }
        } else if (monst->creatureMode == MODE_PERM_FLEEING) {
            // A thief that lost its loot comes back for more.
            if (monst->creatureState == STATE_FLEEING && (monst->info.abilityFlags & ABILITY_STEALS_ITEMS)
                && !monst->status[STATUS_FRIGHTENED] && monst->carriedItem == nullptr) {
                // The mode must change first: alertMonster reads it and would otherwise send the
                // thief fleeing again.
                monst->creatureMode = MODE_NORMAL;
                alertMonster(monst);
                rememberIfAware = true;
            }
        } else if (monst->creatureState == STATE_FLEEING) {
            // The feared enemy must be at least 3 cells off, one more than the distance that
            // starts the flight, and any fright must have worn off.
            if (closestFearedEnemy > FEARED_ENEMY_CLOSE && !monst->status[STATUS_FRIGHTENED]) {
                monst->creatureState = STATE_HUNTING;
            } else if (fleesAtLowHealth(monst) && !monst->status[STATUS_FRIGHTENED]
                       && monst->currentHP >= 3 * maxHP / 4) {
                if ((monst->bookkeepingFlags & BK_FOLLOWER) && monst->leader == &player) {
                    monst->creatureState = STATE_ALLY;
                } else {
                    alertMonster(monst);
                }
            }
            rememberIfAware = true;
        }
    }

    // A monster that is not aware keeps the old position, which is where it will go looking.
    if (aware && (rememberIfAware || monst->creatureState == STATE_HUNTING
                  || monst->creatureState == STATE_FLEEING)) {
        rememberPlayer(monst);
    }
}
