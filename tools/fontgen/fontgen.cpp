// Draws the game's font images and window icon at build time.
//
//   quelmo-fontgen OUTPUT-DIR FONT-FILE [FALLBACK-FONT-FILE...]
//
// writes OUTPUT-DIR/fonts/font-1.png ... font-13.png (16 x 16 glyphs in code
// order, white on black, grey-scale) and OUTPUT-DIR/icon.bmp. Codes 32-126 and
// 160-255 are the Latin-1 characters; the slots of the game's characters above
// 255 hold those characters. A character the first font lacks is taken from the
// fallback fonts, and drawn here when no font has it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/font_images.h"

namespace {

// Renders 256 character slots into a grey-scale sheet for each of 13 font sizes, then computes a
// small icon pixel by pixel. For each sheet, the main font fixes one pixel size, and each slot's
// character is sought in the fonts in order before a shape computed from geometry stands in. Both
// ways of drawing write coverage values into the same image, which is then saved as PNG. Failures
// travel up as false, and main stops at the first with a message and a non-zero exit code.
struct GreyImage {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    // Pixels lie row by row without padding, so the address of at(0, y) also serves as a whole row
    // for the PNG writer. Coordinates are not checked here; callers must keep them inside the
    // image.
    uint8_t &at(int x, int y) { return pixels[(size_t)y * width + x]; }
};

// The character drawn in each of the 256 glyph slots; 0 leaves a slot blank.
std::vector<uint32_t> characterOfEachSlot() {
    std::vector<uint32_t> slots(256, 0);
    for (uint32_t code = 32; code < 256; code++) {
        // Codes 127 to 159 are control characters with nothing to draw, so they stay 0 unless the
        // game's table fills them.
        if (code < 127 || code >= 160) {
            slots[code] = code;
        }
    }
    // Runs after the Latin-1 fill, so a slot named in the table takes the game's character in
    // place of any default.
    for (const GlyphSlot &slot : glyphSlotTable) {
        slots[slot.glyph] = slot.codePoint;
    }
    return slots;
}

// ---- Characters drawn by hand, for fonts that lack them -----------------
// Each is an inside test over the cell, with u across and v down in 0..1,
// sampled several times per pixel for smooth edges.

using Shape = std::function<bool(double u, double v)>;

// The square part of a tall cell in which the symbols are drawn.
struct SymbolBox {
    // Scaling y by the aspect makes a unit equally long both ways, so circles stay round. In a
    // cell twice as tall as wide, x runs from -1.1 to 1.1 and y from -2.2 to 2.2, which leaves
    // room above and below a shape that stays within 1.
    double aspect; // cell height / cell width
    // Maps cell coordinates to a square -1..1 box centred in the cell.
    void toBox(double u, double v, double *x, double *y) const {
        *x = (u - 0.5) * 2.2;
        *y = (v - 0.5) * 2.2 * aspect;
    }
};

bool insideCircle(double x, double y, double radius) {
    return x * x + y * y <= radius * radius;
}

// The thickness is taken inward from the radius, so a thicker ring keeps its outer size.
bool onRing(double x, double y, double radius, double thickness) {
    const double distance = std::sqrt(x * x + y * y);
    return distance <= radius && distance >= radius - thickness;
}

bool nearSegment(double x, double y, double x1, double y1, double x2, double y2, double halfWidth) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // t is the nearest point's place along the segment, 0 at the first end and 1 at the second.
    // Clamping it gives the stroke round ends. The two ends must differ, or the division is by
    // zero.
    const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double px = x1 + t * dx - x;
    const double py = y1 + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
}

// An arrow pointing up in box coordinates; the others are turned from it.
bool arrowUp(double x, double y, double stroke) {
    // y grows downward, so the tip is at -0.9 and the tail at 0.9. The shaft starts at -0.7, a
    // little below the tip, where the two strokes of the head already cover the middle.
    const bool shaft = std::fabs(x) <= stroke && y >= -0.7 && y <= 0.9;
    const bool head = nearSegment(x, y, 0, -0.9, -0.6, -0.3, stroke)
        || nearSegment(x, y, 0, -0.9, 0.6, -0.3, stroke);
    return shaft || head;
}

