// The title menu on the headless console: each key and button sets its game
// mode, Control turns the first button into the custom game and back, a
// closed window quits, --no-menu starts a game, the screen shows the burning
// title with its buttons; and, through the junction, the daily game and the
// custom game are the games the menu names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "shell/title_flames.h"
#include "shell/title_menu.h"
#include "support/screen_spy.h"

namespace {

using screenspy::screensAtWaits;

class TitleMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        screenspy::useScreenSpy();
        noMenu = false;
        rogue.pendingGameMode = NEXT_GAME_NONE;
        rogue.gameEnded = false;
        rogue.isPlayback = false;
        rogue.playbackFastForward = false;
        rogue.currentRNG = RNG_SUBSTANTIVE;
    }
    void TearDown() override {
        resetHeadlessConsole();
        noMenu = false;
    }
    static void press(const char *keys) {
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    }
    static InputEvent mouseMove(bool control) {
        return InputEvent{.eventType = EVENT_MOUSE_ENTERED_CELL, .param1 = 1, .param2 = 1, .controlKey = control,
                          .shiftKey = false};
    }
    // The first button's label as the screen showed it at each wait.
    static std::vector<std::string> firstButtonAtWaits() {
        std::vector<std::string> labels;
        for (const auto &screen : screensAtWaits) {
            labels.push_back(screen[21].size() > 77 ? screen[21].substr(77) : "");
        }
        return labels;
    }
};

struct MenuChoice {
    const char *keys;
    NGCommand mode;
};

void PrintTo(const MenuChoice &c, std::ostream *os) { *os << c.keys; }

class TitleMenuChoice : public TitleMenu, public ::testing::WithParamInterface<MenuChoice> {};

TEST_P(TitleMenuChoice, SetsTheMode) {
    press(GetParam().keys);
    titleMenu();
    EXPECT_EQ(rogue.pendingGameMode, GetParam().mode);
    EXPECT_EQ(headlessEventsQueued(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, TitleMenuChoice,
    ::testing::Values(MenuChoice{"n", NEXT_GAME_NEW}, MenuChoice{"N", NEXT_GAME_NEW},
                      MenuChoice{"d", NEXT_GAME_DAILY}, MenuChoice{"D", NEXT_GAME_DAILY},
                      MenuChoice{"o", NEXT_GAME_OPEN_SAVED}, MenuChoice{"O", NEXT_GAME_OPEN_SAVED},
                      MenuChoice{"v", NEXT_GAME_VIEW_RECORDING}, MenuChoice{"V", NEXT_GAME_VIEW_RECORDING},
                      MenuChoice{"h", NEXT_GAME_HIGH_SCORES}, MenuChoice{"H", NEXT_GAME_HIGH_SCORES},
                      MenuChoice{"q", NEXT_GAME_QUIT}, MenuChoice{"Q", NEXT_GAME_QUIT},
                      // Control with a hotkey: only the first button turns custom.
                      MenuChoice{"{C-n}", NEXT_GAME_NEW_WITH_SEED}, MenuChoice{"{C-N}", NEXT_GAME_NEW_WITH_SEED},
                      MenuChoice{"{C-d}", NEXT_GAME_DAILY},
                      // Keys of no button are ignored.
                      MenuChoice{"x{esc} 7d", NEXT_GAME_DAILY},
                      // Clicks on the labels (rows 21, 23, ... 31 from column 77) ...
                      MenuChoice{"{click 80 21}", NEXT_GAME_NEW}, MenuChoice{"{click 96 25}", NEXT_GAME_OPEN_SAVED},
                      MenuChoice{"{click 77 27}", NEXT_GAME_VIEW_RECORDING},
                      MenuChoice{"{click 85 31}", NEXT_GAME_QUIT},
                      // ... and a row beside one, which counts for the first button there.
                      MenuChoice{"{click 85 22}", NEXT_GAME_NEW}, MenuChoice{"{click 85 30}", NEXT_GAME_HIGH_SCORES},
                      MenuChoice{"{click 85 32}", NEXT_GAME_QUIT},
                      MenuChoice{"{C-click 80 21}", NEXT_GAME_NEW_WITH_SEED},
                      // A click beside the buttons cancels nothing: the menu stays.
                      MenuChoice{"{click 76 21}{click 97 23}{click 10 10}h", NEXT_GAME_HIGH_SCORES}));

TEST_F(TitleMenu, ForgetsAnyPendingFileAndSeed) {
    strcpy(rogue.pendingGamePath, "old.quelmorec");
    rogue.pendingGameSeed = 1234;
    press("n");
    titleMenu();
    EXPECT_STREQ(rogue.pendingGamePath, "");
    EXPECT_EQ(rogue.pendingGameSeed, 0u);
}

TEST_F(TitleMenu, ClosingTheWindowQuits) {
    press("x"); // no button's key; then the window closes
    titleMenu();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_GE(headlessWindowClosings(), 1);
}

TEST_F(TitleMenu, NoMenuStartsANewGameWithoutWaiting) {
    noMenu = true;
    titleMenu();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
    EXPECT_TRUE(screensAtWaits.empty());
}

TEST_F(TitleMenu, HoldingControlTurnsTheFirstButtonCustomAndReleasingTurnsItBack) {
    holdHeadlessModifiers(false, true);
    queueHeadlessEvent(mouseMove(true));
    queueHeadlessEvent(mouseMove(false));
    press("n");
    titleMenu();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NEW);
    const std::vector<std::string> labels = firstButtonAtWaits();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], " New Game (custom)");
    EXPECT_EQ(labels[1], " New Game (custom)");
    EXPECT_EQ(labels[2], "      New Game");
}

