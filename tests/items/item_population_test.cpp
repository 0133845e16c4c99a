// Level population: the heat map on small drawn levels (doors, secret doors,
// hazards, unreached pockets), drawing and cooling it, the pacing rules of
// food and potions of life as tables, what one call places and counts on a
// drawn level, and on the generated depths of whole games: items only where
// items may lie, all within reach of the up stairs, the same for the same seed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "data/item_tables.h"
#include "dungeon/map.h"
#include "dungeon/picture_map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/item_population.h"
#include "items/items.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "support/depths.h"

namespace {

// '#' wall, '.' floor, '+' door, 'S' secret door, '~' deep water, ':' chasm.
void legend(char symbol, int16_t x, int16_t y) {
    // Liquids lie on top of a floor in a layer of their own, so a '~' or ':' cell has both layers
    // set. A character not listed leaves the cell as it is.
    MapCell &cell = pmap[x][y];
    switch (symbol) {
    case '#': cell.layers[DUNGEON_LAYER] = WALL; break;
    case '.': cell.layers[DUNGEON_LAYER] = FLOOR; break;
    case '+': cell.layers[DUNGEON_LAYER] = DOOR; break;
    case 'S': cell.layers[DUNGEON_LAYER] = SECRET_DOOR; break;
    case '~':
        cell.layers[DUNGEON_LAYER] = FLOOR;
        cell.layers[LIQUID_LAYER] = DEEP_WATER;
        break;
    case ':':
        cell.layers[DUNGEON_LAYER] = FLOOR;
        cell.layers[LIQUID_LAYER] = CHASM;
        break;
    default: break;
    }
}

// A game to hold the chains and counters, its first depth replaced by a picture.
class ItemPopulation : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game has to exist before clearFloor can walk its floorItems chain.
        initializeRogue(5);
        clearFloor();
    }
    void TearDown() override { freeEverything(); }

    static void clearFloor() {
        // floorItems is a head that holds no item itself, so the first real one is
        // floorItems->next and the loop ends when that is null. Unlinking comes before deletion,
        // or the chain would point at freed memory. Cell flags are not touched here.
        while (Item *theItem = floorItems->next) {
            removeItemFromChain(theItem, floorItems);
            deleteItem(theItem);
        }
    }

    // Items from the last picture go first, so countFloor and floor see just what the next call
    // places. Tests that loop over seeds or depths redraw for each round.
    static void draw(const std::vector<std::string> &rows) {
        clearFloor();
        picturemap::loadPictureMap(rows, legend);
    }

    // The pointers still belong to the floorItems chain and go stale with the next draw or
    // clearFloor.
    static std::vector<const Item *> floor() {
        std::vector<const Item *> list;
        for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
            list.push_back(theItem);
        }
        return list;
    }
};

// Coordinates are (column, row) from 0: the door is at (5, 2), the secret door at (6, 4) below the
// right-hand room, and the wide room fills rows 5 and 6. The lone floor cell at (1, 9) touches no
// other floor, which makes it the unreached pocket.
const std::vector<std::string> threeRooms = {
    "############",
    "#....#.....#",
    "#....+.....#",
    "#....#.....#",
    "######S#####",
    "#..........#",
    "#..........#",
    "############",
    "",
    "#.#",
};

TEST_F(ItemPopulation, HeatGrowsWithTheDoorsOnTheWay) {
    draw(threeRooms);
    ItemSpawnHeatMap heat;
    // 50000 marks a cell as not reached, so afterwards it shows where no heat arrived. It fits in
    // uint16_t and lies far above the heats in this picture.
    for (auto &column : heat.heat) {
        for (uint16_t &h : column) {
            h = 50000;
        }
    }
    // The fill starts with heat 5 at (2, 2). A door adds 10, so it and the room behind it hold 15.
    // The secret door is entered from that room and adds 3000, hence 15 + 3000 = 3015 there and in
    // the wide room below.
    fillItemSpawnHeatMap(&heat, 5, 2, 2);
    EXPECT_EQ(heat.heat[1][1], 5) << "the arrival room";
    EXPECT_EQ(heat.heat[4][3], 5);
    EXPECT_EQ(heat.heat[5][2], 15) << "the door itself";
    EXPECT_EQ(heat.heat[10][1], 15) << "behind the door";
    EXPECT_EQ(heat.heat[6][4], 3015) << "the secret door";
    EXPECT_EQ(heat.heat[1][5], 3015) << "behind it";
    EXPECT_EQ(heat.heat[0][0], 50000) << "walls are not reached";
    EXPECT_EQ(heat.heat[1][9], 50000) << "nor the pocket";
}

