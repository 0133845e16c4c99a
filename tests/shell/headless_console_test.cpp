// The headless console: scripted input, the closed-window behaviour of an
// empty queue (at waits and at pauses), modifiers, pauses that never wait,
// and the screen read as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "data/colors.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "ui/display_buffer.h"

namespace {

// Gives each test an empty headless console installed as the current one, so the ordinary input
// and drawing calls end up there.
class HeadlessConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        noMenu = false;
        // A wait on an empty queue sets these two, so they are cleared before each test; otherwise
        // one test's closed window would be seen by the next.
        rogue.gameEnded = false;
        rogue.pendingGameMode = NEXT_GAME_NONE;
    }
    void TearDown() override {
        resetHeadlessConsole();
        noMenu = false;
    }

    InputEvent next() {
        // Begins as an error event, so a wait that filled in nothing could not be mistaken for a
        // key press.
        InputEvent event{.eventType = EVENT_ERROR, .param1 = 0, .param2 = 0, .controlKey = false, .shiftKey = false};
        nextKeyOrMouseEvent(&event, false, false);
        return event;
    }

    void print(const char *text, int16_t x, int16_t y) {
        for (int16_t i = 0; text[i] != '\0'; i++) {
            // The cast keeps characters above 127 from turning into negative numbers, and so into
            // huge code points, where char is signed.
            plotChar((unsigned char) text[i], (int16_t) (x + i), y, 100, 100, 100, 0, 0, 0);
        }
    }
};

TEST_F(HeadlessConsole, DeliversQueuedEventsInOrder) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("a{click 3 4}", &error)) << error;
    // The key is one event and the click is two, a press followed by a release, which makes three.
    EXPECT_EQ(headlessEventsQueued(), 3u);
    InputEvent first = next();
    EXPECT_EQ(first.eventType, EVENT_KEY);
    EXPECT_EQ(first.param1, 'a');
    InputEvent press = next();
    InputEvent release = next();
    EXPECT_EQ(press.eventType, EVENT_MOUSE_DOWN);
    EXPECT_EQ(release.eventType, EVENT_MOUSE_UP);
    EXPECT_EQ(release.param1, 3);
    EXPECT_EQ(release.param2, 4);
    EXPECT_EQ(headlessEventsQueued(), 0u);
    // Taking the last event does not end the game. That happens at the next wait, which finds the
    // queue empty.
    EXPECT_FALSE(rogue.gameEnded);
    EXPECT_EQ(headlessWindowClosings(), 0);
}

TEST_F(HeadlessConsole, EmptyQueueActsAsAClosedWindow) {
    // Two rounds show that the close is reported at every wait and not once: each gives Escape
    // again and adds one to the count.
    for (int round = 1; round <= 2; round++) {
        InputEvent event = next();
        EXPECT_EQ(event.eventType, EVENT_KEY);
        EXPECT_EQ(event.param1, KEY_ESCAPE);
        EXPECT_TRUE(rogue.gameEnded);
        EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
        EXPECT_EQ(headlessWindowClosings(), round);
    }
}

// The window closes when the last queued event is taken: from then on a
// pause sees input waiting (the close, which the next wait reports) until
// more events are queued. Nothing queued yet is an open window.
TEST_F(HeadlessConsole, PausesSeeTheWindowClosedOnceTheQueueRunsDry) {
    const InputEvent key{.eventType = EVENT_KEY, .param1 = 'x', .param2 = 0, .controlKey = false, .shiftKey = false};
    EXPECT_FALSE(headlessWindowClosed());
    EXPECT_FALSE(pauseForMilliseconds(10)) << "nothing was ever queued: the window is open";
    // Two events, so that the first can be taken while the window stays open and the second taken
    // to run the queue dry.
    queueHeadlessEvent(key);
    queueHeadlessEvent(key);
    next();
    EXPECT_FALSE(headlessWindowClosed());
    EXPECT_TRUE(pauseForMilliseconds(10)) << "an event waits";
    next();
    EXPECT_TRUE(headlessWindowClosed()) << "the last event was taken";
    EXPECT_TRUE(pauseForMilliseconds(10)) << "the close waits to be reported";
    EXPECT_TRUE(pauseForMilliseconds(10)) << "and is still there: pausing reports nothing";
    EXPECT_FALSE(rogue.gameEnded);
    // The wait is what reports the close and ends the game; the pauses before it left gameEnded
    // alone.
    EXPECT_EQ(next().param1, KEY_ESCAPE);
    EXPECT_TRUE(rogue.gameEnded);
    EXPECT_TRUE(pauseForMilliseconds(10)) << "the window stays closed";

    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("ab", &error)) << error;
    EXPECT_FALSE(headlessWindowClosed()) << "queued input opens the window again";
    EXPECT_EQ(next().param1, 'a');
    EXPECT_EQ(next().param1, 'b');
    EXPECT_TRUE(pauseForMilliseconds(10));
    // An empty script is valid and returns true, but it adds no events and so cannot open the
    // window again.
    ASSERT_TRUE(queueHeadlessKeys("", &error)) << error;
    EXPECT_TRUE(headlessWindowClosed()) << "queueing no events changes nothing";
    // A reset goes back to the state where nothing was ever queued, in which a pause sees an open
    // window with no input.
    resetHeadlessConsole();
    EXPECT_FALSE(headlessWindowClosed());
    EXPECT_FALSE(pauseForMilliseconds(10));
}

