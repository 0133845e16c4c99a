// Making, chaining, finding and freeing items: a new item's defaults, the
// chains (a head record whose `next` is the first item), the floor item of a
// cell, and the pack's letters and counts.
#pragma once

#include <cstdint>

#include "items/item.h"

// A new item: zero everywhere but its colours (itemColor, white), glyph (&)
// and quantity (1). The caller owns it.
Item *initializeItem();
// At the head of the chain.
void addItemToChain(Item *theItem, Item *theChain);
// The item is in the pack.
bool itemIsCarried(const Item *theItem);
// The pack item under the letter, or nullptr.
Item *itemOfPackLetter(char letter);
