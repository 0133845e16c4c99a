// Stand-ins for the recording functions a new game and a level start call.
#include "recordings/recording.h"

[[gnu::weak]] void initRecording() {
    // TODO(recordings): open the recording file; in playback read the seed and seed the streams
}

[[gnu::weak]] void RNGCheck() {
    // TODO(recordings): record or compare one check value drawn from the game stream
}

[[gnu::weak]] void flushBufferToFile() {
    // TODO(recordings): write the buffered events
}
