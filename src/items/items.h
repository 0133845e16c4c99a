// Functions on items: finding them, naming them, their magic polarity.
#pragma once

#include <cstdint>

struct Item;

// The floor item lying on the cell, or nullptr.
Item *itemAtLoc(int16_t x, int16_t y);
// The polarity glyph of an item whose magic is known (10739 good, 10738 bad,
// 9792 the amulet), else 0.
uint16_t itemMagicChar(const Item *theItem);

// The items of a new level, kept out of sight of (x, y) where possible.
void populateItems(int16_t upstairsX, int16_t upstairsY);
// 1 good, -1 bad, 0 none.
int16_t itemMagicPolarity(const Item *theItem);
