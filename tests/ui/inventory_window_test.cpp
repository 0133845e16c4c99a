// The inventory window on the headless screen: its rows (equipped first,
// the separator only when something is equipped, the room left), choosing an
// item for a command by letter, by click and with Shift for the detail
// panel, browsing the panels with j, acting from a panel, and the discovered
// items screen. Starting kit: a) ration, b) dagger (in hand), c) darts,
// d) leather armour (worn).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/pickup.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

const char *room = R"(
#########
#.......#
#...@...#
#.......#
#########)";

// The screen row whose text holds the inventory row of the letter, or -1.
int rowOfLetter(const Scenario &s, char letter) {
    const std::vector<std::string> lines = s.screen();
    const std::string mark = std::string(" ") + letter + ")";
    for (size_t y = 3; y < lines.size(); y++) {
        const size_t at = lines[y].find(mark);
        if (at != std::string::npos && at >= 40) {
            return static_cast<int>(y);
        }
    }
    return -1;
}

Item *carry(uint16_t category, int16_t kind) {
    Item *theItem = generateItem(category, kind);
    theItem->flags &= ~(ITEM_CURSED | ITEM_RUNIC);
    theItem->enchant1 = 0;
    return addItemToPack(theItem);
}

TEST(InventoryWindow, EquippedItemsComeFirstAboveTheSeparator) {
    Scenario s(room);
    ASSERT_TRUE(s.press("i"));
    const std::vector<std::string> lines = s.screen();
    EXPECT_EQ(rowOfLetter(s, 'b'), 3);
    EXPECT_EQ(rowOfLetter(s, 'd'), 4);
    EXPECT_NE(lines[5].find("---"), std::string::npos) << s.screenText();
    EXPECT_EQ(rowOfLetter(s, 'a'), 6);
    EXPECT_EQ(rowOfLetter(s, 'c'), 7);
    EXPECT_NE(lines[3].find("(in hand)"), std::string::npos);
    EXPECT_NE(lines[4].find("(worn)"), std::string::npos);
    EXPECT_NE(lines[3].find("A +0 dagger"), std::string::npos) << "names start with a capital";
    EXPECT_NE(lines[8].find("You have room for 22 more items."), std::string::npos) << s.screenText();
    EXPECT_NE(lines[9].find("-- press (a-z) for more info --"), std::string::npos);
    ASSERT_TRUE(s.press("{esc}"));
    EXPECT_EQ(s.screenInconsistency(), "");
}

TEST(InventoryWindow, WithNothingEquippedThereIsNoSeparator) {
    Scenario s(room);
    ASSERT_TRUE(s.press("rbrd"));
    ASSERT_TRUE(s.press("i"));
    EXPECT_EQ(rowOfLetter(s, 'a'), 3);
    EXPECT_EQ(s.screenText().find("---"), std::string::npos) << s.screenText();
}

TEST(InventoryWindow, TheRoomLeftIsCountedAsPickingUpCountsIt) {
    const struct {
        int16_t potions;
        const char *says;
    } rows[] = {
        {0, "You have room for 22 more items."},
        {21, "You have room for 1 more item."},
        {22, "Your pack is full."},
    };
    for (const auto &row : rows) {
        Scenario s(room);
        if (row.potions > 0) {
            carry(POTION, POTION_TELEPATHY)->quantity = row.potions;
        }
        ASSERT_TRUE(s.press("i"));
        EXPECT_NE(s.screenText().find(row.says), std::string::npos) << row.potions << "\n" << s.screenText();
    }
}

TEST(InventoryWindow, ThePromptTakesALetterOrAClick) {
    Scenario s(room);
    Item *mail = carry(ARMOR, SCALE_MAIL);
    ASSERT_TRUE(s.press("e"));
    EXPECT_NE(s.screenText().find("Equip what?"), std::string::npos);
    const int row = rowOfLetter(s, mail->inventoryLetter);
    ASSERT_GT(row, 0) << s.screenText();
    ASSERT_TRUE(s.press(("{click 98 " + std::to_string(row) + "}").c_str()));
    EXPECT_EQ(rogue.armor, mail) << "the click chose it";

    ASSERT_TRUE(s.press("ed"));
    EXPECT_EQ(rogue.armor, itemOfPackLetter('d')) << "the letter chose the leather armour";
}

TEST(InventoryWindow, ShiftOpensThePanelAndJBrowsesOn) {
    Scenario s(room);
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press("e{S-a}"));
    // The ration's panel: its name, letter and description.
    const std::string screen = s.screenText();
    EXPECT_NE(screen.find("(a)"), std::string::npos) << screen;
    // (The map shows through the panel's blanks on the text screen.)
    EXPECT_NE(screen.find("adventurers?"), std::string::npos) << screen;
    ASSERT_TRUE(s.press("j")); // the next row after the ration: the darts
    EXPECT_NE(s.screenText().find("(c)"), std::string::npos) << s.screenText();
    ASSERT_TRUE(s.press("j")); // past the last row, back to the first: the dagger
    EXPECT_NE(s.screenText().find("(b)"), std::string::npos) << s.screenText();
    ASSERT_TRUE(s.press("{esc}{esc}"));
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "browsing takes no time";
    EXPECT_EQ(s.screenInconsistency(), "");
}

TEST(InventoryWindow, ThePanelsButtonsCarryOutTheirCommand) {
    Scenario s(room);
    Item *mail = carry(ARMOR, SCALE_MAIL);
    const uint32_t turns = rogue.playerTurnNumber;
    ASSERT_TRUE(s.press((std::string("i") + mail->inventoryLetter).c_str()));
    EXPECT_NE(s.screenText().find("quip"), std::string::npos) << s.screenText();
    ASSERT_TRUE(s.press("e"));
    EXPECT_EQ(rogue.armor, mail);
    EXPECT_EQ(rogue.playerTurnNumber, turns + 1);
    EXPECT_EQ(s.screenInconsistency(), "");
}

TEST(InventoryWindow, DiscoveriesListEveryKindWithItsChances) {
    Scenario s(room);
    ASSERT_TRUE(s.press("D"));
    const std::string screen = s.screenText();
    for (const char *heading : {"SCROLLS --", "RINGS --", "POTIONS --", "STAFFS --", "WANDS --",
                                "press any key to continue --"}) {
        EXPECT_NE(screen.find(heading), std::string::npos) << heading << "\n" << screen;
    }
    EXPECT_NE(screen.find("Detect magic ("), std::string::npos) << screen;
    ASSERT_TRUE(s.press(" "));
    EXPECT_EQ(s.screenInconsistency(), "");
}

} // namespace
