// The title screen's flame field and the title picture it burns around.
#include "shell/title_flames.h"

#include <algorithm>
#include <cstring>

#include "core/random.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/launch_options.h"
#include "ui/buttons.h"
#include "ui/display_buffer.h"

// Letters eleven columns wide and three thick, a column apart.
constexpr char titlePicture[TITLE_PICTURE_ROWS][TITLE_PICTURE_COLUMNS + 1] = {
    "  #########  ###     ### ########### ###         ###     ###  #########   ",
    " ########### ###     ### ########### ###         ####   #### ###########  ",
    " ########### ###     ### ########### ###         ####   #### ###########  ",
    " ###     ### ###     ### ###         ###         ##### ##### ###     ###  ",
    " ###     ### ###     ### ###         ###         ##### ##### ###     ###  ",
    " ###     ### ###     ### ###         ###         ########### ###     ###  ",
    " ###     ### ###     ### ###         ###         ### ### ### ###     ###  ",
    " ###     ### ###     ### ###         ###         ### ### ### ###     ###  ",
    " ###     ### ###     ### #########   ###         ###  #  ### ###     ###  ",
    " ###     ### ###     ### #########   ###         ###     ### ###     ###  ",
    " ###     ### ###     ### #########   ###         ###     ### ###     ###  ",
    " ### ##  ### ###     ### ###         ###         ###     ### ###     ###  ",
    " ###  ## ### ###     ### ###         ###         ###     ### ###     ###  ",
    " ###   ##### ###     ### ###         ###         ###     ### ###     ###  ",
    " ########### ###     ### ###         ###         ###     ### ###     ###  ",
    " ########### ###     ### ###         ###         ###     ### ###     ###  ",
    "  ########## ########### ########### ########### ###     ### ###########  ",
    "         ### ########### ########### ########### ###     ### ###########  ",
    "          ##  #########  ########### ########### ###     ###  #########   ",
};

namespace {

// Evaluated at compile time, so an edit to the picture that adds too much ink stops the build. The
// inner loop ends before each row's terminating zero.
constexpr int titleInkCells() {
    int count = 0;
    for (const auto &row : titlePicture) {
        for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
            count += row[j] == '#';
        }
    }
    return count;
}

// Every source draws its own jitter: the bottom row and the ink must fit.
static_assert(FLAME_COLUMNS + titleInkCells() <= FLAME_SOURCE_COUNT, "the title picture has too much ink");
// initializeMenuFlames writes the picture into the mask and the sources without a bounds test;
// this check is what keeps those indices inside the arrays.
static_assert(TITLE_PICTURE_LEFT + TITLE_PICTURE_COLUMNS <= SCREEN_WIDTH
              && TITLE_PICTURE_TOP + TITLE_PICTURE_ROWS <= SCREEN_HEIGHT, "the title picture leaves the screen");

// A plain cast would wrap very hot cells round to negative heat; clamping holds them at the limit.
constexpr int16_t clampToInt16(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Heat in tenths a source adds to one component: the base plus its own
// spread and the shared one, each weighted by a jitter value out of 1000.
int sourceHeat(int16_t base, int16_t spread, int16_t weight, int shared) {
    // With base 20, spread 10, weight 500 and shared 3 this gives 10 * (20 + 5 + 3) = 280 tenths,
    // which drawMenuFlames shows as 28. The product is computed as int, so spread times weight
    // does not overflow 16 bits.
    return 10 * (base + spread * weight / 1000 + shared);
}

} // namespace

