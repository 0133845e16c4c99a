// The glyph detected magic shows, by category and state, and a kind's
// polarity; an item's score value; keys and where they work; the small
// questions asked of an item (can it be called, swapped, is its level known).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/item_tables.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "items/keys.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

// Builds a loose item by value, in no chain, so nothing has to be deleted. Fields not set here are
// zero, charges among them, which is what makes a fresh wand an empty one in the cases below.
Item makeItem(uint16_t category, int16_t kind, int16_t enchant = 0, uint32_t flags = 0) {
    Item theItem{};
    theItem.category = category;
    theItem.kind = kind;
    theItem.enchant1 = enchant;
    theItem.flags = flags;
    theItem.quantity = 1;
    return theItem;
}

constexpr uint16_t GOOD = GOOD_MAGIC_GLYPH;
constexpr uint16_t BAD = BAD_MAGIC_GLYPH;

// One row of the table: the item is held by value, a glyph of 0 stands for no mark, and polarity
// is 1 for good, -1 for bad and 0 for neither.
struct MagicCase {
    const char *what;
    Item item;
    uint16_t glyph;
    int16_t polarity;
};

TEST(ItemMagic, GlyphsByCategoryAndState) {
    Item emptyWand = makeItem(WAND, WAND_SLOWNESS);
    Item chargedWand = makeItem(WAND, WAND_SLOWNESS);
    // Charges are set before the table is built, because the table takes copies of these wands.
    chargedWand.charges = 2;
    Item plentyWand = makeItem(WAND, WAND_PLENTY);
    plentyWand.charges = 1;
    Item emptyPlenty = makeItem(WAND, WAND_PLENTY);
    // The pairs show which fact decides. A curse outweighs the enchantment, so the cursed +1 ring
    // is bad; a negative enchantment is bad without a curse flag, as with the -3 armour; a wand
    // without charges shows nothing, whatever its kind.
    const std::vector<MagicCase> cases = {
        {"plain sword", makeItem(WEAPON, SWORD), 0, 0},
        {"+2 sword", makeItem(WEAPON, SWORD, 2), GOOD, 1},
        {"-1 sword", makeItem(WEAPON, SWORD, -1, ITEM_CURSED), BAD, -1},
        {"cursed +0 sword", makeItem(WEAPON, SWORD, 0, ITEM_CURSED), BAD, -1},
        {"+1 armour", makeItem(ARMOR, PLATE_ARMOR, 1), GOOD, 1},
        {"-3 armour", makeItem(ARMOR, PLATE_ARMOR, -3), BAD, -1},
        {"plain armour", makeItem(ARMOR, LEATHER_ARMOR), 0, 0},
        {"+1 ring", makeItem(RING, RING_LIGHT, 1), GOOD, 1},
        {"-2 ring", makeItem(RING, RING_LIGHT, -2), BAD, -1},
        {"cursed +1 ring", makeItem(RING, RING_LIGHT, 1, ITEM_CURSED), BAD, -1},
        {"+0 ring", makeItem(RING, RING_LIGHT, 0), 0, 0},
        {"charm", makeItem(CHARM, CHARM_GUARDIAN, 1), GOOD, 1},
        {"potion of speed", makeItem(POTION, POTION_SPEED), GOOD, 1},
        {"potion of life", makeItem(POTION, POTION_LIFE), GOOD, 1},
        {"potion of caustic gas", makeItem(POTION, POTION_CAUSTIC_GAS), BAD, -1},
        {"potion of descent", makeItem(POTION, POTION_DESCENT), BAD, -1},
        {"potion of creeping death", makeItem(POTION, POTION_CREEPING_DEATH), BAD, -1},
        {"scroll of identify", makeItem(SCROLL, SCROLL_IDENTIFY), GOOD, 1},
        {"scroll of discord", makeItem(SCROLL, SCROLL_DISCORD), GOOD, 1},
        {"scroll of aggravate monsters", makeItem(SCROLL, SCROLL_AGGRAVATE_MONSTERS), BAD, -1},
        {"scroll of summon monsters", makeItem(SCROLL, SCROLL_SUMMON_MONSTERS), BAD, -1},
        {"staff of firebolt", makeItem(STAFF, STAFF_FIREBOLT), GOOD, 1},
        {"staff of healing", makeItem(STAFF, STAFF_HEALING), BAD, -1},
        {"staff of haste", makeItem(STAFF, STAFF_HASTE_OTHER), BAD, -1},
        {"staff of protection", makeItem(STAFF, STAFF_PROTECTION), BAD, -1},
        {"charged wand of slowness", chargedWand, GOOD, 1},
        {"empty wand of slowness", emptyWand, 0, 0},
        {"charged wand of plenty", plentyWand, BAD, -1},
        {"empty wand of plenty", emptyPlenty, 0, 0},
        {"the amulet", makeItem(AMULET, 0), AMULET_GLYPH, 1},
        {"food", makeItem(FOOD, RATION), 0, 0},
        {"gold", makeItem(GOLD, 0), 0, 0},
        {"lumenstone", makeItem(GEM, 0), 0, 0},
        {"key", makeItem(KEY, KEY_DOOR), 0, 0},
    };
    for (const MagicCase &c : cases) {
        EXPECT_EQ(itemMagicChar(&c.item), c.glyph) << c.what;
        // Glyph and polarity come from two functions, so both are checked on the same item to keep
        // them in agreement.
        EXPECT_EQ(itemMagicPolarity(&c.item), c.polarity) << c.what;
    }
}