TEST_F(ItemPopulation, HazardsStopTheHeat) {
    draw({
        "#########",
        "#...~...#",
        "#...~...#",
        "#########",
        "#...:...#",
        "#########",
    });
    ItemSpawnHeatMap heat;
    for (auto &column : heat.heat) {
        for (uint16_t &h : column) {
            h = 50000;
        }
    }
    // The water fills column 4 in both rows of the upper room, so the heat has no way around it.
    fillItemSpawnHeatMap(&heat, 5, 1, 1);
    EXPECT_EQ(heat.heat[3][2], 5);
    EXPECT_EQ(heat.heat[4][1], 50000) << "deep water";
    EXPECT_EQ(heat.heat[5][1], 50000) << "beyond it";
}

TEST_F(ItemPopulation, TheBuiltMapLeavesOutWhatMayHoldNoItem) {
    draw(threeRooms);
    ItemSpawnHeatMap heat;
    // Unlike the bare fill, the build needs no prepared map and leaves 0 in cells that were not
    // reached or may hold no item, which keeps them out of the draw.
    buildItemSpawnHeatMap(&heat, 2, 2);
    EXPECT_EQ(heat.heat[5][2], 0) << "a door is a corridor cell";
    EXPECT_EQ(heat.heat[6][4], 0) << "so is a secret door";
    EXPECT_EQ(heat.heat[0][0], 0) << "a wall";
    EXPECT_EQ(heat.heat[2][2], 5);
    EXPECT_EQ(heat.heat[8][2], 15);
    EXPECT_EQ(heat.heat[3][5], 3015);
    EXPECT_EQ(heat.heat[1][9], 0);
    EXPECT_EQ(pmap[1][9].layers[DUNGEON_LAYER], WALL) << "the unreached pocket is walled up";
    // total has to match the sum of the cells, because getItemSpawnLoc draws a number from 1 to
    // total and finds the cell it falls in.
    uint32_t total = 0;
    for (const auto &column : heat.heat) {
        for (uint16_t h : column) {
            total += h;
        }
    }
    EXPECT_EQ(heat.total, total);
}

