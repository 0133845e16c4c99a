// Functions of other parts of the game that the monster turn and movement
// call: monster magic and allies, awareness and wandering, the monster terrain
// rules, the bolt line and creature flashes. Declared here until their own
// headers exist; their weak stand-ins live in */movement_standins.cpp.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"
#include "shell/game_state.h"

struct Creature;
struct Color;

// Monster magic: true when the monster summoned or cast (the caller charges the time).
bool monstUseMagic(Creature *monst);
// Blinks to a better cell of the map (uphill or down); true when it blinked.
bool monsterBlinkToPreferenceMap(Creature *monst, Grid preferenceMap, bool blinkUphill);
bool monsterBlinkToSafety(Creature *monst);
bool monsterSummons(Creature *monst, bool alwaysUse);

// Allies: the ally's turn, and the corpse it is absorbing (true: the turn was spent).
void moveAlly(Creature *monst);
bool updateMonsterCorpseAbsorption(Creature *monst);

// Awareness and wandering.
// No cell of the straight line from the monster to (x2, y2) is one it avoids.
bool traversiblePathBetween(Creature *monst, int16_t x2, int16_t y2);
// While the player is invisible only when adjacent; else when in the player's field of view.
bool fleeingMonsterAwareOfPlayer(Creature *monst);
void chooseNewWanderDestination(Creature *monst);
bool isValidWanderDestination(Creature *monst, int16_t wpIndex);

// The monster's kind submerges and may do so in its cell now.
bool monsterCanSubmergeNow(Creature *monst);

// The straight path from the cell after the origin through the target to the
// map's edge, ended by (-1, -1); returns the number of cells (0 when origin = target).
int16_t getLineCoordinates(Pos listOfCoordinates[], Pos originLoc, Pos targetLoc);

// Asks for the creature to flash in the colour at the end of the turn.
void flashMonster(Creature *monst, const Color *theColor, int16_t strength);
