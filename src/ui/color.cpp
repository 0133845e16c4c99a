// Colour arithmetic, the depth colours and the baking of terrain colours.
#include "ui/color.h"

#include <algorithm>
#include <array>

#include "core/fixed_point.h"
#include "core/random.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

// Per cell, baking reads values 0-2 for the foreground's red, green and blue spreads, 3-5 for the
// background's, then 6 and 7 for the shared spread of each.
int16_t terrainRandomValues[MAP_WIDTH][MAP_HEIGHT][NUMBER_TERRAIN_RANDOM_VALUES];

namespace {

// The seven numeric fields in order, so every per-field rule is one loop.
constexpr int NUMERIC_FIELDS = 7;

int16_t *numericFields(Color *color, int index) {
    int16_t *fields[NUMERIC_FIELDS] = {&color->red, &color->green, &color->blue,
                                       &color->redRandom, &color->greenRandom,
                                       &color->blueRandom, &color->sharedRandom};
    return fields[index];
}

int16_t numericField(const Color *color, int index) {
    return *numericFields(const_cast<Color *>(color), index);
}

int16_t clampComponent(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, 0, 100));
}

} // namespace

// A multiplier of 100 is neutral, and 50 by 180 gives 50 x 180 / 100 = 90. Results are not clamped
// and may pass 100; `dances` is untouched.
void applyColorMultiplier(Color *baseColor, const Color *multiplierColor) {
    for (int i = 0; i < NUMERIC_FIELDS; i++) {
        int16_t *field = numericFields(baseColor, i);
        *field = static_cast<int16_t>(int32_t{*field} * numericField(multiplierColor, i) / 100);
    }
}

// Weight 0 keeps the base fields and 100 replaces them. `dances` is sticky: blending with a
// dancing colour makes the base dance even at weight 0.
void applyColorAverage(Color *baseColor, const Color *newColor, int16_t averageWeight) {
    for (int i = 0; i < NUMERIC_FIELDS; i++) {
        int16_t *field = numericFields(baseColor, i);
        *field = static_cast<int16_t>((int32_t{numericField(newColor, i)} * averageWeight
                                       + int32_t{*field} * (100 - averageWeight)) / 100);
    }
    baseColor->dances = baseColor->dances || newColor->dances;
}

// Adds a share of the other colour without taking from the base, so a negative weight subtracts.
// 175 at weight 5 adds 875 / 100 = 8 by truncation.
void applyColorAugment(Color *baseColor, const Color *augmentingColor, int16_t augmentWeight) {
    for (int i = 0; i < NUMERIC_FIELDS; i++) {
        int16_t *field = numericFields(baseColor, i);
        *field = static_cast<int16_t>(*field + int32_t{numericField(augmentingColor, i)} * augmentWeight / 100);
    }
}

void applyColorScalar(Color *baseColor, int16_t scalar) {
    for (int i = 0; i < NUMERIC_FIELDS; i++) {
        int16_t *field = numericFields(baseColor, i);
        *field = static_cast<int16_t>(int32_t{*field} * scalar / 100);
    }
}

void applyColorBounds(Color *baseColor, int16_t lowerBound, int16_t upperBound) {
    for (int i = 0; i < NUMERIC_FIELDS; i++) {
        int16_t *field = numericFields(baseColor, i);
        *field = std::max(lowerBound, std::min(upperBound, *field));
    }
}

void desaturate(Color *baseColor, int16_t percent) {
    // Summed before the loops shrink the individual spreads, which partly move into sharedRandom:
    // spreads of 30, 30, 30 at 100 percent become 0 and add 100 x 90 / 300 = 30 to the shared one.
    // The shimmer stays but loses its colour.
    const int32_t randomSum = int32_t{baseColor->redRandom} + baseColor->greenRandom + baseColor->blueRandom;
    const int32_t average = (int32_t{baseColor->red} + baseColor->green + baseColor->blue) / 3 + 1;
    for (int16_t *component : {&baseColor->red, &baseColor->green, &baseColor->blue}) {
        *component = static_cast<int16_t>(average * percent / 100 + int32_t{*component} * (100 - percent) / 100);
    }
    for (int16_t *spread : {&baseColor->redRandom, &baseColor->greenRandom, &baseColor->blueRandom}) {
        *spread = static_cast<int16_t>(int32_t{*spread} * (100 - percent) / 100);
    }
    baseColor->sharedRandom = static_cast<int16_t>(baseColor->sharedRandom + int32_t{percent} * randomSum / 300);
}

// Shifts the components, then scales them to add up to about three times aggregateMultiplier: 100,
// 50, 0 with multiplier 100 and no shift sum to 150 and become 200, 100, 0. A zero sum skips the
// scaling, which would divide by it.
void normColor(Color *baseColor, int16_t aggregateMultiplier, int16_t colorTranslation) {
    baseColor->red = static_cast<int16_t>(baseColor->red + colorTranslation);
    baseColor->green = static_cast<int16_t>(baseColor->green + colorTranslation);
    baseColor->blue = static_cast<int16_t>(baseColor->blue + colorTranslation);
    const int32_t sum = int32_t{baseColor->red} + baseColor->green + baseColor->blue;
    if (sum != 0) {
        for (int16_t *component : {&baseColor->red, &baseColor->green, &baseColor->blue}) {
            *component = static_cast<int16_t>(aggregateMultiplier * (int32_t{*component} * 300 / sum) / 100);
        }
    }
    baseColor->redRandom = baseColor->greenRandom = baseColor->blueRandom = baseColor->sharedRandom = 0;
}

