// The two whole-screen transitions: the iris wipe from one screen to another,
// and the swirling fade that closes a game. Both draw on the cosmetic stream
// and end at their final frame when input arrives.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/random.h"
#include "creatures/creature.h"
#include "data/colors.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/color.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

namespace {

// One number per screen cell, used by the iris wipe for offsets that stay the same through all its
// frames.
struct ScreenGrid {
    int16_t cells[SCREEN_WIDTH][SCREEN_HEIGHT];
};

struct CellColors {
    Color fore;
    Color back;
};

// Returns copies, so callers can blend the colours without changing the buffer they came from.
CellColors colorsOf(const DisplayCell &cell) {
    CellColors colors;
    colorFromComponents(&colors.fore, cell.foreColorComponents);
    colorFromComponents(&colors.back, cell.backColorComponents);
    return colors;
}

// The swirl's three weights (red, green, blue) of every screen cell.
struct FadeWeights {
    double red[SCREEN_WIDTH][SCREEN_HEIGHT];
    double green[SCREEN_WIDTH][SCREEN_HEIGHT];
    double blue[SCREEN_WIDTH][SCREEN_HEIGHT];
};

void computeFadeWeights(FadeWeights *weights, int16_t x, int16_t y) {
    for (int16_t column = 0; column < SCREEN_WIDTH; column++) {
        for (int16_t row = 0; row < SCREEN_HEIGHT; row++) {
            // Offsets from the centre are scaled so that 100 columns become 5 and 34 rows become
            // 2.5.
            const double a = (column - x) * 5.0 / 100.0;
            const double c = 0.3 * std::cos(5.0 * a * a);
            const double s = 0.3 * std::sin(5.0 * a * a);
            const double b = (row - y) * 2.5 / 34.0;
            const double d = (b * b + a * a) * (b * b + a * a);
            // This equals 1 / (d + 1), the falloff from the centre: 1 at the centre itself, 0.5 at
            // 20 columns away (a = 1, d = 1) and about 0.06 at 40 columns (a = 2, d = 16).
            const double w = (d + 11.0) / ((d + 1.0) * 10.0) - 0.1;
            const double e = std::cos(5.0 * b * b);
            // The cosine and sine terms make red and green waver between 0.4 and 1 times w, while
            // blue is w itself. These differences between the components produce the swirl.
            weights->red[column][row] = (c * e + 0.7) * w;
            weights->green[column][row] = (s * e + 0.7) * w;
            weights->blue[column][row] = w;
        }
    }
}

// Where a message row's characters come from: row 0 holds the oldest of the
// three lines shown, row 2 the newest.
const char *displayedLineOfRow(int16_t row) {
    return displayedMessage[MESSAGE_LINES - 1 - row];
}

// The character of a message line at a visible position, escapes skipped; 0 past its end.
char visibleCharacterAt(const char *line, int16_t position) {
    // Positions count visible characters, not bytes: in a line made of one escape and "Hi",
    // position 1 is the byte at index 5.
    int16_t seen = 0;
    for (size_t i = 0; line[i] != '\0'; i++) {
        if (colorEscapeAt(line, i)) {
            i += COLOR_ESCAPE_LENGTH - 1;
            continue;
        }
        // An escape marker without its full components ends the text, as in the other text
        // routines.
        if (line[i] == COLOR_ESCAPE) {
            return 0;
        }
        if (seen++ == position) {
            return line[i];
        }
    }
    return 0;
}

void drawFadeStep(cellDisplayBuffer displayBuf, const FadeWeights &weights, Grid distanceMap,
                  const Color *colorStart, const Color *colorEnd, int16_t k, int16_t stepCount, bool invert) {
    Color target = *colorStart;
    if (colorEnd != nullptr) {
        // The target colour itself moves from colorStart at step 0 to colorEnd at step stepCount.
        applyColorAverage(&target, colorEnd, static_cast<int16_t>(k * 100 / stepCount));
    }
    const double base = k * 100.0 / stepCount;
    for (int16_t column = 0; column < SCREEN_WIDTH; column++) {
        for (int16_t row = 0; row < SCREEN_HEIGHT; row++) {
            double percent = base;
            const int16_t mapX = static_cast<int16_t>(column - MAP_LEFT);
            const int16_t mapY = static_cast<int16_t>(row - MAP_TOP);
            if (!invert && distanceMap != nullptr && isInMap(mapX, mapY)
                && distanceMap[mapX][mapY] < PDS_UNREACHABLE) {
                const int16_t d = distanceMap[mapX][mapY];
                if (d <= 100) {
                    // The boost runs from double at distance 0 to nothing at 100: a base of 30
                    // becomes 45 at distance 50. The result can exceed 100, which the min calls
                    // below absorb.
                    percent *= 1.0 + (100.0 - d) / 100.0; // the cells near the player go first
                }
            }
            const int32_t rounded = static_cast<int32_t>(std::lround(percent));
            // The target's components rise at the swirl's own pace in each cell.
            Color cellTarget = target;
            const double componentWeights[3] = {weights.red[column][row], weights.green[column][row],
                                                weights.blue[column][row]};
            int16_t *components[3] = {&cellTarget.red, &cellTarget.green, &cellTarget.blue};
            for (int c = 0; c < 3; c++) {
                // The weight gives cells near the centre a head start. At 10 percent, a weight of
                // 0.5 gives 10 + 50, so 60 percent of the component, while a weight of 0.06 gives
                // 16. From 100 percent on, every cell has the full target whatever its weight.
                const double scaled = (rounded + componentWeights[c] * percent * 10.0) * *components[c] / 100.0;
                *components[c] = static_cast<int16_t>(std::min<double>(*components[c], scaled));
            }
            // The blue weight has no swirl in it, so the strength of the fade spreads smoothly
            // while the tint varies.
            const int16_t overall = static_cast<int16_t>(
                std::min<double>(100.0, rounded + weights.blue[column][row] * percent * 10.0));

            // Each step starts again from displayBuf, so steps do not depend on one another and
            // funkyFade can jump to the last. The buffer must therefore stay unchanged during the
            // fade; one that followed the drawing would be faded again at every step.
            const DisplayCell &cell = displayBuf[column][row];
            CellColors colors = colorsOf(cell);
            uint16_t glyph = cell.character;
            applyColorAverage(&colors.back, &cellTarget, overall);
            const char messageChar = (row < MESSAGE_LINES && column >= MAP_LEFT)
                ? visibleCharacterAt(displayedLineOfRow(row), static_cast<int16_t>(column - MAP_LEFT))
                : 0;
            if (messageChar != 0) {
                // The message stays legible whatever the fade does to the ground under it.
                glyph = static_cast<unsigned char>(messageChar);
                // The choice uses the background after fading: a sum below 150, or an average
                // below 50 per component, takes white letters, anything brighter black. A
                // background of 60, 60, 60 sums to 180 and gets black.
                colors.fore = (colors.back.red + colors.back.green + colors.back.blue < 150) ? white : black;
            } else {
                applyColorAverage(&colors.fore, &cellTarget, overall);
            }
            plotCharWithColor(glyph, column, row, &colors.fore, &colors.back);
        }
    }
}

} // namespace

