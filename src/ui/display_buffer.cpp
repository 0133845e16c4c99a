// The screen buffer, overlays laid over it, and the commit of changed cells
// to the console.
#include "ui/display_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/random.h"
#include "data/colors.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"

// Keeps the screen as an array of cells and marks those whose content changes, so that a commit
// sends just the marked ones to the console. Screen drawing here, including overlays and map-cell
// effects, ends in plotCharWithColor, which rolls the colours, compares the result with the stored
// cell and sets the mark. Overlays are built apart in buffers of the same shape and reach the
// screen when they are blended over it by opacity. A saved screen returns the same way, as a fully
// opaque overlay, so cells that did not change are not sent again.
cellDisplayBuffer displayBuffer;

namespace {

constexpr uint16_t BLANK = ' ';

int8_t clampToScreen(int32_t value) {
    return static_cast<int8_t>(std::clamp(value, 0, 100));
}

// Overlay cells are not clamped to 0-100, but must still fit their byte.
int8_t saturateToByte(int32_t value) {
    // A plain narrowing cast could wrap a bright sum into a dark one; here 130 becomes 127.
    return static_cast<int8_t>(std::clamp<int32_t>(value, std::numeric_limits<int8_t>::min(),
                                                   std::numeric_limits<int8_t>::max()));
}

} // namespace

void plotCharWithColor(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                       const Color *cellForeColor, const Color *cellBackColor) {
    // Returning before any roll leaves both the cell and the random stream untouched. During a
    // fast-forward the buffer therefore keeps its earlier content.
    if (rogue.gameEnded || rogue.playbackFastForward || !isOnScreen(xLoc, yLoc)) {
        return;
    }
    CosmeticRNG cosmetic;

    // One shared roll is added to all three components of a colour, shifting its brightness as a
    // whole: red 40 with an own roll of 5 and a shared roll of 10 gives 55. Separate statements
    // fix the order in which the stream is consumed.
    const int32_t foreShared = rand_range(0, cellForeColor->sharedRandom);
    const int32_t backShared = rand_range(0, cellBackColor->sharedRandom);
    const int32_t foreRed = rand_range(0, cellForeColor->redRandom);
    const int32_t foreGreen = rand_range(0, cellForeColor->greenRandom);
    const int32_t foreBlue = rand_range(0, cellForeColor->blueRandom);
    const int32_t backRed = rand_range(0, cellBackColor->redRandom);
    const int32_t backGreen = rand_range(0, cellBackColor->greenRandom);
    const int32_t backBlue = rand_range(0, cellBackColor->blueRandom);

    const int8_t fore[3] = {clampToScreen(cellForeColor->red + foreRed + foreShared),
                            clampToScreen(cellForeColor->green + foreGreen + foreShared),
                            clampToScreen(cellForeColor->blue + foreBlue + foreShared)};
    const int8_t back[3] = {clampToScreen(cellBackColor->red + backRed + backShared),
                            clampToScreen(cellBackColor->green + backGreen + backShared),
                            clampToScreen(cellBackColor->blue + backBlue + backShared)};

    // The comparison uses the clamped values, so components of 110 and 130 count as equal, both
    // being 100.
    if (std::equal(fore, fore + 3, back)) {
        inputChar = BLANK;  // an invisible glyph is never sent
    }

    DisplayCell &cell = displayBuffer[xLoc][yLoc];
    // The early return does not touch needsUpdate, so a cell still waiting for a commit stays
    // marked.
    if (cell.character == inputChar
        && std::equal(fore, fore + 3, cell.foreColorComponents)
        && std::equal(back, back + 3, cell.backColorComponents)) {
        return;
    }
    cell.character = inputChar;
    std::copy(fore, fore + 3, cell.foreColorComponents);
    std::copy(back, back + 3, cell.backColorComponents);
    cell.needsUpdate = true;
}

