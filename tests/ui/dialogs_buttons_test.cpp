// Buttons: found by hotkey and by a click inside their area, drawn with their
// symbols and without their escapes; the shading behind windows; text boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "data/colors.h"
#include "messages_screen_support.h"
#include "support/message_escapes.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"

namespace {

// Drives buttons through single events, through the complete input loop and by drawing them, then
// checks window shading and text boxes. The fixture lays three buttons along row 20 at columns 10,
// 20 and 30. A test adjusts them first and then calls start(), which prepares the ButtonState for
// a fresh round; mouse() and key() each feed one event to processButtonInput and return the index
// of the chosen button or -1. Loop tests queue their input beforehand and look at the screens
// captured when input was requested.
class ButtonTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        const char *labels[3] = {"alpha", "beta", "gamma"};
        const int32_t hotkeys[3] = {'a', 'b', 'b'};  // beta and gamma share b
        for (int i = 0; i < 3; i++) {
            initializeButton(&buttons[i]);
            std::strcpy(buttons[i].text, labels[i]);
            buttons[i].x = static_cast<int16_t>(10 + 10 * i);
            buttons[i].y = 20;
            buttons[i].hotkey[0] = hotkeys[i];
        }
        // ButtonState contains whole-screen buffers, so it is kept on the heap.
        state = std::make_unique<ButtonState>();
    }

    // The window starts at column 5, row 15 and is 40 wide and 10 high, so it surrounds the three
    // buttons with a margin. The margin lets a test miss the buttons while still clicking inside.
    void start() { initializeButtonState(state.get(), buttons, 3, 5, 15, 40, 10); }

    // The canceled pointer may be null, which tells the input code that cancelling is not on
    // offer.
    int16_t mouse(int32_t type, int x, int y, bool *canceled) {
        InputEvent event{.eventType = type, .param1 = x, .param2 = y, .controlKey = false, .shiftKey = false};
        return processButtonInput(state.get(), canceled, &event);
    }

    int16_t key(int32_t code, bool *canceled) {
        InputEvent event{.eventType = EVENT_KEY, .param1 = code, .param2 = 0, .controlKey = false, .shiftKey = false};
        return processButtonInput(state.get(), canceled, &event);
    }

    Button buttons[3];
    std::unique_ptr<ButtonState> state;
};

TEST_F(ButtonTest, InitializedButtonDefaults) {
    Button button;
    // Filling the memory with a nonzero pattern first makes a field that initializeButton forgets
    // show up.
    std::memset(&button, 0x5A, sizeof(button));
    initializeButton(&button);
    EXPECT_EQ(button.flags, 47u);
    EXPECT_EQ(button.opacity, 100);
    EXPECT_EQ(button.buttonColor.red, 18);
    EXPECT_EQ(button.buttonColor.blue, 38);
    EXPECT_EQ(button.text[0], '\0');
    EXPECT_EQ(button.hotkey[0], 0);
    EXPECT_EQ(button.symbol[99], 0);
}

// A label whose last colour escape is cut off ends where the escape begins,
// for drawing as for measuring: nothing past the terminator is drawn.
TEST_F(ButtonTest, ALabelEndsAtACutOffEscape) {
    Button button;
    initializeButton(&button);
    // Letters continue after the terminator at index 4. Code that skipped a whole escape from
    // index 2 would jump over that terminator and draw them.
    std::memset(button.text, 'a', sizeof(button.text));
    button.text[2] = COLOR_ESCAPE;
    button.text[3] = 'x';
    button.text[4] = '\0';
    button.x = 10;
    button.y = 5;
    auto buffer = std::make_unique<ScreenCopy>();
    clearDisplayBuffer(buffer->cells);
    EXPECT_EQ(buttonPrintedLength(&button), 2);
    drawButton(&button, BUTTON_NORMAL, buffer->cells);
    EXPECT_EQ(buffer->cells[10][5].character, 'a');
    EXPECT_EQ(buffer->cells[11][5].character, 'a');
    for (int x = 12; x < SCREEN_WIDTH; x++) {
        // The buffer was cleared beforehand, so opacity 0 means that the cell was not drawn.
        EXPECT_EQ(buffer->cells[x][5].opacity, 0) << "column " << x;
    }
}

// A key that matches nothing returns -1 without cancelling, while escape returns the same -1 and
// sets the flag. The caller needs the flag to tell them apart.
TEST_F(ButtonTest, HotkeyChoosesTheButtonAndTheLaterOfTwoSharingIt) {
    start();
    bool canceled = false;
    EXPECT_EQ(key('a', &canceled), 0);
    start();
    EXPECT_EQ(key('b', &canceled), 2);
    start();
    EXPECT_EQ(key('z', &canceled), -1);
    EXPECT_FALSE(canceled);
    EXPECT_EQ(key(KEY_ESCAPE, &canceled), -1);
    EXPECT_TRUE(canceled);
}