TEST_F(ItemPopulation, DrawingAndCoolingTheHeat) {
    ItemSpawnHeatMap heat{};
    heat.heat[3][4] = 2;
    heat.heat[3][7] = 5;
    heat.heat[10][1] = 3;
    heat.total = 10;
    // Columns outer, rows inner: (3, 4) takes 1-2, (3, 7) 3-7, (10, 1) 8-10.
    for (uint32_t seed = 1; seed <= 60; seed++) {
        // Seeding twice lets the test foresee the draw: rand_range(1, 10) shows the number the
        // function will get. This works as long as getItemSpawnLoc makes that same draw first,
        // with total as the upper end.
        seedRandomGenerator(seed);
        const int32_t r = rand_range(1, 10);
        seedRandomGenerator(seed);
        int16_t x = -1, y = -1;
        ASSERT_TRUE(getItemSpawnLoc(&heat, &x, &y));
        // For r = 5, the 2 of (3, 4) are used up first, and the remaining 3 fall within the 5 of
        // (3, 7).
        const Pos expected = r <= 2 ? Pos{3, 4} : r <= 7 ? Pos{3, 7} : Pos{10, 1};
        EXPECT_EQ(x, expected.x);
        EXPECT_EQ(y, expected.y);
    }
    // With no heat at all there is nothing to draw, and the caller learns it from the false
    // result.
    ItemSpawnHeatMap cold{};
    int16_t x = -1, y = -1;
    EXPECT_FALSE(getItemSpawnLoc(&cold, &x, &y));

    ItemSpawnHeatMap field{};
    for (int16_t i = 10; i < 40; i++) {
        for (int16_t j = 5; j < 25; j++) {
            field.heat[i][j] = 100;
            field.total += 100;
        }
    }
    field.heat[22][13] = 15; // a different heat is left alone
    // 100 became 15, so the sum drops by 85; the comparison of total with the sum below depends on
    // this.
    field.total -= 85;
    // Cooling takes the chosen cell to 0 and cells of the same heat in the square around it to a
    // tenth, here from 100 to 10. The square reaches 5 cells each way: columns 15 to 25, rows 10
    // to 20.
    coolHeatMapAt(&field, 20, 15);
    EXPECT_EQ(field.heat[20][15], 0);
    EXPECT_EQ(field.heat[15][10], 10) << "the corner of the square";
    EXPECT_EQ(field.heat[25][20], 10);
    EXPECT_EQ(field.heat[14][15], 100) << "just outside it";
    EXPECT_EQ(field.heat[26][15], 100);
    EXPECT_EQ(field.heat[22][13], 15);
    uint32_t total = 0;
    for (const auto &column : field.heat) {
        for (uint16_t h : column) {
            total += h;
        }
    }
    EXPECT_EQ(field.total, total);
    // 7 / 10 is 0 in integers, which would shut the neighbour out of later draws, so it is held at
    // 1. The total goes 14 - 7 - 6 = 1.
    ItemSpawnHeatMap faint{};
    faint.heat[5][5] = 7;
    faint.heat[6][6] = 7;
    faint.total = 14;
    coolHeatMapAt(&faint, 5, 5);
    EXPECT_EQ(faint.heat[6][6], 1) << "cooling never reaches 0";
    EXPECT_EQ(faint.total, 1u);
    // The centre is now 0, and so are the empty cells around it. If equal heats were cooled here
    // as well, the lower bound of 1 would warm those cells and raise the total.
    coolHeatMapAt(&faint, 5, 5);
    EXPECT_EQ(faint.total, 1u) << "a cold cell changes nothing";
}

struct FoodCase {
    int16_t depth;
    int16_t jitter;
    int64_t foodSpawned;
    bool due;
};

// Roughly (depth^1.35 + jitter) x 202.5 >= food placed + 600.
TEST_F(ItemPopulation, FoodIsDueByThePacing) {
    // At depth 2 the pacing gives about 2.55 x 202.5 = 516, short of 600; at depth 3 about 4.41 x
    // 202.5 = 892, enough. Jitter -1 at depth 3 still gives about 690, but -2 only 487. At depth
    // 10 it is about 4533, which covers 3600 + 600 but not 5400 + 600.
    for (FoodCase c : {FoodCase{1, 0, 0, false}, FoodCase{2, 0, 0, false}, FoodCase{3, 0, 0, true},
                       FoodCase{3, -1, 0, true}, FoodCase{3, -2, 0, false}, FoodCase{3, 0, 1800, false},
                       FoodCase{10, 0, 1800, true}, FoodCase{10, 0, 3600, true}, FoodCase{10, 0, 5400, false},
                       FoodCase{10, 2, 3900, true}, FoodCase{26, 0, 1800 * 16, false},
                       FoodCase{26, 0, 1800 * 4, true}, FoodCase{40, 0, 0, true}}) {
        // foodIsDue reads the depth and the food placed from rogue; just the jitter is passed in.
        rogue.depth = c.depth;
        rogue.foodSpawned = c.foodSpawned;
        EXPECT_EQ(foodIsDue(c.jitter), c.due) << "depth " << c.depth << " jitter " << c.jitter << " food "
                                              << c.foodSpawned;
    }
}

struct LifeCase {
    int16_t depth;
    int16_t jitter;
    int16_t spawned;
    bool due;
};

