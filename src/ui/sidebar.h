// The sidebar: the player's and the visible creatures', items' and terrain's
// entries in columns 0-19, redrawn as a whole, and the labelled bars its
// panels (and the loading screens) are drawn with.
#pragma once

#include <cstdint>

struct Color;

// Redraws the whole sidebar; focus (-1, -1) for none.
void refreshSideBar(int16_t focusX, int16_t focusY, bool focusedEntityMustGoFirst);
// A 20-cell bar at (x, y) filled amtFilled / amtMax with the label centred on it.
void printProgressBar(int16_t x, int16_t y, const char *barLabel, int32_t amtFilled, int32_t amtMax,
                      const Color *fillColor, bool dim);
