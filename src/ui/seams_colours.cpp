// Stand-ins for what the colour and display code reads but others build:
// the map's cells and light, and the appearance of a map cell. Each is weak,
// so the real definition wins at link time.
#include "dungeon/map.h"
#include "ui/cell_appearance.h"

// TODO(map): the map of the current depth.
[[gnu::weak]] MapCell pmap[MAP_WIDTH][MAP_HEIGHT];
// TODO(map): the light on each cell.
[[gnu::weak]] TransientCell tmap[MAP_WIDTH][MAP_HEIGHT];

// TODO(ui): the real composition of a map cell; until then a blank on black.
[[gnu::weak]] void getCellAppearance(int16_t, int16_t, uint16_t *returnChar,
                                     Color *returnForeColor, Color *returnBackColor) {
    *returnChar = ' ';
    *returnForeColor = Color{};
    *returnBackColor = Color{};
}
