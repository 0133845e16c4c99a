// Stand-ins for the end of a game and easy mode, which the command keys
// call before their own part lands; weak, so the real ones replace them.
#include "shell/game_end.h"
#include "shell/game_state.h"

// TODO(game-end): the death screen and the high scores; until then the game just ends.
[[gnu::weak]] void gameOver(const char *, bool) {
    rogue.gameEnded = true;
}

// TODO(game-end): the easy-mode question; until then nothing changes.
[[gnu::weak]] void enableEasyMode() {}
