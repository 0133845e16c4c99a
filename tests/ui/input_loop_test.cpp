// The event fetcher and the waits built on it, the movement-key tables, the
// bottom-row buttons, and the cursor, path preview, clicks and action menu
// of the input loop on drawn levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "support/message_escapes.h"
#include "support/scenario.h"
#include "ui/buttons.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// The fetcher tests talk to the headless console directly, without a game.
class EventFetcher : public ::testing::Test {
  protected:
    // The state, the console and the display buffer are globals shared by the tests of this
    // program, so each test starts by resetting them. currentConsole must point at the headless
    // console before the first fetch, because the events queued by the tests wait there.
    void SetUp() override {
        rogue = GameState{};
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        clearDisplayBuffer(displayBuffer);
    }
    // Flags such as isPlayback and events left unread by a test would otherwise reach the next one
    // through the same globals.
    void TearDown() override {
        resetHeadlessConsole();
        rogue = GameState{};
    }
    // A fatal assertion returns only from the function it stands in. If the keys cannot be parsed,
    // this helper ends and the test is marked as failed, but the calling test still runs on.
    static void queue(const char *keys) {
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    }
};

// Column 100 and row -1 are off the screen, while column 99 and row 33 are still on it, so the
// click checks that the bounds are not one cell too tight.
TEST_F(EventFetcher, DropsReleasesBeyondTheScreen) {
    // Both stray releases are queued ahead of the click, so the first fetch has to discard two
    // events before it can return the press.
    queueHeadlessEvent(InputEvent{.eventType = EVENT_MOUSE_UP, .param1 = 100, .param2 = 5,
                                  .controlKey = false, .shiftKey = false});
    queueHeadlessEvent(InputEvent{.eventType = EVENT_MOUSE_UP, .param1 = 5, .param2 = -1,
                                  .controlKey = false, .shiftKey = false});
    queue("{click 99 33}");
    InputEvent theEvent;
    nextQuelmoEvent(&theEvent, false, false, false);
    EXPECT_EQ(theEvent.eventType, EVENT_MOUSE_DOWN) << "the press of the click on the screen";
    nextQuelmoEvent(&theEvent, false, false, false);
    EXPECT_EQ(theEvent.eventType, EVENT_MOUSE_UP);
    EXPECT_EQ(theEvent.param1, 99);
    EXPECT_EQ(theEvent.param2, 33);
    // Four events went in and only two were handed out. An empty queue shows that the stray
    // releases were consumed and not put aside for later.
    EXPECT_EQ(headlessEventsQueued(), 0u);
}

// The flag is set by hand before the fetch, so finding it false afterwards can only be the work of
// nextQuelmoEvent. The key must still arrive unchanged.
TEST_F(EventFetcher, ClearsTheFlashRequest) {
    rogue.creaturesWillFlashThisTurn = true;
    queue("a");
    InputEvent theEvent;
    nextQuelmoEvent(&theEvent, false, false, false);
    EXPECT_FALSE(rogue.creaturesWillFlashThisTurn);
    EXPECT_EQ(theEvent.param1, 'a');
}

// The mouse events ahead of the q are used up, not put back. Callers that wait for a key therefore
// lose clicks made in the meantime.
TEST_F(EventFetcher, NextKeyPressSkipsMouseEvents) {
    queue("{click 30 10}{rclick 40 12}q");
    EXPECT_EQ(nextKeyPress(false), 'q');
    EXPECT_EQ(headlessEventsQueued(), 0u);
}

// A wait that ended at the press would leave two events, the release and the z, and the next wait
// would then end at once on the old release. Ending at the release leaves only the z for the
// second wait.
TEST_F(EventFetcher, WaitingForKeyOrClickEndsAtTheRelease) {
    queue("{click 30 10}z");
    waitForKeystrokeOrMouseClick();
    EXPECT_EQ(headlessEventsQueued(), 1u) << "the press and the release are used, the key is left";
    waitForKeystrokeOrMouseClick();
    EXPECT_EQ(headlessEventsQueued(), 0u);
}

// Two keys are queued and one call takes exactly one, leaving the b. With isPlayback set, this
// shows that the call reads the console and not a recording.
TEST_F(EventFetcher, DequeueTakesRealInputEvenDuringPlayback) {
    rogue.isPlayback = true;
    queue("ab");
    dequeueEvent();
    EXPECT_EQ(headlessEventsQueued(), 1u);
}

