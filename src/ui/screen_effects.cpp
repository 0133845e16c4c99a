// The flashes and bursts drawn over the map, and the messages that dissolve
// into the screen. Each runs on the cosmetic stream from start to end, so no
// effect changes the game's draws, and input cuts each one to its last frame.
#include "ui/screen_effects.h"

#include <algorithm>
#include <vector>

#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// No more creatures flash at once than this; the rest only lose their request.
constexpr int16_t MAX_FLASHING_CREATURES = 100;
// One pause of 16 milliseconds follows every frame except the last, so an uninterrupted flash
// lasts about 320 milliseconds.
constexpr int16_t CREATURE_FLASH_FRAMES = 20;
constexpr int16_t ALERT_ROW = 17;
constexpr int16_t CREATURE_ALERT_MILLISECONDS = 1000;

bool fastForwarding() {
    return rogue.playbackFastForward;
}

// A creature's pending flash goes into the lists while there is room.
void collectFlash(Creature *monst, bool flashingEnabled, int16_t *xs, int16_t *ys, Color *colors,
                  int16_t *strengths, int16_t *count) {
    if (!(monst->bookkeepingFlags & BK_WILL_FLASH)) {
        return;
    }
    // The request is dropped before the tests for sight and room, so a creature that cannot be
    // shown now does not flash later for something long past.
    monst->bookkeepingFlags &= ~BK_WILL_FLASH;
    if (flashingEnabled && canSeeMonster(monst) && *count < MAX_FLASHING_CREATURES) {
        xs[*count] = monst->loc.x;
        ys[*count] = monst->loc.y;
        colors[*count] = monst->flashColor;
        strengths[*count] = monst->flashStrength;
        (*count)++;
    }
}

// A cell of a colour burst and its distance from the centre in whole cells.
struct BurstCell {
    int16_t x;
    int16_t y;
    // Set once by colorFlash and compared in every frame with the radius the burst has reached.
    int16_t radius;
};

// The squared distance is moved into fixed point for the root, and the shift back cuts off the
// fraction: 8 has the root 2.83 and gives 2.
int16_t wholeCellRadius(int32_t squaredDistance) {
    const uint32_t root = fp_sqrt(static_cast<uint32_t>(squaredDistance) << FP_BASE);
    return static_cast<int16_t>(root >> FP_BASE);
}

// A mask of 0 sets no condition; with both masks given, the cell must pass both tests. The
// coordinates index pmap directly, so they must lie on the map, which the clamped loops in
// colorFlash ensure.
bool burstCellQualifies(int16_t i, int16_t j, uint32_t reqTileFlags, uint32_t reqCellFlags) {
    return (reqTileFlags == 0 || cellHasTerrainFlag(i, j, reqTileFlags))
        && (reqCellFlags == 0 || (pmap[i][j].flags & reqCellFlags));
}

void drawBurstFrame(const std::vector<BurstCell> &cells, const Color *theColor, int16_t k, int16_t frames,
                    int16_t maxRadius) {
    // The radius stays at least 1 because the ring formula divides by it. With 10 frames and
    // maxRadius 5, frame 1 computes 0 and is raised to 1, and frame 10 reaches 5.
    const int16_t currentRadius = static_cast<int16_t>(std::max(1, k * maxRadius / frames));
    // Full strength holds until the last fifth of the frames. With 10 frames, frame 8 still gives
    // 100, frame 9 gives 50 and frame 10 gives 0, so the burst ends without tint.
    const int16_t fade = static_cast<int16_t>(std::min(100, (frames - k) * 500 / frames));
    for (const BurstCell &cell : cells) {
        if (cell.radius <= currentRadius) {
            // The colour is strongest at the rim and weakens toward the centre. At a current
            // radius of 5, cells at radius 5, 3 and 0 get 140, 100 and 40 before the fade is
            // applied.
            const int32_t ring = 100 - (currentRadius - cell.radius - 2) * 100 / currentRadius;
            hiliteCell(cell.x, cell.y, theColor, static_cast<int16_t>(ring * fade / 100), false);
        }
    }
}

} // namespace

void clearMonsterFlashes() {}

void displayMonsterFlashes(bool flashingEnabled) {
    rogue.creaturesWillFlashThisTurn = false;
    if (rogue.autoPlayingLevel || rogue.suppressCombatFeedback) {
        return;
    }
    CosmeticRNG cosmetic;
    // Parallel lists: one index describes one creature in all four, and count is the number of
    // entries filled.
    int16_t xs[MAX_FLASHING_CREATURES];
    int16_t ys[MAX_FLASHING_CREATURES];
    Color colors[MAX_FLASHING_CREATURES];
    int16_t strengths[MAX_FLASHING_CREATURES];
    int16_t count = 0;
    // The player is collected first, so a crowd of flashing monsters cannot use up the room before
    // the player's entry.
    collectFlash(&player, flashingEnabled, xs, ys, colors, strengths, &count);
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        collectFlash(monst, flashingEnabled, xs, ys, colors, strengths, &count);
    }
    if (count > 0) {
        flashForeground(xs, ys, colors, strengths, count, CREATURE_FLASH_FRAMES);
    }
}

