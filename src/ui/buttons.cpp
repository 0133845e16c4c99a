// Buttons: drawing a button in its normal, hovered and pressed looks, and
// running a set of buttons until the player chooses one by mouse or hotkey.
#include "ui/buttons.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>

#include "core/random.h"
#include "data/colors.h"
#include "shell/game_state.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// Draws text buttons into an off-screen buffer and turns mouse and key events into the index of a
// chosen button, or -1. buttonInputLoop builds a ButtonState from the caller's buttons, then
// repeats one cycle: lay the buttons over the screen, wait for an event, let processButtonInput
// act on it, and put the saved screen back. Between events the state remembers which button is
// focused and which is held down, and those two decide how each button is redrawn.
// initializeButtonState must run before the other functions that take a state.
bool buttonUnderPointer(const Button &button, int32_t x, int32_t y) {
    if (!(button.flags & BUTTON_DRAWN) || !(button.flags & BUTTON_ENABLED)) {
        return false;
    }
    // A wide-click button on row 10 also answers on rows 9 and 11; without the flag only row 10
    // counts.
    bool rowMatches = button.y == y || ((button.flags & BUTTON_WIDE_CLICK) && std::abs(button.y - y) <= 1);
    // The right edge is exclusive: a button at x 5 that prints 4 characters covers columns 5 to 8.
    return rowMatches && x >= button.x && x < button.x + buttonPrintedLength(&button);
}

} // namespace

void initializeButton(Button *button) {
    // Zeroing comes first because the zeros mean something: an empty text, a hotkey list that ends
    // at once, and symbol slots that leave '*' as it is.
    std::memset(button, 0, sizeof(*button));
    button->flags = BUTTON_DRAWN | BUTTON_ENABLED | BUTTON_GRADIENT | BUTTON_HOVER | BUTTON_KEY_FLASH;
    button->buttonColor = interfaceButtonColor;
    button->opacity = 100;
}

// Half a sine wave in percent, 0 at both ends and 100 in the middle. With a maximum of 4, the
// values 0 to 4 give 0, 70, 100, 70, 0. A zero maximum returns early to avoid dividing by it.
int16_t smoothHiliteGradient(int16_t currentXValue, int16_t maxXValue) {
    if (maxXValue == 0) {
        return 0;
    }
    return static_cast<int16_t>(100 * std::sin(std::numbers::pi * currentXValue / maxXValue));
}

int16_t buttonPrintedLength(const Button *button) {
    return strLenWithoutEscapes(button->text);
}

void drawButton(const Button *button, ButtonDrawState highlight, cellDisplayBuffer dbuf) {
    if (!(button->flags & BUTTON_DRAWN)) {
        return;
    }
    CosmeticRNG cosmetic;
    Color textColor = (button->flags & BUTTON_ENABLED) ? white : gray;
    Color baseColor = button->buttonColor;
    if (highlight == BUTTON_HOVERED && (button->flags & BUTTON_HOVER)) {
        applyColorAverage(&textColor, &buttonHoverColor, 25);
        applyColorAverage(&baseColor, &buttonHoverColor, 25);
    }
    Color brightColor = baseColor;
    if (highlight == BUTTON_PRESSED) {
        applyColorAverage(&brightColor, &black, 75);
        // Darkening barely changes a button that is already near black, so the press would not
        // show. In that case the button is tinted halfway to the hover colour instead.
        if (colorDifference(&brightColor, &baseColor) < 50) {
            brightColor = baseColor;
            applyColorAverage(&brightColor, &buttonHoverColor, 50);
        }
    }
    Color darkColor = baseColor;
    applyColorAverage(&darkColor, &black, 50);
    int16_t opacity = button->opacity;
    if (highlight == BUTTON_HOVERED || highlight == BUTTON_PRESSED) {
        // Highlighting makes a translucent button more solid: opacity 50 becomes 100 - 25 = 75,
        // and 80 becomes 84. A fully opaque button stays at 100.
        opacity = static_cast<int16_t>(100 - opacity * (100 - opacity) / 100);
    }

    const int16_t printedLength = buttonPrintedLength(button);
    int symbolNumber = 0;
    int16_t j = 0;
    // i walks the bytes of the text and j the printed cells. They drift apart at colour escapes,
    // which use up bytes but no cell.
    for (int i = 0; button->text[i] != '\0' && button->x + j < SCREEN_WIDTH;) {
        if (button->text[i] == COLOR_ESCAPE) {
            if (!colorEscapeAt(button->text, static_cast<size_t>(i))) {
                break;  // as buttonPrintedLength counts it: nothing after a cut-off escape
            }
            // The new colour replaces textColor for the rest of the text, including any hover tint
            // or the gray of a disabled button.
            i = decodeMessageColor(button->text, static_cast<int16_t>(i), &textColor);
            continue;
        }
        Color backColor;
        if (button->flags & BUTTON_GRADIENT) {
            backColor = darkColor;
            // The last cell sits at printedLength - 1, so dividing by that makes both ends equally
            // dark. The minimum of 1 covers one-character buttons, whose single cell is then dark.
            int16_t span = static_cast<int16_t>(printedLength > 1 ? printedLength - 1 : 1);
            applyColorAverage(&backColor, &brightColor, smoothHiliteGradient(j, span));
        } else {
            backColor = brightColor;
        }
        Color foreColor = textColor;
        if (highlight == BUTTON_PRESSED) {
            applyColorAverage(&foreColor, &backColor, 30);
        }
        if (opacity < 100) {
            applyColorAverage(&foreColor, &backColor, static_cast<int16_t>(100 - opacity));
        }
        bakeColor(&backColor);
        bakeColor(&foreColor);
        // Separation comes after all blending and baking, so it works on the colours that will
        // actually be plotted.
        separateColors(&foreColor, &backColor);

        uint16_t glyph = static_cast<unsigned char>(button->text[i]);
        if (button->text[i] == '*') {
            // Each '*' uses up one symbol slot, even an empty one, so the second '*' always takes
            // symbol[1]. An empty slot, or running out of slots, prints a plain '*'.
            if (symbolNumber < BUTTON_SYMBOL_COUNT && button->symbol[symbolNumber] != 0) {
                glyph = button->symbol[symbolNumber];
            }
            symbolNumber++;
        }
        int16_t x = static_cast<int16_t>(button->x + j);
        // Cells off the screen are skipped but still counted in j, so a button starting at x -2
        // shows its third character in column 0.
        if (x >= 0 && button->y >= 0 && button->y < SCREEN_HEIGHT) {
            if (dbuf != nullptr) {
                plotCharToBuffer(glyph, x, button->y, &foreColor, &backColor, dbuf);
                dbuf[x][button->y].opacity = static_cast<int8_t>(opacity);
            } else {
                plotCharWithColor(glyph, x, button->y, &foreColor, &backColor);
            }
        }
        j++;
        i++;
    }
}