// The same unread key serves the last two pauses, so only the playback flags can turn the answer
// from true to false. The first pause runs on an empty queue and has nothing to report.
TEST_F(EventFetcher, PauseReportsWaitingInputExceptInFastPlayback) {
    EXPECT_FALSE(pauseQuelmo(10));
    queue("a");
    EXPECT_TRUE(pauseQuelmo(10));
    rogue.isPlayback = true;
    rogue.playbackFastForward = true;
    EXPECT_FALSE(pauseQuelmo(10)) << "a fast-forwarded playback never stops for input";
    EXPECT_EQ(headlessEventsQueued(), 1u) << "a pause does not take the input";
}

struct ShiftCase {
    int32_t key;
    int32_t stripped;
};

// The table holds the eight movement capitals, then keys that must come through unchanged: a
// letter already in lower case, capitals that are commands of their own, an arrow key, a symbol
// and zero.
TEST(MovementKeys, ShiftIsStrippedFromTheEightLettersOnly) {
    const ShiftCase cases[] = {
        {'B', 'b'}, {'H', 'h'}, {'J', 'j'}, {'K', 'k'}, {'L', 'l'}, {'N', 'n'}, {'U', 'u'}, {'Y', 'y'},
        {'b', 'b'}, {'Z', 'Z'}, {'A', 'A'}, {'Q', 'Q'}, {'S', 'S'}, {KEY_UP, KEY_UP}, {'~', '~'}, {0, 0},
    };
    for (const ShiftCase &c : cases) {
        // The function changes the key in place, so it gets a copy and the case keeps its original
        // key for the failure message.
        int32_t key = c.key;
        stripShiftFromMovementKeystroke(&key);
        EXPECT_EQ(key, c.stripped) << c.key;
    }
}

struct DirectionCase {
    int32_t key;
    int16_t direction;
};

// A capital H has no direction here, which means the lookup does not strip Shift itself. Code that
// wants shifted letters to count must call stripShiftFromMovementKeystroke first. The digits 5 and
// 0 name no direction either.
TEST(MovementKeys, LettersArrowsAndDigitsNameTheDirections) {
    const DirectionCase cases[] = {
        {'k', UP}, {'j', DOWN}, {'h', LEFT}, {'l', RIGHT}, {'y', UP_LEFT}, {'b', DOWN_LEFT}, {'u', UP_RIGHT},
        {'n', DOWN_RIGHT}, {KEY_UP, UP}, {KEY_DOWN, DOWN}, {KEY_LEFT, LEFT}, {KEY_RIGHT, RIGHT}, {'8', UP},
        {'2', DOWN}, {'4', LEFT}, {'6', RIGHT}, {'7', UP_LEFT}, {'1', DOWN_LEFT}, {'9', UP_RIGHT},
        {'3', DOWN_RIGHT}, {'5', NO_DIRECTION}, {'0', NO_DIRECTION}, {'H', NO_DIRECTION}, {'z', NO_DIRECTION},
    };
    for (const DirectionCase &c : cases) {
        EXPECT_EQ(directionOfMovementKey(c.key), c.direction) << c.key;
    }
}

// The label is compared without its colour escapes, blanks included, since the blanks are part of
// the button's width. Unused hotkey places hold 0 and are checked too, so an extra hotkey among
// the first three fails the test.
struct MenuButtonCase {
    const char *label;
    int16_t x;
    int32_t hotkeys[3];
};

// The parameter is a reference to an array of exactly MENU_BUTTON_COUNT, so a table declared with
// another size does not compile. The buttons depend on the global state, so a test must set
// rogue.isPlayback before calling this.
void expectMenuButtons(const MenuButtonCase (&expected)[MENU_BUTTON_COUNT]) {
    auto state = std::make_unique<ButtonState>();
    Button buttons[MENU_BUTTON_COUNT];
    initializeMenuButtons(state.get(), buttons);
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
        EXPECT_EQ(withoutEscapes(buttons[i].text), expected[i].label) << i;
        EXPECT_EQ(buttons[i].x, expected[i].x) << i;
        EXPECT_EQ(buttons[i].y, SCREEN_HEIGHT - 1) << i;
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(buttons[i].hotkey[k], expected[i].hotkeys[k]) << i << " hotkey " << k;
        }
    }
}

