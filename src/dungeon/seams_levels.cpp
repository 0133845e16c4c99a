// Stand-ins for the machine functions level assembly calls and the flare
// clean-up of a level start, until those parts are built; a real definition
// elsewhere replaces each at link time.
#include "dungeon/lighting.h"
#include "dungeon/machines.h"

[[gnu::weak]] void addMachines() {
    // TODO(machines): build the reward rooms of the depth
}

[[gnu::weak]] void runAutogenerators(bool) {
    // TODO(machines): decorations, traps and lesser machines by the autogenerator catalog
}

[[gnu::weak]] void deleteAllFlares() {
    // TODO(lighting): free every flare and empty the flare list
}
