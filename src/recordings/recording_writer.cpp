// Writing the game's file: making it whole in one step, appending each flush
// and only then the header that claims it, keeping what a failed write could
// not put down to try again, and telling the player when the file will not
// take the game.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/colors.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "shell/launch_options.h"
#include "ui/messages.h"

namespace {

// Whether the player knows that the file does not hold the whole game.
enum RecordingWriteState : int8_t {
    WRITING_FINE,
    WRITING_FAILED_UNTOLD, // failed before the game could show a message
    WRITING_FAILED_TOLD,
};

// Recorded bytes the file would not take, oldest first; each flush tries them
// again before the buffer's. Reset for every game.
std::vector<uint8_t> unwrittenBytes;
RecordingWriteState writeState;
// The turn and depth of the header on disk, to tell when it is out of date;
// -1 when unknown.
int64_t headerTurn;
int32_t headerDepth;

ssize_t writeToFile(int file, const void *bytes, size_t count, off_t offset) {
    return pwrite(file, bytes, count, offset);
}

// All `count` bytes at `offset` through the hook, or false with errno set.
bool writeWhole(int file, const uint8_t *bytes, size_t count, off_t offset) {
    return writeAllBytes(file, bytes, count, offset, writeRecordingBytes);
}

void rememberHeader() {
    headerTurn = rogue.playerTurnNumber;
    headerDepth = rogue.deepestDepth;
}

bool headerIsOutOfDate() {
    return lengthOfPlaybackFile >= RECORDING_HEADER_LENGTH
        && (headerTurn != (int64_t) rogue.playerTurnNumber || headerDepth != rogue.deepestDepth);
}

// The file made whole under a neighbouring name, synced, then renamed over
// the path, so that no one ever finds it half made. Its header says 1 while
// no event is in it yet: the game never reached its first level.
bool makeRecordingFile() {
    ReplacementFile replacement;
    if (!beginReplacingFile(&replacement, currentFilePath)) {
        return false;
    }
    const int file = fileno(replacement.stream);
    const size_t count = unwrittenBytes.size();
    const uint32_t lengthField = count == 0 ? 1 : (uint32_t) (RECORDING_HEADER_LENGTH + count);
    if (!writeHeaderInfo(file, lengthField) || !writeWhole(file, unwrittenBytes.data(), count, RECORDING_HEADER_LENGTH)) {
        abandonReplacingFile(&replacement);
        return false;
    }
    if (!finishReplacingFile(&replacement)) {
        return false;
    }
    lengthOfPlaybackFile = (int32_t) (RECORDING_HEADER_LENGTH + count);
    unwrittenBytes.clear();
    rememberHeader();
    return true;
}

// The waiting bytes after the last ones the header claims, synced, and then
// the header claiming them. When any of it fails, the file is cut back to
// what its header still claims and the bytes keep waiting.
bool appendToRecordingFile() {
    const int file = open(currentFilePath, O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const size_t count = unwrittenBytes.size();
    bool written = true;
    if (count > 0) {
        written = writeWhole(file, unwrittenBytes.data(), count, lengthOfPlaybackFile) && fdatasync(file) == 0;
    }
    written = written && writeHeaderInfo(file, (uint32_t) (lengthOfPlaybackFile + (int64_t) count));
    const int error = errno;
    if (!written) {
        // Should even the cut fail, the bytes beyond stay unclaimed: the
        // header still claims only what was there, which replays as before.
        (void) !ftruncate(file, lengthOfPlaybackFile);
    }
    close(file);
    if (!written) {
        errno = error;
        return false;
    }
    lengthOfPlaybackFile += (int32_t) count;
    unwrittenBytes.clear();
    rememberHeader();
    return true;
}

void tellOfTrouble(bool fileMade, int error) {
    char text[PATH_MAX_LENGTH + 300];
    if (fileMade) {
        snprintf(text, sizeof(text),
                 "The recording %s cannot be written (%s); it keeps the game up to turn %lld. "
                 "Play goes on, and writing is tried again.",
                 currentFilePath, strerror(error), (long long) (headerTurn < 0 ? 0 : headerTurn));
    } else {
        snprintf(text, sizeof(text),
                 "This game is not being recorded: %s cannot be made (%s). Play goes on, and making it is "
                 "tried again.",
                 currentFilePath, strerror(error));
    }
    reportRecordingTrouble(text, true);
}

void tellOfRecovery() {
    char text[PATH_MAX_LENGTH + 100];
    snprintf(text, sizeof(text), "The recording %s is written again, with nothing missing.", currentFilePath);
    reportRecordingTrouble(text, false);
}

// The buffer joins the waiting bytes and they go to the file. Trouble is told
// only when `mayTell`: while a game is being set up there is no level yet to
// show a message over, and the level start's flush tries again at once.
void writeWaitingBytes(bool mayTell) {
    unwrittenBytes.insert(unwrittenBytes.end(), inputRecordBuffer, inputRecordBuffer + locationInRecordingBuffer);
    locationInRecordingBuffer = 0;
    if (currentFilePath[0] == '\0') {
        // A game with no file (a tool looking at levels): the bytes go nowhere.
        lengthOfPlaybackFile = std::max<int32_t>(lengthOfPlaybackFile, RECORDING_HEADER_LENGTH)
                             + (int32_t) unwrittenBytes.size();
        unwrittenBytes.clear();
        return;
    }
    const bool fileMade = lengthOfPlaybackFile >= RECORDING_HEADER_LENGTH;
    if (fileMade && unwrittenBytes.empty() && access(currentFilePath, F_OK) != 0) {
        return; // only the header was out of date, and the file has been moved away
    }
    const bool written = fileMade ? appendToRecordingFile() : makeRecordingFile();
    const int error = errno;
    if (written) {
        if (writeState == WRITING_FAILED_TOLD) {
            tellOfRecovery();
        }
        writeState = WRITING_FINE;
        return;
    }
    if (writeState == WRITING_FINE) {
        writeState = WRITING_FAILED_UNTOLD;
    }
    if (mayTell && writeState == WRITING_FAILED_UNTOLD) {
        writeState = WRITING_FAILED_TOLD;
        tellOfTrouble(fileMade, error);
    }
}

// The game's way of telling: a message in the game's colour for bad news,
// waiting for acknowledgement when it is trouble, and a line on standard
// error. A message disturbs the player, which would stop a run or a rest that
// a replay (where nothing is written, so nothing is told) goes through; the
// player's state is therefore left as it was.
void tellPlayerInTheGame(const char *text, bool trouble) {
    fprintf(stderr, "%s\n", text);
    const bool disturbed = rogue.disturbed;
    const bool cautiousMode = rogue.cautiousMode;
    messageWithColor(text, trouble ? &badMessageColor : &goodMessageColor, trouble ? REQUIRE_ACKNOWLEDGMENT : false);
    rogue.disturbed = disturbed;
    rogue.cautiousMode = cautiousMode;
}

} // namespace

void (*reportRecordingTrouble)(const char *text, bool trouble) = tellPlayerInTheGame;
ssize_t (*writeRecordingBytes)(int file, const void *bytes, size_t count, off_t offset) = writeToFile;

bool writeHeaderInfo(int file, uint32_t lengthField) {
    std::array<uint8_t, RECORDING_HEADER_LENGTH> header{};
    memcpy(header.data(), QUELMO_VERSION_STRING, sizeof(QUELMO_VERSION_STRING));
    numberToString(rogue.seed, 4, &header[16]);
    numberToString(rogue.playerTurnNumber, 4, &header[20]);
    numberToString((uint64_t) (uint16_t) rogue.deepestDepth, 4, &header[24]);
    numberToString(lengthField, 4, &header[28]);
    return writeWhole(file, header.data(), header.size(), 0);
}

void flushBufferToFile() {
    if (rogue.isPlayback) {
        return;
    }
    writeWaitingBytes(true);
}

void considerFlushingBufferToFile() {
    if (locationInRecordingBuffer >= INPUT_RECORD_BUFFER_MAX_SIZE) {
        flushBufferToFile();
    }
}

void flushPendingRecording() {
    if (!rogue.isPlayback && (locationInRecordingBuffer > 0 || !unwrittenBytes.empty() || headerIsOutOfDate())) {
        flushBufferToFile();
    }
}

bool recordingHasUnwrittenBytes() {
    return !unwrittenBytes.empty();
}

bool continueRecordingWith(const uint8_t *events, size_t count) {
    unwrittenBytes.assign(events, events + count);
    writeState = WRITING_FINE;
    headerTurn = -1;
    headerDepth = -1;
    locationInRecordingBuffer = 0;
    lengthOfPlaybackFile = 0; // the new file is not made yet
    writeWaitingBytes(true);
    return lengthOfPlaybackFile >= RECORDING_HEADER_LENGTH && unwrittenBytes.empty();
}

bool syncRecordingFile() {
    const int file = open(currentFilePath, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const bool synced = fsync(file) == 0;
    const int error = errno;
    close(file);
    errno = error;
    return synced;
}

void startRecordingFile() {
    unwrittenBytes.clear();
    writeState = WRITING_FINE;
    headerTurn = -1;
    headerDepth = -1;
    if (rogue.isPlayback) {
        return;
    }
    lengthOfPlaybackFile = 0;
    writeWaitingBytes(false);
}
