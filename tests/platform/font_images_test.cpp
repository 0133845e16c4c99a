// The font images' geometry and the glyph slots of the game's characters
// above 255.
#include <gtest/gtest.h>

#include <set>

#include "platform/font_images.h"

namespace {

// An image measures 16 cells each way, so size 13 with its 19 x 33 cells gives 19 * 16 = 304 by 33
// * 16 = 528 pixels.
TEST(PlatformFontImages, CellSizesFollowTheImageSizes) {
    EXPECT_EQ(fontCellWidth(1), 7);
    EXPECT_EQ(fontCellHeight(1), 11);
    EXPECT_EQ(fontCellWidth(10), 16);
    EXPECT_EQ(fontCellHeight(10), 29);
    EXPECT_EQ(fontCellWidth(12), 18);
    EXPECT_EQ(fontCellHeight(12), 33);
    EXPECT_EQ(fontCellWidth(13), 19);
    EXPECT_EQ(fontCellHeight(13), 33) << "size 13 is no taller than 12";
    EXPECT_EQ(fontImageWidth(13), 304);
    EXPECT_EQ(fontImageHeight(13), 528);
    // A remainder at any of the 13 sizes would mean that the cells no longer tile the image
    // exactly.
    for (int size = 1; size <= 13; size++) {
        EXPECT_EQ(fontImageWidth(size) % 16, 0);
        EXPECT_EQ(fontImageHeight(size) % 16, 0);
    }
}

struct GlyphCase {
    uint16_t character;
    uint16_t glyph;
};

class GlyphTable : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTable, MapsTheCharacter) {
    EXPECT_EQ(glyphForCharacter(GetParam().character), GetParam().glyph);
}

// Characters up to 255 pass through unchanged, even 0x81, which is also the slot of 0x2237. Above
// 255 only characters with a slot have a glyph; the rest become '?', beginning with 256, the first
// value past the pass-through range.
INSTANTIATE_TEST_SUITE_P(PlatformGlyphs, GlyphTable, ::testing::Values(
    GlyphCase{'A', 'A'}, GlyphCase{0, 0}, GlyphCase{0x81, 0x81}, GlyphCase{255, 255},
    GlyphCase{0x2237, 0x81}, GlyphCase{0x25C7, 0x82}, GlyphCase{0x22CF, 0x83},
    GlyphCase{0x2648, 0x84}, GlyphCase{0x2640, 0x85}, GlyphCase{0x266A, 0x86},
    GlyphCase{0x26AA, 0x87}, GlyphCase{0x2191, 0x88}, GlyphCase{0x25CF, 0x89},
    GlyphCase{0x26B2, 0x8A}, GlyphCase{0x29F2, 0x8C}, GlyphCase{0x29F3, 0x8D},
    GlyphCase{0x2193, 0x91}, GlyphCase{0x2190, 0x92}, GlyphCase{0x2192, 0x93},
    GlyphCase{0x2206, 0x94}, GlyphCase{0x2207, 0x95}, GlyphCase{0x03A9, 0x96},
    GlyphCase{0x03B8, 0x97}, GlyphCase{0x03BB, 0x98}, GlyphCase{0x03DF, 0x99},
    GlyphCase{0x29EB, 0x9A}, GlyphCase{0x2A2F, 0x9B},
    GlyphCase{256, '?'}, GlyphCase{0x2603, '?'}, GlyphCase{0xFFFF, '?'}));

// Both sets rely on insert() reporting false for a value already present. A repeated code point
// would make the lookup ambiguous, and a repeated glyph would give two characters the same
// picture.
TEST(PlatformGlyphs, SlotsAreDistinctAndOutsidePrintableText) {
    std::set<uint16_t> codePoints;
    std::set<uint8_t> glyphs;
    for (const GlyphSlot &slot : glyphSlotTable) {
        EXPECT_TRUE(codePoints.insert(slot.codePoint).second) << slot.codePoint;
        // The cast prints the glyph as a number; a uint8_t would be streamed as a character.
        EXPECT_TRUE(glyphs.insert(slot.glyph).second) << (int)slot.glyph;
        EXPECT_GT(slot.codePoint, 255);
        EXPECT_GE(slot.glyph, 0x80) << "slots must not hide ASCII";
        EXPECT_LT(slot.glyph, 0xA0) << "slots must not hide printable Latin-1";
    }
}

} // namespace