TEST_F(TitleMenu, ShowsTheBurningTitleWithItsButtonsAndVersion) {
    press("q");
    titleMenu();
    ASSERT_EQ(screensAtWaits.size(), 1u);
    const std::vector<std::string> &screen = screensAtWaits[0];
    const char *labels[] = {"New Game", "Daily Game", "Open Game", "View Recording", "High Scores", "Quit"};
    for (int i = 0; i < 6; i++) {
        const std::string &row = screen[21 + 2 * i];
        ASSERT_GE(row.size(), 78u);
        EXPECT_NE(row.substr(77).find(labels[i]), std::string::npos) << row;
    }
    EXPECT_EQ(screen[33].substr(95), "1.7.5");
    // The hot letter is coloured apart from the rest of its label.
    const HeadlessCell &hot = headlessCell(77 + 6, 21);
    const HeadlessCell &plain = headlessCell(77 + 7, 21);
    EXPECT_EQ(hot.character, 'N');
    EXPECT_NE(hot.foreColor[2], plain.foreColor[2]);
    // The letters are black holes in the fire; the fire burns around them.
    int inkSeen = 0;
    int burning = 0;
    for (int k = 0; k < TITLE_PICTURE_ROWS; k++) {
        for (int j = 0; j < TITLE_PICTURE_COLUMNS; j++) {
            const int c = j + TITLE_PICTURE_LEFT;
            const int r = k + TITLE_PICTURE_TOP;
            if (c >= 70) {
                continue; // the buttons' shade falls here
            }
            const HeadlessCell &cell = headlessCell(c, r);
            const int back = cell.backColor[0] + cell.backColor[1] + cell.backColor[2];
            if (titlePicture[k][j] == '#') {
                EXPECT_EQ(back, 0) << c << "," << r;
                inkSeen++;
            } else {
                burning += back > 0;
            }
        }
    }
    EXPECT_GT(inkSeen, 300);
    EXPECT_GT(burning, 300);
    int bottomBurning = 0;
    for (int c = 0; c < 70; c++) {
        const HeadlessCell &cell = headlessCell(c, 32);
        bottomBurning += cell.backColor[0] > 10;
    }
    EXPECT_EQ(bottomBurning, 70);
}

TEST_F(TitleMenu, KeepsTheGameStreamSelected) {
    press("n");
    titleMenu();
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
}

// Through the junction: what the menu chose is the game that starts.
class TitleMenuThroughTheJunction : public TitleMenu {
  protected:
    void SetUp() override {
        TitleMenu::SetUp();
        previousGameSeed = 0;
        rogue.pendingGamePath[0] = '\0';
        rogue.pendingGameSeed = 0;
        currentFilePath[0] = '\0';
    }
    void TearDown() override {
        remove("LastGame.quelmosave");
        TitleMenu::TearDown();
    }
};

TEST_F(TitleMenuThroughTheJunction, TheDailyGameIsTheGameOfTheDate) {
    press("d");
    const uint32_t today = dailySeedForToday();
    mainQuelmoJunction(); // the game waits for a key, finds the window closed and quits
    const uint32_t todayAfter = dailySeedForToday();
    EXPECT_TRUE(previousGameSeed == today || previousGameSeed == todayAfter) << previousGameSeed;
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
}

TEST_F(TitleMenuThroughTheJunction, TheCustomGameAsksForItsSeed) {
    press("{C-n}1234{ret}");
    mainQuelmoJunction();
    EXPECT_EQ(previousGameSeed, 1234u);
}

TEST_F(TitleMenuThroughTheJunction, QuitEndsTheJunction) {
    press("q");
    mainQuelmoJunction();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_EQ(previousGameSeed, 0u);
    EXPECT_EQ(headlessWindowClosings(), 0); // it quit by its button, not by a closed window
}

} // namespace
