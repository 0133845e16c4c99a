// How monsters notice their targets and which behaviour state they are in:
// perceived distance (by scent, or by sight for those that cannot follow a
// trail), awareness against the player's stealth, waking, alarm and fear.
// updateMonsterState (monsters.h) runs once per monster turn; the team and
// line tests below are shared with the monster turn and the bolts.
#pragma once

#include <cstdint>

struct Creature;

// Fear and flight, in hit points and cells.
constexpr int16_t FEARED_ENEMY_SEARCH_START = 108; // map width plus height: nobody that far
constexpr int16_t FEARED_ENEMY_CLOSE = 2;          // a feared enemy this near puts a hunter to flight
constexpr int16_t FEAR_RANGE = 3;                  // a monster weighs fleeing from what is this near
constexpr int16_t PERCEIVED_DISTANCE_CAP = 1000;

// The distance (0-1000) at which the observer perceives the target.
int16_t awarenessDistance(Creature *observer, Creature *target);
// Whether the observer notices the target this turn; may draw rand_percent(25).
bool awareOfTarget(Creature *observer, Creature *target);
// Rouses a monster (hunting, or fleeing in permanent-flee mode) and its team.
void wakeUp(Creature *monst);
// Hunting (fleeing in permanent-flee mode), knowing where the player is.
void alertMonster(Creature *monst);
// Whether a fleeing monster knows where the player is.
bool fleeingMonsterAwareOfPlayer(Creature *monst);
// Whether the monster would rather run from the other creature.
bool monsterFleesFrom(Creature *monst, Creature *other);
// Whether one of the monster's bolts leaves entangling terrain along its path.
bool monsterCanShootWebs(const Creature *monst);

// Whether a bolt from the first cell would come to a stop on the second.
bool openPathBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Whether no cell of the line from the monster up to (x2, y2) is one it avoids.
bool traversiblePathBetween(Creature *monst, int16_t x2, int16_t y2);
