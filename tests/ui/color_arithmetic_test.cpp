// Colour arithmetic: the per-field rules, truncation toward zero, the
// legibility fix, the light curve and the random rolls of a colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/random.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/color.h"
#include "ui/color_test_support.h"

namespace {

// Checks the colour operations against hand-worked numbers. A braced colour lists red, green,
// blue, one spread for each of these, a shared spread and the dances flag. Operations that change
// a colour write into it in place, and expectColor then compares the whole result, so a stray
// change to a spread or to dances fails as well. The fixture resets rogue and reseeds the
// generator before each test, so that the draw-order tests can replay the same rolls through a
// ReferenceStream built on the same seed.
class ColorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rogue = GameState{};
        seedRandomGenerator(SEED);
    }
    static constexpr uint32_t SEED = 4242;
};

// The negative inputs tell truncation from flooring: -55 x 150 / 100 = -82.5 must give -82, and -3
// x 33 / 100 = -0.99 must give 0. The average weighs both sides before one division: (-55 x 70 +
// 150 x 30) / 100 = 6. The augment adds a share without taking anything from the base: 90 + 50 x
// 50 / 100 = 115.
TEST_F(ColorTest, PerFieldRulesTruncateTowardZero) {
    const Color base = {90, -55, 7, 30, -3, 0, 25, false};
    const Color other = {50, 150, -100, 200, 10, 100, 1, false};
    struct Row {
        const char *name;
        // The table's lambdas capture nothing, so they convert to this plain function pointer.
        void (*apply)(Color *, const Color *);
        Color expected;
    };
    const Row rows[] = {
        {"multiplier", [](Color *c, const Color *o) { applyColorMultiplier(c, o); },
         {45, -82, -7, 60, 0, 0, 0, false}},
        {"average 30", [](Color *c, const Color *o) { applyColorAverage(c, o, 30); },
         {78, 6, -25, 81, 0, 30, 17, false}},
        {"augment 50", [](Color *c, const Color *o) { applyColorAugment(c, o, 50); },
         {115, 20, -43, 130, 2, 50, 25, false}},
        {"augment -10", [](Color *c, const Color *o) { applyColorAugment(c, o, -10); },
         {85, -70, 17, 10, -4, -10, 25, false}},
        {"scalar 33", [](Color *c, const Color *) { applyColorScalar(c, 33); },
         {29, -18, 2, 9, 0, 0, 8, false}},
        {"bounds 0..20", [](Color *c, const Color *) { applyColorBounds(c, 0, 20); },
         {20, 0, 7, 20, 0, 0, 20, false}},
    };
    for (const Row &row : rows) {
        // The operations write into their first argument, so a new copy keeps one row's result out
        // of the next.
        Color color = base;
        row.apply(&color, &other);
        expectColor(color, row.expected, row.name);
    }
}

// The results still fit a 16-bit field, but the products before the division by 100 do not: 10000
// x 300 and -1000 x 3000 both reach three million in size. Narrowing before dividing would spoil
// them.
TEST_F(ColorTest, FlashColoursStayWithinThirtyTwoBitIntermediates) {
    Color flare = explosionFlareColor;
    const Color triple = {300, 300, 300, 0, 0, 0, 0, false};
    applyColorMultiplier(&flare, &triple);
    EXPECT_EQ(flare.red, 30000);
    EXPECT_EQ(flare.green, 18000);
    EXPECT_EQ(flare.blue, 3000);

    Color slaying = slayingFlashColor;
    applyColorScalar(&slaying, 3000);
    EXPECT_EQ(slaying.red, -30000);
    EXPECT_EQ(slaying.green, -6000);
}

// The dances flag is not weighted like the numbers: the result dances if either colour does.
// Weight 0 therefore leaves the components alone but still takes the flag from rainbow, and weight
// 100 toward black does not remove it.
TEST_F(ColorTest, AverageWithWeightZeroStillCatchesDancing) {
    Color color = {40, 50, 60, 1, 2, 3, 4, false};
    applyColorAverage(&color, &rainbow, 0);
    expectColor(color, {40, 50, 60, 1, 2, 3, 4, true});

    Color dancing = deepWaterBackColorStart;
    applyColorAverage(&dancing, &black, 100);
    EXPECT_TRUE(dancing.dances) << "dancing survives averaging toward a still colour";
}

