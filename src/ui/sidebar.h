// The sidebar: the player's and the visible creatures', items' and terrain's
// entries in columns 0-19, redrawn as a whole.
#pragma once

#include <cstdint>

// Redraws the whole sidebar; focus (-1, -1) for none.
void refreshSideBar(int16_t focusX, int16_t focusY, bool focusedEntityMustGoFirst);
