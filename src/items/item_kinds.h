// The kind tables as item code reads them: which table a category uses, the
// new game's flavour shuffle (which also forgets what the last game
// identified and called), and the small questions asked of an item's
// category and kind.
#pragma once

#include <cstdint>
#include <span>

#include "items/item.h"

// The kind table of one of the first nine categories; empty for gold, the
// amulet, gems and keys (the key table is consulted by name).
std::span<ItemKind> tableForItemCategory(uint16_t category);
// The row of the item's kind (keys included), or nullptr for a category
// without a table or a kind outside it.
ItemKind *itemKindOf(const Item *theItem);
// A kind's per-game state back to unknown and unnamed.
void resetItemTableEntry(ItemKind *kind);
// The details screen's text of any category and kind ("" for an unknown one).
const char *itemKindDescription(uint16_t category, int16_t kind);
// The category in a word ("potion", "armor"); "unknown" for anything but one category bit.
const char *itemCategoryName(uint16_t category);
// The kind's name in its table ("dagger", "telepathy"); "gold", "amulet" and
// "lumenstone" for the kinds without a table; "unknown" for an unknown kind.
const char *itemKindName(uint16_t category, int16_t kind);

// Weapons, armour, potions, scrolls, staffs, wands, rings and charms.
bool itemCanBeCalled(const Item *theItem);
// A weapon, armour, staff, ring or charm that is not part of a quiver.
bool itemIsSwappable(const Item *theItem);
// Staffs: the maximum charges are known; anything else: identified.
bool enchantLevelKnown(const Item *theItem);
// Wands: the charges; anything else: enchant1.
int16_t effectiveEnchantLevel(const Item *theItem);
