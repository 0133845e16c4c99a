// The game-mode junction and the event dispatcher.
#include "shell/junction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/random.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/text_entry.h"

namespace {

// Every cell blank, black on black, fully opaque, and shown as such.
void clearScreenAtStart() {
    clearDisplayBuffer(displayBuffer);
    for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
        for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
            displayBuffer[i][j].opacity = 100;
            // The blank is drawn at once by plotChar below, so the cell is marked as having
            // nothing left to draw.
            displayBuffer[i][j].needsUpdate = false;
            plotChar(' ', i, j, 0, 0, 0, 0, 0, 0);
        }
    }
}

// Run before each mode, and again when a seed prompt is cancelled, so that no mode starts with
// flags left by the one before.
void clearGameFlags() {
    rogue.gameEnded = false;
    rogue.playbackFastForward = false;
    rogue.isPlayback = false;
}

// Runs a new, daily or seeded game. A cancelled seed prompt shows the title
// menu instead.
void playNewGame() {
    // A path can still be pending here, as after "-o name -n" on the command line; emptied now, it
    // cannot be opened by a later "open" or "view".
    rogue.pendingGamePath[0] = '\0';
    rogue.playbackBetweenTurns = false;

    char path[PATH_MAX_LENGTH];
    getAvailableFilePath(path, "LastGame", SAVED_GAME_SUFFIX);
    // The file name is settled before the seed, so a cancelled prompt leaves currentFilePath
    // already changed.
    copyPath(currentFilePath, path, PATH_MAX_LENGTH);
    appendExtension(currentFilePath, SAVED_GAME_SUFFIX, PATH_MAX_LENGTH);

    uint32_t seed = 0;
    if (rogue.pendingGameMode == NEXT_GAME_NEW) {
        rogue.pendingGameSeed = 0; // a time-based seed
    } else if (rogue.pendingGameMode == NEXT_GAME_DAILY) {
        rogue.pendingGameSeed = seed = dailySeedForToday();
    } else if (rogue.pendingGameSeed != 0) {
        seed = rogue.pendingGameSeed;
    } else if (promptForSeed(&seed)) {
        rogue.pendingGameSeed = seed;
    } else {
        // The mode is reset before the menu runs, so that whatever the menu picks is what
        // mainQuelmoJunction sees after the return.
        rogue.pendingGameMode = NEXT_GAME_NONE;
        clearGameFlags();
        titleMenu();
        return;
    }

    // Cleared before the game rather than after it: a mode set while the game runs survives to the
    // next pass of the junction's loop.
    rogue.pendingGameMode = NEXT_GAME_NONE;
    initializeRogue(seed);
    startLevel(rogue.depth, 1);
    mainInputLoop();
    flushPendingRecording(); // a game left unfinished (window closed) keeps every event played
    freeEverything();
}

// The file named on the command line or in the game, else one chosen now;
// the pending path is emptied either way.
void takePendingPath(char *path, const char *suffix, const char *prompt) {
    // The copy has to come before the emptying. The dialog is shown only when nothing was pending,
    // and a cancelled one gives an empty path whatever it wrote into the buffer.
    copyPath(path, rogue.pendingGamePath, PATH_MAX_LENGTH);
    rogue.pendingGamePath[0] = '\0';
    if (path[0] == '\0' && !dialogChooseFile(path, suffix, prompt)) {
        path[0] = '\0';
    }
}

void openSavedGame() {
    char path[PATH_MAX_LENGTH];
    takePendingPath(path, SAVED_GAME_SUFFIX, "Open saved game:");
    // With the mode already reset, a file that fails to open leads back to the title menu instead
    // of being tried again.
    rogue.pendingGameMode = NEXT_GAME_NONE;
    if (openFile(path)) {
        loadSavedGame();
        mainInputLoop();
        flushPendingRecording();
        freeEverything();
    }
    rogue.isPlayback = false;
    rogue.playbackOutOfSync = false;
}

void viewRecording() {
    char path[PATH_MAX_LENGTH];
    takePendingPath(path, RECORDING_SUFFIX, "View recording:");
    rogue.pendingGameMode = NEXT_GAME_NONE;
    if (openFile(path)) {
        // Unlike a saved game, a recording gets no mainInputLoop and no flush here, only the
        // clean-up.
        playRecording(); // starts paused; the seed comes from the recording's header
        freeEverything();
    }
    rogue.isPlayback = false;
    rogue.playbackOutOfSync = false;
}

} // namespace