void plotCharToBuffer(uint16_t inputChar, int16_t x, int16_t y,
                      const Color *foreColor, const Color *backColor, cellDisplayBuffer dbuf) {
    // Only the direct path checks for a finished game or a fast-forward; an overlay is filled in
    // either state.
    if (dbuf == nullptr) {
        plotCharWithColor(inputChar, x, y, foreColor, backColor);
        return;
    }
    if (!isOnScreen(x, y)) {
        return;
    }
    CosmeticRNG cosmetic;

    // The shared spread is rolled afresh for every component, so it varies
    // the hue as well as the brightness.
    auto roll = [](int16_t base, int16_t ownSpread, int16_t sharedSpread) {
        const int32_t own = rand_range(0, ownSpread);
        const int32_t shared = rand_range(0, sharedSpread);
        return saturateToByte(base + own + shared);
    };
    DisplayCell &cell = dbuf[x][y];
    cell.character = inputChar;
    cell.foreColorComponents[0] = roll(foreColor->red, foreColor->redRandom, foreColor->sharedRandom);
    cell.foreColorComponents[1] = roll(foreColor->green, foreColor->greenRandom, foreColor->sharedRandom);
    cell.foreColorComponents[2] = roll(foreColor->blue, foreColor->blueRandom, foreColor->sharedRandom);
    cell.backColorComponents[0] = roll(backColor->red, backColor->redRandom, backColor->sharedRandom);
    cell.backColorComponents[1] = roll(backColor->green, backColor->greenRandom, backColor->sharedRandom);
    cell.backColorComponents[2] = roll(backColor->blue, backColor->blueRandom, backColor->sharedRandom);
    // Callers that want a translucent overlay lower this after drawing, since each plot sets it
    // again. The update mark is left alone, because commitDraws reads it from displayBuffer only.
    cell.opacity = 100;
}

void commitDraws() {
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            DisplayCell &cell = displayBuffer[x][y];
            if (!cell.needsUpdate) {
                continue;
            }
            plotChar(cell.character, x, y,
                     cell.foreColorComponents[0], cell.foreColorComponents[1], cell.foreColorComponents[2],
                     cell.backColorComponents[0], cell.backColorComponents[1], cell.backColorComponents[2]);
            cell.needsUpdate = false;
        }
    }
}

void refreshScreen() {
    for (auto &column : displayBuffer) {
        for (DisplayCell &cell : column) {
            // Cells are marked even though their content is unchanged, since commitDraws would
            // otherwise skip them.
            cell.needsUpdate = true;
        }
    }
    commitDraws();
}

void overlayDisplayBuffer(cellDisplayBuffer overBuf, cellDisplayBuffer previousBuf) {
    if (previousBuf != nullptr) {
        // The copy has to precede the loop, or it would hold cells the overlay has already
        // changed.
        copyDisplayBuffer(previousBuf, displayBuffer);
    }
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            const DisplayCell &over = overBuf[x][y];
            const int32_t opacity = over.opacity;
            if (opacity <= 0) {
                continue;
            }
            // This refers to the live cell, which the plot call at the end overwrites, so the
            // blended colours are gathered in locals first.
            const DisplayCell &screen = displayBuffer[x][y];
            int8_t back[3];
            int8_t fore[3];
            for (int i = 0; i < 3; i++) {
                // Each product is divided on its own, so both fractions are dropped: overlay 10 at
                // opacity 95 over screen 50 gives 9 + 2 = 11. The glyph blend below divides once,
                // and the same numbers give 12.
                back[i] = saturateToByte(over.backColorComponents[i] * opacity / 100
                                         + screen.backColorComponents[i] * (100 - opacity) / 100);
            }
            uint16_t character;
            // At opacity 100 the glyph colour computed here equals the background, so
            // plotCharWithColor turns the cell blank. That is how an opaque blank erases what was
            // on the screen.
            if (over.character == BLANK) {
                // The screen's glyph shows through, dimmed toward the overlay's background.
                character = screen.character;
                for (int i = 0; i < 3; i++) {
                    fore[i] = saturateToByte((over.backColorComponents[i] * opacity
                                              + screen.foreColorComponents[i] * (100 - opacity)) / 100);
                }
            } else {
                character = over.character;
                // An overlay's own glyph keeps its full colour at any opacity above 0, so text
                // stays readable on a translucent window.
                std::copy(over.foreColorComponents, over.foreColorComponents + 3, fore);
            }
            Color foreColor;
            Color backColor;
            colorFromComponents(&foreColor, fore);
            colorFromComponents(&backColor, back);
            plotCharWithColor(character, x, y, &foreColor, &backColor);
        }
    }
}

