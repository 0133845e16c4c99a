// The paragraph the player reads on examining a creature: what it is, how
// dangerous it is to the player now and the player to it, what the staffs
// and wands in the pack would do to it, what it carries and its traits.
// Numbers come from the live state and from what the player knows of the
// equipment. printMonsterDetails (monsters.h) shows it in a box.
#pragma once

#include <cstddef>

struct Creature;
struct Item;

// Room enough for the longest paragraph; a longer one is cut, never overrun.
constexpr size_t MONSTER_DETAILS_LENGTH = 5000;

// The paragraph, with colour escapes and its pronouns resolved, into buf of bufSize bytes.
void monsterDetails(char *buf, size_t bufSize, Creature *monst);
// What the staff or wand would do to the creature, as a sentence starting on
// a new line, into buf of bufSize bytes; false (and an empty text) when
// nothing is said: the kind is unknown, or the effect is not one described.
bool staffOrWandEffectOnMonsterDescription(char *buf, size_t bufSize, const Item *theItem, Creature *monst);
