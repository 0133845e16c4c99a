// Item names as the player reads them: a table of cases over every category
// and identification state (quantities, articles, flavours, called and known
// kinds, enchantments, runics, charges, inscriptions), the article rule, the
// colour escapes, the bounded buffer and the inscribe prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/fixed_point.h"
#include "core/random.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "items/item.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "ui/messages_screen_support.h"

namespace {

// Known flavours in the slots the cases use, every flavoured kind unknown,
// and the tables put back as a new game leaves them afterwards.
class ItemNaming : public ::testing::Test {
  protected:
    // The shuffle has to come before the copies, or it would overwrite them, and the reseed makes
    // it give the same order each time. Depth 5 is what the key cases compare with: a key from
    // depth 3 names its depth, one from depth 5 does not. EveryCategoryAndState also calls this
    // before each row, so it must work on top of earlier changes.
    void SetUp() override {
        rogue = GameState{};
        rogue.depth = 5;
        seedRandomGenerator(1);
        shuffleFlavors();
        // Potion colours sit one slot above the kind number, while scroll titles, wand metals and
        // ring gems use the kind itself. Staff woods do both: STAFF_FIREBOLT reads its own slot,
        // STAFF_POISON the one after, because a slot is skipped on the way. A flavour put in the
        // wrong slot would leave a shuffled word in the name.
        std::strcpy(itemColors[POTION_SPEED + 1], "pink");
        std::strcpy(itemColors[POTION_TELEPATHY + 1], "orange");
        std::strcpy(itemTitles[SCROLL_IDENTIFY], "glorp nur");
        std::strcpy(itemWoods[STAFF_FIREBOLT], "oak");
        std::strcpy(itemWoods[STAFF_POISON + 1], "teak");
        std::strcpy(itemMetals[WAND_SLOWNESS], "brass");
        std::strcpy(itemGems[RING_CLAIRVOYANCE], "opal");
    }
    void TearDown() override {
        shuffleFlavors(); // forgets what the cases identified and called
        // A later test could otherwise inherit the omniscience switch or the depth set here.
        rogue = GameState{};
    }
};

// Item{} zeroes whatever is not set here, so an item starts with no flags, charges, enchantment or
// inscription and counts as unidentified until a case says otherwise. The colour pointers refer to
// globals, which copies of the item may share.
Item makeItem(uint16_t category, int16_t kind, int16_t quantity = 1) {
    Item theItem{};
    theItem.category = category;
    theItem.kind = kind;
    theItem.quantity = quantity;
    theItem.foreColor = &itemColor;
    theItem.inventoryColor = &white;
    return theItem;
}

// A null baseColor gives a plain name without colour escapes, which lets the table of cases
// compare against bare text. The returned string is a copy, so the local buffer may go out of
// scope.
std::string nameOf(const Item &theItem, bool details, bool article, const Color *baseColor = nullptr) {
    char name[ITEM_NAME_LENGTH];
    itemName(&theItem, name, sizeof(name), details, article, baseColor);
    return name;
}

// Strength comes from weaponTable, so the number in angle brackets, such as <14> for a sword,
// changes with the table and the expected names must follow. ITEM_IDENTIFIED in flags decides
// whether the enchantment is shown: a sword of enchantment 2 reads "sword <14>" without it and "+2
// sword <14>" with it.
Item weapon(int16_t kind, int16_t enchant, uint32_t flags) {
    Item theItem = makeItem(WEAPON, kind);
    theItem.enchant1 = enchant;
    theItem.flags = flags;
    theItem.strengthRequired = weaponTable[kind].strengthRequired;
    theItem.damage = weaponTable[kind].range;
    return theItem;
}

// The armour value is the lower end of the table's range, not a random roll, so the number in
// square brackets can be predicted. It appears once the item is identified: banded mail without
// the flag shows just its strength, <15>. The armour cases take no article, and identified leather
// at enchantment 0 reads "leather armor [3]<10>", without the +0 a weapon shows.
Item armor(int16_t kind, int16_t enchant, uint32_t flags) {
    Item theItem = makeItem(ARMOR, kind);
    theItem.enchant1 = enchant;
    theItem.flags = flags;
    theItem.armor = armorTable[kind].range.lower;
    theItem.strengthRequired = armorTable[kind].strengthRequired;
    return theItem;
}

// One row of the table. The item and the knowledge are functions, not values, because each row
// first resets the flavour and kind tables; anything set while the table is being built would be
// wiped before the row ran. The text pointers are not owned and must outlive the loop.
struct NameCase {
    const char *what;
    std::function<Item()> make;
    std::function<void()> knowledge; // what the player knows of the kinds; may be empty
    bool details;
    bool article;
    const char *expected;
};

TEST_F(ItemNaming, EveryCategoryAndState) {
    // A charm's charges count down from the full delay to 0, so the percentage is the part already
    // waited. With integer division a delay of 901 would leave 450 and give 451 * 100 / 901 = 50%,
    // while a delay of 5 would leave 2 and give 60%. Working it out from the delay keeps the row
    // right when recharge times change.
    const int16_t charmDelay = charmRechargeDelay(CHARM_HEALTH, 2);
    const std::string charmHalfway =
        "+2 health charm (" + std::to_string((charmDelay - charmDelay / 2) * 100 / charmDelay) + "%)";
    // Each row reads label, item, knowledge, details, article, expected name. The details flag
    // adds enchantments, strengths, charges, uses and inscriptions; the article flag adds "a",
    // "an", "some", "the" or the count. An empty {} for knowledge leaves the kinds as SetUp made
    // them.
    const std::vector<NameCase> cases = {
        // Food.
        {"a ration", [] { return makeItem(FOOD, RATION); }, {}, false, true, "some food"},
        {"a ration, bare", [] { return makeItem(FOOD, RATION); }, {}, true, false, "food"},
        {"rations", [] { return makeItem(FOOD, RATION, 3); }, {}, false, true, "3 rations of food"},
        {"a mango", [] { return makeItem(FOOD, MANGO); }, {}, true, true, "a mango"},
        {"mangos", [] { return makeItem(FOOD, MANGO, 2); }, {}, false, true, "2 mangos"},
        // Weapons.
        {"a dagger", [] { return weapon(DAGGER, 0, 0); }, {}, false, true, "a dagger"},
        {"an axe", [] { return weapon(AXE, 0, 0); }, {}, false, true, "an axe"},
        {"unknown sword", [] { return weapon(SWORD, 2, 0); }, {}, true, false, "sword <14>"},
        {"sword -1", [] { return weapon(SWORD, -1, ITEM_IDENTIFIED); }, {}, true, false, "-1 sword <14>"},
        {"sword +2 with article", [] { return weapon(SWORD, 2, ITEM_IDENTIFIED); }, {}, true, true,
         "a +2 sword <14>"},
        {"darts", [] {
             // The count takes the place of the article and comes before the enchantment. An
             // identified weapon keeps its +0.
             Item darts = weapon(DART, 0, ITEM_IDENTIFIED);
             darts.quantity = 15;
             return darts;
         }, {}, true, true, "15 +0 darts <10>"},
        {"runic known", [] {
             // For weapons and armour enchant2 holds the kind of runic, not a second bonus. Its
             // name shows because ITEM_RUNIC_IDENTIFIED is set; some of the swords below go
             // without that flag.
             Item sword = weapon(BROADSWORD, 3, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
             sword.enchant2 = W_SPEED;
             return sword;
         }, {}, true, false, "+3 broadsword of speed <19>"},
        {"slaying", [] {
             // Slaying needs a target as well: vorpalEnemy picks the monster whose name goes
             // before the word.
             Item sword = weapon(SWORD, 1, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
             sword.enchant2 = W_SLAYING;
             sword.vorpalEnemy = MC_GOBLIN;
             return sword;
         }, {}, true, false, "+1 sword of goblin slaying <14>"},
        {"runic hinted", [] {
             // A hint tells that there is a runic but not which one. Without ITEM_IDENTIFIED the
             // +1 stays out of the name too.
             Item sword = weapon(SWORD, 1, ITEM_RUNIC | ITEM_RUNIC_HINTED);
             sword.enchant2 = W_QUIETUS;
             return sword;
         }, {}, true, false, "sword (unknown runic) <14>"},
        {"runic of an identified weapon", [] {
             // Identifying the weapon without ITEM_RUNIC_IDENTIFIED gives the same note as a hint,
             // although ITEM_RUNIC_HINTED is not set here.
             Item sword = weapon(SWORD, 1, ITEM_IDENTIFIED | ITEM_RUNIC);
             sword.enchant2 = W_QUIETUS;
             return sword;
         }, {}, true, false, "+1 sword (unknown runic) <14>"},
        {"runic unseen", [] {
             // With neither identification nor hint, the name must not betray the runic: it reads
             // exactly like that of a plain unknown sword.
             Item sword = weapon(SWORD, 1, ITEM_RUNIC);
             sword.enchant2 = W_QUIETUS;
             return sword;
         }, {}, true, false, "sword <14>"},
        // Armour.
        {"unknown armour", [] { return armor(BANDED_MAIL, 2, 0); }, {}, true, true, "banded mail <15>"},
        {"leather +0", [] { return armor(LEATHER_ARMOR, 0, ITEM_IDENTIFIED); }, {}, true, true,
         "leather armor [3]<10>"},
        {"scale +2", [] { return armor(SCALE_MAIL, 2, ITEM_IDENTIFIED); }, {}, true, false, "+2 scale mail [6]<12>"},
        {"plate -1", [] { return armor(PLATE_ARMOR, -1, ITEM_IDENTIFIED); }, {}, true, false,
         "-1 plate armor [10]<19>"},
        {"armour runic", [] {
             // Identified armour has two numbers after the name, its value and then its strength,
             // and a known runic goes before both.
             Item mail = armor(CHAIN_MAIL, 1, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
             mail.enchant2 = A_REFLECTION;
             return mail;
         }, {}, true, false, "+1 chain mail of reflection [6]<13>"},
        {"immunity", [] {
             // Immunity uses vorpalEnemy the way slaying does, here to name what the armour is
             // immune to.
             Item mail = armor(CHAIN_MAIL, 1, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
             mail.enchant2 = A_IMMUNITY;
             mail.vorpalEnemy = MC_DRAGON;
             return mail;
         }, {}, true, false, "+1 chain mail of dragon immunity [6]<13>"},
        {"armour runic hinted", [] {
             // The note stands after the strength here, while a weapon has it before: "chain mail
             // <13> (unknown runic)" against "sword (unknown runic) <14>".
             Item mail = armor(CHAIN_MAIL, 1, ITEM_RUNIC | ITEM_RUNIC_HINTED);
             mail.enchant2 = A_BURDEN;
             return mail;
         }, {}, true, false, "chain mail <13> (unknown runic)"},
        {"armour, no details", [] { return armor(PLATE_ARMOR, 3, ITEM_IDENTIFIED); }, {}, false, true,
         "plate armor"},
        // Potions.
        {"pink potion", [] { return makeItem(POTION, POTION_SPEED); }, {}, false, false, "pink potion"},
        {"a pink potion", [] { return makeItem(POTION, POTION_SPEED); }, {}, true, true, "a pink potion"},
        {"an orange potion", [] { return makeItem(POTION, POTION_TELEPATHY); }, {}, false, true,
         "an orange potion"},
        {"pink potions", [] { return makeItem(POTION, POTION_SPEED, 2); }, {}, false, true, "2 pink potions"},
        {"called potions", [] { return makeItem(POTION, POTION_SPEED, 2); },
         [] {
             // The called name replaces the colour and follows the noun. The article flag is
             // false, so the count of 2 is left out, but it still makes the noun plural.
             potionTable[POTION_SPEED].called = true;
             std::strcpy(potionTable[POTION_SPEED].callTitle, "fizzy");
         },
         false, false, "potions called fizzy"},
        {"known potion", [] { return makeItem(POTION, POTION_SPEED); },
         [] { potionTable[POTION_SPEED].identified = true; }, false, true, "a potion of speed"},
        {"known beats called", [] { return makeItem(POTION, POTION_SPEED); },
         [] {
             // Both states are set at once and the true kind wins, so a title given earlier no
             // longer shows after identification.
             potionTable[POTION_SPEED].identified = true;
             potionTable[POTION_SPEED].called = true;
             std::strcpy(potionTable[POTION_SPEED].callTitle, "fizzy");
         },
         false, false, "potion of speed"},
        {"omniscience", [] { return makeItem(POTION, POTION_SPEED); }, [] { rogue.playbackOmniscient = true; },
         false, false, "potion of speed"},
        // Scrolls.
        {"entitled", [] { return makeItem(SCROLL, SCROLL_IDENTIFY); }, {}, false, true,
         "a scroll entitled \"glorp nur\""},
        {"scrolls entitled", [] { return makeItem(SCROLL, SCROLL_IDENTIFY, 3); }, {}, false, true,
         "3 scrolls entitled \"glorp nur\""},
        {"known scroll", [] { return makeItem(SCROLL, SCROLL_IDENTIFY); },
         [] { scrollTable[SCROLL_IDENTIFY].identified = true; }, true, true, "a scroll of identify"},
        {"called scroll", [] { return makeItem(SCROLL, SCROLL_IDENTIFY); },
         [] {
             // A called title also drops the quotation marks and the word "entitled" that an
             // unknown scroll carries.
             scrollTable[SCROLL_IDENTIFY].called = true;
             std::strcpy(scrollTable[SCROLL_IDENTIFY].callTitle, "boring");
         },
         false, true, "a scroll called boring"},
        // Staffs.
        {"an oak staff", [] {
             // Charges and maximum are set but no flag makes them known, so even with details the
             // name must keep them back.
             Item staff = makeItem(STAFF, STAFF_FIREBOLT);
             staff.charges = 2;
             staff.enchant1 = 3;
             return staff;
         }, {}, true, true, "an oak staff"},
        {"staff of the skipped slot", [] { return makeItem(STAFF, STAFF_POISON); }, {}, false, true,
         "a teak staff"},
        {"staff, charges known", [] {
             // For a staff enchant1 is the maximum number of charges. ITEM_MAX_CHARGES_KNOWN
             // reveals just that half, leaving a question mark for the 2 it holds now.
             Item staff = makeItem(STAFF, STAFF_FIREBOLT);
             staff.flags = ITEM_MAX_CHARGES_KNOWN;
             staff.charges = 2;
             staff.enchant1 = 3;
             return staff;
         }, {}, true, false, "oak staff [?/3]"},
        {"staff identified", [] {
             // Item and kind are known separately: the item's flag gives [2/3], while the entry in
             // staffTable turns "oak staff" into "staff of firebolt".
             Item staff = makeItem(STAFF, STAFF_FIREBOLT);
             staff.flags = ITEM_IDENTIFIED;
             staff.charges = 2;
             staff.enchant1 = 3;
             return staff;
         }, [] { staffTable[STAFF_FIREBOLT].identified = true; }, true, true, "a staff of firebolt [2/3]"},
        // Wands.
        {"a brass wand", [] { return makeItem(WAND, WAND_SLOWNESS); }, {}, true, true, "a brass wand"},
        {"used once", [] {
             // For a wand enchant2 counts the uses so far, shown as a clue while the charges are
             // unknown. One and two have words of their own; 5 is written as a number.
             Item wand = makeItem(WAND, WAND_SLOWNESS);
             wand.enchant2 = 1;
             return wand;
         }, {}, true, false, "brass wand (used once)"},
        {"used twice", [] {
             Item wand = makeItem(WAND, WAND_SLOWNESS);
             wand.enchant2 = 2;
             return wand;
         }, {}, true, false, "brass wand (used twice)"},
        {"used often", [] {
             Item wand = makeItem(WAND, WAND_SLOWNESS);
             wand.enchant2 = 5;
             return wand;
         }, {}, true, false, "brass wand (used 5 times)"},
        {"wand charges known", [] {
             // Known charges replace the count of uses, though enchant2 is 2 here. The flag shows
             // a wand's current charges, [3], where a staff shows its maximum.
             Item wand = makeItem(WAND, WAND_SLOWNESS);
             wand.enchant2 = 2;
             wand.charges = 3;
             wand.flags = ITEM_MAX_CHARGES_KNOWN;
             return wand;
         }, [] { wandTable[WAND_SLOWNESS].identified = true; }, true, false, "wand of slowness [3]"},
        {"wand, no details", [] {
             // The count of uses is a detail, so it disappears when details is false.
             Item wand = makeItem(WAND, WAND_SLOWNESS);
             wand.enchant2 = 2;
             return wand;
         }, {}, false, false, "brass wand"},
        // Rings.
        {"an opal ring", [] { return makeItem(RING, RING_CLAIRVOYANCE); }, {}, true, true, "an opal ring"},
        {"ring identified", [] {
             Item ring = makeItem(RING, RING_CLAIRVOYANCE);
             ring.enchant1 = 2;
             ring.flags = ITEM_IDENTIFIED;
             return ring;
         }, [] { ringTable[RING_CLAIRVOYANCE].identified = true; }, true, true, "a +2 ring of clairvoyance"},
        {"cursed ring identified", [] {
             // The item is identified but its kind is not, so the bonus stands with the gem.
             // ITEM_CURSED adds no word of its own to the name.
             Item ring = makeItem(RING, RING_CLAIRVOYANCE);
             ring.enchant1 = -1;
             ring.flags = ITEM_IDENTIFIED | ITEM_CURSED;
             return ring;
         }, {}, true, false, "-1 opal ring"},
        // Charms.
        {"charm bare", [] { return makeItem(CHARM, CHARM_HEALTH); }, {}, false, true, "a health charm"},
        {"charm ready", [] {
             // charges is still 0 from makeItem, which for a charm means fully recharged. The kind
             // shows without any identification.
             Item charm = makeItem(CHARM, CHARM_HEALTH);
             charm.enchant1 = 2;
             return charm;
         }, {}, true, false, "+2 health charm (ready)"},
        {"charm just used", [charmDelay] {
             Item charm = makeItem(CHARM, CHARM_HEALTH);
             charm.enchant1 = 2;
             charm.charges = charmDelay;
             return charm;
         }, {}, true, false, "+2 health charm (0%)"},
        {"charm halfway", [charmDelay] {
             // The remaining delay is halved with integer division, matching charmHalfway above;
             // the cast is there because the division yields an int.
             Item charm = makeItem(CHARM, CHARM_HEALTH);
             charm.enchant1 = 2;
             charm.charges = static_cast<int16_t>(charmDelay / 2);
             return charm;
         }, {}, true, false, charmHalfway.c_str()},
        {"charms", [] { return makeItem(CHARM, CHARM_GUARDIAN, 2); }, {}, false, true, "2 guardian charms"},
        // Gold, the amulet, lumenstones.
        {"gold", [] { return makeItem(GOLD, 0, 35); }, {}, true, true, "35 gold pieces"},
        {"a gold piece", [] { return makeItem(GOLD, 0, 1); }, {}, false, true, "a gold piece"},
        {"the amulet", [] { return makeItem(AMULET, 0); }, {}, true, true, "the Amulet of Yendor"},
        {"lumenstone", [] {
             // The depth a lumenstone came from is part of its name, not a detail: the plural row
             // below shows it with details off.
             Item gem = makeItem(GEM, 0);
             gem.originDepth = 27;
             return gem;
         }, {}, true, true, "a lumenstone from depth 27"},
        {"lumenstones", [] {
             Item gem = makeItem(GEM, 0, 2);
             gem.originDepth = 31;
             return gem;
         }, {}, false, true, "2 lumenstones from depth 31"},
        // Keys.
        {"key from elsewhere", [] {
             // originDepth 3 differs from rogue.depth, which SetUp sets to 5, so the key says
             // where it belongs.
             Item key = makeItem(KEY, KEY_DOOR);
             key.originDepth = 3;
             return key;
         }, {}, true, false, "door key from depth 3"},
        {"key of this depth", [] {
             // The key belongs to the current depth, so the suffix is left out.
             Item key = makeItem(KEY, KEY_CAGE);
             key.originDepth = 5;
             return key;
         }, {}, true, true, "a cage key"},
        {"key, no details", [] {
             // The depth differs again, but the suffix counts as a detail and details is false
             // here.
             Item key = makeItem(KEY, KEY_PORTAL);
             key.originDepth = 3;
             return key;
         }, {}, false, true, "a crystal orb"},
        // Anything else.
        {"no such category", [] { return makeItem(0, 0); }, {}, true, true, "an unknown item"},
        {"no such kind", [] { return makeItem(POTION, NUMBER_POTION_KINDS, 2); }, {}, false, false,
         "unknown items"},
        // Inscriptions, with details only.
        {"inscribed", [] {
             // The inscription comes last, after the strength, in its own quotation marks.
             Item sword = weapon(SWORD, 0, 0);
             std::strcpy(sword.inscription, "mine");
             return sword;
         }, {}, true, true, "a sword <14> \"mine\""},
        {"inscription hidden", [] {
             Item sword = weapon(SWORD, 0, 0);
             std::strcpy(sword.inscription, "mine");
             return sword;
         }, {}, false, true, "a sword"},
    };
    for (const NameCase &c : cases) {
        // What one row teaches must not reach the next, and SetUp would erase knowledge set before
        // it, so the order is reset, knowledge, item, name. The fixture also runs SetUp and
        // TearDown around the whole test; these calls come on top of that.
        SetUp();
        // Calling an empty std::function throws, so rows without knowledge have to be passed over.
        if (c.knowledge) {
            c.knowledge();
        }
        EXPECT_EQ(nameOf(c.make(), c.details, c.article), c.expected) << c.what;
        TearDown();
    }
}

// SetUp gives these kinds no word of its own, so the expected text is read back from the shuffled
// tables. This pins the slot rule: one above the kind for potions and for STAFF_PROTECTION, the
// kind itself for rings and wands.
TEST_F(ItemNaming, ShuffledFlavoursNameTheUnknownKinds) {
    const Item potion = makeItem(POTION, POTION_DESCENT);
    EXPECT_EQ(nameOf(potion, false, false), std::string(itemColors[POTION_DESCENT + 1]) + " potion");
    const Item staff = makeItem(STAFF, STAFF_PROTECTION);
    EXPECT_EQ(nameOf(staff, false, false), std::string(itemWoods[STAFF_PROTECTION + 1]) + " staff");
    const Item ring = makeItem(RING, RING_REAPING);
    EXPECT_EQ(nameOf(ring, false, false), std::string(itemGems[RING_REAPING]) + " ring");
    const Item wand = makeItem(WAND, WAND_EMPOWERMENT);
    EXPECT_EQ(nameOf(wand, false, false), std::string(itemMetals[WAND_EMPOWERMENT]) + " wand");
}

// Escapes around the flavour and the treasure words, none without a base
// colour; the article looks past them.
TEST_F(ItemNaming, ColourEscapes) {
    // The string is built with an explicit length so that it holds exactly the bytes of the
    // escape, whatever their values.
    auto escape = [](const Color &color) {
        char text[COLOR_ESCAPE_LENGTH + 1] = "1234";
        encodeMessageColor(text, 0, &color);
        return std::string(text, COLOR_ESCAPE_LENGTH);
    };
    // A copy is multiplied because applyColorMultiplier changes its argument and the message
    // colours are shared. Flavour and treasure words are tinted by the base colour, so the
    // expected escapes need the same multiplication.
    Color flavor = backgroundMessageColor;
    applyColorMultiplier(&flavor, &white);
    Color treasure = itemMessageColor;
    applyColorMultiplier(&treasure, &white);
    // F opens a flavour, T a treasure name and D the grey details, while B goes back to the base
    // colour.
    const std::string F = escape(flavor);
    const std::string B = escape(white);
    const std::string T = escape(treasure);
    const std::string D = escape(gray);

    EXPECT_EQ(nameOf(makeItem(POTION, POTION_TELEPATHY), false, true, &white), "an " + F + "orange" + B + " potion");
    // The quotation marks belong to the coloured part, so the base colour returns after the
    // closing one.
    EXPECT_EQ(nameOf(makeItem(SCROLL, SCROLL_IDENTIFY), false, false, &white),
              "scroll entitled " + F + "\"glorp nur\"" + B);
    EXPECT_EQ(nameOf(makeItem(AMULET, 0), false, true, &white), "the " + T + "Amulet of Yendor" + B);
    // Grey starts before the space, and nothing switches back after it, so text appended to such a
    // name would follow in grey.
    EXPECT_EQ(nameOf(weapon(SWORD, 1, ITEM_IDENTIFIED), true, false, &white), "+1 sword" + D + " <14>");
    Item wand = makeItem(WAND, WAND_SLOWNESS);
    wand.enchant2 = 2;
    EXPECT_EQ(nameOf(wand, true, false, &white), F + "brass" + B + " wand" + D + " (used twice)");
    EXPECT_EQ(nameOf(makeItem(POTION, POTION_TELEPATHY), false, true), "an orange potion");
}

TEST_F(ItemNaming, VowelishByTheFirstVisibleLetter) {
    char escaped[64];
    encodeMessageColor(escaped, 0, &white);
    struct Case {
        std::string text;
        bool vowelish;
    };
    const std::string escape(escaped, COLOR_ESCAPE_LENGTH);
    // The exceptions go by sound. Words starting with "uni" or "eu" take "a" (a unicorn horn, a
    // eucalyptus staff), in capitals or not, while "un" alone is too short to match and counts as
    // a vowel. The first visible character decides, so "+2 axe" is not vowelish, nor is an empty
    // string, and one or two escapes in front are skipped.
    for (const Case &c : {Case{"apple", true}, Case{"egg", true}, Case{"ivory", true}, Case{"orange", true},
                          Case{"umbrella", true}, Case{"Oak staff", true}, Case{"sword", false},
                          Case{"yew staff", false}, Case{"+2 axe", false}, Case{"", false},
                          Case{"unicorn horn", false}, Case{"UNIFORM", false}, Case{"Uni", false},
                          Case{"eucalyptus staff", false}, Case{"Euro", false}, Case{"un", true},
                          Case{escape + "orange potion", true}, Case{escape + escape + "ivory", true},
                          Case{escape + "unicorn", false}, Case{escape + "pink potion", false}}) {
        EXPECT_EQ(isVowelish(c.text.c_str()), c.vowelish) << c.text;
    }
}

// However long the name, nothing is written past the buffer, and a cut never
// splits a colour escape.
TEST_F(ItemNaming, TheBufferBoundsTheName) {
    // The parts are chosen to make the name long: a five-digit count, a two-digit negative
    // enchantment, a slaying runic with its monster and a full inscription.
    Item sword = weapon(WAR_HAMMER, -12, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
    sword.enchant2 = W_SLAYING;
    sword.vorpalEnemy = MC_ABOMINATION;
    sword.quantity = 32000;
    std::memset(sword.inscription, 'x', INSCRIPTION_LENGTH); // no terminator at all
    char whole[ITEM_NAME_LENGTH];
    itemName(&sword, whole, sizeof(whole), true, true, &white);
    EXPECT_LT(std::strlen(whole), ITEM_NAME_LENGTH);
    // 78 letters and the closing quote make 79 characters, so the match has to start 79 from the
    // end; anything after the quote would shift it.
    EXPECT_EQ(std::string(whole).find(std::string(78, 'x') + "\""), std::string(whole).size() - 79)
        << "the whole name, with the 78 characters an inscription may hold";

    // Sizes run from 1, room for just the terminator, to strlen(whole) + 1, where the whole name
    // fits. The name is shorter than ITEM_NAME_LENGTH, so buffer[size] stays inside the array, and
    // the '#' filler there shows a stray write.
    for (size_t size = 1; size < std::strlen(whole) + 2; size++) {
        char buffer[ITEM_NAME_LENGTH + 8];
        std::memset(buffer, '#', sizeof(buffer));
        itemName(&sword, buffer, size, true, true, &white);
        const size_t length = std::strlen(buffer);
        ASSERT_LT(length, size);
        EXPECT_EQ(buffer[size], '#') << "nothing written past " << size << " bytes";
        EXPECT_EQ(std::strncmp(buffer, whole, length), 0) << "a cut keeps the start of the name";
        for (size_t i = 0; i < length; i++) {
            if (buffer[i] == COLOR_ESCAPE) {
                EXPECT_TRUE(colorEscapeAt(buffer, i)) << "a whole escape at " << i << " of " << size;
                // Together with the loop's i++ this steps over the escape, so its colour bytes are
                // not taken for the start of another one.
                i += COLOR_ESCAPE_LENGTH - 1;
            }
        }
    }
    // At size 0 there is no room even for the terminator, so itemName must return without writing.
    char untouched = '#';
    itemName(&sword, &untouched, 0, true, true, nullptr);
    EXPECT_EQ(untouched, '#') << "a buffer of no bytes gets none";
}

using InscribeItem = UiScreenTest;

TEST_F(InscribeItem, StoresTheTextAndSaysTheNewName) {
    Item sword = weapon(SWORD, 0, 0);
    std::strcpy(sword.inscription, "old");
    // The keys are queued first because inscribeItem reads them while it runs; {ret} confirms the
    // text.
    queueKeys("mine{ret}");
    EXPECT_TRUE(inscribeItem(&sword));
    EXPECT_STREQ(sword.inscription, "mine");
    ASSERT_FALSE(screensAtInput.empty());
    EXPECT_NE(screensAtInput.front().find("Inscribe: a sword <14> \"\""), std::string::npos)
        << "the prompt names the item without its old inscription, the closing quote after the cursor";
    // The message log takes the full stop inside the closing quote.
    EXPECT_NE(std::string(displayedMessage[0]).find("It's a sword <14> \"mine.\""), std::string::npos)
        << displayedMessage[0];
}

// Escape makes inscribeItem return false. The prompt shows the item without its old inscription,
// so if that is blanked for the prompt it has to be put back on this path.
TEST_F(InscribeItem, CancellingKeepsTheOldInscription) {
    Item sword = weapon(SWORD, 0, 0);
    std::strcpy(sword.inscription, "old");
    queueKeys("new{esc}");
    EXPECT_FALSE(inscribeItem(&sword));
    EXPECT_STREQ(sword.inscription, "old");
}

// The 36 keys are a to z and A to J. The first 28 stay (a to z, A, B); the 29th place goes to C
// and is then overwritten by each key up to J, which gives the ending "zABJ". Three darts also
// bring out the plural "They're".
TEST_F(InscribeItem, TakesAtMostTwentyNineCharacters) {
    Item darts = weapon(DART, 0, 0);
    darts.quantity = 3;
    // Typing on at the limit replaces the last character.
    queueKeys("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ{ret}");
    EXPECT_TRUE(inscribeItem(&darts));
    EXPECT_STREQ(darts.inscription, "abcdefghijklmnopqrstuvwxyzABJ");
    EXPECT_NE(std::string(displayedMessage[0]).find("They're 3 darts <10> \"abcdefghijklmnopqrstuvwxyzABJ.\""),
              std::string::npos)
        << displayedMessage[0];
}

// A prompt longer than 48 characters leaves the rest of the line's 78.
TEST_F(InscribeItem, ALongPromptLeavesTheRestOfTheLine) {
    Item hammer = weapon(WAR_HAMMER, 3, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED);
    hammer.enchant2 = W_SLAYING;
    hammer.vorpalEnemy = MC_ABOMINATION;
    // The prompt is rebuilt to measure it. It differs from the one on screen in the case of its
    // first letter, not in length, and the name carries no inscription because none has been set.
    const std::string prompt = "inscribe: " + nameOf(hammer, true, true) + " \"";
    // At 49 characters the line leaves 78 - 49 = 29, the ordinary limit, and each further
    // character takes one away: a prompt of 55 would leave 23. A shorter prompt would not reach
    // this rule, so the test stops there.
    ASSERT_GT(prompt.size(), 48u) << prompt;
    queueKeys("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ{ret}");
    EXPECT_TRUE(inscribeItem(&hammer));
    EXPECT_EQ(std::strlen(hammer.inscription), 78 - prompt.size()) << hammer.inscription;
}

} // namespace
