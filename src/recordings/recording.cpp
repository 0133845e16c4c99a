// The recording stream: the buffer, its flushes to the game's file, the header,
// the reading back of events during playback and the random-number checks.
#include "recordings/recording.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "recordings/playback.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "shell/launch_options.h"
#include "shell/title_menu.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"

uint8_t inputRecordBuffer[INPUT_RECORD_BUFFER];
uint16_t locationInRecordingBuffer;
uint32_t recordingLocation;
int32_t positionInPlaybackFile;
int32_t lengthOfPlaybackFile;
int32_t maxLevelChanges;
PlaybackDivergence playbackDivergence;
char playbackRefusalReason[PLAYBACK_REFUSAL_LENGTH];

namespace {

// The keys that get a byte of their own, at 128 + their index. Part of the
// file format: never reorder.
constexpr std::array<int32_t, 19> keystrokeTable = {
    KEY_UP, KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_ESCAPE, KEY_RETURN, KEY_ENTER, KEY_DELETE, KEY_TAB,
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
};
constexpr int KEYSTROKE_TABLE_START = 128;

// How many bytes the last fill really found in the file. A file shorter than
// its header says ends here instead of handing out stale bytes.
uint16_t bytesInPlaybackBuffer;

// Whether another recorded byte can be read.
bool recordedByteRemains() {
    return (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile
        && locationInRecordingBuffer < bytesInPlaybackBuffer;
}

uint8_t modifierByte(bool controlKey, bool shiftKey) {
    return (uint8_t) ((controlKey ? RECORDED_CONTROL_BIT : 0) | (shiftKey ? RECORDED_SHIFT_BIT : 0));
}

// The size of a file in bytes, or -1 when it cannot be opened.
int64_t sizeOfFile(const char *path) {
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        return -1;
    }
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fclose(file);
    return size;
}

void noteDivergence(DivergenceKind what, int16_t recordedKind, int64_t expected, int64_t actual) {
    if (playbackDivergence.found || rogue.playbackOutOfSync) {
        return;
    }
    playbackDivergence = PlaybackDivergence{
        .found = true,
        .what = what,
        .turn = rogue.playerTurnNumber,
        .location = recordingLocation > 0 ? recordingLocation - 1 : 0,
        .recordedKind = recordedKind,
        .expected = expected,
        .actual = actual,
    };
}

// A file that cannot be played: say why and end the game at once, as for a
// file of another version.
void refusePlaybackFile(const char *reason) {
    copyPath(playbackRefusalReason, reason, sizeof(playbackRefusalReason));
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    dialogAlert(reason);
    rogue.isPlayback = true;
    rogue.playbackPaused = true;
    rogue.playbackFastForward = false;
    rogue.playbackOutOfSync = false;
    rogue.gameEnded = true;
}

void startPlaybackFromHeader() {
    rogue.playbackFastForward = false;
    rogue.playbackDelayPerTurn = 50;
    rogue.playbackDelayThisTurn = 50;
    lengthOfPlaybackFile = 100000; // only while the header is read

    // Only a regular file is read: a named pipe would wait for a writer, and
    // a directory would read as nothing at all.
    const FileKind kind = kindOfFile(currentFilePath);
    const int64_t fileSize = kind == FILE_KIND_REGULAR ? sizeOfFile(currentFilePath) : -1;
    if (fileSize >= 0) {
        fillBufferFromFile();
    }
    char versionString[RECORDING_VERSION_LENGTH + 1] = {};
    for (int i = 0; i < RECORDING_VERSION_LENGTH; i++) {
        versionString[i] = (char) recallChar();
    }
    bool refused = true;
    if (kind != FILE_KIND_REGULAR && kind != FILE_KIND_MISSING) {
        char text[100];
        snprintf(text, sizeof(text), "This is %s, not a recording.", fileKindName(kind));
        refusePlaybackFile(text);
    } else if (fileSize < RECORDING_HEADER_LENGTH) {
        refusePlaybackFile(fileSize < 0 ? "This file cannot be read."
                                        : "This file is too short to be a recording.");
    } else if (memcmp(versionString, QUELMO_VERSION_STRING, sizeof(QUELMO_VERSION_STRING)) != 0) {
        char text[200];
        char printable[RECORDING_VERSION_LENGTH + 1] = {};
        for (int i = 0; i < RECORDING_VERSION_LENGTH && versionString[i] != '\0'; i++) {
            printable[i] = (versionString[i] >= 32 && versionString[i] <= 126) ? versionString[i] : '?';
        }
        snprintf(text, sizeof(text), "This file is from version %s and cannot be opened in version %s.",
                 printable, QUELMO_VERSION_STRING);
        refusePlaybackFile(text);
    } else {
        refused = false;
    }

    rogue.seed = (uint32_t) recallNumber(4);
    rogue.playbackTurnsTotal = (int32_t) recallNumber(4);
    maxLevelChanges = (int32_t) recallNumber(4);
    const uint32_t recordedLength = (uint32_t) recallNumber(4);
    // The header's length is believed only as far as the file reaches.
    lengthOfPlaybackFile = (int32_t) (fileSize >= 0 && (int64_t) recordedLength > fileSize
                                          ? fileSize : (int64_t) recordedLength);
    if (lengthOfPlaybackFile < 0 || refused) {
        lengthOfPlaybackFile = 0; // nothing of a refused file is played
    }

    seedRandomGenerator(rogue.seed);
    previousGameSeed = rogue.seed;

    if (fileExists(annotationPathname)) {
        loadNextAnnotation();
    } else {
        rogue.nextAnnotationTurn = (uint32_t) -1;
    }
}

} // namespace

