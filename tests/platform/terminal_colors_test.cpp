// The terminal console's colours: the game's named colours on the 256-colour
// palette and the 16 basic colours, the nearest match checked against every
// palette entry, glyphs kept visible in the basic modes, and the choice of mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/terminal_colors.h"

namespace {

struct ColorCase {
    const char *name;
    int16_t red; // the game's components, 0-100
    int16_t green;
    int16_t blue;
    int palette256;
    int basic16;
    int basic8;
};

void PrintTo(const ColorCase &c, std::ostream *os) { *os << c.name; }

class TerminalColorTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(TerminalColorTable, MapsToTheNearestEntries) {
    const ColorCase &row = GetParam();
    const Rgb color = rgbFromGameColor(row.red, row.green, row.blue);
    EXPECT_EQ(nearestPalette256(color), row.palette256);
    EXPECT_EQ(nearestBasic16(color), row.basic16);
    EXPECT_EQ(nearestBasic16(color, true), row.basic8);
}

// Colours of the game's own table, as a player sees them most.
INSTANTIATE_TEST_SUITE_P(PlatformTerminal, TerminalColorTable, ::testing::Values(
    ColorCase{"white", 100, 100, 100, 231, 15, 7},
    ColorCase{"black", 0, 0, 0, 16, 0, 0},
    ColorCase{"gray", 50, 50, 50, 244, 8, 6},
    ColorCase{"darkGray", 30, 30, 30, 239, 8, 0},
    ColorCase{"veryDarkGray", 15, 15, 15, 235, 0, 0},
    ColorCase{"yellow", 100, 100, 0, 226, 11, 3},
    ColorCase{"darkYellow", 50, 50, 0, 100, 3, 3},
    ColorCase{"teal", 30, 100, 100, 87, 14, 6},
    ColorCase{"purple", 100, 0, 100, 201, 13, 5},
    ColorCase{"darkGreen", 0, 50, 0, 28, 2, 2},
    ColorCase{"orange", 100, 50, 0, 208, 3, 3},
    ColorCase{"blue", 0, 0, 100, 21, 4, 4},
    ColorCase{"darkBlue", 0, 0, 50, 18, 4, 4},
    ColorCase{"lightBlue", 40, 40, 100, 63, 12, 4},
    ColorCase{"pink", 100, 60, 66, 211, 7, 7},
    ColorCase{"outOfRangeIsClamped", 140, -20, 100, 201, 13, 5}),
    [](const ::testing::TestParamInfo<ColorCase> &info) { return std::string(info.param.name); });

TEST(PlatformTerminalColors, GameComponentsAreScaledAsInTheWindow) {
    const Rgb color = rgbFromGameColor(100, 50, 1);
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 127); // 50 * 255 / 100, truncated
    EXPECT_EQ(color.blue, 2);
}

TEST(PlatformTerminalColors, PaletteEntriesAreXtermsDefaults) {
    EXPECT_EQ(colorDistance(paletteColor(16), Rgb{0, 0, 0}), 0);
    EXPECT_EQ(colorDistance(paletteColor(196), Rgb{255, 0, 0}), 0);
    EXPECT_EQ(colorDistance(paletteColor(67), Rgb{95, 135, 175}), 0);
    EXPECT_EQ(colorDistance(paletteColor(232), Rgb{8, 8, 8}), 0);
    EXPECT_EQ(colorDistance(paletteColor(255), Rgb{238, 238, 238}), 0);
    EXPECT_EQ(colorDistance(paletteColor(12), Rgb{92, 92, 255}), 0);
}

// The quick choice between the cube and the grey ramp is as near as the
// nearest of all 240 entries, over a grid of the whole colour space.
TEST(PlatformTerminalColors, Palette256IsTheNearestOfAllEntries) {
    for (int red = 0; red <= 255; red += 5) {
        for (int green = 0; green <= 255; green += 5) {
            for (int blue = 0; blue <= 255; blue += 5) {
                const Rgb color{(uint8_t) red, (uint8_t) green, (uint8_t) blue};
                int best = colorDistance(color, paletteColor(16));
                for (int index = 17; index < 256; index++) {
                    best = std::min(best, colorDistance(color, paletteColor(index)));
                }
                const uint8_t chosen = nearestPalette256(color);
                ASSERT_GE(chosen, 16);
                ASSERT_EQ(colorDistance(color, paletteColor(chosen)), best)
                    << red << "," << green << "," << blue << " gave " << (int) chosen;
            }
        }
    }
}

