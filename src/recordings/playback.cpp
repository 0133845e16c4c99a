// The replay of recorded events shared by every fast replay: a saved game
// being loaded, seeking in a recording, and verifying a recording.
#include "recordings/playback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/launch_options.h"
#include "shell/junction.h"

void executeNextRecordedEvent() {
    InputEvent theEvent;
    rogue.currentRNG = RNG_COSMETIC;
    rogue.playbackBetweenTurns = true;
    recallEvent(&theEvent);
    rogue.currentRNG = RNG_SUBSTANTIVE;
    if (!rogue.gameEnded) {
        executeEvent(&theEvent);
    }
}

uint32_t replayRecordedEvents(uint32_t turnLimit) {
    uint32_t events = 0;
    while (!rogue.gameEnded && !rogue.playbackOutOfSync && rogue.isPlayback && recordedEventsRemain()
           && rogue.playerTurnNumber < turnLimit) {
        rogue.playbackDelayThisTurn = 0;
        executeNextRecordedEvent();
        events++;
    }
    return events;
}

bool readRecordingHeader(const char *path, RecordingHeader *header, char *problem, size_t problemSize) {
    *header = RecordingHeader{};
    problem[0] = '\0';
    // Opened without waiting, so that a named pipe is told apart at once
    // instead of waiting for a writer.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        snprintf(problem, problemSize, "cannot open %s: %s", path, strerror(errno));
        return false;
    }
    struct stat status;
    if (fstat(file, &status) != 0) {
        snprintf(problem, problemSize, "cannot read %s: %s", path, strerror(errno));
        close(file);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        const FileKind kind = S_ISDIR(status.st_mode) ? FILE_KIND_DIRECTORY
                            : S_ISFIFO(status.st_mode) ? FILE_KIND_NAMED_PIPE
                            : S_ISSOCK(status.st_mode) ? FILE_KIND_SOCKET : FILE_KIND_DEVICE;
        snprintf(problem, problemSize, "not a recording: this is %s, not a regular file", fileKindName(kind));
        close(file);
        return false;
    }
    header->fileSize = status.st_size;
    uint8_t bytes[RECORDING_HEADER_LENGTH];
    size_t got = 0;
    while (got < sizeof(bytes)) {
        const ssize_t count = read(file, bytes + got, sizeof(bytes) - got);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            snprintf(problem, problemSize, "cannot read %s: %s", path, strerror(errno));
            close(file);
            return false;
        }
        if (count == 0) {
            break;
        }
        got += (size_t) count;
    }
    close(file);
    if (got < sizeof(bytes)) {
        snprintf(problem, problemSize, "not a recording: the file has %zu bytes, shorter than the %i-byte header",
                 got, RECORDING_HEADER_LENGTH);
        return false;
    }
    for (int i = 0; i < RECORDING_VERSION_LENGTH; i++) {
        const char c = (char) bytes[i];
        header->version[i] = (c == '\0' || (c >= 32 && c <= 126)) ? c : '?';
    }
    auto number = [&](int offset) {
        return (uint32_t) bytes[offset] << 24 | (uint32_t) bytes[offset + 1] << 16
             | (uint32_t) bytes[offset + 2] << 8 | (uint32_t) bytes[offset + 3];
    };
    header->seed = number(16);
    header->turns = number(20);
    header->deepestDepth = number(24);
    header->length = number(28);
    if (memcmp(bytes, QUELMO_VERSION_STRING, sizeof(QUELMO_VERSION_STRING)) != 0) {
        snprintf(problem, problemSize, "not a recording of version %s: its version text reads \"%s\"",
                 QUELMO_VERSION_STRING, header->version);
        return false;
    }
    if (header->length < (uint32_t) RECORDING_HEADER_LENGTH) {
        // A new game's file says 1 until its first level starts.
        snprintf(problem, problemSize,
                 "no events to replay: the header gives a length of %u bytes, shorter than itself "
                 "(the game never reached its first level)",
                 header->length);
        return false;
    }
    return true;
}

