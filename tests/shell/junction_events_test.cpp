// executeEvent: keys go to the key commands, button releases to the click
// commands, everything else is ignored.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/headless_console.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/junction.h"

namespace {

// A new game of seed 7 on its first depth, played on the headless console.
class JunctionEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        rogue.isPlayback = false;
        rogue.playbackFastForward = false;
        strcpy(currentFilePath, "events.quelmosave"); // the game records here
        initializeRogue(7);
        startLevel(rogue.depth, 1);
    }
    void TearDown() override {
        freeEverything();
        resetHeadlessConsole();
        remove(currentFilePath);
    }
};

InputEvent event(int32_t type, int32_t param1, int32_t param2) {
    return InputEvent{.eventType = type, .param1 = param1, .param2 = param2, .controlKey = false, .shiftKey = false};
}

TEST_F(JunctionEvents, KeysReachTheKeyCommands) {
    const bool before = rogue.colorEffectsDisabled;
    rogue.playbackBetweenTurns = true;
    InputEvent key = event(EVENT_KEY, '\\', 0);
    executeEvent(&key);
    EXPECT_NE(rogue.colorEffectsDisabled, before);
    EXPECT_FALSE(rogue.playbackBetweenTurns);
    executeEvent(&key);
    EXPECT_EQ(rogue.colorEffectsDisabled, before);
}

TEST_F(JunctionEvents, OnlyButtonReleasesReachTheClickCommands) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("{esc}{esc}", &error)) << error;
    for (int32_t ignored : {EVENT_MOUSE_DOWN, EVENT_RIGHT_MOUSE_DOWN, EVENT_MOUSE_ENTERED_CELL, RNG_CHECK}) {
        InputEvent theEvent = event(ignored, 50, 1);
        executeEvent(&theEvent);
        EXPECT_EQ(headlessEventsQueued(), 2u) << ignored;
    }
    InputEvent leftRelease = event(EVENT_MOUSE_UP, 50, 15); // on the map: the cursor goes there and waits
    executeEvent(&leftRelease);
    EXPECT_LT(headlessEventsQueued(), 2u);
}

} // namespace