Shape handDrawnShape(uint32_t codePoint, double aspect) {
    const SymbolBox box{aspect};
    const double stroke = 0.16;
    // Wraps a test in box coordinates as a Shape in cell coordinates. Everything is captured by
    // value because the returned function is called after handDrawnShape has returned.
    auto inBox = [box](std::function<bool(double, double)> test) -> Shape {
        return [box, test](double u, double v) {
            double x, y;
            box.toBox(u, v, &x, &y);
            return test(x, y);
        };
    };
    switch (codePoint) {
    case 0x25CF: return inBox([](double x, double y) { return insideCircle(x, y, 0.75); });
    case 0x26AA: return inBox([=](double x, double y) { return onRing(x, y, 0.75, stroke * 1.6); });
    case 0x25C7:
        return inBox([=](double x, double y) {
            // The sum of the absolute values is constant along a diamond's edge, so the band from
            // 0.58 to 0.9 leaves an outline.
            const double d = std::fabs(x) + std::fabs(y);
            return d <= 0.9 && d >= 0.9 - stroke * 2;
        });
    case 0x29EB:
        // The factor on x narrows the diamond: it reaches 1.0 up and down but only 0.625 to each
        // side.
        return inBox([](double x, double y) { return std::fabs(x) * 1.6 + std::fabs(y) <= 1.0; });
    case 0x2A2F:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, -0.6, -0.6, 0.6, 0.6, stroke)
                || nearSegment(x, y, -0.6, 0.6, 0.6, -0.6, stroke);
        });
    case 0x2191: return inBox([=](double x, double y) { return arrowUp(x, y, stroke); });
    case 0x2193: return inBox([=](double x, double y) { return arrowUp(x, -y, stroke); });
    // Swapping the coordinates turns the arrow: its tip, at y = -0.9 when upright, lands at x =
    // -0.9 and points left. Negating x as well makes it point right.
    case 0x2190: return inBox([=](double x, double y) { return arrowUp(y, x, stroke); });
    case 0x2192: return inBox([=](double x, double y) { return arrowUp(y, -x, stroke); });
    case 0x29F2:
        return inBox([=](double x, double y) {
            // Scaling y by 1.3 flattens the ring to a half height of about 0.42, which is where
            // the two stem pieces begin, so they touch the ring without crossing its hollow.
            return onRing(x, y * 1.3, 0.55, stroke * 1.5)
                || (std::fabs(x) <= stroke && std::fabs(y) <= 1.2 && std::fabs(y) >= 0.42);
        });
    case 0x29F3:
        return inBox([=](double x, double y) {
            return insideCircle(x, y * 1.3, 0.55) || (std::fabs(x) <= stroke && std::fabs(y) <= 1.2);
        });
    case 0x2237:
        return inBox([](double x, double y) {
            // Absolute values fold the four quadrants into one, so a single circle test yields
            // four dots at 0.5 from each axis.
            return insideCircle(std::fabs(x) - 0.5, std::fabs(y) - 0.5, 0.2);
        });
    case 0x22CF:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, 0, -0.8, -0.6, 0.8, stroke) || nearSegment(x, y, 0, -0.8, 0.6, 0.8, stroke);
        });
    case 0x2206:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, 0, -0.8, -0.75, 0.8, stroke) || nearSegment(x, y, 0, -0.8, 0.75, 0.8, stroke)
                || nearSegment(x, y, -0.75, 0.8, 0.75, 0.8, stroke);
        });
    case 0x2207:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, 0, 0.8, -0.75, -0.8, stroke) || nearSegment(x, y, 0, 0.8, 0.75, -0.8, stroke)
                || nearSegment(x, y, -0.75, -0.8, 0.75, -0.8, stroke);
        });
    case 0x2640:
    case 0x26B2:
        return inBox([=](double x, double y) {
            const bool ring = onRing(x, y + 0.35, 0.5, stroke * 1.4);
            const bool stem = std::fabs(x) <= stroke && y >= 0.15 && y <= 1.1;
            const bool bar = std::fabs(y - 0.7) <= stroke && std::fabs(x) <= 0.4;
            // The two characters share the ring and stem; only U+2640 gets the crossbar.
            return ring || stem || (codePoint == 0x2640 && bar);
        });
    case 0x2648:
        return inBox([=](double x, double y) {
            const bool stem = std::fabs(x) <= stroke && y >= -0.3 && y <= 1.0;
            // Mirroring x gives two rings side by side, and the limit on y keeps only their upper
            // parts, which curl outward from the stem as horns.
            const bool horns = onRing(std::fabs(x) - 0.4, y + 0.35, 0.4, stroke * 1.4) && y <= -0.2;
            return stem || horns;
        });
    case 0x266A:
        return inBox([=](double x, double y) {
            // Scaling y by 1.4 flattens the note's head to 0.35 wide and 0.25 high on each side of
            // its centre.
            const bool head = insideCircle((x + 0.25) * 1.0, (y - 0.6) * 1.4, 0.35);
            const bool stem = std::fabs(x - 0.05) <= stroke * 0.7 && y >= -0.9 && y <= 0.6;
            const bool flag = nearSegment(x, y, 0.05, -0.9, 0.55, -0.4, stroke);
            return head || stem || flag;
        });
    case 0x03A9:
        return inBox([=](double x, double y) {
            const bool arch = onRing(x, y + 0.1, 0.7, stroke * 1.5) && y <= 0.45;
            const bool feet = std::fabs(y - 0.75) <= stroke && std::fabs(x) >= 0.25 && std::fabs(x) <= 0.8;
            return arch || feet;
        });
    case 0x03B8:
        return inBox([=](double x, double y) {
            return onRing(x * 1.4, y, 0.85, stroke * 1.6) || (std::fabs(y) <= stroke * 0.8 && std::fabs(x) <= 0.5);
        });
    case 0x03BB:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, -0.5, -0.9, 0.6, 0.9, stroke) || nearSegment(x, y, 0.0, -0.05, -0.6, 0.9, stroke);
        });
    case 0x03DF:
        return inBox([=](double x, double y) {
            return nearSegment(x, y, 0.3, -0.9, -0.4, 0.1, stroke) || nearSegment(x, y, -0.4, 0.1, 0.4, -0.1, stroke)
                || nearSegment(x, y, 0.4, -0.1, -0.3, 0.9, stroke);
        });
    default:
        return inBox([=](double x, double y) { // a plain box for anything unforeseen
            return std::fabs(x) <= 0.7 && std::fabs(y) <= 0.9
                && (std::fabs(x) >= 0.7 - stroke || std::fabs(y) >= 0.9 - stroke);
        });
    }
}

