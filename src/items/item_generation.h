// Item generation: a request (any item, a potion of a random kind, a war
// axe) made into a concrete item with its enchantments, curses, runics and
// charges. Every draw is on the substantive stream, in the order the
// functions below state, since a level's contents follow from its seed.
#pragma once

#include <cstdint>
#include <span>

#include "items/item.h"

// The category weights used by pickItemCategory, in their drawing order.
struct ItemCategoryWeight {
    uint16_t category;
    int16_t weight;
};
constexpr ItemCategoryWeight itemCategoryWeights[NUMBER_ITEM_CATEGORIES] = {
    {GOLD, 50}, {SCROLL, 42}, {POTION, 52}, {STAFF, 3}, {WAND, 3}, {WEAPON, 10}, {ARMOR, 8},
    {FOOD, 2}, {RING, 3}, {CHARM, 2}, {AMULET, 0}, {GEM, 0}, {KEY, 0},
};

// One category of the mask (0: all), drawn by weight; a mask holding only
// weightless categories comes back unchanged, with no draw.
uint16_t pickItemCategory(uint16_t categoryMask);
// A row of the table drawn by frequency (negative frequencies count as 0).
int16_t chooseKind(std::span<const ItemKind> table);
// An index drawn by weight; 0 without a draw when there are no weights.
int16_t lotteryDraw(std::span<const int16_t> weights);
// A monster class for slaying weapons and immunity armour, by the classes'
// frequencies, leaving out those whose deepest depth lies above this one.
int16_t chooseVorpalEnemy();
// Makes the item into one of the mask (0: all) and kind (negative: random).
void makeItemInto(Item *theItem, uint16_t categoryMask, int16_t kind);
