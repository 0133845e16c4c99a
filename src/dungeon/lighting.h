// Lighting: the light catalog, flares and the lighting pass.
#pragma once

void deleteAllFlares();   // frees every flare; the flare array itself stays

#include <cstdint>
struct Flare;
void updateLighting();           // every cell's light, from terrain, creatures and the miner's light
void updateMinersLightRadius();  // after a change of depth radius, darkness, water or light ring
bool playerInDarkness();
void animateFlares(Flare **flares, int16_t count);
// A flare of the light catalog's row lightIndex at (x, y), fading this turn.
void createFlare(int16_t x, int16_t y, int16_t lightIndex);
