// The inventory window (displayInventory, declared in items.h): the pack as a
// column of buttons along the right edge of the map, the item prompt every
// command asks through, the detail panel with its action buttons, the text
// that tells everything the game knows about an item, and the screen of
// discovered kinds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/display_buffer.h"

struct Item;

// The bytes itemDetails may write, terminator included.
constexpr size_t ITEM_DETAILS_LENGTH = 3000;

// Asks for a pack item with the prompt on the message line; nullptr when the
// pack is empty, the choice was cancelled or not a pack letter, or an action
// was carried out from the detail panel. Nothing is recorded: the command
// records its keys once it knows it will go ahead.
Item *promptForItemOfType(uint16_t categoryMask, uint32_t requiredFlags, uint32_t forbiddenFlags,
                          const char *prompt, bool allowInventoryActions);

// The item's panel at (x, y) with the width given; with includeButtons the
// actions it allows as buttons. Returns the key of the action chosen ('a',
// 'e', 'r', 'd', 't', 'c', 'R', or 'j' and 'k' for the next and previous
// item), or -1 when the panel was dismissed.
int32_t printCarriedItemDetails(Item *theItem, int16_t x, int16_t y, int16_t width, bool includeButtons);

// Everything the game knows about the item, into buf (bufSize bytes; never
// more is written).
void itemDetails(char *buf, size_t bufSize, Item *theItem);

// One category's column of kinds on the discoveries screen, from (x, y).
void printDiscoveries(uint16_t category, int16_t count, uint16_t itemCharacter, int16_t x, int16_t y,
                      cellDisplayBuffer dbuf);
