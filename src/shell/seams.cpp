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
