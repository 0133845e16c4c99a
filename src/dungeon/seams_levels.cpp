// Stand-ins for the machine functions level assembly calls, until machines
// are built; a real definition elsewhere replaces each at link time.
#include "dungeon/machines.h"

[[gnu::weak]] void addMachines() {
    // TODO(machines): build the reward rooms of the depth
}

[[gnu::weak]] void runAutogenerators(bool) {
    // TODO(machines): decorations, traps and lesser machines by the autogenerator catalog
}
