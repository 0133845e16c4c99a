// The playback viewer: the loop that feeds the recorded events to the same
// commands that handled them live, the pause with its examine mode, and the
// viewer's own keys (speed, pause, seeking, omniscience, screens, other files).
#include <algorithm>
#include <cstring>

#include "core/random.h"
#include "data/colors.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "shell/title_menu.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

namespace {

constexpr int16_t FASTEST_PLAYBACK_DELAY = 1;
constexpr int16_t SLOWEST_PLAYBACK_DELAY = 3000;

// Whether the viewer was told that the recording ends here; told once each
// time it gets there.
bool endOfRecordingTold;

// The recorded game stops here. Reading on would find nothing: the viewer
// waits, paused, where the recorded game stopped, instead of reporting the
// end of the file as a divergence.
void stopAtEndOfRecording() {
    if (!endOfRecordingTold) {
        endOfRecordingTold = true;
        messageWithColor("the recording ends here.", &teal, false);
    }
    rogue.playbackPaused = true;
}

void setPlaybackDelay(int16_t delay) {
    rogue.playbackDelayPerTurn = delay;
    rogue.playbackDelayThisTurn = delay;
}

void playFaster() {
    const int16_t delay = rogue.playbackDelayPerTurn;
    const int16_t faster = std::max<int16_t>(FASTEST_PLAYBACK_DELAY, std::min<int16_t>(delay * 2 / 3, delay - 1));
    setPlaybackDelay(faster);
    if (faster != delay) {
        flashTemporaryAlert(" Faster ", 300);
    }
}

void playSlower() {
    const int16_t delay = rogue.playbackDelayPerTurn;
    const int16_t slower = std::min<int16_t>(SLOWEST_PLAYBACK_DELAY, std::max<int16_t>(delay * 3 / 2, delay + 1));
    setPlaybackDelay(slower);
    if (slower != delay) {
        flashTemporaryAlert(" Slower ", 300);
    }
}

// One turn; five with Shift, twenty with Control, a hundred with both.
int16_t stepSize(bool controlKey, bool shiftKey) {
    if (controlKey && shiftKey) {
        return 100;
    }
    return controlKey ? 20 : shiftKey ? 5 : 1;
}

void toggleShown(bool *option, const char *nowOnText, const char *nowOffText) {
    *option = !*option;
    displayLevel();
    refreshSideBar(-1, -1, false);
    messageWithColor(*option ? nowOnText : nowOffText, &teal, false);
}

void leaveForNewGame() {
    bool agreed;
    {
        ViewerInput live;
        agreed = confirm("Close recording and begin a new game?", true);
    }
    if (agreed) {
        forgetPendingSeeks();
        rogue.pendingGameMode = NEXT_GAME_NEW;
        rogue.gameEnded = true;
    }
}

// O and V: another file, chosen now, is opened once the viewer has left.
void leaveForFile(const char *suffix, const char *prompt, NGCommand mode) {
    char path[PATH_MAX_LENGTH] = "";
    bool chosen;
    {
        ViewerInput live;
        chosen = dialogChooseFile(path, suffix, prompt);
    }
    if (!chosen) {
        return;
    }
    if (!fileExists(path)) {
        message("File not found.", false);
        return;
    }
    forgetPendingSeeks();
    copyPath(rogue.pendingGamePath, path, PATH_MAX_LENGTH);
    rogue.pendingGameMode = mode;
    rogue.gameEnded = true;
}

// The recorded events, one after another, as long as the viewer watches.
void viewRecordedEvents() {
    while (!rogue.gameEnded && rogue.isPlayback) {
        if (performPendingSeek()) {
            continue;
        }
        if (rogue.playbackOutOfSync || recordedEventsRemain()) {
            endOfRecordingTold = false;
        } else {
            stopAtEndOfRecording();
        }
        if (rogue.playbackPaused) {
            rogue.playbackPaused = false;
            pausePlayback(); // so every playback starts paused
            continue;        // a seek or the end may be due before the next event
        }
        rogue.currentRNG = RNG_COSMETIC;
        rogue.playbackBetweenTurns = true;
        InputEvent theEvent;
        nextQuelmoEvent(&theEvent, false, true, false);
        rogue.currentRNG = RNG_SUBSTANTIVE;
        executeEvent(&theEvent);
    }
}

} // namespace

void playRecording() {
    forgetPendingSeeks();
    for (;;) {
        endOfRecordingTold = false;
        rogue.isPlayback = true;
        initializeRogue(0); // the seed comes from the recording's header
        if (rogue.gameEnded) {
            break; // the recording cannot be used; the reason was shown
        }
        startLevel(rogue.depth, 1);
        if (rewindPending()) {
            finishRewind();
        } else {
            rogue.playbackPaused = true;
            displayAnnotation();
        }
        viewRecordedEvents();
        // Going back ended the game so that every loop unwound; the
        // recording starts again, unless the window was closed meanwhile.
        if (!rewindPending() || rogue.pendingGameMode == NEXT_GAME_QUIT) {
            break;
        }
        freeEverything();
        rogue.gameEnded = false;
    }
    forgetPendingSeeks();
}

