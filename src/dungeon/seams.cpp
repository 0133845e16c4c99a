// Stand-ins for dungeon functions not built yet (lighting, machines);
// each is weak, so the real definition replaces it at link time.
#include "dungeon/lighting.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"

// TODO(lighting): set by the lighting pass (updateDisplayDetail); until then every cell is plain (0).
[[gnu::weak]] int8_t displayDetail[MAP_WIDTH][MAP_HEIGHT];

// Fully lit: what every cell reads as until the lighting lands.
constexpr int16_t STAND_IN_LIGHT = 100;

[[gnu::weak]] void updateLighting() {
    // TODO(lighting): paint terrain, creature and miner's lights; meanwhile every cell is lit and unshadowed
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            for (int c = 0; c < 3; c++) {
                tmap[i][j].oldLight[c] = tmap[i][j].light[c];
                tmap[i][j].light[c] = STAND_IN_LIGHT;
            }
            pmap[i][j].flags &= ~IN_SHADOW;
        }
    }
}

[[gnu::weak]] void updateMinersLightRadius() {
    // TODO(lighting): the miner's light from depth, light ring, darkness and water
}

[[gnu::weak]] bool playerInDarkness() {
    return false; // TODO(lighting): compare the player's cell light with the miner's light colour
}

[[gnu::weak]] void animateFlares(Flare **, int16_t) {
    // TODO(lighting): animate and free the flares of the turn
}

// TODO(lighting): append a fading flare of the light to rogue.flares.
[[gnu::weak]] void createFlare(int16_t, int16_t, int16_t) {}

[[gnu::weak]] void deleteAllFlares() {
    // TODO(lighting): free every flare and empty the flare list
}

[[gnu::weak]] void addMachines() {
    // TODO(machines): build the reward rooms of the depth
}

[[gnu::weak]] void runAutogenerators(bool) {
    // TODO(machines): decorations, traps and lesser machines by the autogenerator catalog
}

[[gnu::weak]] void analyzeMap(bool) {
    // TODO(machines): loops, chokepoints and gate sites
}