// Sets up all five arrays in order: clear, random weights, bottom sources, title sources and mask,
// then the warm-up frames that need all of these. heatSources keeps pointers into
// bottomSourceColors, so that array must stay where it is for as long as the field is updated; a
// copied MenuFlames would still point into the original.
void initializeMenuFlames(bool includeTitle, FlameSourceColors bottomSourceColors, TitleMask titleMask,
                          FlameSources heatSources, FlameJitter sourceJitter, FlameHeat flameHeat) {
    CosmeticRNG cosmetic;
    // The size is taken from the type because an array parameter is really a pointer, and
    // sizeof(titleMask) would give only the pointer's size.
    std::memset(titleMask, 0, sizeof(TitleMask));
    std::memset(flameHeat, 0, sizeof(FlameHeat));
    for (int i = 0; i < FLAME_COLUMNS; i++) {
        for (int j = 0; j < FLAME_ROWS; j++) {
            heatSources[i][j] = nullptr;
        }
    }
    for (int i = 0; i < FLAME_SOURCE_COUNT; i++) {
        for (int k = 0; k < FLAME_JITTER_COUNT; k++) {
            // Starting weights cover the whole range, so the sources do not all flicker in step
            // from the first frame.
            sourceJitter[i][k] = static_cast<int16_t>(rand_range(0, 1000));
        }
    }
    // The weight runs from 75 at the edges to -25 in the middle, so the middle
    // burns beyond the source colour, away from the secondary one.
    for (int j = 0; j < FLAME_COLUMNS; j++) {
        bottomSourceColors[j] = flameSourceColor;
        applyColorAverage(&bottomSourceColors[j], &flameSourceColorSecondary,
                          static_cast<int16_t>(75 - smoothHiliteGradient(static_cast<int16_t>(j), FLAME_COLUMNS - 1)));
        // The last row lies below the visible screen, so the sources themselves are not drawn,
        // only the heat that has risen from them.
        heatSources[j][FLAME_ROWS - 1] = &bottomSourceColors[j];
    }
    if (includeTitle) {
        for (int k = 0; k < TITLE_PICTURE_ROWS; k++) {
            for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
                if (titlePicture[k][j] == '#') {
                    // The picture is stored row first and the flame arrays column first, hence the
                    // swapped indices. All ink cells share one colour; their differences come from
                    // the jitter each draws for itself.
                    heatSources[j + TITLE_PICTURE_LEFT][k + TITLE_PICTURE_TOP] = &flameTitleColor;
                    titleMask[j + TITLE_PICTURE_LEFT][k + TITLE_PICTURE_TOP] = 100;
                }
            }
        }
        // Runs once the whole picture is in the mask, since shading depends on the ink on all four
        // sides of a cell.
        antiAlias(titleMask);
    }
    // Heat climbs one row per call, so a single frame would warm little more than the sources.
    for (int i = 0; i < 100; i++) {
        updateMenuFlames(heatSources, sourceJitter, flameHeat);
    }
}

void initializeMenuFlames(bool includeTitle, MenuFlames *flames) {
    initializeMenuFlames(includeTitle, flames->bottomSourceColors, flames->titleMask, flames->heatSources,
                         flames->sourceJitter, flames->flameHeat);
}

// Scans the rows from the top down and updates the field in place. Each cell's new heat is a
// cooled mix of itself, its two side neighbours and the cell below, plus fresh heat if it is a
// source.
void updateMenuFlames(FlameSources heatSources, FlameJitter sourceJitter, FlameHeat flameHeat) {
    CosmeticRNG cosmetic;
    // The scan order is fixed, so as long as heatSources is unchanged a source meets the same
    // jitter row in each frame and its weights drift smoothly. Title ink comes before the bottom
    // row.
    int sourceNumber = 0; // sources are numbered in the order this scan meets them
    for (int r = 0; r < FLAME_ROWS; r++) {
        // Needed for the sideways spread: when column c is computed, column c - 1 has already been
        // overwritten in flameHeat, and the last column still needs column 0 as it was.
        int16_t before[FLAME_COLUMNS][3]; // the row as it was, before this frame changes it
        for (int c = 0; c < FLAME_COLUMNS; c++) {
            for (int k = 0; k < 3; k++) {
                before[c][k] = flameHeat[c][r][k];
            }
        }
        for (int c = 0; c < FLAME_COLUMNS; c++) {
            // Adding the width before the modulo keeps the index from going negative at column 0,
            // which wraps to the last column.
            const int left = (c + FLAME_COLUMNS - 1) % FLAME_COLUMNS;
            const int right = (c + 1) % FLAME_COLUMNS;
            int heat[3];
            for (int k = 0; k < 3; k++) {
                // The shares add up to one whole: 100/170 from the cell, 1/17 from each side,
                // 50/170 from below. In an even field of 1700 that is 1000 + 100 + 100 + 500 =
                // 1700, and the final 980/1000 cools it to 1666. Integer division also rounds
                // faint heat away, so a field without sources dies out.
                int value = before[c][k] * 100 / 170;
                value += before[left][k] / 17 + before[right][k] / 17;
                // The last row has nothing below it, so it gets no heat from there and depends on
                // its sources.
                if (r < FLAME_ROWS - 1) {
                    value += flameHeat[c][r + 1][k] * 50 / 170; // not yet updated: heat rises a row a frame
                }
                heat[k] = value * 980 / 1000;
            }
            const Color *source = heatSources[c][r];
            // The count test guards the jitter array; a source beyond its end would add no heat.
            if (source != nullptr && sourceNumber < FLAME_SOURCE_COUNT) {
                int16_t *jitter = sourceJitter[sourceNumber++];
                for (int k = 0; k < FLAME_JITTER_COUNT; k++) {
                    // A random walk held within 0 to 1000: a weight of 800 with a step of 400
                    // stops at 1000.
                    jitter[k] = static_cast<int16_t>(std::clamp(jitter[k] + rand_range(-500, 500), 0, 1000));
                }
                // One weight drives the shared part of all three components, so it changes
                // brightness, while the separate weights below shift the hue.
                const int shared = source->sharedRandom * jitter[0] / 1000;
                heat[0] += sourceHeat(source->red, source->redRandom, jitter[1], shared);
                heat[1] += sourceHeat(source->green, source->greenRandom, jitter[2], shared);
                heat[2] += sourceHeat(source->blue, source->blueRandom, jitter[3], shared);
            }
            for (int k = 0; k < 3; k++) {
                flameHeat[c][r][k] = clampToInt16(heat[k]);
            }
        }
    }
}

