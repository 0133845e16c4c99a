// The flavour line's sentence about a cell, case by case on a small lit room:
// the player's own cell, creatures and what they are doing, items, terrain,
// memory, magic mapping, telepathy, and what must stay unmentioned (a
// submerged creature nobody revealed, an item out of sight). Item names come
// from the item naming functions, so the sentences hold whatever they give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "actions/location_descriptions.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "dungeon/vision_fixture.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

// Column 4 of row 2 and 3 is deep water; the player stands at (5, 4).
const std::vector<std::string> room = {
    "###########",
    "#.........#",
    "#..~~~....#",
    "#..~~~....#",
    "#....@....#",
    "#.........#",
    "###########",
};

// Positions are column, then row, of the picture: (7, 2) is plain floor and (4, 2) the middle of
// the pool.
constexpr Pos ground = {7, 2};
constexpr Pos water = {4, 2};

std::string describe(Pos cell) {
    char buf[LOCATION_DESCRIPTION_LENGTH];
    describeLocation(buf, cell.x, cell.y);
    return buf;
}

// Expected sentences take the name from here, so a change in item naming does not break them.
std::string itemNameOf(const Item *theItem) {
    char buf[LOCATION_DESCRIPTION_LENGTH];
    describedItemName(theItem, buf, sizeof(buf));
    return buf;
}

std::string descriptionOf(TileTypeIndex tile) {
    return tileCatalog[tile].description;
}

// Serves in two ways: as the base of the TEST_F suite below, and as a plain member object of the
// parameterised suite, whose cases receive it by reference.
struct LocationTest : visiontest::PictureLevelTest {
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture(room);
        // Marks the whole map as seen and in view after the picture is loaded, so a case starts
        // from full visibility and takes away what it does not want.
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell.flags |= VISIBLE | IN_FIELD_OF_VIEW | DISCOVERED;
            }
        }
    }
    // Declared here as public, because LocationDescriptionCase calls both steps by hand on its
    // member.
    void TearDown() override { PictureLevelTest::TearDown(); }
    // The test base class leaves this pure virtual; without an empty body the struct could not be
    // created as a member.
    void TestBody() override {}
    using PictureLevelTest::created;
    using PictureLevelTest::ownedItems;

    // A goblin-like creature that moved this turn and hunts the player.
    Creature *creatureAt(Pos cell, const char *name = "goblin", uint16_t glyph = 'g') {
        Creature *monst = addMonster(cell.x, cell.y, 100);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        monst->info.displayChar = glyph;
        // Just a starting state: many cases overwrite it, or set turnsSpentStationary to make the
        // creature stand still.
        monst->creatureState = STATE_HUNTING;
        monst->mutationIndex = -1;
        return monst;
    }

    // An eel under the surface of the water.
    Creature *submergedEelAt(Pos cell) {
        Creature *eel = creatureAt(cell, "eel", 'e');
        eel->info.flags |= BEHAVIOR_SUBMERGES | BEHAVIOR_RESTRICTED_TO_LIQUID;
        // Set by hand, so the eel counts as submerged without any turn being played.
        eel->bookkeepingFlags |= BK_SUBMERGED;
        return eel;
    }

    Item *floorItemAt(Pos cell, uint16_t category = POTION, int16_t quantity = 1) {
        // The braces zero the fields that are not set below, such as flags and kind.
        Item *theItem = new Item{};
        theItem->category = category;
        theItem->quantity = quantity;
        theItem->displayChar = '!';
        theItem->loc = cell;
        // Linked in right behind the list's head node. The cell's HAS_ITEM flag has to be set as
        // well, since the list and the map record the item separately.
        theItem->next = floorItems->next;
        floorItems->next = theItem;
        pmap[cell.x][cell.y].flags |= HAS_ITEM;
        ownedItems.push_back(theItem);
        return theItem;
    }

    // The player neither sees nor senses the cell now.
    static void outOfSight(Pos cell) {
        // DISCOVERED stays, so the cell becomes a remembered one, not an unknown one.
        pmap[cell.x][cell.y].flags &= ~(ANY_KIND_OF_VISIBLE | IN_FIELD_OF_VIEW);
    }
};

