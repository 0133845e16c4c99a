// Every command key pressed on a fresh game of seed 1, one test per group of
// keys: the game survives, the screen stays consistent with the map, and the
// keys do what the command table says (or, for commands whose own parts are
// still stand-ins, at least take no time).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

// Seed 1's first depth without its monsters, which would stop travel.
class FreshGame : public ::testing::Test {
  protected:
    Scenario game{GeneratedGame{1}};
    FreshGame() { removeLevelMonsters(); }

    void expectConsistent(const char *keys) {
        EXPECT_EQ(game.screenInconsistency(), "") << "after " << keys;
    }

    // Presses the key of a question, which must be asked, then the answer;
    // neither may move the player nor spend time.
    void expectQuestionAnsweredWithoutTime(const char *key, const char *question, const char *answer) {
        const Pos start = player.loc;
        const uint32_t turns = rogue.playerTurnNumber;
        ASSERT_TRUE(game.press(key));
        EXPECT_NE(game.screenText().find(question), std::string::npos) << key << " asks:\n" << game.screenText();
        expectNoTime(answer);
        EXPECT_EQ(rogue.playerTurnNumber, turns) << key << answer;
        EXPECT_EQ(player.loc.x, start.x) << key << answer;
        EXPECT_EQ(player.loc.y, start.y) << key << answer;
    }

    // Presses keys that must not move the player nor spend time.
    void expectNoTime(const char *keys) {
        const Pos start = player.loc;
        const uint32_t turns = rogue.playerTurnNumber;
        ASSERT_TRUE(game.press(keys));
        EXPECT_FALSE(game.gameEnded()) << keys;
        EXPECT_EQ(rogue.playerTurnNumber, turns) << keys;
        EXPECT_EQ(player.loc.x, start.x) << keys;
        EXPECT_EQ(player.loc.y, start.y) << keys;
        expectConsistent(keys);
    }
};

bool isOpen(int16_t x, int16_t y) {
    return isInMap(x, y) && !cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) && !(pmap[x][y].flags & HAS_MONSTER);
}

TEST_F(FreshGame, MovementKeysStepWhereTheWayIsOpen) {
    const char *keysByDirection[] = {"k", "j", "h", "l", "y", "b", "u", "n"};
    const char *otherKeys[][2] = {{"{up}", "8"}, {"{down}", "2"}, {"{left}", "4"}, {"{right}", "6"},
                                  {"7", "7"},    {"1", "1"},      {"9", "9"},      {"3", "3"}};
    int stepsTaken = 0;
    for (int round = 0; round < 3; round++) {
        for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
            for (const char *keys : {keysByDirection[dir], otherKeys[dir][round % 2]}) {
                const Pos start = player.loc;
                const int16_t x = static_cast<int16_t>(start.x + nbDirs[dir][0]);
                const int16_t y = static_cast<int16_t>(start.y + nbDirs[dir][1]);
                const bool cornerCut = stepCutsACorner(start, static_cast<int16_t>(dir));
                const bool stairs = (x == rogue.upLoc.x && y == rogue.upLoc.y) || (x == rogue.downLoc.x && y == rogue.downLoc.y);
                const bool expectStep = isOpen(x, y) && !cornerCut && !stairs;
                const uint32_t turns = rogue.playerTurnNumber;
                ASSERT_TRUE(game.press(keys));
                if (expectStep) {
                    EXPECT_EQ(player.loc.x, x) << keys;
                    EXPECT_EQ(player.loc.y, y) << keys;
                    EXPECT_EQ(rogue.playerTurnNumber, turns + 1) << keys;
                    stepsTaken++;
                } else if (!stairs) {
                    EXPECT_EQ(player.loc.x, start.x) << keys;
                    EXPECT_EQ(player.loc.y, start.y) << keys;
                }
            }
        }
    }
    EXPECT_GT(stepsTaken, 4) << "seed 1 should leave room to walk around the start";
    expectConsistent("the movement keys");
}

TEST_F(FreshGame, RestKeysSpendOneTurnEach) {
    for (const char *keys : {"z", ".", "5"}) {
        const uint32_t turns = rogue.playerTurnNumber;
        const Pos start = player.loc;
        ASSERT_TRUE(game.press(keys));
        EXPECT_EQ(rogue.playerTurnNumber, turns + 1) << keys;
        EXPECT_EQ(player.loc.x, start.x);
        EXPECT_EQ(player.loc.y, start.y);
    }
    expectConsistent("z . 5");
}

TEST_F(FreshGame, SearchAndLongRestSpendSeveralTurns) {
    uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("s"));
    EXPECT_GE(rogue.playerTurnNumber, turns + 5) << "a search runs for five turns";
    turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("Z"));
    EXPECT_GT(rogue.playerTurnNumber, turns);
    EXPECT_FALSE(game.gameEnded());
    expectConsistent("s Z");
}

