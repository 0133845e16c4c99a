// The one-line text entry: typing, backspace, the suffix that follows the
// cursor, the length limit and the characters each entry type accepts.
#include "ui/text_entry.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/colors.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// The box covers rows 14 to 17, with the prompt on row 15 and the entry on row 16.
constexpr int16_t DIALOG_TOP = 14;
constexpr int16_t DIALOG_HEIGHT = 4;
// Includes the terminator, so a longer suffix is cut to 99 characters.
constexpr int SUFFIX_LENGTH = 100;

bool acceptedCharacter(int32_t key, TextEntryType textEntryType) {
    if (textEntryType == TEXT_INPUT_NUMBERS) {
        return key >= '0' && key <= '9';
    }
    // File names pass here like ordinary text; the typing loop swaps their forbidden characters
    // afterwards.
    return key >= ' ' && key <= '~';
}

// Waits for the next key; a closed console ends the entry as Escape would.
int32_t nextEntryKey() {
    InputEvent theEvent;
    for (;;) {
        // Reset before each wait, so that a call which fills in nothing cannot be mistaken for the
        // previous key.
        theEvent.eventType = EVENT_ERROR;
        nextQuelmoEvent(&theEvent, true, false, false);
        if (theEvent.eventType == EVENT_KEY) {
            return theEvent.param1;
        }
        // Both conditions count: an error alone just waits again, and a key still pending when the
        // game ends is delivered above.
        if (rogue.gameEnded && theEvent.eventType == EVENT_ERROR) {
            return KEY_ESCAPE;
        }
    }
}

void plotIfOnScreen(uint16_t c, int x, int16_t y, const Color *fore, const Color *back) {
    // x is a plain int, so a position past the edge is tested before it is narrowed to 16 bits.
    if (x >= 0 && x < SCREEN_WIDTH) {
        plotCharWithColor(c, static_cast<int16_t>(x), y, fore, back);
    }
}

} // namespace

