// What the viewer shows over the game: the report of a divergence between
// the recording and its replay, the annotations of the text file beside a
// recording, and the list of the viewer's keys.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "creatures/creature.h"
#include "data/colors.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

// Each dialog here follows one pattern: it draws over the current screen while keeping the covered
// cells in a ScreenCopy, waits for a key inside a ViewerInput scope, then puts those cells back. A
// divergence takes one of two paths, chosen by this flag: verifyRecording sets it around its
// replay, so the panic just ends the game, while a watched playback gets the report and then the
// examine loop. Annotations are kept one at a time, and showing or skipping one loads the next.
bool replayIsUnattended = false;

namespace {

constexpr char OUT_OF_SYNC_REPORT[] =
    "Playback of the recording has diverged from the originally recorded game.\n\n"
    "This could be caused by recording or playing the file on a modified version of Quelmo, or it could "
    "simply be the result of a bug.  (The recording feature is still in beta for this reason.)\n\n"
    "If this is a different computer from the one on which the recording was saved, the recording might "
    "succeed on the original computer.";

// Keys before the four asterisks, what they do after them.
constexpr const char *playbackHelpLines[] = {
    "Commands:",
    "",
    "         <space>: ****pause or unpause playback",
    "   k or up arrow: ****play back faster",
    " j or down arrow: ****play back slower",
    "               >: ****skip to next level",
    "             0-9: ****skip to specified turn number",
    "l or right arrow: ****advance one turn (shift for 5 turns; control for 20)",
    "",
    "           <tab>: ****enable or disable omniscience",
    "          return: ****examine surroundings",
    "               i: ****display inventory",
    "               D: ****display discovered items",
    "               V: ****view saved recording",
    "               O: ****open and resume saved game",
    "               N: ****begin a new game",
    "               Q: ****quit to title screen",
    "",
    "        -- press any key to continue --",
};
constexpr int PLAYBACK_HELP_LINE_COUNT = sizeof(playbackHelpLines) / sizeof(playbackHelpLines[0]);
// Line i of the table is printed on map row i, so a longer table also needs more rows on the map.
static_assert(PLAYBACK_HELP_LINE_COUNT == 19);
constexpr int PLAYBACK_HELP_LINE_WIDTH = 80;
constexpr int16_t PLAYBACK_HELP_COLUMN = 5; // map column of the text
constexpr int8_t HELP_OVERLAY_OPACITY = 95;

// The help line with its asterisks replaced by a switch to white.
std::string helpLineInColor(const char *line) {
    // Zero-filled and one byte longer than the escape, so it still ends in a null when used as a C
    // string below.
    char whiteEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    encodeMessageColor(whiteEscape, 0, &white);
    std::string text(line);
    const size_t marker = text.find("****");
    // Headings and blank lines have no marker and keep the base color throughout.
    if (marker != std::string::npos) {
        text.replace(marker, 4, whiteEscape);
    }
    return text;
}

} // namespace

void printPlaybackHelpScreen() {
    auto overlay = std::make_unique<ScreenCopy>();
    auto underneath = std::make_unique<ScreenCopy>();
    clearDisplayBuffer(overlay->cells);
    for (int i = 0; i < PLAYBACK_HELP_LINE_COUNT; i++) {
        std::string line = helpLineInColor(playbackHelpLines[i]);
        // Pads with spaces so the black background forms an even block: "Commands:" has 9
        // characters and gets 71 spaces. The size counts the escape bytes too, and taking the
        // maximum keeps a longer line from being cut.
        line.resize(std::max<size_t>(line.size(), PLAYBACK_HELP_LINE_WIDTH), ' ');
        printString(line.c_str(), mapToWindowX(PLAYBACK_HELP_COLUMN), mapToWindowY((int16_t) i), &itemMessageColor,
                    &black, overlay->cells);
    }
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            // Opacity 0 over the sidebar columns leaves the sidebar visible beside the help.
            overlay->cells[x][y].opacity = x < STAT_BAR_WIDTH ? 0 : HELP_OVERLAY_OPACITY;
        }
    }
    overlayDisplayBuffer(overlay->cells, underneath->cells);
    {
        ViewerInput live;
        waitForAcknowledgment();
    }
    restoreScreen(underneath->cells);
}

void playbackPanic() {
    // Set before anything is drawn or waited for: the replay loops stop on the out-of-sync flag,
    // and fast-forward would suppress the drawing below.
    rogue.playbackOutOfSync = true;
    rogue.playbackPaused = true;
    rogue.playbackFastForward = false;
    if (replayIsUnattended) {
        // The cast comes before the subtraction, so location 0 prints as -1 instead of wrapping
        // around.
        printf("\n\nPlayback panic at location %li!", (long) recordingLocation - 1);
        rogue.gameEnded = true; // nobody to show it to: the replay stops here
        return;
    }
    // The divergence may come during a fast-forwarded seek that drew nothing, so the whole screen
    // is rebuilt before the report covers it.
    blackOutScreen();
    displayLevel();
    refreshSideBar(-1, -1, false);
    confirmMessages();
    message("Playback is out of sync.", false);
    auto underneath = std::make_unique<ScreenCopy>();
    printTextBox(OUT_OF_SYNC_REPORT, MAP_LEFT, MAP_TOP, MAP_WIDTH - 20, &white, &black, underneath->cells,
                 nullptr, 0);
    {
        ViewerInput live;
        displayMoreSign();
    }
    restoreScreen(underneath->cells);
    printf("\n\nPlayback panic at location %li!", (long) recordingLocation - 1);
    // The examine mode: nothing more can be replayed, but the viewer may look
    // around, go back, open another file or leave.
    if (!rogue.gameEnded) {
        // Runs nested in the call that reported the divergence, so the replay gets control back
        // only once the viewer leaves this loop.
        mainInputLoop();
    }
}

void displayAnnotation() {
    if (!rogue.isPlayback || rogue.nextAnnotationTurn != rogue.playerTurnNumber) {
        return;
    }
    if (!rogue.playbackFastForward) {
        refreshSideBar(-1, -1, false);
        auto underneath = std::make_unique<ScreenCopy>();
        printTextBox(rogue.nextAnnotation, player.loc.x, 0, 0, &white, &black, underneath->cells, nullptr, 0);
        {
            ViewerInput live;
            displayMoreSign();
        }
        restoreScreen(underneath->cells);
    }
    // Also reached in fast-forward, where nothing is shown. The check above needs an exact match,
    // so an annotation for turn 40 still held at turn 41 would never match again and would block
    // those after it.
    loadNextAnnotation();
}
