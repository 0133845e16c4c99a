// The item kind tables held to their design: every row's numbers as the game
// defines them, the frequencies summing as stated, what starts identified,
// each kind's flavour slot, its description, the runic names, the flavour
// lists and the pacing tables recomputed from their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/bolt_ids.h"
#include "data/item_tables.h"
#include "items/item_kinds.h"

namespace {

// The numbers of one row: frequency, value, strength column and range.
struct KindRow {
    const char *name;
    int16_t frequency;
    int16_t marketValue;
    // Its meaning depends on the table: the strength needed for a weapon or armour, the nutrition
    // of food (1800 for a ration) and the bolt row of a staff or wand. Potions, scrolls, rings,
    // charms and keys hold 0 here.
    int16_t strength;
    // Read by table as well: damage for weapons, the armour value in tenths for armour, charges
    // for wands.
    RandomRange range;
};

// Compares a whole table with its expected rows in order, so a kind that is inserted, dropped or
// moved fails even if its own numbers are right. The table name goes into the messages because the
// tests share this helper.
void expectRows(std::span<const ItemKind> table, const std::vector<KindRow> &expected, const char *tableName) {
    // A fatal failure leaves only this helper, not the test that called it, so the caller still
    // runs its frequency sums. It has to come before the loop, which runs to expected.size() and
    // would read past the end of a shorter table.
    ASSERT_EQ(table.size(), expected.size()) << tableName;
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE(std::string(tableName) + " row " + std::to_string(i));
        const ItemKind &row = table[i];
        const KindRow &want = expected[i];
        EXPECT_STREQ(row.name, want.name);
        EXPECT_EQ(row.frequency, want.frequency);
        EXPECT_EQ(row.marketValue, want.marketValue);
        EXPECT_EQ(row.strengthRequired, want.strength);
        EXPECT_EQ(row.range.lower, want.range.lower);
        EXPECT_EQ(row.range.upper, want.range.upper);
        EXPECT_EQ(row.range.clump, want.range.clump);
        // The called flag and callTitle must start unset: false, and an empty string rather than a
        // null pointer, which EXPECT_STREQ tells apart.
        EXPECT_FALSE(row.called);
        EXPECT_STREQ(row.callTitle, "");
    }
}

// Adds up the frequency column in int: the starting 0 sets the type of the running sum, so the
// int16_t frequencies are widened before they are added. An empty table gives 0.
int frequencySum(std::span<const ItemKind> table) {
    return std::accumulate(table.begin(), table.end(), 0, [](int sum, const ItemKind &k) { return sum + k.frequency; });
}

TEST(ItemTables, FoodRowsAndNutrition) {
    expectRows(foodTable, {{"ration of food", 3, 25, 1800, {}}, {"mango", 1, 15, 1550, {}}}, "food");
    // The ration holds 3 of the 4 parts and the mango 1. A changed frequency has to be changed in
    // the row above and in this sum.
    EXPECT_EQ(frequencySum(foodTable), 4);
}

TEST(ItemTables, WeaponRowsDamageAndStrength) {
    expectRows(weaponTable,
               {
                   {"dagger", 10, 190, 12, {3, 4, 1}},
                   {"sword", 10, 440, 14, {7, 9, 1}},
                   {"broadsword", 10, 990, 19, {14, 22, 1}},
                   {"whip", 10, 440, 14, {3, 5, 1}},
                   {"rapier", 10, 440, 15, {3, 5, 1}},
                   {"flail", 10, 440, 17, {10, 13, 1}},
                   {"mace", 10, 660, 16, {16, 20, 1}},
                   {"war hammer", 10, 1100, 20, {25, 35, 1}},
                   {"spear", 10, 330, 13, {4, 5, 1}},
                   {"war pike", 10, 880, 18, {11, 15, 1}},
                   {"axe", 10, 550, 15, {7, 9, 1}},
                   {"war axe", 10, 990, 19, {12, 17, 1}},
                   {"dart", 0, 15, 10, {2, 4, 1}},
                   {"incendiary dart", 10, 25, 12, {1, 2, 1}},
                   {"javelin", 10, 40, 15, {3, 11, 3}},
               },
               "weapon");
    // Fourteen of the fifteen rows have frequency 10 and the dart has 0, so 14 x 10 = 140.
    EXPECT_EQ(frequencySum(weaponTable), 140) << "darts are never drawn at random";
    // Each heavier step of a family needs more strength and deals more.
    for (auto [light, heavy] : {std::pair{SWORD, BROADSWORD}, std::pair{MACE, WAR_HAMMER},
                                std::pair{SPEAR, WAR_PIKE}, std::pair{AXE, WAR_AXE}}) {
        EXPECT_GT(weaponTable[heavy].strengthRequired, weaponTable[light].strengthRequired);
        EXPECT_GT(weaponTable[heavy].range.lower, weaponTable[light].range.lower);
    }
}

