// Buttons: every clickable or hotkeyed control is a `Button`. Here: the
// record and its flags, drawing it in its three looks, the state of a run
// over a set of buttons, and turning mouse and key events into a choice.
// All drawing is on the cosmetic stream.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "ui/color.h"
#include "ui/display_buffer.h"

constexpr int BUTTON_TEXT_LENGTH = 300;
constexpr int BUTTON_HOTKEY_COUNT = 10;
constexpr int BUTTON_SYMBOL_COUNT = 100;
constexpr int MAX_BUTTON_COUNT = 50;

enum ButtonFlag : uint32_t {
    BUTTON_DRAWN = 1,        // drawn (and its hotkeys may flash it)
    BUTTON_ENABLED = 2,      // reacts to the mouse; text white, else gray
    BUTTON_GRADIENT = 4,     // background brightens toward the label's middle
    BUTTON_HOVER = 8,        // hovering tints it toward buttonHoverColor
    BUTTON_WIDE_CLICK = 16,  // clicks one row above or below also count
    BUTTON_KEY_FLASH = 32,   // choosing it by hotkey shows it pressed for 50 ms
};

enum ButtonDrawState : int16_t {
    BUTTON_NORMAL = 0,
    BUTTON_HOVERED = 1,
    BUTTON_PRESSED = 2,
};

struct Button {
    char text[BUTTON_TEXT_LENGTH];      // may hold colour escapes; each "*" shows the next symbol
    int16_t x;                          // screen column and row of the label's first character
    int16_t y;
    int32_t hotkey[BUTTON_HOTKEY_COUNT]; // ends at the first 0
    Color buttonColor;                  // background
    int16_t opacity;                    // 0-100
    uint16_t symbol[BUTTON_SYMBOL_COUNT]; // replacements for "*", in order; 0 keeps the "*"
    uint32_t flags;                     // ButtonFlag
};

struct ButtonState {
    int16_t buttonFocused;    // under the pointer, -1 none
    int16_t buttonDepressed;  // held down or last hotkeyed, -1 none
    int16_t buttonChosen;     // -1 none
    int16_t buttonCount;      // at most MAX_BUTTON_COUNT
    Button buttons[MAX_BUTTON_COUNT];
    int16_t winX, winY, winWidth, winHeight;  // a release outside cancels
    cellDisplayBuffer dbuf;   // the buttons over a cleared buffer, with opacity
    cellDisplayBuffer rbuf;   // the screen as it was before
};

// Zero, then drawn + enabled + gradient + hover + key flash, interfaceButtonColor, opacity 100.
void initializeButton(Button *button);
// Draws it when BUTTON_DRAWN is set; into dbuf when given, else onto the screen.
void drawButton(const Button *button, ButtonDrawState highlight, cellDisplayBuffer dbuf);
void drawButtonsInState(ButtonState *state);
// Copies the buttons (at most MAX_BUTTON_COUNT), saves the screen into rbuf, fills dbuf.
void initializeButtonState(ButtonState *state, const Button *buttons, int16_t buttonCount,
                           int16_t winX, int16_t winY, int16_t winWidth, int16_t winHeight);
// The index of the button chosen by the event, or -1; sets *canceled on a
// cancelling event when canceled is given.
int16_t processButtonInput(ButtonState *state, bool *canceled, const InputEvent *event);
// Runs the buttons until one is chosen (its index) or the run is cancelled (-1).
int16_t buttonInputLoop(const Button *buttons, int16_t buttonCount, int16_t winX, int16_t winY,
                        int16_t winWidth, int16_t winHeight, InputEvent *returnEvent);
// The truncation of 100 x sin(pi x i / max).
int16_t smoothHiliteGradient(int16_t currentXValue, int16_t maxXValue);
// Number of characters a label shows (escapes skipped).
int16_t buttonPrintedLength(const Button *button);
