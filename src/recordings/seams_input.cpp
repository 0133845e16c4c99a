// Stand-ins for saving a game and for the viewer's own keys during playback,
// which the command keys and the event fetcher call before their own parts
// land; weak, so the real ones replace them.
#include "recordings/playback.h"
#include "recordings/saved_games.h"

// TODO(saved-games): saving; until then the command does nothing.
[[gnu::weak]] void saveGame() {}

// TODO(playback): the viewer's keys; until then they are ignored.
[[gnu::weak]] bool executePlaybackInput(InputEvent *) {
    return false;
}
