// The one-line description of what the player knows of a map cell, shown on
// the flavour line under the cursor.
#pragma once

#include <cstdint>

// Writes the description of map cell (x, y) to the flavour line.
void printLocationDescription(int16_t x, int16_t y);
