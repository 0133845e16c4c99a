// Stand-ins for the location descriptions the flavour line uses before they
// land; each is weak, so the real definition replaces it.
#include <cstdio>

#include "actions/location_descriptions.h"
#include "creatures/creature.h"
#include "dungeon/map.h"

namespace {

constexpr int DESCRIPTION_BUFFER_LENGTH = 400; // what callers of describeLocation provide

} // namespace

// TODO(descriptions): the flavour text of the cell's top layer, as the
// location descriptions will give it.
[[gnu::weak]] const char *tileFlavor(int16_t x, int16_t y) {
    return tileCatalog[pmap[x][y].layers[highestPriorityLayer(x, y, false)]].flavorText;
}

// TODO(descriptions): the sentence for any cell; until then only the
// player's own cell is described, as it is while levitating.
[[gnu::weak]] void describeLocation(char *buf, int16_t x, int16_t y) {
    buf[0] = '\0';
    if (player.loc.x == x && player.loc.y == y) {
        const TileType &top = tileCatalog[pmap[x][y].layers[highestPriorityLayer(x, y, false)]];
        if (player.status[STATUS_LEVITATING]) {
            std::snprintf(buf, DESCRIPTION_BUFFER_LENGTH, "you are hovering above %s.", top.description);
        } else {
            std::snprintf(buf, DESCRIPTION_BUFFER_LENGTH, "%s", tileFlavor(x, y));
        }
    }
}