// Unlike copyBitmap, this overwrites each pixel of the cell, so it suits a cell that nothing else
// has drawn in.
void drawShape(GreyImage *image, int left, int top, int cellWidth, int cellHeight, const Shape &shape) {
    constexpr int samples = 4;
    for (int py = 0; py < cellHeight; py++) {
        for (int px = 0; px < cellWidth; px++) {
            int hits = 0;
            for (int sy = 0; sy < samples; sy++) {
                for (int sx = 0; sx < samples; sx++) {
                    // Samples sit at the centres of a 4 by 4 grid within the pixel, so the first
                    // is 0.125 of a pixel from the edge and none falls on a border shared with the
                    // next pixel.
                    const double u = (px + (sx + 0.5) / samples) / cellWidth;
                    const double v = (py + (sy + 0.5) / samples) / cellHeight;
                    hits += shape(u, v) ? 1 : 0;
                }
            }
            // The share of hits becomes the grey value: all 16 give 255 and 8 give 127. The
            // product is formed before the division, since hits / 16 in integers would be 0 for
            // nearly every edge pixel.
            image->at(left + px, top + py) = (uint8_t)(hits * 255 / (samples * samples));
        }
    }
}

// ---- Characters from the fonts -------------------------------------------

struct Fonts {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces; // the first is the main font, the rest fallbacks

