// One run of the recording reader over arbitrary bytes, shared by the fuzz
// target and the test that replays the corpus: the bytes become a recording
// (and its annotation file), which is opened for playback, its annotations
// walked and its events and checks read to the end. Returns false, saying
// why, when the reader broke a promise: a read beyond the file or a read that
// does not advance.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/random.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"

inline bool exerciseRecordingReader(const uint8_t *data, size_t size, std::string *fault) {
    static const char recordingName[] = "fuzzed.quelmorec";
    static const char annotationName[] = "fuzzed.txt";
    for (const char *name : {recordingName, annotationName}) {
        FILE *file = fopen(name, "wb");
        if (file == nullptr) {
            *fault = "cannot write the input file";
            return false;
        }
        if (size > 0) {
            fwrite(data, 1, size, file);
        }
        fclose(file);
    }

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    if (!openFile(recordingName)) {
        *fault = "cannot open the input file";
        return false;
    }

    RecordingHeader header;
    char problem[200];
    const bool headerGood = readRecordingHeader(recordingName, &header, problem, sizeof(problem));
    if (!headerGood && problem[0] == '\0') {
        *fault = "a refused header without a reason";
        return false;
    }

    rogue.isPlayback = true;
    initRecording();
    if ((int64_t) lengthOfPlaybackFile > (int64_t) size) {
        *fault = "the playable length reaches beyond the file";
        return false;
    }

    // Every annotation in turn, as a playback reaching each one would.
    for (int shown = 0; shown < 200 && rogue.nextAnnotationTurn != (uint32_t) -1; shown++) {
        if (strlen(rogue.nextAnnotation) >= ANNOTATION_LENGTH) {
            *fault = "an annotation longer than its field";
            return false;
        }
        const uint32_t before = rogue.locationInAnnotationFile;
        rogue.playerTurnNumber = rogue.nextAnnotationTurn;
        loadNextAnnotation();
        if (rogue.nextAnnotationTurn != (uint32_t) -1 && rogue.locationInAnnotationFile <= before) {
            *fault = "the annotation reader did not advance";
            return false;
        }
    }
    rogue.playerTurnNumber = 0;

    // Events, with a check after every second one as turns would have them.
    // Each read consumes at least one byte or ends the reading, so the file's
    // size bounds the loop; going past that bound means the reader stalled.
    size_t reads = 0;
    while (!rogue.gameEnded) {
        if (++reads > size + 4) {
            *fault = "the reader stopped advancing";
            return false;
        }
        const uint32_t before = recordingLocation;
        if (reads % 3 == 0) {
            RNGCheck();
            if (rogue.playbackOutOfSync) {
                rogue.playbackOutOfSync = false; // read on as if the viewer did not mind
                rogue.gameEnded = false;
            }
        } else {
            InputEvent event;
            recallEvent(&event);
            if (event.eventType == EVENT_ERROR) {
                break;
            }
            if (recordingLocation == before) {
                *fault = "an event was read without consuming a byte";
                return false;
            }
            rogue.gameEnded = false; // a stand-in panic ends the game; keep reading
        }
        if ((int64_t) recordingLocation > (int64_t) size) {
            *fault = "a read beyond the end of the file";
            return false;
        }
    }
    rogue.isPlayback = false;
    return true;
}
