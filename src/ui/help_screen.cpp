// The help screen: the command list laid over the screen until acknowledged.
#include <cstring>
#include <memory>

#include "data/colors.h"
#include "platform/console.h"
#include "time/status_effects.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// Copies each help line into a local buffer, turns its marker into a colour change and prints it
// into an overlay, which covers the screen until the player acknowledges it. The overlay call
// saves the old screen into the second buffer, and the restore afterwards depends on that copy.
// The opacity is set after the printing, because plotting into an overlay sets it to 100.
constexpr int HELP_LINE_COUNT = 33;
constexpr int HELP_LINE_LENGTH = 236;
constexpr int16_t HELP_COLUMN = MAP_LEFT + 1;
constexpr int16_t HELP_OPACITY = 95;

// "****" marks where the keys end and the description begins.
constexpr const char *helpText[HELP_LINE_COUNT] = {
    "",
    "",
    "          -- Commands --",
    "",
    "         mouse  ****move cursor (including to examine monsters and terrain)",
    "         click  ****travel",
    " control-click  ****advance one space",
    "      <return>  ****enable keyboard cursor control",
    "   <space/esc>  ****disable keyboard cursor control",
    "hjklyubn, arrow keys, or numpad  ****move or attack (control or shift to run)",
    "",
    " a/e/r/t/d/c/R  ****apply/equip/remove/throw/drop/call/relabel an item",
    "i, right-click  ****view inventory",
    "             D  ****list discovered items",
    "",
    "             z  ****rest once",
    "             Z  ****rest for 100 turns or until something happens",
    "             s  ****search for secret doors and traps",
    "          <, >  ****travel to stairs",
    "             x  ****auto-explore (control-x: fast forward)",
    "             A  ****autopilot (control-A: fast forward)",
    "             M  ****display old messages",
    "",
    "             S  ****suspend game and quit",
    "             O  ****open saved game",
    "             V  ****view saved recording",
    "             Q  ****quit to title screen",
    "",
    "             \\  ****disable/enable color effects",
    "             ]  ****display/hide stealth range",
    "   <space/esc>  ****clear message or cancel command",
    "",
    "        -- press space or click to continue --",
};

// Counts bytes up to the terminator at compile time, so a line of 236 passes and one of 237 stops
// the build.
constexpr bool helpLinesFit() {
    for (const char *line : helpText) {
        int length = 0;
        while (line[length] != '\0') {
            length++;
        }
        if (length > HELP_LINE_LENGTH) {
            return false;
        }
    }
    return true;
}
static_assert(helpLinesFit(), "a help line is longer than its buffer");

// Shown on the empty line above the last one where the console has no window.
constexpr int NO_WINDOW_KEYS_ROW = HELP_LINE_COUNT - 2;
constexpr const char *noWindowKeysLine =
    "  (in a terminal the font size, full screen and Print Screen keys do nothing)";

struct HelpBuffers {
    cellDisplayBuffer overlay;
    cellDisplayBuffer underneath;
};

} // namespace

void printHelpScreen() {
    auto buffers = std::make_unique<HelpBuffers>();
    clearDisplayBuffer(buffers->overlay);

    // The second bound drops the lines that would fall below a shorter screen.
    for (int16_t row = 0; row < HELP_LINE_COUNT && row < SCREEN_HEIGHT; row++) {
        char line[HELP_LINE_LENGTH + 1];
        const bool noteRow = row == NO_WINDOW_KEYS_ROW && !consoleHasWindowKeys;
        strncpy(line, noteRow ? noWindowKeysLine : helpText[row], sizeof(line) - 1);
        // strncpy writes no terminator when the source fills the whole length, so the last byte is
        // set by hand.
        line[sizeof(line) - 1] = '\0';
        // The four asterisks make room for the escape to white.
        if (char *marker = strstr(line, "****")) {
            // The keys before the marker keep the base colour and the description after it turns
            // white: in the "click" line the escape starts at index 16. Lines without a marker,
            // such as the heading, keep one colour throughout.
            encodeMessageColor(line, static_cast<int16_t>(marker - line), &white);
        }
        printString(line, HELP_COLUMN, row, &itemMessageColor, &black, buffers->overlay);
    }
    // Every cell is covered, including those with no text, so the whole screen dims evenly,
    // sidebar included.
    for (auto &column : buffers->overlay) {
        for (DisplayCell &cell : column) {
            cell.opacity = HELP_OPACITY;
        }
    }

    overlayDisplayBuffer(buffers->overlay, buffers->underneath);
    waitForAcknowledgment();
    restoreScreen(buffers->underneath);
    // Both updates follow the restore, which would otherwise draw the old screen over them.
    updateFlavorText();
    updateMessageDisplay();
}
