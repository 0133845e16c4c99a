// The screen buffer: what a plot stores, what reaches the console and when,
// overlays and their opacity, and the exact cosmetic draws of a plot.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "core/random.h"
#include "data/colors.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "ui/color_test_support.h"
#include "ui/display_buffer.h"

namespace {

// One call of the console's plotChar, with the colours as the console received them.
struct SentCell {
    uint16_t character;
    int16_t x, y;
    int16_t fore[3];
    int16_t back[3];
};

// The recorder is a free function without access to the fixture, so its records live at file
// level; SetUp and TearDown both empty them.
std::vector<SentCell> sentCells;

// Records are appended in call order, which the test of the commit order relies on.
void recordPlotChar(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                    int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
                    int16_t backRed, int16_t backGreen, int16_t backBlue) {
    sentCells.push_back({inputChar, xLoc, yLoc, {foreRed, foreGreen, foreBlue},
                         {backRed, backGreen, backBlue}});
}

// Takes the stored signed bytes as they are, so negative overlay components can be compared too.
void expectComponents(const int8_t actual[3], int r, int g, int b) {
    EXPECT_EQ(actual[0], r);
    EXPECT_EQ(actual[1], g);
    EXPECT_EQ(actual[2], b);
}

class DisplayBufferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The console table is global, so it is saved here and put back in TearDown. Only plotChar
        // is filled in; the code under test must need no other console operation.
        savedConsole = currentConsole;
        currentConsole = ConsoleOperations{};
        currentConsole.plotChar = recordPlotChar;
        rogue = GameState{};
        clearDisplayBuffer(displayBuffer);
        // No cell may be pending when a test starts, whatever flags the clear left behind.
        // Otherwise the first commit would also send cells that the test never plotted.
        for (auto &column : displayBuffer) {
            for (DisplayCell &cell : column) {
                cell.needsUpdate = false;
            }
        }
        sentCells.clear();
        seedRandomGenerator(SEED);
    }
    void TearDown() override {
        currentConsole = savedConsole;
        clearDisplayBuffer(displayBuffer);
        sentCells.clear();
    }

    // The next value of each stream, compared with a reference that made
    // `cosmeticDraws` prior draws on the cosmetic stream and none on the other.
    static void expectStreamsAt(ReferenceStream &cosmetic) {
        const int16_t previous = rogue.currentRNG;
        rogue.currentRNG = RNG_COSMETIC;
        EXPECT_EQ(rand_range(0, 1 << 30), cosmetic.draw(0, 1 << 30)) << "cosmetic stream position";
        rogue.currentRNG = RNG_SUBSTANTIVE;
        // This reference starts afresh on each call while the game's stream moves on by one draw.
        // Call the helper at most once per test, after the plots; a second call would compare the
        // second substantive value with the first.
        ReferenceStream substantive(SEED);
        EXPECT_EQ(rand_range(0, 1 << 30), substantive.draw(0, 1 << 30)) << "substantive stream untouched";
        rogue.currentRNG = previous;
    }

    static constexpr uint32_t SEED = 987654321;
    ConsoleOperations savedConsole{};
};

TEST_F(DisplayBufferTest, PlotStoresClampedComponentsAndMarksTheCell) {
    // Components are held to 0 to 100 on the screen, so 150 is stored as 100 and -20 as 0.
    const Color fore = {150, -20, 50, 0, 0, 0, 0, false};
    const Color back = {10, 20, 30, 0, 0, 0, 0, false};
    plotCharWithColor('@', 30, 10, &fore, &back);
    const DisplayCell &cell = displayBuffer[30][10];
    EXPECT_EQ(cell.character, '@');
    expectComponents(cell.foreColorComponents, 100, 0, 50);
    expectComponents(cell.backColorComponents, 10, 20, 30);
    EXPECT_TRUE(cell.needsUpdate);
    EXPECT_EQ(cell.opacity, 0) << "a plot leaves the opacity alone";
}

