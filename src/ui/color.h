// The colour record and all colour arithmetic. A Color carries random spreads
// that are rolled each time it is drawn, and a flag that keeps cells painted
// with it shimmering while the game waits. Arithmetic works in place on the
// first argument, never clamps, and divides (truncating) after multiplying.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

struct Color {
    int16_t red;           // nominally 0-100; lights and flashes go far higher,
    int16_t green;         // negative values darken when added
    int16_t blue;
    int16_t redRandom;     // the most that may be added to each component
    int16_t greenRandom;
    int16_t blueRandom;
    int16_t sharedRandom;  // the most that may be added to all three alike
    bool dances;           // cells baked with it keep re-rolling while idle
};

constexpr int NUMBER_TERRAIN_RANDOM_VALUES = 8;

// Each map cell's eight fixed values in 0-1000 that fix its terrain colours;
// filled once per game on the cosmetic stream, nudged by the shimmer.
extern int16_t terrainRandomValues[MAP_WIDTH][MAP_HEIGHT][NUMBER_TERRAIN_RANDOM_VALUES];

// field = field * multiplier's field / 100, all seven numeric fields.
void applyColorMultiplier(Color *baseColor, const Color *multiplierColor);
// field = (other * weight + field * (100 - weight)) / 100; dancing is contagious.
void applyColorAverage(Color *baseColor, const Color *newColor, int16_t averageWeight);
// field += other * weight / 100.
void applyColorAugment(Color *baseColor, const Color *augmentingColor, int16_t augmentWeight);
// field = field * scalar / 100.
void applyColorScalar(Color *baseColor, int16_t scalar);
// Each numeric field clamped to [lowerBound, upperBound].
void applyColorBounds(Color *baseColor, int16_t lowerBound, int16_t upperBound);
// Pull the components toward their grey average by percent.
void desaturate(Color *baseColor, int16_t percent);
// Translate, then rescale so red + green + blue sums to 3 x multiplier; drops the spreads.
void normColor(Color *baseColor, int16_t aggregateMultiplier, int16_t colorTranslation);
// Perceived difference of two colours' components: squared differences
// weighted by how bright each primary looks; spreads are ignored.
double colorDifference(const Color *a, const Color *b);
// Moves the foreground toward black or white until it reads against the
// background; returns whether it was changed.
bool separateColors(Color *foreColor, const Color *backColor);
// A random value within percent of the input, on the current stream.
int16_t randomizeByPercent(int16_t input, int16_t percent);
// Red, green and blue each randomized by percent, one draw each, in that order.
void randomizeColor(Color *baseColor, int16_t percent);
void swapColors(Color *color1, Color *color2);
// Roll the random spreads into the base components; the spreads become 0.
void bakeColor(Color *theColor);
void colorFromComponents(Color *color, const int8_t rgb[3]);
// Roll the colour once into three components clamped to 0-100.
void storeColorComponents(int8_t components[3], const Color *color);

// One step at percent (0-100) of a cross-fade between two cell appearances.
void blendAppearances(const Color *fromForeColor, const Color *fromBackColor, uint16_t fromChar,
                      const Color *toForeColor, const Color *toBackColor, uint16_t toChar,
                      Color *retForeColor, Color *retBackColor, uint16_t *retChar,
                      int16_t percent);

// The multiplier that lights a colour as the light on map cell (x, y) does.
void colorMultiplierFromDungeonLight(int16_t x, int16_t y, Color *editColor);
// Lights above 150 grow only with the square root.
int16_t adjustedLightValue(int16_t x);

// Sets the six depth colours for rogue.depth (called on entering a depth).
void updateColors();
// Fixes both colours' spreads from the cell's terrainRandomValues and sets or
// clears the cell's COLORS_DANCE flag.
void bakeTerrainColors(Color *foreColor, Color *backColor, int16_t x, int16_t y);
