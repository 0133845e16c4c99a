// Stand-ins for recording, playback and saved-game functions not built yet;
// each is weak, so the real definition replaces it at link time.
#include <cstdio>

#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/game_state.h"
#include "ui/messages.h"

// TODO(saved-games): saving; until then the command does nothing.
[[gnu::weak]] void saveGame() {}

// TODO(playback): the viewer's keys; until then they are ignored.
[[gnu::weak]] bool executePlaybackInput(InputEvent *) {
    return false;
}

// TODO(playback): the full divergence report (the text box, the examine mode
// of the viewer). Until then the replay stops: out of sync, paused, reported
// in the messages and on the standard output, and the viewer ends.
[[gnu::weak]] void playbackPanic() {
    rogue.playbackOutOfSync = true;
    rogue.playbackPaused = true;
    rogue.playbackFastForward = false;
    message("Playback is out of sync.", false);
    printf("\n\nPlayback panic at location %li!", (long) recordingLocation - 1);
    rogue.gameEnded = true;
}

// TODO(saved-games): replaying a saved game; until then it ends at once.
[[gnu::weak]] void loadSavedGame() {
    rogue.gameEnded = true;
}

// TODO(playback): the paused examine loop.
[[gnu::weak]] void pausePlayback() {}

// TODO(playback): annotations.
[[gnu::weak]] void displayAnnotation() {}