namespace {

// What a replay that stayed in sync still failed to reach, as `verdict` and
// `problem`; in sync when it reached everything its header gives.
void judgeCompleteness(RecordingVerification *result) {
    const RecordingHeader &header = result->header;
    char *problem = result->problem;
    const size_t size = sizeof(result->problem);
    result->verdict = RECORDING_INCOMPLETE;
    if ((int64_t) header.length > header.fileSize) {
        snprintf(problem, size, "the header gives a length of %u bytes but the file ends after %lld",
                 header.length, (long long) header.fileSize);
    } else if ((int64_t) header.length < header.fileSize) {
        snprintf(problem, size,
                 "the header gives a length of %u bytes but the file has %lld: the %lld bytes after it "
                 "were not replayed",
                 header.length, (long long) header.fileSize, (long long) (header.fileSize - header.length));
    } else if (result->turnsReplayed < header.turns) {
        snprintf(problem, size, "the recorded turns end at turn %u but the header gives %u turns",
                 result->turnsReplayed, header.turns);
    } else if (result->deepestDepthReached < 0 || (uint32_t) result->deepestDepthReached < header.deepestDepth) {
        snprintf(problem, size, "the replay reaches depth %i but the header gives a deepest depth of %u",
                 (int) result->deepestDepthReached, header.deepestDepth);
    } else {
        result->verdict = RECORDING_IN_SYNC;
    }
}

// A game whose window closed while it waited for an answer (the item a
// scroll of enchanting is to enchant, say) was recorded to that question and
// no further; its replay, asking the same question, finds the recording
// ended. That is where the game ended, not a divergence, when every byte was
// replayed and the header's turn and depth were reached.
bool waitedForInputAfterTheWholeRecording(const RecordingVerification &result) {
    return playbackDivergence.found && playbackDivergence.what == DIVERGENCE_RECORDING_ENDS
        && result.bytesLeft == 0 && (int64_t) result.header.length == result.header.fileSize
        && result.turnsReplayed == result.header.turns && result.deepestDepthReached >= 0
        && (uint32_t) result.deepestDepthReached == result.header.deepestDepth;
}

} // namespace

RecordingVerification verifyRecording(const char *path) {
    RecordingVerification result{};
    const size_t pathLength = strlen(path);
    if (pathLength >= PATH_MAX_LENGTH) {
        // The game keeps the path of its file in a buffer of that size; a cut
        // path would name another file.
        result.verdict = RECORDING_UNREADABLE;
        snprintf(result.problem, sizeof(result.problem),
                 "the path has %zu characters; the game opens files by paths of at most %i", pathLength,
                 PATH_MAX_LENGTH - 1);
        return result;
    }
    if (!readRecordingHeader(path, &result.header, result.problem, sizeof(result.problem))) {
        result.verdict = RECORDING_UNREADABLE;
        return result;
    }
    if (!openFile(path)) {
        result.verdict = RECORDING_UNREADABLE;
        snprintf(result.problem, sizeof(result.problem), "cannot open %s", path);
        return result;
    }
    rogue.gameEnded = false;
    rogue.isPlayback = true;
    rogue.playbackFastForward = true;
    initializeRogue(0); // the seed comes from the header
    if (rogue.gameEnded) {
        // The file changed under us, or the game sees a reason the header
        // reader does not: its refusal is the answer.
        result.verdict = RECORDING_UNREADABLE;
        snprintf(result.problem, sizeof(result.problem), "the game refuses it: %.170s",
                 playbackRefusalReason[0] != '\0' ? playbackRefusalReason : "it cannot be played back");
    } else {
        rogue.playbackFastForward = true; // no drawing, no pauses
        rogue.playbackPaused = false;
        replayIsUnattended = true; // a divergence stops the replay; nobody is shown it
        startLevel(rogue.depth, 1);
        result.eventsReplayed = replayRecordedEvents(UINT32_MAX);
        replayIsUnattended = false;
        result.turnsReplayed = rogue.playerTurnNumber;
        result.deepestDepthReached = rogue.deepestDepth;
        result.bytesReplayed = recordingLocation;
        result.bytesPlayable = (uint32_t) lengthOfPlaybackFile;
        result.divergence = playbackDivergence;
        result.bytesLeft = (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile
                         ? (uint32_t) (lengthOfPlaybackFile - (int32_t) recordingLocation) : 0;
        result.gameEndedEarly = !rogue.playbackOutOfSync && !playbackDivergence.found && result.bytesLeft > 0;
        if (waitedForInputAfterTheWholeRecording(result)) {
            judgeCompleteness(&result);
        } else if (rogue.playbackOutOfSync || playbackDivergence.found || result.gameEndedEarly) {
            result.verdict = RECORDING_OUT_OF_SYNC;
        } else {
            judgeCompleteness(&result);
        }
    }
    freeEverything();
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    rogue.playbackOutOfSync = false;
    rogue.gameEnded = false;
    return result;
}
