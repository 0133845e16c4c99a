// Throwing items and choosing targets: the throw command, the flight of a
// thrown object (also for monsters that hurl), and the targeting cursor.
// The targeting dialogue draws only on the cosmetic stream and never changes
// the game; during playback it asks nothing and takes the recorded click.
// (throwCommand, moveCursor and nextTargetAfter are declared in items.h.)
#pragma once

#include <cstdint>

#include "shell/game_state.h"

struct Creature;
struct Color;
struct Item;

// How far the player throws: 2 x max(strength - weakness, 14) - 12 cells.
int16_t maxThrowDistance();
// The flight and landing of one thrown object.
void throwItem(Item *theItem, Creature *thrower, Pos targetLoc, int16_t maxDistance);
// Only weapons hit; true on a hit.
bool hitMonsterWithProjectileWeapon(Creature *thrower, Creature *monst, Item *theItem);
// The targeting cursor; true when a target was chosen (into returnLoc).
bool chooseTarget(Pos *returnLoc, int16_t maxDistance, bool stopAtTarget, bool autoTarget, bool targetAllies,
                  bool passThroughCreatures, const Color *trajectoryColor);
// Playback: the next recorded event taken as a click, as a map cell.
void pullMouseClickDuringPlayback(Pos *returnLoc);