// Components move halfway to the average: (90 x 50 + 41 x 50) / 100 = 65. The spreads 30, 0 and 60
// are halved, and their old sum of 90 adds 15 to the shared spread of 10. Summing after the
// halving would add only 7.
TEST_F(ColorTest, DesaturateUsesTheSpreadsAsTheyWere) {
    Color color = {90, 30, 0, 30, 0, 60, 10, false};
    desaturate(&color, 50);
    // avg = 120 / 3 + 1 = 41; shared grows by 50 x 90 / 300 from the old spreads.
    expectColor(color, {65, 35, 20, 15, 0, 30, 25, false});
}

// The first number is the target average, so the components are scaled to a sum of three times
// that: 10 x 300 / 60 = 50. The spreads are zeroed while dances is kept.
TEST_F(ColorTest, NormColor) {
    Color black0 = black;
    normColor(&black0, 100, 0);
    expectColor(black0, black, "black stays black: no division by a zero sum");

    Color color = {10, 20, 30, 5, 5, 5, 5, true};
    normColor(&color, 100, 0);
    expectColor(color, {50, 100, 150, 0, 0, 0, 0, true}, "rescaled to an aggregate of 300");

    // These components sum to zero until 50 is added to each, so scaling before the translation
    // would have nothing to divide by. Afterwards the factor is 525 / 150, and 40 becomes 140.
    Color shifted = {-10, 0, 10, 0, 0, 0, 0, false};
    normColor(&shifted, 175, 50);
    // 40, 50, 60 after the translation; sum 150.
    expectColor(shifted, {140, 175, 210, 0, 0, 0, 0, false}, "translated first");
}

// Each step averages the glyph 20 % toward black here, and the result is tested against the back
// colour. When the channels are equally far apart the difference is the square of that gap: 20
// gives 400, still too close, and 36 gives 1296.
TEST_F(ColorTest, SeparateColorsWhiteOnWhiteMovesTowardBlack) {
    Color fore = white;
    EXPECT_TRUE(separateColors(&fore, &white));
    // 100 -> 80 (difference 400) -> 64 (difference 1296): two steps suffice.
    expectColor(fore, {64, 64, 64, 0, 0, 0, 0, false});
}

TEST_F(ColorTest, SeparateColorsLeavesALegiblePairAlone) {
    Color fore = white;
    EXPECT_FALSE(separateColors(&fore, &black));
    expectColor(fore, white);
}

// Without the clamp, 300 would need many more steps to get away from white. The spreads take the
// same two 20 % steps, 50 to 40 to 32, and dances is kept.
TEST_F(ColorTest, SeparateColorsClampsAndMovesTheSpreads) {
    Color fore = {300, 300, 300, 50, 50, 50, 50, true};
    EXPECT_TRUE(separateColors(&fore, &white));
    // Worked on the clamped copy (100 each); the spreads move toward black's zeros.
    expectColor(fore, {64, 64, 64, 32, 32, 32, 32, true});
}

// Blue shows the nine steps: 0, 20, 36, 48, 58, 66, 72, 77, 81, 84, truncated at each one. The
// return value is true because the colour was changed, not because the pair became legible.
TEST_F(ColorTest, SeparateColorsGivesUpAfterNineSteps) {
    // A yellowish glyph on a pale yellow ground: moving it toward white never
    // gets the pair 600 apart, so all nine steps are taken.
    Color fore = {70, 80, 0, 0, 0, 0, 0, false};  // sum 150 is not above 150: target white
    const Color back = {100, 100, 30, 0, 0, 0, 0, false};
    EXPECT_TRUE(separateColors(&fore, &back));
    expectColor(fore, {94, 96, 84, 0, 0, 0, 0, false});
}

// The sum of 150 again selects white as the target. After three steps the gap is 74 - 51 = 23,
// whose square 529 is short of 600, so a fourth is needed.
TEST_F(ColorTest, SeparateColorsStopsAsSoonAsLegible) {
    Color fore = {50, 50, 50, 0, 0, 0, 0, false};
    const Color back = {51, 51, 51, 0, 0, 0, 0, false};
    EXPECT_TRUE(separateColors(&fore, &back));
    // 50 -> 60 -> 68 -> 74 -> 79: 28 apart (784) after four steps, and no fifth.
    expectColor(fore, {79, 79, 79, 0, 0, 0, 0, false});
}

