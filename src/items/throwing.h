// Throwing items and choosing targets: the throw command, the flight of a
// thrown object (also for monsters that hurl), and the targeting cursor.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

struct Creature;
struct Color;
struct Item;

// The flight and landing of one thrown object.
void throwItem(Item *theItem, Creature *thrower, Pos targetLoc, int16_t maxDistance);
// Only weapons hit; true on a hit.
bool hitMonsterWithProjectileWeapon(Creature *thrower, Creature *monst, Item *theItem);
// The targeting cursor; true when a target was chosen (into returnLoc).
bool chooseTarget(Pos *returnLoc, int16_t maxDistance, bool stopAtTarget, bool autoTarget, bool targetAllies,
                  bool passThroughCreatures, const Color *trajectoryColor);
