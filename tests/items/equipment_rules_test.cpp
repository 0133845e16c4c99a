// The rules of equipment as tables: what a ring counts for, the ring bonuses
// and the light multiplier, what falling enchantment takes from a runic or
// cursed item, the altars' swap (shattering, charges cut, identification
// given or taken), and the draws a dropped object of a stack consumes.
#include <gtest/gtest.h>

#include "core/random.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace {

// Checks the equipment rules in a small room, mostly through tables whose rows give an item's
// starting state and the outcome expected. Items come from the game's generator and then have the
// parts under test overwritten, so the row and not the random draw decides the result. Each test
// opens a Scenario first, because equipping, swapping and dropping work on global state: the
// player, the rogue record, the map and the floor chain. An item that stays outside the pack and
// the floor is deleted by the test itself.
const char *room = R"(
#######
#..@..#
#######)";

// Sets the enchantment, knowledge and curse by hand after generation. Both flags are cleared
// first, since the generated ring may already carry them. The curse then follows the sign: -2
// gives a cursed ring, 0 does not. The caller must delete the ring or hand it to the pack.
Item *makeRing(int16_t kind, int16_t enchant, bool identified, int16_t timesEnchanted = 0) {
    Item *ring = generateItem(RING, kind);
    ring->enchant1 = enchant;
    ring->timesEnchanted = timesEnchanted;
    ring->flags &= ~(ITEM_IDENTIFIED | ITEM_CURSED);
    if (identified) {
        ring->flags |= ITEM_IDENTIFIED;
    }
    if (enchant < 0) {
        ring->flags |= ITEM_CURSED;
    }
    return ring;
}

TEST(EquipmentRules, ARingCountsForWhatThePlayerHasMadeOfIt) {
    // An unknown ring counts for one more than the times it was enchanted, but no more than its
    // real value: +3 untouched gives min(3, 0 + 1) = 1, and +3 enchanted twice gives min(3, 2 + 1)
    // = 3. The same limit leaves -2 at -2 and 0 at 0 even after four enchantings. A known ring
    // counts in full.
    const struct {
        const char *name;
        int16_t enchant;
        bool identified;
        int16_t timesEnchanted;
        int16_t counts;
    } rows[] = {
        {"unknown +3", 3, false, 0, 1},
        {"unknown +3 enchanted twice", 3, false, 2, 3},
        {"known +3", 3, true, 0, 3},
        {"unknown cursed -2", -2, false, 0, -2},
        {"unknown +0", 0, false, 4, 0},
    };
    Scenario s(room);
    for (const auto &row : rows) {
        Item *ring = makeRing(RING_REGENERATION, row.enchant, row.identified, row.timesEnchanted);
        EXPECT_EQ(effectiveRingEnchant(ring), row.counts) << row.name;
        deleteItem(ring);
    }
    // The +3 would show if the function read the enchantment without looking at the category.
    Item *notRing = generateItem(WEAPON, DAGGER);
    notRing->enchant1 = 3;
    EXPECT_EQ(effectiveRingEnchant(notRing), 0);
    deleteItem(notRing);
}

TEST(EquipmentRules, RingBonusesAndTheLightMultiplier) {
    const struct {
        const char *name;
        int16_t kind;
        int16_t left;   // enchantment, or 100 for no ring
        int16_t right;
        // A pointer to a member lets one loop read a different field of the rogue record for each
        // row.
        int16_t GameState::*bonus;
        // Light starts from 1 with no ring, so two +1 rings give 1 + 1 + 1 = 3, while a single -1
        // ring gives -1 and not 0. Awareness counts 20 a point, so +2 gives 40. Wisdom adds both
        // hands: 2 + 3 = 5.
        int16_t expected;
    } rows[] = {
        {"two +1 light", RING_LIGHT, 1, 1, &GameState::lightMultiplier, 3},
        {"one -1 light", RING_LIGHT, -1, 100, &GameState::lightMultiplier, -1},
        {"no ring", RING_LIGHT, 100, 100, &GameState::lightMultiplier, 1},
        {"+2 awareness", RING_AWARENESS, 2, 100, &GameState::awarenessBonus, 40},
        {"-1 stealth, four times worse", RING_STEALTH, -1, 100, &GameState::stealthBonus, -4},
        {"+2 and +3 wisdom", RING_WISDOM, 2, 3, &GameState::wisdomBonus, 5},
        {"+1 regeneration", RING_REGENERATION, 1, 100, &GameState::regenerationBonus, 1},
    };
    for (const auto &row : rows) {
        // A new scenario for each row keeps the rings of one row from adding to the bonus of the
        // next.
        Scenario s(room);
        for (int16_t enchant : {row.left, row.right}) {
            if (enchant != 100) {
                Item *ring = addItemToPack(makeRing(row.kind, enchant, true));
                ASSERT_TRUE(equipItem(ring, false, nullptr)) << row.name;
            }
        }
        EXPECT_EQ(rogue.*row.bonus, row.expected) << row.name;
    }
}