// The columns follow from the visible labels: Explore starts at 21 and is 13 characters wide with
// its blanks, so Rest starts at 21 + 13 + 2 = 36, and Search at 36 + 14 + 2 = 52. Escapes in the
// text add nothing to the width.
TEST_F(EventFetcher, BottomRowButtonsOfPlay) {
    // Each starts two columns after the previous one's label.
    const MenuButtonCase expected[MENU_BUTTON_COUNT] = {
        {"   Explore   ", 21, {'x', 'X', 0}},
        {"   Rest (z)   ", 36, {'z', 0, 0}},
        {"  Search (s)  ", 52, {'s', 0, 0}},
        {"    Menu    ", 68, {0, 0, 0}},
        {"   Inventory   ", 82, {'i', 'I', 0}},
    };
    expectMenuButtons(expected);
    // The hotkey letter is yellow and the rest white.
    auto state = std::make_unique<ButtonState>();
    Button buttons[MENU_BUTTON_COUNT];
    initializeMenuButtons(state.get(), buttons);
    // These indices count the raw text with its escapes. Three blanks and the E fill 0 to 3, an
    // escape fills 4 to 7, the x is at 8, and the next escape starts at 9 to change the colour
    // back.
    EXPECT_EQ(buttons[0].text[4], COLOR_ESCAPE);
    EXPECT_EQ(buttons[0].text[8], 'x');
    EXPECT_EQ(buttons[0].text[9], COLOR_ESCAPE);
}

// Setting isPlayback alone is enough to swap the first three buttons. Their wider labels push the
// last two to the right: Next Turn starts at 59 and is 15 wide, so Menu moves from 68 to 59 + 15 +
// 2 = 76.
TEST_F(EventFetcher, BottomRowButtonsOfAPausedPlayback) {
    rogue.isPlayback = true;
    const MenuButtonCase expected[MENU_BUTTON_COUNT] = {
        {" Unpause (space) ", 21, {' ', 0, 0}},
        {"Omniscience (tab)", 40, {KEY_TAB, 0, 0}},
        {" Next Turn (l) ", 59, {'l', KEY_RIGHT, '6'}},
        {"    Menu    ", 76, {0, 0, 0}},
        {"   Inventory   ", 90, {'i', 'I', 0}},
    };
    expectMenuButtons(expected);
}

// ---------------------------------------------------------------------------
// The loop on drawn levels.

constexpr const char *hall = R"(
###################
#.................#
#.@...............#
#.................#
###################)";

// The target lies ten cells away on the player's own row, so one step along the path changes only
// the column. One turn must pass, not ten.
TEST(InputLoop, ControlClickTakesOneStepAlongThePath) {
    Scenario game(hall);
    const Pos start = game.find('@');
    const Pos far = {static_cast<int16_t>(start.x + 10), start.y};
    ASSERT_TRUE(game.press(clickOnMap(far, true).c_str())); // {C-click X Y}
    EXPECT_EQ(player.loc.x, start.x + 1);
    EXPECT_EQ(player.loc.y, start.y);
    EXPECT_EQ(rogue.playerTurnNumber, 1u);
}

// The first click only puts the cursor on the cell, and the second, on the same cell, confirms it.
// The count of one turn proves that the first click did not move the player. The cell is diagonal
// to the player, so the step is too.
TEST(InputLoop, ClickingTheCursorCellNextToThePlayerStepsThere) {
    Scenario game(hall);
    const Pos start = game.find('@');
    const Pos next = {static_cast<int16_t>(start.x + 1), static_cast<int16_t>(start.y + 1)};
    ASSERT_TRUE(game.press((clickOnMap(next) + clickOnMap(next)).c_str()));
    EXPECT_EQ(player.loc.x, next.x);
    EXPECT_EQ(player.loc.y, next.y);
    EXPECT_EQ(rogue.playerTurnNumber, 1u);
}