    // Faces go before the library, because FT_Done_FreeType destroys the faces it still owns and
    // releasing them afterwards would touch freed memory. Being a destructor, this also covers the
    // early returns in main.
    ~Fonts() {
        for (FT_Face face : faces) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// The largest pixel size at which the main font's lines and advance fit a cell.
int pixelSizeForCell(FT_Face face, int cellWidth, int cellHeight) {
    for (int pixels = cellHeight; pixels > 4; pixels--) {
        FT_Set_Pixel_Sizes(face, 0, pixels);
        // FreeType gives these metrics in 64ths of a pixel, hence the shift by 6. The descender is
        // normally negative, so subtracting it below adds the depth under the baseline to the
        // height.
        const long ascender = face->size->metrics.ascender >> 6;
        const long descender = face->size->metrics.descender >> 6;
        // The advance read next belongs to the last loaded glyph, so M must be loaded again after
        // each change of size.
        FT_Load_Char(face, 'M', FT_LOAD_DEFAULT);
        const long advance = face->glyph->advance.x >> 6;
        if (ascender - descender <= cellHeight && advance <= cellWidth) {
            return pixels;
        }
    }
    // The loop tries sizes down to 5; when none fits, 5 is used anyway and copyBitmap cuts off
    // what sticks out.
    return 5;
}

// Copies a rendered glyph into the cell, the pen at `penX` on `baseline`.
void copyBitmap(GreyImage *image, int left, int top, int cellWidth, int cellHeight,
                const FT_GlyphSlot glyph, int penX, int baseline) {
    const FT_Bitmap &bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; row++) {
        for (unsigned column = 0; column < bitmap.width; column++) {
            const int x = penX + glyph->bitmap_left + (int)column;
            // bitmap_top counts upward from the baseline while image rows count downward, so it is
            // subtracted. With the baseline at 14 and a top of 10, the first row lands on row 4.
            const int y = baseline - glyph->bitmap_top + (int)row;
            // Without this limit, ink outside the cell would land in a neighbouring character's
            // cell, or outside the image at its edges.
            if (x < 0 || y < 0 || x >= cellWidth || y >= cellHeight) {
                continue;
            }
            // Rows are pitch bytes apart, which can be more than the width, so the width must not
            // be used to step between them.
            const uint8_t value = bitmap.buffer[row * bitmap.pitch + column];
            uint8_t &pixel = image->at(left + x, top + y);
            pixel = std::max(pixel, value);
        }
    }
}

// Draws one character from the first font that has it; false when none has.
bool drawFromFonts(Fonts &fonts, GreyImage *image, int left, int top, int cellWidth, int cellHeight,
                   int pixelSize, uint32_t codePoint) {
    for (size_t index = 0; index < fonts.faces.size(); index++) {
        FT_Face face = fonts.faces[index];
        // Index 0 is the font's missing-glyph picture; drawing it would hide the character from
        // the fallback fonts and the hand-drawn shapes.
        if (FT_Get_Char_Index(face, codePoint) == 0) {
            continue;
        }
        // A fallback font's wider symbols are shrunk until they fit the cell.
        for (int pixels = pixelSize; pixels > 3; pixels--) {
            FT_Set_Pixel_Sizes(face, 0, pixels);
            // Rendering gives one grey byte per pixel, the form copyBitmap reads. If it fails, the
            // break moves on to the next font.
            if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
                break;
            }
            const FT_GlyphSlot glyph = face->glyph;
            const long ascender = face->size->metrics.ascender >> 6;
            const long descender = face->size->metrics.descender >> 6;
            const int lineHeight = (int)(ascender - descender);
            const bool fits = (int)glyph->bitmap.width <= cellWidth
                && glyph->bitmap_left >= 0 && lineHeight <= cellHeight;
            // The main font is never shrunk here, so its characters keep one common size across
            // the sheet. A fallback glyph that does not fit even at 4 pixels is accepted at that
            // size and clipped.
            if (!fits && index > 0 && pixels > 4) {
                continue;
            }
            // Centres the line height, not the glyph, so that characters of a font share a
            // baseline. In a cell 20 high with ascender 13 and descender -4, the line is 17 high
            // and the baseline is at 1 + 13 = 14.
            const int baseline = (cellHeight - lineHeight) / 2 + (int)ascender;
            // Centre each glyph on its advance, or on its ink when wider.
            const int advance = (int)(glyph->advance.x >> 6);
            int penX = (cellWidth - advance) / 2;
            // The last test finds ink running past the right edge. In a cell 10 wide, an advance
            // of 8 puts the pen at 1; ink 10 wide with no left offset would then end at 11, so the
            // pen moves to 0.
            if (index > 0 || (int)glyph->bitmap.width > cellWidth - penX - glyph->bitmap_left) {
                penX = (cellWidth - (int)glyph->bitmap.width) / 2 - glyph->bitmap_left;
            }
            copyBitmap(image, left, top, cellWidth, cellHeight, glyph, penX, baseline);
            return true;
        }
    }
    return false;
}

