// Item generation: categories, kinds and lottery draws follow their weights
// in their order (checked draw for draw against the same seed), each
// category's rolls keep to their rules, the scheduled kinds never come out
// of plain generation, the monsters' hopper and the starting kit.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_generation.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

// Gives each test a blank game at depth 4 and a known seed. The state it resets is global, so
// TearDown clears it again and no test leaves its depth behind. Tests that compare draws seed the
// generator again themselves, since the shared seed says nothing about where the stream stands
// once the setup is done.
class ItemGeneration : public ::testing::Test {
  protected:
    void SetUp() override {
        rogue = GameState{};
        rogue.depth = 4;
        // Seeding goes before the shuffle, so whatever the shuffle draws comes out the same for
        // each test.
        seedRandomGenerator(77);
        shuffleFlavors();
    }
    void TearDown() override {
        shuffleFlavors();
        rogue = GameState{};
    }
};

// The next value of the stream: equal after two calls exactly when they drew alike.
uint32_t nextDraw() {
    // Reading the value moves the stream on by itself, so a test has to seed again before its
    // second run. The range is wide so that two streams out of step are very unlikely to agree by
    // accident.
    return static_cast<uint32_t>(rand_range(0, 1 << 30));
}

// What a weighted walk gives for the draw r (1-based), over (item, weight) pairs.
template <typename Row, typename WeightOf>
size_t walk(const std::vector<Row> &rows, int32_t r, WeightOf weightOf) {
    // Each weight passed over is taken off r, which therefore stays at 1 or more and can never
    // stop at a weight of 0. With weights 52, 10, 2 and r = 55, the first is too small and leaves
    // 3, and 10 covers 3, so the answer is index 1.
    for (size_t i = 0; i < rows.size(); i++) {
        if (weightOf(rows[i]) >= r) {
            return i;
        }
        r -= weightOf(rows[i]);
    }
    // Reached when r is above the sum of the weights. The result is then no valid index, so
    // callers that subscript with it must draw r from 1 to that sum.
    return rows.size();
}

TEST_F(ItemGeneration, CategoriesFollowTheirWeightsInOrder) {
    const std::vector<ItemCategoryWeight> rows(std::begin(itemCategoryWeights), std::end(itemCategoryWeights));
    int32_t total = 0;
    for (const ItemCategoryWeight &row : rows) {
        total += row.weight;
    }
    // Pins the sum of the table, so a changed weight shows up here before the draws below are
    // compared.
    ASSERT_EQ(total, 175);
    for (uint32_t seed = 1; seed <= 400; seed++) {
        seedRandomGenerator(seed);
        // The expected roll is made by hand, and the value after it is kept. Seeding again and
        // calling the real function must give the category of that roll and leave the stream at
        // the same place, which shows that it drew once over the same range.
        const int32_t r = rand_range(1, total);
        const uint32_t after = nextDraw();
        seedRandomGenerator(seed);
        // A mask of 0 puts no limit on the category, so the expected walk runs over the whole
        // table.
        const uint16_t category = pickItemCategory(0);
        EXPECT_EQ(category, rows[walk(rows, r, [](const ItemCategoryWeight &w) { return w.weight; })].category);
        EXPECT_EQ(nextDraw(), after) << "one draw";
    }
    // A mask leaves the others out of the walk.
    const std::vector<ItemCategoryWeight> masked = {{POTION, 52}, {WEAPON, 10}, {FOOD, 2}};
    for (uint32_t seed = 1; seed <= 200; seed++) {
        seedRandomGenerator(seed);
        // 64 is 52 + 10 + 2, the weights left by the mask. A roll of 60 passes the potion with 8
        // left and stops at the weapon; a roll of 63 passes both and stops at the food.
        const int32_t r = rand_range(1, 64);
        seedRandomGenerator(seed);
        EXPECT_EQ(pickItemCategory(POTION | WEAPON | FOOD),
                  masked[walk(masked, r, [](const ItemCategoryWeight &w) { return w.weight; })].category);
    }
}

