// Stand-ins for the interface functions the message log, the dialogs and the
// map drawing call before their own parts land; a real definition elsewhere
// replaces each at link time.
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

// TODO(sidebar): the sidebar's entries; until then nothing is drawn there.
[[gnu::weak]] void refreshSideBar(int16_t, int16_t, bool) {}

// TODO(screen-effects): the dissolving message; until then nothing is shown.
[[gnu::weak]] void flashTemporaryAlert(const char *, int16_t) {}

// TODO(input-loop): the playback-aware pause; until then the screen is sent and the console waits.
[[gnu::weak]] bool pauseQuelmo(int16_t milliseconds) {
    commitDraws();
    return pauseForMilliseconds(milliseconds);
}
