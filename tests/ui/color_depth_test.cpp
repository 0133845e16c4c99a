// The colours that change with depth, the baking of terrain colours from a
// cell's fixed random values, and the named colours other code relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/color.h"
#include "ui/color_test_support.h"

namespace {

// Checks how updateColors derives the depth-dependent colours, how bakeTerrainColors turns spreads
// into fixed colours, and what the tables of named colours must satisfy. Each row of dynamicColors
// points to a start colour, an end colour and a global variable colour that updateColors rewrites
// from rogue.depth. Baking takes its rolls from terrainRandomValues instead of the random stream
// and records dancing in the cell's pmap flags. All of this is global state, so the fixtures
// restore what they alter.
class DepthColorTest : public ::testing::Test {
  protected:
    void SetUp() override { rogue = GameState{}; }
    void TearDown() override {
        // The reset must come first, since updateColors reads the depth from rogue; the other
        // order would leave the last tested depth in the global colours.
        rogue = GameState{};
        updateColors();
    }
};

// Depth 0 and below has weight 0, so a negative depth must not extrapolate past the start colour.
TEST_F(DepthColorTest, ShallowDepthsUseTheStartColours) {
    for (int16_t depth : {-5, -1, 0}) {
        rogue.depth = depth;
        updateColors();
        for (const DynamicColorRow &row : dynamicColors) {
            expectColor(*row.variableColor, *row.startColor, "depth " + std::to_string(depth));
        }
    }
}

// The weight is depth x 100 / 26, so it reaches 100 at depth 26 and must stay there for anything
// deeper.
TEST_F(DepthColorTest, DeepDepthsUseTheEndColours) {
    for (int16_t depth : {26, 27, 40}) {
        rogue.depth = depth;
        updateColors();
        for (const DynamicColorRow &row : dynamicColors) {
            expectColor(*row.variableColor, *row.endColor, "depth " + std::to_string(depth));
        }
    }
}

// The weight is 13 x 100 / 26 = 50. Components and spreads are both averaged and truncated: (45 +
// 40) / 2 gives 42, and the red spread (15 + 0) / 2 gives 7.
TEST_F(DepthColorTest, DepthThirteenIsHalfway) {
    rogue.depth = 13;
    updateColors();
    // Start 45, 40, 40 / 15, 0, 5 / 20 and end 40, 30, 35 / 0, 20, 30 / 20.
    expectColor(wallBackColor, {42, 35, 37, 7, 10, 17, 20, false});
    // Start 180 grey, end 90, 90, 120.
    expectColor(minersLightColor, {135, 135, 150, 0, 0, 0, 0, false});
    EXPECT_TRUE(deepWaterBackColor.dances);
}

// Depth 40 first leaves the end colour in the global. Blending from that would keep red at 5,
// whereas starting again from 2 gives 209 / 100 = 2.
TEST_F(DepthColorTest, EachStepRecomputesFromTheStart) {
    rogue.depth = 40;
    updateColors();
    rogue.depth = 1;
    updateColors();
    // Weight 100 / 26 = 3: not an average of the previous depth's colour.
    EXPECT_EQ(floorBackColor.red, (5 * 3 + 2 * 97) / 100);
    EXPECT_EQ(floorBackColor.blue, (5 * 3 + 10 * 97) / 100);
}

class TerrainBakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rogue = GameState{};
        std::memset(pmap, 0, sizeof(pmap));
        // These are thousandths of a spread. Entries 0 to 2 serve the fore's red, green and blue,
        // 3 to 5 the back's, 6 the fore's shared spread and 7 the back's.
        const int16_t values[NUMBER_TERRAIN_RANDOM_VALUES] = {1000, 500, 0, 250, 750, 1000, 100, 900};
        std::memcpy(terrainRandomValues[7][9], values, sizeof(values));
    }
    void TearDown() override {
        std::memset(pmap, 0, sizeof(pmap));
        std::memset(terrainRandomValues, 0, sizeof(terrainRandomValues));
    }
};