TEST(ItemTables, ArmorRowsValuesInTenths) {
    // Lower and upper are equal and the clump is 0, so each armour has one fixed value: 30 for
    // leather armor is 3 armour points, 110 for plate armor is 11.
    expectRows(armorTable,
               {
                   {"leather armor", 10, 250, 10, {30, 30, 0}},
                   {"scale mail", 10, 350, 12, {40, 40, 0}},
                   {"chain mail", 10, 500, 13, {50, 50, 0}},
                   {"banded mail", 10, 800, 15, {70, 70, 0}},
                   {"splint mail", 10, 1000, 17, {90, 90, 0}},
                   {"plate armor", 10, 1300, 19, {110, 110, 0}},
               },
               "armor");
    EXPECT_EQ(frequencySum(armorTable), 60);
}

TEST(ItemTables, PotionRowsWithLifeAndStrengthScheduled) {
    expectRows(potionTable,
               {
                   {"life", 0, 500, 0, {}},           {"strength", 0, 400, 0, {}},
                   {"telepathy", 20, 350, 0, {}},     {"levitation", 15, 250, 0, {}},
                   {"detect magic", 20, 500, 0, {}},  {"speed", 10, 500, 0, {}},
                   {"fire immunity", 15, 500, 0, {}}, {"invisibility", 15, 400, 0, {}},
                   {"caustic gas", 15, 200, 0, {}},   {"paralysis", 10, 250, 0, {}},
                   {"hallucination", 10, 500, 0, {}}, {"confusion", 15, 450, 0, {}},
                   {"incineration", 15, 500, 0, {}},  {"darkness", 7, 150, 0, {}},
                   {"descent", 15, 500, 0, {}},       {"creeping death", 7, 450, 0, {}},
               },
               "potion");
    // The kinds from telepathy to invisibility add 95 and those from caustic gas onward add 94,
    // which makes 189. Life and strength add nothing, as their frequency is 0.
    EXPECT_EQ(frequencySum(potionTable), 189);
    int malevolent = 0;
    // Counts on the order of the kinds: everything from caustic gas to the end of the table is
    // taken as malevolent, descent included. A helpful potion appended at the end would be counted
    // too and break the sum 15 + 10 + 10 + 15 + 15 + 7 + 15 + 7 = 94.
    for (int kind = POTION_CAUSTIC_GAS; kind < NUMBER_POTION_KINDS; kind++) {
        malevolent += potionTable[kind].frequency;
    }
    EXPECT_EQ(malevolent, 94) << "as the table's design says";
}

TEST(ItemTables, ScrollRowsWithEnchantingScheduled) {
    expectRows(scrollTable,
               {
                   {"enchanting", 0, 550, 0, {}},        {"identify", 30, 300, 0, {}},
                   {"teleportation", 10, 500, 0, {}},    {"remove curse", 15, 150, 0, {}},
                   {"recharging", 12, 375, 0, {}},       {"protect armor", 10, 400, 0, {}},
                   {"protect weapon", 10, 400, 0, {}},   {"sanctuary", 10, 500, 0, {}},
                   {"magic mapping", 12, 500, 0, {}},    {"negation", 8, 400, 0, {}},
                   {"shattering", 8, 500, 0, {}},        {"discord", 8, 400, 0, {}},
                   {"aggravate monsters", 15, 50, 0, {}}, {"summon monsters", 10, 50, 0, {}},
               },
               "scroll");
    // Identify alone holds 30 of the 158 parts, while enchanting has frequency 0 and so no share
    // in a weighted draw.
    EXPECT_EQ(frequencySum(scrollTable), 158);
    // The two cheapest scrolls, at 50 each, hold 15 + 10 = 25 of the 158 parts.
    EXPECT_EQ(scrollTable[SCROLL_AGGRAVATE_MONSTERS].frequency + scrollTable[SCROLL_SUMMON_MONSTERS].frequency, 25);
}