// One row of the table: arrange both changes the level and returns the expected sentence, so it
// has to run before the cell is described.
struct LocationCase {
    const char *name;
    Pos cell;
    // Lays out the case and returns the sentence expected of the cell.
    std::function<std::string(LocationTest &)> arrange;
};

// GoogleTest finds this by its name and prints the case's name on failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const LocationCase &row, std::ostream *os) {
    *os << row.name;
}

// The expected sentences are built inside the lambdas, so they are put together when the case runs
// and not while this table is initialised.
const LocationCase locationCases[] = {
    {"OwnCellGivesTheTerrainsFlavour", {5, 4},
     [](LocationTest &) {
         // The grass lies above the floor, and its flavour text is expected as it stands, without
         // a leading "you see".
         pmap[5][4].layers[SURFACE_LAYER] = GRASS;
         return std::string(tileCatalog[GRASS].flavorText);
     }},
    {"OwnCellWhileLevitatingIsHovering", {5, 4},
     [](LocationTest &) {
         // Levitation replaces the flavour text with a sentence naming the terrain below.
         player.status[STATUS_LEVITATING] = 10;
         return "you are hovering above " + descriptionOf(FLOOR) + ".";
     }},
    {"VisibleMonsterMovingInDeepWaterSwimsThroughIt", water,
     [](LocationTest &t) {
         // The creature is left as creatureAt made it; the next case changes just
         // turnsSpentStationary, which turns swimming into struggling.
         t.creatureAt(water);
         return "the goblin is swimming through " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"VisibleMonsterStandingStillInDeepWaterStrugglesInIt", water,
     [](LocationTest &t) {
         t.creatureAt(water)->turnsSpentStationary = 3;
         return "the goblin is struggling in " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"HuntingMonsterThatMovedThroughAStandInTileIsCharging", ground,
     [](LocationTest &t) {
         // The hunting state gives "charging" and the water gives "through"; on plain floor the
         // wandering case below expects "across".
         pmap[ground.x][ground.y].layers[LIQUID_LAYER] = SHALLOW_WATER;
         t.creatureAt(ground);
         return "the goblin is charging through " + descriptionOf(SHALLOW_WATER) + ".";
     }},
    {"SleepingMonsterOnCarpetIsSleepingOnIt", ground,
     [](LocationTest &t) {
         pmap[ground.x][ground.y].layers[DUNGEON_LAYER] = CARPET;
         // No stationary turns are set, so the sleeping state alone must produce the verb.
         t.creatureAt(ground)->creatureState = STATE_SLEEPING;
         return "the goblin is sleeping on " + descriptionOf(CARPET) + ".";
     }},
    {"WanderingMonsterCrossesTheGround", ground,
     [](LocationTest &t) {
         t.creatureAt(ground)->creatureState = STATE_WANDERING;
         return "the goblin is wandering across " + descriptionOf(FLOOR) + ".";
     }},
    {"AMovingAllyFollowsThePlayer", ground,
     [](LocationTest &t) {
         // Being an ally changes both the verb and the article, from "the goblin" to "your
         // goblin".
         t.creatureAt(ground)->creatureState = STATE_ALLY;
         return "your goblin is following you across " + descriptionOf(FLOOR) + ".";
     }},
    {"AFleeingMonsterThatStoodStillIsStanding", ground,
     [](LocationTest &t) {
         Creature *monst = t.creatureAt(ground);
         monst->creatureState = STATE_FLEEING;
         // One turn without moving is enough: standing still outranks the fleeing state.
         monst->turnsSpentStationary = 1;
         return "the goblin is standing on " + descriptionOf(FLOOR) + ".";
     }},
    {"ACaptiveIsShackledInPlace", ground,
     [](LocationTest &t) {
         // The creature is still in the hunting state, so this also shows that captivity is
         // mentioned in its place.
         t.creatureAt(ground)->bookkeepingFlags |= BK_CAPTIVE;
         return "the goblin is shackled in place on " + descriptionOf(FLOOR) + ".";
     }},
    {"ACreatureInsideCrystalIsTrapped", ground,
     [](LocationTest &t) {
         // The crystal replaces the floor in the dungeon layer, so the creature is inside the tile
         // and not on top of it.
         pmap[ground.x][ground.y].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
         t.creatureAt(ground)->turnsSpentStationary = 5;
         return "the goblin is trapped in " + descriptionOf(CRYSTAL_WALL) + ".";
     }},
    {"ALevitatingCreatureFliesOverAChasm", ground,
     [](LocationTest &t) {
         pmap[ground.x][ground.y].layers[LIQUID_LAYER] = CHASM;
         // The creature hunts and has just moved, yet levitation decides the verb.
         t.creatureAt(ground, "bat", 'v')->status[STATUS_LEVITATING] = 1000;
         return "the bat is flying over " + descriptionOf(CHASM) + ".";
     }},
    {"ABurningCreatureSaysSo", ground,
     [](LocationTest &t) {
         Creature *monst = t.creatureAt(ground);
         // Burning is added to the verb and does not replace it, hence "standing, burning".
         monst->status[STATUS_BURNING] = 4;
         monst->turnsSpentStationary = 2;
         return "the goblin is standing, burning on " + descriptionOf(FLOOR) + ".";
     }},
    {"AnEelThatCanSubmergeGlidesThroughTheWater", water,
     [](LocationTest &t) {
         Creature *eel = t.creatureAt(water, "eel", 'e');
         // The eel is able to submerge but is not submerged, so it is named; the ability alone
         // changes swimming to gliding.
         eel->info.flags |= BEHAVIOR_SUBMERGES;
         return "the eel is gliding through " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"AnEelOnDryLandIsLying", ground,
     [](LocationTest &t) {
         // Here the flag that ties it to liquid matters, as the cell is dry floor.
         t.creatureAt(ground, "eel", 'e')->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID;
         return "the eel is lying across " + descriptionOf(FLOOR) + ".";
     }},
    {"AMonsterOverAnItemNamesTheItem", ground,
     [](LocationTest &t) {
         // The item takes the place of the terrain in the sentence, so the floor is not mentioned.
         const Item *theItem = t.floorItemAt(ground);
         t.creatureAt(ground)->turnsSpentStationary = 1;
         return "the goblin is standing over " + itemNameOf(theItem) + ".";
     }},
    {"AnInvisibleCreatureInGasShowsItsOutline", ground,
     [](LocationTest &t) {
         pmap[ground.x][ground.y].layers[GAS_LAYER] = CONFUSION_GAS;
         // The gas gets a volume as well as a tile. It is what gives the invisible creature away;
         // the next case leaves it out and expects the bare floor.
         pmap[ground.x][ground.y].volume = 20;
         t.creatureAt(ground)->status[STATUS_INVISIBLE] = 50;
         return "you can perceive the faint outline of the goblin in " + descriptionOf(CONFUSION_GAS) + ".";
     }},
    {"AnInvisibleCreatureWithoutGasIsNotMentioned", ground,
     [](LocationTest &t) {
         t.creatureAt(ground)->status[STATUS_INVISIBLE] = 50;
         return "you see " + descriptionOf(FLOOR) + ".";
     }},
    {"AnItemOnTheFloorIsLyingOnIt", ground,
     [](LocationTest &t) {
         const Item *theItem = t.floorItemAt(ground);
         return itemNameOf(theItem) + " is lying on " + descriptionOf(FLOOR) + ".";
     }},
    {"AStackOfItemsAreLying", ground,
     [](LocationTest &t) {
         // A quantity of 3 calls for "are"; the potion of the case before, a single one, takes
         // "is".
         const Item *theItem = t.floorItemAt(ground, SCROLL, 3);
         return itemNameOf(theItem) + " are lying on " + descriptionOf(FLOOR) + ".";
     }},
    {"GoldIsPlural", ground,
     [](LocationTest &t) {
         // Even a quantity of 1 takes "are", so the category decides for gold and not the count.
         const Item *theItem = t.floorItemAt(ground, GOLD, 1);
         return itemNameOf(theItem) + " are lying on " + descriptionOf(FLOOR) + ".";
     }},
    {"AnItemInDeepWaterDriftsThroughIt", water,
     [](LocationTest &t) {
         // The same potion that lies on the floor elsewhere is expected to drift in deep water.
         const Item *theItem = t.floorItemAt(water);
         return itemNameOf(theItem) + " is drifting through " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"AnItemInsideCrystalIsEnclosedInIt", ground,
     [](LocationTest &t) {
         pmap[ground.x][ground.y].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
         const Item *theItem = t.floorItemAt(ground);
         return itemNameOf(theItem) + " is enclosed in " + descriptionOf(CRYSTAL_WALL) + ".";
     }},
    {"BareTerrainInViewIsSeen", ground, [](LocationTest &) { return "you see " + descriptionOf(FLOOR) + "."; }},
    {"RememberedTerrainOutOfSight", ground,
     [](LocationTest &) {
         LocationTest::outOfSight(ground);
         // The floor itself is unchanged, so naming the carpet proves that the sentence comes from
         // memory and not from the present tile.
         pmap[ground.x][ground.y].rememberedTerrain = CARPET; // it was carpet when last seen
         return "you remember seeing " + descriptionOf(CARPET) + " here.";
     }},
    {"ARememberedItemOutOfSight", ground,
     [](LocationTest &) {
         LocationTest::outOfSight(ground);
         // No item is placed on the cell: the remembered category, kind and quantity must be
         // enough. The same three values build the expected name.
         pmap[ground.x][ground.y].rememberedItemCategory = WAND;
         pmap[ground.x][ground.y].rememberedItemKind = 2;
         pmap[ground.x][ground.y].rememberedItemQuantity = 1;
         char name[LOCATION_DESCRIPTION_LENGTH];
         describedItemBasedOnParameters(WAND, 2, 1, name, sizeof(name));
         return "you remember seeing " + std::string(name) + " here.";
     }},
    {"AHiddenItemOutOfSightIsNotMentioned", ground,
     [](LocationTest &t) {
         // The item is really there but was never remembered, so the sentence must not give it
         // away.
         t.floorItemAt(ground);
         LocationTest::outOfSight(ground);
         pmap[ground.x][ground.y].rememberedTerrain = FLOOR;
         return "you remember seeing " + descriptionOf(FLOOR) + " here.";
     }},
    {"AMonsterOutOfSightIsNotMentioned", ground,
     [](LocationTest &t) {
         // As with the hidden item, a creature that stands there unseen must not show through the
         // remembered floor.
         t.creatureAt(ground);
         LocationTest::outOfSight(ground);
         pmap[ground.x][ground.y].rememberedTerrain = FLOOR;
         return "you remember seeing " + descriptionOf(FLOOR) + " here.";
     }},
    {"AMagicMappedCellIsExpected", ground,
     [](LocationTest &) {
         // Assigned and not combined, which clears the visible and discovered flags set in SetUp
         // and leaves magic mapping as the only knowledge of the cell.
         pmap[ground.x][ground.y].flags = MAGIC_MAPPED;
         pmap[ground.x][ground.y].rememberedTerrain = DOOR;
         return "you expect " + descriptionOf(DOOR) + " to be here.";
     }},
    {"AnUndiscoveredCellSaysNothing", ground,
     [](LocationTest &t) {
         t.floorItemAt(ground);
         // DISCOVERED goes too, unlike in outOfSight, and the expected text is empty although an
         // item lies there.
         pmap[ground.x][ground.y].flags &= ~(ANY_KIND_OF_VISIBLE | IN_FIELD_OF_VIEW | DISCOVERED);
         return std::string();
     }},
    {"ACellSeenByTelepathyOnlyIsSensed", ground,
     [](LocationTest &) {
         // Plain sight is removed before telepathic sight is added, since a cell that was still
         // VISIBLE would be seen and not sensed.
         pmap[ground.x][ground.y].flags &= ~(VISIBLE | IN_FIELD_OF_VIEW);
         pmap[ground.x][ground.y].flags |= TELEPATHIC_VISIBLE;
         return "you sense " + descriptionOf(FLOOR) + ".";
     }},
    {"AMonsterSeenByTelepathyOnlyIsNamed", ground,
     [](LocationTest &t) {
         player.status[STATUS_TELEPATHIC] = 100;
         t.creatureAt(ground)->turnsSpentStationary = 1;
         pmap[ground.x][ground.y].flags &= ~(VISIBLE | IN_FIELD_OF_VIEW);
         // With the cell itself seen by telepathy the creature gets its full sentence, not just an
         // emanation.
         pmap[ground.x][ground.y].flags |= TELEPATHIC_VISIBLE;
         return "the goblin is standing on " + descriptionOf(FLOOR) + ".";
     }},
    {"ASubmergedMonsterNobodyRevealedIsNotMentioned", water,
     [](LocationTest &t) {
         // The cell is in full view, yet the sentence must be the one for empty water.
         t.submergedEelAt(water);
         return "you see " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"ASubmergedMonsterRevealedByTelepathyIsAnEmanationUnderTheWater", water,
     [](LocationTest &t) {
         // Telepathy is the one difference from the case before. The eel, with its lowercase
         // glyph, is a small emanation; the cases with glyphs O and W expect a large one.
         player.status[STATUS_TELEPATHIC] = 100;
         t.submergedEelAt(water);
         return "you can sense a small psychic emanation under " + descriptionOf(DEEP_WATER) + ".";
     }},
    {"ARevealedCreatureOnAnUndiscoveredCellIsAnEmanationHere", ground,
     [](LocationTest &t) {
         player.status[STATUS_TELEPATHIC] = 100;
         t.creatureAt(ground, "ogre", 'O')->status[STATUS_INVISIBLE] = 50;
         // Assigning wipes the flags of the cell, so HAS_MONSTER is given back. Without DISCOVERED
         // the terrain is unknown, and the sentence ends in "here".
         pmap[ground.x][ground.y].flags = HAS_MONSTER;
         return std::string("you can sense a large psychic emanation here.");
     }},
    {"ARevealedDormantMonsterIsAnEmanationFromWithinTheWall", {10, 3},
     [](LocationTest &t) {
         // Built by hand because a dormant creature belongs in its own list, behind the head node
         // of dormantMonsters, and has its own cell flag. Cell (10, 3) is part of the right-hand
         // wall.
         Creature *statue = new Creature{};
         t.created.push_back(statue);
         std::snprintf(statue->info.monsterName, MONSTER_NAME_LENGTH, "wraith");
         statue->info.displayChar = 'W';
         statue->loc = Pos{10, 3};
         statue->bookkeepingFlags = BK_IS_DORMANT | BK_TELEPATHICALLY_REVEALED;
         statue->nextCreature = dormantMonsters->nextCreature;
         dormantMonsters->nextCreature = statue;
         pmap[10][3].flags |= HAS_DORMANT_MONSTER;
         return "you can sense a large psychic emanation coming from within " + descriptionOf(WALL) + ".";
     }},
    {"OmniscienceNamesASubmergedMonster", water,
     [](LocationTest &t) {
         rogue.playbackOmniscient = true;
         // BEHAVIOR_SUBMERGES remains, so the expected verb is the gliding of the surfaced eel. No
         // telepathy is set: omniscience alone must reveal it.
         t.submergedEelAt(water)->info.flags &= ~BEHAVIOR_RESTRICTED_TO_LIQUID;
         return "the eel is gliding through " + descriptionOf(DEEP_WATER) + ".";
     }},
};

// Holds the level as a member because TestWithParam already derives from the test base class;
// inheriting the picture fixture as well would bring that base in twice.
class LocationDescriptionCase : public ::testing::TestWithParam<LocationCase> {
protected:
    void SetUp() override { level.SetUp(); }
    void TearDown() override { level.TearDown(); }
    LocationTest level;
};

TEST_P(LocationDescriptionCase, SaysWhatThePlayerPerceives) {
    const LocationCase &row = GetParam();
    // Has to come before describe: this call lays out the level.
    const std::string expected = row.arrange(level);
    EXPECT_EQ(describe(row.cell), expected);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LocationDescriptions, LocationDescriptionCase, ::testing::ValuesIn(locationCases),
                         [](const ::testing::TestParamInfo<LocationCase> &info) { return std::string(info.param.name); });

// Adds nothing, but gives the tests below a suite name of their own.
class LocationDescriptionTest : public LocationTest {};

TEST_F(LocationDescriptionTest, TheFlavourLineShowsTheSentenceCapitalised) {
    creatureAt(ground)->turnsSpentStationary = 1;
    printLocationDescription(ground.x, ground.y);
    // The same sentence as describeLocation gives, but with a capital T: the printing function
    // raises the first letter.
    const std::string expected = "The goblin is standing on " + descriptionOf(FLOOR) + ".";
    EXPECT_EQ(std::string(flavorText), expected);
    // The drawn cells are read back from the headless screen, so pending draws have to be
    // committed first.
    commitDraws();
    std::string row;
    // Reads as many cells as the expected sentence has characters; what follows on the row is not
    // checked.
    for (int16_t x = MAP_LEFT; x < MAP_LEFT + static_cast<int16_t>(expected.size()); x++) {
        row += static_cast<char>(headlessCell(x, FLAVOR_TEXT_ROW).character);
    }
    EXPECT_EQ(row, expected);
}

TEST_F(LocationDescriptionTest, TileTextAndFlavourComeFromTheTopLayer) {
    // Layers are added from the bottom up, and after each one the text must come from the new top.
    pmap[ground.x][ground.y].layers[SURFACE_LAYER] = RED_BLOOD; // above the floor
    EXPECT_STREQ(tileText(ground.x, ground.y), tileCatalog[RED_BLOOD].description);
    EXPECT_STREQ(tileFlavor(ground.x, ground.y), tileCatalog[RED_BLOOD].flavorText);
    pmap[ground.x][ground.y].layers[GAS_LAYER] = CONFUSION_GAS; // gas counts too
    EXPECT_STREQ(tileText(ground.x, ground.y), tileCatalog[CONFUSION_GAS].description);
}

TEST_F(LocationDescriptionTest, ADetectedMagicItemOutOfSightIsKnownByItsAura) {
    Item *theItem = floorItemAt(ground);
    theItem->flags |= ITEM_MAGIC_DETECTED;
    const uint16_t glyph = itemMagicChar(theItem);
    // Without a glyph the expected aura cannot be chosen, so the test is skipped and does not
    // fail.
    if (glyph == 0) {
        GTEST_SKIP() << "the item kinds give no polarity glyph yet";
    }
    const char *aura = glyph == 10739 ? "benevolent magic" : glyph == 10738 ? "malevolent magic" : "the Amulet of Yendor";
    outOfSight(ground); // still remembered: the aura wins
    EXPECT_EQ(describe(ground), "you can detect the aura of " + std::string(aura) + " here.");
    // Same item, same cell: just the omniscient view changes, and the aura sentence must
    // disappear.
    rogue.playbackOmniscient = true;
    EXPECT_EQ(describe(ground).find("aura"), std::string::npos) << "omniscience sees the item itself";
}

TEST_F(LocationDescriptionTest, AnUndetectedItemCarriedOutOfSightIsNotMentioned) {
    Creature *monst = creatureAt(ground);
    monst->carriedItem = new Item{};
    monst->carriedItem->category = POTION;
    monst->carriedItem->flags = 0; // its magic not detected
    ownedItems.push_back(monst->carriedItem);
    // With the carrier invisible and no gas around, neither the creature nor its undetected item
    // may appear.
    monst->status[STATUS_INVISIBLE] = 50;
    EXPECT_EQ(describe(ground), "you see " + descriptionOf(FLOOR) + ".");
    // Detached before teardown, because the item is already listed in ownedItems.
    monst->carriedItem = nullptr;
}

TEST_F(LocationDescriptionTest, HallucinationNamesRandomThingsOnTheCosmeticStreamOnly) {
    player.status[STATUS_HALLUCINATING] = 100;
    floorItemAt(ground);
    Creature *monst = creatureAt({7, 4});
    monst->turnsSpentStationary = 1;
    seedRandomGenerator(77);
    // Notes the first draw after seeding, then seeds again with the same number. If a description
    // below drew from the substantive stream, the final draw would be a later one and differ.
    const uint32_t expectedDraw = static_cast<uint32_t>(rand_range(0, 1000000));
    seedRandomGenerator(77);
    // The names are random, so a single round could pass by luck.
    for (int i = 0; i < 20; i++) {
        const std::string itemSentence = describe(ground);
        EXPECT_NE(itemSentence.find(" is "), std::string::npos) << "a hallucinated item is always one: " << itemSentence;
        EXPECT_EQ(itemSentence.find(" are "), std::string::npos) << itemSentence;
        const std::string monsterSentence = describe({7, 4});
        // rfind with position 0 tests whether the sentence starts with "the ", whatever name
        // follows.
        EXPECT_EQ(monsterSentence.rfind("the ", 0), 0u) << monsterSentence;
    }
    // The descriptions must also leave the substantive stream selected, or the draw below would
    // come from the wrong one.
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
    EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), expectedDraw) << "no substantive draw was made";
}

TEST_F(LocationDescriptionTest, ARememberedItemWhileHallucinatingIsAnyItemAtAll) {
    player.status[STATUS_HALLUCINATING] = 100;
    outOfSight(ground);
    pmap[ground.x][ground.y].rememberedItemCategory = GOLD;
    pmap[ground.x][ground.y].rememberedItemQuantity = 40;
    // The name can be that of any item, so just the words around it are checked, not the 40 gold
    // pieces remembered.
    const std::string sentence = describe(ground);
    EXPECT_EQ(sentence.rfind("you remember seeing ", 0), 0u);
    EXPECT_NE(sentence.find(" here."), std::string::npos);
}

TEST_F(LocationDescriptionTest, ItemNamesNeverOverrunTheirBuffer) {
    Item *theItem = floorItemAt(ground);
    char small[8];
    // Filled with a marker, so that a write past the allowed size can be seen.
    std::memset(small, 'x', sizeof(small));
    // The buffer has 8 bytes but 6 are declared: at most 5 characters and the terminator, leaving
    // bytes 6 and 7 untouched.
    describedItemName(theItem, small, 6);
    EXPECT_LE(std::strlen(small), 5u);
    EXPECT_EQ(small[6], 'x');
    EXPECT_EQ(small[7], 'x');
    // The marker is not written again, so byte 6 has to survive both functions.
    describedItemBasedOnParameters(POTION, 3, 2, small, 6);
    EXPECT_LE(std::strlen(small), 5u);
    EXPECT_EQ(small[6], 'x');
}

} // namespace