// Asking for the amulet, a gem or a key draws nothing; any item can be gold.
TEST_F(ItemGeneration, WeightlessCategoriesDrawNothing) {
    for (uint16_t mask : {uint16_t{AMULET}, uint16_t{GEM}, uint16_t{KEY}, uint16_t{AMULET | GEM | KEY}}) {
        seedRandomGenerator(5);
        const uint32_t first = nextDraw();
        seedRandomGenerator(5);
        // The mask comes back as it was given. For the three together that means a value with
        // three bits set, not one category picked from them.
        EXPECT_EQ(pickItemCategory(mask), mask);
        EXPECT_EQ(nextDraw(), first) << mask;
    }
    std::set<uint16_t> seen;
    // The seeds are fixed, so the outcome is the same on each run. Food, with weight 2 of 175, is
    // the one to watch when changing the count: about three are expected in 300 tries.
    for (uint32_t seed = 1; seed <= 300; seed++) {
        seedRandomGenerator(seed);
        seen.insert(pickItemCategory(ALL_ITEMS));
    }
    EXPECT_TRUE(seen.count(GOLD));
    EXPECT_FALSE(seen.count(AMULET) || seen.count(GEM) || seen.count(KEY));
    // Thirteen categories less the amulet, the gem and the key, which have no weight.
    EXPECT_EQ(seen.size(), 10u) << "every weighted category turns up";
}

TEST_F(ItemGeneration, KindsAndLotteriesFollowTheirWeights) {
    std::vector<int16_t> frequencies;
    for (const ItemKind &kind : scrollTable) {
        frequencies.push_back(kind.frequency);
    }
    for (uint32_t seed = 1; seed <= 300; seed++) {
        seedRandomGenerator(seed);
        // 158 has to equal the sum of the scroll frequencies, because the roll made here must use
        // the same range as the one in chooseKind. A change to that sum in the table needs the
        // same change here.
        const int32_t r = rand_range(1, 158);
        seedRandomGenerator(seed);
        const int16_t kind = chooseKind(scrollTable);
        EXPECT_EQ(static_cast<size_t>(kind), walk(frequencies, r, [](int16_t f) { return f; }));
        EXPECT_NE(kind, SCROLL_ENCHANTING) << "a kind of weight 0 is passed over";
    }
    // Negative frequencies count as nothing.
    std::vector<ItemKind> odd(3, ItemKind{});
    // Taken as 0, the -5 leaves a total of 3. Were it subtracted like the others, a roll of 1
    // would become 6 and run past both the 2 and the 1 that follow.
    odd[0].frequency = -5;
    odd[1].frequency = 2;
    odd[2].frequency = 1;
    for (uint32_t seed = 1; seed <= 50; seed++) {
        seedRandomGenerator(seed);
        EXPECT_NE(chooseKind(odd), 0);
    }
    // The lottery draws from 0 and stops at the first weight above what is left.
    const std::vector<int16_t> weights = {0, 4, 0, 1, 5};
    for (uint32_t seed = 1; seed <= 200; seed++) {
        seedRandomGenerator(seed);
        // The weights sum to 10, so the draw runs from 0 to 9, and r + 1 turns it into the 1-based
        // roll that walk expects. For r = 4 the weight 4 is not above 4 and leaves 0, the next 0
        // is passed, and the 1 at index 3 wins.
        const int32_t r = rand_range(0, 9);
        seedRandomGenerator(seed);
        EXPECT_EQ(static_cast<size_t>(lotteryDraw(weights)), walk(weights, r + 1, [](int16_t w) { return w; }));
    }
    seedRandomGenerator(9);
    const uint32_t first = nextDraw();
    seedRandomGenerator(9);
    // 0 is also the index of a first entry, so the result alone does not tell an empty list from a
    // draw. A caller that subscripts with it must know that the list has entries.
    EXPECT_EQ(lotteryDraw({}), 0);
    EXPECT_EQ(nextDraw(), first) << "no weights, no draw";
}

// Slaying and immunity pick a class still found at this depth.
TEST_F(ItemGeneration, VorpalEnemiesAreClassesOfTheDepth) {
    for (int16_t depth : {1, 12, 30}) {
        // chooseVorpalEnemy takes no argument; the depth reaches it through the global game state.
        rogue.depth = depth;
        std::set<int16_t> chosen;
        for (int i = 0; i < 600; i++) {
            const int16_t index = chooseVorpalEnemy();
            // These two bounds are assertions because the index is used to subscript the catalog
            // right after.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, MONSTER_CLASS_COUNT);
            const MonsterClass &monsterClass = monsterClassCatalog[index];
            // A maxDepth of 0 or less sets no limit. Only the deep end is tested: a class that
            // first appears further down is accepted, while one the player has already left behind
            // is not.
            EXPECT_TRUE(monsterClass.maxDepth <= 0 || monsterClass.maxDepth >= depth)
                << monsterClass.name << " at depth " << depth;
            chosen.insert(index);
        }
        // Guards against a choice stuck on a few classes. Fewer are still found at depth 30, so
        // the bar is lower there.
        EXPECT_GE(chosen.size(), depth == 30 ? 5u : 10u) << "depth " << depth;
    }
}

