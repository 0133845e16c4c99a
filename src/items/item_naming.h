// What the player is told about an item beyond its name (declared in
// items.h, with its worth in the score): the inscribe prompt and the glyph of
// its detected magic.
#pragma once

#include <cstdint>

struct Item;

// Asks for an inscription and stores it; true when one was entered (the keys
// are the caller's to record). Cancelling keeps the old one.
bool inscribeItem(Item *theItem);
// The item's magic was detected and its category can carry magic (not food,
// gold, the amulet, gems or keys).
bool displayMagicCharForItem(const Item *theItem);
// -1 malevolent, 1 benevolent, 0 no polarity: the polarity of a whole kind.
int16_t magicCharDiscoverySuffix(uint16_t category, int16_t kind);
