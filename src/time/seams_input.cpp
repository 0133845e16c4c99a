// Stand-in for the flavour line of the player's own cell, which the help
// screen redraws when it closes; weak, so the real one replaces it.
#include "time/status_effects.h"

// TODO(status-effects): the description of the player's cell; until then the line stays as it was.
[[gnu::weak]] void updateFlavorText() {}
