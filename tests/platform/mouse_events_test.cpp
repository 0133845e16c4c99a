// Pointer readings into mouse events: clicks kept across a pause, the first
// movement, movement within a cell, presses never reported, and the right
// button overriding the left.
#include <gtest/gtest.h>

#include "platform/mouse_events.h"

namespace {

// Feeds hand-made pointer readings to the mouse code and checks the events that come back. Clicks
// made during a pause go in through noteClickDuringPause and come out of takeMissedClick one event
// per call, while mouseEventFromReading judges a reading against what earlier readings left
// behind. The two paths meet when a release arrives without a reported press: the press is
// returned at once and the release waits for takeMissedClick. All of this state, hasMouseMoved
// included, outlives a single call, so resetMouseState runs before and after each test.
class PlatformMouse : public ::testing::Test {
protected:
    void SetUp() override { resetMouseState(); }
    void TearDown() override { resetMouseState(); }

    // The button flags all start false, so a test sets just those it is about and an untouched
    // reading is a plain pointer position.
    static MouseReading at(int32_t x, int32_t y) {
        return MouseReading{.cellX = x, .cellY = y, .leftHeld = false, .rightHeld = false,
                            .leftReleased = false, .rightReleased = false};
    }

    // Reports the first movement, which is swallowed, so that later readings
    // behave as they do for the rest of a run.
    static void moveOnce(int32_t x, int32_t y) {
        InputEvent event;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(mouseEventFromReading(at(x, y), false, false, &event));
        ASSERT_TRUE(hasMouseMoved);
    }