TEST(InputLoop, PathPreviewFollowsTheCursorAndEscapeClearsIt) {
    Scenario game(hall);
    const Pos start = game.find('@');
    const Pos target = {static_cast<int16_t>(start.x + 6), static_cast<int16_t>(start.y - 1)};
    ASSERT_TRUE(game.press(clickOnMap(target).c_str()));
    // The whole map is counted, so marks left anywhere off the path would show as well. Diagonal
    // steps cost the same as straight ones: six columns and one row away makes six steps, and the
    // player's own cell is not marked.
    int inPath = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            inPath += (pmap[x][y].flags & IN_PATH) ? 1 : 0;
        }
    }
    EXPECT_EQ(inPath, 6) << "a king's path of six cells, the target included";
    EXPECT_TRUE(pmap[target.x][target.y].flags & IN_PATH);
    EXPECT_FALSE(pmap[start.x][start.y].flags & IN_PATH);
    ASSERT_TRUE(game.press("{esc}"));
    // A column of -1 means that the cursor is on no cell.
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            EXPECT_FALSE(pmap[x][y].flags & IN_PATH) << x << ", " << y;
        }
    }
    EXPECT_EQ(rogue.playerTurnNumber, 0u);
}

TEST(InputLoop, KeyboardCursorConfirmedWithReturnTravels) {
    Scenario game(hall);
    const Pos start = game.find('@');
    // Return shows the cursor on the player, l moves it, Return travels.
    ASSERT_TRUE(game.press("{ret}llll"));
    EXPECT_EQ(rogue.cursorLoc.x, start.x + 4);
    // While the cursor is shown, l moves the cursor and not the player. Only the second Return
    // spends turns, one for each of the four cells.
    EXPECT_EQ(player.loc.x, start.x);
    ASSERT_TRUE(game.press("{ret}"));
    EXPECT_EQ(player.loc.x, start.x + 4);
    EXPECT_EQ(player.loc.y, start.y);
    EXPECT_EQ(rogue.playerTurnNumber, 4u);
}

// From the start, L goes five columns right and H brings the cursor back. Each further H would
// pass the left edge and is refused whole: the cursor stays in its column and is not moved to the
// edge instead.
TEST(InputLoop, ShiftMovesTheKeyboardCursorFiveCells) {
    Scenario game(hall);
    const Pos start = game.find('@');
    ASSERT_TRUE(game.press("{ret}L"));
    EXPECT_EQ(rogue.cursorLoc.x, start.x + 5);
    ASSERT_TRUE(game.press("H"));
    EXPECT_EQ(rogue.cursorLoc.x, start.x) << "five back";
    ASSERT_TRUE(game.press("HHH"));
    EXPECT_EQ(rogue.cursorLoc.x, start.x) << "a move that would leave the map is not made";
}

