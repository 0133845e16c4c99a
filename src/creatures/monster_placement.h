// Putting creatures on cells and taking them off: every change of cell goes
// through setMonsterLocation (or moveMonster, or the player's step), which
// keeps HAS_PLAYER and HAS_MONSTER in step; teleporting, finding a free cell
// nearby, the passability tests shared by the path-finders, dropping a
// carried item, unlinking from a chain, and the fade-in of a new arrival.
#pragma once

#include <cstdint>

struct Creature;

// Moves the creature to the cell and applies what the cell does to it.
void setMonsterLocation(Creature *monst, int16_t newX, int16_t newY);
// To (x, y), or with x or y off the map to a random cell out of its own
// sight (none qualifying: it stays); monsters then pick a new destination.
void teleport(Creature *monst, int16_t x, int16_t y, bool respectTerrainAvoidancePreferences);
// The nearest empty cell the monster would enter, by growing Manhattan
// radius, scanning columns and rows in shuffled order when asked; (-1, -1) when none.
void findAlternativeHomeFor(Creature *monst, int16_t *x, int16_t *y, bool chooseRandomly);
// Does not block movement, or is a secret whose discovered form does not.
bool isPassableOrSecretDoor(int16_t x, int16_t y);
// The straight line reaches (x2, y2) without a blocking cell flag on the way
// or at the end, nor blocking terrain before the end.
bool specifiedPathBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t blockingTerrain,
                          uint32_t blockingFlags);
// Unlinks the creature from the chain that starts at the head record; false when it was not there.
bool removeMonsterFromChain(Creature *monst, Creature *chainHead);
// Flashes the creature in its cell's background colour, so it seems to appear.
void fadeInMonster(Creature *monst);
void clearStatus(Creature *monst); // every status and its maximum to 0