    static void expectEvent(const InputEvent &event, int32_t type, int32_t x, int32_t y) {
        EXPECT_EQ(event.eventType, type);
        EXPECT_EQ(event.param1, x);
        EXPECT_EQ(event.param2, y);
    }
};

TEST_F(PlatformMouse, AClickDuringAPauseIsDeliveredAsDownThenUpAtItsCell) {
    EXPECT_FALSE(missedClickPending());
    MouseReading reading = at(40, 12);
    reading.leftReleased = true;
    noteClickDuringPause(reading);
    EXPECT_TRUE(missedClickPending());
    InputEvent event;
    // The two flags are control and shift, in that order. They come from the call that takes the
    // event and not from the moment of the click: the down event here carries control alone, the
    // up event below shift.
    ASSERT_TRUE(takeMissedClick(&event, true, false));
    expectEvent(event, EVENT_MOUSE_DOWN, 40, 12);
    EXPECT_TRUE(event.controlKey);
    EXPECT_FALSE(event.shiftKey);
    ASSERT_TRUE(takeMissedClick(&event, false, true));
    expectEvent(event, EVENT_MOUSE_UP, 40, 12);
    EXPECT_TRUE(event.shiftKey);
    // One click is worth exactly two events, so the third call finds nothing and leaves the event
    // unused.
    EXPECT_FALSE(takeMissedClick(&event, false, false));
    EXPECT_FALSE(missedClickPending());
}

TEST_F(PlatformMouse, ARightClickDuringAPauseIsDeliveredToo) {
    MouseReading reading = at(3, 30);
    reading.rightReleased = true;
    noteClickDuringPause(reading);
    InputEvent event;
    ASSERT_TRUE(takeMissedClick(&event, false, false));
    expectEvent(event, EVENT_RIGHT_MOUSE_DOWN, 3, 30);
    ASSERT_TRUE(takeMissedClick(&event, false, false));
    expectEvent(event, EVENT_RIGHT_MOUSE_UP, 3, 30);
    EXPECT_FALSE(takeMissedClick(&event, false, false));
}

TEST_F(PlatformMouse, BothButtonsDuringAPauseGiveTheLeftClickFirst) {
    MouseReading reading = at(9, 9);
    reading.leftReleased = true;
    reading.rightReleased = true;
    noteClickDuringPause(reading);
    // Both releases arrive in one reading and become four events, the left pair complete before
    // the right pair begins.
    const int32_t expected[] = {EVENT_MOUSE_DOWN, EVENT_MOUSE_UP, EVENT_RIGHT_MOUSE_DOWN,
                                EVENT_RIGHT_MOUSE_UP};
    for (int32_t type : expected) {
        InputEvent event;
        ASSERT_TRUE(takeMissedClick(&event, false, false));
        expectEvent(event, type, 9, 9);
    }
}

TEST_F(PlatformMouse, APauseWithoutAClickLeavesNothingPending) {
    MouseReading reading = at(9, 9);
    // A button that is merely held makes no missed click; it takes a release.
    reading.leftHeld = true;
    noteClickDuringPause(reading);
    EXPECT_FALSE(missedClickPending());
}

TEST_F(PlatformMouse, TheFirstMovementIsSwallowedAndLaterOnesReported) {
    // EVENT_ERROR is preset so that the check after the swallowed movement can show that a false
    // return left the event type alone.
    InputEvent event{.eventType = EVENT_ERROR, .param1 = 0, .param2 = 0, .controlKey = false, .shiftKey = false};
    EXPECT_FALSE(hasMouseMoved);
    EXPECT_FALSE(mouseEventFromReading(at(50, 17), false, false, &event));
    EXPECT_EQ(event.eventType, EVENT_ERROR);
    EXPECT_TRUE(hasMouseMoved);
    ASSERT_TRUE(mouseEventFromReading(at(51, 17), false, false, &event));
    expectEvent(event, EVENT_MOUSE_ENTERED_CELL, 51, 17);
}

TEST_F(PlatformMouse, MovementWithinACellIsSilent) {
    moveOnce(20, 5);
    InputEvent event;
    // The swallowed movement still counts as the last known cell, otherwise this reading would
    // enter 20,5 as a new one.
    EXPECT_FALSE(mouseEventFromReading(at(20, 5), false, false, &event));
    // Modifier keys alone do not turn a still pointer into an event.
    EXPECT_FALSE(mouseEventFromReading(at(20, 5), true, true, &event));
}

TEST_F(PlatformMouse, APressAndAReleaseAreReported) {
    moveOnce(20, 5);
    MouseReading held = at(20, 5);
    held.leftHeld = true;
    InputEvent event;
    ASSERT_TRUE(mouseEventFromReading(held, false, true, &event));
    expectEvent(event, EVENT_MOUSE_DOWN, 20, 5);
    EXPECT_TRUE(event.shiftKey);
    // The reported press is remembered, so a button that stays down gives one down event and not
    // one per reading.
    EXPECT_FALSE(mouseEventFromReading(held, false, false, &event)) << "still held, same cell";
    MouseReading released = at(20, 5);
    released.leftReleased = true;
    ASSERT_TRUE(mouseEventFromReading(released, false, false, &event));
    expectEvent(event, EVENT_MOUSE_UP, 20, 5);
    // The release was delivered directly, so no copy of it may wait for takeMissedClick.
    EXPECT_FALSE(missedClickPending());
}

TEST_F(PlatformMouse, DraggingWithTheButtonHeldEntersCells) {
    moveOnce(20, 5);
    MouseReading held = at(20, 5);
    held.leftHeld = true;
    InputEvent event;
    ASSERT_TRUE(mouseEventFromReading(held, false, false, &event));
    held.cellX = 21;
    // The press is already known, so the step from column 20 to 21 is reported as movement and not
    // as a second press.
    ASSERT_TRUE(mouseEventFromReading(held, false, false, &event));
    expectEvent(event, EVENT_MOUSE_ENTERED_CELL, 21, 5);
}

// A release whose press was never reported, of either button, gives the
// press first and keeps the release for the next reading.
TEST_F(PlatformMouse, AReleaseWhosePressWasNeverReportedGivesDownThenUp) {
    struct Row {
        const char *button;
        bool right;
        int32_t x;
        int32_t y;
        int32_t down;
        int32_t up;
    };
    // The left row releases in a cell the pointer has not entered yet, the right row in the cell
    // it is already in. The press comes first in both, ahead of any report of the new cell.
    const Row rows[] = {
        {"left", false, 33, 7, EVENT_MOUSE_DOWN, EVENT_MOUSE_UP},
        {"right", true, 20, 5, EVENT_RIGHT_MOUSE_DOWN, EVENT_RIGHT_MOUSE_UP},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.button);
        // SetUp runs once per test and not once per row. Without this reset hasMouseMoved would
        // still be true from the row before, and moveOnce relies on its movement being the first.
        resetMouseState();
        moveOnce(20, 5);
        MouseReading released = at(row.x, row.y);
        (row.right ? released.rightReleased : released.leftReleased) = true;
        InputEvent event;
        ASSERT_TRUE(mouseEventFromReading(released, false, false, &event));
        expectEvent(event, row.down, row.x, row.y);
        ASSERT_TRUE(takeMissedClick(&event, false, false));
        expectEvent(event, row.up, row.x, row.y);
        EXPECT_FALSE(takeMissedClick(&event, false, false));
    }
}

TEST_F(PlatformMouse, TheRightButtonOverridesTheLeft) {
    moveOnce(20, 5);
    MouseReading both = at(20, 5);
    both.leftHeld = true;
    both.rightHeld = true;
    InputEvent event;
    ASSERT_TRUE(mouseEventFromReading(both, false, false, &event));
    expectEvent(event, EVENT_RIGHT_MOUSE_DOWN, 20, 5);
    // The copy keeps leftHeld true, so this also checks that a left button still down does not
    // hide the release of the right one.
    MouseReading rightReleased = both;
    rightReleased.rightHeld = false;
    rightReleased.rightReleased = true;
    ASSERT_TRUE(mouseEventFromReading(rightReleased, false, false, &event));
    expectEvent(event, EVENT_RIGHT_MOUSE_UP, 20, 5);
}

TEST_F(PlatformMouse, AClickBeforeAnyMovementIsNotSwallowed) {
    MouseReading held = at(0, 0);
    held.leftHeld = true;
    InputEvent event;
    ASSERT_TRUE(mouseEventFromReading(held, false, false, &event));
    expectEvent(event, EVENT_MOUSE_DOWN, 0, 0);
    // A press is reported without using up the swallowed movement: the flag stays false after it.
    EXPECT_FALSE(hasMouseMoved);
}

} // namespace
