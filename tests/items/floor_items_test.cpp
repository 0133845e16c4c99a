// Items on the floor: placing one (a random cell, the detected mark, a
// pressure plate pressed by its weight), finding one (and mending a cell that
// claims an item it lacks), and what the terrain does to it each turn:
// chasms take it down a depth, fire and lava burn it, deep water and lava
// carry it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/item_tables.h"
#include "dungeon/map.h"
#include "dungeon/picture_map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

// '#' wall, '.' floor, ':' chasm, '%' lava, '~' deep water, '^' pressure
// plate, 'f' burning ground.
void legend(char symbol, int16_t x, int16_t y) {
    MapCell &cell = pmap[x][y];
    cell.layers[DUNGEON_LAYER] = symbol == '#' ? WALL : FLOOR;
    switch (symbol) {
    case ':': cell.layers[LIQUID_LAYER] = CHASM; break;
    case '%': cell.layers[LIQUID_LAYER] = LAVA; break;
    case '~': cell.layers[LIQUID_LAYER] = DEEP_WATER; break;
    case '^': cell.layers[DUNGEON_LAYER] = PRESSURE_PLATE; break;
    case 'f': cell.layers[SURFACE_LAYER] = BILLOWING_FLAMES; break;
    default: break;
    }
}

const std::vector<std::string> hazards = {
    "###########",
    "#.........#",
    "#.:.%.~.f.#",
    "#.........#",
    "#...^.....#",
    "###########",
};

class FloorItems : public ::testing::Test {
  protected:
    void SetUp() override {
        // Messages that wait for acknowledgement get it from the headless
        // console, which answers an empty queue as a closed window.
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        initializeRogue(8);
        while (Item *theItem = floorItems->next) {
            removeItemFromChain(theItem, floorItems);
            deleteItem(theItem);
        }
        picturemap::loadPictureMap(hazards, legend);
        player.loc = Pos{1, 1};
        pmap[1][1].flags |= HAS_PLAYER;
    }
    void TearDown() override { freeEverything(); }