bool promptForSeed(uint32_t *seed) {
    char defaultEntry[16] = "";
    if (previousGameSeed != 0) {
        snprintf(defaultEntry, sizeof(defaultEntry), "%lu", (unsigned long) previousGameSeed);
    }
    char entry[16] = "";
    // Ten characters are enough for 4294967295, the largest seed. On false, *seed is left
    // untouched.
    if (!getInputTextString(entry, "Generate dungeon with seed number:", 10, defaultEntry, "",
                            TEXT_INPUT_NUMBERS, true)
        || entry[0] == '\0') {
        return false;
    }
    *seed = seedFromTypedEntry(entry);
    return true;
}

// For example, 15 March 2024 gives 20240000 + 3000 + 1500 = 20244500, and 5 April 2024 gives
// 20240000 + 4000 + 500, the same seed.
uint32_t dailySeed(int year, int month, int day) {
    return (uint32_t) year * 10000u + (uint32_t) month * 1000u + (uint32_t) day * 100u;
}

uint32_t dailySeedForToday() {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return dailySeed(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

uint32_t seedFromTypedEntry(const char *entry) {
    char largest[16];
    snprintf(largest, sizeof(largest), "%lu", (unsigned long) UINT32_MAX);
    const size_t length = strlen(entry);
    const size_t largestLength = strlen(largest);
    // Compared as text, so that no number has to hold a value that is too large. Digit strings of
    // equal length sort as their numbers do: "4294967296" comes after "4294967295" and is capped,
    // while "999999999" is shorter and passes.
    if (length > largestLength || (length == largestLength && strcmp(entry, largest) > 0)) {
        return UINT32_MAX;
    }
    return (uint32_t) strtoul(entry, nullptr, 10);
}

void executeEvent(InputEvent *theEvent) {
    // Cleared for every event, including the types that are otherwise ignored; startLevel sets it
    // again.
    rogue.playbackBetweenTurns = false;
    if (theEvent->eventType == EVENT_KEY) {
        executeKeystroke(theEvent->param1, theEvent->controlKey, theEvent->shiftKey);
    } else if (theEvent->eventType == EVENT_MOUSE_UP || theEvent->eventType == EVENT_RIGHT_MOUSE_UP) {
        executeMouseClick(theEvent);
    }
}

void rogueMain() {
    // Zero means no previous game, which leaves the seed prompt without a default.
    previousGameSeed = 0;
    initializeQuelmoSaveLocation();
    mainQuelmoJunction();
}

void mainQuelmoJunction() {
    clearScreenAtStart();
    initializeLaunchArguments(&rogue.pendingGameMode, rogue.pendingGamePath, &rogue.pendingGameSeed);

    while (rogue.pendingGameMode != NEXT_GAME_QUIT) {
        clearGameFlags();
        switch (rogue.pendingGameMode) {
            case NEXT_GAME_NONE:
                // The menu reports its choice through pendingGameMode; if that is still
                // NEXT_GAME_NONE on return, the menu is shown again.
                titleMenu();
                break;
            case NEXT_GAME_NEW:
            case NEXT_GAME_DAILY:
            case NEXT_GAME_NEW_WITH_SEED:
                playNewGame();
                break;
            case NEXT_GAME_OPEN_SAVED:
                openSavedGame();
                break;
            case NEXT_GAME_VIEW_RECORDING:
                viewRecording();
                break;
            case NEXT_GAME_HIGH_SCORES:
                // Reset first, here and for the catalog, so that the loop goes on to the menu
                // instead of repeating the same screen.
                rogue.pendingGameMode = NEXT_GAME_NONE;
                printHighScores(false);
                break;
            case NEXT_GAME_SEED_CATALOG:
                rogue.pendingGameMode = NEXT_GAME_NONE;
                scum(1, 1000, 5);
                break;
            default:
                // Not a mode: show the menu rather than spin.
                rogue.pendingGameMode = NEXT_GAME_NONE;
                break;
        }
    }
}