void irisFadeBetweenBuffers(cellDisplayBuffer fromBuf, cellDisplayBuffer toBuf, int16_t x, int16_t y,
                            int16_t frameCount, bool outsideIn) {
    CosmeticRNG cosmetic;
    // Without frames to show, the wipe is skipped and the overlay at the end puts toBuf up at
    // once.
    if (!rogue.playbackFastForward && frameCount > 0) {
        // These are the distances to the farther side edge and the farther of top and bottom: x =
        // 30 gives 70 and y = 10 gives 24. The sum of their squares scales p from 0 at the centre
        // to just under 100 at the farthest corner.
        const int32_t fx = x < 50 ? 100 - x : x;
        const int32_t fy = y <= 16 ? 34 - y : y;
        const int32_t spread = std::max(1, fx * fx + fy * fy);
        auto offsets = std::make_unique<ScreenGrid>();
        for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
            for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
                const int32_t p = ((i - x) * (i - x) + (j - y) * (j - y)) * 100 / spread;
                // The cell with the highest offset changes first. Outward, the centre has 0 and
                // the far corner nearly -100; inward, the order is reversed.
                offsets->cells[i][j] = static_cast<int16_t>(outsideIn ? p - 100 : -p);
            }
        }
        for (int16_t n = 1; n <= frameCount; n++) {
            // The shift climbs to 300, while an offset of -100 needs just 200 to reach full toBuf.
            // With 30 frames, frame 10 has a shift of 99: going outward, the centre is almost done
            // and the farthest corner is about to begin.
            const int32_t shift = (n * 10000 / frameCount) * 3 / 100;
            for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
                for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
                    const int16_t percent = static_cast<int16_t>(std::clamp<int32_t>(offsets->cells[i][j] + shift, 0, 100));
                    const CellColors from = colorsOf(fromBuf[i][j]);
                    const CellColors to = colorsOf(toBuf[i][j]);
                    Color fore;
                    Color back;
                    uint16_t glyph;
                    blendAppearances(&from.fore, &from.back, fromBuf[i][j].character, &to.fore, &to.back,
                                     toBuf[i][j].character, &fore, &back, &glyph, percent);
                    plotCharWithColor(glyph, i, j, &fore, &back);
                }
            }
            if (pauseQuelmo(16)) {
                break;
            }
        }
    }
    // Reached after the last frame, after input and when no frames ran, so the screen ends as
    // toBuf in all three cases.
    overlayDisplayBuffer(toBuf, nullptr);
}