TEST_F(DisplayBufferTest, AGlyphTheSameColourAsItsBackgroundBecomesABlank) {
    // The comparison must follow the clamping: 130, 100, 100 differs from white as given, but is
    // stored as 100, 100, 100 and would be invisible on it.
    const Color overBright = {130, 100, 100, 0, 0, 0, 0, false};
    plotCharWithColor('#', 5, 5, &overBright, &white);
    EXPECT_EQ(displayBuffer[5][5].character, ' ') << "equal after clamping";
    plotCharWithColor('#', 6, 5, &gray, &white);
    EXPECT_EQ(displayBuffer[6][5].character, '#');
}

TEST_F(DisplayBufferTest, OnlyChangedCellsReachTheConsole) {
    plotCharWithColor('a', 40, 20, &white, &black);
    commitDraws();
    ASSERT_EQ(sentCells.size(), 1u);
    EXPECT_EQ(sentCells[0].character, 'a');
    EXPECT_EQ(sentCells[0].fore[0], 100);
    EXPECT_FALSE(displayBuffer[40][20].needsUpdate);

    sentCells.clear();
    // A plot sets needsUpdate only when the cell's contents change, and the commit clears it.
    // Repeating the same plot therefore costs no console call, while a new glyph in the same
    // colours does.
    plotCharWithColor('a', 40, 20, &white, &black);
    EXPECT_FALSE(displayBuffer[40][20].needsUpdate) << "the same thing again is no change";
    commitDraws();
    EXPECT_TRUE(sentCells.empty());

    plotCharWithColor('b', 40, 20, &white, &black);
    commitDraws();
    ASSERT_EQ(sentCells.size(), 1u);
    EXPECT_EQ(sentCells[0].character, 'b');
}

TEST_F(DisplayBufferTest, CommitSendsRowsOuterColumnsInner) {
    // The plots are made out of screen order on purpose. The cell at 0, 0 is plotted last but must
    // be sent first, so the result can only come from the scan over the buffer.
    plotCharWithColor('1', 90, 1, &white, &black);
    plotCharWithColor('2', 5, 2, &white, &black);
    plotCharWithColor('3', 3, 7, &white, &black);
    plotCharWithColor('4', 99, 33, &white, &black);
    plotCharWithColor('5', 0, 0, &white, &black);
    commitDraws();
    std::vector<std::tuple<uint16_t, int16_t, int16_t>> order;
    for (const SentCell &sent : sentCells) {
        order.emplace_back(sent.character, sent.x, sent.y);
    }
    const std::vector<std::tuple<uint16_t, int16_t, int16_t>> expected = {
        {'5', 0, 0}, {'1', 90, 1}, {'2', 5, 2}, {'3', 3, 7}, {'4', 99, 33}};
    EXPECT_EQ(order, expected);
}