TEST_F(ButtonTest, SpaceCancelsOnlyWhenNoButtonTakesIt) {
    // A button holds several hotkeys, and this fills its second slot. Hotkeys have to be matched
    // before space is treated as a cancel key.
    buttons[1].hotkey[1] = ' ';
    start();
    bool canceled = false;
    EXPECT_EQ(key(' ', &canceled), 1);
    EXPECT_FALSE(canceled);
}

// Pressing only marks the button, so it returns -1; the choice is made on release. The clickable
// area is as wide as the printed label: \"alpha\" is five columns from 10, which makes 15 the
// first miss.
TEST_F(ButtonTest, ClickInsideTheLabelChoosesIt) {
    struct Row {
        int x;
        int y;
        int16_t chosen;
    };
    const Row rows[] = {
        {10, 20, 0}, {14, 20, 0},  // "alpha" spans columns 10-14
        {15, 20, -1},              // just past it
        {9, 20, -1},
        {23, 20, 1},               // "beta" spans 20-23
        {24, 20, -1},
        {12, 21, -1},              // a row below, without wide clicks
    };
    for (const Row &row : rows) {
        start();
        bool canceled = false;
        EXPECT_EQ(mouse(EVENT_MOUSE_DOWN, row.x, row.y, &canceled), -1);
        EXPECT_EQ(mouse(EVENT_MOUSE_UP, row.x, row.y, &canceled), row.chosen) << row.x << "," << row.y;
        EXPECT_FALSE(canceled) << "inside the window";
    }
}

// The flag extends the area by one row each way, so 19 to 21 hit and 22 misses.
TEST_F(ButtonTest, WideClickAcceptsTheRowsAboveAndBelow) {
    buttons[0].flags |= BUTTON_WIDE_CLICK;
    for (int y : {19, 20, 21}) {
        start();
        mouse(EVENT_MOUSE_DOWN, 12, y, nullptr);
        EXPECT_EQ(mouse(EVENT_MOUSE_UP, 12, y, nullptr), 0) << "row " << y;
    }
    start();
    mouse(EVENT_MOUSE_DOWN, 12, 22, nullptr);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 12, 22, nullptr), -1);
}

// A choice needs the press and the release on the same button. The second half runs without
// start(), so it also depends on the failed drag having cleared the held button.
TEST_F(ButtonTest, DraggingToAnotherButtonChoosesNothing) {
    start();
    bool canceled = false;
    mouse(EVENT_MOUSE_DOWN, 12, 20, &canceled);
    mouse(EVENT_MOUSE_ENTERED_CELL, 22, 20, &canceled);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 22, 20, &canceled), -1);
    EXPECT_EQ(state->buttonDepressed, -1);
    // Releasing back over the pressed one chooses it.
    mouse(EVENT_MOUSE_DOWN, 12, 20, &canceled);
    mouse(EVENT_MOUSE_ENTERED_CELL, 22, 20, &canceled);
    mouse(EVENT_MOUSE_ENTERED_CELL, 12, 20, &canceled);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 12, 20, &canceled), 0);
    EXPECT_FALSE(canceled);
}

// Three cases share one release position: with nothing held it cancels, with a null flag it does
// nothing, and with a button held it only lets go of that button.
TEST_F(ButtonTest, ReleaseOutsideTheWindowCancelsOnlyWhenAskedTo) {
    start();
    bool canceled = false;
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 80, 2, &canceled), -1);
    EXPECT_TRUE(canceled);
    start();
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 80, 2, nullptr), -1);  // no flag given: ignored
    start();
    canceled = false;
    mouse(EVENT_MOUSE_DOWN, 12, 20, &canceled);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 80, 2, &canceled), -1);
    EXPECT_FALSE(canceled) << "a held button is released instead";
}

// The mouse needs a button to be both enabled and drawn. Hotkeys do not check for enabled, so a
// caller can still receive the index of a disabled button.
TEST_F(ButtonTest, DisabledOrUndrawnButtonsIgnoreTheMouse) {
    buttons[0].flags &= ~BUTTON_ENABLED;
    buttons[1].flags &= ~BUTTON_DRAWN;
    start();
    mouse(EVENT_MOUSE_DOWN, 12, 20, nullptr);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 12, 20, nullptr), -1);
    mouse(EVENT_MOUSE_DOWN, 22, 20, nullptr);
    EXPECT_EQ(mouse(EVENT_MOUSE_UP, 22, 20, nullptr), -1);
    EXPECT_EQ(key('a', nullptr), 0) << "hotkeys still choose";
}