void drawButtonsInState(ButtonState *state) {
    for (int i = 0; i < state->buttonCount; i++) {
        if (state->buttons[i].flags & BUTTON_DRAWN) {
            drawButton(&state->buttons[i], BUTTON_NORMAL, state->dbuf);
        }
    }
}

void initializeButtonState(ButtonState *state, const Button *buttons, int16_t buttonCount,
                           int16_t winX, int16_t winY, int16_t winWidth, int16_t winHeight) {
    state->buttonFocused = -1;
    state->buttonDepressed = -1;
    state->buttonChosen = -1;
    // The count is clamped to the capacity of state->buttons; buttons beyond it are dropped.
    state->buttonCount = buttonCount < 0 ? 0 : (buttonCount > MAX_BUTTON_COUNT ? MAX_BUTTON_COUNT : buttonCount);
    for (int i = 0; i < state->buttonCount; i++) {
        state->buttons[i] = buttons[i];
    }
    state->winX = winX;
    state->winY = winY;
    state->winWidth = winWidth;
    state->winHeight = winHeight;

    // The screen is saved before any button is drawn, and the buttons go only into dbuf, so rbuf
    // never contains them.
    copyDisplayBuffer(state->rbuf, displayBuffer);
    makeOpaque(state->rbuf);  // laying rbuf over the screen restores it
    clearDisplayBuffer(state->dbuf);
    drawButtonsInState(state);
    // A cell a button drew into covers the screen; every other cell leaves it be.
    for (int i = 0; i < SCREEN_WIDTH; i++) {
        for (int j = 0; j < SCREEN_HEIGHT; j++) {
            state->dbuf[i][j].opacity = state->dbuf[i][j].opacity > 0 ? 100 : 0;
        }
    }
}