    static Item *put(uint16_t category, int16_t kind, int16_t x, int16_t y) {
        return placeItem(generateItem(category, kind), x, y);
    }
    static bool onFloor(const Item *theItem) {
        for (const Item *i = floorItems->next; i != nullptr; i = i->next) {
            if (i == theItem) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FloorItems, PlacingMarksTheCellAndLeadsTheChain) {
    Item *first = put(WEAPON, SWORD, 3, 1);
    Item *second = put(POTION, POTION_SPEED, 5, 3);
    EXPECT_EQ(floorItems->next, second);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(second->loc.x, 5);
    EXPECT_TRUE(pmap[5][3].flags & HAS_ITEM);
    EXPECT_FALSE(pmap[5][3].flags & ITEM_DETECTED);
    EXPECT_EQ(itemAtLoc(3, 1), first);
    // Detected magic marks the cell, for an item that shows a glyph.
    Item *charm = generateItem(CHARM, CHARM_HEALTH);
    charm->flags |= ITEM_MAGIC_DETECTED;
    placeItem(charm, 7, 3);
    EXPECT_TRUE(pmap[7][3].flags & ITEM_DETECTED);
    Item *food = generateItem(FOOD, RATION);
    food->flags |= ITEM_MAGIC_DETECTED;
    placeItem(food, 8, 3);
    EXPECT_FALSE(pmap[8][3].flags & ITEM_DETECTED) << "food has no magic to show";
}

TEST_F(FloorItems, NoPlaceGivenMeansARandomFloorCell) {
    for (int i = 0; i < 30; i++) {
        Item *theItem = put(SCROLL, -1, 0, 0);
        const Pos at = theItem->loc;
        EXPECT_EQ(pmap[at.x][at.y].layers[DUNGEON_LAYER], FLOOR);
        EXPECT_EQ(pmap[at.x][at.y].layers[LIQUID_LAYER], NOTHING);
        EXPECT_FALSE(at.x == 1 && at.y == 1) << "not under the player";
    }
}

// The weight of an item presses a plate once; the plate then promotes.
TEST_F(FloorItems, AnItemPressesAPressurePlate) {
    ASSERT_TRUE(cellHasTerrainFlag(4, 4, T_TRAP_TRIGGER));
    put(WEAPON, MACE, 4, 4);
    EXPECT_TRUE(pmap[4][4].flags & PRESSURE_PLATE_DEPRESSED);
    EXPECT_EQ(pmap[4][4].layers[DUNGEON_LAYER], PRESSURE_PLATE_DEPRESSED_TILE) << "the plate promoted";
    EXPECT_FALSE(cellHasTerrainFlag(4, 4, T_TRAP_TRIGGER));
}

TEST_F(FloorItems, TheSeenPlateClicks) {
    pmap[4][4].flags |= VISIBLE;
    put(POTION, POTION_SPEED, 4, 4);
    char name[ITEM_NAME_LENGTH];
    itemName(itemAtLoc(4, 4), name, sizeof(name), false, false, nullptr);
    bool said = false;
    for (const char *line : messageArchive) {
        said = said || std::string(line).find(std::string("pressure plate clicks underneath the ") + name)
                           != std::string::npos;
    }
    EXPECT_TRUE(said) << name;
}

TEST_F(FloorItems, ACellClaimingAMissingItemIsMended) {
    pmap[6][3].flags |= HAS_ITEM;
    EXPECT_EQ(itemAtLoc(6, 3), nullptr);
    EXPECT_FALSE(pmap[6][3].flags & HAS_ITEM);
    bool said = false;
    for (const char *line : messageArchive) {
        said = said || std::string(line).find("An item was supposed to be here, but I couldn't find it.")
                           != std::string::npos;
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(itemAtLoc(6, 1), nullptr) << "a cell with no item and no claim says nothing";
}

// Down a chasm: to the next depth's record, keeping its cell, marked as
// fallen; a potion breaks on the way.
TEST_F(FloorItems, ChasmsTakeItemsDown) {
    rogue.depth = 3;
    Item *sword = put(WEAPON, SWORD, 2, 2);
    updateFloorItems();
    EXPECT_FALSE(onFloor(sword));
    EXPECT_FALSE(pmap[2][2].flags & HAS_ITEM);
    ASSERT_EQ(levels[3].items, sword) << "the record of depth 4";
    EXPECT_TRUE(sword->flags & ITEM_FELL_FROM_ABOVE);
    EXPECT_EQ(sword->loc.x, 2);
    EXPECT_EQ(sword->loc.y, 2);

    Item *potion = put(POTION, POTION_SPEED, 2, 2);
    updateFloorItems();
    EXPECT_FALSE(onFloor(potion));
    EXPECT_EQ(levels[3].items, sword) << "the potion is lost, not carried down";
    EXPECT_EQ(sword->next, nullptr);
}

TEST_F(FloorItems, NothingFallsBelowTheDeepestDepth) {
    rogue.depth = DEEPEST_LEVEL;
    Item *sword = put(WEAPON, SWORD, 2, 2);
    updateFloorItems();
    EXPECT_FALSE(onFloor(sword));
    EXPECT_EQ(levels[DEEPEST_LEVEL].items, nullptr);
}

TEST_F(FloorItems, FireAndLavaBurnWhatCanBurn) {
    Item *scroll = put(SCROLL, SCROLL_IDENTIFY, 8, 2);
    Item *sword = put(WEAPON, SWORD, 4, 2);
    updateFloorItems();
    EXPECT_FALSE(onFloor(scroll)) << "scrolls burn in fire";
    EXPECT_FALSE(onFloor(sword)) << "lava takes anything but the amulet";
    EXPECT_FALSE(pmap[8][2].flags & HAS_ITEM);
    EXPECT_FALSE(pmap[4][2].flags & HAS_ITEM);
}

TEST_F(FloorItems, FireSparesWhatDoesNotBurn) {
    Item *sword = put(WEAPON, SWORD, 8, 2);
    updateFloorItems();
    EXPECT_TRUE(onFloor(sword));
    EXPECT_EQ(sword->loc.x, 8);
}

// Deep water carries an item off, and the amulet drifts on lava.
TEST_F(FloorItems, DeepWaterAndLavaCarryItemsOff) {
    for (Pos start : {Pos{6, 2}, Pos{4, 2}}) {
        Item *theItem = put(start.x == 6 ? WEAPON : AMULET, start.x == 6 ? SWORD : 0, start.x, start.y);
        theItem->flags |= ITEM_MAGIC_DETECTED;
        pmap[start.x][start.y].flags |= ITEM_DETECTED;
        updateFloorItems();
        ASSERT_TRUE(onFloor(theItem));
        const Pos at = theItem->loc;
        EXPECT_FALSE(at.x == start.x && at.y == start.y) << "it moved";
        EXPECT_LE(std::abs(at.x - start.x), 1);
        EXPECT_LE(std::abs(at.y - start.y), 1);
        EXPECT_FALSE(pmap[start.x][start.y].flags & (HAS_ITEM | ITEM_DETECTED));
        EXPECT_TRUE(pmap[at.x][at.y].flags & HAS_ITEM);
        EXPECT_TRUE(pmap[at.x][at.y].flags & ITEM_DETECTED) << "the mark moves with it";
        EXPECT_FALSE(cellHasTerrainFlag(at.x, at.y, T_BLOCKS_MOVEMENT | T_BLOCKS_ITEMS));
    }
}

TEST_F(FloorItems, ItemsOnPlainFloorStay) {
    Item *sword = put(WEAPON, SWORD, 3, 3);
    Item *gold = put(GOLD, 0, 9, 3);
    for (int turn = 0; turn < 5; turn++) {
        updateFloorItems();
    }
    EXPECT_TRUE(onFloor(sword));
    EXPECT_TRUE(onFloor(gold));
    EXPECT_EQ(sword->loc.x, 3);
    EXPECT_EQ(gold->loc.x, 9);
}

} // namespace
