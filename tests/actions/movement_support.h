// Helpers for the movement, travel and exploration tests: what the game
// recorded, how many turns passed, and the screens the player saw whenever
// the game asked for input (so a question can be checked after it closed).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace movementtest {

inline std::vector<std::string> screensAtInput;

inline void capturingNextEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    screensAtInput.push_back(headlessScreenText());
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
}

// Starts capturing the screens at input; call after the Scenario is built.
inline void captureScreensAtInput() {
    screensAtInput.clear();
    currentConsole.nextKeyOrMouseEvent = capturingNextEvent;
}

inline bool anyScreenShowed(const std::string &text) {
    for (const std::string &screen : screensAtInput) {
        if (screen.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether any yes-or-no question was put to the player. The screen's lines
// lose their trailing blanks, and the Yes button ends its line, so the
// marker is the word with the blank before it only.
inline bool anyQuestionShowed() {
    return anyScreenShowed(" Yes");
}

// A snapshot of what shows that a step happened: where the player is, how
// many turns passed and how many bytes were recorded.
struct StepTrace {
    Pos loc;
    uint32_t turns;
    uint32_t recorded;

    static StepTrace now() { return StepTrace{player.loc, rogue.absoluteTurnNumber, recordingLocation}; }
};

inline void expectNothingHappenedSince(const StepTrace &before) {
    EXPECT_EQ(player.loc.x, before.loc.x);
    EXPECT_EQ(player.loc.y, before.loc.y);
    EXPECT_EQ(rogue.absoluteTurnNumber, before.turns) << "no time may pass";
    EXPECT_EQ(recordingLocation, before.recorded) << "nothing may be recorded";
}

inline Pos offset(Pos loc, int dx, int dy) {
    return Pos{static_cast<int16_t>(loc.x + dx), static_cast<int16_t>(loc.y + dy)};
}

} // namespace movementtest