// Returns the chosen index, or -1 while nothing is chosen. canceled may be null and is only ever
// set to true, so the caller must clear it beforehand.
int16_t processButtonInput(ButtonState *state, bool *canceled, const InputEvent *event) {
    const int32_t type = event->eventType;
    if (type == EVENT_MOUSE_DOWN || type == EVENT_MOUSE_UP || type == EVENT_MOUSE_ENTERED_CELL) {
        const int32_t x = event->param1;
        const int32_t y = event->param2;
        // The old highlight is removed before the new position is looked up, so a pointer that
        // leaves a button leaves no hover look behind.
        if (state->buttonFocused >= 0) {
            drawButton(&state->buttons[state->buttonFocused], BUTTON_NORMAL, state->dbuf);
            state->buttonFocused = -1;
        }
        int16_t under = -1;
        for (int16_t i = 0; i < state->buttonCount; i++) {
            if (buttonUnderPointer(state->buttons[i], x, y)) {
                under = i;
                break;
            }
        }
        if (under >= 0) {
            state->buttonFocused = under;
            if (type == EVENT_MOUSE_DOWN) {
                state->buttonDepressed = under;
            }
        }
        if (under < 0) {
            if (type == EVENT_MOUSE_UP) {
                // Releasing off the buttons after pressing one only abandons that press.
                // Cancelling takes a release outside the window with no button held.
                if (state->buttonDepressed >= 0) {
                    drawButton(&state->buttons[state->buttonDepressed], BUTTON_NORMAL, state->dbuf);
                } else if (canceled != nullptr
                           && (x < state->winX || y < state->winY || x >= state->winX + state->winWidth
                               || y >= state->winY + state->winHeight)) {
                    *canceled = true;
                }
            }
        } else if (under == state->buttonDepressed) {
            drawButton(&state->buttons[under], BUTTON_PRESSED, state->dbuf);
            if (type == EVENT_MOUSE_UP) {
                state->buttonChosen = under;
                state->buttonDepressed = -1;
                return under;
            }
        } else if (state->buttonDepressed < 0) {
            drawButton(&state->buttons[under], BUTTON_HOVERED, state->dbuf);
        } else if (type == EVENT_MOUSE_UP) {
            drawButton(&state->buttons[state->buttonDepressed], BUTTON_NORMAL, state->dbuf);
        }
        if (type == EVENT_MOUSE_UP) {
            state->buttonDepressed = -1;
        }
        return -1;
    }

    if (type == EVENT_KEY) {
        bool matched = false;
        for (int16_t i = 0; i < state->buttonCount; i++) {
            Button &button = state->buttons[i];
            // The hotkey list ends at its first zero. A button that is not drawn still answers its
            // keys, just without a flash.
            for (int k = 0; k < BUTTON_HOTKEY_COUNT && button.hotkey[k] != 0; k++) {
                if (button.hotkey[k] != event->param1) {
                    continue;
                }
                if (button.flags & BUTTON_DRAWN) {
                    if (state->buttonDepressed >= 0) {
                        drawButton(&state->buttons[state->buttonDepressed], BUTTON_NORMAL, state->dbuf);
                    }
                    if (state->buttonFocused >= 0) {
                        drawButton(&state->buttons[state->buttonFocused], BUTTON_NORMAL, state->dbuf);
                    }
                    if (button.flags & BUTTON_KEY_FLASH) {
                        drawButton(&button, BUTTON_PRESSED, state->dbuf);
                        // Restoring the saved screen first keeps translucent buttons from blending
                        // over their own earlier image.
                        overlayDisplayBuffer(state->rbuf, nullptr);
                        overlayDisplayBuffer(state->dbuf, nullptr);
                        pauseQuelmo(50);
                    }
                }
                state->buttonDepressed = i;
                matched = true;
                // This leaves only the key list, so if several buttons share a key, the last one
                // is returned.
                break;
            }
        }
        if (matched) {
            state->buttonChosen = state->buttonDepressed;
            return state->buttonChosen;
        }
        if ((event->param1 == KEY_ESCAPE || event->param1 == ' ') && canceled != nullptr) {
            *canceled = true;
        }
    }
    return -1;
}

int16_t buttonInputLoop(const Button *buttons, int16_t buttonCount, int16_t winX, int16_t winY,
                        int16_t winWidth, int16_t winHeight, InputEvent *returnEvent) {
    CosmeticRNG cosmetic;
    // The state holds two screen-sized buffers besides the buttons, so it is kept on the heap.
    auto state = std::make_unique<ButtonState>();
    initializeButtonState(state.get(), buttons, buttonCount, winX, winY, winWidth, winHeight);
    InputEvent theEvent{};
    bool canceled = false;
    int16_t button;
    do {
        overlayDisplayBuffer(state->dbuf, nullptr);
        // Preset so that a wait which delivers nothing reads as an error below, not as a repeat of
        // the previous event.
        theEvent.eventType = EVENT_ERROR;
        nextQuelmoEvent(&theEvent, true, false, false);
        button = processButtonInput(state.get(), &canceled, &theEvent);
        // Runs on every pass, including the last, so the buttons are gone from the screen when the
        // loop returns.
        overlayDisplayBuffer(state->rbuf, nullptr);
        if (rogue.gameEnded && theEvent.eventType == EVENT_ERROR) {
            canceled = true;  // the console has closed: nothing more will come
        }
    } while (button == -1 && !canceled);
    if (returnEvent != nullptr) {
        *returnEvent = theEvent;
    }
    return button;
}
