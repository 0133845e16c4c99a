// The one-line description of what the player knows of a map cell, shown on
// the flavour line under the cursor.
#pragma once

#include <cstdint>

// Writes the description of map cell (x, y) to the flavour line.
void printLocationDescription(int16_t x, int16_t y);

// The sentence describing map cell (x, y) into buf (400 bytes or more), or an empty text.
void describeLocation(char *buf, int16_t x, int16_t y);
// The flavour text of the cell's top layer.
const char *tileFlavor(int16_t x, int16_t y);
