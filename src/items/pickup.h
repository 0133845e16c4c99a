// Picking items up: how a new item joins the pack (stacking with its like,
// keeping or taking a letter, in category order), and the pack's size as a
// pickup counts it. addItemToPack and pickUpItemAt are declared in items.h.
#pragma once

#include <cstdint>

struct Item;

constexpr int16_t MAX_PACK_ITEMS = 26;

// Every weapon or lumenstone stack counts once, anything else by its quantity.
int16_t numberOfItemsInPack();
// A lumenstone joining one of its depth, or a thrown weapon its own quiver:
// neither adds to the pack's size.
bool itemWillStackWithPack(const Item *theItem);
// The merge of two stacks of one kind into `into`; `from` is freed.
void stackItems(Item *into, Item *from);
// The first free letter of a to z, or 0 when all 26 are taken.
char nextAvailableInventoryCharacter();
// A letter of a to z that no pack item uses.
bool inventoryLetterAvailable(char letter);
