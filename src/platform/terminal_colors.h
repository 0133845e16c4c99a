// Colours for the terminal console: how many colours the terminal offers, and
// the mapping of the game's colours onto them (24-bit, the 256-colour palette,
// or the 16 basic colours by nearest match). No terminal library here, so the
// mapping can be tested as a table.
#pragma once

#include <cstdint>

// What the terminal can show, best first.
enum class TerminalColorMode : uint8_t {
    direct,      // 24-bit colour: a colour is 0xRRGGBB
    palette256,  // the xterm 256-colour palette: a colour is its index
    basic16,     // the 16 basic colours: a colour is its index 0-15
    basic8,      // 8 colours; foreground 8-15 are the dark ones shown bold
    none,        // no colour at all
};

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// A colour of the game (components 0-100) in 0-255, scaled as the window
// scales it (component * 255 / 100, truncated); out-of-range parts are clamped.
Rgb rgbFromGameColor(int16_t red, int16_t green, int16_t blue);

// How far apart two colours look: the squared distance with the eye's
// weights (green counts most, then blue, then red). "Nearest" means by this.
int colorDistance(Rgb a, Rgb b);

// The palette colours as terminals show them by default (xterm's values):
// 0-15 the basic colours, 16-231 the 6 x 6 x 6 cube, 232-255 the grey ramp.
Rgb paletteColor(int index);

// The nearest colour of the cube and the grey ramp (16-255). The basic 16 are
// never chosen: terminals give them colours of their own.
uint8_t nearestPalette256(Rgb color);
// The nearest of the 16 basic colours; with `among8`, only of the first 8.
uint8_t nearestBasic16(Rgb color, bool among8 = false);
// The terminal's number for a 24-bit colour. Terminal descriptions send
// numbers below 16 as basic colours, so those are lifted to a look-alike.
uint32_t directColorValue(Rgb color);

// The terminal colours of one cell. In the basic modes a glyph whose colour
// would become its background's takes the same hue at the other brightness
// (dark grey on black), so that it stays visible; a glyph drawn in its own
// background colour stays invisible.
// In mode `none` both are 0.
void terminalColorsForCell(Rgb fore, Rgb back, TerminalColorMode mode, uint32_t *foreColor,
                           uint32_t *backColor);

// The mode for a terminal whose description offers `colors` colours.
TerminalColorMode colorModeFor(int colors);
// Whether a value of COLORTERM declares 24-bit colour ("truecolor", "24bit").
bool colorTermDeclaresDirect(const char *colorTerm);
