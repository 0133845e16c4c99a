// Machines at work in a game: a machine built into a small drawn level, then
// driven as play drives it. Lifting the key from a flooding altar floods the
// room; a hidden lever opens its door; a cage key opens its cage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/blueprint_catalog.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "items/keys.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "time/environment.h"

namespace {

// A large room (where the player stands) and, behind the door at (9, 7), a
// dead-end room of 17 x 6 cells: the room a room machine takes.
const char *const kVaultBehindADoor =
    "##########################################\n"
    "#........................................#\n"
    "#........................................#\n"
    "#...@....................................#\n"
    "#........................................#\n"
    "#........................................#\n"
    "#........................................#\n"
    "#########+################################\n"
    "#.................#\n"
    "#.................#\n"
    "#.................#\n"
    "#.................#\n"
    "#.................#\n"
    "#.................#\n"
    "###################\n";

// The gate of the dead-end room, handed to buildAMachine as the machine's place in each test.
constexpr Pos kDoor = {9, 7};

// Covers the 17 by 6 floor cells only; the walls and the door at y 7 are outside.
bool inVault(int16_t x, int16_t y) {
    return x >= 1 && x <= 17 && y >= 8 && y <= 13;
}

// Scans column by column and returns the first match, so with several such tiles the leftmost
// wins. With none it returns (-1, -1), which callers must rule out before indexing pmap.
Pos findTile(TerrainLayer layer, TileTypeIndex tile) {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].layers[layer] == tile) {
                return Pos{x, y};
            }
        }
    }
    return Pos{-1, -1};
}

TEST(MachineScenario, LiftingTheKeyFromTheFloodingAltarFloodsTheRoom) {
    Scenario game(kVaultBehindADoor);
    rogue.depth = 10; // where its eels live
    analyzeMap(true);
    // The item called key is really a potion: the altar adopts the item it is given, and that item
    // then serves as the key.
    Item *key = generateItem(POTION, -1);
    ASSERT_TRUE(buildAMachine(31, kDoor.x, kDoor.y, 0, key, nullptr, nullptr));
    const Pos altar = findTile(DUNGEON_LAYER, ALTAR_SWITCH);
    ASSERT_TRUE(inVault(altar.x, altar.y));
    ASSERT_EQ(itemAtLoc(altar.x, altar.y), key) << "the adopted item lies on the altar";
    // The machine writes the altar's place into the item's first key location, tying the two
    // together.
    EXPECT_EQ(key->keyLoc[0].x, altar.x);
    EXPECT_EQ(key->keyLoc[0].y, altar.y);

    // Counts each cell once, even when both its liquid and its surface layer are wet, because the
    // whole condition adds 0 or 1. The result lies between 0 and 102, the cells of the room.
    auto floodedCells = [] {
        int flooded = 0;
        for (int16_t x = 1; x <= 17; x++) {
            for (int16_t y = 8; y <= 13; y++) {
                const TileTypeIndex liquid = pmap[x][y].layers[LIQUID_LAYER];
                const TileTypeIndex surface = pmap[x][y].layers[SURFACE_LAYER];
                flooded += liquid == DEEP_WATER || liquid == SHALLOW_WATER || liquid == FLOOD_WATER_SPREADING
                    || surface == SLOSHING_WATER || surface == DRAINING_WATER;
            }
        }
        return flooded;
    };
    // The room may hold water from the start, so both later checks compare with this count and not
    // with zero.
    const int before = floodedCells();
    for (int turn = 0; turn < 5; turn++) {
        updateEnvironment();
    }
    EXPECT_EQ(floodedCells(), before) << "left on its altar, the key floods nothing";

    // Lifting takes two calls: one unlinks the item from the chain of floor items, the next deals
    // with the altar's cell. The turns after that give the flood time to spread.
    removeItemFromChain(key, floorItems);
    removeItemFrom(altar.x, altar.y); // lifted
    for (int turn = 0; turn < 20; turn++) {
        updateEnvironment();
    }
    EXPECT_GT(floodedCells(), before + 20) << "the room floods once its key is lifted";
    // Once unlinked, the item is on neither the floor chain nor the pack chain, so the test has to
    // free it.
    deleteItem(key);
}

