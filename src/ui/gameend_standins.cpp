// Stand-ins for the screen effects the end of a game calls; each is weak, so
// the real definition replaces it at link time.
#include "data/colors.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

// TODO(screen-effects): the swirling fade; until then the screen goes dark at
// once, all but the message rows, which stay readable as the fade keeps them.
[[gnu::weak]] void funkyFade(cellDisplayBuffer, const Color *, const Color *, int16_t, int16_t, int16_t, bool) {
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = MESSAGE_LINES; y < SCREEN_HEIGHT; y++) {
            plotCharWithColor(' ', x, y, &black, &black);
        }
    }
}
