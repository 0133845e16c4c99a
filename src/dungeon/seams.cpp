// Stand-ins for dungeon functions not built yet (lighting, machines);
// each is weak, so the real definition replaces it at link time.
#include "dungeon/lighting.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"

// Fully lit: what every cell reads as until the lighting lands.
constexpr int16_t STAND_IN_LIGHT = 100;

[[gnu::weak]] void addMachines() {
    // TODO(machines): build the reward rooms of the depth
}

[[gnu::weak]] void runAutogenerators(bool) {
    // TODO(machines): decorations, traps and lesser machines by the autogenerator catalog
}

[[gnu::weak]] void analyzeMap(bool) {
    // TODO(machines): loops, chokepoints and gate sites
}
