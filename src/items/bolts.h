// Firing a bolt: its flight along the line, what it does to the creatures and
// cells it meets, its reflection and tunnelling, and the creature effects that
// bolts share with other magic (slowing, hasting, weakening, polymorph,
// beckoning). Every step draws from the game stream.
#pragma once

#include <cstdint>

#include "data/bolt_catalog.h"
#include "shell/game_state.h"

struct Creature;
struct Color;
struct Item;

// Fires the bolt from origin toward target; hideDetails draws it with a plain
// grey light (an unknown staff or wand). True when the player learned what
// the bolt is.
bool zap(Pos originLoc, Pos targetLoc, BoltType *theBolt, bool hideDetails);
// The bolt entering (x, y); true when it stops there.
bool updateBolt(BoltType *theBolt, Creature *caster, int16_t x, int16_t y, bool boltInView, bool alreadyReflected,
                bool *autoID, bool *lightingChanged);
// The bolt's effect where it stopped.
void detonateBolt(BoltType *theBolt, Creature *caster, int16_t x, int16_t y, bool *autoID);

bool projectileReflects(Creature *attacker, Creature *defender);
// Bends the path at kinkCell toward the target (or a random perimeter cell);
// returns the new path length.
int16_t reflectBolt(int16_t targetX, int16_t targetY, Pos listOfCoordinates[], int16_t kinkCell, bool retracePath);
bool tunnelize(int16_t x, int16_t y);
bool impermissibleKinkBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// True when the player declines the blink or would land in certain death.
bool playerCancelsBlinking(Pos originLoc, Pos targetLoc, int16_t maxDistance);
// Highlights (or, with erase, redraws) the first numCells cells of the path;
// returns how many it drew.
int16_t hiliteTrajectory(const Pos coordinateList[], int16_t numCells, bool eraseHiliting,
                         bool passThroughMonsters, const Color *hiliteColor);
// The spreading decrement of the crystal an obstruction bolt of the magnitude
// leaves: 75 x 0.8^m (m the magnitude, 0-40), at least 1.
int16_t obstructionCrystalDecrement(int16_t magnitude);
// The n-th cell (0-39) of the perimeter of the 11 x 11 square around (0, 0).
Pos perimeterCoords(int16_t n);

void slow(Creature *monst, int16_t turns);
void haste(Creature *monst, int16_t turns);
void weaken(Creature *monst, int16_t maxDuration);
// False when the creature cannot be polymorphed.
bool polymorph(Creature *monst);
// Pulls the creature toward (x, y) along a blink.
void beckonMonster(Creature *monst, int16_t x, int16_t y);
