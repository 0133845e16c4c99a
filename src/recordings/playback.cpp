// The replay of recorded events shared by every fast replay: a saved game
// being loaded, seeking in a recording, and verifying a recording.
#include "recordings/playback.h"

#include "core/random.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"

void executeNextRecordedEvent() {
    InputEvent theEvent;
    rogue.currentRNG = RNG_COSMETIC;
    rogue.playbackBetweenTurns = true;
    recallEvent(&theEvent);
    rogue.currentRNG = RNG_SUBSTANTIVE;
    if (!rogue.gameEnded) {
        executeEvent(&theEvent);
    }
}

uint32_t replayRecordedEvents(uint32_t turnLimit) {
    uint32_t events = 0;
    while (!rogue.gameEnded && !rogue.playbackOutOfSync && rogue.isPlayback
           && (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile
           && rogue.playerTurnNumber < turnLimit) {
        rogue.playbackDelayThisTurn = 0;
        executeNextRecordedEvent();
        events++;
    }
    return events;
}
