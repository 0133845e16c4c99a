// How monsters move: the monster turn (monstersTurn and moveMonster are
// declared with the other monster functions in monsters.h), stepping toward
// a cell, following the scent, pathing to a creature, milling about, and
// swarming around a shared enemy so that more of a group can reach it.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

struct Creature;

// Steps toward the cell, trying the neighbours that still close in when the
// direct step is refused; true when the monster acted (moved or attacked).
bool moveMonsterPassivelyTowards(Creature *monst, Pos targetLoc, bool willingToAttackPlayer);
// The direction up the scent trail, repairing the trail around the monster
// once before giving up; -1 when there is none.
int16_t scentDirection(Creature *monst);
// No open neighbour of the cell holds a fresher scent.
bool isLocalScentMaximum(int16_t x, int16_t y);
// Heads for the creature: straight when the way is walkable, else down the
// creature's own distance map (made on demand).
void pathTowardCreature(Creature *monst, Creature *target);
// With the percent chance, a step in a random direction the monster does not avoid.
void monsterMillAbout(Creature *monst, int16_t movementChance);
// Free and willing to reposition itself around an enemy.
bool creatureEligibleForSwarming(const Creature *monst);
// The direction of a step that keeps the monster beside its enemy and makes
// room for a teammate that could not otherwise reach it; -1 when none.
int16_t monsterSwarmDirection(Creature *monst, Creature *enemy);

// Walks every creature of the level, the player first and then the monster
// chain: for (Creature *c = &player; c != nullptr; c = nextCreatureOfLevel(c)).
Creature *nextCreatureOfLevel(const Creature *current);