struct Glyph {
    uint16_t category;
    uint16_t glyph;
};

TEST_F(ItemGeneration, EveryCategoryGetsItsGlyph) {
    for (Glyph g : {Glyph{FOOD, 59}, Glyph{WEAPON, 8593}, Glyph{ARMOR, 91}, Glyph{POTION, 33}, Glyph{SCROLL, 9834},
                    Glyph{STAFF, 92}, Glyph{WAND, 126}, Glyph{RING, 9898}, Glyph{CHARM, 991}, Glyph{GOLD, 42},
                    Glyph{AMULET, 9792}, Glyph{GEM, 9679}, Glyph{KEY, 45}}) {
        // -1 leaves the kind to the generator. The key is the one category here whose kind is
        // named by the caller.
        Item *theItem = generateItem(g.category, g.category == KEY ? KEY_CAGE : -1);
        EXPECT_EQ(theItem->category, g.category);
        EXPECT_EQ(theItem->displayChar, g.glyph) << itemCategoryName(g.category);
        // The colours are compared by address: an item points at the shared colour and holds no
        // copy of it.
        EXPECT_EQ(theItem->foreColor, &itemColor);
        EXPECT_EQ(theItem->inventoryColor, &white);
        EXPECT_GE(theItem->quantity, 1);
        deleteItem(theItem);
    }
    Item *fresh = initializeItem();
    EXPECT_EQ(fresh->displayChar, 38);
    EXPECT_EQ(fresh->quantity, 1);
    EXPECT_EQ(fresh->category, 0);
    deleteItem(fresh);
}