TEST(ItemMagic, KindPolarities) {
    for (int16_t kind = 0; kind < NUMBER_POTION_KINDS; kind++) {
        // Depends on the order of the kinds: the good potions come first and the bad ones start at
        // POTION_CAUSTIC_GAS. A new potion must go on its proper side of that line, and the
        // scrolls below follow the same rule.
        EXPECT_EQ(magicCharDiscoverySuffix(POTION, kind), kind >= POTION_CAUSTIC_GAS ? -1 : 1) << kind;
    }
    for (int16_t kind = 0; kind < NUMBER_SCROLL_KINDS; kind++) {
        EXPECT_EQ(magicCharDiscoverySuffix(SCROLL, kind), kind >= SCROLL_AGGRAVATE_MONSTERS ? -1 : 1) << kind;
    }
    // The staffs and wands meant for allies: healing, haste, protection,
    // plenty, invisibility, empowerment.
    for (int16_t kind = 0; kind < NUMBER_STAFF_KINDS; kind++) {
        const bool allied = kind == STAFF_HEALING || kind == STAFF_HASTE_OTHER || kind == STAFF_PROTECTION;
        EXPECT_EQ(magicCharDiscoverySuffix(STAFF, kind), allied ? -1 : 1) << staffTable[kind].name;
    }
    for (int16_t kind = 0; kind < NUMBER_WAND_KINDS; kind++) {
        const bool allied = kind == WAND_PLENTY || kind == WAND_INVISIBILITY || kind == WAND_EMPOWERMENT;
        // Only category and kind are passed in, so charges play no part: slowness counts as good
        // here, though an empty wand of it shows no glyph.
        EXPECT_EQ(magicCharDiscoverySuffix(WAND, kind), allied ? -1 : 1) << wandTable[kind].name;
    }
    for (int16_t kind = 0; kind < NUMBER_CHARM_KINDS; kind++) {
        EXPECT_EQ(magicCharDiscoverySuffix(CHARM, kind), 1);
    }
    // For weapons, armour and rings the kind says nothing, since good or bad depends on the single
    // item. The amulet gives 0 here as well, although the item itself has polarity 1.
    for (uint16_t category : {uint16_t{FOOD}, uint16_t{WEAPON}, uint16_t{ARMOR}, uint16_t{RING}, uint16_t{GOLD},
                              uint16_t{AMULET}, uint16_t{GEM}, uint16_t{KEY}}) {
        EXPECT_EQ(magicCharDiscoverySuffix(category, 0), 0) << itemCategoryName(category);
    }
}