int16_t compressKeystroke(int32_t keystroke) {
    for (size_t i = 0; i < keystrokeTable.size(); i++) {
        if (keystrokeTable[i] == keystroke) {
            return (int16_t) (KEYSTROKE_TABLE_START + i);
        }
    }
    // Bytes 128-146 read back as the table's keys, so other keys with those
    // codes cannot be written faithfully either.
    if (keystroke < 0 || keystroke >= 256
        || (keystroke >= KEYSTROKE_TABLE_START
            && keystroke < KEYSTROKE_TABLE_START + (int32_t) keystrokeTable.size())) {
        return -1;
    }
    return (int16_t) keystroke;
}

int32_t uncompressKeystroke(uint8_t theChar) {
    if (theChar >= KEYSTROKE_TABLE_START && theChar < KEYSTROKE_TABLE_START + keystrokeTable.size()) {
        return keystrokeTable[theChar - KEYSTROKE_TABLE_START];
    }
    return theChar;
}

void recordChar(uint8_t theChar) {
    // Commands that take no turn add bytes with no check after them to flush
    // the buffer; it is written out rather than overrun. Flushing at another
    // moment leaves the file's contents the same.
    if (locationInRecordingBuffer >= INPUT_RECORD_BUFFER) {
        flushBufferToFile();
    }
    inputRecordBuffer[locationInRecordingBuffer++] = theChar;
    recordingLocation++;
}

void numberToString(uint64_t number, int16_t size, uint8_t *returnString) {
    uint64_t rest = number;
    for (int16_t i = size - 1; i >= 0; i--) {
        returnString[i] = (uint8_t) (rest & 0xFF);
        rest >>= 8;
    }
    if (rest != 0) {
        printf("\nError: the number %li does not fit in %i bytes.", (long) number, (int) size);
    }
}

void recordNumber(uint64_t number, int16_t size) {
    uint8_t bytes[8];
    if (size > (int16_t) sizeof(bytes)) {
        size = sizeof(bytes);
    }
    numberToString(number, size, bytes);
    for (int16_t i = 0; i < size; i++) {
        recordChar(bytes[i]);
    }
}