// Escape answers no to a question exploring may ask on the way (a chasm
// edge, say) and otherwise only hides the cursor.
TEST_F(FreshGame, ExploreFirstShowsTheWayThenWalksIt) {
    const Pos start = player.loc;
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("x"));
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "the first x only proposes the destination";
    EXPECT_TRUE(isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y));
    EXPECT_FALSE(rogue.cursorMode);
    ASSERT_TRUE(game.press("x{esc}"));
    EXPECT_GT(rogue.playerTurnNumber, turns);
    EXPECT_TRUE(player.loc.x != start.x || player.loc.y != start.y);
    EXPECT_FALSE(rogue.automationActive);
    expectConsistent("x x");
}

TEST_F(FreshGame, FastExploreAndAutopilotRunWithoutTrouble) {
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("{C-x}{C-x}{esc}"));
    EXPECT_GT(rogue.playerTurnNumber, turns);
    ASSERT_TRUE(game.press("A{esc}"));
    ASSERT_TRUE(game.press("{C-A}{esc}"));
    if (!game.gameEnded() && !rogue.gameOverStarted) { // the autopilot may walk the player to its death
        EXPECT_FALSE(rogue.autoPlayingLevel);
        EXPECT_FALSE(rogue.automationActive);
        expectConsistent("C-x A C-A");
    }
}

// Each item command asks for its item in the inventory window (or shows its
// screen); cancelling takes no time.
TEST_F(FreshGame, ItemKeysCancelledTakeNoTime) {
    for (const char *keys : {"i{esc}", "a{esc}", "e{esc}", "r{esc}", "d{esc}", "t{esc}", "c{esc}", "R{esc}", "D{esc}"}) {
        expectNoTime(keys);
    }
}

TEST_F(FreshGame, DownStairsUnknownSaysSo) {
    ASSERT_FALSE(pmap[rogue.downLoc.x][rogue.downLoc.y].flags & (DISCOVERED | MAGIC_MAPPED))
        << "seed 1 starts out of sight of the way down";
    expectNoTime(">");
    EXPECT_TRUE(game.messageShown("I see no way down."));
}

TEST_F(FreshGame, UpStairsTwiceWalksToTheSealedExit) {
    ASSERT_TRUE(pmap[rogue.upLoc.x][rogue.upLoc.y].flags & DISCOVERED);
    expectNoTime("<");
    EXPECT_EQ(rogue.cursorLoc.x, rogue.upLoc.x) << "the first < points the way";
    EXPECT_EQ(rogue.cursorLoc.y, rogue.upLoc.y);
    ASSERT_TRUE(game.press("<"));
    EXPECT_TRUE(game.messageShown("The dungeon exit is magically sealed!"));
    EXPECT_EQ(rogue.depth, 1);
    EXPECT_FALSE(game.gameEnded());
    expectConsistent("< <");
}

TEST_F(FreshGame, ReturnShowsTheCursorWhichTheMovementKeysThenMove) {
    const Pos start = player.loc;
    expectNoTime("{ret}");
    EXPECT_TRUE(rogue.cursorMode);
    EXPECT_EQ(rogue.cursorLoc.x, start.x);
    EXPECT_EQ(rogue.cursorLoc.y, start.y);
    expectNoTime("hh");
    EXPECT_EQ(rogue.cursorLoc.x, start.x - 2) << "with the cursor shown, h moves the cursor";
    expectNoTime("{esc}");
    EXPECT_FALSE(rogue.cursorMode);
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    // Tab puts the cursor on the first thing the sidebar lists after the
    // player (its details shown over the map until Escape).
    expectNoTime("{tab}{esc}");
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press("{tab}"));
    EXPECT_EQ(rogue.playerTurnNumber, turns);
    Pos firstListed = {-1, -1};
    for (const Pos &loc : rogue.sidebarLocationList) {
        if (isInMap(loc.x, loc.y) && (loc.x != player.loc.x || loc.y != player.loc.y)) {
            firstListed = loc;
            break;
        }
    }
    EXPECT_EQ(rogue.cursorLoc.x, firstListed.x);
    EXPECT_EQ(rogue.cursorLoc.y, firstListed.y);
    expectNoTime("{esc}");
}

TEST_F(FreshGame, SeedAndScreensAndKeysThatDoNothing) {
    expectNoTime("~");
    EXPECT_TRUE(game.messageShown("Dungeon seed #1; turn #0"));
    expectNoTime("M ");
    expectNoTime("0{esc}"); // 0 is Tab: the cursor and a details box until Escape
    expectNoTime("/");
    expectNoTime("Wq!{del}{enter}");
}

TEST_F(FreshGame, TogglesFlipAndSayWhichWay) {
    expectNoTime("\\");
    EXPECT_TRUE(rogue.colorEffectsDisabled);
    EXPECT_TRUE(game.messageShown("Color effects disabled. Press '\\' again to enable."));
    expectNoTime("\\");
    EXPECT_FALSE(rogue.colorEffectsDisabled);
    EXPECT_TRUE(game.messageShown("Color effects enabled. Press '\\' again to disable."));
    expectNoTime("]");
    EXPECT_TRUE(rogue.displayStealthRangeMode);
    EXPECT_TRUE(game.messageShown("Stealth range displayed. Press ']' again to hide."));
    expectNoTime("]");
    EXPECT_FALSE(rogue.displayStealthRangeMode);
    EXPECT_TRUE(game.messageShown("Stealth range hidden. Press ']' again to display."));
    expectNoTime("&");
}

