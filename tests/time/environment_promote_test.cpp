// Promotion of tiles and the machines they power, and the instant terrain
// effects a creature meets on entering a cell: doors that open underfoot,
// trap knowledge and falling.
#include <gtest/gtest.h>

#include <string>

#include "../dungeon/features_fixture.h"
#include "time/environment.h"
#include "time/status_effects.h"

namespace {

using PromoteTileTest = FeatureTest;

TEST_F(PromoteTileTest, AClosedDoorOpensAndAnOpenDoorClosesByItsRow) {
    draw({"#####", "#.+.#", "#####"});
    // The last argument says whether fire is the cause. With false the door follows its ordinary
    // promotion, so the '+' at column 2, row 1 becomes OPEN_DOOR.
    promoteTile(2, 1, DUNGEON_LAYER, false);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], OPEN_DOOR);
    // The way back rests on this catalog entry. If the row changes, the test stops here instead of
    // blaming promoteTile for the next result.
    ASSERT_EQ(tileCatalog[OPEN_DOOR].promoteType, DF_CLOSED_DOOR);
    promoteTile(2, 1, DUNGEON_LAYER, false);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], DOOR);
}

TEST_F(PromoteTileTest, ABurningDoorVanishesIntoEmbers) {
    draw({"#####", "#.+.#", "#####"});
    // With true the same door takes its fire outcome instead: the dungeon layer falls back to
    // FLOOR and the remains land in the surface layer, so both layers are checked.
    promoteTile(2, 1, DUNGEON_LAYER, true);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[2][1].layers[SURFACE_LAYER], EMBERS);
}

// A machine of three wired cells: a trigger plate at (1, 1) and two dormant
// darkening floors at (3, 1) and (5, 1).
class MachineTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        draw({"#######", "#.....#", "#######"});
        // The whole corridor joins machine 1, plain floor included, so a test can put another
        // machine tile on a cell such as (4, 1) without numbering it again.
        for (int16_t x = 1; x <= 5; x++) {
            pmap[x][1].machineNumber = 1;
            pmap[x][1].flags |= IN_AREA_MACHINE;
        }
        pmap[1][1].layers[DUNGEON_LAYER] = TRIGGER_FLOOR;
        pmap[3][1].layers[DUNGEON_LAYER] = DARKENING_FLOOR_DORMANT;
        pmap[5][1].layers[DUNGEON_LAYER] = DARKENING_FLOOR_DORMANT;
    }
};

TEST_F(MachineTest, ATriggeredWiredCellPowersEveryWiredCellOfItsMachineOnce) {
    promoteTile(1, 1, DUNGEON_LAYER, false);
    EXPECT_EQ(pmap[1][1].layers[DUNGEON_LAYER], FLOOR) << "the trigger vanishes";
    EXPECT_EQ(pmap[3][1].layers[DUNGEON_LAYER], DARKENING_FLOOR);
    EXPECT_EQ(pmap[5][1].layers[DUNGEON_LAYER], DARKENING_FLOOR);
    // The whole map is scanned, not just the corridor, so a power flag left behind on any cell
    // fails the test.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            EXPECT_FALSE(pmap[x][y].flags & IS_POWERED) << "power lasts only for the activation";
        }
    }
}

TEST_F(MachineTest, AnotherMachinesWiredCellsStayUnpowered) {
    // Only the number changes. The cell keeps its dormant tile and IN_AREA_MACHINE, so the number
    // alone decides that it stays unpowered.
    pmap[5][1].machineNumber = 2;
    promoteTile(1, 1, DUNGEON_LAYER, false);
    EXPECT_EQ(pmap[3][1].layers[DUNGEON_LAYER], DARKENING_FLOOR);
    EXPECT_EQ(pmap[5][1].layers[DUNGEON_LAYER], DARKENING_FLOOR_DORMANT);
}