TEST_F(ItemPopulation, PotionsOfLifeAreDueByThePacing) {
    // Down to depth 26 the rows fit 4 x placed + 3 < depth + jitter. At depth 3 with none placed,
    // 3 < 3 fails and jitter 1 makes it 3 < 4. At depth 26 a sixth potion is due (23 < 26), a
    // seventh is not (27 < 26). The rows for depths 27 and 40 are not due even with none placed.
    for (LifeCase c : {LifeCase{3, 0, 0, false}, LifeCase{3, 1, 0, true}, LifeCase{4, 0, 0, true},
                       LifeCase{7, 0, 1, false}, LifeCase{8, 0, 1, true}, LifeCase{26, 0, 5, true},
                       LifeCase{26, 0, 6, false}, LifeCase{27, 2, 0, false}, LifeCase{40, 0, 0, false}}) {
        rogue.depth = c.depth;
        rogue.lifePotionsSpawned = c.spawned;
        EXPECT_EQ(lifePotionIsDue(c.jitter), c.due) << "depth " << c.depth << " jitter " << c.jitter << " placed "
                                                    << c.spawned;
    }
}

// One large room: every item finds a cell.
const std::vector<std::string> bigRoom = [] {
    // A lambda called on the spot builds the picture, so it can be const. It is 79 columns by 29
    // rows, with 77 x 27 = 2079 floor cells inside the walls.
    std::vector<std::string> rows = {std::string(79, '#')};
    for (int i = 0; i < 27; i++) {
        rows.push_back("#" + std::string(77, '.') + "#");
    }
    rows.push_back(std::string(79, '#'));
    return rows;
}();

// Tallies split by what the pacing rules treat separately. Gold is counted both in piles and in
// pieces, and items without a counter of their own go to other.
struct Placed {
    int food = 0, life = 0, strength = 0, enchanting = 0, gems = 0, other = 0, goldPiles = 0;
    int32_t gold = 0;
    int64_t foodNutrition = 0;
};

Placed countFloor() {
    Placed placed;
    for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        switch (theItem->category) {
        case FOOD:
            placed.food++;
            // For food the table's strengthRequired holds the nutrition, so this sum can be
            // compared with rogue.foodSpawned.
            placed.foodNutrition += foodTable[theItem->kind].strengthRequired;
            break;
        case GEM: placed.gems++; break;
        case GOLD:
            placed.goldPiles++;
            placed.gold += theItem->quantity;
            break;
        case POTION:
            // Each comparison adds 0 or 1, so a potion lands in exactly one of the three counters.
            placed.life += theItem->kind == POTION_LIFE;
            placed.strength += theItem->kind == POTION_STRENGTH;
            placed.other += theItem->kind != POTION_LIFE && theItem->kind != POTION_STRENGTH;
            break;
        case SCROLL:
            placed.enchanting += theItem->kind == SCROLL_ENCHANTING;
            placed.other += theItem->kind != SCROLL_ENCHANTING;
            break;
        default: placed.other++;
        }
    }
    return placed;
}