TEST(EquipmentRules, ARegenerationRingShortensTheWaitBetweenHitPoints) {
    Scenario s(room);
    // Read before the ring goes on, so that taking it off can be checked for an exact return
    // without naming the number.
    const int16_t before = player.info.turnsBetweenRegen;
    Item *ring = addItemToPack(makeRing(RING_REGENERATION, 3, true));
    equipItem(ring, false, nullptr);
    EXPECT_LT(player.info.turnsBetweenRegen, before);
    unequipItem(ring, false);
    EXPECT_EQ(rogue.regenerationBonus, 0);
    EXPECT_EQ(player.info.turnsBetweenRegen, before);
}

TEST(EquipmentRules, FallingEnchantmentTakesRunicAndCurse) {
    // A good runic is lost once the enchantment is 0 or less, and a curse without a bad runic
    // lasts only while the enchantment is below 0. At -1 a good runic therefore goes while the
    // curse stays. The bad runic at -2 keeps both.
    const struct {
        const char *name;
        uint16_t category;
        int16_t enchant;
        int16_t runic;      // -1: none
        bool cursed;
        bool keepsRunic;
        bool keepsCurse;
    } rows[] = {
        {"good runic above zero keeps it, loses the curse", WEAPON, 1, W_SPEED, true, true, false},
        {"good runic at zero loses it", WEAPON, 0, W_QUIETUS, false, false, false},
        {"good armour runic below zero loses it, keeps the curse", ARMOR, -1, A_REFLECTION, true, false, true},
        {"bad runic stays with its curse", WEAPON, -2, W_MERCY, true, true, true},
        {"no runic, cursed at zero: the curse goes", ARMOR, 0, -1, true, false, false},
    };
    Scenario s(room);
    for (const auto &row : rows) {
        Item *theItem = generateItem(row.category, 0);
        // Generation may have given the item a runic or a curse of its own, which would mix with
        // what the row sets.
        theItem->flags &= ~(ITEM_RUNIC | ITEM_CURSED | ITEM_RUNIC_HINTED);
        theItem->enchant1 = row.enchant;
        // The -1 for no runic is stored as 0, so the ITEM_RUNIC flag and not this number tells
        // whether the item has one.
        theItem->enchant2 = row.runic < 0 ? 0 : row.runic;
        if (row.runic >= 0) {
            theItem->flags |= ITEM_RUNIC | ITEM_RUNIC_HINTED;
        }
        if (row.cursed) {
            theItem->flags |= ITEM_CURSED;
        }
        checkForDisenchantment(theItem);
        EXPECT_EQ((theItem->flags & ITEM_RUNIC) != 0, row.keepsRunic) << row.name;
        EXPECT_EQ((theItem->flags & ITEM_CURSED) != 0, row.keepsCurse) << row.name;
        // The hint must go with the runic, or the item would still hint at something it no longer
        // has.
        if (!row.keepsRunic) {
            EXPECT_FALSE(theItem->flags & ITEM_RUNIC_HINTED) << row.name;
        }
        deleteItem(theItem);
    }
}

