// Stand-in for the end of a game by death, until it is built.
#include "shell/game_end.h"
#include "shell/game_state.h"

[[gnu::weak]] void gameOver(const char *, bool) {
    // The death screen's first message disturbs the player as every message
    // does, which is what stops a run or a journey in the middle.
    rogue.disturbed = true;
    rogue.gameEnded = true; // TODO(game-end): the death screen, high scores and the recording
}