// A light level and the result expected for it. Both are 16 bits wide, so the table's last row is
// the largest light that can be passed.
struct LightRow {
    int16_t light;
    int16_t adjusted;
};

// Up to 150 the light passes through unchanged, negative values included. Above that it becomes
// 150 x sqrt(light / 150): 600 is four times 150, so it gives twice 150.
TEST_F(ColorTest, AdjustedLightValue) {
    const LightRow rows[] = {
        {-20, -20}, {0, 0}, {100, 100}, {150, 150},
        // 150 x sqrt(151 / 150) = 150.498..., truncated by the fixed-point shift.
        {151, 150},
        {153, 151},
        {600, 300},
        // sqrt(9) comes out one unit short in 16.16, so 3 x 150 falls just under 450.
        {1350, 449},
        {32767, 2216},
    };
    for (const LightRow &row : rows) {
        EXPECT_EQ(adjustedLightValue(row.light), row.adjusted) << "light " << row.light;
    }
    // Above 150 it grows, but only with the square root.
    for (int16_t value = 151; value < 2000; value = static_cast<int16_t>(value + 37)) {
        const double exact = 150.0 * std::sqrt(value / 150.0);
        // The tolerance of one covers the fraction lost to truncation.
        EXPECT_NEAR(adjustedLightValue(value), exact, 1.0) << value;
    }
}

// Each channel is adjusted, raised to at least 0 and copied into its spread as well. The shared
// spread averages the raw lights, -50 included: averaging the finished 100, 300 and 0 would give
// 133 instead of 216.
TEST_F(ColorTest, MultiplierFromDungeonLight) {
    tmap[4][5].light[0] = 100;
    tmap[4][5].light[1] = 600;
    tmap[4][5].light[2] = -50;
    Color multiplier;
    colorMultiplierFromDungeonLight(4, 5, &multiplier);
    // Shared: (100 + 600 - 50) / 3 = 216, adjusted.
    expectColor(multiplier, {100, 300, 0, 100, 300, 0, adjustedLightValue(216), false});

    tmap[4][5].light[0] = tmap[4][5].light[1] = tmap[4][5].light[2] = 100;
    colorMultiplierFromDungeonLight(4, 5, &multiplier);
    Color lit = grassColor;
    applyColorMultiplier(&lit, &multiplier);
    expectColor(lit, grassColor, "a light of 100 leaves a colour as it is");

    tmap[4][5].light[0] = tmap[4][5].light[1] = tmap[4][5].light[2] = -300;
    colorMultiplierFromDungeonLight(4, 5, &multiplier);
    lit = grassColor;
    applyColorMultiplier(&lit, &multiplier);
    expectColor(lit, black, "darkness blacks it out");
    // SetUp does not touch tmap, so the lights set here would otherwise carry over into later
    // tests.
    std::memset(tmap, 0, sizeof(tmap));
}

// Red rolls between 90 and 120 and green between -10 and -5, so both ends of the 0 to 100 range
// are exercised. The zero spreads leave blue at exactly 50.
TEST_F(ColorTest, StoreColorComponentsClampsEveryRoll) {
    const Color bright = {90, -10, 50, 30, 5, 0, 0, false};
    bool reachedTop = false;
    for (int i = 0; i < 500; i++) {
        int8_t components[3];
        storeColorComponents(components, &bright);
        EXPECT_LE(components[0], 100);
        EXPECT_GE(components[0], 90);
        EXPECT_GE(components[1], 0);
        EXPECT_LE(components[1], 0) << "-10 + at most 5 is still clamped to 0";
        EXPECT_EQ(components[2], 50);
        reachedTop = reachedTop || components[0] == 100;
    }
    EXPECT_TRUE(reachedTop) << "rolls above 100 happen and are clamped";
}

// The shared roll comes first and is added to all three channels, followed by red, green and blue.
// The spreads all differ, so drawing in another order would change the ranges and the sums.
TEST_F(ColorTest, StoreColorComponentsRollsSharedFirst) {
    const Color color = {0, 0, 0, 25, 35, 45, 30, false};  // never above 100: no clamping
    int8_t components[3];
    storeColorComponents(components, &color);
    ReferenceStream reference(SEED);
    const int32_t shared = reference.draw(0, 30);
    EXPECT_EQ(components[0], reference.draw(0, 25) + shared);
    EXPECT_EQ(components[1], reference.draw(0, 35) + shared);
    EXPECT_EQ(components[2], reference.draw(0, 45) + shared);
}

