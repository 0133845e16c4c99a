// Stand-ins for searching for secrets, until the player's moves land.
#include "actions/player_moves.h"

[[gnu::weak]] bool search(int16_t) {
    return false; // TODO(movement): search the visible cells around the player
}

[[gnu::weak]] void discover(int16_t, int16_t) {
    // TODO(movement): reveal a secret cell
}
