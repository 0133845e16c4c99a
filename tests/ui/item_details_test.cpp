// The details text of items, as a table of cases: what an unknown item looks
// like, what a known one does now and when enchanted, what is hinted, how an
// item still reveals itself, and that the text stays inside its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_chains.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "support/message_escapes.h"
#include "support/scenario.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/inventory_window.h"
#include "ui/messages.h"

namespace {

// The @ stands in column 3 of row 1 in the drawing, which leaves column 4 beside it as bare floor
// for the test that puts gold there.
const char *room = R"(
#######
#..@..#
#######)";

// The details without colour escapes.
std::string plainDetails(Item *theItem) {
    char buf[ITEM_DETAILS_LENGTH];
    itemDetails(buf, sizeof(buf), theItem);
    std::string plain;
    // The loop header has no step because the body advances by different amounts: a whole escape
    // at once, or one character. Skipping the escape whole keeps its colour bytes out of the
    // result, so a phrase still matches when a colour change falls inside it.
    for (size_t i = 0; buf[i] != '\0';) {
        if (colorEscapeAt(buf, i)) {
            i += COLOR_ESCAPE_LENGTH;
        } else {
            plain += buf[i++];
        }
    }
    return plain;
}

// "recharge at N% of" for the ring's own rate, as the formula gives it.
const char *wisdomRate(int16_t enchant) {
    // The case table keeps bare pointers, so the strings must outlive this call. Each enchantment
    // has its own slot, which keeps one rate from overwriting another. Only 0, 1 and 2 are valid
    // arguments, as there are three slots and no check.
    static std::string rates[3];
    rates[enchant] = "recharge at " + std::to_string(10 * fp_ringWisdomMultiplier(FixedPoint{enchant} * FP_ONE))
        + "% of their normal rate";
    return rates[enchant].c_str();
}

// The prepare step turns a freshly generated item into the state under test. Every phrase in says
// must occur in the text, but their order is not checked. The name only labels a failure.
struct DetailsCase {
    const char *name;
    uint16_t category;
    int16_t kind;
    std::function<void(Item *)> prepare;
    std::vector<const char *> says;
};

TEST(ItemDetails, EachCaseSaysWhatTheGameKnows) {
    const DetailsCase cases[] = {
        {"wand never zapped", WAND, WAND_SLOWNESS, [](Item *) {},
         {"This thin ", " wand is warm to the touch.", "You have not yet used this wand."}},
        {"wand zapped twice, kind known", WAND, WAND_NEGATION,
         [](Item *w) {
             // For a wand, enchant2 counts the zaps made so far, hence "2 times" in the text.
             // Marking the kind as identified in wandTable is separate from the item's own flag,
             // and it brings in the sentence on how such wands are found.
             w->enchant2 = 2;
             wandTable[WAND_NEGATION].identified = true;
         },
         {"You have used this wand 2 times", "Wands of this type can be found with"}},
        {"wand with known charges", WAND, WAND_BECKONING,
         [](Item *w) {
             // The item's own flag lets the text state the charges. A single charge also tests the
             // singular wording, "1 charge remains".
             w->flags |= ITEM_IDENTIFIED;
             w->charges = 1;
         },
         {"1 charge remains. Enchanting this wand will add"}},
        {"known ring of wisdom +1", RING, RING_WISDOM,
         [](Item *r) {
             // Generated items can vary, so the case fixes the enchantment and clears the curse
             // itself. The mask takes out one flag and adds another, leaving the rest as
             // generated.
             r->enchant1 = 1;
             r->flags = (r->flags & ~ITEM_CURSED) | ITEM_IDENTIFIED;
             ringTable[RING_WISDOM].identified = true;
         },
         // The rate is what the staffs' recharging uses: 10 x 1.3 read from a
         // table of floors comes out at 12, not 13.
         {wisdomRate(1), "the rate will increase to 160% of the normal rate"}},
        {"unknown ring not yet worn", RING, RING_STEALTH,
         [](Item *r) {
             r->enchant1 = 2;
             r->flags &= ~(ITEM_IDENTIFIED | ITEM_CURSED);
             // For an unknown ring, charges holds the turns of wear still needed. At 1500 the text
             // speaks of a ring not yet worn; the next case sets 700 and gets "700 more turns"
             // instead.
             r->charges = 1500;
         },
         {"This metal band is adorned with a", "It will reveal its secrets if worn for 1500 turns."}},
        {"unknown ring part worn", RING, RING_STEALTH,
         [](Item *r) {
             // The ring is really +2, but until it is understood the text promises only the effect
             // of a +1 ring.
             r->enchant1 = 2;
             r->flags &= ~(ITEM_IDENTIFIED | ITEM_CURSED);
             r->charges = 700;
         },
         {"worn for 700 more turns, and until you understand its secrets, it will function as a +1 ring."}},
        {"two unknown scrolls", SCROLL, SCROLL_SANCTUARY, [](Item *s) { s->quantity = 2; },
         {"These parchments are covered with indecipherable writing, and bear a title of",
          "Who knows what they will do when read aloud?"}},
        {"an unknown potion", POTION, POTION_SPEED, [](Item *) {},
         {"This flask contains a swirling ", "Who knows what it will do when drunk or thrown?"}},
        {"gold", GOLD, 0, [](Item *g) { g->quantity = 7; }, {"A pile of 7 shining gold coins."}},
        {"a lumenstone", GEM, 0, [](Item *) {}, {"beneath the stone's surface"}},
        {"a charm of health", CHARM, CHARM_HEALTH, [](Item *c) { c->enchant1 = 1; },
         {"When used, the charm will heal 20% of your health and recharge in",
          "it will heal 40% of your health"}},
        {"hinted runic sword", WEAPON, SWORD,
         [](Item *w) {
             // Both identified flags are cleared because generation may have set them. The sword
             // is then runic and only hinted, so the text mentions runes without naming them, and
             // charges gives the 20 enemies still to be defeated.
             w->flags = (w->flags & ~(ITEM_RUNIC_IDENTIFIED | ITEM_IDENTIFIED)) | ITEM_RUNIC | ITEM_RUNIC_HINTED;
             w->enchant2 = W_SPEED;
             w->charges = 20;
         },
         {"Glowing runes of an indecipherable language run down the length of the sword.",
          "It will reveal its secrets if you defeat 20 enemies with it."}},
        {"known quietus sword", WEAPON, SWORD,
         [](Item *w) {
             // With the rune identified, the text may name quietus, which enchant2 selects, and
             // give its effect. The item's own identified flag is what shows the +3.
             w->flags = (w->flags & ~ITEM_CURSED) | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED | ITEM_IDENTIFIED;
             w->enchant1 = 3;
             w->enchant2 = W_QUIETUS;
         },
         {"bears an intrinsic enchantment of +3", "Glowing runes of quietus adorn the", "the enemy will die instantly",
          "(If the sword is enchanted, the chance will increase to"}},
        {"plate armour too heavy", ARMOR, PLATE_ARMOR,
         [](Item *a) {
             // With no rune, no curse and an enchantment of 0, the penalty in the text can come
             // only from the player's lack of strength.
             a->flags = (a->flags & ~(ITEM_CURSED | ITEM_RUNIC)) | ITEM_IDENTIFIED;
             a->enchant1 = 0;
         },
         {"bears no intrinsic enchantment, and carries a penalty of -", "because of your inadequate strength",
          "Wearing the plate armor will result in an armor rating of"}},
        {"known staff of firebolt", STAFF, STAFF_FIREBOLT,
         [](Item *s) {
             // For a staff, enchant1 is also the greatest number of charges and charges is what is
             // left: 2 and 1 give "1 charges remaining out of a maximum of 2".
             s->flags |= ITEM_IDENTIFIED;
             s->enchant1 = 2;
             s->charges = 1;
             staffTable[STAFF_FIREBOLT].identified = true;
         },
         {"has 1 charges remaining out of a maximum of 2 charges, and recovers a charge in approximately 250 turns.",
          "its average damage will increase by"}},
        {"a protected dagger", WEAPON, DAGGER, [](Item *w) { w->flags |= ITEM_PROTECTED; },
         {"The dagger cannot be corroded by acid."}},
    };
    for (const DetailsCase &c : cases) {
        // Each case plays in a game of its own. The prepare step must come after this line, since
        // some cases mark kinds in the global tables as well as changing the item.
        Scenario s(room);
        Item *theItem = generateItem(c.category, c.kind);
        c.prepare(theItem);
        const std::string text = plainDetails(theItem);
        for (const char *phrase : c.says) {
            EXPECT_NE(text.find(phrase), std::string::npos) << c.name << " lacks \"" << phrase << "\":\n" << text;
        }
        // The item was put neither in the pack nor on the floor, so the test still owns it and has
        // to free it.
        deleteItem(theItem);
    }
}

TEST(ItemDetails, ACarriedItemNamesItsLetterAndWhereItWasFound) {
    Scenario s(room);
    Item *dagger = itemOfPackLetter('b');
    const std::string text = plainDetails(dagger);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the name.
    EXPECT_EQ(text.rfind("A +0 dagger", 0), 0u) << text;
    EXPECT_NE(text.find("(b)"), std::string::npos);
    EXPECT_NE(text.find("You hold the dagger at the ready."), std::string::npos) << text;
    Item *found = addItemToPack(generateItem(POTION, POTION_LIFE));
    found->originDepth = 3;
    EXPECT_NE(plainDetails(found).find("(You found it on depth 3.)"), std::string::npos);
}

TEST(ItemDetails, AFloorItemsBoxShowsItsDetailsAndGoesAgain) {
    Scenario s(room);
    Item *gold = placeItem(generateItem(GOLD, 0), 4, 1);
    gold->quantity = 31;
    refreshDungeonCell(4, 1);
    // The copy takes the screen contents that the box covers. It must live until restoreScreen has
    // put them back.
    auto saved = std::make_unique<ScreenCopy>();
    printFloorItemDetails(gold, saved->cells);
    commitDraws(); // as the game does when it next waits
    EXPECT_NE(s.screenText().find("shining gold coins."), std::string::npos) << s.screenText();
    restoreScreen(saved->cells);
    // Restoring changes only the buffer, so the draws must be committed again before the screen
    // text can show that the box is gone.
    commitDraws();
    EXPECT_EQ(s.screenText().find("shining gold coins."), std::string::npos);
    EXPECT_EQ(s.screenInconsistency(), "");
}

TEST(ItemDetails, TheTextNeverPassesItsBuffer) {
    Scenario s(room);
    Item *sword = generateItem(WEAPON, SWORD);
    // The flags, the rune and an inscription filled to its last character each add to the text,
    // which makes it long enough to be cut at several sizes.
    sword->flags |= ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED | ITEM_IDENTIFIED | ITEM_PROTECTED;
    sword->enchant2 = W_MULTIPLICITY;
    std::memset(sword->inscription, 'w', INSCRIPTION_LENGTH - 1);
    sword->inscription[INSCRIPTION_LENGTH - 1] = '\0';
    char full[ITEM_DETAILS_LENGTH];
    itemDetails(full, sizeof(full), sword);
    const size_t length = std::strlen(full);
    // The loop below tries a size of 200, which cuts the text only if the full text is longer than
    // that.
    ASSERT_GT(length, 200u);
    // Size 1 has room for the terminator alone and gives an empty string, and 17 gives 16
    // characters. A size equal to the length loses the last character, and one more fits the whole
    // text.
    for (size_t size : {size_t{1}, size_t{17}, size_t{200}, length, length + 1}) {
        // Eight marks follow the part that itemDetails may use. Any write past the given size
        // would change them.
        std::string buf(size + 8, '#');
        itemDetails(buf.data(), size, sword);
        EXPECT_EQ(std::strlen(buf.c_str()), std::min(size - 1, length)) << size;
        EXPECT_EQ(buf.substr(size), std::string(8, '#')) << "nothing written past " << size;
    }
    deleteItem(sword);
}

} // namespace