// Uses the same draw order as storeColorComponents. The closing comparison takes one more number
// from both streams, which agree only if bakeColor made no extra draw.
TEST_F(ColorTest, BakeColorRollsInOrderAndDropsTheSpreads) {
    Color color = {10, 20, 30, 25, 35, 45, 30, true};
    bakeColor(&color);
    ReferenceStream reference(SEED);
    const int32_t shared = reference.draw(0, 30);
    const int32_t red = 10 + shared + reference.draw(0, 25);
    const int32_t green = 20 + shared + reference.draw(0, 35);
    const int32_t blue = 30 + shared + reference.draw(0, 45);
    expectColor(color, {static_cast<int16_t>(red), static_cast<int16_t>(green),
                        static_cast<int16_t>(blue), 0, 0, 0, 0, true});
    // Nothing more was drawn.
    EXPECT_EQ(rand_range(0, 1000000), reference.draw(0, 1000000));
}

// Each component varies by a quarter of its own size: 40 stays within 30 to 50, and -20 within -25
// to -15. The spreads are left alone.
TEST_F(ColorTest, RandomizeColorStaysWithinThePercent) {
    for (int i = 0; i < 200; i++) {
        Color color = {100, 40, -20, 3, 3, 3, 3, false};
        randomizeColor(&color, 25);
        EXPECT_GE(color.red, 75);
        EXPECT_LE(color.red, 125);
        EXPECT_GE(color.green, 30);
        EXPECT_LE(color.green, 50);
        EXPECT_GE(color.blue, -25);
        EXPECT_LE(color.blue, -15);
        EXPECT_EQ(color.sharedRandom, 3);
    }
}

TEST_F(ColorTest, ColorFromComponentsAndSwap) {
    const int8_t rgb[3] = {12, -4, 100};
    // Starting from rainbow proves that the old spreads and the dances flag are cleared, not
    // merely that the components are written.
    Color color = rainbow;
    colorFromComponents(&color, rgb);
    expectColor(color, {12, -4, 100, 0, 0, 0, 0, false});

    Color a = rainbow;
    Color b = gray;
    swapColors(&a, &b);
    expectColor(a, gray);
    expectColor(b, rainbow);
}

// With differing glyphs the change has two halves. Below 50 the old glyph fades into the already
// blended back at twice the percentage; from 50 on the new one emerges at twice the excess, so 75
// gives weight 50. The glyph is swapped where it matches the back and cannot be seen.
TEST_F(ColorTest, BlendAppearances) {
    const Color fromFore = {100, 0, 0, 0, 0, 0, 0, false};
    const Color fromBack = {0, 0, 40, 0, 0, 0, 0, false};
    const Color toFore = {0, 100, 0, 0, 0, 0, 0, false};
    const Color toBack = {0, 0, 80, 0, 0, 0, 0, false};
    Color fore;
    Color back;
    uint16_t character;

    blendAppearances(&fromFore, &fromBack, 'a', &toFore, &toBack, 'a', &fore, &back, &character, 25);
    EXPECT_EQ(character, 'a');
    expectColor(back, {0, 0, 50, 0, 0, 0, 0, false}, "back cross-fades");
    expectColor(fore, {75, 25, 0, 0, 0, 0, 0, false}, "same glyph: fore cross-fades");

    blendAppearances(&fromFore, &fromBack, 'a', &toFore, &toBack, 'b', &fore, &back, &character, 25);
    EXPECT_EQ(character, 'a');
    expectColor(fore, {50, 0, 25, 0, 0, 0, 0, false}, "old glyph sinks halfway into the back");

    blendAppearances(&fromFore, &fromBack, 'a', &toFore, &toBack, 'b', &fore, &back, &character, 75);
    EXPECT_EQ(character, 'b');
    // back = 0, 0, 70; fore = back averaged 50 % toward to fore.
    expectColor(fore, {0, 50, 35, 0, 0, 0, 0, false}, "new glyph rises from the back");

    blendAppearances(&fromFore, &fromBack, 'a', &toFore, &toBack, 'b', &fore, &back, &character, 50);
    EXPECT_EQ(character, 'b');
    expectColor(fore, back, "at the midpoint the new glyph has not yet emerged");
}

} // namespace