// The capital N is Shift with n before it is anything else, so it runs down
// and to the right like {S-n}; the new-game row of the command table is
// never reached from the keyboard.
TEST_F(FreshGame, CapitalNRunsLikeShiftN) {
    const Pos start = player.loc;
    ASSERT_TRUE(game.press("N"));
    EXPECT_FALSE(game.gameEnded());
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NONE);
    const int16_t moved = static_cast<int16_t>(player.loc.x - start.x);
    EXPECT_EQ(player.loc.y - start.y, moved) << "along the down-right diagonal";
    EXPECT_EQ(rogue.playerTurnNumber, static_cast<uint32_t>(moved));
}

// The chooser of saved games lists this game's own recording and is left with
// Escape; with no recording to view, the chooser says so and the message is
// acknowledged.
TEST_F(FreshGame, OpenAndViewWithNothingChosenStayInTheGame) {
    expectNoTime("O{esc}");
    expectNoTime("V{ret}");
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NONE);
}

TEST_F(FreshGame, SuspendAnsweredNoKeepsPlaying) {
    expectQuestionAnsweredWithoutTime("S", "Suspend this game?", "n");
}

TEST_F(FreshGame, QuitAsksAndAnsweredYesEndsTheGame) {
    expectQuestionAnsweredWithoutTime("Q", "Quit this game without saving?", "n");
    EXPECT_FALSE(rogue.playerQuit);
    ASSERT_TRUE(game.press("Qy"));
    EXPECT_TRUE(rogue.playerQuit);
    EXPECT_TRUE(rogue.gameOverStarted);
    ASSERT_TRUE(game.press(" {esc}")); // the high scores, the recording's name
    EXPECT_TRUE(game.gameEnded());
}

TEST_F(FreshGame, ClickOnTheMessagesOrOutsideTheMapTakesNoTime) {
    expectNoTime("{click 50 1}");
    expectNoTime("{click 5 10}");
    expectNoTime("{rclick 60 20}{esc}"); // the inventory, closed again
    // A release beyond the screen (as a window may report) is dropped.
    queueHeadlessEvent(InputEvent{.eventType = EVENT_MOUSE_UP, .param1 = 140, .param2 = 50,
                                  .controlKey = false, .shiftKey = false});
    expectNoTime("");
}

// A floor cell two or more steps from the player on the known map.
Pos knownFloorAway(int16_t minimumDistance) {
    for (int16_t x = 1; x < MAP_WIDTH - 1; x++) {
        for (int16_t y = 1; y < MAP_HEIGHT - 1; y++) {
            const int16_t distance = kingDistance(Pos{x, y}, player.loc);
            if (distance >= minimumDistance && (pmap[x][y].flags & DISCOVERED) && isOpen(x, y)
                && !(pmap[x][y].flags & HAS_STAIRS)) {
                return Pos{x, y};
            }
        }
    }
    return Pos{-1, -1};
}

TEST_F(FreshGame, FirstClickShowsThePathSecondTravels) {
    const Pos target = knownFloorAway(3);
    ASSERT_TRUE(isInMap(target.x, target.y));
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(game.press(clickOnMap(target).c_str()));
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "one click only selects";
    EXPECT_EQ(rogue.cursorLoc.x, target.x);
    EXPECT_EQ(rogue.cursorLoc.y, target.y);
    EXPECT_TRUE(pmap[target.x][target.y].flags & IN_PATH) << "the path to the cursor is shown";
    ASSERT_TRUE(game.press(clickOnMap(target).c_str()));
    EXPECT_EQ(player.loc.x, target.x);
    EXPECT_EQ(player.loc.y, target.y);
    EXPECT_GE(rogue.playerTurnNumber, turns + 3);
    expectConsistent("two clicks");
}

TEST_F(FreshGame, ReturnConfirmsTheClickedCell) {
    const Pos target = knownFloorAway(3);
    ASSERT_TRUE(isInMap(target.x, target.y));
    ASSERT_TRUE(game.press((clickOnMap(target) + "{ret}").c_str()));
    EXPECT_EQ(player.loc.x, target.x);
    EXPECT_EQ(player.loc.y, target.y);
}

TEST_F(FreshGame, MenuButtonOpensTheActionMenuAndEscapeClosesIt) {
    // Open the menu, toggle the colour effects from it (the menu stays), then leave it.
    const std::string openMenu = clickOnButton("Menu");
    ASSERT_FALSE(openMenu.empty());
    ASSERT_TRUE(game.press((openMenu + "\\").c_str()));
    EXPECT_TRUE(rogue.colorEffectsDisabled);
    bool menuShown = false;
    for (const std::string &line : headlessScreenLines()) {
        if (line.find("[X] Hide color effects") != std::string::npos) {
            menuShown = true;
        }
    }
    EXPECT_TRUE(menuShown) << "the menu is shown again with the toggle ticked:\n" << game.screenText();
    expectNoTime("{esc}");
    expectConsistent("the action menu");
}

} // namespace
