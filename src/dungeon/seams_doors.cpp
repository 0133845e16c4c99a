// Stand-in for the flares of dungeon features, until the lighting lands.
#include "dungeon/lighting.h"

// TODO(lighting): append a fading flare of the light to rogue.flares.
[[gnu::weak]] void createFlare(int16_t, int16_t, int16_t) {}
