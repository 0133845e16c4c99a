// Stepping onto an item picks it up: into the pack under a free letter and in
// category order, onto a stack of its kind, gold into the purse; a full pack
// refuses what would not stack without adding to it; the amulet calls up its
// warden, and a second amulet is not kept.
#include <gtest/gtest.h>

#include <string>

#include "creatures/creature.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/pickup.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

// The corridor is one cell high, so the player pressing l meets the items in the order of their
// distance from the @.
const char *corridor = R"(
##########
#@.......#
##########)";

// Generates an item and puts it on the floor; unlike an item made for a known result, its quantity
// and other rolled values stay as they came.
Item *lay(uint16_t category, int16_t kind, Pos at) {
    return placeItem(generateItem(category, kind), at.x, at.y);
}

// Returns the first match in pack order, or null when there is none. Two stacks of one kind can
// exist, as with darts of different batches, and only the earlier one is found.
Item *packEntry(uint16_t category, int16_t kind) {
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->category == category && theItem->kind == kind) {
            return theItem;
        }
    }
    return nullptr;
}

TEST(Pickup, SteppingOntoAnItemPicksItUp) {
    Scenario s(corridor);
    const Pos start = s.find('@');
    const Pos next = {static_cast<int16_t>(start.x + 1), start.y};
    Item *potion = lay(POTION, POTION_SPEED, next);
    ASSERT_TRUE(s.press("l"));
    EXPECT_EQ(itemAtLoc(next.x, next.y), nullptr);
    EXPECT_FALSE(pmap[next.x][next.y].flags & HAS_ITEM);
    // The same object moves from the floor to the pack, so the pointer stays valid when there is
    // no stack to join.
    ASSERT_EQ(packEntry(POTION, POTION_SPEED), potion);
    EXPECT_EQ(potion->inventoryLetter, 'e') << "the starting kit holds a to d";
    char name[ITEM_NAME_LENGTH];
    itemName(potion, name, sizeof(name), true, true, nullptr);
    EXPECT_TRUE(s.messageShown((std::string("You now have ") + name + " (e).").c_str())) << name;
    // Category order: food, weapons, armour, then the potion.
    const uint16_t order[] = {FOOD, WEAPON, WEAPON, ARMOR, POTION};
    // The index runs beside the list. The assertion inside the loop stops before the array is read
    // past its end, and the check after it catches a list that is too short: four items of the kit
    // and the potion make 5.
    int i = 0;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next, i++) {
        ASSERT_LT(i, 5);
        EXPECT_EQ(theItem->category, order[i]);
    }
    EXPECT_EQ(i, 5);
}

TEST(Pickup, GoldGoesIntoThePurse) {
    Scenario s(corridor);
    const Pos start = s.find('@');
    Item *gold = lay(GOLD, 0, {static_cast<int16_t>(start.x + 1), start.y});
    // The amount is rolled at generation, so it is read while the gold still lies on the floor;
    // the pointer is not used after the pickup. Comparing the purse with this amount alone relies
    // on a purse that starts empty.
    const int16_t pieces = gold->quantity;
    ASSERT_TRUE(s.press("l"));
    EXPECT_EQ(rogue.gold, pieces);
    EXPECT_EQ(numberOfMatchingPackItems(GOLD, 0, 0, false), 0) << "gold never enters the pack";
    EXPECT_TRUE(s.messageShown(("You found " + std::to_string(pieces) + " pieces of gold.").c_str()));
}

TEST(Pickup, LikeItemsStack) {
    Scenario s(corridor);
    const Pos start = s.find('@');
    lay(SCROLL, SCROLL_TELEPORTATION, {static_cast<int16_t>(start.x + 1), start.y});
    Item *second = lay(SCROLL, SCROLL_TELEPORTATION, {static_cast<int16_t>(start.x + 2), start.y});
    // Only the second scroll is marked, so the flag on the final stack must have come over in the
    // merge.
    second->flags |= ITEM_MAGIC_DETECTED;
    Item *darts = generateItem(WEAPON, DART);
    // Darts stack only within one quiver number. Copying the kit's number makes these 4 join its
    // 15, giving 19, while the darts laid next keep the number they were generated with.
    darts->quiverNumber = packEntry(WEAPON, DART)->quiverNumber;
    darts->quantity = 4;
    placeItem(darts, static_cast<int16_t>(start.x + 3), start.y);
    lay(WEAPON, DART, {static_cast<int16_t>(start.x + 4), start.y}); // another batch
    ASSERT_TRUE(s.press("llll"));
    const Item *scrolls = packEntry(SCROLL, SCROLL_TELEPORTATION);
    ASSERT_NE(scrolls, nullptr);
    EXPECT_EQ(scrolls->quantity, 2);
    EXPECT_TRUE(scrolls->flags & ITEM_MAGIC_DETECTED) << "the stack takes what was known of either";
    EXPECT_EQ(packEntry(WEAPON, DART)->quantity, 19) << "the kit's quiver took the four of its batch";
    int quivers = 0;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        // The comparison counts as 1 or 0, so this adds up the dart stacks. Walking the list is
        // needed because packEntry would stop at the first.
        quivers += theItem->category == WEAPON && theItem->kind == DART;
    }
    EXPECT_EQ(quivers, 2) << "darts of another batch keep their own stack";
}

