// Keys: where a key works (its slots: a cell, or any cell of a machine, on
// the depth the key was made on), which key is on a cell, and the terrain
// that gives way when its key is taken off.
#pragma once

#include <cstdint>

struct Item;

// The item is a key made on this depth with a slot at (x, y) or at (x, y)'s machine.
bool keyMatchesLocation(const Item *theItem, int16_t x, int16_t y);
// A key for (x, y) carried by the player standing there, lying there, or
// carried by the monster standing there, in that order; nullptr when none.
Item *keyOnTileAt(int16_t x, int16_t y);