// Only reads the arrays, so it can redraw the same frame any number of times without advancing the
// flames.
void drawMenuFlames(FlameHeat flameHeat, TitleMask titleMask) {
    const int versionLength = static_cast<int>(std::strlen(QUELMO_VERSION_STRING));
    // Right-aligns the version text so that its last character falls in the last column.
    const int versionColumn = SCREEN_WIDTH - versionLength;
    for (int c = 0; c < SCREEN_WIDTH; c++) {
        for (int r = 0; r < SCREEN_HEIGHT; r++) {
            uint16_t glyph = ' ';
            if (r == SCREEN_HEIGHT - 1 && c >= versionColumn) {
                // The cast to unsigned char keeps a byte above 127 from turning into a huge glyph
                // number through sign extension.
                glyph = static_cast<unsigned char>(QUELMO_VERSION_STRING[c - versionColumn]);
            }
            Color back = black;
            // Full ink stays plain black and hides the heat beneath; partly shaded cells mix in
            // black by the mask's percentage, and the rest show the flames unchanged.
            if (titleMask[c][r] < 100) {
                back.red = static_cast<int16_t>(flameHeat[c][r][0] / 10);
                back.green = static_cast<int16_t>(flameHeat[c][r][1] / 10);
                back.blue = static_cast<int16_t>(flameHeat[c][r][2] / 10);
                if (titleMask[c][r] > 0) {
                    applyColorAverage(&back, &black, titleMask[c][r]);
                }
            }
            plotCharWithColor(glyph, static_cast<int16_t>(c), static_cast<int16_t>(r), &darkGray, &back);
        }
    }
}

void antiAlias(TitleMask titleMask) {
    // Indexed by the number of inked neighbours, 0 to 4, so it needs five entries. Each must stay
    // below 100, or a shaded cell would count as ink for cells visited later.
    static constexpr uint8_t shadeByInkedNeighbours[5] = {0, 0, 35, 50, 60};
    for (int i = 0; i < SCREEN_WIDTH; i++) {
        for (int j = 0; j < SCREEN_HEIGHT; j++) {
            if (titleMask[i][j] >= 100) {
                continue;
            }
            int inked = 0;
            for (int dir = 0; dir < 4; dir++) {
                const int x = i + nbDirs[dir][0];
                const int y = j + nbDirs[dir][1];
                // Testing for exactly 100 lets the mask be changed in place: a neighbour already
                // shaded to 35, 50 or 60 is not taken for ink. The screen test comes first to
                // protect the index at the edges.
                if (isOnScreen(x, y) && titleMask[x][y] == 100) {
                    inked++;
                }
            }
            titleMask[i][j] = shadeByInkedNeighbours[inked];
        }
    }
}