// With 26 in the pack, a potion is refused even though it would stack; a
// dart of a carried quiver is not.
TEST(Pickup, AFullPackRefusesWhatWouldAddToIt) {
    Scenario s(corridor);
    const Pos start = s.find('@');
    Item *potions = generateItem(POTION, POTION_TELEPATHY);
    // Each potion counts singly but a whole quiver counts as one, so ration, dagger, darts and
    // leather armour make 4, and 22 potions bring the pack to exactly 26.
    potions->quantity = 22;
    addItemToPack(potions);
    ASSERT_EQ(numberOfItemsInPack(), MAX_PACK_ITEMS);
    const Pos first = {static_cast<int16_t>(start.x + 1), start.y};
    Item *refused = lay(POTION, POTION_TELEPATHY, first);
    Item *darts = generateItem(WEAPON, DART);
    // With the kit's quiver number these darts join a stack that already counts as one, so they
    // leave the total at 26.
    darts->quiverNumber = packEntry(WEAPON, DART)->quiverNumber;
    const int16_t dartsLaid = darts->quantity; // the stack it joins frees it
    placeItem(darts, static_cast<int16_t>(start.x + 2), start.y);
    // The first step meets the potion and the second the darts. The refusal does not block the
    // way, so the player walks over the potion to reach the next cell.
    ASSERT_TRUE(s.press("ll"));
    EXPECT_EQ(itemAtLoc(first.x, first.y), refused) << "left where it lay";
    EXPECT_TRUE(refused->flags & ITEM_PLAYER_AVOIDS) << "exploring leaves it alone now";
    EXPECT_TRUE(s.messageShown("Your pack is too full to pick up"));
    EXPECT_EQ(packEntry(POTION, POTION_TELEPATHY)->quantity, 22);
    EXPECT_EQ(packEntry(WEAPON, DART)->quantity, 15 + dartsLaid);
}

TEST(Pickup, ASecondAmuletIsNotKept) {
    Scenario s(corridor);
    const Pos start = s.find('@');
    lay(AMULET, 0, {static_cast<int16_t>(start.x + 1), start.y});
    ASSERT_TRUE(s.press("l"));
    EXPECT_EQ(numberOfMatchingPackItems(AMULET, 0, 0, false), 1);
    lay(AMULET, 0, {static_cast<int16_t>(start.x + 2), start.y});
    ASSERT_TRUE(s.press("l"));
    // The count stays at 1 although the second amulet has also left the floor: it is neither
    // stacked nor left lying.
    EXPECT_EQ(numberOfMatchingPackItems(AMULET, 0, 0, false), 1);
    EXPECT_TRUE(s.messageShown("You already have the Amulet of Yendor."));
    EXPECT_FALSE(pmap[start.x + 2][start.y].flags & HAS_ITEM) << "its cell gives up its mark";
}

TEST(Pickup, TheWardenComesForTheAmulet) {
    Scenario s(GeneratedGame{3});
    // Clears the level so that no monster stands in the neighbouring cell and gets in the way of
    // the step.
    removeLevelMonsters();
    const Pos at = player.loc;
    // A negative x means that no cell has been found yet. The loop ends once next is set, so one
    // amulet is laid and one step is taken.
    Pos next = {-1, -1};
    for (int16_t dir = 0; dir < 8 && next.x < 0; dir++) {
        const int16_t x = static_cast<int16_t>(at.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(at.y + nbDirs[dir][1]);
        // The step needs a cell that can be walked on, has no item of its own to be picked up
        // instead, and does not lead off the level by stairs.
        if (!cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) && !(pmap[x][y].flags & (HAS_ITEM | HAS_STAIRS))) {
            next = {x, y};
            // The keys must stand in the same order as nbDirs, since dir indexes both: dir 3 is l,
            // a step to the right. A mismatch would send the player to a cell other than the one
            // with the amulet.
            const char *keys[] = {"k", "j", "h", "l", "y", "b", "u", "n"};
            lay(AMULET, 0, next);
            ASSERT_TRUE(s.press(keys[dir]));
        }
    }
    // Fails here if none of the eight neighbours was fit, before the checks on the warden.
    ASSERT_GE(next.x, 0);
    ASSERT_EQ(player.loc.x, next.x);
    ASSERT_NE(rogue.yendorWarden, nullptr);
    EXPECT_EQ(rogue.yendorWarden->info.monsterID, MK_WARDEN_OF_YENDOR);
    // The warden must stand on the map as well as be recorded in rogue, so its cell has to carry
    // the monster mark.
    EXPECT_TRUE(pmap[rogue.yendorWarden->loc.x][rogue.yendorWarden->loc.y].flags & HAS_MONSTER);
}

} // namespace
