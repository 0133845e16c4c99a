// Stand-ins for display functions the console layer calls whose real
// definitions are not yet in the game. Each is weak, so the real one wins.
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"

// TODO(display-buffer): mark every cell for redrawing and send it, after the
// console was given a new font.
[[gnu::weak]] void refreshScreen() {}

// TODO(cell-appearance): the shimmer step of dancing terrain colours.
[[gnu::weak]] void shuffleTerrainColors(int16_t, bool) {}
