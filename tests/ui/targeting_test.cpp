// Targeting on picture levels: the throw's cursor starts on the nearest
// enemy and Tab (Shift-Tab backwards) walks the enemies in the sidebar's
// order, passing over the ally and the item the sidebar also lists; the
// examine cursor's Tab visits everything listed; pointing at a sidebar row
// puts the cursor on its thing and a click there throws; and the cursor,
// pushed by keys and the mouse, never leaves the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"
#include "ui/display_buffer.h"
#include "ui/sidebar.h"

namespace {

// The player starts at (1, 2), and the tests give positions in the picture's own columns and rows:
// a goblin at Pos{4, 2} stands three cells to the right on the same row.
constexpr char ROOM[] = R"(
###############
#.............#
#@............#
#.............#
###############)";

bool same(Pos a, Pos b) {
    return a.x == b.x && a.y == b.y;
}

std::string where(Pos p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The cells the sidebar lists after the player, top to bottom, once each.
std::vector<Pos> sidebarOrder() {
    std::vector<Pos> order;
    for (int row = 0; row < SCREEN_HEIGHT; row++) {
        const Pos loc = rogue.sidebarLocationList[row];
        if (!isInMap(loc.x, loc.y) || same(loc, player.loc) || (!order.empty() && same(order.back(), loc))) {
            continue;
        }
        order.push_back(loc);
    }
    return order;
}

// Gives the topmost row of the thing's panel, or -1 when the sidebar does not list it. Row 0
// belongs to the player, so callers looking for a monster expect a result above 0.
int sidebarRowOf(Pos loc) {
    for (int row = 0; row < SCREEN_HEIGHT; row++) {
        if (same(rogue.sidebarLocationList[row], loc)) {
            return row;
        }
    }
    return -1;
}

// The walk starts at packItems->next because packItems itself is only the head of the chain. The
// first stack of that category and kind wins, and nullptr means the pack has none.
Item *packItemOf(uint16_t category, int16_t kind) {
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category == category && theItem->kind == kind) {
            return theItem;
        }
    }
    return nullptr;
}

// The coordinates are window cells, not map cells: a map position has to go through mapToWindowX
// and mapToWindowY first, while a sidebar row is used as it is.
InputEvent pointer(int32_t type, int32_t x, int32_t y) {
    return InputEvent{.eventType = type, .param1 = x, .param2 = y, .controlKey = false, .shiftKey = false};
}

// Three sleeping goblins, a monkey on the player's side and a potion on the
// floor, all in view and listed by the sidebar (nearest first).
struct CrowdedRoom {
    // Declared first so that the level exists before the constructor places anything on it.
    Scenario s{ROOM};
    std::vector<Creature *> goblins;
    Creature *ally = nullptr;
    Pos potion = {6, 1};
    CrowdedRoom() {
        // Squared distances from the player at (1, 2) are 5 for the monkey, 10, 50 and 121 for the
        // goblins, and 26 for the potion. The potion is nearer than two goblins yet is listed
        // last, because creatures come before items. The goblins stand on different rows so that
        // none blocks the throw at another.
        goblins.push_back(placeMonster(MK_GOBLIN, Pos{4, 1}));
        goblins.push_back(placeMonster(MK_GOBLIN, Pos{8, 3}));
        goblins.push_back(placeMonster(MK_GOBLIN, Pos{12, 2}));
        ally = placeMonster(MK_MONKEY, Pos{3, 3}, STATE_ALLY);
        placeItem(generateItem(POTION, POTION_LIFE), potion.x, potion.y);
        updateVision(true);
        refreshSideBar(-1, -1, false);
    }
};

