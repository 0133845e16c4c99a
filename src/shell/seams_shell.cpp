// Stand-ins for functions the shell calls whose real definitions are not yet
// in the game. Each is weak, so the real definition wins at link time.
#include "platform/console.h"
#include "recordings/playback.h"
#include "recordings/saved_games.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"

// TODO(title-menu): the flames and the buttons. Until then an empty screen
// that waits for a key; Escape (or the closed window) quits.
[[gnu::weak]] void titleMenu() {
    for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
        for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
            plotChar(' ', i, j, 0, 0, 0, 0, 0, 0);
        }
    }
    while (rogue.pendingGameMode == NEXT_GAME_NONE) {
        InputEvent theEvent;
        nextKeyOrMouseEvent(&theEvent, false, false);
        if (rogue.pendingGameMode == NEXT_GAME_NONE
            && theEvent.eventType == EVENT_KEY && theEvent.param1 == KEY_ESCAPE) {
            rogue.pendingGameMode = NEXT_GAME_QUIT;
        }
    }
}

// TODO(title-menu): the file chooser; until then nothing is chosen.
[[gnu::weak]] bool dialogChooseFile(char *path, const char *, const char *) {
    path[0] = '\0';
    return false;
}

// TODO(title-menu): the seed catalog.
[[gnu::weak]] void scum(uint32_t, int16_t, int16_t) {}

// TODO(saved-games): replaying a saved game; until then it ends at once.
[[gnu::weak]] void loadSavedGame() {
    rogue.gameEnded = true;
}

// TODO(playback): the paused examine loop.
[[gnu::weak]] void pausePlayback() {}

// TODO(playback): annotations.
[[gnu::weak]] void displayAnnotation() {}

// TODO(game-end): the high-score screen.
[[gnu::weak]] void printHighScores(bool) {}

// TODO(game-end): the high-score list on standard output; until then empty.
[[gnu::weak]] void dumpScores() {}