// The counters move by what was placed, the scheduled kinds' weights are
// back to 0 afterwards, and every item lies on a cell marked as holding one.
TEST_F(ItemPopulation, OneCallPlacesAndCounts) {
    for (uint32_t seed = 1; seed <= 40; seed++) {
        for (int16_t depth : {1, 4, 9, 20}) {
            draw(bigRoom);
            seedRandomGenerator(seed);
            rogue.depth = depth;
            // Starting from 0 isolates what a single call does to the schedule; the checks below
            // would otherwise include earlier rounds.
            rogue.lifePotionFrequency = rogue.strengthPotionFrequency = rogue.enchantScrollFrequency = 0;
            rogue.lifePotionsSpawned = 0;
            rogue.goldGenerated = 0;
            rogue.foodSpawned = 1800 * 40; // no food due
            populateItems(2, 2);
            const Placed placed = countFloor();
            SCOPED_TRACE("seed " + std::to_string(seed) + " depth " + std::to_string(depth));
            // One call raises the three frequencies by 30, 17 and 34, and each scroll or potion
            // placed takes off 50, 50 or 150. One enchanting scroll thus leaves 30 - 50 = -20, so
            // the counters must be able to go below 0.
            EXPECT_EQ(rogue.enchantScrollFrequency, 30 - 50 * placed.enchanting);
            EXPECT_EQ(rogue.strengthPotionFrequency, 17 - 50 * placed.strength);
            EXPECT_EQ(rogue.lifePotionFrequency, 34 - 150 * placed.life);
            EXPECT_EQ(rogue.lifePotionsSpawned, placed.life);
            EXPECT_EQ(rogue.goldGenerated, placed.gold);
            EXPECT_EQ(rogue.foodSpawned, 1800 * 40 + placed.foodNutrition) << "food drawn as any item counts too";
            EXPECT_EQ(placed.gems, 0);
            // Depth 1 gets at least 5 items and the deeper ones here at least 3, gold not counted.
            EXPECT_GE(placed.food + placed.life + placed.strength + placed.enchanting + placed.other,
                      depth <= 2 ? 5 : 3);
            // Integer division gives at least 0, 1, 2 and 5 piles at depths 1, 4, 9 and 20.
            EXPECT_GE(placed.goldPiles, depth / 4);
            if (depth == 9) {
                // The first is overdue (3 < 9); a second needs 7 < 9 + jitter; a third never comes (11).
                EXPECT_GE(placed.life, 1);
                EXPECT_LE(placed.life, 2);
            }
            // A weight left behind in these shared tables would count in any later draw from them.
            EXPECT_EQ(potionTable[POTION_LIFE].frequency, 0);
            EXPECT_EQ(potionTable[POTION_STRENGTH].frequency, 0);
            EXPECT_EQ(scrollTable[SCROLL_ENCHANTING].frequency, 0);
            for (const Item *theItem : floor()) {
                EXPECT_TRUE(pmap[theItem->loc.x][theItem->loc.y].flags & HAS_ITEM);
                // Gold keeps originDepth 0, while the other items record the depth they were
                // placed on.
                EXPECT_EQ(theItem->originDepth, theItem->category == GOLD ? 0 : depth);
            }
        }
    }
}

// A player who has eaten more than was laid out finds food piling up.
TEST_F(ItemPopulation, FoodCatchesUpWhenBehind) {
    draw(bigRoom);
    // At depth 12 the pacing gives about 28.6 x 202.5 = 5800. With 1800 already placed the need is
    // 2400, so that much food does not settle it, and more must follow within the same call.
    rogue.depth = 12;
    rogue.foodSpawned = 0;
    populateItems(2, 2);
    const Placed placed = countFloor();
    EXPECT_GE(placed.food, 2);
    int64_t nutrition = 0;
    for (const Item *theItem : floor()) {
        if (theItem->category == FOOD) {
            nutrition += foodTable[theItem->kind].strengthRequired;
        }
    }
    EXPECT_EQ(rogue.foodSpawned, nutrition) << "the food placed is counted by its nutrition";
}

// Below the amulet's depth: lumenstones, food when due, no gold, counters still.
TEST_F(ItemPopulation, DeepDepthsHoldLumenstones) {
    for (int16_t depth : {27, 30, 34, 35, 40}) {
        draw(bigRoom);
        rogue.depth = depth;
        // 360000 is far above what the pacing asks for even at depth 40, about 29500, so no food
        // is due in this loop.
        rogue.foodSpawned = 1800 * 200;
        rogue.goldGenerated = 0;
        rogue.lifePotionFrequency = 7;
        populateItems(2, 2);
        const Placed placed = countFloor();
        // Three lumenstones down to depth 29, two down to 34 and one below that; the depths in the
        // loop lie on both sides of each step.
        const int expected = depth <= 29 ? 3 : depth <= 34 ? 2 : 1;
        EXPECT_EQ(placed.gems, expected) << "depth " << depth;
        EXPECT_EQ(placed.goldPiles, 0);
        EXPECT_EQ(placed.other + placed.life + placed.strength + placed.enchanting, 0);
        EXPECT_EQ(rogue.lifePotionFrequency, 7) << "the schedule stands still down here";
        for (const Item *theItem : floor()) {
            EXPECT_EQ(theItem->originDepth, depth);
        }
    }
    draw(bigRoom);
    rogue.depth = 30;
    rogue.foodSpawned = 0;
    populateItems(2, 2);
    const Placed hungry = countFloor();
    EXPECT_EQ(hungry.gems, 2) << "food comes on top of the lumenstones";
    EXPECT_GE(hungry.food, 1);
}

