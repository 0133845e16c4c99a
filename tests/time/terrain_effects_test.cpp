// What terrain does to the creatures in it: caustic gas and lichen, the
// sickening gases and the respiration runic, explosions, healing, fire on
// creatures and the ground they stand on, items burning, monsters falling,
// and the flavour line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "../dungeon/vision_fixture.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "ui/messages.h"

namespace {

using visiontest::PictureLevelTest;

// A small open room with the player in the middle, at (4, 2). The tests lay a tile, put a creature
// on it and call the effect function directly, with no turn passing in between, so a changed value
// comes from that one call.
class TerrainEffectsTest : public PictureLevelTest {
protected:
    // The base fixture is set up before the picture is loaded, and vision is worked out last,
    // since it depends on the level. The messages about what the player watches need it.
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({
            "#########",
            "#.......#",
            "#...@...#",
            "#.......#",
            "#########",
        });
        updateVision(false);
    }

    // Writes the tile straight into its layer. The volume is used for gas alone, and laying
    // NOTHING there with the default volume of 0 takes the gas away. Vision is not refreshed, so a
    // test that needs it fresh must call updateVision itself.
    static void lay(int16_t x, int16_t y, TerrainLayer layer, TileTypeIndex tile, uint16_t volume = 0) {
        pmap[x][y].layers[layer] = tile;
        if (layer == GAS_LAYER) {
            pmap[x][y].volume = volume;
        }
    }
};

TEST_F(TerrainEffectsTest, CausticGasEatsAtAMonsterByAShareOfItsHealth) {
    struct Row {
        int16_t maxHP;
        int16_t ticks;
        int16_t expectedDamage;
    };
    // max(1, ticks x (maximum / 15) / 100), all whole numbers.
    const Row rows[] = {{14, 100, 1}, {150, 100, 10}, {150, 50, 5}, {28, 100, 1}, {60, 250, 10}, {75, 40, 2}};
    // In the row with 60 hit points the share is 60 / 15 = 4, and 4 x 250 / 100 = 10. With 14 the
    // share is 0, and the minimum of 1 applies.
    for (const Row &row : rows) {
        Creature *monst = addMonster(2, 1, 100);
        monst->info.maxHP = monst->currentHP = row.maxHP;
        // It starts asleep, so that the gas can be seen to wake it.
        monst->creatureState = STATE_SLEEPING;
        lay(2, 1, GAS_LAYER, CAUSTIC_GAS, 50);
        applyGradualTileEffectsToCreature(monst, row.ticks);
        EXPECT_EQ(monst->currentHP, row.maxHP - row.expectedDamage) << row.maxHP << " hp, " << row.ticks << " ticks";
        EXPECT_EQ(monst->creatureState, STATE_HUNTING) << "the gas woke it";
        // The flag is added to the same monster in the same gas, so the flag alone explains why
        // the second call does no harm.
        monst->info.flags |= BEHAVIOR_INANIMATE;
        const int16_t before = monst->currentHP;
        applyGradualTileEffectsToCreature(monst, row.ticks);
        EXPECT_EQ(monst->currentHP, before) << "nothing inanimate is hurt";
        // A monster's position is kept in its loc and in the flags of the map, so all three are
        // changed together. Otherwise the next monster would be placed on a cell still marked as
        // taken.
        monst->loc = Pos{7, 3}; // out of the way of the next row
        pmap[2][1].flags &= ~HAS_MONSTER;
        pmap[7][3].flags |= HAS_MONSTER;
    }
}

// The player loses health by the same share as a monster, and is told of it with the gas tile's
// own flavour text from the catalogue.
TEST_F(TerrainEffectsTest, CausticGasTellsThePlayerAndHurtsThem) {
    lay(4, 2, GAS_LAYER, CAUSTIC_GAS, 50);
    const int16_t before = player.currentHP;
    applyGradualTileEffectsToCreature(&player, 100);
    EXPECT_EQ(player.currentHP, before - 2) << "40 hit points: 100 x 2 / 100";
    EXPECT_TRUE(rogue.disturbed);
    EXPECT_TRUE(messagePosted(tileCatalog[CAUSTIC_GAS].flavorText));
}