TEST(ItemMagic, DetectedMagicShowsOnlyWhereThereCanBeSome) {
    for (uint16_t category : {uint16_t{WEAPON}, uint16_t{ARMOR}, uint16_t{POTION}, uint16_t{SCROLL},
                              uint16_t{STAFF}, uint16_t{WAND}, uint16_t{RING}, uint16_t{CHARM}}) {
        Item theItem = makeItem(category, 0, 0, ITEM_MAGIC_DETECTED);
        EXPECT_TRUE(displayMagicCharForItem(&theItem)) << itemCategoryName(category);
        // Clearing the flag on the same item shows that the detection, not the category alone,
        // brings up the mark.
        theItem.flags = 0;
        EXPECT_FALSE(displayMagicCharForItem(&theItem)) << itemCategoryName(category);
    }
    for (uint16_t category : {uint16_t{FOOD}, uint16_t{GOLD}, uint16_t{AMULET}, uint16_t{GEM}, uint16_t{KEY}}) {
        Item theItem = makeItem(category, 0, 0, ITEM_MAGIC_DETECTED);
        // The flag is set here too, so it is the category that keeps the mark away.
        EXPECT_FALSE(displayMagicCharForItem(&theItem)) << itemCategoryName(category);
    }
}

TEST(ItemMagic, ScoreValues) {
    Item amulet = makeItem(AMULET, 0);
    EXPECT_EQ(itemValue(&amulet), 35000);
    Item gems = makeItem(GEM, 0);
    gems.quantity = 3;
    // Gems count by quantity at 5000 each, so three make 15000.
    EXPECT_EQ(itemValue(&gems), 15000);
    Item gold = makeItem(GOLD, 0);
    gold.quantity = 500;
    EXPECT_EQ(itemValue(&gold), 0) << "gold counts through the purse";
    Item sword = makeItem(WEAPON, BROADSWORD, 5);
    // Neither the kind nor the +5 adds to the score; equipment is worth nothing here.
    EXPECT_EQ(itemValue(&sword), 0);
}

TEST(ItemQuestions, CalledSwappedAndKnownLevels) {
    // Visits the categories one bit at a time, from FOOD as the lowest to KEY as the highest. The
    // shift yields an int, hence the cast back.
    for (uint16_t category = FOOD; category <= KEY; category = static_cast<uint16_t>(category << 1)) {
        Item theItem = makeItem(category, 0);
        const bool callable = category & (WEAPON | ARMOR | POTION | SCROLL | STAFF | WAND | RING | CHARM);
        EXPECT_EQ(itemCanBeCalled(&theItem), callable) << itemCategoryName(category);
        const bool swappable = category & (WEAPON | ARMOR | STAFF | RING | CHARM);
        EXPECT_EQ(itemIsSwappable(&theItem), swappable) << itemCategoryName(category);
    }
    Item darts = makeItem(WEAPON, DART);
    // A quiver number other than 0 is what sets these darts apart from the weapon in the loop
    // above, which could be swapped.
    darts.quiverNumber = 77;
    EXPECT_FALSE(itemIsSwappable(&darts)) << "a quiver is not swapped";

    Item staff = makeItem(STAFF, STAFF_LIGHTNING, 3, ITEM_IDENTIFIED);
    EXPECT_FALSE(enchantLevelKnown(&staff)) << "a staff's level is its maximum charges";
    // Assigned, not added, so the identified flag is gone and the known maximum alone must be
    // enough. The ring below is the mirror case: for it the identified flag counts and the other
    // does not.
    staff.flags = ITEM_MAX_CHARGES_KNOWN;
    EXPECT_TRUE(enchantLevelKnown(&staff));
    Item ring = makeItem(RING, RING_WISDOM, 2, ITEM_IDENTIFIED);
    EXPECT_TRUE(enchantLevelKnown(&ring));
    ring.flags = ITEM_MAX_CHARGES_KNOWN;
    EXPECT_FALSE(enchantLevelKnown(&ring));
    Item wand = makeItem(WAND, WAND_BECKONING, 9);
    wand.charges = 3;
    // The wand was made with an enchantment of 9, yet its level is its 3 charges. The ring's level
    // is its enchantment, and it is returned even though its flags say the player does not know
    // it.
    EXPECT_EQ(effectiveEnchantLevel(&wand), 3);
    EXPECT_EQ(effectiveEnchantLevel(&ring), 2);
}

