// Drawing over a map cell's own appearance: highlights, blends and glyphs
// laid on the cell's background, at the cell's screen position. The cells
// used here are undiscovered, so their appearance is a blank on black.
#include <gtest/gtest.h>

#include <cstring>

#include "core/random.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/color_test_support.h"
#include "ui/display_buffer.h"

namespace {

// Zeroed pmap flags leave the cells undiscovered, which gives the tests a known blank on black to
// draw over. Zeroed tmap leaves them without light until a test sets some.
class MapCellDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rogue = GameState{};
        std::memset(pmap, 0, sizeof(pmap));
        std::memset(tmap, 0, sizeof(tmap));
        clearDisplayBuffer(displayBuffer);
        seedRandomGenerator(SEED);
    }
    void TearDown() override {
        std::memset(tmap, 0, sizeof(tmap));
        clearDisplayBuffer(displayBuffer);
    }
    // Takes map coordinates and looks up the screen cell they are drawn in.
    static const DisplayCell &screenCellOf(int16_t x, int16_t y) {
        return displayBuffer[mapToWindowX(x)][mapToWindowY(y)];
    }
    static constexpr uint32_t SEED = 77;
};

TEST_F(MapCellDrawingTest, ForegroundGlyphOnTheCellsBackground) {
    plotForegroundChar('*', 3, 4, &lightBlue, false);
    const DisplayCell &cell = screenCellOf(3, 4);
    EXPECT_EQ(cell.character, '*');
    EXPECT_EQ(cell.foreColorComponents[0], 40);
    EXPECT_EQ(cell.foreColorComponents[2], 100);
    EXPECT_EQ(cell.backColorComponents[2], 0);
    EXPECT_EQ(displayBuffer[3][4].character, ' ') << "drawn at the map's screen offset";
}

TEST_F(MapCellDrawingTest, LitForegroundGlyphTakesTheCellsLight) {
    // Light acts as a percentage per component: white's 100 becomes 50, 50 and 25.
    tmap[3][4].light[0] = 50;
    tmap[3][4].light[1] = 50;
    tmap[3][4].light[2] = 25;
    plotForegroundChar('*', 3, 4, &white, true);
    const DisplayCell &cell = screenCellOf(3, 4);
    EXPECT_EQ(cell.foreColorComponents[0], 50);
    EXPECT_EQ(cell.foreColorComponents[1], 50);
    EXPECT_EQ(cell.foreColorComponents[2], 25);
}

TEST_F(MapCellDrawingTest, HiliteAddsTheColourAndCanKeepTheGlyphDistinct) {
    // Half of white is added to black in both colours, so glyph and background end up equal at 50.
    hiliteCell(10, 10, &white, 50, false);
    EXPECT_EQ(screenCellOf(10, 10).foreColorComponents[0], 50);
    EXPECT_EQ(screenCellOf(10, 10).backColorComponents[0], 50);

    // Only the foreground moves, by a fifth of its remaining distance to 100 at each step: 50 + 10
    // = 60, 60 + 8 = 68, and so on with fractions dropped.
    hiliteCell(11, 10, &white, 50, true);
    // 50 on 50 is moved toward white until legible: 60, 68, 74, 79.
    EXPECT_EQ(screenCellOf(11, 10).foreColorComponents[0], 79);
    EXPECT_EQ(screenCellOf(11, 10).backColorComponents[0], 50);
}

TEST_F(MapCellDrawingTest, BlendMovesTheCellTowardTheColour) {
    // The result is 60 percent of the old black plus 40 percent of orange: 100, 50, 0 gives 40,
    // 20, 0.
    colorBlendCell(5, 6, &orange, 40);
    const DisplayCell &cell = screenCellOf(5, 6);
    EXPECT_EQ(cell.backColorComponents[0], 40);
    EXPECT_EQ(cell.backColorComponents[1], 20);
    EXPECT_EQ(cell.backColorComponents[2], 0);
}

TEST_F(MapCellDrawingTest, HighlightsNeverTouchTheSubstantiveStream) {
    rogue.currentRNG = RNG_SUBSTANTIVE;
    // A colour with random spreads makes each helper roll. The first substantive draw afterwards
    // must still equal the reference's first, so drawing highlights cannot alter the course of a
    // game.
    hiliteCell(10, 10, &rainbow, 100, true);
    colorBlendCell(11, 10, &rainbow, 50);
    plotForegroundChar('*', 12, 10, &rainbow, false);
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
    ReferenceStream substantive(SEED);
    EXPECT_EQ(rand_range(0, 1 << 30), substantive.draw(0, 1 << 30));
}

} // namespace