TEST(Targeting, TabWalksTheEnemiesInSidebarOrder) {
    // Declared before the room, so it is destroyed after it and covers the whole life of the
    // level.
    const MonstersOnlyWait harmless;
    CrowdedRoom room;
    Scenario &s = room.s;
    const std::vector<Pos> listed = sidebarOrder();
    // This has to stop the test on a mismatch, since the loop below indexes expectedListing by the
    // size of listed.
    ASSERT_EQ(listed.size(), 5u) << s.screenText();
    // The creatures nearest first (the monkey, then the goblins), then the potion.
    const std::vector<Pos> expectedListing = {room.ally->loc, room.goblins[0]->loc, room.goblins[1]->loc,
                                              room.goblins[2]->loc, room.potion};
    for (size_t i = 0; i < listed.size(); i++) {
        EXPECT_TRUE(same(listed[i], expectedListing[i])) << "row " << i << ": " << where(listed[i]);
    }
    // A throw's Tab passes over enemies without an open path, so the steps below hold only if all
    // three goblins can be reached.
    for (Creature *goblin : room.goblins) {
        ASSERT_TRUE(openPathBetween(player.loc.x, player.loc.y, goblin->loc.x, goblin->loc.y)) << where(goblin->loc);
    }

    Item *darts = packItemOf(WEAPON, DART);
    ASSERT_NE(darts, nullptr);
    const int16_t quantity = darts->quantity;
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter).c_str()));
    EXPECT_TRUE(same(rogue.cursorLoc, room.goblins[0]->loc)) << "aimed at the first enemy listed, not at "
                                                            << where(rogue.cursorLoc);
    struct Step {
        const char *keys;
        int goblin;
    };
    // The aim starts on goblin 0. Two Tabs reach 1 and 2, the third wraps to 0, Shift-Tab wraps
    // back to 2 and then goes to 1, and the 0 key moves forward like Tab, to 2. Each step depends
    // on where the one before it ended.
    const Step steps[] = {{"{tab}", 1}, {"{tab}", 2}, {"{tab}", 0}, {"{S-tab}", 2}, {"{S-tab}", 1}, {"0", 2}};
    for (const Step &step : steps) {
        ASSERT_TRUE(s.press(step.keys));
        EXPECT_TRUE(same(rogue.cursorLoc, room.goblins[step.goblin]->loc))
            << step.keys << " should reach goblin " << step.goblin << ", not " << where(rogue.cursorLoc);
    }
    ASSERT_TRUE(s.press("{esc}"));
    // An x of -1 marks that no cell is aimed at any more; cancelling also costs neither a dart nor
    // a turn.
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    EXPECT_EQ(darts->quantity, quantity) << "nothing thrown";
    EXPECT_EQ(rogue.playerTurnNumber, turns);

    // With a goblin struck once, the next throw starts on it again.
    for (Creature *goblin : room.goblins) {
        // With no defense and 500 health, the goblin should take a wound from the dart and still
        // be alive as the target of the next throw.
        goblin->info.defense = 0;
        goblin->info.maxHP = goblin->currentHP = 500;
    }
    // The aim opens on goblin 0, Tab moves it to goblin 1 and Return throws. The second throw must
    // then open on goblin 1 although goblin 0 is nearer, which shows that the last target outranks
    // distance.
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter + "{tab}{ret}").c_str()));
    EXPECT_LT(room.goblins[1]->currentHP, 500) << s.screenText();
    EXPECT_EQ(rogue.lastTarget, room.goblins[1]);
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter).c_str()));
    EXPECT_TRUE(same(rogue.cursorLoc, room.goblins[1]->loc)) << where(rogue.cursorLoc);
    ASSERT_TRUE(s.press("{esc}"));
}

TEST(Targeting, TheExamineCursorsTabVisitsEverythingListed) {
    const MonstersOnlyWait harmless;
    CrowdedRoom room;
    Scenario &s = room.s;
    const std::vector<Pos> listed = sidebarOrder();
    ASSERT_EQ(listed.size(), 5u) << s.screenText();
    // Two full rounds check the wrap as well as the order: the sixth Tab has round 5, and 5 % 5 is
    // 0, so it is back on the monkey. Unlike a throw's Tab, this one stops on the ally and the
    // potion too.
    for (size_t round = 0; round < 2 * listed.size(); round++) {
        ASSERT_TRUE(s.press("{tab}"));
        const Pos expected = listed[round % listed.size()];
        EXPECT_TRUE(same(rogue.cursorLoc, expected))
            << "Tab " << round + 1 << " should reach " << where(expected) << ", not " << where(rogue.cursorLoc);
    }
    ASSERT_TRUE(s.press("{esc}"));
}

