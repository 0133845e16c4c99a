// Stand-ins for the functions the recording stream calls whose real homes are
// not built yet; a real definition elsewhere replaces each at link time.
#include <cstdio>

#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "ui/messages.h"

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

// TODO(title-menu): the message box with its OK button; until then the text
// goes to the message area and the standard error.
[[gnu::weak]] void dialogAlert(const char *text) {
    fprintf(stderr, "%s\n", text);
    message(text, false);
}