void pausePlayback() {
    if (rogue.playbackPaused) {
        return;
    }
    rogue.playbackPaused = true;
    messageWithColor("recording paused. Press space to play.", &teal, false);
    refreshSideBar(-1, -1, false);
    while (!rogue.gameEnded) {
        mainInputLoop(); // the examine mode, until play resumes or a seek is asked for
        if (rogue.gameEnded || !performPendingSeek() || !rogue.playbackPaused) {
            break;
        }
        if (!rogue.playbackOutOfSync && !recordedEventsRemain()) {
            stopAtEndOfRecording();
        }
    }
    if (rogue.gameEnded) {
        return;
    }
    messageWithColor("recording unpaused.", &teal, false);
    rogue.playbackPaused = false;
    refreshSideBar(-1, -1, false);
    rogue.playbackDelayThisTurn = PLAYBACK_DELAY_AT_START;
}

bool executePlaybackInput(InputEvent *recordingInput) {
    if (!rogue.isPlayback) {
        return false;
    }
    const InputEvent &event = *recordingInput;
    if (event.eventType == EVENT_MOUSE_UP) {
        if (event.param1 >= MAP_LEFT && event.param1 < SCREEN_WIDTH && event.param2 >= 0
            && event.param2 < MESSAGE_LINES) {
            ViewerInput live;
            displayMessageArchive();
            return true;
        }
        return false;
    }
    if (event.eventType == EVENT_RIGHT_MOUSE_UP) {
        ViewerInput live;
        displayInventory(ALL_ITEMS, 0, 0, true, true);
        return true;
    }
    if (event.eventType != EVENT_KEY) {
        return false;
    }

    int32_t key = event.param1;
    bool shiftKey = event.shiftKey;
    if (key != 'N') { // the new game's key, though a capital movement letter
        stripShiftFromMovementKeystroke(&key);
    }
    if (key != event.param1) {
        shiftKey = true; // a capital is the letter with Shift
    }
    switch (key) {
        case KEY_TAB:
            toggleShown(&rogue.playbackOmniscient, "Omniscience enabled.", "Omniscience disabled.");
            break;
        case ' ':
            if (rogue.playbackOutOfSync && rogue.playbackPaused) {
                flashTemporaryAlert(" Out of sync ", 2000);
            } else if (rogue.playbackPaused && !recordedEventsRemain()) {
                flashTemporaryAlert(" Already at end of recording ", 1000);
            } else {
                rogue.playbackPaused = !rogue.playbackPaused;
            }
            break;
        case '>':
            skipToNextDepth();
            break;
        case '?':
            printPlaybackHelpScreen();
            break;
        case 'D': {
            ViewerInput live;
            printDiscoveriesScreen();
            break;
        }
        case 'M': {
            ViewerInput live;
            displayMessageArchive();
            break;
        }
        case 'N':
            leaveForNewGame();
            break;
        case 'O':
            leaveForFile(SAVED_GAME_SUFFIX, "Open saved game: ", NEXT_GAME_OPEN_SAVED);
            break;
        case 'V':
            leaveForFile(RECORDING_SUFFIX, "View recording: ", NEXT_GAME_VIEW_RECORDING);
            break;
        case 'Q':
            forgetPendingSeeks();
            rogue.gameEnded = true;
            rogue.playbackOutOfSync = false;
            rogue.playerQuit = false; // back to the title, not a quit game
            break;
        case '\\':
            toggleShown(&rogue.colorEffectsDisabled, "Color effects disabled. Press '\\' again to enable.",
                        "Color effects enabled. Press '\\' again to disable.");
            break;
        case ']':
            toggleShown(&rogue.displayStealthRangeMode, "Stealth range displayed. Press ']' again to hide.",
                        "Stealth range hidden. Press ']' again to display.");
            break;
        case 'l':
        case KEY_RIGHT:
            stepPlaybackForward(stepSize(event.controlKey, shiftKey));
            break;
        case 'h':
        case KEY_LEFT:
            stepPlaybackBack(stepSize(event.controlKey, shiftKey));
            break;
        case 'i': {
            ViewerInput live;
            displayInventory(ALL_ITEMS, 0, 0, true, true);
            break;
        }
        case 'j':
        case KEY_DOWN:
            playSlower();
            break;
        case 'k':
        case KEY_UP:
            playFaster();
            break;
        case '~':
            printSeed();
            break;
        default:
            if (key >= '0' && key <= '9') {
                promptToAdvanceToLocation(key);
                break;
            }
            return false;
    }
    return true;
}