// Gold below the schedule brings two more piles, above it two fewer.
TEST_F(ItemPopulation, GoldFollowsItsSchedule) {
    // Seed, picture, depth and food are the same in each call, so the results compared differ by
    // goldGenerated alone.
    auto pilesAt = [](int32_t goldGenerated, uint32_t seed) {
        draw(bigRoom);
        seedRandomGenerator(seed);
        rogue.depth = 10;
        rogue.goldGenerated = goldGenerated;
        rogue.foodSpawned = 1800 * 40;
        populateItems(2, 2);
        return countFloor().goldPiles;
    };
    // Depth 10 is index 9 of the pacing table. The band runs from the table value + 320 * 9 = 2880
    // to the table value + 420 * 9 = 3780. Both ends count as on schedule; one piece of gold
    // outside either end changes the number of piles.
    const int i = 9;
    const int32_t lower = goldPacingTable[i] + 320 * i;
    const int32_t upper = goldPacingTable[i] + 420 * i;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        const int onSchedule = pilesAt(lower, seed);
        EXPECT_EQ(pilesAt(lower - 1, seed), onSchedule + 2) << "seed " << seed;
        EXPECT_EQ(pilesAt(upper, seed), onSchedule);
        // The number of piles stops at 0: with one pile on schedule, two fewer means none.
        EXPECT_EQ(pilesAt(upper + 1, seed), std::max(0, onSchedule - 2));
    }
}

// Two rooms of the whole map's height, the arrival room on the left, the
// other behind a door (or a secret door) at column 39.
std::vector<std::string> twoRooms(char door) {
    // Each row is 1 + 37 + 1 + 39 + 1 = 79 characters. Counted from 0 the dividing wall is at x =
    // 38, which is why the tests split at x < 38; the door sits in it at y = 14.
    std::vector<std::string> rows = {std::string(79, '#')};
    for (int y = 1; y < 28; y++) {
        std::string row = "#" + std::string(37, '.') + "#" + std::string(39, '.') + "#";
        if (y == 14) {
            row[38] = door;
        }
        rows.push_back(row);
    }
    rows.push_back(std::string(79, '#'));
    return rows;
}

// A cell behind a door is drawn three times as readily as one where the
// player arrives (heat 15 against 5).
TEST_F(ItemPopulation, ItemsAreDrawnByHeat) {
    draw(twoRooms('+'));
    ItemSpawnHeatMap heat;
    buildItemSpawnHeatMap(&heat, 2, 2);
    uint32_t nearHeat = 0;
    uint32_t farHeat = 0;
    // The wall column x = 38 falls on the far side, which changes nothing: its cells, the door
    // included, hold no heat.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            (x < 38 ? nearHeat : farHeat) += heat.heat[x][y];
            if (heat.heat[x][y] != 0) {
                EXPECT_EQ(heat.heat[x][y], x < 38 ? 5 : 15) << x << "," << y;
            }
        }
    }
    int near = 0;
    int far = 0;
    // With this many draws the standard deviation of the far share is about 0.003, so the
    // tolerance of 0.02 leaves wide room for chance and still catches a wrong weighting.
    constexpr int DRAWS = 20000;
    seedRandomGenerator(3);
    for (int i = 0; i < DRAWS; i++) {
        int16_t x, y;
        ASSERT_TRUE(getItemSpawnLoc(&heat, &x, &y));
        ASSERT_NE(heat.heat[x][y], 0);
        (x < 38 ? near : far)++;
    }
    // With heat in every room cell, the near room has 999 x 5 = 4995 and the far one 1053 x 15 =
    // 15795, a far share of about 0.76. That is where the bound of 0.75 below comes from.
    const double expectedFar = static_cast<double>(farHeat) / (nearHeat + farHeat);
    EXPECT_NEAR(static_cast<double>(far) / DRAWS, expectedFar, 0.02);
    EXPECT_GT(expectedFar, 0.75);
}