void flashForeground(const int16_t *xLoc, const int16_t *yLoc, const Color *flashColor,
                     const int16_t *flashStrength, int16_t count, int16_t frames) {
    // A negative count would otherwise become a huge size when the vectors below are built.
    if (count <= 0) {
        return;
    }
    CosmeticRNG cosmetic;
    // Every frame but the last is a passing glimpse: in a fast-forward only the
    // last, the cells' own appearance, would be left on the screen.
    int16_t k = (fastForwarding() || frames < 0) ? 0 : frames;
    std::vector<uint16_t> glyphs(count);
    std::vector<Color> fores(count);
    std::vector<Color> backs(count);
    // Appearances are taken once, before anything is drawn, so every frame blends from the same
    // colours and not from the tint left by the frame before.
    for (int16_t i = 0; i < count; i++) {
        getCellAppearance(xLoc[i], yLoc[i], &glyphs[i], &fores[i], &backs[i]);
        bakeColor(&fores[i]);
        bakeColor(&backs[i]);
    }
    for (; k >= 0; k--) {
        for (int16_t i = 0; i < count; i++) {
            Color fore = fores[i];
            // The weight falls in a straight line to 0: strength 80 over 20 frames gives 80 at k =
            // 20, 40 at k = 10 and 0 at k = 0. With frames at 0 the division is avoided and the
            // cells are simply redrawn.
            const int16_t weight = frames > 0 ? static_cast<int16_t>(k * flashStrength[i] / frames) : 0;
            applyColorAverage(&fore, &flashColor[i], weight);
            plotCharWithColor(glyphs[i], mapToWindowX(xLoc[i]), mapToWindowY(yLoc[i]), &fore, &backs[i]);
        }
        // There is no pause after frame 0. Setting k to 1 lets the loop's decrement arrive at 0,
        // so the cells' own colours are still drawn after input.
        if (k > 0 && pauseQuelmo(16)) {
            k = 1; // input: straight to the last frame
        }
    }
}

void flashCell(const Color *theColor, int16_t frames, int16_t x, int16_t y) {
    CosmeticRNG cosmetic;
    if (!fastForwarding()) {
        for (int16_t i = 0; i < frames; i++) {
            // The weights start at 100 and stop short of 0: 4 frames give 100, 75, 50 and 25. The
            // refresh after the loop does the rest, and also covers an early break.
            colorBlendCell(x, y, theColor, static_cast<int16_t>(100 - i * 100 / frames));
            if (pauseQuelmo(50)) {
                break;
            }
        }
    }
    refreshDungeonCell(x, y);
}

void colorFlash(const Color *theColor, uint32_t reqTileFlags, uint32_t reqCellFlags, int16_t frames,
                int16_t maxRadius, int16_t x, int16_t y) {
    // drawBurstFrame divides by frames.
    if (frames < 1) {
        return;
    }
    CosmeticRNG cosmetic;
    std::vector<BurstCell> cells;
    const int32_t limit = int32_t{maxRadius} * maxRadius;
    // Both ranges are clipped to the map, so a burst near an edge loses its outer part and pmap is
    // not read out of bounds.
    for (int32_t i = std::max(0, x - maxRadius); i <= std::min(MAP_WIDTH - 1, x + maxRadius); i++) {
        for (int32_t j = std::max(0, y - maxRadius); j <= std::min(MAP_HEIGHT - 1, y + maxRadius); j++) {
            const int16_t ci = static_cast<int16_t>(i);
            const int16_t cj = static_cast<int16_t>(j);
            const int32_t squared = (i - x) * (i - x) + (j - y) * (j - y);
            if (squared <= limit && burstCellQualifies(ci, cj, reqTileFlags, reqCellFlags)) {
                cells.push_back(BurstCell{ci, cj, wholeCellRadius(squared)});
            }
        }
    }
    // With nothing to colour, return before the loop would spend time pausing.
    if (cells.empty()) {
        return;
    }
    bool hurried = fastForwarding();
    // In a fast-forward the loop starts at the final frame, which has strength 0, and draws just
    // that one.
    for (int16_t k = hurried ? frames : 1; k <= frames; k++) {
        drawBurstFrame(cells, theColor, k, frames, maxRadius);
        if (!hurried && pauseQuelmo(50)) {
            hurried = true;
            // The loop's increment then lands on the final frame: input at frame 3 of 10 sets k to
            // 9 and frame 10 follows without a pause. The max keeps k from moving back when input
            // comes during the final frame, which would draw it twice.
            k = static_cast<int16_t>(std::max<int16_t>(k, static_cast<int16_t>(frames - 1)));
        }
    }
}

