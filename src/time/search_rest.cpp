// Resting and searching: the multi-turn commands that spend turns in place
// until something disturbs the player. Each turn records its own key, so a
// recording replays them one turn at a time.
#include <cstdint>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "time/turns.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

constexpr int32_t REST_KEY = 'z';
constexpr int32_t SEARCH_KEY = 's';
constexpr int16_t LONG_REST_TURNS = 300;   // resting to heal or shake off a status
constexpr int16_t SHORT_REST_TURNS = 100;  // resting with nothing to recover from
constexpr int16_t SEARCH_TURNS = 5;
constexpr int16_t FULL_SEARCH_STRENGTH = 200;

bool playerNeedsRest(bool startedEmbedded) {
    return player.currentHP < player.info.maxHP || player.status[STATUS_HALLUCINATING] > 0
        || player.status[STATUS_CONFUSED] > 0 || player.status[STATUS_NAUSEOUS] > 0
        || player.status[STATUS_POISONED] > 0 || player.status[STATUS_DARKENED] > 0
        || (startedEmbedded && cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_MOVEMENT));
}

// One turn of rest; true when the rest must stop.
bool restOneTurn(const bool danger[4]) {
    recordKeystroke(REST_KEY, false, false);
    rogue.justRested = true;
    playerTurnEnded();
    if (dangerChanged(danger) || pauseQuelmo(1)) {
        rogue.disturbed = true;
    }
    return rogue.disturbed || rogue.gameEnded;
}

} // namespace

bool dangerChanged(const bool danger[4]) {
    for (int16_t dir = 0; dir < 4; dir++) {
        if (danger[dir] != playerAvoidsNeighbour(dir)) {
            return true;
        }
    }
    return false;
}

void autoRest() {
    bool danger[4];
    for (int16_t dir = 0; dir < 4; dir++) {
        danger[dir] = playerAvoidsNeighbour(dir);
    }
    rogue.disturbed = false;
    rogue.automationActive = true;
    const bool startedEmbedded = cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_MOVEMENT);

    if (playerNeedsRest(startedEmbedded)) {
        for (int16_t turn = 0; turn < LONG_REST_TURNS; turn++) {
            if (!playerNeedsRest(startedEmbedded) || rogue.disturbed || rogue.gameEnded) {
                break;
            }
            if (restOneTurn(danger)) {
                break;
            }
        }
    } else {
        for (int16_t turn = 0; turn < SHORT_REST_TURNS; turn++) {
            if (restOneTurn(danger)) {
                break;
            }
        }
    }
    rogue.automationActive = false;
}

void searchTurn() {
    recordKeystroke(SEARCH_KEY, false, false);
    if (player.status[STATUS_SEARCHING] <= 0) {
        player.status[STATUS_SEARCHING] = player.maxStatus[STATUS_SEARCHING] = SEARCH_TURNS;
    } else {
        player.status[STATUS_SEARCHING]--;
        if (player.status[STATUS_SEARCHING] <= 0) {
            if (search(FULL_SEARCH_STRENGTH)) {
                message("you finish searching the area.", false);
            } else {
                message("you finish searching the area, but find nothing.", false);
            }
        }
    }
    rogue.justSearched = true;
    playerTurnEnded();
}

void manualSearch() {
    if (rogue.isPlayback) {
        searchTurn(); // the recording holds one key per turn
        return;
    }
    rogue.disturbed = false;
    rogue.automationActive = true;
    do {
        searchTurn();
        if (pauseQuelmo(80)) {
            rogue.disturbed = true;
        }
    } while (player.status[STATUS_SEARCHING] > 0 && !rogue.disturbed && !rogue.gameEnded);
    rogue.automationActive = false;
}