TEST(MachineScenario, AHiddenLeverOpensItsDoor) {
    Scenario game(kVaultBehindADoor);
    rogue.depth = 10;
    analyzeMap(true);
    ASSERT_TRUE(buildAMachine(18, kDoor.x, kDoor.y, BP_VESTIBULE, nullptr, nullptr, nullptr));
    EXPECT_TRUE(cellHasTerrainFlag(kDoor.x, kDoor.y, T_BLOCKS_MOVEMENT)) << "the door is barred";
    const Pos lever = findTile(DUNGEON_LAYER, HIDDEN_LEVER_WALL);
    ASSERT_GE(lever.x, 0) << "a lever hidden in a wall";
    // Lever and door are separate cells; the shared machine number marks them as parts of the same
    // machine.
    EXPECT_EQ(pmap[lever.x][lever.y].machineNumber, pmap[kDoor.x][kDoor.y].machineNumber);

    // Discovery must come before the pull: it swaps the hidden wall for LEVER, the tile that
    // promotes on player entry.
    discover(lever.x, lever.y); // searching finds it
    ASSERT_EQ(pmap[lever.x][lever.y].layers[DUNGEON_LAYER], LEVER);
    // Fires the promotion by its flag, as walking into the lever would, without moving the player.
    promoteLayersWithTMFlag(lever.x, lever.y, TM_PROMOTES_ON_PLAYER_ENTRY); // pulled
    for (int turn = 0; turn < 10; turn++) {
        updateEnvironment();
    }
    EXPECT_FALSE(cellHasTerrainFlag(kDoor.x, kDoor.y, T_BLOCKS_MOVEMENT)) << "the way in is open";
}

TEST(MachineScenario, TheCageKeyOpensItsCage) {
    Scenario game(kVaultBehindADoor);
    rogue.depth = 10;
    analyzeMap(true);
    ASSERT_TRUE(buildAMachine(10, kDoor.x, kDoor.y, 0, nullptr, nullptr, nullptr));
    Item *key = nullptr;
    // The head of the chain holds no item, so the walk starts at its next. If several keys lay
    // about, the last would be kept.
    for (Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        if (theItem->category == KEY) {
            key = theItem;
        }
    }
    ASSERT_NE(key, nullptr) << "the kennel holds a cage key";
    Pos cage = {-1, -1};
    // Looks for the cage through its captive: the tile under a monster tells whether it is locked
    // in. The last such monster gives the place.
    for (const Creature *monst = firstMonster(); monst; monst = monst->nextCreature) {
        if (pmap[monst->loc.x][monst->loc.y].layers[DUNGEON_LAYER] == MONSTER_CAGE_LOCKED) {
            cage = monst->loc;
        }
    }
    ASSERT_GE(cage.x, 0) << "a captive in a locked cage";
    EXPECT_TRUE(keyMatchesLocation(key, cage.x, cage.y)) << "its key opens any cage of the kennel";
    EXPECT_FALSE(keyMatchesLocation(key, 20, 3)) << "and nothing outside it";
    const Creature *captive = monsterAtLoc(cage.x, cage.y);
    ASSERT_NE(captive, nullptr);
    EXPECT_TRUE(captive->bookkeepingFlags & BK_CAPTIVE);

    // The floor and the pack chain both link items through next, so the key must leave the floor
    // before it joins the pack.
    removeItemFromChain(key, floorItems);
    removeItemFrom(key->loc.x, key->loc.y);
    addItemToPack(key);
    // The key is applied to the cage cell directly, so the player need not stand there.
    useKeyAt(key, cage.x, cage.y);
    EXPECT_NE(pmap[cage.x][cage.y].layers[DUNGEON_LAYER], MONSTER_CAGE_LOCKED) << "the cage opens";
    bool keyKept = false;
    for (Item *theItem = packItems->next; theItem; theItem = theItem->next) {
        // Only addresses are compared. The key may already be gone after use, so it must not be
        // read through here.
        keyKept = keyKept || theItem == key;
    }
    EXPECT_FALSE(keyKept) << "the cage key is used up at the cage";
}

} // namespace
