// Stand-in for the colour flash of dungeon features, until the screen effects land.
#include "ui/screen_effects.h"

// TODO(screen-effects): the expanding, fading ring of colour.
[[gnu::weak]] void colorFlash(const Color *, uint32_t, uint32_t, int16_t, int16_t, int16_t, int16_t) {}
