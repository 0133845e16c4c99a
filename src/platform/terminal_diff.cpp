// The terminal's cells: what is wanted, what was sent, and the difference.
#include "platform/terminal_diff.h"

#include "platform/font_images.h"

namespace {

// Characters of the game that Unicode makes two cells wide (terminals show
// them as emoji), and the narrow ones shown instead.
struct NarrowStandIn {
    uint16_t wide;
    uint16_t narrow;
};

constexpr NarrowStandIn narrowStandIns[] = {
    {0x2648, 0x03C8}, // foliage: the ram's sprout becomes a psi
    {0x26AA, 0x25CB}, // medium white circle: a white circle
};

uint32_t narrowed(uint32_t codePoint) {
    for (const NarrowStandIn &standIn : narrowStandIns) {
        if (standIn.wide == codePoint) {
            return standIn.narrow;
        }
    }
    return codePoint;
}

} // namespace

uint32_t terminalCodePoint(uint16_t gameCharacter) {
    if (gameCharacter < 32 || gameCharacter == 127) {
        return ' ';
    }
    if (gameCharacter >= 128 && gameCharacter < 160) {
        // Font slots that hold characters above 255.
        for (const GlyphSlot &slot : glyphSlotTable) {
            if (slot.glyph == gameCharacter) {
                return narrowed(slot.codePoint);
            }
        }
        return ' ';
    }
    if (gameCharacter <= 255) {
        return gameCharacter; // the font's codes 160-255 are Latin-1
    }
    for (const GlyphSlot &slot : glyphSlotTable) {
        if (slot.codePoint == gameCharacter) {
            return narrowed(gameCharacter);
        }
    }
    return '?';
}

void resetTerminalScreen(TerminalScreen *screen) {
    const TerminalCell blank{.codePoint = ' ', .foreColor = 0, .backColor = 0};
    for (auto &column : screen->wanted) {
        column.fill(blank);
    }
    for (auto &column : screen->sent) {
        column.fill(blank);
    }
    forgetSentCells(screen);
}

void setTerminalCell(TerminalScreen *screen, int16_t x, int16_t y, const TerminalCell &cell) {
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) {
        return;
    }
    screen->wanted[x][y] = cell;
    screen->rowTouched[y] = true;
}

void forgetSentCells(TerminalScreen *screen) {
    screen->nothingSent = true;
    screen->rowTouched.fill(true);
}

void takeTerminalChanges(TerminalScreen *screen, std::vector<TerminalCellChange> *changes) {
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
        if (!screen->rowTouched[y]) {
            continue;
        }
        screen->rowTouched[y] = false;
        for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
            const TerminalCell &wanted = screen->wanted[x][y];
            if (screen->nothingSent || !(wanted == screen->sent[x][y])) {
                changes->push_back(TerminalCellChange{.x = x, .y = y, .cell = wanted});
                screen->sent[x][y] = wanted;
            }
        }
    }
    screen->nothingSent = false;
}