// Starts a real game, so that pack and floor chains exist, then flattens the level to bare floor.
// With the generated machines, items' marks and terrain gone from the cells, the tests alone
// decide what a key can match.
class ItemKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first, because the lines below replace the map, the depth and the player's
        // place that belong to the new game.
        initializeRogue(4);
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell = MapCell{};
                // The blank cell has machine number 0, meaning it belongs to no machine; the floor
                // is then put in the first layer and the other three are left empty.
                cell.layers = {FLOOR, NOTHING, NOTHING, NOTHING};
            }
        }
        rogue.depth = 6;
        player.loc = Pos{30, 10};
        // The player's place was assigned directly and the cell flags were just wiped, so the mark
        // on the cell must be set by hand to agree with it.
        pmap[30][10].flags |= HAS_PLAYER;
    }
    void TearDown() override { freeEverything(); }

    // Makes a key of the given depth and marks it as one. The caller deletes it, or hands it to
    // the floor or the pack and leaves it to the cleanup in TearDown.
    static Item *key(int16_t originDepth) {
        Item *theItem = generateItem(KEY, KEY_CAGE);
        theItem->flags |= ITEM_IS_KEY;
        theItem->originDepth = originDepth;
        return theItem;
    }
};

// A slot names a cell or a machine; the key works only on its own depth.
TEST_F(ItemKeys, WhereAKeyWorks) {
    Item *theKey = key(6);
    // Two kinds of slot: the first names the cell 12, 4 and has machine 0, the second names
    // machine 3 and leaves its coordinates at 0.
    theKey->keyLoc[0] = {.x = 12, .y = 4, .machine = 0, .disposableHere = true};
    theKey->keyLoc[1] = {.x = 0, .y = 0, .machine = 3, .disposableHere = false};
    pmap[40][20].machineNumber = 3;
    pmap[41][20].machineNumber = 4;
    EXPECT_TRUE(keyMatchesLocation(theKey, 12, 4));
    EXPECT_TRUE(keyMatchesLocation(theKey, 40, 20)) << "any cell of its machine";
    EXPECT_FALSE(keyMatchesLocation(theKey, 41, 20));
    EXPECT_FALSE(keyMatchesLocation(theKey, 12, 5));
    // The cell 5, 5 has machine number 0, the same as the first slot. That 0 means no machine and
    // must not be taken for a match.
    EXPECT_FALSE(keyMatchesLocation(theKey, 5, 5)) << "a cell slot opens no cell outside every machine";
    theKey->originDepth = 7;
    EXPECT_FALSE(keyMatchesLocation(theKey, 12, 4)) << "another depth's key";
    // The right depth is restored before the key flag is cleared, so the next refusal can only
    // come from the flag.
    theKey->originDepth = 6;
    theKey->flags &= ~ITEM_IS_KEY;
    EXPECT_FALSE(keyMatchesLocation(theKey, 12, 4)) << "not a key at all";
    deleteItem(theKey);

    // The list ends at the first empty slot.
    Item *cut = key(6);
    // The first slot is left empty and the second filled in, so the search must stop before it
    // reaches the one that would match.
    cut->keyLoc[1] = {.x = 9, .y = 9, .machine = 0, .disposableHere = false};
    EXPECT_FALSE(keyMatchesLocation(cut, 9, 9));
    deleteItem(cut);
}

// The player's pack first, then the floor, then a monster standing there.
TEST_F(ItemKeys, TheKeyOnATile) {
    EXPECT_EQ(keyOnTileAt(30, 10), nullptr);
    Item *lying = key(6);
    lying->keyLoc[0] = {.x = 30, .y = 10, .machine = 0, .disposableHere = false};
    // Laid on the player's own cell, so that a carried key and a lying key can later compete for
    // the same place.
    placeItem(lying, 30, 10);
    EXPECT_EQ(keyOnTileAt(30, 10), lying);
    Item *carried = key(6);
    carried->keyLoc[0] = {.x = 30, .y = 10, .machine = 0, .disposableHere = false};
    addItemToPack(carried);
    // The lying key is still there and would match as well, so this result shows the order of the
    // search and not just that a key was found.
    EXPECT_EQ(keyOnTileAt(30, 10), carried) << "the pack comes first";
    EXPECT_EQ(keyInPackFor(30, 10), carried);
    // One cell to the side the same carried key is refused: being in the pack is not enough, its
    // slot must fit the place.
    EXPECT_EQ(keyInPackFor(31, 10), nullptr);
}

} // namespace