TEST(ItemTables, StaffRowsNameTheirBolts) {
    const RandomRange staffRange = {2, 4, 1};
    // The third number is a bolt id here. The rows must stay in the order of the staff kinds, or a
    // staff would be paired with another staff's bolt.
    expectRows(staffTable,
               {
                   {"lightning", 15, 1300, BOLT_LIGHTNING, staffRange},
                   {"firebolt", 15, 1300, BOLT_FIRE, staffRange},
                   {"poison", 10, 1200, BOLT_POISON, staffRange},
                   {"tunneling", 10, 1000, BOLT_TUNNELING, staffRange},
                   {"blinking", 11, 1200, BOLT_BLINKING, staffRange},
                   {"entrancement", 6, 1000, BOLT_ENTRANCEMENT, staffRange},
                   {"obstruction", 10, 1000, BOLT_OBSTRUCTION, staffRange},
                   {"discord", 10, 1000, BOLT_DISCORD, staffRange},
                   {"conjuration", 8, 1000, BOLT_CONJURATION, staffRange},
                   {"healing", 5, 1100, BOLT_HEALING, staffRange},
                   {"haste", 5, 900, BOLT_HASTE_OTHER, staffRange},
                   {"protection", 5, 900, BOLT_SHIELDING, staffRange},
               },
               "staff");
    // The bolt rows by number, as the kinds are defined: 10 to 20, then 22.
    const int16_t bolts[NUMBER_STAFF_KINDS] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
    // The rows above compare with the BOLT_ names, which would follow along if the ids were
    // renumbered. The literal numbers catch that: haste must stay at 20 and protection at 22, with
    // 21 belonging to no staff.
    for (int kind = 0; kind < NUMBER_STAFF_KINDS; kind++) {
        EXPECT_EQ(staffTable[kind].strengthRequired, bolts[kind]) << staffTable[kind].name;
    }
    EXPECT_EQ(frequencySum(staffTable), 110);
}

TEST(ItemTables, WandRowsNameTheirBoltsAndCharges) {
    expectRows(wandTable,
               {
                   {"teleportation", 3, 800, BOLT_TELEPORT, {3, 5, 1}},
                   {"slowness", 3, 800, BOLT_SLOW, {2, 5, 1}},
                   {"polymorphism", 3, 700, BOLT_POLYMORPH, {3, 5, 1}},
                   {"negation", 3, 550, BOLT_NEGATION, {4, 6, 1}},
                   {"domination", 1, 1000, BOLT_DOMINATION, {1, 2, 1}},
                   {"beckoning", 3, 500, BOLT_BECKONING, {2, 4, 1}},
                   {"plenty", 2, 700, BOLT_PLENTY, {1, 2, 1}},
                   {"invisibility", 3, 100, BOLT_INVISIBILITY, {3, 5, 1}},
                   {"empowerment", 1, 100, BOLT_EMPOWERMENT, {1, 1, 1}},
               },
               "wand");
    // Checks the ids as plain numbers again: teleportation, kind 0, has bolt 1, and empowerment,
    // kind 8, has bolt 9. A new wand kind therefore needs a bolt id that continues this run.
    for (int kind = 0; kind < NUMBER_WAND_KINDS; kind++) {
        EXPECT_EQ(wandTable[kind].strengthRequired, kind + 1) << "wand bolts are rows 1 to 9";
    }
    // Six kinds at 3, plenty at 2, and domination and empowerment at 1 each: 18 + 2 + 2 = 22.
    EXPECT_EQ(frequencySum(wandTable), 22);
}