// SetUp cleared all the flags, so the full count shows that a refresh sends cells whether or not
// they changed. The commit afterwards finds nothing, so the refresh leaves no cell pending.
TEST_F(DisplayBufferTest, RefreshScreenResendsEveryCell) {
    refreshScreen();
    EXPECT_EQ(sentCells.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
    sentCells.clear();
    commitDraws();
    EXPECT_TRUE(sentCells.empty());
}

TEST_F(DisplayBufferTest, NothingIsDrawnAfterTheGameEndedOrWhileFastForwarding) {
    // The wide spreads are there to catch rolls made too early. A plot that is refused must return
    // before it draws any random number, or the stream check at the end fails.
    const Color shimmer = {10, 10, 10, 50, 50, 50, 50, true};
    rogue.gameEnded = true;
    plotCharWithColor('x', 10, 10, &shimmer, &shimmer);
    rogue.gameEnded = false;
    rogue.playbackFastForward = true;
    plotCharWithColor('x', 11, 10, &shimmer, &shimmer);
    EXPECT_EQ(displayBuffer[10][10].character, ' ');
    EXPECT_EQ(displayBuffer[11][10].character, ' ');
    EXPECT_FALSE(displayBuffer[10][10].needsUpdate);
    ReferenceStream cosmetic(SEED);
    expectStreamsAt(cosmetic);
}

TEST_F(DisplayBufferTest, PlotsOffTheScreenAreIgnored) {
    // The coordinates are the first ones outside the buffer: the width and height themselves, and
    // -1.
    plotCharWithColor('x', SCREEN_WIDTH, 0, &white, &black);
    plotCharWithColor('x', -1, 0, &white, &black);
    plotCharWithColor('x', 0, SCREEN_HEIGHT, &white, &black);
    cellDisplayBuffer overlay;
    clearDisplayBuffer(overlay);
    plotCharToBuffer('x', 0, -1, &white, &black, overlay);
    commitDraws();
    EXPECT_TRUE(sentCells.empty());
}

TEST_F(DisplayBufferTest, PlotDrawsInItsFixedOrderOnTheCosmeticStream) {
    // Wide, distinct spreads (and no clamping: each sum stays below 100), so a
    // draw taken out of turn shows up in the stored components.
    const Color fore = {0, 0, 0, 15, 25, 35, 45, false};
    const Color back = {0, 0, 0, 20, 30, 40, 50, false};
    // Starting on the substantive stream makes two things visible: the plot has to switch to the
    // cosmetic stream for its rolls, and it has to switch back afterwards.
    rogue.currentRNG = RNG_SUBSTANTIVE;
    plotCharWithColor('w', 50, 15, &fore, &back);
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE) << "the previous stream is restored";

    ReferenceStream cosmetic(SEED);
    // The reference must be drawn in the plot's own order: both shared rolls first, then red,
    // green and blue of the foreground, then of the background. Each shared roll is added to all
    // three components of its colour. The largest possible sum is 40 + 50 = 90, for background
    // blue.
    const int32_t foreShared = cosmetic.draw(0, 45);
    const int32_t backShared = cosmetic.draw(0, 50);
    const int32_t foreRed = cosmetic.draw(0, 15);
    const int32_t foreGreen = cosmetic.draw(0, 25);
    const int32_t foreBlue = cosmetic.draw(0, 35);
    const int32_t backRed = cosmetic.draw(0, 20);
    const int32_t backGreen = cosmetic.draw(0, 30);
    const int32_t backBlue = cosmetic.draw(0, 40);
    const DisplayCell &cell = displayBuffer[50][15];
    expectComponents(cell.foreColorComponents, foreRed + foreShared, foreGreen + foreShared,
                     foreBlue + foreShared);
    expectComponents(cell.backColorComponents, backRed + backShared, backGreen + backShared,
                     backBlue + backShared);
    expectStreamsAt(cosmetic);  // exactly eight cosmetic draws, none substantive
}

// A spread of zero must take no number from the stream at all, so the reference is compared
// without a single prior draw.
TEST_F(DisplayBufferTest, PlotWithoutSpreadsDrawsNothing) {
    rogue.currentRNG = RNG_COSMETIC;
    plotCharWithColor('w', 50, 15, &white, &darkGray);
    EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC) << "a nested cosmetic scope restores cosmetic";
    ReferenceStream cosmetic(SEED);
    expectStreamsAt(cosmetic);
}

