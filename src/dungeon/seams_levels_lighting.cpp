// Stand-in for the lighting function the level transitions call.
#include "dungeon/lighting.h"

[[gnu::weak]] void deleteAllFlares() {
    // TODO(lighting): free every flare and empty the flare list
}