TEST(ItemTables, RingAndCharmRows) {
    const RandomRange ringRange = {1, 3, 1};
    expectRows(ringTable,
               {
                   {"clairvoyance", 1, 900, 0, ringRange},
                   {"stealth", 1, 800, 0, ringRange},
                   {"regeneration", 1, 750, 0, ringRange},
                   {"transference", 1, 750, 0, ringRange},
                   {"light", 1, 600, 0, ringRange},
                   {"awareness", 1, 700, 0, ringRange},
                   {"wisdom", 1, 700, 0, ringRange},
                   {"reaping", 1, 700, 0, ringRange},
               },
               "ring");
    const RandomRange charmRange = {1, 2, 1};
    expectRows(charmTable,
               {
                   {"health", 5, 900, 0, charmRange},        {"protection", 5, 800, 0, charmRange},
                   {"haste", 5, 750, 0, charmRange},         {"fire immunity", 3, 750, 0, charmRange},
                   {"invisibility", 5, 700, 0, charmRange},  {"telepathy", 3, 700, 0, charmRange},
                   {"levitation", 1, 700, 0, charmRange},    {"shattering", 1, 700, 0, charmRange},
                   {"guardian", 5, 700, 0, charmRange},      {"teleportation", 4, 700, 0, charmRange},
                   {"recharging", 5, 700, 0, charmRange},    {"negation", 5, 700, 0, charmRange},
               },
               "charm");
    // All eight rings have frequency 1, so they are equally likely in a weighted draw and the sum
    // equals the number of kinds.
    EXPECT_EQ(frequencySum(ringTable), 8);
    EXPECT_EQ(frequencySum(charmTable), 47);
}

TEST(ItemTables, KeyRows) {
    expectRows(keyTable, {{"door key", 1, 0, 0, {}}, {"cage key", 1, 0, 0, {}}, {"crystal orb", 1, 0, 0, {}}}, "key");
}

// Food, weapons, armour, charms and keys are known from the start; the
// flavoured categories are not.
TEST(ItemTables, WhatStartsIdentified) {
    // Pairs a category with the identified state that each kind in its table must start with.
    struct Case {
        uint16_t category;
        bool identified;
    };
    for (Case c : {Case{FOOD, true}, Case{WEAPON, true}, Case{ARMOR, true}, Case{POTION, false},
                   Case{SCROLL, false}, Case{STAFF, false}, Case{WAND, false}, Case{RING, false},
                   Case{CHARM, true}}) {
        for (const ItemKind &kind : tableForItemCategory(c.category)) {
            EXPECT_EQ(kind.identified, c.identified) << itemCategoryName(c.category) << " " << kind.name;
        }
    }
    // Keys need a loop of their own because tableForItemCategory gives an empty span for KEY. As a
    // case in the list above they would loop zero times and pass unchecked.
    for (const ItemKind &kind : keyTable) {
        EXPECT_TRUE(kind.identified) << kind.name;
    }
}

TEST(ItemTables, TableForItemCategoryCoversTheFirstNineCategories) {
    // Compares addresses, so the function has to return a view of foodTable itself and not of a
    // copy. The lines below settle for the number of rows.
    EXPECT_EQ(tableForItemCategory(FOOD).data(), foodTable.data());
    EXPECT_EQ(tableForItemCategory(WEAPON).size(), 15u);
    EXPECT_EQ(tableForItemCategory(ARMOR).size(), 6u);
    EXPECT_EQ(tableForItemCategory(POTION).size(), 16u);
    EXPECT_EQ(tableForItemCategory(SCROLL).size(), 14u);
    EXPECT_EQ(tableForItemCategory(STAFF).size(), 12u);
    EXPECT_EQ(tableForItemCategory(WAND).size(), 9u);
    EXPECT_EQ(tableForItemCategory(RING).size(), 8u);
    EXPECT_EQ(tableForItemCategory(CHARM).size(), 12u);
    // Categories without a table here, two categories combined and no category at all must each
    // give an empty span. The combined case shows that the argument is matched as one exact
    // category and not tested bit by bit.
    for (uint16_t category : {uint16_t{GOLD}, uint16_t{AMULET}, uint16_t{GEM}, uint16_t{KEY},
                              uint16_t{POTION | SCROLL}, uint16_t{0}}) {
        EXPECT_TRUE(tableForItemCategory(category).empty()) << category;
    }
}