TEST_F(TerrainEffectsTest, LichenPoisonsWhatStepsOnItButNotWhatFliesOver) {
    Creature *monst = addMonster(2, 1, 100);
    lay(2, 1, SURFACE_LAYER, LICHEN);
    applyInstantTileEffectsToCreature(monst);
    EXPECT_EQ(monst->status[STATUS_POISONED], 5);
    // The same call is made twice with no turn between, so poison that added up would show as 10.
    applyInstantTileEffectsToCreature(monst);
    EXPECT_EQ(monst->status[STATUS_POISONED], 5) << "lichen tops poison up to 5, no more";

    Creature *flier = addMonster(6, 1, 100);
    flier->status[STATUS_LEVITATING] = 10;
    lay(6, 1, SURFACE_LAYER, LICHEN);
    applyInstantTileEffectsToCreature(flier);
    EXPECT_EQ(flier->status[STATUS_POISONED], 0);
}

// A gas raises its status to a set length and leaves a longer one alone, so standing in it does
// not pile the status up. maxStatus is set along with it.
TEST_F(TerrainEffectsTest, TheSickeningGasesSetTheirStatusesToAtLeastTheirLength) {
    struct Row {
        TileTypeIndex gas;
        StatusKind status;
        int16_t atLeast;
        const char *told;
    };
    const Row rows[] = {
        {CONFUSION_GAS, STATUS_CONFUSED, 25, "very confused"},
        {PUTRESCENCE_GAS, STATUS_NAUSEOUS, 20, "stench of decay"},
        {PARALYTIC_GAS, STATUS_PARALYZED, 20, "paralyzed"},
    };
    for (const Row &row : rows) {
        Creature *monst = addMonster(3, 1, 100);
        lay(3, 1, GAS_LAYER, row.gas, 30);
        // Vision is refreshed once the gas lies there, because the message is posted for what the
        // player can see.
        updateVision(false);
        applyInstantTileEffectsToCreature(monst);
        EXPECT_EQ(monst->status[row.status], row.atLeast) << tileCatalog[row.gas].description;
        EXPECT_EQ(monst->maxStatus[row.status], row.atLeast);
        EXPECT_TRUE(messagePosted(row.told)) << "the player watched it";
        // 40 is longer than the 25 or 20 turns the gases give, so a plain assignment would show up
        // as a shorter status.
        monst->status[row.status] = 40;
        applyInstantTileEffectsToCreature(monst);
        EXPECT_EQ(monst->status[row.status], 40) << "a longer spell is not shortened";
        // The gas and the monster are both cleared from the cell, so the next row's monster meets
        // its own gas and nothing else.
        lay(3, 1, GAS_LAYER, NOTHING);
        pmap[3][1].flags &= ~HAS_MONSTER;
        monst->loc = Pos{7, 3};
        pmap[7][3].flags |= HAS_MONSTER;
    }
}

TEST_F(TerrainEffectsTest, RespirationArmourKeepsOutTheGasAndMakesItselfKnownOnce) {
    // The armour lives on the stack of this test and rogue just points at it, so the pointer has
    // to be cleared before the test ends. The rune starts unidentified, which is what makes the
    // first message due.
    Item armor{};
    armor.category = ARMOR;
    armor.flags = ITEM_RUNIC;
    armor.enchant2 = A_RESPIRATION;
    rogue.armor = &armor;
    lay(4, 2, GAS_LAYER, CONFUSION_GAS, 30);
    applyInstantTileEffectsToCreature(&player);
    EXPECT_EQ(player.status[STATUS_CONFUSED], 0);
    EXPECT_TRUE(armor.flags & ITEM_RUNIC_IDENTIFIED);
    EXPECT_TRUE(messagePosted("a pocket of clean air swirls around you"));

    // The first message would still be found in the archive, so it is emptied before checking that
    // the second call stays silent.
    clearMessageArchive();
    applyInstantTileEffectsToCreature(&player);
    EXPECT_EQ(player.status[STATUS_CONFUSED], 0);
    EXPECT_FALSE(messagePosted("a pocket of clean air")) << "known now, it says nothing more";

    // updateFlavorText rewrites the line just when the player has been disturbed. In this gas the
    // line tells of the armour's clean air.
    rogue.disturbed = true;
    updateFlavorText();
    EXPECT_EQ(std::string(flavorText), "A pocket of cool, clean air swirls around you.");
    rogue.armor = nullptr;
}