bool writePng(const std::filesystem::path &path, GreyImage &image) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, so it has to be set before the first
    // writing call. The null test comes first because png_jmpbuf needs a valid structure, and both
    // kinds of failure share one cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)image.width, (png_uint_32)image.height, 8, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; y++) {
        png_write_row(png, &image.at(0, y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    return std::fclose(file) == 0;
}

bool writeFontImage(Fonts &fonts, int fontSize, const std::filesystem::path &path,
                    std::vector<uint32_t> *handDrawn) {
    const int cellWidth = fontCellWidth(fontSize);
    const int cellHeight = fontCellHeight(fontSize);
    GreyImage image{fontImageWidth(fontSize), fontImageHeight(fontSize), {}};
    image.pixels.assign((size_t)image.width * image.height, 0);
    // Only the main font decides the size, once for the whole sheet; drawFromFonts starts from it
    // for the fallbacks too.
    const int pixelSize = pixelSizeForCell(fonts.faces[0], cellWidth, cellHeight);
    const std::vector<uint32_t> slots = characterOfEachSlot();
    for (int code = 0; code < 256; code++) {
        const uint32_t codePoint = slots[code];
        // The sheet starts black, so blank slots and both kinds of space need no drawing. Skipping
        // spaces also keeps a font without them from bringing in the plain box of handDrawnShape.
        if (codePoint == 0 || codePoint == ' ' || codePoint == 0xA0) {
            continue;
        }
        // Slots fill the sheet row by row: with 16 to a row, code 65 goes to column 1 of row 4.
        const int left = (code % FONT_GLYPHS_PER_ROW) * cellWidth;
        const int top = (code / FONT_GLYPHS_PER_ROW) * cellHeight;
        if (!drawFromFonts(fonts, &image, left, top, cellWidth, cellHeight, pixelSize, codePoint)) {
            drawShape(&image, left, top, cellWidth, cellHeight,
                      handDrawnShape(codePoint, (double)cellHeight / cellWidth));
            // The slots and fonts are the same for each size, so recording at size 1 alone lists
            // each missing slot once.
            if (fontSize == 1) {
                handDrawn->push_back(codePoint);
            }
        }
    }
    return writePng(path, image);
}

// ---- The window icon: a gold amulet on a dark stone tile -----------------

void putLittleEndian(std::vector<uint8_t> *bytes, uint32_t value, int count) {
    for (int i = 0; i < count; i++) {
        bytes->push_back((uint8_t)(value >> (8 * i)));
    }
}

bool writeIcon(const std::filesystem::path &path) {
    constexpr int size = 32;
    std::vector<uint8_t> bytes;
    // BMP rows must be a multiple of four bytes long. 32 pixels of 3 bytes make 96, so no padding
    // is written; another size would have to keep to this or add padding.
    const uint32_t rowBytes = size * 3;
    const uint32_t imageBytes = rowBytes * size;
    bytes.push_back('B');
    bytes.push_back('M');
    // The 14-byte file header and the 40-byte information header come before the pixels, so their
    // sum is also the pixel offset written two fields later. The fields must keep this order and
    // width.
    putLittleEndian(&bytes, 14 + 40 + imageBytes, 4);
    putLittleEndian(&bytes, 0, 4);
    putLittleEndian(&bytes, 14 + 40, 4);
    putLittleEndian(&bytes, 40, 4);
    putLittleEndian(&bytes, size, 4);
    putLittleEndian(&bytes, size, 4);
    putLittleEndian(&bytes, 1, 2);
    putLittleEndian(&bytes, 24, 2);
    putLittleEndian(&bytes, 0, 4);
    putLittleEndian(&bytes, imageBytes, 4);
    putLittleEndian(&bytes, 2835, 4);
    putLittleEndian(&bytes, 2835, 4);
    putLittleEndian(&bytes, 0, 4);
    putLittleEndian(&bytes, 0, 4);
    for (int row = size - 1; row >= 0; row--) { // the file stores rows bottom up
        for (int column = 0; column < size; column++) {
            const double x = column + 0.5 - 16.0;
            // The amulet's centre lies at 16 across and 18 down, two pixels below the middle, to
            // leave room for the chain. The half puts each test at the pixel's centre.
            const double y = row + 0.5 - 18.0;
            const double distance = std::sqrt(x * x + y * y);
            uint8_t red = 34, green = 32, blue = 46; // stone
            // Divides the tile into squares of 8 pixels and lightens every other one.
            if ((column / 8 + row / 8) % 2 == 0) {
                red += 8, green += 8, blue += 10;
            }
            // Two lines leave the middle at row 1 and spread by 0.45 of a pixel per row, to 3.6 on
            // each side at row 9. The ring is painted later and covers the ends where they meet.
            const bool chain = std::fabs(std::fabs(x) - (row - 1) * 0.45) < 1.0 && row < 10;
            if (chain) {
                red = 200, green = 170, blue = 70;
            }
            if (distance <= 10.5 && distance >= 7.0) { // the gold ring
                // The gold darkens downward, from 220 at y = -10 to 160 at y = 10, as if lit from
                // above.
                const uint8_t shade = (uint8_t)(220 - (y + 10) * 3);
                red = shade, green = (uint8_t)(shade * 0.78), blue = 40;
            }
            if (distance < 5.0) { // the gem
                // The red rises from 150 at the gem's rim towards 250 at its centre. The test
                // below picks the four pixels up and to the left of the centre as a highlight.
                red = (uint8_t)(150 + 20 * (5.0 - distance)), green = 20, blue = 50;
                if (x > -3 && x < -1 && y > -3 && y < -1) {
                    red = 255, green = 200, blue = 210;
                }
            }
            // BMP stores each 24-bit pixel as blue, green, red.
            bytes.push_back(blue);
            bytes.push_back(green);
            bytes.push_back(red);
        }
    }
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the condition so that the file is closed even when the write fell
    // short.
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIR FONT-FILE [FALLBACK-FONT-FILE...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    Fonts fonts;
    if (FT_Init_FreeType(&fonts.library) != 0) {
        std::fprintf(stderr, "quelmo-fontgen: cannot start FreeType\n");
        return 1;
    }
    // The order of the arguments is the order of preference: the first font sets the sizes, and
    // each later one is asked only for what the earlier ones lack.
    for (int i = 2; i < argc; i++) {
        FT_Face face;
        if (FT_New_Face(fonts.library, argv[i], 0, &face) != 0) {
            std::fprintf(stderr, "quelmo-fontgen: cannot read the font %s\n", argv[i]);
            return 1;
        }
        fonts.faces.push_back(face);
    }
    std::error_code error;
    // Directories that already exist are no error here, so the tool can run again into the same
    // place. Passing an error code gives a message and exit code 1 where the other form would
    // throw.
    std::filesystem::create_directories(output / "fonts", error);
    if (error) {
        std::fprintf(stderr, "quelmo-fontgen: cannot make %s\n", (output / "fonts").c_str());
        return 1;
    }
    std::vector<uint32_t> handDrawn;
    for (int fontSize = 1; fontSize <= 13; fontSize++) {
        const std::filesystem::path path = output / "fonts" / ("font-" + std::to_string(fontSize) + ".png");
        if (!writeFontImage(fonts, fontSize, path, &handDrawn)) {
            std::fprintf(stderr, "quelmo-fontgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!writeIcon(output / "icon.bmp")) {
        std::fprintf(stderr, "quelmo-fontgen: cannot write %s\n", (output / "icon.bmp").c_str());
        return 1;
    }
    for (uint32_t codePoint : handDrawn) {
        std::printf("quelmo-fontgen: drew U+%04X by hand (no font has it)\n", codePoint);
    }
    return 0;
}
