// Seeking in a played-back recording: stepping, jumping to a turn, skipping
// to the next depth, and going back, which starts the recording again. The
// viewer's keys only ask; the seek is done where the viewer stands between
// recorded events (`performPendingSeek`), or, going back, once the game has
// unwound and the viewer starts the recording again (`finishRewind`). Doing
// it inside the key's handler could replay events in the middle of another
// command, or free the game under one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/colors.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"
#include "ui/text_entry.h"

namespace {

// From this distance on, a jump shows its progress; going back from turn
// 100 on asks first.
constexpr uint32_t LONG_SEEK_TURNS = 100;
constexpr uint32_t PROGRESS_UPDATES_PER_SEEK = 500;
constexpr int16_t TURN_ENTRY_DIGITS = 8;

enum SeekKind : int8_t {
    SEEK_NONE,
    SEEK_TO_TURN,
    SEEK_NEXT_DEPTH,
};

struct PendingSeek {
    SeekKind kind;
    uint32_t targetTurn;
    int16_t fromDepth;   // the next depth: until the deepest depth passes this
    bool fastForward;    // nothing drawn on the way
    bool jump;           // a jump to a turn: the box, the progress, display settings set aside
    bool resumePaused;   // the pause state afterwards (the next depth keeps the one it found)
};

// What a jump sets aside while it replays, and the viewer's speed, which a
// new start of the recording would reset.
struct ViewerSettings {
    bool omniscient;
    bool colorEffectsDisabled;
    bool stealthRangeShown;
    int16_t delayPerTurn;
};

struct PendingRewind {
    bool pending;
    uint32_t targetTurn;
    ViewerSettings settings;
};

PendingSeek pendingSeek;
PendingRewind pendingRewind;

ViewerSettings currentSettings() {
    return ViewerSettings{rogue.playbackOmniscient, rogue.colorEffectsDisabled, rogue.displayStealthRangeMode,
                          rogue.playbackDelayPerTurn};
}

void clearDisplaySettings() {
    rogue.playbackOmniscient = false;
    rogue.colorEffectsDisabled = false;
    rogue.displayStealthRangeMode = false;
}

void restoreDisplaySettings(const ViewerSettings &settings) {
    rogue.playbackOmniscient = settings.omniscient;
    rogue.colorEffectsDisabled = settings.colorEffectsDisabled;
    rogue.displayStealthRangeMode = settings.stealthRangeShown;
}

void flashOutOfSync() {
    flashTemporaryAlert(" Out of sync ", 2000);
}

void flashAtEnd() {
    flashTemporaryAlert(" Already at end of recording ", 1000);
}

// The shaded box over the centre on which the progress bar is drawn.
void drawLoadingBox() {
    auto shading = std::make_unique<ScreenCopy>();
    clearDisplayBuffer(shading->cells);
    rectangularShading((SCREEN_WIDTH - 20) / 2, SCREEN_HEIGHT / 2, 20, 1, &black, 95, shading->cells);
    const bool fastForward = rogue.playbackFastForward;
    rogue.playbackFastForward = false;
    overlayDisplayBuffer(shading->cells, nullptr);
    rogue.playbackFastForward = fastForward;
}

// After replaying without drawing: the screen as it stands now.
void redrawAfterFastForward() {
    displayLevel();
    updateMessageDisplay();
    refreshSideBar(-1, -1, false);
}

// Recorded events until the turn reaches the target, the game ends, the
// playback goes out of sync or the recording runs out.
void replayToTurn(uint32_t targetTurn, bool showProgress) {
    const uint32_t start = rogue.playerTurnNumber;
    const uint32_t distance = targetTurn > start ? targetTurn - start : 0;
    const uint32_t progressStep = std::max<uint32_t>(1, distance / PROGRESS_UPDATES_PER_SEEK);
    uint32_t nextProgress = start + progressStep;
    while (rogue.playerTurnNumber < targetTurn && !rogue.gameEnded && !rogue.playbackOutOfSync
           && rogue.isPlayback && recordedEventsRemain()) {
        rogue.playbackDelayThisTurn = 0;
        executeNextRecordedEvent();
        if (showProgress && rogue.playerTurnNumber >= nextProgress && !rogue.playbackOutOfSync) {
            nextProgress = rogue.playerTurnNumber + progressStep;
            showReplayProgress(rogue.playerTurnNumber - start, distance);
        }
    }
}

void askForSeek(const PendingSeek &seek) {
    pendingSeek = seek;
    rogue.playbackPaused = false; // the examine mode ends, so the viewer can go
}

} // namespace