// Behind a secret door lies nearly everything the heat map places; what
// lands before it is what keeps off the heat map (food, strength).
TEST_F(ItemPopulation, ItemsGatherBehindASecretDoor) {
    int near = 0;
    int far = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        draw(twoRooms('S'));
        seedRandomGenerator(seed);
        rogue.depth = 8;
        rogue.foodSpawned = 1800 * 40;
        // This lies inside the gold band for depth 8, between 320 and 420 times 7 above the table
        // value, so the number of piles is not corrected.
        rogue.goldGenerated = goldPacingTable[7] + 350 * 7;
        populateItems(2, 2);
        for (const Item *theItem : floor()) {
            const bool byHeat = !(theItem->category == FOOD
                                  || (theItem->category == POTION && theItem->kind == POTION_STRENGTH));
            if (byHeat) {
                (theItem->loc.x < 38 ? near : far)++;
            }
        }
    }
    EXPECT_GT(far, 100);
    // The near room keeps heat 5 against 3005 behind the secret door, so a draw there is unlikely,
    // not impossible: about 1 in 630 with every cell warm. Zero is the count for these fixed
    // seeds, and a change in the order of random draws may disturb it.
    EXPECT_EQ(near, 0) << near << " before the secret door, " << far << " behind it";
}

// Cells a flood from the cell in front of the up stairs reaches, walking as
// the level's connectivity is judged.
std::vector<std::vector<bool>> reachableFromUpStairs() {
    std::vector<std::vector<bool>> reached(MAP_WIDTH, std::vector<bool>(MAP_HEIGHT, false));
    std::vector<Pos> frontier;
    // The stairs themselves are not walked. The flood starts from their passable neighbours in the
    // first four directions, the straight ones.
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t x = static_cast<int16_t>(rogue.upLoc.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(rogue.upLoc.y + nbDirs[dir][1]);
        if (isInMap(x, y) && cellIsPassableOrDoor(x, y)) {
            frontier.push_back({x, y});
            reached[x][y] = true;
        }
    }
    while (!frontier.empty()) {
        const Pos here = frontier.back();
        frontier.pop_back();
        for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int16_t x = static_cast<int16_t>(here.x + nbDirs[dir][0]);
            const int16_t y = static_cast<int16_t>(here.y + nbDirs[dir][1]);
            // Brimstone an item lies on hisses (the item presses it, as a step
            // would): dangerous ground, but ground.
            // A machine opens its own way (its chasm, lava, portcullis or sealed
            // rock gives way to its lever, key, levitation or activation),
            // and fire burns out.
            const bool machineWay = isInMap(x, y) && pmap[x][y].machineNumber != 0
                && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || cellHasTMFlag(x, y, TM_WIRED));
            // isInMap comes first so that nothing outside the arrays is read. Deep water, lava and
            // fire count as ground here, since the question is whether an item can be got at, not
            // what the way costs.
            if (isInMap(x, y) && !reached[x][y]
                && (cellIsPassableOrDoor(x, y) || machineWay
                    || cellHasTerrainFlag(x, y, T_DEEP_WATER | T_LAVA_KILLS | T_IGNITES_SPONTANEOUSLY | T_FIRE))) {
                // A cell is marked when it is pushed, not when it is taken out, so it cannot enter
                // the frontier twice and the loop ends.
                reached[x][y] = true;
                frontier.push_back({x, y});
            }
        }
    }
    return reached;
}

// Items are written in chain order, so two floors with the same items placed in a different order
// give different texts. An item of kind 3, quantity 1 and enchantment 0 at (12, 7) ends in
// "/3/1/0@12,7 ".
std::string floorSummary() {
    std::string text;
    for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        text += std::to_string(theItem->category) + "/" + std::to_string(theItem->kind) + "/" +
                std::to_string(theItem->quantity) + "/" + std::to_string(theItem->enchant1) + "@" +
                std::to_string(theItem->loc.x) + "," + std::to_string(theItem->loc.y) + " ";
    }
    return text;
}

