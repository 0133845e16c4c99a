// How kinds and items become known: the last unknown kind of a table, rings
// and wands with nothing more to learn, identification by use and its words,
// the rule that keeps ITEM_CAN_BE_IDENTIFIED right, detected magic, and the
// cells magic mapping shows.
#include <gtest/gtest.h>

#include <string>

#include "data/item_tables.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "support/said.h"
#include "support/scenario.h"
#include "ui/messages.h"

namespace {

// Makes items, runs an identification function on them and reads the result in two places: the
// item's own flags, and the identified mark in the kind tables, which holds for all items of that
// kind. Each test opens a Scenario before making items, because the tables, the map and the
// messages are global. Knowledge and flags are set by hand before the call, so that what changes
// is the work of the function. The items stay out of the pack and off the floor.
const char *room = R"(
#######
#.....#
#.@...#
#######)";

using testmessages::said;

// An item of the game's own making, kept by the test.
struct Made {
    Item *item;
    Made(uint16_t category, int16_t kind) : item(generateItem(category, kind)) {}
    // Locals are destroyed in reverse order, so an item declared after the Scenario is deleted
    // while the scenario still stands.
    ~Made() { deleteItem(item); }
    // A copy would hold the same pointer, and the item would be deleted twice.
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
};

TEST(Identification, TheLastUnknownKindOfATableBecomesKnownWithTheOthers) {
    for (uint16_t category : {POTION, SCROLL, STAFF, WAND, RING}) {
        SCOPED_TRACE(itemCategoryName(category));
        // A scenario for each category starts its table afresh, with nothing known from the round
        // before.
        Scenario s(room);
        const std::span<ItemKind> table = tableForItemCategory(category);
        const int16_t count = static_cast<int16_t>(table.size());
        // Stops two short of the end: a table of 8 kinds has 0 to 5 identified here, leaving 6 and
        // 7 unknown. Identifying 6 below must then make 7 known too, though no item of that kind
        // is ever made.
        for (int16_t kind = 0; kind < count - 2; kind++) {
            Made made(category, kind);
            identifyItemKind(made.item);
        }
        EXPECT_FALSE(table[count - 2].identified);
        EXPECT_FALSE(table[count - 1].identified) << "two unknown: either may be either";
        Made made(category, static_cast<int16_t>(count - 2));
        identifyItemKind(made.item);
        EXPECT_TRUE(table[count - 1].identified) << "the only one left";
    }
}

TEST(Identification, RingsAndWandsWithNothingMoreToLearnAreIdentifiedWithTheirKind) {
    struct Row {
        uint16_t category;
        int16_t kind;
        int16_t enchant;  // rings
        bool identified;
    };
    // Learning the kind settles a ring of 0 or below, but not one of +2. A wand is settled only
    // where its kind fixes the number of charges.
    const Row rows[] = {
        {RING, RING_CLAIRVOYANCE, -1, true},
        {RING, RING_STEALTH, 0, true},
        {RING, RING_LIGHT, 2, false},     // how strong is still to learn
        {WAND, WAND_EMPOWERMENT, 0, true}, // always one charge
        {WAND, WAND_TELEPORTATION, 0, false},
    };
    Scenario s(room);
    for (const Row &row : rows) {
        SCOPED_TRACE(itemKindName(row.category, row.kind));
        Made made(row.category, row.kind);
        made.item->enchant1 = row.enchant;
        made.item->flags &= ~ITEM_IDENTIFIED;
        // Set by hand so that its absence after the call shows that identifying the kind cleared
        // it.
        made.item->flags |= ITEM_KIND_AUTO_ID;
        identifyItemKind(made.item);
        EXPECT_TRUE(itemKindOf(made.item)->identified);
        EXPECT_EQ((made.item->flags & ITEM_IDENTIFIED) != 0, row.identified);
        EXPECT_FALSE(made.item->flags & ITEM_KIND_AUTO_ID);
    }
}

TEST(Identification, IdentifyTellsEverythingIncludingTheRunic) {
    Scenario s(room);
    Made armor(ARMOR, LEATHER_ARMOR);
    armor.item->flags |= ITEM_RUNIC | ITEM_CAN_BE_IDENTIFIED;
    armor.item->flags &= ~(ITEM_IDENTIFIED | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED);
    armor.item->enchant2 = A_REFLECTION;
    identify(armor.item);
    // One comparison checks four flags: the first three must be set and ITEM_CAN_BE_IDENTIFIED
    // must be gone. The mask leaves the item's other flags out of it.
    EXPECT_EQ(armor.item->flags & (ITEM_IDENTIFIED | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED | ITEM_CAN_BE_IDENTIFIED),
              ITEM_IDENTIFIED | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED);

    Made potion(POTION, POTION_HALLUCINATION);
    identify(potion.item);
    // For a potion the knowledge is looked for in the table, not on the item.
    EXPECT_TRUE(potionTable[POTION_HALLUCINATION].identified);
}

TEST(Identification, UseTellsTheKindOnceAndTheRunicAsItShowsItself) {
    Scenario s(room);
    Made potions(POTION, POTION_DARKNESS);
    // A stack of three shows that the message speaks of a single potion while the quantity is
    // still 3 afterwards.
    potions.item->quantity = 3;
    autoIdentify(potions.item);
    EXPECT_TRUE(said(s, "(It must have been a potion of darkness.)")) << "named as one";
    EXPECT_TRUE(potionTable[POTION_DARKNESS].identified);
    EXPECT_EQ(potions.item->quantity, 3);

    Made wand(WAND, WAND_SLOWNESS);
    autoIdentify(wand.item);
    // The wand is spoken of in the present, where the potion above had \"must have been\".
    EXPECT_TRUE(said(s, "(It must be a wand of slowness.)"));

    Made armor(ARMOR, LEATHER_ARMOR);
    armor.item->flags |= ITEM_RUNIC;
    armor.item->flags &= ~(ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED);
    armor.item->enchant2 = A_REFLECTION;
    autoIdentify(armor.item);
    EXPECT_TRUE(armor.item->flags & ITEM_RUNIC_IDENTIFIED);
    EXPECT_TRUE(said(s, "(Your leather armor must be leather armor of reflection"));
    // Counted before the second call and again after it, so the check rests on the difference and
    // not on how many archive entries the first message took up.
    const int archived = [] {
        int n = 0;
        for (const auto &entry : messageArchive) {
            n += std::string(entry).find("must be leather armor") != std::string::npos;
        }
        return n;
    }();
    autoIdentify(armor.item);
    int again = 0;
    for (const auto &entry : messageArchive) {
        again += std::string(entry).find("must be leather armor") != std::string::npos;
    }
    EXPECT_EQ(again, archived) << "nothing new to say the second time";
}

TEST(Identification, WhatIsLeftToIdentify) {
    struct Row {
        const char *what;
        uint16_t category;
        int16_t kind;
        bool kindKnown;
        uint32_t flags;
        bool stillIdentifiable;
    };
    // A potion has nothing left once its kind is known, but a staff also needs its own
    // ITEM_IDENTIFIED, and a runic item needs the runic known as well. An identified ring of an
    // unknown kind still has its kind to tell. Charms and food have nothing to learn.
    const Row rows[] = {
        {"unknown potion", POTION, POTION_SPEED, false, 0, true},
        {"known potion", POTION, POTION_SPEED, true, 0, false},
        {"staff of a known kind, charges unknown", STAFF, STAFF_FIREBOLT, true, 0, true},
        {"identified staff of a known kind", STAFF, STAFF_FIREBOLT, true, ITEM_IDENTIFIED, false},
        {"identified ring of an unknown kind", RING, RING_WISDOM, false, ITEM_IDENTIFIED, true},
        {"identified armour, runic unknown", ARMOR, SCALE_MAIL, true, ITEM_IDENTIFIED | ITEM_RUNIC, true},
        {"identified armour, runic known", ARMOR, SCALE_MAIL, true, ITEM_IDENTIFIED | ITEM_RUNIC | ITEM_RUNIC_IDENTIFIED,
         false},
        {"charm", CHARM, CHARM_HEALTH, true, 0, false},
        {"food", FOOD, RATION, true, 0, false},
    };
    Scenario s(room);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Made made(row.category, row.kind);
        // The kind's mark lives in a shared table and outlasts the row, so each row sets it anew,
        // whether to true or to false.
        itemKindOf(made.item)->identified = row.kindKnown;
        // Replaces all the generated flags. Every row starts as identifiable, so the test shows
        // when the mark is removed and when it is kept, not when it is added.
        made.item->flags = row.flags | ITEM_CAN_BE_IDENTIFIED;
        updateIdentifiableItem(made.item);
        EXPECT_EQ((made.item->flags & ITEM_CAN_BE_IDENTIFIED) != 0, row.stillIdentifiable);
    }
}

