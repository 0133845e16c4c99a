// The pack over time: staffs regain (and, drained, lose) charges at their
// kind's rate, charms count down to ready, recharging magic fills them at
// once, and worn armour and rings identify themselves.
#include <gtest/gtest.h>

#include <string>

#include "core/fixed_point.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "support/said.h"
#include "support/scenario.h"
#include "time/status_effects.h"
#include "ui/item_details_text.h"
#include "ui/messages.h"

namespace {

// The picture of a small closed room with the player at '@'. The tests that need a pack build a
// fresh Scenario from it, so they differ just in the items they give and the fields they set.
const char *room = R"(
#######
#.....#
#.@...#
#######)";

// In the message archive, where a long message is wrapped onto two entries.
bool saidWrapped(const std::string &text) {
    // Entries are joined in storage order with one space after each, so a sentence broken at a
    // space across two neighbouring entries reads whole again. Empty slots are skipped, since they
    // would add stray spaces and spoil the match.
    std::string all;
    for (const auto &entry : messageArchive) {
        if (entry[0]) {
            all += std::string(entry) + " ";
        }
    }
    return all.find(text) != std::string::npos;
}

// Shown or archived, as written or capitalised, wrapped or not.
bool said(const Scenario &s, const std::string &text) {
    return testmessages::said(s, text) || saidWrapped(text) || saidWrapped(testmessages::capitalised(text));
}

// Hands back the pointer that addItemToPack returns, not the one that was generated, so fields set
// afterwards are set on the item in the pack.
Item *give(uint16_t category, int16_t kind) {
    return addItemToPack(generateItem(category, kind));
}

// The time for one charge is the kind's base time divided by the maximum charges, in whole
// numbers. Firebolt has 5000 / 3 = 1666, with the fraction dropped, while blinking and obstruction
// start from 10000, giving 10000 / 2 = 5000 and 10000 / 4 = 2500.
TEST(Recharging, AStaffsChargeTakesItsKindsTimeShared) {
    struct Row {
        int16_t kind;
        int16_t maxCharges;
        int16_t ticks;
    };
    const Row rows[] = {
        {STAFF_LIGHTNING, 2, 2500}, {STAFF_FIREBOLT, 3, 1666}, {STAFF_BLINKING, 2, 5000},
        {STAFF_OBSTRUCTION, 4, 2500}, {STAFF_HEALING, 5, 1000},
    };
    for (const Row &row : rows) {
        Item staff{};
        staff.category = STAFF;
        staff.kind = row.kind;
        staff.enchant1 = row.maxCharges;
        EXPECT_EQ(staffChargeDuration(&staff), row.ticks) << itemKindName(STAFF, row.kind);
    }
    // A maximum of 0 leaves nothing to divide by, and the expected answer is an undivided 5000.
    // The kind stays 0 from the value initialisation.
    Item broken{};
    broken.category = STAFF;
    broken.enchant1 = 0;
    EXPECT_EQ(staffChargeDuration(&broken), 5000) << "no division by zero";
}

// The message names just the categories that were filled, in the singular or plural by their
// number. The closing full stop in the texts matters: without it "recharging your staff" would
// also be found in "recharging your staffs and wand".
TEST(Recharging, RechargingMagicNamesWhatItFilled) {
    struct Row {
        int staffs;
        int wands;
        int charms;
        const char *text;
    };
    const Row rows[] = {
        {0, 0, 0, "a surge of energy courses through your pack, but nothing happens."},
        {1, 0, 0, "a surge of energy courses through your pack, recharging your staff."},
        {2, 1, 0, "a surge of energy courses through your pack, recharging your staffs and wand."},
        {1, 1, 1, "a surge of energy courses through your pack, recharging your staff, wand and charm."},
        {0, 0, 2, "a surge of energy courses through your pack, recharging your charms."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        Scenario s(room);
        std::vector<Item *> items;
        for (int i = 0; i < row.staffs; i++) {
            Item *staff = give(STAFF, STAFF_BLINKING);
            // For a staff enchant1 is the maximum and charges the present number, so this one is
            // empty with room for four.
            staff->enchant1 = 4;
            staff->charges = 0;
            items.push_back(staff);
        }
        for (int i = 0; i < row.wands; i++) {
            Item *wand = give(WAND, WAND_SLOWNESS);
            // A wand has no maximum to be filled to here. Starting from 0 shows that the magic
            // adds a single charge.
            wand->charges = 0;
            items.push_back(wand);
        }
        for (int i = 0; i < row.charms; i++) {
            Item *charm = give(CHARM, CHARM_HEALTH);
            // A charm's charges run the other way: they are the turns left until it is ready, so
            // recharging must bring 300 down to 0.
            charm->charges = 300;
            items.push_back(charm);
        }
        rechargeItems(STAFF | WAND | CHARM);
        // The lambda is called on the spot and its text is streamed into the assertion, so a
        // failing row prints the whole archive beside the sentence that was expected.
        EXPECT_TRUE(said(s, row.text)) << [] {
            std::string all;
            for (const auto &entry : messageArchive) {
                if (entry[0]) {
                    all += std::string(entry) + "\n";
                }
            }
            return all;
        }();
        for (const Item *theItem : items) {
            if (theItem->category & STAFF) {
                EXPECT_EQ(theItem->charges, 4);
                // Filling a staff also restarts its countdown at the full time for one charge,
                // 10000 / 4 = 2500 for blinking.
                EXPECT_EQ(theItem->enchant2, 10000 / 4);
            } else if (theItem->category & WAND) {
                EXPECT_EQ(theItem->charges, 1);
            } else {
                EXPECT_EQ(theItem->charges, 0);
            }
        }
    }
}

// While a staff is not full, enchant2 counts down to its next charge, and a negative multiplier
// runs the same clock backwards. The steps build on one another, so their order matters.
TEST(Recharging, StaffsRegainChargesAndADrainTakesThemBack) {
    Scenario s(room);
    Item *staff = give(STAFF, STAFF_LIGHTNING); // 2500 ticks a charge at two charges
    staff->enchant1 = 2;
    staff->charges = 0;
    // One turn takes ten, so 5 becomes -5 and a charge is gained. The new countdown is drawn
    // between a third and five thirds of 2500, and the 5 overshot comes off it, which gives the
    // bounds 833 - 5 and 4166 - 5.
    staff->enchant2 = 5;
    rechargeItemsIncrementally(1);
    EXPECT_EQ(staff->charges, 1) << "the countdown ran out";
    EXPECT_GE(staff->enchant2, 2500 / 3 - 5);
    EXPECT_LE(staff->enchant2, 2500 * 5 / 3 - 5);

    // The new countdown is random, so the next check is made relative to it. It is at least 828,
    // so three turns cannot run it out.
    const int16_t countdown = staff->enchant2;
    rechargeItemsIncrementally(3);
    EXPECT_EQ(staff->enchant2, countdown - 30) << "ten a turn";

    staff->charges = 2;
    staff->enchant2 = 100;
    rechargeItemsIncrementally(1);
    EXPECT_EQ(staff->enchant2, 100) << "a full staff does not count down";

    // The countdown starts at its upper limit, 4166. Draining adds ten, and 4176 passes the limit,
    // so a charge is lost and 2500 is taken off, leaving 1676.
    staff->enchant2 = 2500 * 5 / 3;
    rechargeItemsIncrementally(-1);
    EXPECT_EQ(staff->charges, 1) << "drained";
    EXPECT_EQ(staff->enchant2, 2500 * 5 / 3 + 10 - 2500);

    // With a wisdom bonus the multiplier's result replaces the usual step of ten. The staff has
    // one of two charges after the drain, so it does count down.
    rogue.wisdomBonus = 2;
    const int16_t before = staff->enchant2;
    rechargeItemsIncrementally(1);
    EXPECT_EQ(staff->enchant2, before - fp_ringWisdomMultiplier(2 * FP_ONE)) << "wisdom quickens it";
    rogue.wisdomBonus = 0;
}

TEST(Recharging, ACharmCountsDownToReady) {
    Scenario s(room);
    Item *charm = give(CHARM, CHARM_HEALTH);
    charm->enchant1 = 1;
    charm->charges = 5;
    rechargeItemsIncrementally(3);
    EXPECT_EQ(charm->charges, 2);
    EXPECT_FALSE(said(s, "your health charm has recharged."));
    // Two turns are left and three pass: the count stops at 0 instead of going to -1, and the
    // message comes on this call.
    rechargeItemsIncrementally(3);
    EXPECT_EQ(charm->charges, 0);
    EXPECT_TRUE(said(s, "your health charm has recharged."));

    // Draining adds turns, and 1 + 30000 is far past the limit, so the count is held at the delay
    // for a health charm with the enchantment of 1 set above.
    charm->charges = 1;
    rechargeItemsIncrementally(-30000);
    EXPECT_EQ(charm->charges, charmRechargeDelay(CHARM_HEALTH, 1)) << "never more than the whole delay";
}

TEST(Recharging, WornArmourAndRingsIdentifyThemselves) {
    Scenario s(room);
    Item *armor = rogue.armor;
    ASSERT_NE(armor, nullptr);
    armor->flags &= ~ITEM_IDENTIFIED;
    // On worn armour charges count the turns left until it is identified. The first call takes 2
    // to 1 and the second reaches 0, which sets the flag.
    armor->charges = 2;
    processIncrementalAutoID();
    EXPECT_EQ(armor->charges, 1);
    EXPECT_FALSE(armor->flags & ITEM_IDENTIFIED);
    processIncrementalAutoID();
    EXPECT_TRUE(armor->flags & ITEM_IDENTIFIED);
    EXPECT_TRUE(said(s, "you are now familiar enough with your leather armor to identify it."));
    char name[ITEM_NAME_LENGTH];
    // The name is built after identification, because the second message gives the armour's name
    // with what has just been learned.
    itemName(armor, name, sizeof(name), true, true, nullptr);
    EXPECT_TRUE(said(s, std::string("it is ") + name + "."));

    // An identified ring of an unknown kind still learns its kind.
    Item *ring = give(RING, RING_REGENERATION);
    ring->enchant1 = 2;
    ring->flags |= ITEM_EQUIPPED | ITEM_IDENTIFIED;
    ring->charges = 1;
    rogue.ringLeft = ring;
    ASSERT_FALSE(ringTable[RING_REGENERATION].identified);
    // The name is taken before the turn that teaches the kind, because afterwards itemName would
    // build a different one and the message could not be matched.
    itemName(ring, name, sizeof(name), false, false, nullptr); // by its gem until then
    processIncrementalAutoID();
    EXPECT_TRUE(ringTable[RING_REGENERATION].identified);
    EXPECT_TRUE(said(s, std::string("you are now familiar enough with your ") + name + " to identify it."));
    processIncrementalAutoID();
    EXPECT_EQ(ring->charges, 0) << "nothing left to count";
    // The ring was put on by hand, through the pointer and the flag, so both are undone by hand as
    // well.
    rogue.ringLeft = nullptr;
    ring->flags &= ~ITEM_EQUIPPED;
}

} // namespace
