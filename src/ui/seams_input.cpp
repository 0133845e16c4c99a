// Stand-in for the creature flashes the event fetcher shows before it waits;
// weak, so the real one replaces it.
#include "ui/screen_effects.h"

// TODO(screen-effects): the flashes; until then none are shown.
[[gnu::weak]] void displayMonsterFlashes(bool) {}
