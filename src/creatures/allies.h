// The player's allies: the ally's turn (following the scent, fighting near
// the player, fleeing on the ally safety map, its spells and blinks), when
// an ally runs, captives freed by walls that grew around them, the dead ally
// brought back from purgatory, and the lesson learned from a corpse.
// unAlly and resurrectAlly are declared with the other monster functions
// (creatures/monsters.h).
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

struct Creature;

// How far from the player an ally goes after an enemy: below this many cells,
// or below the rested reach while the player has just rested or searched.
constexpr int16_t ALLY_ENGAGEMENT_REACH = 4;
constexpr int16_t ALLY_RESTED_ENGAGEMENT_REACH = 10;
// Turns an ally stays at a corpse to learn from it.
constexpr int16_t CORPSE_ABSORPTION_TURNS = 20;

// The ally's turn, called by the monster turn.
void moveAlly(Creature *monst);
// The corpse the monster is absorbing; true when the turn was spent on it.
bool updateMonsterCorpseAbsorption(Creature *monst);

// Whether the ally should run from the closest enemy (nullptr: none).
bool allyFlees(Creature *ally, Creature *closestEnemy);
// A captive shackled in a cell that has become a wall goes free (and joins
// the player); true when one did.
bool freeCaptivesEmbeddedAt(int16_t x, int16_t y);
// The enemy an ally would go for: the nearest it will attack and can walk
// to; an invisible one is noticed a third of the time. nullptr when none.
Creature *closestEnemyOfAlly(Creature *ally);
// The map an ally blinks down toward its enemies by: 0 on every enemy it
// could go for that is no farther than the closest one (that one included),
// walking distances from them elsewhere; walls and cells it avoids stay 0
// and are never entered.
void allyEnemyMap(Creature *ally, Creature *closestEnemy, Grid enemyMap);