// Each flavoured kind points at its own slot of the game's list: potions
// one past their index, staffs skipping slot 2, the others at their index.
TEST(ItemTables, FlavourSlots) {
    // EXPECT_EQ compares pointers here, so each kind has to point into the list itself; the same
    // text stored elsewhere would fail. That way a kind shows whatever text its slot holds. Kind 0
    // uses slot 1, and slot 0 belongs to no potion.
    for (int kind = 0; kind < NUMBER_POTION_KINDS; kind++) {
        EXPECT_EQ(potionTable[kind].flavor, itemColors[kind + 1]) << potionTable[kind].name;
    }
    for (int kind = 0; kind < NUMBER_STAFF_KINDS; kind++) {
        // Kinds 0 and 1 use slots 0 and 1, kind 2 (poison) uses slot 3, and the last, kind 11,
        // uses slot 12.
        EXPECT_EQ(staffTable[kind].flavor, itemWoods[kind < 2 ? kind : kind + 1]) << staffTable[kind].name;
    }
    for (int kind = 0; kind < NUMBER_SCROLL_KINDS; kind++) {
        EXPECT_EQ(scrollTable[kind].flavor, itemTitles[kind]) << scrollTable[kind].name;
    }
    for (int kind = 0; kind < NUMBER_WAND_KINDS; kind++) {
        EXPECT_EQ(wandTable[kind].flavor, itemMetals[kind]) << wandTable[kind].name;
    }
    for (int kind = 0; kind < NUMBER_RING_KINDS; kind++) {
        EXPECT_EQ(ringTable[kind].flavor, itemGems[kind]) << ringTable[kind].name;
    }
    // The explicit spans give the braced list a single element type, which a range-for over it
    // needs.
    for (std::span<const ItemKind> table :
         {std::span<const ItemKind>(foodTable), std::span<const ItemKind>(weaponTable),
          std::span<const ItemKind>(armorTable), std::span<const ItemKind>(charmTable),
          std::span<const ItemKind>(keyTable)}) {
        for (const ItemKind &kind : table) {
            // Kinds without a flavour hold an empty string, not null: EXPECT_STREQ treats the two
            // as different.
            EXPECT_STREQ(kind.flavor, "") << kind.name;
        }
    }
}

// Every kind has its own text, within the details screen's limit; the three
// the game quotes are word for word.
TEST(ItemTables, EveryKindHasADescription) {
    // Lives outside both loops so that a text shared between two categories is caught, not just
    // one shared within a table.
    std::set<std::string> seen;
    // Each category is a single bit, so doubling steps from FOOD to KEY. The shift yields an int,
    // hence the cast back. KEY has to stay below the top bit of uint16_t, or the next step would
    // wrap to 0 and still satisfy the loop condition.
    for (uint16_t category = FOOD; category <= KEY; category = static_cast<uint16_t>(category << 1)) {
        // KEY takes keyTable directly, since tableForItemCategory has nothing for it.
        const std::span<ItemKind> table = category == KEY ? std::span<ItemKind>(keyTable)
                                                         : tableForItemCategory(category);
        // A category with no table, such as gold, still has one description, asked for as kind 0.
        // Without this the loop would skip it.
        const int kinds = table.empty() ? 1 : static_cast<int>(table.size());
        for (int kind = 0; kind < kinds; kind++) {
            const char *text = itemKindDescription(category, static_cast<int16_t>(kind));
            SCOPED_TRACE(std::string(itemCategoryName(category)) + " " + itemKindName(category, kind));
            // Fatal, because the strlen calls below cannot take a null pointer.
            ASSERT_NE(text, nullptr);
            EXPECT_GT(std::strlen(text), 40u) << "a description worth reading";
            // Strictly less, which leaves room for the terminating zero in a buffer of
            // ITEM_DESCRIPTION_LENGTH.
            EXPECT_LT(std::strlen(text), static_cast<size_t>(ITEM_DESCRIPTION_LENGTH));
            EXPECT_EQ(std::string(text).find("  "), std::string::npos) << "no doubled space: " << text;
            const char last = text[std::strlen(text) - 1];
            EXPECT_TRUE(last == '.' || last == '!' || last == '?') << text;
            // insert returns false in second when the text is already in the set, so the later of
            // two equal descriptions is the one reported.
            EXPECT_TRUE(seen.insert(text).second) << "shared with another kind: " << text;
        }
    }
    EXPECT_STREQ(weaponTable[DAGGER].description,
                 "A simple iron dagger with a well-worn wooden handle. Daggers will deal quintuple damage upon a "
                 "successful sneak attack instead of triple damage.");
    EXPECT_STREQ(weaponTable[RAPIER].description,
                 "This blade is thin and flexible, designed for deft and rapid maneuvers. It inflicts less damage "
                 "than comparable weapons, but permits you to attack twice as quickly. If there is one space "
                 "between you and an enemy and you step directly toward it, you will perform a devastating lunge "
                 "attack, which deals treble damage and never misses.");
    EXPECT_STREQ(potionTable[POTION_LIFE].description,
                 "A swirling elixir that will instantly heal you, cure you of ailments, and permanently increase "
                 "your maximum health.");
    // The first index past the last potion must give an empty string, so a caller gets text it can
    // print and not a null pointer.
    EXPECT_STREQ(itemKindDescription(POTION, NUMBER_POTION_KINDS), "") << "no text past the table";
}

