// The replay of recorded events shared by every fast replay: a saved game
// being loaded, seeking in a recording, and verifying a recording.
#include "recordings/playback.h"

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
    while (!rogue.gameEnded && !rogue.playbackOutOfSync && rogue.isPlayback
           && (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile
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
    FILE *file = fopen(path, "rb");
    if (file == nullptr) {
        snprintf(problem, problemSize, "cannot open %s", path);
        return false;
    }
    uint8_t bytes[RECORDING_HEADER_LENGTH];
    const size_t got = fread(bytes, 1, sizeof(bytes), file);
    fseek(file, 0, SEEK_END);
    header->fileSize = ftell(file);
    fclose(file);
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
    if ((int64_t) header->length > header->fileSize) {
        snprintf(problem, problemSize, "damaged recording: the header gives a length of %u bytes but the file has %lld",
                 header->length, (long long) header->fileSize);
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

RecordingVerification verifyRecording(const char *path) {
    RecordingVerification result{};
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
    if (!rogue.gameEnded) {
        rogue.playbackFastForward = true; // no drawing, no pauses
        rogue.playbackPaused = false;
        startLevel(rogue.depth, 1);
        result.eventsReplayed = replayRecordedEvents(UINT32_MAX);
    }
    result.turnsReplayed = rogue.playerTurnNumber;
    result.divergence = playbackDivergence;
    result.bytesLeft = (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile
                     ? (uint32_t) (lengthOfPlaybackFile - (int32_t) recordingLocation) : 0;
    result.gameEndedEarly = !rogue.playbackOutOfSync && !playbackDivergence.found && result.bytesLeft > 0;
    result.verdict = (rogue.playbackOutOfSync || playbackDivergence.found || result.gameEndedEarly)
                   ? RECORDING_OUT_OF_SYNC : RECORDING_IN_SYNC;
    freeEverything();
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    rogue.playbackOutOfSync = false;
    rogue.gameEnded = false;
    return result;
}