double colorDifference(const Color *a, const Color *b) {
    const double dr = a->red - b->red;
    const double dg = a->green - b->green;
    const double db = a->blue - b->blue;
    return 0.2126 * dr * dr + 0.7152 * dg * dg + 0.0722 * db * db;
}

namespace {

// Measured in colorDifference's weighted squares, whose weights add up to 1: greys 25 apart reach
// 625 and pass, 24 apart give 576 and fail. Green weighs most, so a gap of 29 in green alone
// passes while blue alone needs 92.
constexpr double LEGIBLE_DIFFERENCE = 600.0;

} // namespace

// Works on clamped copies. If the two are already far enough apart it returns false and the
// caller's foreground stays as it was, out-of-range values included.
bool separateColors(Color *foreColor, const Color *backColor) {
    Color fore = *foreColor;
    Color back = *backColor;
    for (Color *color : {&fore, &back}) {
        color->red = clampComponent(color->red);
        color->green = clampComponent(color->green);
        color->blue = clampComponent(color->blue);
    }
    const Color *target = (fore.red + fore.green + fore.blue > 150) ? &black : &white;
    if (colorDifference(&fore, &back) >= LEGIBLE_DIFFERENCE) {
        return false;
    }
    // Each step goes a fifth of the way to the target. With black at zero, grey 60 on grey 50 goes
    // to 48, 38, 30, 24 and stops at a gap of 26. The cap ends the loop if the target itself is
    // too near the background.
    for (int step = 0; step < 9; step++) {
        applyColorAverage(&fore, target, 20);
        if (colorDifference(&fore, &back) >= LEGIBLE_DIFFERENCE) {
            break;
        }
    }
    *foreColor = fore;
    return true;
}

int16_t randomizeByPercent(int16_t input, int16_t percent) {
    return static_cast<int16_t>(rand_range(int32_t{input} * (100 - percent) / 100,
                                           int32_t{input} * (100 + percent) / 100));
}

void randomizeColor(Color *baseColor, int16_t percent) {
    baseColor->red = randomizeByPercent(baseColor->red, percent);
    baseColor->green = randomizeByPercent(baseColor->green, percent);
    baseColor->blue = randomizeByPercent(baseColor->blue, percent);
}

void swapColors(Color *color1, Color *color2) {
    std::swap(*color1, *color2);
}

void bakeColor(Color *theColor) {
    // One shared roll moves all three components together and so changes brightness, while the
    // separate rolls change hue. The spreads are zeroed afterwards, so baking again changes
    // nothing.
    const int32_t shared = rand_range(0, theColor->sharedRandom);
    theColor->red = static_cast<int16_t>(theColor->red + shared + rand_range(0, theColor->redRandom));
    theColor->green = static_cast<int16_t>(theColor->green + shared + rand_range(0, theColor->greenRandom));
    theColor->blue = static_cast<int16_t>(theColor->blue + shared + rand_range(0, theColor->blueRandom));
    theColor->redRandom = theColor->greenRandom = theColor->blueRandom = theColor->sharedRandom = 0;
}

void colorFromComponents(Color *color, const int8_t rgb[3]) {
    *color = Color{.red = rgb[0], .green = rgb[1], .blue = rgb[2],
                   .redRandom = 0, .greenRandom = 0, .blueRandom = 0, .sharedRandom = 0,
                   .dances = false};
}

// Rolls the spreads as bakeColor does but leaves the colour itself alone. Clamping to 0-100 makes
// the sums fit int8_t; the spreads and `dances` are not kept.
void storeColorComponents(int8_t components[3], const Color *color) {
    const int32_t shared = rand_range(0, color->sharedRandom);
    components[0] = static_cast<int8_t>(clampComponent(color->red + rand_range(0, color->redRandom) + shared));
    components[1] = static_cast<int8_t>(clampComponent(color->green + rand_range(0, color->greenRandom) + shared));
    components[2] = static_cast<int8_t>(clampComponent(color->blue + rand_range(0, color->blueRandom) + shared));
}

void blendAppearances(const Color *fromForeColor, const Color *fromBackColor, uint16_t fromChar,
                      const Color *toForeColor, const Color *toBackColor, uint16_t toChar,
                      Color *retForeColor, Color *retBackColor, uint16_t *retChar,
                      int16_t percent) {
    // The background is blended first because a changing glyph fades into it and out of it. At 25
    // percent the old glyph is half faded, at 50 the new one has exactly the background's colour,
    // so the swap goes unseen, and at 75 it is half emerged.
    Color back = *fromBackColor;
    applyColorAverage(&back, toBackColor, percent);

    Color fore;
    if (fromChar == toChar) {
        fore = *fromForeColor;
        applyColorAverage(&fore, toForeColor, percent);
    } else if (percent < 50) {
        fore = *fromForeColor;  // the old glyph fades into the background
        applyColorAverage(&fore, &back, static_cast<int16_t>(percent * 2));
    } else {
        fore = back;            // the new glyph emerges from it
        applyColorAverage(&fore, toForeColor, static_cast<int16_t>(percent * 2 - 100));
    }
    *retChar = (percent < 50) ? fromChar : toChar;
    *retForeColor = fore;
    *retBackColor = back;
}

