// The game's colours mapped onto what the terminal offers.
#include "platform/terminal_colors.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// xterm's default values for the 16 basic colours.
constexpr std::array<Rgb, 16> basicColors = {{
    {0, 0, 0},       {205, 0, 0},     {0, 205, 0},     {205, 205, 0},
    {0, 0, 238},     {205, 0, 205},   {0, 205, 205},   {229, 229, 229},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {92, 92, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// The six levels of each axis of the colour cube.
constexpr std::array<uint8_t, 6> cubeLevels = {0, 95, 135, 175, 215, 255};

uint8_t clampComponent(int16_t component) {
    // Clamping comes before scaling, so the result stays within 0-255 and the cast loses nothing:
    // 50 gives 12750 / 100 = 127, and 130 gives 255.
    const int scaled = std::clamp<int>(component, 0, 100) * 255 / 100;
    return (uint8_t) scaled;
}

// The limits are the midpoints between neighbouring levels. From 95 up the levels are 40 apart, so
// one division serves: 154 gives 119 / 40 = 2 (level 135), 155 gives 3 (level 175). The wider gap
// from 0 to 95 needs its own tests, as the division would put 48-74 at level 0.
int nearestCubeLevel(uint8_t value) {
    if (value < 48) {
        return 0;
    }
    if (value < 115) {
        return 1;
    }
    return (value - 35) / 40;
}

// The nearest of the basic colours 0 to count - 1.
uint8_t nearestBasicAmong(Rgb color, int count) {
    // -1 marks that nothing is chosen yet, so the first colour is taken whatever its distance. The
    // strict comparison leaves a tie with the lower index.
    int best = -1;
    int bestDistance = 0;
    for (int index = 0; index < count; index++) {
        const int d = colorDistance(color, basicColors[index]);
        if (best < 0 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return (uint8_t) best;
}

} // namespace

// No square root is taken, since callers only compare distances. The largest result, black against
// white, is 9 * 255 * 255 = 585225, well within an int.
int colorDistance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return 2 * red * red + 4 * green * green + 3 * blue * blue;
}

Rgb rgbFromGameColor(int16_t red, int16_t green, int16_t blue) {
    return Rgb{clampComponent(red), clampComponent(green), clampComponent(blue)};
}

Rgb paletteColor(int index) {
    if (index < 16) {
        return basicColors[std::max(index, 0)];
    }
    if (index < 232) {
        // The cube index is a three-digit number in base 6, red first: 208 gives 192, digits 5, 2,
        // 0, hence {255, 135, 0}.
        const int cube = index - 16;
        return Rgb{cubeLevels[cube / 36], cubeLevels[(cube / 6) % 6], cubeLevels[cube % 6]};
    }
    const uint8_t grey = (uint8_t) (8 + 10 * (std::min(index, 255) - 232));
    return Rgb{grey, grey, grey};
}

uint8_t nearestPalette256(Rgb color) {
    // Each axis adds its own term to the distance, so rounding the three separately finds the
    // nearest cube entry.
    const int cubeIndex = 16 + 36 * nearestCubeLevel(color.red) + 6 * nearestCubeLevel(color.green)
        + nearestCubeLevel(color.blue);
    // The nearest grey lies at the weighted mean of the three components.
    const int mean = (2 * color.red + 4 * color.green + 3 * color.blue) / 9;
    // Ramp greys are 8 + 10 * step, so subtracting 3 rounds to the nearest step: a mean of 100
    // gives step 9, grey 98. The clamp holds means above 242 at the last grey.
    const int greyIndex = 232 + std::clamp((mean - 3) / 10, 0, 23);
    // Ties go to the cube, whose corners are exact black and white.
    return (uint8_t) (colorDistance(color, paletteColor(greyIndex)) < colorDistance(color, paletteColor(cubeIndex))
                          ? greyIndex
                          : cubeIndex);
}

uint8_t nearestBasic16(Rgb color, bool among8) {
    return nearestBasicAmong(color, among8 ? 8 : 16);
}

uint32_t directColorValue(Rgb color) {
    const uint32_t value = (uint32_t) color.red << 16 | (uint32_t) color.green << 8 | color.blue;
    // Only red and green are raised, from 0 to 1, and blue is kept: 0x000005 becomes 0x010105.
    return value < 16 ? value | 0x010100 : value;
}

void terminalColorsForCell(Rgb fore, Rgb back, TerminalColorMode mode, uint32_t *foreColor,
                           uint32_t *backColor) {
    switch (mode) {
    case TerminalColorMode::direct:
        *foreColor = directColorValue(fore);
        *backColor = directColorValue(back);
        return;
    case TerminalColorMode::palette256:
        *foreColor = nearestPalette256(fore);
        *backColor = nearestPalette256(back);
        return;
    case TerminalColorMode::basic16:
    case TerminalColorMode::basic8: {
        const bool eight = mode == TerminalColorMode::basic8;
        const uint8_t backIndex = nearestBasic16(back, eight);
        // The foreground is matched against all 16 even in the 8-colour mode, where only the
        // background is limited to 0-7.
        uint8_t foreIndex = nearestBasic16(fore);
        const bool sameRgb = fore.red == back.red && fore.green == back.green && fore.blue == back.blue;
        // Different colours can round to one index: {20, 20, 20} on black gives 0 for both, and
        // the flip makes the glyph 8. On a background of 15 it goes down to 7.
        if (foreIndex == backIndex && !sameRgb) {
            foreIndex ^= 8; // the same hue, the other brightness
        }
        *foreColor = foreIndex;
        *backColor = backIndex;
        return;
    }
    case TerminalColorMode::none:
        break;
    }
    *foreColor = 0;
    *backColor = 0;
}

TerminalColorMode colorModeFor(int colors) {
    // Counts between two steps fall to the lower mode, so 88 colours give basic16; zero and
    // negative counts give none.
    if (colors >= 0x1000000) {
        return TerminalColorMode::direct;
    }
    if (colors >= 256) {
        return TerminalColorMode::palette256;
    }
    if (colors >= 16) {
        return TerminalColorMode::basic16;
    }
    if (colors >= 8) {
        return TerminalColorMode::basic8;
    }
    return TerminalColorMode::none;
}

bool colorTermDeclaresDirect(const char *colorTerm) {
    // The null test must come first, as strcmp needs a real string. The match is exact and
    // case-sensitive.
    return colorTerm != nullptr
        && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0);
}
