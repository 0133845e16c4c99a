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

// A new item of the category (or any of a mask) and kind (-1 random); the caller owns it.
Item *generateItem(uint16_t theCategory, int16_t theKind);
// Onto the floor at (x, y); x or y below 1 means a random location.
Item *placeItem(Item *theItem, int16_t x, int16_t y);
Item *addItemToPack(Item *theItem);
bool equipItem(Item *theItem, bool force, Item *unequipHint);
void identify(Item *theItem);
void deleteItem(Item *theItem);
void shuffleFlavors();
void updateRingBonuses();
void recalculateEquipmentBonuses();