void colorMultiplierFromDungeonLight(int16_t x, int16_t y, Color *editColor) {
    const int16_t *light = tmap[x][y].light;
    const int16_t red = adjustedLightValue(std::max<int16_t>(0, light[0]));
    const int16_t green = adjustedLightValue(std::max<int16_t>(0, light[1]));
    const int16_t blue = adjustedLightValue(std::max<int16_t>(0, light[2]));
    // The sum uses the raw light, negatives included, while each component is floored at 0 on its
    // own: 90, 60, -30 gives 90, 60, 0 and a shared value of 120 / 3 = 40.
    const int32_t sum = int32_t{light[0]} + light[1] + light[2];
    const int16_t shared = adjustedLightValue(static_cast<int16_t>(std::max(0, sum) / 3));
    *editColor = Color{.red = red, .green = green, .blue = blue,
                       .redRandom = red, .greenRandom = green, .blueRandom = blue,
                       .sharedRandom = shared, .dances = false};
}

namespace {

int16_t compressedLight(int16_t x) {
    // Computes 150 x sqrt(x / 150) in fixed point, so 600 comes to about 300. The curve meets the
    // uncompressed range at 150, and int64_t holds the products before they are scaled down.
    const uint32_t ratio = static_cast<uint32_t>(int64_t{x} * FP_ONE / 150);
    return static_cast<int16_t>((int64_t{150} * fp_sqrt(ratio)) >> FP_BASE);
}

// Every lit cell drawn asks for its light's three components compressed;
// the values lights reach are few, so their roots are taken once.
constexpr int16_t TABLED_LIGHT_VALUES = 4096;

} // namespace

int16_t adjustedLightValue(int16_t x) {
    if (x <= 150) {
        return x;
    }
    // Filled once, on the first value above 150. Entries up to 150 stay zero and are not read,
    // because those inputs return above; values of 4096 and up are computed directly.
    static const std::array<int16_t, TABLED_LIGHT_VALUES> compressed = [] {
        std::array<int16_t, TABLED_LIGHT_VALUES> table{};
        for (int16_t value = 151; value < TABLED_LIGHT_VALUES; value++) {
            table[value] = compressedLight(value);
        }
        return table;
    }();
    return x < TABLED_LIGHT_VALUES ? compressed[x] : compressedLight(x);
}

void updateColors() {
    // Clamped below as well: a depth of 0 or less means the start colours.
    const int16_t weight = static_cast<int16_t>(std::clamp(rogue.depth * 100 / AMULET_LEVEL, 0, 100));
    // Each colour is reset to its start before blending, so repeated calls do not pile up. At half
    // of AMULET_LEVEL it lies midway, and from AMULET_LEVEL on it is the end colour.
    for (const DynamicColorRow &row : dynamicColors) {
        *row.variableColor = *row.startColor;
        applyColorAverage(row.variableColor, row.endColor, weight);
    }
}

namespace {

// Adds each spread scaled by its value (0-1000) and drops the spreads.
void bakeWithValues(Color *color, int16_t redValue, int16_t greenValue, int16_t blueValue,
                    int16_t sharedValue) {
    const int32_t shared = int32_t{sharedValue} * color->sharedRandom / 1000;
    color->red = static_cast<int16_t>(color->red + int32_t{color->redRandom} * redValue / 1000 + shared);
    color->green = static_cast<int16_t>(color->green + int32_t{color->greenRandom} * greenValue / 1000 + shared);
    color->blue = static_cast<int16_t>(color->blue + int32_t{color->blueRandom} * blueValue / 1000 + shared);
    color->redRandom = color->greenRandom = color->blueRandom = color->sharedRandom = 0;
}

} // namespace

void bakeTerrainColors(Color *foreColor, Color *backColor, int16_t x, int16_t y) {
    static constexpr int16_t noValues[NUMBER_TERRAIN_RANDOM_VALUES] = {};
    // Stored values instead of fresh rolls let a cell keep its shade from one draw to the next
    // until shuffleTerrainColors moves them. With effects off the zeros drop the spreads and add
    // nothing.
    const int16_t *v = rogue.colorEffectsDisabled ? noValues : terrainRandomValues[x][y];
    bakeWithValues(foreColor, v[0], v[1], v[2], v[6]);
    bakeWithValues(backColor, v[3], v[4], v[5], v[7]);
    if (foreColor->dances || backColor->dances) {
        pmap[x][y].flags |= COLORS_DANCE;
    } else {
        pmap[x][y].flags &= ~COLORS_DANCE;
    }
}
