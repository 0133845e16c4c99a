// What the descriptions of cells and monsters ask of the item kind tables
// whether the player knows an item's kind, the bolt of a staff or wand, and
// how many kinds a category has.
#pragma once

#include <cstdint>

#include "data/bolt_catalog.h"

struct Item;

// The player knows the item's kind (its kind table row is identified).
bool itemKindIdentified(const Item *theItem);
// The bolt of a staff's or wand's kind; BOLT_NONE for anything else.
int16_t boltForItem(const Item *theItem);
BoltEffect boltEffectForItem(const Item *theItem);
// The rows of the category's kind table; 0 for gold, the amulet and gems.
int16_t itemKindCount(uint16_t category);
