// Stand-ins for title-menu and game-end functions not built yet; each is weak,
// so the real definition replaces it at link time.
#include <cstdio>

#include "platform/console.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "ui/messages.h"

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

// TODO(title-menu): the message box with its OK button; until then the text
// goes to the message area and the standard error.
[[gnu::weak]] void dialogAlert(const char *text) {
    fprintf(stderr, "%s\n", text);
    message(text, false);
}

// TODO(game-end): the easy-mode question; until then nothing changes.
[[gnu::weak]] void enableEasyMode() {}

[[gnu::weak]] void gameOver(const char *, bool) {
    // The death screen's first message disturbs the player as every message
    // does, which is what stops a run or a journey in the middle.
    rogue.disturbed = true;
    rogue.gameEnded = true; // TODO(game-end): the death screen, high scores and the recording
}

// TODO(game-end): the victory screen and the score; until then the game just ends.
[[gnu::weak]] void victory(bool) {
    rogue.disturbed = true; // as its first message would
    rogue.gameEnded = true;
}

// TODO(game-end): the high-score screen.
[[gnu::weak]] void printHighScores(bool) {}

// TODO(game-end): the high-score list on standard output; until then empty.
[[gnu::weak]] void dumpScores() {}
