// The sidebar on the headless console: the player's panel alone with nothing
// in view, then the monsters walked into view listed nearest first; hovering
// a monster's row puts the cursor on its cell and focuses its panel, a click
// on the row confirms that cell; the health bar falls with a wound; a focused
// thing too far down the list moves up under the player; what is only sensed
// comes after everything seen; and the bar's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"
#include "ui/display_buffer.h"
#include "ui/sidebar.h"

namespace {

// A room behind a door, and the player in the corridor below it.
constexpr char ROOM_BEHIND_A_DOOR[] = R"(
#############
#...........#
#...........#
#...........#
######+######
     #.#
     #@#
     ###)";

// The row of the sidebar (columns 0-19) that shows the text, or -1.
int sidebarRow(const Scenario &s, const std::string &text) {
    const std::vector<std::string> screen = s.screen();
    for (int row = 0; row < SCREEN_HEIGHT; row++) {
        if (screen[row].substr(0, STAT_BAR_WIDTH).find(text) != std::string::npos) {
            return row;
        }
    }
    return -1;
}

// How bright a screen cell's background and foreground are, all components summed.
int brightness(int16_t x, int16_t y) {
    const HeadlessCell &cell = headlessCell(x, y);
    return cell.backColor[0] + cell.backColor[1] + cell.backColor[2] + cell.foreColor[0] + cell.foreColor[1]
         + cell.foreColor[2];
}

int rowBackground(int16_t y) {
    int sum = 0;
    for (int16_t x = 0; x < STAT_BAR_WIDTH; x++) {
        const HeadlessCell &cell = headlessCell(x, y);
        sum += cell.backColor[0] + cell.backColor[1] + cell.backColor[2];
    }
    return sum;
}

// The sidebar redrawn from the test (the game draws it when something happens).
void redrawSidebar() {
    refreshSideBar(-1, -1, false);
    commitDraws();
}

InputEvent pointerAt(int32_t type, int32_t x, int32_t y) {
    return InputEvent{.eventType = type, .param1 = x, .param2 = y, .controlKey = false, .shiftKey = false};
}

int32_t squaredDistance(Pos a, Pos b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

TEST(Sidebar, ListsThePlayerThenTheMonstersInViewNearestFirst) {
    Scenario s(ROOM_BEHIND_A_DOOR);
    Creature *goblin = placeMonster(MK_GOBLIN, Pos{8, 1});
    Creature *jackal = placeMonster(MK_JACKAL, Pos{5, 2});
    updateVision(true);
    redrawSidebar();

    // Nothing in view: the player's panel, blank rows, the depth.
    EXPECT_EQ(sidebarRow(s, "@: You"), 0) << s.screenText();
    EXPECT_EQ(sidebarRow(s, "Health"), 1);
    EXPECT_EQ(sidebarRow(s, "Nutrition"), 2);
    EXPECT_EQ(sidebarRow(s, "Str: 12  Armor:"), 3);
    EXPECT_EQ(sidebarRow(s, "Gold: 0"), 4);
    EXPECT_EQ(sidebarRow(s, "Stealth range:"), 5);
    for (int row = 6; row < SCREEN_HEIGHT - 1; row++) {
        EXPECT_EQ(s.screen()[row].substr(0, STAT_BAR_WIDTH).find_first_not_of(' '), std::string::npos)
            << "row " << row << " is blank";
        if (row > 6) { // the blank row after a panel belongs to it
            EXPECT_EQ(rogue.sidebarLocationList[row].x, -1) << "row " << row << " points nowhere";
        }
    }
    EXPECT_EQ(s.screen()[SCREEN_HEIGHT - 1].substr(0, STAT_BAR_WIDTH), "  -- Depth: 1 --    ");
    EXPECT_EQ(rogue.sidebarLocationList[0].x, player.loc.x);
    EXPECT_EQ(rogue.sidebarLocationList[0].y, player.loc.y);

    s.press("kk"); // onto the door: the room comes into view
    ASSERT_TRUE(canDirectlySeeMonster(goblin) && canDirectlySeeMonster(jackal)) << s.screenText();
    const int goblinRow = sidebarRow(s, "g: Goblin");
    const int jackalRow = sidebarRow(s, "j: Jackal");
    ASSERT_GT(goblinRow, 0) << s.screenText();
    ASSERT_GT(jackalRow, 0) << s.screenText();
    const bool jackalNearer = squaredDistance(jackal->loc, player.loc) < squaredDistance(goblin->loc, player.loc);
    EXPECT_EQ(jackalRow < goblinRow, jackalNearer) << s.screenText();
    Creature *nearer = jackalNearer ? jackal : goblin;
    const int nearerRow = std::min(goblinRow, jackalRow);
    EXPECT_EQ(sidebarRow(s, "@: You"), 0);
    EXPECT_EQ(nearerRow, 7) << "right after the player's panel and its blank row";
    for (int row = nearerRow; row < std::max(goblinRow, jackalRow); row++) {
        EXPECT_EQ(rogue.sidebarLocationList[row].x, nearer->loc.x) << "row " << row;
        EXPECT_EQ(rogue.sidebarLocationList[row].y, nearer->loc.y) << "row " << row;
    }
    EXPECT_NE(sidebarRow(s, "(Sleeping)"), -1);

    // Hovering the nearer monster's row points at its cell.
    const int16_t cellX = mapToWindowX(nearer->loc.x);
    const int16_t cellY = mapToWindowY(nearer->loc.y);
    const int cellBefore = brightness(cellX, cellY);
    const int youBefore = brightness(3, 0);
    const int nameRowBefore = rowBackground((int16_t) nearerRow);
    s.pressEvents({pointerAt(EVENT_MOUSE_ENTERED_CELL, 8, nearerRow + 1)});
    EXPECT_EQ(rogue.cursorLoc.x, nearer->loc.x);
    EXPECT_EQ(rogue.cursorLoc.y, nearer->loc.y);
    EXPECT_GT(brightness(cellX, cellY), cellBefore) << "its cell is highlighted";
    EXPECT_LT(brightness(3, 0), youBefore) << "the player's panel is dimmed";
    EXPECT_GT(rowBackground((int16_t) nearerRow), nameRowBefore) << "its own panel is highlighted";

    // A click on the row confirms its cell: the player sets off toward the monster.
    // (With the dagger in hand a sleeping monster may not outlive the visit,
    // so its cell is remembered rather than the monster.)
    const uint32_t turns = rogue.playerTurnNumber;
    const Pos target = nearer->loc;
    const int32_t distance = squaredDistance(target, player.loc);
    s.pressEvents({pointerAt(EVENT_MOUSE_DOWN, 8, nearerRow), pointerAt(EVENT_MOUSE_UP, 8, nearerRow)});
    EXPECT_GT(rogue.playerTurnNumber, turns);
    EXPECT_LT(squaredDistance(target, player.loc), distance);
}

TEST(Sidebar, TheHealthBarFallsWhenThePlayerIsHit) {
    Scenario s(ROOM_BEHIND_A_DOOR);
    Creature *goblin = placeMonster(MK_GOBLIN, Pos{6, 3});
    ASSERT_EQ(sidebarRow(s, "Health"), 1);
    const int fullBar = rowBackground(1);
    strikeAtNextWait(goblin, 10);
    s.press("{esc}");
    stopStriking();
    ASSERT_EQ(player.currentHP, player.info.maxHP - 10);
    EXPECT_LT(rowBackground(1), fullBar) << s.screenText();
    const int percent = -10 * 100 / player.info.maxHP;
    EXPECT_EQ(sidebarRow(s, "Health (" + std::to_string(percent) + "%)"), 1) << s.screenText();
}

TEST(Sidebar, AFocusFarDownTheListMovesUpUnderThePlayer) {
    Scenario s(R"(
###################
#.................#
#@................#
#.................#
###################)");
    std::vector<Creature *> rats;
    for (int16_t x = 3; x <= 17; x += 2) {
        rats.push_back(placeMonster(MK_RAT, Pos{x, 1}));
    }
    updateVision(true);
    redrawSidebar();
    Creature *farthest = rats.back();
    bool farthestListed = false;
    for (const Pos &loc : rogue.sidebarLocationList) {
        farthestListed = farthestListed || (loc.x == farthest->loc.x && loc.y == farthest->loc.y);
    }
    ASSERT_FALSE(farthestListed) << "eight panels do not fit: " << s.screenText();

    refreshSideBar(farthest->loc.x, farthest->loc.y, false);
    EXPECT_EQ(rogue.sidebarLocationList[7].x, farthest->loc.x) << s.screenText();
    EXPECT_EQ(rogue.sidebarLocationList[7].y, farthest->loc.y);
    Creature *nearest = rats.front();
    EXPECT_EQ(rogue.sidebarLocationList[11].x, nearest->loc.x) << "the rest follow, nearest first";
}

TEST(Sidebar, WhatIsOnlySensedComesAfterEverythingSeen) {
    Scenario s(R"(
#########  ####
#@..<...#  #..#
#.......#  #..#
#########  ####)");
    Creature *seen = placeMonster(MK_RAT, Pos{6, 2});
    Creature *sensed = placeMonster(MK_GOBLIN, Pos{12, 1});
    sensed->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
    updateVision(true);
    ASSERT_FALSE(canDirectlySeeMonster(sensed));
    ASSERT_TRUE(canSeeMonster(sensed));
    redrawSidebar();
    const int ratRow = sidebarRow(s, ": Rat");
    const int exitRow = sidebarRow(s, "<: The dungeon exit");
    const int goblinRow = sidebarRow(s, ": Goblin");
    ASSERT_GT(ratRow, 0) << s.screenText();
    EXPECT_GT(exitRow, ratRow) << s.screenText();
    EXPECT_GT(goblinRow, exitRow) << s.screenText();
    EXPECT_EQ(rogue.sidebarLocationList[ratRow].x, seen->loc.x);
}

TEST(Sidebar, ABarWithNoMaximumIsFullAndNothingIsDrawnOnTheDepthRow) {
    Scenario s(ROOM_BEHIND_A_DOOR);
    auto rowColors = [](int16_t y) {
        std::vector<int> colors;
        for (int16_t x = 0; x < STAT_BAR_WIDTH; x++) {
            const HeadlessCell &cell = headlessCell(x, y);
            colors.insert(colors.end(), {cell.backColor[0], cell.backColor[1], cell.backColor[2]});
        }
        return colors;
    };
    printProgressBar(0, 20, "Test", 1, 1, &blueBar, false);
    commitDraws();
    const std::vector<int> full = rowColors(20);
    printProgressBar(0, 20, "Test", 0, 1, &blueBar, false);
    commitDraws();
    EXPECT_NE(rowColors(20), full) << "an empty bar looks empty";
    printProgressBar(0, 20, "Test", 1, 0, &blueBar, false);
    commitDraws();
    EXPECT_EQ(rowColors(20), full) << "a maximum of 0 counts as 1";
    printProgressBar(0, 20, "Test", 5, -3, &blueBar, false);
    commitDraws();
    EXPECT_EQ(rowColors(20), full);
    EXPECT_EQ(s.screen()[20].substr(0, STAT_BAR_WIDTH), "        Test");

    const std::string depthRow = s.screen()[SCREEN_HEIGHT - 1];
    printProgressBar(0, SCREEN_HEIGHT - 1, "Never", 1, 1, &blueBar, false);
    commitDraws();
    EXPECT_EQ(s.screen()[SCREEN_HEIGHT - 1], depthRow);
}

} // namespace
