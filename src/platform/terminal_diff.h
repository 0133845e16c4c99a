// The terminal console's picture of the 100 x 34 cells: what the game last
// plotted in terminal terms (a code point and two terminal colours) beside
// what the terminal was last sent, so that only changed cells are sent. No
// terminal library here, so the diffing can be tested on its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/dimensions.h"

struct TerminalCell {
    uint32_t codePoint;
    uint32_t foreColor; // in the terms of the colour mode (platform/terminal_colors.h)
    uint32_t backColor;

    bool operator==(const TerminalCell &) const = default;
};

struct TerminalCellChange {
    int16_t x;
    int16_t y;
    TerminalCell cell;
};

struct TerminalScreen {
    std::array<std::array<TerminalCell, SCREEN_HEIGHT>, SCREEN_WIDTH> wanted;
    std::array<std::array<TerminalCell, SCREEN_HEIGHT>, SCREEN_WIDTH> sent;
    // Cells to look at when the changes are next taken, by row.
    std::array<bool, SCREEN_HEIGHT> rowTouched;
    bool nothingSent; // the terminal shows none of the cells (at start, after a clear)
};

// The character a terminal shows for a character of the game: what the
// window's font shows, as Unicode. Control codes are blanks, characters above
// 255 without a glyph of their own are "?" (as in the window), and the two
// that Unicode makes two cells wide are shown by narrow look-alikes.
uint32_t terminalCodePoint(uint16_t gameCharacter);

// Every cell blank on black, and nothing sent yet.
void resetTerminalScreen(TerminalScreen *screen);
// What the game plotted at (x, y); cells outside the screen are ignored.
void setTerminalCell(TerminalScreen *screen, int16_t x, int16_t y, const TerminalCell &cell);
// The terminal was cleared: every cell is to be sent again.
void forgetSentCells(TerminalScreen *screen);
// The cells whose wanted contents differ from what was sent, row by row and
// left to right, appended to `changes`; they count as sent from now on.
void takeTerminalChanges(TerminalScreen *screen, std::vector<TerminalCellChange> *changes);
