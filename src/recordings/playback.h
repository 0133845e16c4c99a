// Playback of a recording: pausing, speed, seeking, annotations and the
// viewer's own keys; the divergence report; and the replay of recorded events
// that every fast replay (saved-game load, seeking, verification) shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"

// Milliseconds between recorded turns as a playback starts (1 to 3000).
constexpr int16_t PLAYBACK_DELAY_AT_START = 50;

// While it lives, the screens and dialogs the viewer opens read the viewer's
// own input instead of the recording.
struct ViewerInput {
    const bool wasPlayback = rogue.isPlayback;
    ViewerInput() { rogue.isPlayback = false; }
    ~ViewerInput() { rogue.isPlayback = wasPlayback; }
    ViewerInput(const ViewerInput &) = delete;
    ViewerInput &operator=(const ViewerInput &) = delete;
};

// The viewer: plays the recording in `currentFilePath` (accepted by
// `openFile`), starting paused, until the viewer leaves it (the end of the
// game, N, O, V, Q, a closed window). Seeking back starts the recording
// again from its seed. The game it leaves behind is the caller's to free.
void playRecording();

void pausePlayback();     // runs the examine loop until play resumes
void displayAnnotation(); // shows the annotation due this turn, if any
// The recording and the replay disagree: out of sync, paused, the report
// shown once, then the examine loop until the viewer leaves or rewinds.
void playbackPanic();
// Set while nobody watches a replay (verification): a divergence then only
// stops it, with no report to acknowledge and no examine loop.
extern bool replayIsUnattended;

// Seeking. Going forward replays the recorded events from here (without
// drawing, except a single step); going back starts the recording again and
// replays silently up to the turn. Both are only asked for by the viewer's
// keys and done where the viewer stands between recorded events, never in
// the middle of a command: going back ends the game at once (every loop
// unwinds) and the viewer starts it again.
void advanceToLocation(uint32_t turn);
void promptToAdvanceToLocation(int32_t keystroke); // "Go to turn number: ", pre-filled with the digit
void stepPlaybackForward(int16_t turns);
void stepPlaybackBack(int16_t turns); // asks "Rewind?" from turn 100 on
void skipToNextDepth();               // replays until the player first reaches a new depth
// Does the seek the viewer asked for, if any; true when there was one.
bool performPendingSeek();
// Whether the game ended because the viewer asked to go back; the viewer
// then starts the recording again (and `finishRewind` takes it to the turn).
bool rewindPending();
void finishRewind();
void forgetPendingSeeks();
// Whether recorded events are left to replay.
bool recordedEventsRemain();
// The "Loading..." bar over the centre of the screen, shown on the window.
void showReplayProgress(int64_t done, int64_t total);

void printPlaybackHelpScreen(); // the viewer's 19 lines of keys, until acknowledged

// Fetches the next recorded event (on the cosmetic stream, as the viewer
// does) and executes it (on the substantive stream).
void executeNextRecordedEvent();
// Replays recorded events at full speed until the turn reaches `turnLimit`,
// the recording runs out, the game ends or the playback goes out of sync.
// Returns the number of events executed.
uint32_t replayRecordedEvents(uint32_t turnLimit);

// One real input event of the viewer while a recording plays (the speed,
// pause, seek and omniscience keys); true when it did something.
bool executePlaybackInput(InputEvent *recordingInput);

// What a recording's header says, read without starting a game.
struct RecordingHeader {
    char version[RECORDING_VERSION_LENGTH + 1]; // the version text, unprintable bytes as "?"
    uint32_t seed;
    uint32_t turns;
    uint32_t deepestDepth;
    uint32_t length;   // the length field
    int64_t fileSize;  // the file's real size
};
// Reads and checks the header: false, with the reason in `problem`, for a
// missing or unreadable file, anything but a regular file (told apart without
// waiting on a named pipe), a short header, another version, or a length
// field shorter than the header. A length field that disagrees with the
// file's size is no reason to refuse: the replay says what it could check.
bool readRecordingHeader(const char *path, RecordingHeader *header, char *problem, size_t problemSize);

enum RecordingVerdict : int8_t {
    RECORDING_IN_SYNC,
    RECORDING_OUT_OF_SYNC,
    RECORDING_INCOMPLETE, // in sync as far as it goes, but short of what its header gives
    RECORDING_UNREADABLE,
};

struct RecordingVerification {
    RecordingVerdict verdict;
    RecordingHeader header;
    uint32_t turnsReplayed;       // playerTurnNumber when the replay stopped
    uint32_t eventsReplayed;
    uint32_t bytesReplayed;       // bytes consumed from the file's start, header included
    uint32_t bytesPlayable;       // the length replayed up to: the length field, or the file's end before it
    int16_t deepestDepthReached;
    uint32_t bytesLeft;           // recorded bytes never reached
    bool gameEndedEarly;          // the game ended with recorded events still unplayed
    PlaybackDivergence divergence;
    char problem[200];            // why it is unreadable, or what is missing when incomplete
};
// Replays the recording at `path` from its seed at full speed, without
// drawing, on the console in use, and says whether it stayed in sync and
// reached everything its header gives. A path longer than the game's path
// buffers is refused, not cut. The game it builds is freed again before
// returning.
RecordingVerification verifyRecording(const char *path);