TEST_F(HeadlessConsole, ModifiersFollowTheDeliveredEvent) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("{C-a}{S-b}c", &error)) << error;
    // The Control of the first event is still in the queue and does not count yet. The modifiers
    // are those of the event delivered last, not of the one coming next.
    EXPECT_FALSE(controlKeyIsDown());
    next();
    EXPECT_TRUE(controlKeyIsDown());
    EXPECT_FALSE(shiftKeyIsDown());
    next();
    EXPECT_FALSE(controlKeyIsDown());
    EXPECT_TRUE(shiftKeyIsDown());
    next();
    EXPECT_FALSE(controlKeyIsDown());
    EXPECT_FALSE(shiftKeyIsDown());
    // Holding modifiers works without an event: the plain c delivered just before had cleared
    // both.
    holdHeadlessModifiers(true, true);
    EXPECT_TRUE(controlKeyIsDown());
    EXPECT_TRUE(shiftKeyIsDown());
    // With both modifiers held, index 2 still answers false, so an unknown modifier is never
    // reported as down.
    EXPECT_FALSE(currentConsole.modifierHeld(2));
}

TEST_F(HeadlessConsole, PausesReportWaitingInputWithoutSleeping) {
    const auto start = std::chrono::steady_clock::now();
    // The two pauses ask for ten seconds together, so finishing within two shows that neither one
    // slept. The first finds no input and returns false, the second finds the queued key.
    EXPECT_FALSE(pauseForMilliseconds(5000));
    queueHeadlessEvent(InputEvent{.eventType = EVENT_KEY, .param1 = 'x', .param2 = 0,
                                  .controlKey = false, .shiftKey = false});
    EXPECT_TRUE(pauseForMilliseconds(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(headlessEventsQueued(), 1u); // pausing consumes nothing
}

TEST_F(HeadlessConsole, NoMenuTurnsTheTitleMenuIntoANewGameWhenWaiting) {
    noMenu = true;
    // An event is needed here, because a wait on an empty queue would ask for NEXT_GAME_QUIT and
    // hide the mode under test.
    queueHeadlessEvent(InputEvent{.eventType = EVENT_KEY, .param1 = 'x', .param2 = 0,
                                  .controlKey = false, .shiftKey = false});
    next();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
}

TEST_F(HeadlessConsole, ScreenReadsAsTrimmedLines) {
    print("Hello", 0, 0);
    // Fills columns 97 to 99 of row 33, the bottom right corner of the screen. The two blanks at
    // the end must be trimmed, leaving x as the last character.
    print("x  ", 97, 33);
    print("mid", 40, 16);
    // A blank drawn on purpose beyond the word is trimmed just like a cell that was never drawn.
    // Blanks in front of the text are kept, so columns can still be read off.
    plotChar(' ', 45, 16, 0, 0, 0, 0, 0, 0);
    std::vector<std::string> lines = headlessScreenLines();
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "Hello");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[16], std::string(40, ' ') + "mid");
    EXPECT_EQ(lines[33], std::string(97, ' ') + "x");
    const std::string text = headlessScreenText();
    // Each of the 34 rows ends in a newline, the last one included, and empty rows are not
    // skipped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 34);
    EXPECT_EQ(text.substr(0, 7), "Hello\n\n");
}

