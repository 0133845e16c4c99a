// Modal windows: the shaded rectangle with its soft shadow, the wrapped text
// box with buttons beneath the text, and the yes/no question.
#include "ui/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/random.h"
#include "data/colors.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

// Distance from a coordinate to the span [start, start + length), 0 within it.
int distanceToSpan(int value, int start, int length) {
    // With start 10 and length 5 the span covers 10 to 14: 8 gives 2, 14 gives 0 and 15 gives 1.
    if (value < start) {
        return start - value;
    }
    if (value >= start + length) {
        return value - (start + length) + 1;
    }
    return 0;
}

} // namespace

// Sets the background and opacity of every cell in dbuf, not just those in the rectangle, but
// leaves the characters alone, so text already printed there survives.
void rectangularShading(int16_t x, int16_t y, int16_t width, int16_t height,
                        const Color *backColor, int16_t opacity, cellDisplayBuffer dbuf) {
    // Storing a colour rolls its random spreads. While this object lives, those rolls come from
    // the cosmetic stream and cannot disturb the random numbers the game itself depends on.
    CosmeticRNG cosmetic;
    for (int i = 0; i < SCREEN_WIDTH; i++) {
        for (int j = 0; j < SCREEN_HEIGHT; j++) {
            storeColorComponents(dbuf[i][j].backColorComponents, backColor);
            int dx = distanceToSpan(i, x, width);
            int dy = distanceToSpan(j, y, height);
            int cellOpacity;
            if (dx == 0 && dy == 0) {
                cellOpacity = std::min<int>(opacity, 100);
            } else {
                // The shadow fades with the horizontal plus the vertical distance. At opacity 95 a
                // cell one step away gets 85, two steps 42 and 28 steps 3; from 29 steps on the
                // result is below 3 and the shadow ends.
                cellOpacity = (opacity - 10) / std::max(1, dx + dy);
                if (cellOpacity < 3) {
                    cellOpacity = 0;
                }
            }
            dbuf[i][j].opacity = static_cast<int8_t>(std::clamp(cellOpacity, 0, 100));
        }
    }
}

// Draws the box and leaves it on the screen; rbuf receives what was underneath, and the caller
// restores it. Without buttons it returns -1 at once, otherwise the result of buttonInputLoop.
int16_t printTextBox(const char *textBuf, int16_t x, int16_t y, int16_t width,
                     const Color *foreColor, const Color *backColor, cellDisplayBuffer rbuf,
                     const Button *buttons, int16_t buttonCount) {
    if (width < 1) {
        // x is a map column: stand ten columns away from it, on the other side of the map.
        y = 5;
        // For x = 20 the box gets width 39 at column 51, for x = 60 width 40 at column 31. For x =
        // 37 the width would be 22, so it is raised to 33 and the box moves left by 5, from 68 to
        // 63.
        if (x <= 37) {
            width = static_cast<int16_t>(59 - x);
            x = static_cast<int16_t>(x + 31);
        } else {
            width = static_cast<int16_t>(x - 20);
            x = 31;
        }
        if (width <= 32) {
            x = static_cast<int16_t>(x - (33 - width) / 2);
            width = 33;
        }
    }
    int16_t lineCount = wrapText(nullptr, textBuf, width, 0);
    // Widens the box a column at a time until the text ends by row 31 or the width reaches 95.
    // Once the middle lies beyond column 50, the left edge moves out instead of the right.
    while (lineCount + y > 31 && width <= 94) {
        width++;
        if (x + width / 2 > 50) {
            x--;
        }
        lineCount = wrapText(nullptr, textBuf, width, 0);
    }

    buttonCount = std::clamp<int16_t>(buttonCount, 0, MAX_BUTTON_COUNT);
    auto placed = std::make_unique<Button[]>(MAX_BUTTON_COUNT);
    int16_t padLines = 0;
    if (buttonCount > 0) {
        padLines = 2;
        int16_t bx = static_cast<int16_t>(x + width);
        int16_t by = static_cast<int16_t>(y + lineCount + 1);
        for (int16_t i = 0; i < buttonCount; i++) {
            placed[i] = buttons[i];
            // An undrawn button gets no place but keeps its index, so the number returned still
            // refers to the caller's own array.
            if (!(placed[i].flags & BUTTON_DRAWN)) {
                continue;
            }
            // Buttons are placed from right to left, so the first is the rightmost. With x and
            // width both 33 and two buttons 13 columns wide, they start at 51 and 36.
            int16_t room = static_cast<int16_t>(buttonPrintedLength(&placed[i]) + 2);
            bx = static_cast<int16_t>(bx - room);
            if (bx < x) {
                bx = static_cast<int16_t>(x + width - room);
                by = static_cast<int16_t>(by + 2);
                // The box must grow with each new row of buttons, because padLines sets the height
                // of both the shading and the input window.
                padLines = static_cast<int16_t>(padLines + 2);
            }
            placed[i].x = bx;
            placed[i].y = by;
        }
    }

    auto dbuf = std::make_unique<ScreenCopy>();
    clearDisplayBuffer(dbuf->cells);
    printStringWithWrapping(textBuf, x, y, width, foreColor, backColor, dbuf->cells);
    // Shading follows printing so that its background and opacity are the ones that remain in the
    // buffer.
    rectangularShading(x, y, width, static_cast<int16_t>(lineCount + padLines), backColor, 95, dbuf->cells);
    overlayDisplayBuffer(dbuf->cells, rbuf);

    if (buttonCount == 0) {
        return -1;
    }
    return buttonInputLoop(placed.get(), buttonCount, x, y, width,
                           static_cast<int16_t>(lineCount + padLines), nullptr);
}

