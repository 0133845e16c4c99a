// The screen buffer and the drawing primitives. Nothing is drawn directly:
// every glyph is rolled into `displayBuffer` (or an overlay buffer laid over
// it later), and `commitDraws` sends only the cells that changed to the
// console. The plotting routines roll colours on the cosmetic stream.
#pragma once

#include <cstdint>

#include "core/dimensions.h"
#include "ui/color.h"

struct DisplayCell {
    uint16_t character;             // 0-255, or a larger code point the console maps to a glyph
    int8_t foreColorComponents[3];  // red, green, blue, 0-100
    int8_t backColorComponents[3];
    int8_t opacity;                 // overlay buffers only: how strongly it covers the screen
    bool needsUpdate;               // differs from what the console shows
};

// A whole screen of cells, indexed [column][row]: the screen itself, or an
// overlay built by a menu or dialog. As a parameter it decays to a pointer,
// so "none" is nullptr.
using cellDisplayBuffer = DisplayCell[SCREEN_WIDTH][SCREEN_HEIGHT];

// The one real screen; lives for the whole run.
extern cellDisplayBuffer displayBuffer;

// A whole screen as a record, to keep on the heap: a few of them do not fit the stack.
struct ScreenCopy {
    cellDisplayBuffer cells;
};

// Whether (x, y) is a cell of the screen; pointer events may lie far outside it.
constexpr bool isOnScreen(int32_t x, int32_t y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// Screen position of map cell (x, y).
constexpr int16_t mapToWindowX(int16_t x) { return static_cast<int16_t>(x + MAP_LEFT); }
constexpr int16_t mapToWindowY(int16_t y) { return static_cast<int16_t>(y + MAP_TOP); }

// Roll both colours into the screen cell; a glyph invisible against its
// background becomes a blank, and an unchanged cell is left alone.
void plotCharWithColor(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                       const Color *cellForeColor, const Color *cellBackColor);
// As plotCharWithColor when dbuf is nullptr; otherwise roll into the overlay
// (shared spread rolled per component, no clamping) with opacity 100.
void plotCharToBuffer(uint16_t inputChar, int16_t x, int16_t y,
                      const Color *foreColor, const Color *backColor, cellDisplayBuffer dbuf);
// Send every cell marked for update to the console, rows outer, columns inner.
void commitDraws();
// Resend the whole screen (after the console was re-opened).
void refreshScreen();
// Lay an overlay over the screen by its cells' opacity, first saving the
// screen into previousBuf when one is given.
void overlayDisplayBuffer(cellDisplayBuffer overBuf, cellDisplayBuffer previousBuf);
void copyDisplayBuffer(cellDisplayBuffer toBuf, cellDisplayBuffer fromBuf);
// Every cell's opacity 100, so that laying the buffer over the screen replaces it.
void makeOpaque(cellDisplayBuffer dbuf);
// Lays a saved copy of the screen back over it in full (making it opaque first).
void restoreScreen(cellDisplayBuffer saved);
// Blank, black on black, opacity 0.
void clearDisplayBuffer(cellDisplayBuffer dbuf);
void blackOutScreen();
// A blank in that colour over the whole map area.
void colorOverDungeon(const Color *color);

// Map-cell drawing on top of the cell's own appearance.
// The cell's appearance with both colours averaged toward color by percent.
void colorBlendCell(int16_t x, int16_t y, const Color *color, int16_t percent);
// The cell's appearance with color x strength / 100 added; distinctColors
// keeps the glyph legible.
void hiliteCell(int16_t x, int16_t y, const Color *hiliteColor, int16_t hiliteStrength,
                bool distinctColors);
// A glyph drawn over the cell's own background; lit multiplies it by the cell's light.
void plotForegroundChar(uint16_t inputChar, int16_t x, int16_t y, const Color *foreColor,
                        bool affectedByLighting);