TEST(Identification, DetectedMagicIdentifiesAPlainWeaponOrArmour) {
    Scenario s(room);
    Made plain(WEAPON, SWORD);
    // With no enchantment and no runic, learning that the sword holds no magic tells all there is
    // to know.
    plain.item->enchant1 = 0;
    plain.item->flags &= ~(ITEM_RUNIC | ITEM_IDENTIFIED);
    detectMagicOnItem(plain.item);
    EXPECT_TRUE(plain.item->flags & ITEM_MAGIC_DETECTED);
    EXPECT_TRUE(plain.item->flags & ITEM_IDENTIFIED) << "nothing more to it";

    Made enchanted(ARMOR, CHAIN_MAIL);
    // Detection marks the armour as magical, but the size of the +2 is still to learn, so it stays
    // unidentified.
    enchanted.item->enchant1 = 2;
    enchanted.item->flags &= ~(ITEM_RUNIC | ITEM_IDENTIFIED);
    detectMagicOnItem(enchanted.item);
    EXPECT_TRUE(enchanted.item->flags & ITEM_MAGIC_DETECTED);
    EXPECT_FALSE(enchanted.item->flags & ITEM_IDENTIFIED);
}

TEST(Identification, MagicMappingRemembersTheDungeonAndLiquidLayers) {
    Scenario s(room);
    MapCell &cell = pmap[3][1];
    cell.layers[LIQUID_LAYER] = DEEP_WATER;
    // The grass is there to be left out: the remembered flags below come from the floor and the
    // water alone.
    cell.layers[SURFACE_LAYER] = GRASS;
    magicMapCell(3, 1);
    EXPECT_TRUE(cell.flags & MAGIC_MAPPED);
    EXPECT_EQ(cell.rememberedTerrain, DEEP_WATER) << "the liquid lies over the floor";
    // Only one tile is remembered as the look of the cell, yet the flags of both layers are
    // joined, so what the floor contributes is not lost under the water.
    EXPECT_EQ(cell.rememberedTerrainFlags, tileCatalog[FLOOR].flags | tileCatalog[DEEP_WATER].flags);
    EXPECT_EQ(cell.rememberedTMFlags, tileCatalog[FLOOR].mechFlags | tileCatalog[DEEP_WATER].mechFlags);
    // The corner has no liquid over it, so here the dungeon layer itself is what is remembered.
    magicMapCell(0, 0);
    EXPECT_EQ(pmap[0][0].rememberedTerrain, WALL);
}

} // namespace
