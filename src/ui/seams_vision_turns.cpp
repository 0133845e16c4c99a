// Stand-in for the creature alert flash, until the screen effects are built.
#include "ui/screen_effects.h"

[[gnu::weak]] void flashCreatureAlert(Creature *, const char *, const Color *, const Color *) {
    // TODO(screen-effects): the text flashed over the creature
}