// Fore red is 10 + 5 shared + 40 x 1000 / 1000 = 55, and back green is 2 + 9 shared + 8 x 750 /
// 1000 = 17. The spreads end at zero because they have been used up.
TEST_F(TerrainBakeTest, SpreadsComeFromTheCellsValues) {
    Color fore = {10, 20, 30, 40, 40, 40, 50, false};
    Color back = {1, 2, 3, 8, 8, 8, 10, false};
    bakeTerrainColors(&fore, &back, 7, 9);
    // fore shared = 100 x 50 / 1000 = 5; back shared = 900 x 10 / 1000 = 9.
    expectColor(fore, {55, 45, 35, 0, 0, 0, 0, false});
    expectColor(back, {12, 17, 20, 0, 0, 0, 0, false});
    EXPECT_FALSE(pmap[7][9].flags & COLORS_DANCE);
}

// One dancing colour of the two is enough to set the flag. DISCOVERED must survive both calls, so
// only the COLORS_DANCE bit may be changed.
TEST_F(TerrainBakeTest, DancingColoursFlagTheCell) {
    pmap[7][9].flags = DISCOVERED;
    Color fore = grassColor;
    Color back = deepWaterBackColorStart;
    bakeTerrainColors(&fore, &back, 7, 9);
    EXPECT_EQ(pmap[7][9].flags, DISCOVERED | COLORS_DANCE);

    // Both colours are assigned again because the first call baked them in place.
    fore = grassColor;
    back = black;
    bakeTerrainColors(&fore, &back, 7, 9);
    EXPECT_EQ(pmap[7][9].flags, DISCOVERED) << "the flag is cleared when neither dances";
}

// Disabling the effects drops the spreads without adding any part of them, but dancing is still
// recorded in the cell.
TEST_F(TerrainBakeTest, DisabledColourEffectsShowTheBaseValues) {
    rogue.colorEffectsDisabled = true;
    Color fore = {10, 20, 30, 40, 40, 40, 50, true};
    Color back = {1, 2, 3, 8, 8, 8, 10, false};
    bakeTerrainColors(&fore, &back, 7, 9);
    expectColor(fore, {10, 20, 30, 0, 0, 0, 0, true});
    expectColor(back, {1, 2, 3, 0, 0, 0, 0, false});
    EXPECT_TRUE(pmap[7][9].flags & COLORS_DANCE);
}

// Colours used as multipliers scale a colour's spreads by the same factor as
// its components, so each carries spreads equal to its components.
TEST(NamedColors, MultipliersCarrySpreadsEqualToTheirComponents) {
    struct Row {
        const char *name;
        const Color *color;
    };
    const Row rows[] = {
        {"basicLightColor", &basicLightColor},
        {"colorMultiplier100", &colorMultiplier100},
        {"colorDim25", &colorDim25},
        {"magicMapColor", &magicMapColor},
        {"clairvoyanceColor", &clairvoyanceColor},
        {"telepathyMultiplier", &telepathyMultiplier},
        {"omniscienceColor", &omniscienceColor},
        {"inLightMultiplierColor", &inLightMultiplierColor},
        {"inDarknessMultiplierColor", &inDarknessMultiplierColor},
        {"deepWaterLightColor", &deepWaterLightColor},
    };
    // With red 25 but a red spread of 100, a colour of red 40 and spread 40 would become 10 plus
    // up to 40, instead of 10 plus up to 10.
    for (const Row &row : rows) {
        EXPECT_EQ(row.color->redRandom, row.color->red) << row.name;
        EXPECT_EQ(row.color->greenRandom, row.color->green) << row.name;
        EXPECT_EQ(row.color->blueRandom, row.color->blue) << row.name;
    }
}

// A spread is the most that may be added; a negative one would silently
// never roll (a draw of 0..n with n < 0 gives 0), so it is a mistake.
TEST(NamedColors, EveryNamedColourIsListedOnceWithNonNegativeSpreads) {
    // Colours are told apart by address, so two names may share the same values.
    std::set<const Color *> seen;
    for (const Color *color : namedColors) {
        // An array with more slots than initialisers ends in null pointers; the assertion stops
        // the test before one is dereferenced.
        ASSERT_NE(color, nullptr) << "namedColors has fewer rows than colours";
        EXPECT_TRUE(seen.insert(color).second) << "listed twice";
        EXPECT_GE(color->redRandom, 0);
        EXPECT_GE(color->greenRandom, 0);
        EXPECT_GE(color->blueRandom, 0);
        EXPECT_GE(color->sharedRandom, 0);
    }
    for (const DynamicColorRow &row : dynamicColors) {
        EXPECT_TRUE(seen.count(row.startColor) && seen.count(row.endColor));
        EXPECT_FALSE(seen.count(row.variableColor)) << "the variable colours are not constants";
    }
}

} // namespace
