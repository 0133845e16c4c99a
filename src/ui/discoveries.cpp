// The discovered-items screen: for scrolls, rings, potions, staffs and wands,
// every kind with its name if identified, or its polarity and the chance that
// an unknown item of its category is of this kind.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "core/random.h"
#include "data/colors.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "ui/input_loop.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"

// Fills a blank overlay with one list per item category, lays it over the screen, and puts the old
// screen back after a key or click. The screen function clears the buffer, has the list function
// draw each category, then sets the opacities; these must come last, because plotting into an
// overlay sets a cell's opacity to 100. The list function walks the kind table twice: first to sum
// the frequencies of the unidentified kinds, then to draw a row per kind with its share of that
// sum.
void printDiscoveries(uint16_t category, int16_t count, uint16_t itemCharacter, int16_t x, int16_t y,
                      cellDisplayBuffer dbuf) {
    const std::span<ItemKind> table = tableForItemCategory(category);
    // A negative count draws nothing, and a count beyond the table stops at its end, so the
    // indexing below stays in range.
    const int16_t kinds = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(count < 0 ? 0 : count),
                                                                table.size()));
    int32_t totalFrequency = 0;
    for (int16_t i = 0; i < kinds; i++) {
        // Identified kinds are left out of the sum, so the shares are among the remaining ones:
        // frequencies 30 and 10 give 75% and 25%. The division truncates, so three equal kinds
        // show 33% each.
        if (!table[i].identified) {
            totalFrequency += table[i].frequency;
        }
    }
    Color goodColor = goodMessageColor;
    applyColorAverage(&goodColor, &black, 50);
    Color badColor = badMessageColor;
    applyColorAverage(&badColor, &black, 50);

    for (int16_t i = 0; i < kinds; i++) {
        const int16_t row = static_cast<int16_t>(y + i);
        char buf[ITEM_CALL_TITLE_LENGTH + 60];
        const Color *textColor;
        if (table[i].identified) {
            plotCharToBuffer(itemCharacter, x, row, &itemColor, &black, dbuf);
            std::snprintf(buf, sizeof(buf), "%s", table[i].name);
            textColor = &white;
        } else {
            const int16_t polarity = magicCharDiscoverySuffix(category, i);
            if (polarity == 1) {
                plotCharToBuffer(GOOD_MAGIC_GLYPH, x, row, &goodColor, &black, dbuf);
            } else if (polarity == -1) {
                plotCharToBuffer(BAD_MAGIC_GLYPH, x, row, &badColor, &black, dbuf);
            }
            // A kind with frequency 0 shows its name alone; the test of the total guards the
            // division.
            if (table[i].frequency > 0 && totalFrequency > 0) {
                std::snprintf(buf, sizeof(buf), "%s (%i%%)", table[i].name,
                              static_cast<int>(table[i].frequency * 100 / totalFrequency));
            } else {
                std::snprintf(buf, sizeof(buf), "%s", table[i].name);
            }
            textColor = &darkGray;
        }
        upperCase(buf);
        const size_t length = std::strlen(buf);
        // The space is appended only when it and the terminator both fit; a full buffer is printed
        // as it is.
        if (length + 1 < sizeof(buf)) {
            buf[length] = ' ';
            buf[length + 1] = '\0';
        }
        printString(buf, static_cast<int16_t>(x + 2), row, textColor, &black, dbuf);
    }
}

void printDiscoveriesScreen() {
    auto screen = std::make_unique<ScreenCopy>();
    auto saved = std::make_unique<ScreenCopy>();
    {
        CosmeticRNG cosmetic;
        clearDisplayBuffer(screen->cells);
        printString("-- SCROLLS --", 23, 4, &flavorTextColor, &black, screen->cells);
        printDiscoveries(SCROLL, 14, SCROLL_GLYPH, 24, 5, screen->cells);
        printString("-- RINGS --", 23, 20, &flavorTextColor, &black, screen->cells);
        printDiscoveries(RING, 8, RING_GLYPH, 24, 21, screen->cells);
        printString("-- POTIONS --", 50, 4, &flavorTextColor, &black, screen->cells);
        printDiscoveries(POTION, 16, POTION_GLYPH, 51, 5, screen->cells);
        printString("-- STAFFS --", 74, 4, &flavorTextColor, &black, screen->cells);
        printDiscoveries(STAFF, 12, STAFF_GLYPH, 75, 5, screen->cells);
        printString("-- WANDS --", 74, 18, &flavorTextColor, &black, screen->cells);
        printDiscoveries(WAND, 9, WAND_GLYPH, 75, 19, screen->cells);
        printString("-- press any key to continue --", 41, 30, &itemMessageColor, &black, screen->cells);
        // The sidebar columns get opacity 0 and stay as they were; elsewhere 5% of the old
        // background shows through.
        for (int i = 0; i < SCREEN_WIDTH; i++) {
            for (int j = 0; j < SCREEN_HEIGHT; j++) {
                screen->cells[i][j].opacity = static_cast<int8_t>(i < STAT_BAR_WIDTH ? 0 : 95);
            }
        }
        // This call also fills the saved copy, before any cell changes, and the restore below
        // depends on it.
        overlayDisplayBuffer(screen->cells, saved->cells);
    }
    waitForKeystrokeOrMouseClick();
    restoreScreen(saved->cells);
}