TEST_F(ItemGeneration, WeaponsByKind) {
    // Kinds missing from this map are expected to have none of the behaviour flags, so a new kind
    // with a special attack must be added here.
    const std::map<int16_t, uint32_t> behaviour = {
        {DAGGER, ITEM_SNEAK_ATTACK_BONUS}, {WHIP, ITEM_ATTACKS_EXTEND},
        {RAPIER, ITEM_ATTACKS_QUICKLY | ITEM_LUNGE_ATTACKS}, {FLAIL, ITEM_PASS_ATTACKS},
        {MACE, ITEM_ATTACKS_STAGGER}, {WAR_HAMMER, ITEM_ATTACKS_STAGGER},
        {SPEAR, ITEM_ATTACKS_PENETRATE}, {WAR_PIKE, ITEM_ATTACKS_PENETRATE},
        {AXE, ITEM_ATTACKS_ALL_ADJACENT}, {WAR_AXE, ITEM_ATTACKS_ALL_ADJACENT},
    };
    // Masks off the flags that vary from item to item, such as curses and runics. A new behaviour
    // flag has to be added here too, or a weapon carrying it by mistake would go unnoticed.
    constexpr uint32_t BEHAVIOUR_FLAGS = ITEM_ATTACKS_STAGGER | ITEM_ATTACKS_EXTEND | ITEM_ATTACKS_QUICKLY
        | ITEM_ATTACKS_PENETRATE | ITEM_ATTACKS_ALL_ADJACENT | ITEM_LUNGE_ATTACKS | ITEM_SNEAK_ATTACK_BONUS
        | ITEM_PASS_ATTACKS;
    // Counts per kind over all rounds. Subscripting a map creates a missing entry as 0, so a kind
    // that never got a good runic still reads as 0 below.
    std::map<int16_t, int> goodRunics;
    std::map<int16_t, int> magic;
    for (int round = 0; round < 400; round++) {
        for (int16_t kind = 0; kind < NUMBER_WEAPON_KINDS; kind++) {
            Item *w = generateItem(WEAPON, kind);
            SCOPED_TRACE(weaponTable[kind].name);
            EXPECT_EQ(w->kind, kind);
            EXPECT_EQ(w->damage.lower, weaponTable[kind].range.lower);
            EXPECT_EQ(w->damage.upper, weaponTable[kind].range.upper);
            EXPECT_EQ(w->strengthRequired, weaponTable[kind].strengthRequired);
            EXPECT_EQ(w->charges, 20) << "kills before it identifies itself";
            const auto found = behaviour.find(kind);
            EXPECT_EQ(w->flags & BEHAVIOUR_FLAGS, found == behaviour.end() ? 0u : found->second);
            EXPECT_TRUE(w->flags & ITEM_CAN_BE_IDENTIFIED);
            EXPECT_FALSE(w->flags & ITEM_IDENTIFIED);
            if (kind == DART || kind == INCENDIARY_DART || kind == JAVELIN) {
                EXPECT_EQ(w->enchant1, 0);
                EXPECT_FALSE(w->flags & (ITEM_CURSED | ITEM_RUNIC)) << "thrown weapons come plain";
                // A quiver number of 0 means no quiver, as the other weapons have it, so thrown
                // ones start at 1.
                EXPECT_GE(w->quiverNumber, 1);
                EXPECT_LE(w->quiverNumber, 60000);
                EXPECT_GE(w->quantity, kind == INCENDIARY_DART ? 3 : 5);
                EXPECT_LE(w->quantity, kind == INCENDIARY_DART ? 6 : 18);
            } else {
                EXPECT_EQ(w->quiverNumber, 0);
                EXPECT_EQ(w->quantity, 1);
                // An equality of two truths, so it holds both ways: each weapon below +0 is
                // cursed, and none at +0 or better is.
                EXPECT_EQ((w->flags & ITEM_CURSED) != 0, w->enchant1 < 0) << "a curse comes with bad magic";
                if (w->flags & ITEM_RUNIC) {
                    // Relies on the order of the runic kinds, with W_SLAYING as the last good one.
                    // A good runic added after it would be counted as bad here.
                    const bool good = w->enchant2 <= W_SLAYING;
                    EXPECT_EQ(good, w->enchant1 > 0) << "good runics on good weapons, bad on bad";
                    // Adds 1 for a good runic and 0 for a bad one, so weapons with bad runics do
                    // not upset the zeros expected of the heavy kinds.
                    goodRunics[kind] += good;
                    if (w->enchant2 == W_SLAYING) {
                        EXPECT_GE(w->vorpalEnemy, 0);
                        EXPECT_LT(w->vorpalEnemy, MONSTER_CLASS_COUNT);
                    }
                }
                magic[kind] += w->enchant1 != 0;
            }
            deleteItem(w);
        }
    }
    // The heaviest hitters leave no room for a good runic; the mace just enough.
    for (int16_t kind : {BROADSWORD, FLAIL, WAR_PIKE, WAR_AXE, WAR_HAMMER}) {
        EXPECT_EQ(goodRunics[kind], 0) << weaponTable[kind].name;
    }
    EXPECT_GT(goodRunics[MACE], 0);
    // Each kind is made once a round, so the raw counts can be compared without scaling.
    EXPECT_GT(goodRunics[DAGGER], goodRunics[SWORD]) << "light blades take runics more readily";
    // Four weapons in ten carry magic.
    EXPECT_GT(magic[SWORD], 120);
    // 400 rounds at four in ten make 160 expected. The limits lie 40 to either side, about four
    // standard deviations, so they catch a changed chance without tripping over ordinary luck.
    EXPECT_LT(magic[SWORD], 200);
}

TEST_F(ItemGeneration, ArmourByKind) {
    int plateRunics = 0;
    int leatherRunics = 0;
    for (int round = 0; round < 500; round++) {
        for (int16_t kind = 0; kind < NUMBER_ARMOR_KINDS; kind++) {
            Item *a = generateItem(ARMOR, kind);
            // The armour value is the lower end of the table's range for each suit; magic shows in
            // enchant1 and leaves this number alone.
            EXPECT_EQ(a->armor, armorTable[kind].range.lower);
            EXPECT_EQ(a->strengthRequired, armorTable[kind].strengthRequired);
            EXPECT_EQ(a->charges, 1000);
            EXPECT_EQ((a->flags & ITEM_CURSED) != 0, a->enchant1 < 0);
            if (a->flags & ITEM_RUNIC) {
                // The same reliance on order as for weapons, with A_DAMPENING as the last good
                // armour runic.
                const bool good = a->enchant2 <= A_DAMPENING;
                EXPECT_EQ(good, a->enchant1 > 0);
                // Immunity keeps its monster class in the same field as a weapon's slaying, so the
                // same bounds apply.
                if (a->enchant2 == A_IMMUNITY) {
                    EXPECT_GE(a->vorpalEnemy, 0);
                    EXPECT_LT(a->vorpalEnemy, MONSTER_CLASS_COUNT);
                }
                if (good) {
                    // Inside the test for good runics on purpose: plate may still carry a bad one,
                    // and that must not count against the zero below.
                    plateRunics += kind == PLATE_ARMOR;
                    leatherRunics += kind == LEATHER_ARMOR;
                }
            }
            deleteItem(a);
        }
    }
    EXPECT_EQ(plateRunics, 0) << "plate (110) is never below the roll of 0-95";
    EXPECT_GT(leatherRunics, 0);
}