TEST_F(HeadlessConsole, KeepsColoursAndIgnoresCellsOffTheScreen) {
    plotChar('@', 10, 5, 100, 50, 0, 1, 2, 3);
    // These three cells each lie one step outside the screen of 100 columns by 34 rows. They must
    // be dropped without disturbing the cell drawn first.
    plotChar('@', 100, 5, 100, 50, 0, 1, 2, 3);
    plotChar('@', -1, 5, 100, 50, 0, 1, 2, 3);
    plotChar('@', 5, 34, 100, 50, 0, 1, 2, 3);
    const HeadlessCell &cell = headlessCell(10, 5);
    EXPECT_EQ(cell.character, '@');
    EXPECT_EQ(cell.foreColor[0], 100);
    EXPECT_EQ(cell.foreColor[1], 50);
    EXPECT_EQ(cell.backColor[2], 3);
    EXPECT_EQ(headlessScreenLines()[5], std::string(10, ' ') + "@");
}

TEST_F(HeadlessConsole, LargeCodePointsBecomeUtf8) {
    plotChar(0xE9, 0, 2, 100, 100, 100, 0, 0, 0);   // e with acute accent
    plotChar(0x2237, 1, 2, 100, 100, 100, 0, 0, 0); // a four-dot glyph
    plotChar(7, 2, 2, 100, 100, 100, 0, 0, 0);      // a control code
    plotChar(0x03A9, 3, 2, 100, 100, 100, 0, 0, 0); // omega
    // 0xE9 becomes the two bytes C3 A9, 0x2237 the three bytes E2 88 B7 and 0x03A9 the two bytes
    // CE A9. The control code is shown as a space, which keeps the omega in its own column.
    EXPECT_EQ(headlessScreenLines()[2], "\xC3\xA9\xE2\x88\xB7 \xCE\xA9");
}

TEST_F(HeadlessConsole, RemappingsAreKept) {
    currentConsole.remap("h", "LEFT");
    currentConsole.remap("KP5", "s");
    // Remappings are stored as pairs in the order of the calls, with the names left as given.
    ASSERT_EQ(headlessRemappings().size(), 2u);
    EXPECT_EQ(headlessRemappings()[1].first, "KP5");
    EXPECT_EQ(headlessRemappings()[1].second, "s");
}

TEST_F(HeadlessConsole, ResetForgetsEverything) {
    print("junk", 0, 0);
    holdHeadlessModifiers(true, false);
    queueHeadlessEvent(InputEvent{.eventType = EVENT_KEY, .param1 = 'x', .param2 = 0,
                                  .controlKey = false, .shiftKey = false});
    // The first wait takes the queued key and the second meets the empty queue, so there is a
    // counted closing for the reset to clear.
    next();
    next();
    resetHeadlessConsole();
    EXPECT_EQ(headlessEventsQueued(), 0u);
    EXPECT_EQ(headlessWindowClosings(), 0);
    EXPECT_FALSE(shiftKeyIsDown());
    EXPECT_EQ(headlessScreenLines()[0], "");
}

// 0x7FF and 0xFFFF are the largest code points that fit in two and three bytes, so a limit that is
// off by one would show here. 0x10348 needs four bytes. The calls add to the same string, which
// must keep what it already holds.
TEST(HeadlessUtf8, EncodesEachLength) {
    std::string text;
    appendUtf8(&text, 'A');
    appendUtf8(&text, 0x7FF);
    appendUtf8(&text, 0xFFFF);
    appendUtf8(&text, 0x10348);
    EXPECT_EQ(text, "A\xDF\xBF\xEF\xBF\xBF\xF0\x90\x8D\x88");
}

} // namespace

namespace {

TEST(HeadlessConsoleDrawing, WaitingForInputShowsWhatTheGameDrew) {
    currentConsole = headlessConsole;
    rogue.gameEnded = false; // an ended game draws nothing
    rogue.playbackFastForward = false;
    // Commits a known, different cell first. If the display buffer already held the same white @,
    // the later draw would be no change and nothing would be sent to the console.
    plotCharWithColor('#', 30, 10, &gray, &black); // whatever an earlier test left there, now differs
    commitDraws();
    // Clears the console's screen but not the game's display buffer, so whatever appears in the
    // cell afterwards must come from the wait.
    resetHeadlessConsole();
    plotCharWithColor('@', 30, 10, &white, &black);
    EXPECT_EQ(headlessCell(30, 10).character, 0); // still only in the display buffer
    InputEvent event;
    // The queue is empty, so this wait acts as a closed window, yet it must still send the pending
    // drawing to the console.
    nextKeyOrMouseEvent(&event, false, false);
    EXPECT_EQ(headlessCell(30, 10).character, '@');
    EXPECT_EQ(headlessCell(30, 10).foreColor[0], 100);
    resetHeadlessConsole();
}

} // namespace
