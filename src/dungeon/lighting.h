// Lighting: every cell's light (tmap), painted each vision update from glowing
// terrain, glowing creatures and the player's miner's light; the shadow and
// darkness the player stands in; and flares, the short bursts of light that
// swell or fade over a few frames at the end of a turn. Painting draws from the
// current random stream (flicker of radius and colour), so the number of lights
// painted is part of a game's draws.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

struct Flare;
struct LightSource;

// The three light components of every cell, for a lighting pass undone afterwards.
using LightBackup = int16_t[MAP_WIDTH][MAP_HEIGHT][3];

// Adds one light at (x, y) to tmap; true when some cell it lit is seen in
// any way (VISIBLE, IN_FIELD_OF_VIEW, clairvoyant or telepathic).
bool paintLight(const LightSource *theLight, int16_t x, int16_t y, bool isMinersLight, bool maintainShadows);
void updateLighting();           // every cell's light, from terrain, creatures and the miner's light
// The same, given the player's field of view just cast from where the player
// stands, over terrain alone and reaching every cell (as updateVision casts
// it): the miner's light, when its own reach takes in the whole map, sees
// exactly those cells and need not cast its own.
void updateLighting(const int8_t playerSight[MAP_WIDTH][MAP_HEIGHT]);
void updateDisplayDetail();      // displayDetail from the light painted so far
void updateMinersLightRadius();  // after a change of depth radius, darkness, water or light ring
bool playerInDarkness();         // the light at the player is below the miner's light colour
void backUpLighting(LightBackup lights);
void restoreLighting(const LightBackup lights);
void recordOldLights();          // oldLight = light, every cell

// A flare of the light catalog's row lightIndex at (x, y), fading this turn.
void createFlare(int16_t x, int16_t y, int16_t lightIndex);
// A flare of the light (not added to rogue.flares); a changeRate of 0 counts as 1.
Flare *newFlare(const LightSource *theLight, int16_t x, int16_t y, int16_t changeRate, int16_t limit);
// One animation step; false once the flare has run its course.
bool updateFlare(Flare *theFlare);
// Paints the flare's light at its strength; true when the player could see some of it.
bool drawFlareFrame(Flare *theFlare);
// Animates the flares together until none is active, freeing each as it ends.
void animateFlares(Flare **flares, int16_t count);
void deleteAllFlares();          // frees every flare; the flare array itself stays