void recordEvent(const InputEvent *event) {
    if (rogue.isPlayback) {
        return;
    }
    switch (event->eventType) {
        case EVENT_KEY: {
            const int16_t encoded = compressKeystroke(event->param1);
            if (encoded < 0) {
                return;
            }
            recordChar(EVENT_KEY);
            recordChar((uint8_t) encoded);
            break;
        }
        case EVENT_MOUSE_UP:
        case EVENT_MOUSE_DOWN:
        case EVENT_RIGHT_MOUSE_DOWN:
        case EVENT_RIGHT_MOUSE_UP:
        case EVENT_MOUSE_ENTERED_CELL:
            recordChar((uint8_t) event->eventType);
            recordChar((uint8_t) (event->param1 & 0xFF));
            recordChar((uint8_t) (event->param2 & 0xFF));
            break;
        case SAVED_GAME_LOADED:
            recordChar(SAVED_GAME_LOADED); // the marker is its kind alone
            return;
        default:
            return; // checks go through OOSCheck; nothing else exists in a file
    }
    recordChar(modifierByte(event->controlKey, event->shiftKey));
}

void recordKeystroke(int32_t keystroke, bool controlKey, bool shiftKey) {
    const InputEvent theEvent{.eventType = EVENT_KEY, .param1 = keystroke, .param2 = 0,
                              .controlKey = controlKey, .shiftKey = shiftKey};
    recordEvent(&theEvent);
}

void recordKeystrokeSequence(const char *keystrokeSequence) {
    for (const char *c = keystrokeSequence; *c != '\0'; c++) {
        recordKeystroke((uint8_t) *c, false, false);
    }
}

void recordMouseClick(int16_t x, int16_t y, bool controlKey, bool shiftKey) {
    const InputEvent theEvent{.eventType = EVENT_MOUSE_UP, .param1 = x, .param2 = y,
                              .controlKey = controlKey, .shiftKey = shiftKey};
    recordEvent(&theEvent);
}

void fillBufferFromFile() {
    bytesInPlaybackBuffer = 0;
    FILE *file = fopen(currentFilePath, "rb");
    if (file != nullptr) {
        if (fseek(file, positionInPlaybackFile, SEEK_SET) == 0) {
            bytesInPlaybackBuffer = (uint16_t) fread(inputRecordBuffer, 1, INPUT_RECORD_BUFFER_MAX_SIZE, file);
        }
        positionInPlaybackFile += bytesInPlaybackBuffer;
        fclose(file);
    }
    locationInRecordingBuffer = 0;
}

uint8_t recallChar() {
    // Nothing is read beyond the recorded length, nor beyond the file.
    if (!recordedByteRemains()) {
        return RECORDING_END_OF_FILE;
    }
    const uint8_t theChar = inputRecordBuffer[locationInRecordingBuffer++];
    recordingLocation++;
    if (locationInRecordingBuffer >= INPUT_RECORD_BUFFER_MAX_SIZE) {
        fillBufferFromFile();
    }
    return theChar;
}

uint64_t recallNumber(int16_t size) {
    uint64_t number = 0;
    for (int16_t i = 0; i < size; i++) {
        number = (number << 8) | recallChar();
    }
    return number;
}

void recallEvent(InputEvent *event) {
    event->eventType = EVENT_ERROR;
    event->param1 = event->param2 = 0;
    event->controlKey = event->shiftKey = false;
    for (;;) {
        if (!recordedByteRemains()) {
            // Past the end every read would give the end marker again: report
            // it once as the unknown event it is, and stop reading.
            message("Unrecognized event type in playback.", REQUIRE_ACKNOWLEDGMENT);
            printf("Unrecognized event type in playback: event ID %i", (int) RECORDING_END_OF_FILE);
            noteDivergence(DIVERGENCE_RECORDING_ENDS, RECORDING_END_OF_FILE, -1, -1);
            if (!rogue.playbackOutOfSync) {
                playbackPanic();
            }
            event->eventType = EVENT_ERROR;
            return;
        }
        const uint8_t kind = recallChar();
        if (kind == EVENT_KEY) {
            event->eventType = EVENT_KEY;
            event->param1 = uncompressKeystroke(recallChar());
            event->param2 = 0;
            break;
        }
        if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            event->eventType = kind;
            event->param1 = recallChar();
            event->param2 = recallChar();
            break;
        }
        if (kind == SAVED_GAME_LOADED) {
            flashTemporaryAlert(" Saved game loaded ", 1000);
            if (!recordedByteRemains()) {
                // The game was loaded and left at once: the recording ends
                // with the mark of its load, which is no divergence.
                return;
            }
        } else {
            message("Unrecognized event type in playback.", REQUIRE_ACKNOWLEDGMENT);
            printf("Unrecognized event type in playback: event ID %i", (int) kind);
            // A check here means the replay asked for input where the
            // recorded game drew a check: the two took different roads.
            noteDivergence(kind == RNG_CHECK ? DIVERGENCE_CHECK_UNEXPECTED : DIVERGENCE_UNKNOWN_EVENT, kind, -1, -1);
            if (!rogue.playbackOutOfSync) {
                playbackPanic();
            }
        }
        if (rogue.gameEnded) {
            event->eventType = EVENT_ERROR;
            return;
        }
    }
    const uint8_t modifiers = recallChar();
    event->shiftKey = (modifiers & RECORDED_SHIFT_BIT) != 0;
    event->controlKey = (modifiers & RECORDED_CONTROL_BIT) != 0;
}