TEST_F(TerrainEffectsTest, AnExplosionHurtsOnceThenTheCreatureIsImmuneForAWhile) {
    Creature *monst = addMonster(3, 1, 100);
    monst->info.maxHP = monst->currentHP = 100;
    lay(3, 1, SURFACE_LAYER, EXPLOSION);
    // Seeding twice with the same number lets the test draw the roll the explosion will use. With
    // a maximum of 100, half is 50, which beats any roll from 15 to 20, so the damage is 50.
    seedRandomGenerator(5);
    const int32_t roll = rand_range(15, 20);
    seedRandomGenerator(5);
    applyInstantTileEffectsToCreature(monst);
    EXPECT_EQ(monst->currentHP, 100 - std::max<int32_t>(roll, 50)) << "half its maximum beats the roll";
    EXPECT_EQ(monst->status[STATUS_EXPLOSION_IMMUNITY], 5);
    const int16_t after = monst->currentHP;
    // The monster still stands in the explosion, so the immunity of 5 set by the first call is
    // what keeps its health unchanged.
    applyInstantTileEffectsToCreature(monst);
    EXPECT_EQ(monst->currentHP, after) << "immune for now";
}

// Healing uses the same fifteenth as the caustic gas: 40 / 15 = 2 for each 100 ticks, taking 10 to
// 12.
TEST_F(TerrainEffectsTest, HealingTerrainMendsUpToTheMaximum) {
    lay(4, 2, GAS_LAYER, HEALING_SPORES, 30);
    player.currentHP = 10;
    applyGradualTileEffectsToCreature(&player, 100);
    EXPECT_EQ(player.currentHP, 12) << "40 / 15 = 2 a turn";
    EXPECT_TRUE(messagePosted("you feel much better."));
    // One point is missing, while 1000 ticks would restore 2 x 10 = 20, so the result shows that
    // healing stops at the maximum.
    player.currentHP = player.info.maxHP - 1;
    applyGradualTileEffectsToCreature(&player, 1000);
    EXPECT_EQ(player.currentHP, player.info.maxHP);
}

// Burning starts at 7 with its maximum set to match, unless the creature stands in water. For the
// player, catching fire also changes the colour of the miner's light, and putting the fire out
// must set it back.
TEST_F(TerrainEffectsTest, ACreatureCatchesFireExceptInWaterAndIsPutOutAgain) {
    Creature *monst = addMonster(2, 1, 100);
    exposeCreatureToFire(monst);
    EXPECT_EQ(monst->status[STATUS_BURNING], 7);
    EXPECT_EQ(monst->maxStatus[STATUS_BURNING], 7);

    Creature *swimmer = addMonster(6, 1, 100);
    lay(6, 1, LIQUID_LAYER, SHALLOW_WATER);
    exposeCreatureToFire(swimmer);
    EXPECT_EQ(swimmer->status[STATUS_BURNING], 0) << "water keeps it from burning";

    exposeCreatureToFire(&player);
    EXPECT_EQ(player.status[STATUS_BURNING], 7);
    EXPECT_EQ(rogue.minersLight.lightColor, &fireForeColor) << "the player's light is the fire's";
    extinguishFireOnCreature(&player);
    EXPECT_EQ(player.status[STATUS_BURNING], 0);
    EXPECT_EQ(rogue.minersLight.lightColor, &minersLightColor);
    EXPECT_TRUE(messagePosted("you are no longer on fire."));
}

// The burning status is set directly, so this covers a creature already alight that enters water,
// not one kept from catching fire.
TEST_F(TerrainEffectsTest, WaterPutsOutABurningCreatureThatStepsIntoIt) {
    Creature *monst = addMonster(2, 1, 100);
    monst->status[STATUS_BURNING] = 5;
    lay(2, 1, LIQUID_LAYER, SHALLOW_WATER);
    applyInstantTileEffectsToCreature(monst);
    EXPECT_EQ(monst->status[STATUS_BURNING], 0);

    Creature *salamander = addMonster(6, 1, 100);
    // The flag makes the exception: with it the water leaves the burning status as it was.
    salamander->info.flags |= BEHAVIOR_BURNS_UNCEASINGLY;
    salamander->status[STATUS_BURNING] = 5;
    lay(6, 1, LIQUID_LAYER, SHALLOW_WATER);
    applyInstantTileEffectsToCreature(salamander);
    EXPECT_EQ(salamander->status[STATUS_BURNING], 5) << "it burns whatever it stands in";
}