class GeneratedItems : public ::testing::Test {
  protected:
    // There is no SetUp because the tests start their own games, several each. They also free
    // them, so this normally runs after a game already freed and has to bear that; it clears up
    // the game left behind when a test stops early.
    void TearDown() override { freeEverything(); }
};

TEST_F(GeneratedItems, LieOnlyWhereItemsMayAndWithinReach) {
    int itemsSeen = 0;
    for (uint32_t seed = 1; seed <= 6; seed++) {
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        for (int16_t depth = 1; depth <= DEEPEST_LEVEL; depth++) {
            // startLevel has already made depth 1, so travelling begins with depth 2.
            if (depth > 1) {
                testdepths::goToDepth(depth);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " depth " + std::to_string(depth));
            const auto reached = reachableFromUpStairs();
            int onCells[MAP_WIDTH][MAP_HEIGHT] = {};
            for (const Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
                const Pos at = theItem->loc;
                // Fatal, because the lines below index pmap and reached with this position.
                ASSERT_TRUE(isInMap(at.x, at.y));
                // A machine may keep its prize in a cage of its own that opens
                // when the machine does.
                const bool caged = pmap[at.x][at.y].machineNumber != 0 && cellHasTMFlag(at.x, at.y, TM_WIRED);
                EXPECT_TRUE(caged || !cellHasTerrainFlag(at.x, at.y, T_BLOCKS_ITEMS | T_BLOCKS_MOVEMENT))
                    << itemKindName(theItem->category, theItem->kind) << " at " << at.x << "," << at.y;
                EXPECT_FALSE(cellHasTerrainFlag(at.x, at.y, T_LIQUID_HAZARDS)) << at.x << "," << at.y;
                EXPECT_TRUE(reached[at.x][at.y]) << itemKindName(theItem->category, theItem->kind) << " at "
                                                 << at.x << "," << at.y << " out of reach";
                EXPECT_TRUE(pmap[at.x][at.y].flags & HAS_ITEM);
                EXPECT_FALSE(pmap[at.x][at.y].flags & HAS_STAIRS);
                onCells[at.x][at.y]++;
                itemsSeen++;
            }
            for (int16_t x = 0; x < MAP_WIDTH; x++) {
                for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                    EXPECT_LE(onCells[x][y], 1) << "one item a cell: " << x << "," << y;
                    // Flag and chain have to agree both ways: no flag without an item, and no item
                    // without its flag.
                    EXPECT_EQ((pmap[x][y].flags & HAS_ITEM) != 0, onCells[x][y] == 1) << x << "," << y;
                }
            }
            // A fatal failure inside a helper leaves just that helper, so the test has to look for
            // it and stop itself.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
        EXPECT_GT(rogue.goldGenerated, 0);
        EXPECT_GT(rogue.lifePotionsSpawned, 2) << "potions of life over 26 depths";
        freeEverything();
    }
    // That is 720 items, so the checks above cannot pass merely because the floors were bare.
    EXPECT_GT(itemsSeen, 6 * 40 * 3);
}

TEST_F(GeneratedItems, TheSameSeedGivesTheSameItems) {
    // Visits depths 1 to 12 in order, keeps a summary of each, and frees the game so that the next
    // call can start a new one.
    auto depthsOf = [](uint32_t seed) {
        std::vector<std::string> depths;
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        depths.push_back(floorSummary());
        for (int16_t depth = 2; depth <= 12; depth++) {
            testdepths::goToDepth(depth);
            depths.push_back(floorSummary());
        }
        freeEverything();
        return depths;
    };
    const std::vector<std::string> first = depthsOf(31337);
    EXPECT_EQ(first, depthsOf(31337));
    // Without this, generation that ignored the seed would pass the comparison above.
    EXPECT_NE(first, depthsOf(31338));
    for (const std::string &depth : first) {
        // Empty summaries would compare equal too, so each depth must hold something.
        EXPECT_FALSE(depth.empty());
    }
}

} // namespace
