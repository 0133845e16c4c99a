// Stand-ins for dungeon functions not built yet (lighting, machines);
// each is weak, so the real definition replaces it at link time.
#include "data/blueprint_catalog.h"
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

// TODO(machines): the blueprint and autogenerator rows; until then both
// catalogs are empty rows, which nothing builds.
[[gnu::weak]] extern const std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> blueprintCatalog = {};
[[gnu::weak]] extern const std::array<AutoGenerator, AUTOGENERATOR_CATALOG_SIZE> autoGeneratorCatalog = {};
