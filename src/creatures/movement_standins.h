// Functions of other parts of the game that the monster turn and movement
// call: monster magic and allies, the monster terrain rules and creature
// flashes. Declared here until their own headers exist; their weak
// stand-ins live in */movement_standins.cpp.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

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

// The monster's kind submerges and may do so in its cell now.
bool monsterCanSubmergeNow(const Creature *monst);

// Asks for the creature to flash in the colour at the end of the turn.
void flashMonster(Creature *monst, const Color *theColor, int16_t strength);