TEST_F(TerrainEffectsTest, ABurningCreatureSetsTheGrassUnderItAlight) {
    Creature *monst = addMonster(2, 1, 100);
    // No fire is laid on the level, just the status on the monster, so flames on the cell can have
    // come only from the creature.
    monst->status[STATUS_BURNING] = 5;
    lay(2, 1, SURFACE_LAYER, GRASS);
    applyInstantTileEffectsToCreature(monst);
    EXPECT_TRUE(cellHasTerrainFlag(2, 1, T_FIRE));
}

// burnItem takes the item out of the floor list, clears the cell's flag and leaves fire behind,
// but does not free the item.
TEST_F(TerrainEffectsTest, AnItemBurnsUpWhereItLies) {
    Item *scroll = new Item{};
    scroll->category = SCROLL;
    scroll->quantity = 1;
    scroll->flags = ITEM_FLAMMABLE;
    scroll->loc = Pos{3, 2};
    // floorItems is a head whose next is the first real item. The scroll takes over the rest of
    // the list before the head is pointed at it, or the rest would be lost. The cell's HAS_ITEM
    // flag has to agree with the list.
    scroll->next = floorItems->next;
    floorItems->next = scroll;
    pmap[3][2].flags |= HAS_ITEM;
    updateVision(false);

    burnItem(scroll);
    EXPECT_EQ(floorItems->next, nullptr) << "off the floor";
    EXPECT_FALSE(pmap[3][2].flags & HAS_ITEM);
    EXPECT_TRUE(cellHasTerrainFlag(3, 2, T_FIRE)) << "it leaves flames";
    EXPECT_TRUE(messagePosted("burns up!")) << "the player saw it";
    delete scroll; // the caller's to delete
}

// The level records are a local array that levels points at for the length of the test. They are
// counted from 0 and depths from 1, so records[rogue.depth] is the depth below the player.
TEST_F(TerrainEffectsTest, MonstersOverAChasmFallToTheDepthBelowHurtOrDie) {
    LevelRecord records[LEVEL_RECORD_COUNT] = {};
    levels = records;
    lay(2, 1, LIQUID_LAYER, CHASM);
    lay(6, 1, LIQUID_LAYER, CHASM);
    Creature *faller = addMonster(2, 1, 100);
    faller->info.maxHP = faller->currentHP = 50;
    Creature *fixture = addMonster(6, 1, 100);
    // This flag marks a monster that belongs to its place. It is killed by the fall, while the
    // ordinary one loses 6 to 12 hit points and moves on.
    fixture->info.flags |= BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED;
    Creature *stander = addMonster(3, 3, 100);

    monstersFall();
    EXPECT_EQ(records[rogue.depth].monsters, faller) << "on the chain of the depth below";
    EXPECT_EQ(faller->depth, rogue.depth + 1);
    EXPECT_TRUE(faller->bookkeepingFlags & BK_IS_IN_TRANSIT);
    EXPECT_GE(faller->currentHP, 50 - 12);
    EXPECT_LE(faller->currentHP, 50 - 6);
    EXPECT_FALSE(pmap[2][1].flags & HAS_MONSTER);
    EXPECT_TRUE(fixture->bookkeepingFlags & BK_IS_DYING) << "a fixture of the level does not survive the fall";
    EXPECT_EQ(firstMonster(), stander) << "only the one on solid ground stays";

    // The faller has left the level's own chain, so it is unhooked from the record and handed to
    // the fixture's list of created monsters. levels is let go before the local array disappears.
    records[rogue.depth].monsters = nullptr;
    faller->nextCreature = nullptr;
    created.push_back(faller);
    levels = nullptr;
}

// flavorMessage sets the line and capitalises its first letter. updateFlavorText then leaves it
// alone until rogue.disturbed is set, even though the player stands on grass throughout.
TEST_F(TerrainEffectsTest, TheFlavourLineTellsOfTheGroundOnlyWhenDisturbed) {
    lay(4, 2, SURFACE_LAYER, GRASS);
    flavorMessage("something else");
    rogue.disturbed = false;
    updateFlavorText();
    EXPECT_EQ(std::string(flavorText), "Something else");
    rogue.disturbed = true;
    updateFlavorText();
    std::string expected = tileCatalog[GRASS].flavorText;
    // std::toupper is undefined for negative values, and a plain char may be negative, so it is
    // cast to unsigned char first.
    expected[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[0])));
    EXPECT_EQ(std::string(flavorText), expected);
}

} // namespace
