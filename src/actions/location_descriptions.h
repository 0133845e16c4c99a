// The one-line description of what the player knows of a map cell, shown on
// the flavour line under the cursor, and the names of items as such a
// sentence gives them. Descriptions are composed on the cosmetic stream and
// never mention a creature or an item the player cannot perceive.
#pragma once

#include <cstddef>
#include <cstdint>

struct Item;

// What a description buffer holds at most, terminator included.
constexpr size_t LOCATION_DESCRIPTION_LENGTH = 400;

// Writes the description of map cell (x, y) to the flavour line.
void printLocationDescription(int16_t x, int16_t y);

// The sentence describing map cell (x, y) into buf (400 bytes or more), or an empty text.
void describeLocation(char *buf, int16_t x, int16_t y);
// The description and the flavour text of the cell's top layer.
const char *tileText(int16_t x, int16_t y);
const char *tileFlavor(int16_t x, int16_t y);

// The item's name with its article, with details unless it is a weapon or
// armour; a hallucinating player (without omniscience) gets a random item's
// name instead. Never more than bufSize bytes are written.
void describedItemName(const Item *theItem, char *buf, size_t bufSize);
// The name, with article and without details, of an item of those values.
void describedItemBasedOnParameters(int16_t theCategory, int16_t theKind, int16_t theQuantity, char *buf,
                                    size_t bufSize);
// The name of a random kind of item, drawn on the cosmetic stream.
void describeHallucinatedItem(char *buf, size_t bufSize);