// The depth check between the two presses separates pointing from travelling. Without it, a first
// press that went straight down could pass unnoticed.
TEST(InputLoop, StairsKeyWithTheCursorOnTheStairsConfirms) {
    Scenario game(R"(
#########
#.@...>.#
#########)");
    const Pos stairs = game.find('>');
    ASSERT_TRUE(game.press(">"));
    EXPECT_EQ(rogue.cursorLoc.x, stairs.x) << "the first > points at the stairs";
    EXPECT_EQ(rogue.depth, 1);
    ASSERT_TRUE(game.press(">"));
    EXPECT_EQ(rogue.depth, 2) << "the second walks there and down";
    EXPECT_EQ(rogue.deepestDepth, 2);
}

// The drawn level has no up stairs, so the key has nowhere to point. It answers with a message and
// spends no turn.
TEST(InputLoop, UnknownUpStairsSayNoWayUp) {
    Scenario game(R"(
#########
#.@.....#
#########)");
    ASSERT_TRUE(game.press("<"));
    EXPECT_TRUE(game.messageShown("I see no way up."));
    EXPECT_EQ(rogue.playerTurnNumber, 0u);
}

TEST(InputLoop, ExploringASmallRoomEndsWithNothingLeft) {
    Scenario game(R"(
#########
#.@.....#
#.......#
#########)");
    // One x need not finish the room, so the key is repeated until the message shows. The limit of
    // ten keeps a run that never finishes from looping forever.
    for (int i = 0; i < 10 && !game.messageShown("I see no path for further exploration."); i++) {
        ASSERT_TRUE(game.press("x"));
    }
    EXPECT_TRUE(game.messageShown("I see no path for further exploration."));
}

TEST(InputLoop, ActionMenuListsItsEntriesAndItsToggleStaysOpen) {
    Scenario game(hall);
    const std::string openMenu = clickOnButton("Menu");
    ASSERT_FALSE(openMenu.empty());
    ASSERT_TRUE(game.press(openMenu.c_str()));

    const char *entries[] = {
        "Z: Rest until better", "A: Autopilot", "&: Easy mode", "S: Suspend game and quit",
        "O: Open suspended game", "V: View saved recording", "\\: [ ] Hide color effects",
        "]: [ ] Display stealth range", "D: Discovered items", "~: View dungeon seed", "?: Help",
        "Q: Quit without saving",
    };
    const std::string screen = game.screenText();
    // Each entry must be found further on in the screen text than the one before. The position
    // advances only when an entry is found, so one missing entry does not make the later ones fail
    // as out of order.
    size_t previous = 0;
    for (const char *entry : entries) {
        const size_t at = screen.find(entry);
        EXPECT_NE(at, std::string::npos) << entry << "\n" << screen;
        if (at != std::string::npos) {
            EXPECT_GT(at, previous) << entry << " is out of order";
            previous = at;
        }
    }
    EXPECT_NE(screen.find("---"), std::string::npos);

    ASSERT_TRUE(game.press("]"));
    EXPECT_TRUE(rogue.displayStealthRangeMode);
    // The box now reads [X], so the menu was redrawn after the toggle and is still open. The ~
    // pressed next is therefore chosen from the menu, and turn #0 in its message shows that no
    // turn has passed.
    EXPECT_NE(game.screenText().find("]: [X] Display stealth range"), std::string::npos) << game.screenText();
    ASSERT_TRUE(game.press("~"));
    EXPECT_TRUE(game.messageShown("Dungeon seed #1; turn #0")) << "a menu choice runs its key";
}

TEST(InputLoop, EasyModeLeavesTheMenuOnceOn) {
    Scenario game(hall);
    rogue.easyMode = true;
    const std::string openMenu = clickOnButton("Menu");
    ASSERT_FALSE(openMenu.empty());
    ASSERT_TRUE(game.press(openMenu.c_str()));
    // An entry is also absent when no menu is open. Finding the last entry first makes the check
    // for the missing one mean something.
    ASSERT_NE(game.screenText().find("Q: Quit without saving"), std::string::npos)
        << "the menu is open:\n" << game.screenText();
    EXPECT_EQ(game.screenText().find("&: Easy mode"), std::string::npos);
    ASSERT_TRUE(game.press("{esc}"));
}

TEST(InputLoop, BottomButtonsActLikeTheirKeys) {
    Scenario game(hall);
    const std::string rest = clickOnButton("Rest");
    ASSERT_FALSE(rest.empty());
    ASSERT_TRUE(game.press(rest.c_str()));
    EXPECT_EQ(rogue.playerTurnNumber, 1u) << "the Rest button rests once";
}

// Entered with isPlayback set, the loop is the examine mode of a paused
// playback: keys go to the playback controls, not to the game's commands.
TEST(InputLoopExamineMode, KeysGoToThePlaybackControlsAndPlaybackStaysOn) {
    // This test sets the game up without a Scenario because it enters the loop itself. It must
    // therefore also put back the console, the state and the file path's file at the end.
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    rogue = GameState{};
    snprintf(currentFilePath, PATH_MAX_LENGTH, "%s", "examine.quelmosave");
    initializeRogue(3);
    // The level must be started before the player's position is read, as the position is compared
    // after the loop.
    startLevel(rogue.depth, 1);
    const Pos start = player.loc;
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("zzhjs", &error)) << error;
    // The flag is set only once the level stands, right before the loop. In ordinary play the
    // queued keys would rest, step and search, so an unchanged turn count and position show that
    // none of them became a command.
    rogue.isPlayback = true;
    rogue.playbackPaused = true;
    mainInputLoop(); // until the queue runs dry: a closed window
    EXPECT_TRUE(rogue.isPlayback) << "restored on the way out";
    EXPECT_EQ(rogue.playerTurnNumber, 0u) << "no command of the game ran";
    EXPECT_EQ(player.loc.x, start.x);
    EXPECT_EQ(player.loc.y, start.y);
    EXPECT_NE(headlessScreenLines()[SCREEN_HEIGHT - 1].find("Unpause (space)"), std::string::npos)
        << headlessScreenLines()[SCREEN_HEIGHT - 1];
    // The loop hands isPlayback back as it found it, so the test clears the flag itself before
    // freeing the game.
    rogue.isPlayback = false;
    freeEverything();
    // The result is ignored, so it is no failure if no file of that name exists.
    remove(currentFilePath);
    resetHeadlessConsole();
    rogue = GameState{};
}

} // namespace