void funkyFade(cellDisplayBuffer displayBuf, const Color *colorStart, const Color *colorEnd, int16_t stepCount,
               int16_t x, int16_t y, bool invert) {
    // The steps divide by stepCount. Returning here also comes before the grid is allocated, so
    // there is nothing to free.
    if (stepCount < 1) {
        return;
    }
    CosmeticRNG cosmetic;
    Grid distanceMap = nullptr;
    // With the player off the map there is no source for the distances; the map stays null and
    // drawFadeStep leaves out the boost near the player.
    if (isInMap(player.loc.x, player.loc.y)) {
        distanceMap = allocGrid();
        calculateDistances(distanceMap, player.loc.x, player.loc.y, 0, nullptr, true, true);
    }
    auto weights = std::make_unique<FadeWeights>();
    // The weights depend on the centre alone, so the trigonometry is done once and not at every
    // step.
    computeFadeWeights(weights.get(), x, y);

    const int16_t last = invert ? 0 : stepCount;
    bool hurried = rogue.playbackFastForward;
    // Forward runs from 0 up to stepCount, inverted from stepCount - 1 down to 0. A fast-forward
    // starts at the last step and leaves the loop after drawing it.
    for (int16_t k = hurried ? last : (invert ? static_cast<int16_t>(stepCount - 1) : 0);
         invert ? k >= 0 : k <= stepCount; k = static_cast<int16_t>(k + (invert ? -1 : 1))) {
        drawFadeStep(displayBuf, *weights, distanceMap, colorStart, colorEnd, k, stepCount, invert);
        if (hurried) {
            break;
        }
        // The pause comes first in the test so that the last step is also held on screen; input
        // during that step must not move k back and draw it again.
        if (pauseQuelmo(16) && k != last) {
            hurried = true;
            // Input at step 12 of 50 sets k to 49 and the increment makes it 50; inverted, k
            // becomes 1 and then 0. The hurried flag then ends the loop without another pause.
            k = static_cast<int16_t>(invert ? last + 1 : last - 1); // the next step is the last
        }
    }
    if (distanceMap != nullptr) {
        freeGrid(distanceMap);
    }
}