void flashMessage(const char *message, int16_t x, int16_t y, int16_t duration, const Color *foreColor,
                  const Color *backColor) {
    // Nothing needs drawing in a fast-forward, since the effect ends with the screen as it found
    // it. The position test also protects the reads of displayBuffer below.
    if (fastForwarding() || !isOnScreen(x, y)) {
        return;
    }
    CosmeticRNG cosmetic;
    // The visible characters only, and no more than the row has room for.
    std::vector<char> text;
    for (size_t i = 0; message[i] != '\0'; i++) {
        if (colorEscapeAt(message, i)) {
            // Three bytes here and one from the loop's increment pass the four-byte escape. Its
            // colour is dropped, as the whole text is drawn in foreColor.
            i += COLOR_ESCAPE_LENGTH - 1;
        } else if (message[i] == COLOR_ESCAPE) {
            break; // a cut-off escape ends the text
        } else if (x + static_cast<int>(text.size()) < SCREEN_WIDTH) {
            text.push_back(message[i]);
        }
    }
    const int16_t length = static_cast<int16_t>(text.size());
    std::vector<uint16_t> savedChars(length);
    std::vector<Color> savedFores(length);
    std::vector<Color> savedBacks(length);
    // The cells under the text are saved before the first frame, both to blend from and to put
    // back at the end.
    for (int16_t i = 0; i < length; i++) {
        const DisplayCell &cell = displayBuffer[x + i][y];
        savedChars[i] = cell.character;
        colorFromComponents(&savedFores[i], cell.foreColorComponents);
        colorFromComponents(&savedBacks[i], cell.backColorComponents);
    }

    int32_t previousFade = -1;
    for (int32_t t = 0; t < duration; t += 16) {
        const int32_t progress = t * 100 / duration;
        const int32_t fade = progress * progress / 100;
        // Fade is progress squared over 100, so it starts slowly and often repeats. With a
        // duration of 1000, the first seven steps all give 0 and just the first of them draws; the
        // starting value of -1 makes sure that it does.
        if (fade != previousFade) {
            previousFade = fade;
            for (int16_t i = 0; i < length; i++) {
                Color back = savedBacks[i];
                applyColorAverage(&back, backColor, static_cast<int16_t>(100 - fade));
                Color fore;
                uint16_t glyph;
                // The glyphs change places when neither can be seen. At progress 70, fade is 49
                // and the message letter is 98 percent background; at 71, fade is 50 and the saved
                // glyph starts at 100 percent background, then emerges.
                if (progress * progress < 5000) {
                    // Going through unsigned char keeps a byte above 127 from being sign-extended
                    // into a different glyph number.
                    glyph = static_cast<unsigned char>(text[i]);
                    fore = *foreColor;
                    applyColorAverage(&fore, &back, static_cast<int16_t>(fade * 2));
                } else {
                    glyph = savedChars[i];
                    fore = savedFores[i];
                    applyColorAverage(&fore, &back, static_cast<int16_t>(200 - fade * 2));
                }
                plotCharWithColor(glyph, static_cast<int16_t>(x + i), y, &fore, &back);
            }
        }
        if (pauseQuelmo(16)) {
            break;
        }
    }
    // The loop stops before fade reaches 100, and input may stop it much earlier, so the saved
    // cells are put back exactly here.
    for (int16_t i = 0; i < length; i++) {
        plotCharWithColor(savedChars[i], static_cast<int16_t>(x + i), y, &savedFores[i], &savedBacks[i]);
    }
}

void flashTemporaryAlert(const char *message, int16_t time) {
    // Escapes take up no columns and are left out of the length. On 100 columns, 20 visible
    // characters start at column 40; a text wider than the screen starts at 0 and flashMessage
    // cuts it off.
    const int16_t x = static_cast<int16_t>(std::max(0, (SCREEN_WIDTH - strLenWithoutEscapes(message)) / 2));
    flashMessage(message, x, ALERT_ROW, time, &teal, &black);
}

// Over the creature: on the row above it (below it on the map's top row),
// centred on its column and kept within the map's columns.
void flashCreatureAlert(Creature *monst, const char *msg, const Color *foreColor, const Color *backColor) {
    const int16_t length = strLenWithoutEscapes(msg);
    const int16_t row = static_cast<int16_t>(monst->loc.y > 0 ? mapToWindowY(monst->loc.y) - 1
                                                               : mapToWindowY(monst->loc.y) + 1);
    // The max keeps the upper bound from falling below MAP_LEFT, as std::clamp is undefined when
    // its bounds are reversed. A text too long for the map starts at MAP_LEFT and loses its end in
    // flashMessage.
    const int16_t rightmost = static_cast<int16_t>(std::max(MAP_LEFT, SCREEN_WIDTH - length));
    const int16_t column = std::clamp<int16_t>(static_cast<int16_t>(mapToWindowX(monst->loc.x) - length / 2),
                                               static_cast<int16_t>(MAP_LEFT), rightmost);
    flashMessage(msg, column, row, CREATURE_ALERT_MILLISECONDS, foreColor, backColor);
}