// A staff has at least two charges, exactly two half the time.
TEST_F(ItemGeneration, StaffsWandsRingsAndCharms) {
    int twoCharges = 0;
    constexpr int STAFFS = 2000;
    for (int i = 0; i < STAFFS; i++) {
        Item *staff = generateItem(STAFF, -1);
        EXPECT_GE(staff->charges, 2);
        // For a staff enchant1 is the number of charges it can hold, so equality means it comes
        // fully charged.
        EXPECT_EQ(staff->enchant1, staff->charges);
        const bool slow = staff->kind == STAFF_BLINKING || staff->kind == STAFF_OBSTRUCTION;
        // Blinking and obstruction get 1000 here, twice the 500 of the other staffs.
        EXPECT_EQ(staff->enchant2, slow ? 1000 : 500);
        twoCharges += staff->charges == 2;
        deleteItem(staff);
    }
    // Half of 2000 is 1000, and the limits are 900 and 1100. One standard deviation is about 22,
    // so a fair half stays well inside them.
    EXPECT_GT(twoCharges, STAFFS * 45 / 100);
    EXPECT_LT(twoCharges, STAFFS * 55 / 100);

    for (int i = 0; i < 500; i++) {
        Item *wand = generateItem(WAND, -1);
        EXPECT_GE(wand->charges, wandTable[wand->kind].range.lower);
        EXPECT_LE(wand->charges, wandTable[wand->kind].range.upper);
        deleteItem(wand);

        Item *ring = generateItem(RING, -1);
        EXPECT_EQ(ring->charges, 1500);
        // Unlike weapons and armour, a ring is never plain: it is either above +0, or below it and
        // cursed.
        EXPECT_NE(ring->enchant1, 0);
        EXPECT_EQ((ring->flags & ITEM_CURSED) != 0, ring->enchant1 < 0);
        EXPECT_GE(ring->enchant1, -3);
        deleteItem(ring);

        Item *charm = generateItem(CHARM, -1);
        // Zero has opposite meanings by category: a charm with 0 is ready to use, while a wand
        // with 0 is empty.
        EXPECT_EQ(charm->charges, 0) << "ready";
        EXPECT_GE(charm->enchant1, 1);
        EXPECT_TRUE(charm->flags & ITEM_IDENTIFIED);
        EXPECT_FALSE(charm->flags & ITEM_CAN_BE_IDENTIFIED);
        deleteItem(charm);
    }
}

TEST_F(ItemGeneration, GoldGrowsWithDepth) {
    for (int16_t depth : {1, 10, 26}) {
        rogue.depth = depth;
        for (int i = 0; i < 200; i++) {
            Item *gold = generateItem(GOLD, -1);
            // The limits move with the depth: 60 to 115 at depth 1, 150 to 250 at depth 10 and 310
            // to 490 at depth 26.
            EXPECT_GE(gold->quantity, depth * 10 + 50);
            EXPECT_LE(gold->quantity, depth * 15 + 100);
            EXPECT_EQ(gold->kind, 0);
            deleteItem(gold);
        }
    }
}

TEST_F(ItemGeneration, TreasureAndKeysAreKnownAndDrawNothing) {
    for (uint16_t category : {uint16_t{AMULET}, uint16_t{GEM}, uint16_t{KEY}}) {
        seedRandomGenerator(11);
        const uint32_t first = nextDraw();
        seedRandomGenerator(11);
        Item *theItem = generateItem(category, category == KEY ? KEY_PORTAL : -1);
        // The first value after seeding is still the next one, so making the item took nothing
        // from the stream. Placing one of these therefore does not shift the draws of what is made
        // after it.
        EXPECT_EQ(nextDraw(), first) << itemCategoryName(category);
        EXPECT_TRUE(theItem->flags & ITEM_IDENTIFIED);
        EXPECT_FALSE(theItem->flags & ITEM_CAN_BE_IDENTIFIED);
        // The amulet and the gem were asked for with -1 and must still come out with kind 0, not
        // with -1 left in the field.
        EXPECT_EQ(theItem->kind, category == KEY ? KEY_PORTAL : 0);
        deleteItem(theItem);
    }
}