TEST_F(ButtonTest, InputLoopRunsScriptedKeysAndClicks) {
    // No button has x or q as a hotkey, so the loop must keep waiting. The click lands on
    // \"gamma\", columns 30 to 34, and its release is the event handed back.
    queueKeys("xq{click 32 20}");
    InputEvent last{};
    EXPECT_EQ(buttonInputLoop(buttons, 3, 5, 15, 40, 10, &last), 2);
    EXPECT_EQ(last.eventType, EVENT_MOUSE_UP);
    queueKeys("b");
    EXPECT_EQ(buttonInputLoop(buttons, 3, 5, 15, 40, 10, nullptr), 2);
    queueKeys("{esc}");
    EXPECT_EQ(buttonInputLoop(buttons, 3, 5, 15, 40, 10, nullptr), -1);
    // Zero closings shows that the queued input ended the loops, not a closed window.
    EXPECT_EQ(headlessWindowClosings(), 0);
}

// The labels must be on the screen while the loop waits for input, and row 20 must be blank again
// once it returns.
TEST_F(ButtonTest, ButtonsShowDuringTheLoopAndLeaveAfterwards) {
    queueKeys("a");
    buttonInputLoop(buttons, 3, 5, 15, 40, 10, nullptr);
    ASSERT_FALSE(screensAtInput.empty());
    std::string row = rowOf(screensAtInput[0], 20);
    EXPECT_EQ(columnOf(row, "alpha"), 10);
    EXPECT_EQ(columnOf(row, "beta"), 20);
    EXPECT_EQ(screenRow(20), "");
}

// The escape takes no columns, so \"k* and *\" measures 8 and its second star lands at 3 + 7 = 10.
// Stars use the symbol entries in turn: the first becomes the arrow, and the second finds a zero.
TEST_F(ButtonTest, LabelsDrawSymbolsForStarsAndSkipEscapes) {
    Button button;
    initializeButton(&button);
    std::snprintf(button.text, sizeof(button.text), "%sk* and *", escapeFor(yellow).c_str());
    button.symbol[0] = 0x2191;
    button.x = 3;
    button.y = 5;
    EXPECT_EQ(buttonPrintedLength(&button), 8);
    drawButton(&button, BUTTON_NORMAL, nullptr);
    // With a null buffer the button is drawn to the screen itself, and the draws must be committed
    // before headlessCell can see them.
    commitDraws();
    EXPECT_EQ(headlessCell(3, 5).character, 'k');
    EXPECT_EQ(headlessCell(4, 5).character, 0x2191);
    EXPECT_EQ(headlessCell(10, 5).character, '*') << "a zero symbol keeps the star";
    EXPECT_GE(headlessCell(3, 5).foreColor[0], 90);
    EXPECT_LE(headlessCell(3, 5).foreColor[2], 10) << "yellow from the escape";
}

TEST_F(ButtonTest, DisabledTextIsGrayAndUndrawnButtonsDrawNothing) {
    Button button;
    initializeButton(&button);
    std::strcpy(button.text, "x");
    button.x = 3;
    button.y = 5;
    // Without the gradient and with a black button, nothing but the disabled state affects the
    // text colour.
    button.flags &= ~(BUTTON_ENABLED | BUTTON_GRADIENT);
    button.buttonColor = black;
    drawButton(&button, BUTTON_NORMAL, nullptr);
    commitDraws();
    EXPECT_EQ(headlessCell(3, 5).foreColor[0], 50);
    button.flags &= ~BUTTON_DRAWN;
    // The button moves to an unused column, because the x drawn earlier is still at column 3.
    button.x = 30;
    drawButton(&button, BUTTON_NORMAL, nullptr);
    commitDraws();
    EXPECT_NE(headlessCell(30, 5).character, 'x');
}

// Columns 95 to 99 take the digits 0 to 4 and the other five are dropped.
TEST_F(ButtonTest, LabelsStopAtTheScreenEdge) {
    Button button;
    initializeButton(&button);
    std::strcpy(button.text, "0123456789");
    button.x = 95;
    button.y = 33;
    drawButton(&button, BUTTON_NORMAL, state->dbuf);  // must not write past column 99
    EXPECT_EQ(state->dbuf[99][33].character, '4');
}