TEST(Targeting, AnEnemyBehindAnotherIsNoTargetForAThrowButIsForTheEye) {
    const MonstersOnlyWait harmless;
    Scenario s(ROOM);
    // Both goblins share the player's row, so the one at x = 4 stands in the line to the one at x
    // = 7 while both are still seen and listed.
    Creature *front = placeMonster(MK_GOBLIN, Pos{4, 2});
    Creature *behind = placeMonster(MK_GOBLIN, Pos{7, 2});
    updateVision(true);
    refreshSideBar(-1, -1, false);
    ASSERT_EQ(sidebarOrder().size(), 2u) << s.screenText();
    ASSERT_FALSE(openPathBetween(player.loc.x, player.loc.y, behind->loc.x, behind->loc.y));

    Item *darts = packItemOf(WEAPON, DART);
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter).c_str()));
    EXPECT_TRUE(same(rogue.cursorLoc, front->loc)) << where(rogue.cursorLoc);
    // With a single reachable target, Tab wraps round to that same goblin.
    ASSERT_TRUE(s.press("{tab}"));
    EXPECT_TRUE(same(rogue.cursorLoc, front->loc)) << "the goblin behind is out of reach: " << where(rogue.cursorLoc);
    ASSERT_TRUE(s.press("{esc}"));

    // With no throw under way, Tab moves the examine cursor, which starts from the top of the list
    // and ignores blocked paths.
    ASSERT_TRUE(s.press("{tab}"));
    EXPECT_TRUE(same(rogue.cursorLoc, front->loc)) << where(rogue.cursorLoc);
    ASSERT_TRUE(s.press("{tab}"));
    EXPECT_TRUE(same(rogue.cursorLoc, behind->loc)) << "looking needs no open path: " << where(rogue.cursorLoc);
    ASSERT_TRUE(s.press("{esc}"));
}

TEST(Targeting, PointingAtASidebarRowAimsAtItsThingAndAClickThrows) {
    const MonstersOnlyWait harmless;
    CrowdedRoom room;
    Scenario &s = room.s;
    Creature *farthest = room.goblins[2];
    farthest->info.defense = 0;
    farthest->info.maxHP = farthest->currentHP = 500;
    Item *darts = packItemOf(WEAPON, DART);
    const int16_t quantity = darts->quantity;
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter).c_str()));
    // Looked up after the aim has begun, because the sidebar can reorder its panels around the
    // thing in focus.
    const int row = sidebarRowOf(farthest->loc);
    ASSERT_GT(row, 0) << s.screenText();

    s.pressEvents({pointer(EVENT_MOUSE_ENTERED_CELL, 5, row)});
    EXPECT_TRUE(same(rogue.cursorLoc, farthest->loc)) << where(rogue.cursorLoc);
    EXPECT_EQ(darts->quantity, quantity) << "pointing is not throwing";

    // Press and release on the same row together make the click. The cursor is already on the
    // goblin from the pointing above, and only this spends a dart.
    s.pressEvents({pointer(EVENT_MOUSE_DOWN, 5, row), pointer(EVENT_MOUSE_UP, 5, row)});
    EXPECT_EQ(darts->quantity, quantity - 1) << s.screenText();
    EXPECT_LT(farthest->currentHP, 500);
}

TEST(Targeting, AClickOnTheMapMovesTheAimAndASecondClickThrows) {
    const MonstersOnlyWait harmless;
    Scenario s(ROOM);
    Item *darts = packItemOf(WEAPON, DART);
    const int16_t quantity = darts->quantity;
    const Pos cell = {9, 3};
    const int32_t wx = mapToWindowX(cell.x);
    const int32_t wy = mapToWindowY(cell.y);
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter).c_str()));
    s.pressEvents({pointer(EVENT_MOUSE_ENTERED_CELL, wx, wy)});
    EXPECT_TRUE(same(rogue.cursorLoc, cell)) << where(rogue.cursorLoc);
    // Outside the map and the sidebar the pointer moves nothing.
    s.pressEvents({pointer(EVENT_MOUSE_ENTERED_CELL, 40, 1)});
    EXPECT_TRUE(same(rogue.cursorLoc, cell)) << where(rogue.cursorLoc);
    EXPECT_EQ(darts->quantity, quantity);
    // The pointer already brought the aim to this cell, so one click is enough to throw.
    s.pressEvents({pointer(EVENT_MOUSE_DOWN, wx, wy), pointer(EVENT_MOUSE_UP, wx, wy)});
    EXPECT_EQ(darts->quantity, quantity - 1);
    // No creature stands in the way, so the dart must lie on exactly the aimed cell.
    Item *landed = itemAtLoc(cell.x, cell.y);
    ASSERT_NE(landed, nullptr) << s.screenText();
    EXPECT_EQ(landed->kind, DART);
}

