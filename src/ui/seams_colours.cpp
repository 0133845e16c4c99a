// Stand-in for what the display code reads but another part builds: the
// appearance of a map cell. Weak, so the real definition wins at link time.
#include "ui/cell_appearance.h"

// TODO(ui): the real composition of a map cell; until then a blank on black.
[[gnu::weak]] void getCellAppearance(int16_t, int16_t, uint16_t *returnChar,
                                     Color *returnForeColor, Color *returnBackColor) {
    *returnChar = ' ';
    *returnForeColor = Color{};
    *returnBackColor = Color{};
}