// The value is 100 x sin(pi x position / length), truncated: one tenth of the way gives 30.9,
// hence 30. A length of zero returns 0 instead of dividing.
TEST(ButtonGradient, SmoothHiliteGradientIsAHalfSine) {
    EXPECT_EQ(smoothHiliteGradient(0, 10), 0);
    EXPECT_EQ(smoothHiliteGradient(5, 10), 100);
    EXPECT_EQ(smoothHiliteGradient(1, 10), 30);
    EXPECT_EQ(smoothHiliteGradient(10, 10), 0);
    EXPECT_EQ(smoothHiliteGradient(0, 0), 0);
}

// The box covers columns 40 to 49 and rows 10 to 14. Outside it the opacity is (95 - 10) /
// distance, where distance adds the column and row steps: the diagonal neighbour is at 2, and 85 /
// 2 = 42. From 29 steps on it is cut to 0, although 85 / 29 would still give 2.
TEST(WindowShading, OpacityFadesWithDistanceFromTheBox) {
    auto dbuf = std::make_unique<ButtonState>();  // any whole-screen buffer will do
    rectangularShading(40, 10, 10, 5, &interfaceBoxColor, 95, dbuf->dbuf);
    struct Row {
        int x;
        int y;
        int opacity;
    };
    const Row rows[] = {
        {40, 10, 95}, {49, 14, 95},  // inside
        {39, 12, 85}, {50, 12, 85}, {45, 9, 85}, {45, 15, 85},  // one step out
        {38, 12, 42}, {39, 9, 42},   // two steps, also diagonally
        {37, 12, 28},                // three
        {40 - 28, 12, 3},
        {40 - 29, 12, 0},            // 29 steps and beyond
        {0, 33, 0},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(dbuf->dbuf[row.x][row.y].opacity, row.opacity) << row.x << "," << row.y;
    }
    // The shading colour is written even where the opacity is 0.
    EXPECT_EQ(dbuf->dbuf[0][0].backColorComponents[2], interfaceBoxColor.blue);
}

TEST(WindowShading, OpacityAboveAHundredIsCapped) {
    auto dbuf = std::make_unique<ButtonState>();
    rectangularShading(0, 0, 5, 5, &black, 120, dbuf->dbuf);
    EXPECT_EQ(dbuf->dbuf[2][2].opacity, 100);
}

using TextBoxTest = UiScreenTest;

// Without buttons there is nothing to choose, so the call returns at once and leaves the box on
// the screen. The buffer receives the earlier screen, which the caller can use to remove the box.
TEST_F(TextBoxTest, WithoutButtonsTheBoxIsShownAndMinusOneReturned) {
    auto saved = std::make_unique<ButtonState>();
    EXPECT_EQ(printTextBox("A plain box of text.", 30, 8, 20, &white, &interfaceBoxColor, saved->rbuf,
                           nullptr, 0),
              -1);
    EXPECT_EQ(columnOf(screenRow(8), "A plain box of text."), 30);
    EXPECT_EQ(saved->rbuf[30][8].character, ' ') << "the screen before the box was saved";
}

// Lines break at spaces: \"one two three\" would need 13 columns, while \"three four\" fills the
// width of 10 exactly and still fits.
TEST_F(TextBoxTest, LongTextWrapsWithinTheWidth) {
    auto saved = std::make_unique<ButtonState>();
    printTextBox("one two three four five six", 30, 8, 10, &white, &interfaceBoxColor, saved->rbuf,
                 nullptr, 0);
    EXPECT_EQ(screenRow(8).substr(30), "one two");
    EXPECT_EQ(screenRow(9).substr(30), "three four");
    EXPECT_EQ(screenRow(10).substr(30), "five six");
}

// Two labels of 17 columns cannot share a width of 25. Each is placed against the right edge with
// two columns to spare, at 30 + 25 - 19 = 36, and its own leading spaces put the visible text at
// 38. The first button row is two below the text in row 8, and the next is two below that.
TEST_F(TextBoxTest, ButtonsThatDoNotFitStartANewRowTwoLower) {
    Button choices[2];
    for (int i = 0; i < 2; i++) {
        initializeButton(&choices[i]);
        std::strcpy(choices[i].text, "  a wide button  ");  // 17 columns
        choices[i].hotkey[0] = 'a' + i;
    }
    queueKeys("b");
    auto saved = std::make_unique<ButtonState>();
    EXPECT_EQ(printTextBox("Pick.", 30, 8, 25, &white, &interfaceBoxColor, saved->rbuf, choices, 2), 1);
    ASSERT_EQ(screensAtInput.size(), 1u);
    EXPECT_EQ(columnOf(rowOf(screensAtInput[0], 10), "a wide button"), 30 + 25 - 19 + 2);
    EXPECT_EQ(columnOf(rowOf(screensAtInput[0], 12), "a wide button"), 30 + 25 - 19 + 2);
}

} // namespace
