// The terminal console's cell diffing: everything is sent at first and after
// a clear, afterwards only the cells whose contents changed since they were
// last sent, row by row; and the characters the terminal shows for the game's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <ostream>
#include <vector>

#include "platform/terminal_diff.h"

namespace {

// Plots cells into a TerminalScreen and checks which of them takeTerminalChanges hands back.
// Taking the changes also marks them as sent, so each take alters what the next one returns, until
// forgetSentCells makes the whole screen due again. The fixture takes the first full set before
// each test, which leaves later takes with the test's own plots. The table at the end needs no
// screen and checks the character mapping alone. Cells built here default to colour 7 on 0, unlike
// the blank cell of a fresh screen, which is a space with both colours 0.
TerminalCell cell(uint32_t codePoint, uint32_t fore = 7, uint32_t back = 0) {
    return TerminalCell{.codePoint = codePoint, .foreColor = fore, .backColor = back};
}

class TerminalDiff : public ::testing::Test {
  protected:
    void SetUp() override {
        resetTerminalScreen(screen.get());
        std::vector<TerminalCellChange> first;
        takeTerminalChanges(screen.get(), &first);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // screen with cells still due.
        ASSERT_EQ(first.size(), (size_t) SCREEN_WIDTH * SCREEN_HEIGHT) << "at first every cell is sent";
    }

    // Each call uses up the changes it returns; a test that looks at them twice has to keep the
    // vector.
    std::vector<TerminalCellChange> changes() {
        std::vector<TerminalCellChange> taken;
        takeTerminalChanges(screen.get(), &taken);
        return taken;
    }

    // GoogleTest builds a new fixture object for each test, so no screen is shared between tests.
    std::unique_ptr<TerminalScreen> screen = std::make_unique<TerminalScreen>();
};

TEST_F(TerminalDiff, NothingChangedSendsNothing) {
    EXPECT_TRUE(changes().empty());
    setTerminalCell(screen.get(), 5, 5, cell(' ', 0, 0)); // what is already there
    EXPECT_TRUE(changes().empty());
}

TEST_F(TerminalDiff, OnlyChangedCellsAreSentOnce) {
    setTerminalCell(screen.get(), 10, 3, cell('@', 15, 0));
    const std::vector<TerminalCellChange> sent = changes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x, 10);
    EXPECT_EQ(sent[0].y, 3);
    EXPECT_EQ(sent[0].cell, cell('@', 15, 0));
    EXPECT_TRUE(changes().empty()) << "a cell sent is not sent again";
}

TEST_F(TerminalDiff, AColourAloneIsAChange) {
    // The first plot differs from the blank cell in its background only, the second in its
    // foreground only.
    setTerminalCell(screen.get(), 0, 0, cell(' ', 0, 4));
    setTerminalCell(screen.get(), 1, 0, cell(' ', 9, 0));
    EXPECT_EQ(changes().size(), 2u);
}

TEST_F(TerminalDiff, ACellPlottedBackBeforeSendingIsNoChange) {
    setTerminalCell(screen.get(), 7, 7, cell('#'));
    // The colours must be given as 0 and 0; the default foreground of 7 would make this a real
    // change.
    setTerminalCell(screen.get(), 7, 7, cell(' ', 0, 0));
    EXPECT_TRUE(changes().empty());
    setTerminalCell(screen.get(), 7, 7, cell('#'));
    setTerminalCell(screen.get(), 7, 7, cell('%'));
    const std::vector<TerminalCellChange> sent = changes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cell.codePoint, (uint32_t) '%') << "the last plot counts";
}

TEST_F(TerminalDiff, ChangesComeRowByRowLeftToRight) {
    // The plots are made out of order. Sorted by row and then column they are a at 3,2, b at 99,2,
    // c at 50,20 and d at 0,33.
    setTerminalCell(screen.get(), 50, 20, cell('c'));
    setTerminalCell(screen.get(), 99, 2, cell('b'));
    setTerminalCell(screen.get(), 0, 33, cell('d'));
    setTerminalCell(screen.get(), 3, 2, cell('a'));
    std::string order;
    for (const TerminalCellChange &change : changes()) {
        order += (char) change.cell.codePoint;
    }
    EXPECT_EQ(order, "abcd");
}

TEST_F(TerminalDiff, CellsOutsideTheScreenAreIgnored) {
    setTerminalCell(screen.get(), -1, 0, cell('x'));
    // The column just past the right edge would, in a row by row layout, land on the first cell of
    // the next row, so a missing range check on x could show up as a change there.
    setTerminalCell(screen.get(), SCREEN_WIDTH, 0, cell('x'));
    setTerminalCell(screen.get(), 0, -1, cell('x'));
    setTerminalCell(screen.get(), 0, SCREEN_HEIGHT, cell('x'));
    EXPECT_TRUE(changes().empty());
}

TEST_F(TerminalDiff, AfterAClearEveryCellIsSentAgainAsWanted) {
    // This plot has not been sent when the screen is forgotten, which shows that forgetting drops
    // the record of what was sent and keeps what is wanted.
    setTerminalCell(screen.get(), 4, 4, cell('@'));
    forgetSentCells(screen.get());
    const std::vector<TerminalCellChange> sent = changes();
    ASSERT_EQ(sent.size(), (size_t) SCREEN_WIDTH * SCREEN_HEIGHT);
    // With every cell sent in row order, cell x,y sits at index y * SCREEN_WIDTH + x.
    EXPECT_EQ(sent[4 * SCREEN_WIDTH + 4].cell, cell('@'));
    EXPECT_EQ(sent[0].cell, cell(' ', 0, 0));
    EXPECT_TRUE(changes().empty());
}

struct CodePointCase {
    const char *name;
    uint16_t gameCharacter;
    uint32_t shown;
};

void PrintTo(const CodePointCase &c, std::ostream *os) { *os << c.name; }

class TerminalCodePoints : public ::testing::TestWithParam<CodePointCase> {};

TEST_P(TerminalCodePoints, ShowTheWindowsGlyph) {
    EXPECT_EQ(terminalCodePoint(GetParam().gameCharacter), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(PlatformTerminal, TerminalCodePoints, ::testing::Values(
    CodePointCase{"Letter", 'a', 'a'},
    CodePointCase{"ControlCodeIsBlank", 7, ' '},
    CodePointCase{"NulIsBlank", 0, ' '},
    CodePointCase{"DeleteIsBlank", 127, ' '},
    CodePointCase{"Latin1", 0xB7, 0xB7},
    CodePointCase{"FontSlotShowsItsCharacter", 0x81, 0x2237},
    CodePointCase{"EmptyFontSlotIsBlank", 0x90, ' '},
    CodePointCase{"GameCharacterWithAGlyph", 0x2192, 0x2192},
    CodePointCase{"WideFoliageIsNarrowed", 0x2648, 0x03C8},
    CodePointCase{"WideCircleIsNarrowed", 0x26AA, 0x25CB},
    CodePointCase{"FontSlotOfAWideCharacter", 0x84, 0x03C8},
    CodePointCase{"CharacterWithoutAGlyph", 0x1234, '?'}),
    [](const ::testing::TestParamInfo<CodePointCase> &info) { return std::string(info.param.name); });

} // namespace