// A potion or scroll of a kind the player knows has nothing left to identify.
TEST_F(ItemGeneration, WhatCanStillBeIdentified) {
    Item *unknown = generateItem(POTION, POTION_DESCENT);
    EXPECT_TRUE(unknown->flags & ITEM_CAN_BE_IDENTIFIED);
    deleteItem(unknown);
    // The table is global and is read when an item is made, so the change affects the next potion
    // generated here.
    potionTable[POTION_DESCENT].identified = true;
    Item *known = generateItem(POTION, POTION_DESCENT);
    EXPECT_FALSE(known->flags & ITEM_CAN_BE_IDENTIFIED);
    deleteItem(known);
    Item *scroll = generateItem(SCROLL, SCROLL_IDENTIFY);
    EXPECT_TRUE(scroll->flags & ITEM_FLAMMABLE) << "every scroll burns";
    EXPECT_TRUE(scroll->flags & ITEM_CAN_BE_IDENTIFIED);
    deleteItem(scroll);
    Item *food = generateItem(FOOD, MANGO);
    EXPECT_EQ(food->kind, MANGO);
    EXPECT_TRUE(food->flags & ITEM_IDENTIFIED);
    EXPECT_FALSE(food->flags & ITEM_CAN_BE_IDENTIFIED);
    deleteItem(food);
}

// Life, strength and enchanting come only from level population's schedule.
TEST_F(ItemGeneration, ScheduledKindsNeverComeOfThemselves) {
    for (int i = 0; i < 3000; i++) {
        // The mask allows two categories, so whatever is not a potion below is a scroll.
        Item *theItem = generateItem(POTION | SCROLL, -1);
        if (theItem->category == POTION) {
            EXPECT_NE(theItem->kind, POTION_LIFE);
            EXPECT_NE(theItem->kind, POTION_STRENGTH);
        } else {
            EXPECT_NE(theItem->kind, SCROLL_ENCHANTING);
        }
        deleteItem(theItem);
        Item *weapon = generateItem(WEAPON, -1);
        EXPECT_NE(weapon->kind, DART) << "darts come only by name";
        deleteItem(weapon);
    }
}

// A potion costs the category's draw, then the kind's unless it is named.
TEST_F(ItemGeneration, TheKindIsDrawnOnlyWhenNotNamed) {
    seedRandomGenerator(21);
    Item *named = generateItem(POTION, POTION_DARKNESS);
    const uint32_t afterNamed = nextDraw();
    seedRandomGenerator(21);
    // Repeats by hand the draw that a potion request should cost: 52 is the potion's weight and,
    // with no other category in the mask, the whole range. The draw is spent even though its
    // result is certain.
    rand_range(1, 52);
    EXPECT_EQ(nextDraw(), afterNamed) << "the category alone";
    seedRandomGenerator(21);
    Item *random = generateItem(POTION, -1);
    const uint32_t afterRandom = nextDraw();
    seedRandomGenerator(21);
    rand_range(1, 52);
    // The second draw is the one for the kind, and 189 has to match the range used for potions. It
    // falls out when the kind is named, which is why the two cases leave the stream at different
    // places.
    rand_range(1, 189);
    EXPECT_EQ(nextDraw(), afterRandom) << "the category, then the kind";
    deleteItem(random);
    deleteItem(named);
}

TEST_F(ItemGeneration, TheSameSeedMakesTheSameItems) {
    // Seeds inside the lambda, so a run does not depend on what the calls before it drew.
    auto makeMany = [](uint32_t seed) {
        seedRandomGenerator(seed);
        std::vector<std::string> made;
        for (int i = 0; i < 300; i++) {
            Item *theItem = generateItem(0, -1);
            // Joins the fields that the rolls decide into one string, so a difference in any of
            // them, or in the order of the items, makes the lists unequal.
            made.push_back(std::to_string(theItem->category) + "/" + std::to_string(theItem->kind) + "/" +
                           std::to_string(theItem->enchant1) + "/" + std::to_string(theItem->enchant2) + "/" +
                           std::to_string(theItem->charges) + "/" + std::to_string(theItem->quantity) + "/" +
                           std::to_string(theItem->flags));
            deleteItem(theItem);
        }
        return made;
    };
    EXPECT_EQ(makeMany(123), makeMany(123));
    // Guards against a generator that ignores its seed, which would pass the line above.
    EXPECT_NE(makeMany(123), makeMany(124));
}