void OOSCheck(uint32_t value, int16_t size) {
    if (rogue.gameEnded) {
        // The game is over and its recording ends here: a window closed while
        // the turn waited for an acknowledgement leaves the rest of that turn
        // to unwind with the game ended, which changes what it draws (a level
        // entered by a fall is dug without its features' follow-ups), and a
        // replay, which never waits, finishes the turn with the game going on.
        // A check of that unwinding could never be matched, so none is written
        // and, symmetrically, none is read.
        return;
    }
    if (!rogue.isPlayback) {
        recordChar(RNG_CHECK);
        recordNumber(value, size);
        considerFlushingBufferToFile();
        return;
    }
    if (!recordedByteRemains()) {
        // The recording stops inside this turn, before its check: the recorded
        // game stopped in the middle of the turn (its window closed while the
        // turn waited for an acknowledgement, which a replay never waits for),
        // so the check was never written. Nothing was recorded after that
        // point. A saved game being loaded goes on live from here, its check
        // the first thing recorded anew; a replay finishes the turn as if the
        // acknowledgement had been given, and stops at the end of the recording.
        if (loadingSavedGame) {
            switchToPlaying();
            OOSCheck(value, size);
        }
        return;
    }
    const uint8_t kind = recallChar();
    const int64_t expected = (int64_t) recallNumber(size);
    if (kind == RNG_CHECK && expected == (int64_t) value) {
        return;
    }
    if (kind == RNG_CHECK) {
        printf("\nExpected RNG output of %li; got %i.", (long) expected, (int) value);
    } else {
        message("Event type mismatch in RNG check.", false);
    }
    if (kind == RNG_CHECK) {
        noteDivergence(DIVERGENCE_CHECK_VALUE, kind, expected, value);
    } else {
        noteDivergence(DIVERGENCE_CHECK_MISSING, kind, -1, value);
    }
    if (!rogue.playbackOutOfSync) {
        playbackPanic();
    }
}

void RNGCheck() {
    const int16_t oldRNG = rogue.currentRNG;
    rogue.currentRNG = RNG_SUBSTANTIVE;
    const uint32_t value = (uint32_t) rand_range(0, 255);
    OOSCheck(value, 1);
    rogue.currentRNG = oldRNG;
}

void initRecording() {
    locationInRecordingBuffer = 0;
    positionInPlaybackFile = 0;
    recordingLocation = 0;
    maxLevelChanges = 0;
    bytesInPlaybackBuffer = 0;
    playbackDivergence = PlaybackDivergence{};
    rogue.playbackOutOfSync = false;
    rogue.playbackOmniscient = false;
    rogue.nextAnnotationTurn = 0;
    rogue.nextAnnotation[0] = '\0';
    rogue.locationInAnnotationFile = 0;
    playbackRefusalReason[0] = '\0';

    if (rogue.isPlayback) {
        startPlaybackFromHeader();
    }
    startRecordingFile();
}
