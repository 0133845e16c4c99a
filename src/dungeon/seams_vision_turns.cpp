// Stand-ins for the lighting, dungeon features and map analysis that the
// vision and turn code call, until those parts are built; a real definition
// elsewhere replaces each at link time.
#include "dungeon/features.h"
#include "dungeon/lighting.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"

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

[[gnu::weak]] bool spawnDungeonFeature(int16_t, int16_t, DungeonFeatureIndex, bool, bool) {
    return false; // TODO(features): spawn the feature's blob of tiles
}

[[gnu::weak]] void resetDFMessageEligibility() {
    // TODO(features): let each feature's message show again
}

[[gnu::weak]] void analyzeMap(bool) {
    // TODO(machines): loops, chokepoints and gate sites
}
