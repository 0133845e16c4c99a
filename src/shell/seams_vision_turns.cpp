// Stand-in for the end of a game by death, until it is built.
#include "shell/game_end.h"
#include "shell/game_state.h"

[[gnu::weak]] void gameOver(const char *, bool) {
    rogue.gameEnded = true; // TODO(game-end): the death screen, high scores and the recording
}