void copyDisplayBuffer(cellDisplayBuffer toBuf, cellDisplayBuffer fromBuf) {
    if (toBuf != fromBuf) {
        // The size is taken from the array type because the parameters have decayed to pointers,
        // whose size would copy only a few bytes. The test above avoids a memcpy onto itself,
        // which is undefined.
        std::memcpy(toBuf, fromBuf, sizeof(cellDisplayBuffer));
    }
}

void makeOpaque(cellDisplayBuffer dbuf) {
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            dbuf[x][y].opacity = 100;
        }
    }
}

void restoreScreen(cellDisplayBuffer saved) {
    // This alters the caller's copy. Plotting to the screen never sets opacity, so a saved cell
    // may still hold 0 and would be skipped as transparent.
    makeOpaque(saved);
    overlayDisplayBuffer(saved, nullptr);
}

void clearDisplayBuffer(cellDisplayBuffer dbuf) {
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            DisplayCell &cell = dbuf[x][y];
            cell.character = BLANK;
            std::fill(cell.foreColorComponents, cell.foreColorComponents + 3, int8_t{0});
            std::fill(cell.backColorComponents, cell.backColorComponents + 3, int8_t{0});
            // With opacity 0 a cleared buffer covers nothing until something is drawn into it.
            cell.opacity = 0;
        }
    }
}

void blackOutScreen() {
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            // Plotting, rather than clearing the buffer directly, marks the changed cells for the
            // next commit.
            plotCharWithColor(BLANK, x, y, &black, &black);
        }
    }
}

void colorOverDungeon(const Color *color) {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            plotCharWithColor(BLANK, mapToWindowX(x), mapToWindowY(y), color, color);
        }
    }
}

void colorBlendCell(int16_t x, int16_t y, const Color *color, int16_t percent) {
    uint16_t character;
    Color fore;
    Color back;
    // The lookup takes map coordinates; only the plot call shifts them to screen positions.
    getCellAppearance(x, y, &character, &fore, &back);
    applyColorAverage(&fore, color, percent);
    applyColorAverage(&back, color, percent);
    plotCharWithColor(character, mapToWindowX(x), mapToWindowY(y), &fore, &back);
}

void hiliteCell(int16_t x, int16_t y, const Color *hiliteColor, int16_t hiliteStrength,
                bool distinctColors) {
    // The guard opens before the appearance lookup, so any rolls made there fall under it too.
    CosmeticRNG cosmetic;
    uint16_t character;
    Color fore;
    Color back;
    getCellAppearance(x, y, &character, &fore, &back);
    applyColorAugment(&fore, hiliteColor, hiliteStrength);
    applyColorAugment(&back, hiliteColor, hiliteStrength);
    // Separation comes after both additions, because adding the same colour to glyph and
    // background can bring them close together.
    if (distinctColors) {
        separateColors(&fore, &back);
    }
    plotCharWithColor(character, mapToWindowX(x), mapToWindowY(y), &fore, &back);
}

void plotForegroundChar(uint16_t inputChar, int16_t x, int16_t y, const Color *foreColor,
                        bool affectedByLighting) {
    uint16_t ignoredChar;
    Color ignoredFore;
    Color back;
    getCellAppearance(x, y, &ignoredChar, &ignoredFore, &back);
    // Lighting is applied to a copy, so the caller's colour is not altered. The background comes
    // from the cell's appearance and is not multiplied again here.
    Color fore = *foreColor;
    if (affectedByLighting) {
        Color multiplier;
        colorMultiplierFromDungeonLight(x, y, &multiplier);
        applyColorMultiplier(&fore, &multiplier);
    }
    plotCharWithColor(inputChar, mapToWindowX(x), mapToWindowY(y), &fore, &back);
}