TEST_F(DisplayBufferTest, OverlayPlotRollsTheSharedSpreadPerComponent) {
    const Color fore = {0, 0, 0, 15, 25, 35, 40, false};
    // Blue can reach at most -90 + 40 + 45 = -5, so it is negative for any rolls and shows whether
    // the overlay clamps.
    const Color back = {0, 0, -90, 20, 30, 40, 45, false};
    cellDisplayBuffer overlay;
    clearDisplayBuffer(overlay);
    plotCharToBuffer('q', 12, 4, &fore, &back, overlay);

    ReferenceStream cosmetic(SEED);
    int rolled[6];
    const Color *colors[2] = {&fore, &back};
    for (int c = 0; c < 2; c++) {
        const int16_t base[3] = {colors[c]->red, colors[c]->green, colors[c]->blue};
        const int16_t own[3] = {colors[c]->redRandom, colors[c]->greenRandom, colors[c]->blueRandom};
        for (int i = 0; i < 3; i++) {
            // Unlike a plot to the screen, an overlay plot rolls the shared spread anew for each
            // component, right after that component's own roll. That makes twelve draws instead of
            // eight, and swapping the two calls would shift the stream.
            const int32_t ownRoll = cosmetic.draw(0, own[i]);
            const int32_t sharedRoll = cosmetic.draw(0, colors[c]->sharedRandom);
            rolled[c * 3 + i] = base[i] + ownRoll + sharedRoll;
        }
    }
    const DisplayCell &cell = overlay[12][4];
    EXPECT_EQ(cell.character, 'q');
    expectComponents(cell.foreColorComponents, rolled[0], rolled[1], rolled[2]);
    expectComponents(cell.backColorComponents, rolled[3], rolled[4], rolled[5]);
    EXPECT_LT(cell.backColorComponents[2], 0) << "no clamping in an overlay";
    EXPECT_EQ(cell.opacity, 100);
    expectStreamsAt(cosmetic);
    EXPECT_EQ(displayBuffer[12][4].character, ' ') << "the screen is untouched";
}

TEST_F(DisplayBufferTest, OverlayPlotKeepsInvisibleGlyphsAndSaturatesBigValues) {
    cellDisplayBuffer overlay;
    clearDisplayBuffer(overlay);
    plotCharToBuffer('A', 1, 1, &white, &white, overlay);
    EXPECT_EQ(overlay[1][1].character, 'A') << "no blank substitution in an overlay";
    // Components are stored as signed bytes, whose largest value is 127. Plain narrowing would
    // turn 300 into 300 - 256 = 44.
    plotCharToBuffer('V', 2, 1, &superVictoryColor, &black, overlay);
    // Blue 300 does not fit a byte; it must not wrap around to a dim value.
    expectComponents(overlay[2][1].foreColorComponents, 127, 100, 127);
}

TEST_F(DisplayBufferTest, PlotToNoBufferIsAPlotToTheScreen) {
    // A null buffer selects the screen, so the screen's rules apply, including the needsUpdate
    // mark.
    plotCharToBuffer('z', 8, 8, &yellow, &darkBlue, nullptr);
    EXPECT_EQ(displayBuffer[8][8].character, 'z');
    expectComponents(displayBuffer[8][8].foreColorComponents, 100, 100, 0);
    EXPECT_TRUE(displayBuffer[8][8].needsUpdate);
}

TEST_F(DisplayBufferTest, HalfOpaqueBlankOverlayDimsTheGlyphBeneath) {
    const Color glyph = {80, 60, 40, 0, 0, 0, 0, false};
    const Color ground = {40, 20, 10, 0, 0, 0, 0, false};
    plotCharWithColor('g', 33, 12, &glyph, &ground);

    cellDisplayBuffer overlay;
    clearDisplayBuffer(overlay);
    // A blank overlay cell keeps the glyph beneath and blends both of its colours with the
    // overlay's background. At opacity 50 over black each component is halved, so 80, 60, 40
    // becomes 40, 30, 20.
    overlay[33][12].opacity = 50;  // a blank with a black background
    overlayDisplayBuffer(overlay, nullptr);

    const DisplayCell &cell = displayBuffer[33][12];
    EXPECT_EQ(cell.character, 'g');
    expectComponents(cell.foreColorComponents, 40, 30, 20);
    expectComponents(cell.backColorComponents, 20, 10, 5);
}