TEST_F(MachineTest, ACircuitBreakerLetsTheTriggerPromoteButPowersNothing) {
    pmap[4][1].layers[DUNGEON_LAYER] = CRYSTAL_GLOBE_DARK;
    EXPECT_TRUE(circuitBreakersPreventActivation(1));
    // No cell here carries number 2, so a machine without a breaker among its cells is not held
    // back.
    EXPECT_FALSE(circuitBreakersPreventActivation(2));
    promoteTile(1, 1, DUNGEON_LAYER, false);
    EXPECT_EQ(pmap[1][1].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[3][1].layers[DUNGEON_LAYER], DARKENING_FLOOR_DORMANT);
    EXPECT_EQ(pmap[5][1].layers[DUNGEON_LAYER], DARKENING_FLOOR_DORMANT);
    EXPECT_EQ(pmap[4][1].layers[DUNGEON_LAYER], CRYSTAL_GLOBE_DARK);
}

TEST_F(MachineTest, ActivationDrawsTheSameShuffleForTheSameSeed) {
    seedRandomGenerator(99);
    activateMachine(1);
    // This draw probes how far activation moved the random stream: a different number of draws
    // before it would almost surely give another value out of about a million.
    const uint32_t after = static_cast<uint32_t>(rand_range(0, 1000000));
    // The first activation changed the dormant floors, so they must be laid again. Seeding comes
    // after this call, so nothing drawn during set-up can shift the comparison.
    SetUp(); // the machine as it was
    seedRandomGenerator(99);
    activateMachine(1);
    EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), after) << "the same seed, the same draws";

    // What it draws: a shuffle of the columns, then one of the rows; the
    // floors it powers draw nothing.
    seedRandomGenerator(99);
    // The lists serve only to use up draws. Their shuffled contents are never compared, just the
    // value drawn after them.
    int16_t columns[MAP_WIDTH];
    int16_t rows[MAP_HEIGHT];
    fillSequentialList(columns, MAP_WIDTH);
    shuffleList(columns, MAP_WIDTH);
    fillSequentialList(rows, MAP_HEIGHT);
    shuffleList(rows, MAP_HEIGHT);
    EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), after) << "two shuffles, nothing more";
}

using InstantEffectsTest = FeatureTest;

// Sets the creature's position and marks the cell, choosing the flag by whether this is the global
// player. It neither clears the mark on a former cell nor links a monster into the level's chain,
// and it triggers no effects; the caller applies those next.
void standOn(Creature &monst, int16_t x, int16_t y) {
    monst.loc = Pos{x, y};
    pmap[x][y].flags |= (&monst == &player) ? HAS_PLAYER : HAS_MONSTER;
}

TEST_F(InstantEffectsTest, ThePlayerSteppingIntoADoorOpensIt) {
    draw({"#####", "#.+.#", "#####"});
    standOn(player, 2, 1);
    applyInstantTileEffectsToCreature(&player);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], OPEN_DOOR);
    EXPECT_TRUE(pmap[2][1].flags & KNOWN_TRAP_FREE);
}

TEST_F(InstantEffectsTest, AMonsterSteppingIntoADoorOpensItToo) {
    draw({"#####", "#.+.#", "#####"});
    // A bare creature with no catalog kind is enough, because it is handed to the call directly
    // rather than found through the monster chain.
    Creature monst{};
    standOn(monst, 2, 1);
    applyInstantTileEffectsToCreature(&monst);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], OPEN_DOOR);
}

TEST_F(InstantEffectsTest, ADyingCreatureIsLeftAlone) {
    draw({"#####", "#.+.#", "#####"});
    Creature monst{};
    // This flag is the only difference from the monster in the test before, so a door that stays
    // shut is owed to it.
    monst.bookkeepingFlags |= BK_IS_DYING;
    standOn(monst, 2, 1);
    applyInstantTileEffectsToCreature(&monst);
    EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], DOOR);
}

TEST_F(InstantEffectsTest, ALevitatingPlayerLearnsNothingOfTheGroundBelow) {
    draw({"#####", "#...#", "#####"});
    // The floor is ordinary and free of traps; a player walking on it would be expected to learn
    // so. Levitation must be set before the effects are applied.
    player.status[STATUS_LEVITATING] = 5;
    standOn(player, 2, 1);
    applyInstantTileEffectsToCreature(&player);
    EXPECT_FALSE(pmap[2][1].flags & KNOWN_TRAP_FREE);
}

