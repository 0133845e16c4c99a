// What the font images "fonts/font-%i.png" hold, shared by the console, the
// font generator and the tests: 16 x 16 glyphs in code order for codes 0-255,
// the cell size of each of the 13 font sizes, and the glyph slots that stand
// for the game's characters above 255.
#pragma once

#include <array>
#include <cstdint>

constexpr int FONT_GLYPHS_PER_ROW = 16;
constexpr int FONT_GLYPH_ROWS = 16;

constexpr int fontImageWidth(int fontSize) {
    return 112 + 16 * (fontSize - 1);
}

constexpr int fontImageHeight(int fontSize) {
    return fontSize >= 13 ? 528 : 176 + 32 * (fontSize - 1);
}

constexpr int fontCellWidth(int fontSize) {
    return fontImageWidth(fontSize) / FONT_GLYPHS_PER_ROW;
}

constexpr int fontCellHeight(int fontSize) {
    return fontImageHeight(fontSize) / FONT_GLYPH_ROWS;
}

// A character of the game above 255 and the glyph slot of the font drawing it.
struct GlyphSlot {
    uint16_t codePoint;
    uint8_t glyph;
};

constexpr std::array<GlyphSlot, 23> glyphSlotTable = {{
    {0x2237, 0x81}, // proportion sign
    {0x25C7, 0x82}, // white diamond
    {0x22CF, 0x83}, // curly logical and
    {0x2648, 0x84}, // ram
    {0x2640, 0x85}, // female sign
    {0x266A, 0x86}, // eighth note
    {0x26AA, 0x87}, // medium white circle
    {0x2191, 0x88}, // up arrow
    {0x25CF, 0x89}, // black circle
    {0x26B2, 0x8A}, // neuter
    {0x29F2, 0x8C}, // error-barred white circle
    {0x29F3, 0x8D}, // error-barred black circle
    {0x2193, 0x91}, // down arrow
    {0x2190, 0x92}, // left arrow
    {0x2192, 0x93}, // right arrow
    {0x2206, 0x94}, // increment
    {0x2207, 0x95}, // nabla
    {0x03A9, 0x96}, // omega
    {0x03B8, 0x97}, // theta
    {0x03BB, 0x98}, // lambda
    {0x03DF, 0x99}, // koppa
    {0x29EB, 0x9A}, // black lozenge
    {0x2A2F, 0x9B}, // cross product
}};

// The glyph code the console plots for a character of the game: codes 0-255
// as they are, the characters of the table in their slots, "?" for the rest.
constexpr uint16_t glyphForCharacter(uint16_t character) {
    if (character <= 255) {
        return character;
    }
    for (const GlyphSlot &slot : glyphSlotTable) {
        if (slot.codePoint == character) {
            return slot.glyph;
        }
    }
    return '?';
}