TEST_F(DisplayBufferTest, OverlayGlyphReplacesTheScreensAndItsBackgroundBlends) {
    const Color ground = {40, 20, 10, 0, 0, 0, 0, false};
    plotCharWithColor('g', 33, 12, &white, &ground);
    plotCharWithColor('h', 34, 12, &white, &ground);

    cellDisplayBuffer overlay;
    clearDisplayBuffer(overlay);
    const Color tint = {100, 0, 60, 0, 0, 0, 0, false};
    plotCharToBuffer('O', 33, 12, &yellow, &tint, overlay);
    // The opacity has to be set after the plot, because plotCharToBuffer sets it to 100.
    overlay[33][12].opacity = 30;

    // The buffer needs no clearing, since overlayDisplayBuffer fills it with the screen as it was
    // before the overlay. Passing null instead, as the test above does, skips the saving.
    cellDisplayBuffer saved;
    overlayDisplayBuffer(overlay, saved);
    const DisplayCell &cell = displayBuffer[33][12];
    EXPECT_EQ(cell.character, 'O');
    // Where the overlay has a glyph, its foreground is taken whole; only the background is mixed
    // by opacity.
    expectComponents(cell.foreColorComponents, 100, 100, 0);
    // 100 x 30 / 100 + 40 x 70 / 100, and so on.
    expectComponents(cell.backColorComponents, 58, 14, 25);
    EXPECT_EQ(displayBuffer[34][12].character, 'h') << "cells of opacity 0 are left alone";

    EXPECT_EQ(saved[33][12].character, 'g') << "the screen was saved before the overlay";
    restoreScreen(saved);
    EXPECT_EQ(displayBuffer[33][12].character, 'g') << "laying the saved copy back restores it";
    expectComponents(displayBuffer[33][12].backColorComponents, 40, 20, 10);
}

TEST_F(DisplayBufferTest, ClearAndCopy) {
    cellDisplayBuffer buffer;
    // The non-zero fill ensures that the checks below pass only if the clear itself writes these
    // fields.
    std::memset(buffer, 0x55, sizeof(buffer));
    clearDisplayBuffer(buffer);
    for (auto &column : buffer) {
        for (const DisplayCell &cell : column) {
            ASSERT_EQ(cell.character, ' ');
            expectComponents(cell.foreColorComponents, 0, 0, 0);
            expectComponents(cell.backColorComponents, 0, 0, 0);
            ASSERT_EQ(cell.opacity, 0);
        }
    }
    plotCharToBuffer('k', 99, 33, &white, &gray, buffer);
    cellDisplayBuffer copy;
    copyDisplayBuffer(copy, buffer);
    // memcmp compares the raw bytes, so opacity and needsUpdate have to be copied along with glyph
    // and colours.
    EXPECT_EQ(std::memcmp(copy, buffer, sizeof(copy)), 0);
}

TEST_F(DisplayBufferTest, BlackOutScreenBlanksEveryCell) {
    // The two marks sit in opposite corners, so a loop that stops short at either end is noticed.
    plotCharWithColor('a', 0, 0, &white, &gray);
    plotCharWithColor('b', 99, 33, &white, &gray);
    blackOutScreen();
    for (auto &column : displayBuffer) {
        for (const DisplayCell &cell : column) {
            ASSERT_EQ(cell.character, ' ');
            expectComponents(cell.backColorComponents, 0, 0, 0);
        }
    }
}

TEST_F(DisplayBufferTest, ColorOverDungeonCoversExactlyTheMap) {
    colorOverDungeon(&darkRed);
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            // SetUp left the flags clear, so a set flag marks a cell that the call changed. The
            // map spans rows 3 to 31 and runs from column 21 to the right edge; the sidebar and
            // the rows above and below it must stay unflagged.
            const bool inMap = x >= 21 && y >= 3 && y <= 31;
            ASSERT_EQ(displayBuffer[x][y].needsUpdate, inMap) << x << ", " << y;
            if (inMap) {
                ASSERT_EQ(displayBuffer[x][y].character, ' ');
                ASSERT_EQ(displayBuffer[x][y].backColorComponents[0], 50);
            }
        }
    }
}

} // namespace
