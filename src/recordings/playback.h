// Playback of a recording: pausing, speed, seeking, annotations and the
// viewer's own keys; the divergence report; and the replay of recorded events
// that every fast replay (saved-game load, seeking, verification) shares.
#pragma once

#include <cstdint>

void pausePlayback();     // runs the examine loop until play resumes
void displayAnnotation(); // shows the annotation due this turn, if any
// The recording and the replay disagree: out of sync, paused, reported once.
void playbackPanic();

// Fetches the next recorded event (on the cosmetic stream, as the viewer
// does) and executes it (on the substantive stream).
void executeNextRecordedEvent();
// Replays recorded events at full speed until the turn reaches `turnLimit`,
// the recording runs out, the game ends or the playback goes out of sync.
// Returns the number of events executed.
uint32_t replayRecordedEvents(uint32_t turnLimit);