TEST(ItemTables, RunicNames) {
    const std::vector<std::string> weapon = {"speed",   "quietus",   "paralysis", "multiplicity", "slowing",
                                             "confusion", "force",   "slaying",   "mercy",        "plenty"};
    const std::vector<std::string> armor = {"multiplicity", "mutuality",   "absorption", "reprisal",
                                            "immunity",     "reflection",  "respiration", "dampening",
                                            "burden",       "vulnerability", "immolation"};
    // Both sizes are checked fatally first, because the loops index the name tables by the length
    // of these lists.
    ASSERT_EQ(weapon.size(), static_cast<size_t>(NUMBER_WEAPON_RUNIC_KINDS));
    ASSERT_EQ(armor.size(), static_cast<size_t>(NUMBER_ARMOR_RUNIC_KINDS));
    for (size_t i = 0; i < weapon.size(); i++) {
        EXPECT_EQ(weaponRunicNames[i], weapon[i]);
    }
    for (size_t i = 0; i < armor.size(); i++) {
        EXPECT_EQ(armorRunicNames[i], armor[i]);
    }
    // The names and the enum have to agree: slaying is entry 7 of the list above and mercy entry
    // 8, so the good weapon runics are 0 to 7 and the bad ones 8 and 9.
    EXPECT_EQ(W_SLAYING, 7);
    EXPECT_EQ(W_MERCY, 8) << "the bad weapon runics follow the good";
    // Immunity is entry 4 of the armour list and burden entry 8, so a new good armour runic moves
    // burden and must be added to both the enum and the names.
    EXPECT_EQ(A_IMMUNITY, 4);
    EXPECT_EQ(A_BURDEN, 8) << "the bad armour runics follow the good";
}

// Takes a pointer to rows of fixed width so that lists of different lengths can share the helper.
// The pointer carries no length, so the count is passed separately and checked before any row is
// read.
void expectList(const char (*list)[ITEM_FLAVOR_LENGTH], size_t count, const std::vector<std::string> &expected,
                const char *name) {
    ASSERT_EQ(count, expected.size()) << name;
    std::set<std::string> distinct;
    for (size_t i = 0; i < count; i++) {
        // The expected side is a std::string, so this compares text and not addresses.
        EXPECT_EQ(list[i], expected[i]) << name << " " << i;
        EXPECT_LT(std::strlen(list[i]), static_cast<size_t>(ITEM_FLAVOR_LENGTH));
        distinct.insert(list[i]);
    }
    // A set keeps one copy of equal strings, so a repeat makes it smaller than count. The set is
    // new for each call: aquamarine may be both a colour and a gem.
    EXPECT_EQ(distinct.size(), count) << name << ": no flavour twice";
}