// charNum is both the length of the text and the cursor's offset from x. Until the loop ends
// inputText is padded with spaces and has no terminator.
bool getInputTextString(char *inputText, const char *prompt, int16_t maxLength,
                        const char *defaultEntry, const char *promptSuffix,
                        TextEntryType textEntryType, bool useDialogBox) {
    if (maxLength < 0) {
        maxLength = 0;
    }
    const int16_t requestedLength = maxLength;  // inputText holds this many characters and the terminator
    int16_t x, y;
    auto savedScreen = std::make_unique<ScreenCopy>();

    if (useDialogBox) {
        int16_t width = std::max<int16_t>(strLenWithoutEscapes(prompt), maxLength);
        x = static_cast<int16_t>((SCREEN_WIDTH - width) / 2);
        y = DIALOG_TOP + 2;
        auto shading = std::make_unique<ScreenCopy>();
        clearDisplayBuffer(shading->cells);
        // The shading reaches one cell past the text on both sides: a width of 30 gives a box 32
        // wide starting at x - 1.
        rectangularShading(static_cast<int16_t>(x - 1), DIALOG_TOP, static_cast<int16_t>(width + 2),
                           DIALOG_HEIGHT, &interfaceBoxColor, 95, shading->cells);
        overlayDisplayBuffer(shading->cells, savedScreen->cells);
        printString(prompt, x, DIALOG_TOP + 1, &white, &interfaceBoxColor, nullptr);
        // The black field shows how much may be typed.
        for (int i = 0; i < maxLength; i++) {
            plotIfOnScreen(' ', x + i, y, &black, &black);
        }
        printString(defaultEntry != nullptr ? defaultEntry : "", x, y, &white, &black, nullptr);
    } else {
        confirmMessages();
        message(prompt, false);
        // Measured after message() has put the prompt on the line, so the entry starts right
        // behind it.
        x = static_cast<int16_t>(MAP_LEFT + strLenWithoutEscapes(displayedMessage[0]));
        y = MESSAGE_LINES - 1;
    }

    // Typing stops at the screen's edge: with 30 characters requested and 10 cells left on the
    // row, the limit is 10.
    maxLength = std::clamp<int16_t>(maxLength, 0, static_cast<int16_t>(SCREEN_WIDTH - x));
    maxLength = std::min(maxLength, requestedLength);
    if (!useDialogBox && defaultEntry != nullptr) {
        // The proposal shows after the prompt, as it does in the box.
        for (int i = 0; defaultEntry[i] != '\0' && i < maxLength; i++) {
            // Through unsigned char, because a negative char would widen to a wrong glyph code.
            plotIfOnScreen(static_cast<unsigned char>(defaultEntry[i]), x + i, y, &white, &black);
        }
    }

    int16_t charNum = 0;
    if (defaultEntry != nullptr) {
        // A default longer than the limit is cut; its terminator is not copied.
        charNum = static_cast<int16_t>(std::min<size_t>(std::strlen(defaultEntry), maxLength));
        std::memcpy(inputText, defaultEntry, charNum);
    }
    for (int i = charNum; i < maxLength; i++) {
        inputText[i] = ' ';
    }
    char suffix[SUFFIX_LENGTH];
    if (promptSuffix != nullptr && promptSuffix[0] != '\0') {
        std::strncpy(suffix, promptSuffix, sizeof(suffix) - 1);
        suffix[sizeof(suffix) - 1] = '\0';
    } else {
        // A single space gives the cursor a cell to stand on when there is no suffix.
        std::strcpy(suffix, " ");
    }
    const int suffixLength = static_cast<int>(std::strlen(suffix));

    int32_t keystroke;
    do {
        // The suffix goes first, then its first character is drawn again in reverse colours as the
        // cursor.
        printString(suffix, static_cast<int16_t>(x + charNum), y, &gray, &black, nullptr);
        plotIfOnScreen(suffix[0] != '\0' ? static_cast<unsigned char>(suffix[0]) : ' ', x + charNum, y,
                       &black, &white);
        keystroke = nextEntryKey();
        if (keystroke == KEY_DELETE && charNum > 0) {
            printString(suffix, static_cast<int16_t>(x + charNum - 1), y, &gray, &black, nullptr);
            // Blanks the cell the suffix has moved out of. With charNum 5 and a suffix of 3, it
            // shifts from offsets 5-7 to 4-6 and offset 7 is cleared.
            plotIfOnScreen(' ', x + charNum + suffixLength - 1, y, &black, &black);
            charNum--;
            inputText[charNum] = ' ';
        } else if (maxLength > 0 && acceptedCharacter(keystroke, textEntryType)) {
            // The test for maxLength above 0 matters here: with no room at all, slot would become
            // -1.
            char typed = static_cast<char>(keystroke);
            if (textEntryType == TEXT_INPUT_FILENAME && characterForbiddenInFilename(typed)) {
                typed = '-';
            }
            // At the limit the last character is replaced rather than the text growing.
            int16_t slot = charNum < maxLength ? charNum : static_cast<int16_t>(maxLength - 1);
            inputText[slot] = typed;
            plotIfOnScreen(static_cast<unsigned char>(typed), x + slot, y, &white, &black);
            printString(suffix, static_cast<int16_t>(x + slot + 1), y, &gray, &black, nullptr);
            if (charNum < maxLength) {
                charNum++;
            }
        }
    } while (keystroke != KEY_RETURN && keystroke != KEY_ENTER && keystroke != KEY_ESCAPE);

    if (useDialogBox) {
        restoreScreen(savedScreen->cells);
    }
    // Also done on Escape, so the caller gets a proper string either way.
    inputText[charNum] = '\0';
    if (keystroke == KEY_ESCAPE) {
        return false;
    }
    if (!useDialogBox) {
        // The answer joins the prompt on its message line.
        size_t used = std::strlen(displayedMessage[0]);
        // Counts characters without the terminator, which strncat adds itself; it is worked out
        // again below because the answer has used some of the room.
        size_t room = MESSAGE_LINE_LENGTH - 1 - used;
        std::strncat(displayedMessage[0], inputText, room);
        used = std::strlen(displayedMessage[0]);
        room = MESSAGE_LINE_LENGTH - 1 - used;
        std::strncat(displayedMessage[0], suffix, room);
    }
    return true;
}
