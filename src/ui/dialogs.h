// Modal windows built on buttons: the shaded rectangle behind every window,
// the wrapped text box with buttons, and the yes/no confirmation.
#pragma once

#include <cstdint>

#include "ui/buttons.h"
#include "ui/color.h"
#include "ui/display_buffer.h"

// Shades the rectangle into dbuf with a soft shadow a few cells wide around it.
void rectangularShading(int16_t x, int16_t y, int16_t width, int16_t height,
                        const Color *backColor, int16_t opacity, cellDisplayBuffer dbuf);
// Shows text in a box (width < 1: placed automatically beside map column x),
// saving the screen under it into rbuf; runs the buttons when there are any.
// Returns the chosen button's index, or -1 (also when there are no buttons).
int16_t printTextBox(const char *textBuf, int16_t x, int16_t y, int16_t width,
                     const Color *foreColor, const Color *backColor, cellDisplayBuffer rbuf,
                     const Button *buttons, int16_t buttonCount);
// A yes/no question; true only for yes. Answers yes at once during automatic
// play, and during playback unless alsoDuringPlayback.
bool confirm(const char *prompt, bool alsoDuringPlayback);