TEST_F(InstantEffectsTest, ThePlayerOverAChasmStartsFallingAndNothingElseHappens) {
    draw({"#####", "#...#", "#####"});
    // The chasm goes in the liquid layer and the dungeon layer keeps its floor, so the fall has to
    // come from a layer other than the floor's.
    pmap[2][1].layers[LIQUID_LAYER] = CHASM;
    standOn(player, 2, 1);
    applyInstantTileEffectsToCreature(&player);
    EXPECT_TRUE(player.bookkeepingFlags & BK_IS_FALLING);

    // Levitating, the same cell holds the player up.
    player.bookkeepingFlags = 0;
    // The falling flag from the first call had to be cleared beforehand, or the last check would
    // see the old fall. The player has not moved, so levitation is what changes the outcome.
    player.status[STATUS_LEVITATING] = 5;
    applyInstantTileEffectsToCreature(&player);
    EXPECT_FALSE(player.bookkeepingFlags & BK_IS_FALLING);
}

TEST_F(InstantEffectsTest, ASubmergedCreatureSurfacesWhereItCannotSubmerge) {
    draw({"#####", "#.~.#", "#####"});
    Creature monst{};
    monst.bookkeepingFlags |= BK_SUBMERGED;
    standOn(monst, 2, 1);
    applyInstantTileEffectsToCreature(&monst);
    EXPECT_TRUE(monst.bookkeepingFlags & BK_SUBMERGED) << "deep water allows submerging";
    // Changing loc is enough to test the floor cell, since the effects are looked up from the
    // creature's own position.
    monst.loc = Pos{3, 1};
    applyInstantTileEffectsToCreature(&monst);
    EXPECT_FALSE(monst.bookkeepingFlags & BK_SUBMERGED);
}

TEST_F(InstantEffectsTest, AWebHoldsTheCreatureForThreeToSevenTurns) {
    draw({"#####", "#...#", "#####"});
    pmap[2][1].layers[SURFACE_LAYER] = SPIDERWEB;
    ASSERT_TRUE(tileCatalog[SPIDERWEB].flags & T_ENTANGLES);
    Creature monst{};
    standOn(monst, 2, 1);
    applyInstantTileEffectsToCreature(&monst);
    // The test sets no seed of its own, so it checks the bounds of the hold, both ends included,
    // rather than one exact length.
    EXPECT_GE(monst.status[STATUS_STUCK], 3);
    EXPECT_LE(monst.status[STATUS_STUCK], 7);
    // A fresh hold records its full length as the maximum too: if 5 turns are drawn, both fields
    // read 5.
    EXPECT_EQ(monst.maxStatus[STATUS_STUCK], monst.status[STATUS_STUCK]);

    Creature flier{};
    flier.info.flags = BEHAVIOR_CANNOT_BE_ENTANGLED;
    standOn(flier, 2, 1);
    applyInstantTileEffectsToCreature(&flier);
    // The status starts at zero in a value-initialised creature, so zero here means the web never
    // set it.
    EXPECT_EQ(flier.status[STATUS_STUCK], 0) << "a kind that cannot be entangled walks through";
}

TEST_F(InstantEffectsTest, ThePlayerIsToldOfTheWeb) {
    draw({"#####", "#...#", "#####"});
    pmap[2][1].layers[SURFACE_LAYER] = SPIDERWEB;
    standOn(player, 2, 1);
    applyInstantTileEffectsToCreature(&player);
    EXPECT_GT(player.status[STATUS_STUCK], 0);
    // The web's name is taken from the catalog, so rewording the description does not break the
    // test; only the words before it are fixed.
    const std::string expected = std::string("stuck fast in ") + tileCatalog[SPIDERWEB].description;
    bool told = false;
    // Every entry is searched for the phrase as a substring, so neither its place in the archive
    // nor any text around it matters. One match keeps told true.
    for (const auto &entry : messageArchive) {
        told |= std::string(entry).find(expected) != std::string::npos;
    }
    EXPECT_TRUE(told);
}

} // namespace
