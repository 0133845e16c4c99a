// Stand-ins for the machine and vision functions level assembly calls, until
// those parts are built; a real definition elsewhere replaces each at link time.
#include "dungeon/machines.h"
#include "dungeon/vision.h"

[[gnu::weak]] void addMachines() {
    // TODO(machines): build the reward rooms of the depth
}

[[gnu::weak]] void runAutogenerators(bool) {
    // TODO(machines): decorations, traps and lesser machines by the autogenerator catalog
}

[[gnu::weak]] void getFOVMask(int8_t[MAP_WIDTH][MAP_HEIGHT], int16_t, int16_t, FixedPoint, uint32_t, uint32_t, bool) {
    // TODO(vision): shadow-casting field of view; until then nothing is seen from anywhere
}

[[gnu::weak]] void updateVision(bool) {
    // TODO(vision): the player's field of view, visibility and discovery
}

[[gnu::weak]] void storeMemories(int16_t, int16_t) {
    // TODO(vision): remember the cell's appearance and flags
}