bool recordedEventsRemain() {
    return (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile;
}

void showReplayProgress(int64_t done, int64_t total) {
    const bool fastForward = rogue.playbackFastForward;
    rogue.playbackFastForward = false;
    printProgressBar((SCREEN_WIDTH - 20) / 2, SCREEN_HEIGHT / 2, "[     Loading...   ]", (int32_t) done,
                     (int32_t) total, &darkPurple, false);
    pauseQuelmo(0); // onto the window (input waits for later)
    rogue.playbackFastForward = fastForward;
}

void forgetPendingSeeks() {
    pendingSeek = PendingSeek{};
    pendingRewind = PendingRewind{};
}

bool rewindPending() {
    return pendingRewind.pending;
}

void advanceToLocation(uint32_t turn) {
    if (turn < rogue.playerTurnNumber) {
        pendingSeek = PendingSeek{};
        pendingRewind = PendingRewind{.pending = true, .targetTurn = turn, .settings = currentSettings()};
        rogue.gameEnded = true; // every loop unwinds; the viewer starts the recording again
    } else if (turn > rogue.playerTurnNumber) {
        askForSeek(PendingSeek{.kind = SEEK_TO_TURN, .targetTurn = turn, .fromDepth = 0, .fastForward = true,
                               .jump = true, .resumePaused = true});
    }
}

void finishRewind() {
    const PendingRewind rewind = pendingRewind;
    pendingRewind = PendingRewind{};
    rogue.playbackDelayPerTurn = rewind.settings.delayPerTurn;
    rogue.playbackDelayThisTurn = rewind.settings.delayPerTurn;
    const bool showProgress = rewind.targetTurn > LONG_SEEK_TURNS;
    rogue.playbackFastForward = false;
    if (showProgress) {
        blackOutScreen();
    }
    drawLoadingBox();
    rogue.playbackFastForward = true;
    displayAnnotation(); // one due at the start is passed over, not left waiting
    replayToTurn(rewind.targetTurn, showProgress);
    restoreDisplaySettings(rewind.settings);
    rogue.playbackPaused = true;
    rogue.playbackFastForward = false;
    redrawAfterFastForward();
}

bool performPendingSeek() {
    if (pendingSeek.kind == SEEK_NONE) {
        return false;
    }
    const PendingSeek seek = pendingSeek;
    pendingSeek = PendingSeek{};
    if (rogue.gameEnded || !rogue.isPlayback || rogue.playbackOutOfSync) {
        return true;
    }
    rogue.playbackPaused = false;

    if (seek.kind == SEEK_NEXT_DEPTH) {
        displayCenteredAlert(" Loading... ");
        pauseQuelmo(0);
        rogue.playbackFastForward = true;
        while (rogue.deepestDepth <= seek.fromDepth && !rogue.gameEnded && !rogue.playbackOutOfSync
               && rogue.isPlayback && recordedEventsRemain()) {
            rogue.playbackDelayThisTurn = 0;
            executeNextRecordedEvent();
        }
        rogue.playbackFastForward = false;
        rogue.playbackPaused = seek.resumePaused;
        redrawAfterFastForward();
        return true;
    }

    const ViewerSettings setAside = currentSettings();
    const bool showProgress = seek.jump && seek.targetTurn > rogue.playerTurnNumber
                           && seek.targetTurn - rogue.playerTurnNumber > LONG_SEEK_TURNS;
    if (seek.jump) {
        clearDisplaySettings();
        drawLoadingBox();
    }
    if (seek.fastForward) {
        rogue.playbackFastForward = true;
    }
    replayToTurn(seek.targetTurn, showProgress);
    if (seek.jump) {
        restoreDisplaySettings(setAside);
    }
    rogue.playbackPaused = true;
    if (seek.fastForward) {
        rogue.playbackFastForward = false;
        redrawAfterFastForward();
    }
    refreshSideBar(-1, -1, false);
    return true;
}

void stepPlaybackForward(int16_t turns) {
    const int64_t lastTurn = (int64_t) rogue.playbackTurnsTotal - 1;
    const int64_t target = std::min<int64_t>((int64_t) rogue.playerTurnNumber + turns, lastTurn);
    if (target <= (int64_t) rogue.playerTurnNumber || !recordedEventsRemain()) {
        flashAtEnd();
        return;
    }
    if (rogue.playbackOutOfSync) {
        flashOutOfSync();
        return;
    }
    askForSeek(PendingSeek{.kind = SEEK_TO_TURN, .targetTurn = (uint32_t) target, .fromDepth = 0,
                           .fastForward = turns != 1, .jump = false, .resumePaused = true});
}

void stepPlaybackBack(int16_t turns) {
    const uint32_t turn = rogue.playerTurnNumber;
    const uint32_t target = turn < (uint32_t) turns ? 0 : turn - (uint32_t) turns;
    if (target == turn) {
        flashAtEnd();
        return;
    }
    if (turn >= LONG_SEEK_TURNS) {
        ViewerInput live;
        if (!confirm("Rewind?", true)) {
            return;
        }
    }
    advanceToLocation(target);
}

void skipToNextDepth() {
    if (rogue.playbackOutOfSync) {
        flashOutOfSync();
        return;
    }
    if (rogue.deepestDepth >= maxLevelChanges) {
        flashTemporaryAlert(" Already reached deepest depth explored ", 1000);
        return;
    }
    askForSeek(PendingSeek{.kind = SEEK_NEXT_DEPTH, .targetTurn = 0, .fromDepth = rogue.deepestDepth,
                           .fastForward = true, .jump = false, .resumePaused = rogue.playbackPaused});
}

void promptToAdvanceToLocation(int32_t keystroke) {
    if (rogue.playbackOutOfSync) {
        flashOutOfSync();
        return;
    }
    const char defaultEntry[2] = {keystroke > '0' && keystroke <= '9' ? (char) keystroke : '\0', '\0'};
    char entry[TURN_ENTRY_DIGITS + 1] = "";
    bool accepted;
    {
        ViewerInput live;
        accepted = getInputTextString(entry, "Go to turn number: ", TURN_ENTRY_DIGITS, defaultEntry, "",
                                      TEXT_INPUT_NUMBERS, false);
    }
    if (accepted && entry[0] != '\0') {
        const unsigned long turn = strtoul(entry, nullptr, 10);
        if ((int64_t) turn >= (int64_t) rogue.playbackTurnsTotal) {
            flashTemporaryAlert(" Past end of recording ", 3000);
        } else if (turn == rogue.playerTurnNumber) {
            char text[40];
            snprintf(text, sizeof(text), " Already at turn %li ", (long) turn);
            flashTemporaryAlert(text, 1000);
        } else {
            advanceToLocation((uint32_t) turn);
        }
    }
    if (pendingSeek.kind == SEEK_NONE && !pendingRewind.pending) {
        rogue.playbackPaused = true;
    }
}