// Sums background and foreground, so the value is only good for comparing one cell with itself
// before and after a highlight.
int brightness(Pos cell) {
    const HeadlessCell &c = headlessCell(mapToWindowX(cell.x), mapToWindowY(cell.y));
    return c.backColor[0] + c.backColor[1] + c.backColor[2] + c.foreColor[0] + c.foreColor[1] + c.foreColor[2];
}

TEST(Targeting, TheAimedCellIsHighlightedUntilTheAimEnds) {
    const MonstersOnlyWait harmless;
    Scenario s(ROOM);
    Item *darts = packItemOf(WEAPON, DART);
    const Pos first = {5, 2};
    const Pos second = {5, 3};
    // Both cells are measured before the aim starts, as the plain state they must return to.
    const int firstBefore = brightness(first);
    const int secondBefore = brightness(second);
    // With no enemy in the room the aim starts on the player, and four steps right lead from (1,
    // 2) to (5, 2).
    ASSERT_TRUE(s.press((std::string("t") + darts->inventoryLetter + "llll").c_str()));
    ASSERT_TRUE(same(rogue.cursorLoc, first));
    EXPECT_GT(brightness(first), firstBefore) << "the aimed cell stands out";
    ASSERT_TRUE(s.press("j"));
    EXPECT_EQ(brightness(first), firstBefore) << "the old cell is drawn plain again";
    EXPECT_GT(brightness(second), secondBefore);
    ASSERT_TRUE(s.press("{esc}"));
    EXPECT_EQ(brightness(second), secondBefore) << "nothing stays highlighted";
    EXPECT_EQ(s.screenInconsistency(), "");
}

// A level whose only open cells are the player's, next to a corner of the map.
std::string cornerPicture(bool bottomRight) {
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, ' '));
    if (bottomRight) {
        rows[MAP_HEIGHT - 2][MAP_WIDTH - 2] = '@';
    } else {
        rows[1][1] = '@';
    }
    std::string picture;
    for (const std::string &row : rows) {
        picture += row + "\n";
    }
    // Drops the newline after the last row, so the picture has MAP_HEIGHT lines and no empty one
    // after them.
    picture.pop_back();
    return picture;
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits or underscores.
struct CursorCase {
    const char *name;
    bool bottomRight;
    const char *keys;
    Pos expected;
};

class CursorOnTheMap : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorOnTheMap, KeysNeverTakeItOff) {
    const CursorCase &c = GetParam();
    const MonstersOnlyWait harmless;
    const std::string picture = cornerPicture(c.bottomRight);
    Scenario s(picture.c_str());
    Item *ration = packItemOf(FOOD, RATION);
    ASSERT_NE(ration, nullptr);
    ASSERT_TRUE(s.press((std::string("t") + ration->inventoryLetter).c_str()));
    // Keys go in one at a time so that a cursor that leaves the map and comes back is still
    // caught.
    for (const char *k = c.keys; *k != '\0'; k++) {
        ASSERT_TRUE(s.press(std::string(1, *k).c_str()));
        EXPECT_TRUE(isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) << "after " << *k << ": " << where(rogue.cursorLoc);
    }
    EXPECT_TRUE(same(rogue.cursorLoc, c.expected)) << where(rogue.cursorLoc);
    ASSERT_TRUE(s.press("{esc}"));
}

// In the top left, the first y goes from (1, 1) to (0, 0) and the other eight keys change nothing.
// For the leaps, Y, H and K would reach -4 and are refused, then L and J lead to (6, 6); had Y
// been cut short at (0, 0), the end would be (5, 5). The bottom right mirrors this, with H and K
// taking MAP_WIDTH - 2 and MAP_HEIGHT - 2 down by five.
INSTANTIATE_TEST_SUITE_P(
    Corners, CursorOnTheMap,
    ::testing::Values(CursorCase{"StepsStopAtTheTopLeft", false, "yyyhhhkkk", Pos{0, 0}},
                      // A leap of five that would leave the map is not taken at all.
                      CursorCase{"LeapsStayPutAtTheTopLeft", false, "YHKLJ", Pos{6, 6}},
                      CursorCase{"StepsStopAtTheBottomRight", true, "nnnlllljjjj",
                                 Pos{MAP_WIDTH - 1, MAP_HEIGHT - 1}},
                      CursorCase{"LeapsStayPutAtTheBottomRight", true, "NLJHK",
                                 Pos{MAP_WIDTH - 7, MAP_HEIGHT - 7}}),
    [](const ::testing::TestParamInfo<CursorCase> &info) { return std::string(info.param.name); });

} // namespace
