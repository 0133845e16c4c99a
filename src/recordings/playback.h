// Playback of a recording: pausing, speed, seeking, annotations and the
// viewer's own keys.
#pragma once

void pausePlayback();     // runs the examine loop until play resumes
void displayAnnotation(); // shows the annotation due this turn, if any
