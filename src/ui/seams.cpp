// Stand-ins for screen-effect and sidebar functions not built yet; each is
// weak, so the real definition replaces it at link time.
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

// TODO(screen-effects): the expanding, fading ring of colour.
[[gnu::weak]] void colorFlash(const Color *, uint32_t, uint32_t, int16_t, int16_t, int16_t, int16_t) {}

// TODO(screen-effects): the flashes; until then none are shown.
[[gnu::weak]] void displayMonsterFlashes(bool) {}

[[gnu::weak]] void flashCreatureAlert(Creature *, const char *, const Color *, const Color *) {
    // TODO(screen-effects): the text flashed over the creature
}

// TODO(screen-effects): the dissolving message; until then nothing is shown.
[[gnu::weak]] void flashTemporaryAlert(const char *, int16_t) {}