TEST(EquipmentRules, SwappedLevelsShatterCutAndChangeWhatIsKnown) {
    Scenario s(room);
    const Pos at = {1, 1};
    // A staff pushed to 1 shatters and leaves the floor.
    Item *staff = placeItem(generateItem(STAFF, STAFF_LIGHTNING), at.x, at.y);
    // Both the floor chain and the cell's own mark are checked afterwards, since the two must
    // agree. The old pointer is not read again.
    swapItemToEnchantLevel(staff, 1, true);
    EXPECT_EQ(itemAtLoc(at.x, at.y), nullptr);
    EXPECT_FALSE(pmap[at.x][at.y].flags & HAS_ITEM);

    // A staff of 5 swapped to 3 keeps at most 3 charges, known when the other was.
    staff = placeItem(generateItem(STAFF, STAFF_FIREBOLT), at.x, at.y);
    // Starting full at 5 makes the cut visible: the charges must come down to the new level of 3.
    staff->enchant1 = staff->charges = 5;
    swapItemToEnchantLevel(staff, 3, true);
    EXPECT_EQ(staff->enchant1, 3);
    EXPECT_EQ(staff->charges, 3);
    EXPECT_TRUE(staff->flags & ITEM_MAX_CHARGES_KNOWN);

    // An unknown level makes a weapon unknown again, counting kills afresh.
    Item *sword = generateItem(WEAPON, SWORD);
    sword->flags |= ITEM_IDENTIFIED;
    // A count already run down to 3 shows that the swap starts it again at 20.
    sword->charges = 3;
    // The sword gets a position but is never put on the floor chain, which is why it is deleted
    // directly below.
    sword->loc = Pos{2, 1};
    swapItemToEnchantLevel(sword, 2, false);
    EXPECT_EQ(sword->enchant1, 2);
    EXPECT_FALSE(sword->flags & ITEM_IDENTIFIED);
    EXPECT_TRUE(sword->flags & ITEM_CAN_BE_IDENTIFIED);
    EXPECT_EQ(sword->charges, 20);
    deleteItem(sword);

    // A charm below 1 shatters; a charm's countdown keeps its share of the delay.
    Item *charm = placeItem(generateItem(CHARM, CHARM_HEALTH), 3, 1);
    charm->enchant1 = 2;
    // No countdown is left, and any share of 0 is still 0 when the delay changes with the level.
    charm->charges = 0;
    swapItemToEnchantLevel(charm, 4, true);
    EXPECT_EQ(charm->enchant1, 4);
    EXPECT_EQ(charm->charges, 0) << "a ready charm stays ready";
    swapItemToEnchantLevel(charm, 0, true);
    EXPECT_EQ(itemAtLoc(3, 1), nullptr);
}

// One object of a stack splits off as a whole new item, whose making draws
// as much as making any item; a whole item draws nothing.
TEST(EquipmentRules, DroppingOneOfAStackDrawsAsMakingAnItemDoes) {
    Scenario s(room);
    Item *scrolls = generateItem(SCROLL, SCROLL_IDENTIFY);
    scrolls->quantity = 3;
    addItemToPack(scrolls);

    // The same seed is set before the drop and before the making of an item. If both use up
    // equally many draws, the next number from each is the same, so comparing those numbers
    // compares the draws.
    seedRandomGenerator(4242);
    Item *dropped = dropItem(scrolls);
    ASSERT_NE(dropped, nullptr);
    const int32_t afterDrop = rand_range(0, 1 << 30);
    seedRandomGenerator(4242);
    deleteItem(generateItem(ALL_ITEMS, -1));
    EXPECT_EQ(afterDrop, rand_range(0, 1 << 30));
    EXPECT_EQ(scrolls->quantity, 2);
    EXPECT_EQ(dropped->quantity, 1);
    // The object must leave the chain before it is deleted, or the floor list would keep a pointer
    // to freed memory. The cell's mark is cleared by hand to match, leaving the player's cell
    // empty for the second drop.
    removeItemFromChain(dropped, floorItems);
    deleteItem(dropped);
    pmap[player.loc.x][player.loc.y].flags &= ~HAS_ITEM;

    seedRandomGenerator(4242);
    Item *ration = itemOfPackLetter('a');
    // A whole item comes back as the same pointer, where the stack above gave a new one.
    ASSERT_EQ(dropItem(ration), ration);
    const int32_t afterWhole = rand_range(0, 1 << 30);
    // Nothing is drawn between this seed and the next number, so equality means the whole drop
    // drew nothing either.
    seedRandomGenerator(4242);
    EXPECT_EQ(afterWhole, rand_range(0, 1 << 30));
}

} // namespace
