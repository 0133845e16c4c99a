// The help screen: its exact lines at column 22, the keys in the item colour
// and their meaning in white, and the screen given back once acknowledged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/colors.h"
#include "platform/headless_console.h"
#include "support/scenario.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

namespace {

// Row and text of every line that is not empty, with the four asterisks gone.
struct HelpLine {
    int row;
    const char *text;
};

constexpr HelpLine expectedHelp[] = {
    {2, "          -- Commands --"},
    {4, "         mouse  move cursor (including to examine monsters and terrain)"},
    {5, "         click  travel"},
    {6, " control-click  advance one space"},
    {7, "      <return>  enable keyboard cursor control"},
    {8, "   <space/esc>  disable keyboard cursor control"},
    {9, "hjklyubn, arrow keys, or numpad  move or attack (control or shift to run)"},
    {11, " a/e/r/t/d/c/R  apply/equip/remove/throw/drop/call/relabel an item"},
    {12, "i, right-click  view inventory"},
    {13, "             D  list discovered items"},
    {15, "             z  rest once"},
    {16, "             Z  rest for 100 turns or until something happens"},
    {17, "             s  search for secret doors and traps"},
    {18, "          <, >  travel to stairs"},
    {19, "             x  auto-explore (control-x: fast forward)"},
    {20, "             A  autopilot (control-A: fast forward)"},
    {21, "             M  display old messages"},
    {23, "             S  suspend game and quit"},
    {24, "             O  open saved game"},
    {25, "             V  view saved recording"},
    {26, "             Q  quit to title screen"},
    {28, "             \\  disable/enable color effects"},
    {29, "             ]  display/hide stealth range"},
    {30, "   <space/esc>  clear message or cancel command"},
    {32, "        -- press space or click to continue --"},
};

bool sameColor(const int16_t components[3], const Color &color) {
    return components[0] == color.red && components[1] == color.green && components[2] == color.blue;
}

TEST(HelpScreen, ShowsEveryLineExactlyAndGivesTheScreenBack) {
    Scenario game(R"(
#####
#.@.#
#####)");
    const std::vector<std::string> before = headlessScreenLines();

    // The game now waits on the help screen for the space.
    ASSERT_TRUE(game.press("?"));
    auto helpScreen = [](int16_t x, int16_t y) -> const HeadlessCell & { return headlessCell(x, y); };

    // Where the help text is blank the screen below shows through, dimmed
    // almost to black; everywhere else the cell shows the help text.
    std::vector<std::string> expectedRows(SCREEN_HEIGHT - 1);
    for (const HelpLine &line : expectedHelp) {
        expectedRows[line.row] = line.text;
    }
    for (int row = 0; row < SCREEN_HEIGHT - 1; row++) {
        const std::string &expected = expectedRows[row];
        for (int column = 22; column < SCREEN_WIDTH; column++) {
            const size_t i = static_cast<size_t>(column - 22);
            const char wanted = i < expected.size() ? expected[i] : ' ';
            const HeadlessCell &cell = helpScreen(static_cast<int16_t>(column), static_cast<int16_t>(row));
            if (wanted != ' ') {
                EXPECT_EQ(cell.character, static_cast<uint16_t>(wanted)) << "row " << row << " column " << column;
            } else if (cell.character != ' ' && cell.character != 0) {
                EXPECT_LE(std::max({cell.foreColor[0], cell.foreColor[1], cell.foreColor[2]}), 6)
                    << "row " << row << " column " << column << ": a glyph shows through the help screen";
            }
        }
    }

    // After the space the screen is as it was, but for the flavour line,
    // which now tells of the player's cell (bare floor says nothing).
    ASSERT_TRUE(game.press(" "));
    const std::vector<std::string> after = headlessScreenLines();
    for (int row = 0; row < SCREEN_HEIGHT; row++) {
        if (row != FLAVOR_TEXT_ROW) {
            EXPECT_EQ(after[row], before[row]) << "row " << row;
        }
    }
    EXPECT_EQ(after[FLAVOR_TEXT_ROW], "");
    EXPECT_EQ(rogue.playerTurnNumber, 0u);
}

TEST(HelpScreen, KeysInTheItemColourAndMeaningsInWhite) {
    Scenario game(R"(
#####
#.@.#
#####)");
    ASSERT_TRUE(game.press("?")); // the help screen stays up, waiting for the space
    // Row 15: "             z  rest once": the z at column 22 + 13, "r" at 22 + 16.
    const HeadlessCell &key = headlessCell(22 + 13, 15);
    const HeadlessCell &meaning = headlessCell(22 + 16, 15);
    ASSERT_EQ(key.character, 'z');
    ASSERT_EQ(meaning.character, 'r');
    // Glyphs of the overlay cover the screen in their own colours.
    EXPECT_TRUE(sameColor(key.foreColor, itemMessageColor))
        << key.foreColor[0] << " " << key.foreColor[1] << " " << key.foreColor[2];
    EXPECT_TRUE(sameColor(meaning.foreColor, white))
        << meaning.foreColor[0] << " " << meaning.foreColor[1] << " " << meaning.foreColor[2];
}

} // namespace