TEST(ItemTables, FlavourReferenceLists) {
    expectList(itemColorsRef, NUMBER_ITEM_COLORS,
               {"crimson", "scarlet", "orange", "yellow", "green", "blue", "indigo", "violet", "puce", "mauve",
                "burgundy", "turquoise", "aquamarine", "gray", "pink", "white", "lavender", "tan", "brown", "cyan",
                "black"},
               "colours");
    expectList(itemWoodsRef, NUMBER_ITEM_WOODS,
               {"teak", "oak", "redwood", "rowan", "willow", "mahogany", "pinewood", "maple", "bamboo", "ironwood",
                "pearwood", "birch", "cherry", "eucalyptus", "walnut", "cedar", "rosewood", "yew", "sandalwood",
                "hickory", "hemlock"},
               "woods");
    expectList(itemGemsRef, NUMBER_ITEM_GEMS,
               {"diamond", "opal", "garnet", "ruby", "amethyst", "topaz", "onyx", "tourmaline", "sapphire",
                "obsidian", "malachite", "aquamarine", "emerald", "jade", "alexandrite", "agate", "bloodstone",
                "jasper"},
               "gems");
    expectList(itemMetalsRef, NUMBER_ITEM_METALS,
               {"bronze", "steel", "brass", "pewter", "nickel", "copper", "aluminum", "tungsten", "titanium",
                "cobalt", "chromium", "silver"},
               "metals");
    expectList(titlePhonemes, NUMBER_TITLE_PHONEMES,
               {"glorp", "snarg", "gana", "flin", "herba", "pora", "nuglo", "greep", "nur", "lofa", "poder",
                "nidge", "pus", "wooz", "flem", "bloto", "porta", "ermah", "gerd", "nurt", "flurx"},
               "syllables");
    // Every list has a slot for every kind pointing into it.
    EXPECT_GE(NUMBER_ITEM_COLORS, NUMBER_POTION_KINDS + 1);
    // The extra one is for slot 2, which no staff uses: 12 kinds reach slot 12, so at least 13
    // woods are needed.
    EXPECT_GE(NUMBER_ITEM_WOODS, NUMBER_STAFF_KINDS + 1);
    EXPECT_GE(NUMBER_ITEM_GEMS, NUMBER_RING_KINDS);
    EXPECT_GE(NUMBER_ITEM_METALS, NUMBER_WAND_KINDS);
    // Four syllables of the longest length and three spaces fit a title.
    size_t longest = 0;
    for (const char *syllable : titlePhonemes) {
        longest = std::max(longest, std::strlen(syllable));
    }
    // The longest syllables have 5 letters, so 4 x 5 + 3 = 23. The check is for equality, so a
    // longer syllable has to be matched by a larger MAX_SCROLL_TITLE_LENGTH.
    EXPECT_EQ(4 * longest + 3, static_cast<size_t>(MAX_SCROLL_TITLE_LENGTH));
}

// The pacing tables hold the floors of their powers, as recomputed here in
// long double, and the telling entries as the design states them.
TEST(ItemTables, PacingTables) {
    // Entry i is i to the power 3.05, rounded down: entry 2 is 8.28, stored as 8, and entry 3 is
    // 28.5, stored as 28.
    for (int i = 0; i < GOLD_PACING_TABLE_SIZE; i++) {
        EXPECT_EQ(goldPacingTable[i], static_cast<int32_t>(std::floor(std::pow(static_cast<long double>(i), 3.05L))))
            << i;
    }
    // Entry i stands for the number i + 1, so entry 0 is 1 to the power 1.35 and not 0. Scaling by
    // 65536 comes before the floor, which keeps the fraction: entry 1 is about 2.549 and is stored
    // as 167059, not as 2 x 65536.
    for (int i = 0; i < FOOD_PACING_TABLE_SIZE; i++) {
        EXPECT_EQ(foodPacingTable[i],
                  static_cast<FixedPoint>(std::floor(65536.0L * std::pow(static_cast<long double>(i + 1), 1.35L))))
            << i;
    }
    // Plain numbers back up the loops above, which would agree with a table built from the same
    // wrong exponent.
    const std::vector<int32_t> goldStart = {0, 1, 8, 28, 68, 135, 236, 378, 568, 813, 1122, 1500};
    for (size_t i = 0; i < goldStart.size(); i++) {
        EXPECT_EQ(goldPacingTable[i], goldStart[i]);
    }
    EXPECT_EQ(goldPacingTable[25], 18353);
    EXPECT_EQ(foodPacingTable[0], 65536);
    EXPECT_EQ(foodPacingTable[1], 167059);
    EXPECT_EQ(foodPacingTable[2], 288797);
}

} // namespace