TEST(PlatformTerminalColors, DirectColorsAreTheComponentsExceptTheBasicNumbers) {
    EXPECT_EQ(directColorValue(Rgb{0x12, 0x34, 0x56}), 0x123456u);
    EXPECT_EQ(directColorValue(Rgb{255, 255, 255}), 0xffffffu);
    // Numbers below 16 would be sent as basic colours: black becomes 1,1,0.
    EXPECT_EQ(directColorValue(Rgb{0, 0, 0}), 0x010100u);
    EXPECT_EQ(directColorValue(Rgb{0, 0, 9}), 0x010109u);
    EXPECT_EQ(directColorValue(Rgb{0, 0, 16}), 0x000010u);
}

struct CellCase {
    const char *name;
    TerminalColorMode mode;
    Rgb fore;
    Rgb back;
    uint32_t foreColor;
    uint32_t backColor;
};

void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class TerminalCellColors : public ::testing::TestWithParam<CellCase> {};

TEST_P(TerminalCellColors, GiveBothColours) {
    const CellCase &row = GetParam();
    uint32_t foreColor = 99;
    uint32_t backColor = 99;
    terminalColorsForCell(row.fore, row.back, row.mode, &foreColor, &backColor);
    EXPECT_EQ(foreColor, row.foreColor);
    EXPECT_EQ(backColor, row.backColor);
}

using enum TerminalColorMode;

INSTANTIATE_TEST_SUITE_P(PlatformTerminal, TerminalCellColors, ::testing::Values(
    CellCase{"DirectKeepsBoth", direct, {200, 100, 50}, {1, 2, 3}, 0xc86432, 0x010203},
    CellCase{"PaletteMapsEach", palette256, {255, 0, 0}, {0, 0, 0}, 196, 16},
    CellCase{"BasicMapsEach", basic16, {255, 255, 0}, {0, 0, 238}, 11, 4},
    // Dark grey on black would vanish as black on black: it shows as grey 8.
    CellCase{"BasicKeepsADimGlyphVisible", basic16, {30, 30, 30}, {0, 0, 0}, 8, 0},
    // Bright red on red would be red on red: the glyph takes the dark red.
    CellCase{"BasicTakesTheOtherBrightness", basic16, {255, 10, 10}, {250, 0, 0}, 1, 9},
    CellCase{"BasicLeavesAGlyphInItsBackgroundColour", basic16, {5, 5, 5}, {5, 5, 5}, 0, 0},
    // Eight colours: the background among 0-7, a bright glyph as 8-15 (bold).
    CellCase{"EightGivesBrightGlyphsAsBold", basic8, {255, 255, 255}, {255, 255, 255}, 15, 7},
    CellCase{"EightKeepsADimGlyphVisible", basic8, {40, 40, 40}, {0, 0, 0}, 8, 0},
    CellCase{"NoneGivesNothing", none, {255, 255, 255}, {0, 0, 0}, 0, 0}),
    [](const ::testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

TEST(PlatformTerminalColors, TheModeFollowsTheColoursOffered) {
    EXPECT_EQ(colorModeFor(0x1000000), TerminalColorMode::direct);
    EXPECT_EQ(colorModeFor(0x10000), TerminalColorMode::palette256);
    EXPECT_EQ(colorModeFor(256), TerminalColorMode::palette256);
    EXPECT_EQ(colorModeFor(88), TerminalColorMode::basic16);
    EXPECT_EQ(colorModeFor(16), TerminalColorMode::basic16);
    EXPECT_EQ(colorModeFor(8), TerminalColorMode::basic8);
    EXPECT_EQ(colorModeFor(2), TerminalColorMode::none);
    EXPECT_EQ(colorModeFor(-1), TerminalColorMode::none); // no colours at all
}

TEST(PlatformTerminalColors, ColorTermDeclaresDirectColour) {
    EXPECT_TRUE(colorTermDeclaresDirect("truecolor"));
    EXPECT_TRUE(colorTermDeclaresDirect("24bit"));
    EXPECT_FALSE(colorTermDeclaresDirect(nullptr));
    EXPECT_FALSE(colorTermDeclaresDirect(""));
    EXPECT_FALSE(colorTermDeclaresDirect("256color"));
}

} // namespace