bool confirm(const char *prompt, bool alsoDuringPlayback) {
    // Nobody is there to answer during autoplay, so the answer is yes. Playback does the same
    // unless the caller asks for the question to be shown.
    if (rogue.autoPlayingLevel || (!alsoDuringPlayback && rogue.isPlayback)) {
        return true;
    }
    char yellowEscape[COLOR_ESCAPE_LENGTH + 1] = {};
    char whiteEscape[COLOR_ESCAPE_LENGTH + 1] = {};
    encodeMessageColor(yellowEscape, 0, &yellow);
    encodeMessageColor(whiteEscape, 0, &white);

    // Yes must stay at index 0, because the return value is found by comparing with 0. The
    // differing spaces after the words make both labels 13 columns wide.
    Button buttons[2];
    initializeButton(&buttons[0]);
    snprintf(buttons[0].text, sizeof(buttons[0].text), "     %sY%ses     ", yellowEscape, whiteEscape);
    buttons[0].hotkey[0] = 'y';
    buttons[0].hotkey[1] = 'Y';
    buttons[0].hotkey[2] = KEY_ENTER;
    buttons[0].flags |= BUTTON_WIDE_CLICK | BUTTON_KEY_FLASH;

    initializeButton(&buttons[1]);
    snprintf(buttons[1].text, sizeof(buttons[1].text), "     %sN%so      ", yellowEscape, whiteEscape);
    buttons[1].hotkey[0] = 'n';
    buttons[1].hotkey[1] = 'N';
    buttons[1].hotkey[2] = ' ';
    buttons[1].hotkey[3] = KEY_ESCAPE;
    buttons[1].flags |= BUTTON_WIDE_CLICK | BUTTON_KEY_FLASH;

    auto rbuf = std::make_unique<ScreenCopy>();
    int16_t chosen = printTextBox(prompt, SCREEN_WIDTH / 3, SCREEN_HEIGHT / 3, SCREEN_WIDTH / 3,
                                  &white, &interfaceBoxColor, rbuf->cells, buttons, 2);
    restoreScreen(rbuf->cells);
    // Any result but the first button counts as no, including -1 for a box closed without a
    // choice.
    return chosen == 0;
}