class NewGameItems : public ::testing::Test {
  protected:
    // Each test starts its own games, and this also cleans up after an assertion that leaves a
    // test early. The kit test has already freed its last game by then, so freeEverything has to
    // bear being called twice in a row.
    void TearDown() override { freeEverything(); }
};

// The monsters' hopper holds a hundred items of every category but gold.
TEST_F(NewGameItems, TheHopperHoldsAHundredItemsWithoutGold) {
    initializeRogue(99);
    std::vector<std::string> first;
    std::set<uint16_t> categories;
    // The hopper is a chain with a head that is no item itself, so the walk starts at its next.
    for (const Item *theItem = monsterItemsHopper->next; theItem != nullptr; theItem = theItem->next) {
        EXPECT_NE(theItem->category, GOLD);
        categories.insert(theItem->category);
        first.push_back(std::to_string(theItem->category) + "/" + std::to_string(theItem->kind));
    }
    EXPECT_EQ(first.size(), 100u);
    EXPECT_TRUE(categories.count(POTION) && categories.count(SCROLL));
    // The first game is freed before the second begins, and the text copies in first outlive its
    // items.
    freeEverything();
    initializeRogue(99);
    std::vector<std::string> second;
    for (const Item *theItem = monsterItemsHopper->next; theItem != nullptr; theItem = theItem->next) {
        second.push_back(std::to_string(theItem->category) + "/" + std::to_string(theItem->kind));
    }
    // The same seed must fill the hopper alike, in the same order. Category and kind are compared,
    // not enchantments or charges.
    EXPECT_EQ(first, second);
}

// A ration, a dagger in hand, fifteen darts and leather armour on, all
// plain and known.
TEST_F(NewGameItems, TheStartingKitIsExact) {
    // The kit must not depend on the seed. The last one is above the largest signed 32-bit value,
    // so it also checks that big unsigned seeds work.
    for (uint32_t seed : {1u, 2u, 3u, 1000u, 4000000000u}) {
        initializeRogue(seed);
        struct Expected {
            uint16_t category;
            int16_t kind;
            int16_t quantity;
            bool equipped;
            char letter;
            const char *name;
        };
        // The order matters: the pack is walked in step with this list, and the letters run from a
        // to d along it.
        const std::vector<Expected> kit = {
            {FOOD, RATION, 1, false, 'a', "some food"},
            {WEAPON, DAGGER, 1, true, 'b', "a +0 dagger <12>"},
            {WEAPON, DART, 15, false, 'c', "15 +0 darts <10>"},
            {ARMOR, LEATHER_ARMOR, 1, true, 'd', "leather armor [3]<10>"},
        };
        size_t i = 0;
        for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next, i++) {
            // Stops the test when the pack holds more than the kit, before kit[i] is read past its
            // end.
            ASSERT_LT(i, kit.size()) << "seed " << seed;
            const Expected &want = kit[i];
            SCOPED_TRACE(std::string(want.name) + ", seed " + std::to_string(seed));
            EXPECT_EQ(theItem->category, want.category);
            EXPECT_EQ(theItem->kind, want.kind);
            EXPECT_EQ(theItem->quantity, want.quantity);
            EXPECT_EQ(theItem->enchant1, 0);
            EXPECT_FALSE(theItem->flags & (ITEM_CURSED | ITEM_RUNIC));
            EXPECT_TRUE(theItem->flags & ITEM_IDENTIFIED);
            EXPECT_EQ((theItem->flags & ITEM_EQUIPPED) != 0, want.equipped);
            EXPECT_EQ(theItem->inventoryLetter, want.letter);
            char name[ITEM_NAME_LENGTH];
            itemName(theItem, name, sizeof(name), true, true, nullptr);
            EXPECT_STREQ(name, want.name);
        }
        // The loop ends quietly if the pack is short; this is what catches a missing item.
        EXPECT_EQ(i, kit.size());
        freeEverything();
    }
}

} // namespace
