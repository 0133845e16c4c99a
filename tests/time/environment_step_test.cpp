// The environment step on small drawn levels with fixed seeds: fire spreading
// through grass and stopping at stone, doors closing by their chance, gas
// filling a room and thinning through a door, plates re-arming, and the
// draws each of these makes from the game's stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "../dungeon/features_fixture.h"
#include "core/random.h"
#include "items/item.h"
#include "time/environment.h"

namespace {

class EnvironmentStepTest : public FeatureTest {
protected:
    // Steps until no cell burns (at most limit steps); the steps taken.
    static int stepUntilTheFireIsOut(int limit) {
        int steps = 0;
        while (steps < limit && anyCell([](int16_t x, int16_t y) { return cellHasTerrainFlag(x, y, T_FIRE); })) {
            updateEnvironment();
            steps++;
        }
        return steps;
    }

    template <typename Test>
    static bool anyCell(Test test) {
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                if (test(x, y)) {
                    return true;
                }
            }
        }
        return false;
    }

    // How many cells of the rectangle hold the tile in the layer.
    static int countIn(int16_t left, int16_t top, int16_t right, int16_t bottom, TerrainLayer layer,
                       TileTypeIndex tile) {
        int count = 0;
        for (int16_t x = left; x <= right; x++) {
            for (int16_t y = top; y <= bottom; y++) {
                count += pmap[x][y].layers[layer] == tile;
            }
        }
        return count;
    }

    static int32_t gasIn(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        int32_t volume = 0;
        for (int16_t x = left; x <= right; x++) {
            for (int16_t y = top; y <= bottom; y++) {
                volume += pmap[x][y].volume;
            }
        }
        return volume;
    }
};

// Two grass fields, the stone wall of column 6 between them.
const std::vector<std::string> twoFields = {
    "#############",
    "#\"\"\"\"\"#\"\"\"\"\"#",
    "#\"\"\"\"\"#\"\"\"\"\"#",
    "#\"\"\"\"\"#\"\"\"\"\"#",
    "#\"\"\"\"\"#\"\"\"\"\"#",
    "#############",
};

TEST_F(EnvironmentStepTest, AGrassFireSpreadsBurnsToAshAndStopsAtStone) {
    draw(twoFields);
    ASSERT_TRUE(exposeTileToFire(3, 2, true));
    EXPECT_TRUE(cellHasTerrainFlag(3, 2, T_FIRE));
    EXPECT_EQ(countIn(1, 1, 5, 4, SURFACE_LAYER, GRASS), 19) << "only the lit cell burns at first";

    const int steps = stepUntilTheFireIsOut(500);
    ASSERT_LT(steps, 500) << "the fire goes out";
    EXPECT_GT(steps, 5) << "it took its time spreading";
    EXPECT_EQ(countIn(1, 1, 5, 4, SURFACE_LAYER, GRASS), 0) << "the whole field burned";
    EXPECT_EQ(countIn(7, 1, 11, 4, SURFACE_LAYER, GRASS), 20) << "the field behind the wall is untouched";
    for (int16_t y = 0; y <= 5; y++) {
        EXPECT_EQ(pmap[6][y].layers[DUNGEON_LAYER], WALL) << "stone does not burn";
    }

    // The embers cool to ash in their own time.
    for (int step = 0; step < 500 && countIn(1, 1, 5, 4, SURFACE_LAYER, EMBERS) > 0; step++) {
        updateEnvironment();
    }
    EXPECT_EQ(countIn(1, 1, 5, 4, SURFACE_LAYER, EMBERS), 0);
    EXPECT_GT(countIn(1, 1, 5, 4, SURFACE_LAYER, ASHES), 0) << "what burned lies as ash";
}

TEST_F(EnvironmentStepTest, TheSameSeedBurnsTheSameWay) {
    auto burn = [this]() {
        SetUp();
        seedRandomGenerator(777);
        draw(twoFields);
        exposeTileToFire(1, 1, true);
        for (int step = 0; step < 8; step++) {
            updateEnvironment();
        }
        return terrain();
    };
    const std::vector<TileTypeIndex> first = burn();
    EXPECT_EQ(burn(), first);
}

TEST_F(EnvironmentStepTest, GrassCatchesOnlyByItsChanceWhileWaterAndGasCountAsTheyAre) {
    // Grass next to nothing burning: one draw of its chance to ignite.
    draw({"#####", "#\"..#", "#####"});
    seedRandomGenerator(31);
    const bool caught = exposeTileToFire(1, 1, false);
    seedRandomGenerator(31);
    EXPECT_EQ(caught, rand_percent(tileCatalog[GRASS].chanceToIgnite)) << "exactly the grass's chance, drawn once";
    const uint32_t afterOneDraw = static_cast<uint32_t>(rand_range(0, 1000000));

    // Floor alone cannot burn and draws nothing.
    seedRandomGenerator(31);
    EXPECT_FALSE(exposeTileToFire(2, 1, false));
    rand_percent(50);
    EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), afterOneDraw) << "the floor drew nothing of its own";

    // Flammable gas always counts, at its own chance (caustic gas: 100).
    draw({"#####", "#...#", "#####"});
    pmap[2][1].layers[GAS_LAYER] = CAUSTIC_GAS;
    pmap[2][1].volume = 40;
    ASSERT_EQ(tileCatalog[CAUSTIC_GAS].chanceToIgnite, 100);
    EXPECT_TRUE(exposeTileToFire(2, 1, false));
    EXPECT_EQ(pmap[2][1].volume, 0) << "the gas went up in flame";
    EXPECT_TRUE(cellHasTerrainFlag(2, 1, T_FIRE));

    // Grass drawn under deep water counts for nothing (the water itself may
    // still boil): with the water there, the cell takes the water's chance.
    draw({"#####", "#~..#", "#####"});
    pmap[1][1].layers[SURFACE_LAYER] = GRASS;
    ASSERT_TRUE(tileCatalog[DEEP_WATER].mechFlags & TM_EXTINGUISHES_FIRE);
    ASSERT_LT(tileCatalog[DEEP_WATER].drawPriority, tileCatalog[GRASS].drawPriority);
    seedRandomGenerator(31);
    const bool boiled = exposeTileToFire(1, 1, false);
    seedRandomGenerator(31);
    EXPECT_EQ(boiled, rand_percent(tileCatalog[DEEP_WATER].chanceToIgnite));
}

TEST_F(EnvironmentStepTest, ExplosiveGasHemmedInOnEverySideGoesOffInsteadOfBurning) {
    // A single cell of methane walled in on all eight sides promotes by its
    // promotion feature (an explosion), not its fire feature.
    draw({"###", "#.#", "###"});
    pmap[1][1].layers[GAS_LAYER] = METHANE_GAS;
    pmap[1][1].volume = 50;
    ASSERT_TRUE(tileCatalog[METHANE_GAS].mechFlags & TM_EXPLOSIVE_PROMOTE);
    ASSERT_TRUE(exposeTileToFire(1, 1, true));
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], dungeonFeatureTile(tileCatalog[METHANE_GAS].promoteType));

    // With room around it, the same gas burns.
    draw({"#####", "#...#", "#...#", "#...#", "#####"});
    pmap[2][2].layers[GAS_LAYER] = METHANE_GAS;
    pmap[2][2].volume = 50;
    ASSERT_TRUE(exposeTileToFire(2, 2, true));
    EXPECT_EQ(pmap[2][2].layers[SURFACE_LAYER], dungeonFeatureTile(tileCatalog[METHANE_GAS].fireType));
}

TEST_F(EnvironmentStepTest, AnOpenDoorLeftAloneClosesByItsChance) {
    // The open door is the only thing on the level that promotes by chance:
    // each step draws rand_range(0, 10000) once for it, and it closes at the
    // first draw below its chance (1000).
    draw({"#####", "#.+.#", "#####"});
    pmap[2][1].layers[DUNGEON_LAYER] = OPEN_DOOR;
    const int16_t chance = tileCatalog[OPEN_DOOR].promoteChance;
    ASSERT_EQ(chance, 1000);

    for (uint32_t seed : {2024u, 7u, 8u, 9u, 10u, 11u}) {
        draw({"#####", "#.+.#", "#####"});
        pmap[2][1].layers[DUNGEON_LAYER] = OPEN_DOOR;
        seedRandomGenerator(seed);
        int expectedStep = 0;
        while (rand_range(0, 10000) >= chance) {
            expectedStep++;
        }
        seedRandomGenerator(seed);
        int step = 0;
        while (pmap[2][1].layers[DUNGEON_LAYER] == OPEN_DOOR && step < 1000) {
            updateEnvironment();
            step++;
        }
        EXPECT_EQ(pmap[2][1].layers[DUNGEON_LAYER], DOOR) << "the door closed";
        EXPECT_EQ(step, expectedStep + 1) << "seed " << seed << ": on the step whose draw fell below its chance";
    }
}

// A closed room with a caustic vent, and a hall beyond its door at (6, 2).
const std::vector<std::string> ventRoom = {
    "###################",
    "#.....#...........#",
    "#.....+...........#",
    "#.....#...........#",
    "###################",
};

TEST_F(EnvironmentStepTest, AGasVentFillsAClosedRoomAndTheGasThinsThroughAnOpenedDoor) {
    draw(ventRoom);
    pmap[2][2].layers[DUNGEON_LAYER] = CAUSTIC_VENT;
    for (int step = 0; step < 40; step++) {
        updateEnvironment();
    }
    EXPECT_EQ(countIn(1, 1, 5, 3, GAS_LAYER, CAUSTIC_GAS), 15) << "gas in every cell of the room";
    EXPECT_EQ(gasIn(7, 1, 17, 3), 0) << "none past the closed door";
    const int32_t filled = gasIn(1, 1, 5, 3);
    EXPECT_GT(filled, 300);

    // The vent stops. Left closed, the room keeps its gas but for what thins
    // by itself; held open (as by someone standing in it), the door lets it
    // out into the hall, and the room holds less.
    pmap[2][2].layers[DUNGEON_LAYER] = FLOOR;
    std::vector<MapCell> filledRoom(&pmap[0][0], &pmap[0][0] + MAP_WIDTH * MAP_HEIGHT);
    auto wait = [](bool doorHeldOpen) {
        seedRandomGenerator(99);
        for (int step = 0; step < 40; step++) {
            if (doorHeldOpen) {
                pmap[6][2].layers[DUNGEON_LAYER] = OPEN_DOOR;
            }
            updateEnvironment();
        }
    };
    wait(false);
    const int32_t keptInRoom = gasIn(1, 1, 5, 3);
    EXPECT_EQ(gasIn(7, 1, 17, 3), 0);
    std::copy(filledRoom.begin(), filledRoom.end(), &pmap[0][0]);
    wait(true);
    EXPECT_GT(gasIn(7, 1, 17, 3), 50) << "gas came through the door";
    EXPECT_LT(gasIn(1, 1, 5, 3), keptInRoom - 50) << "the room's gas thinned";
}

TEST_F(EnvironmentStepTest, GasInAnOpenRoomEvensOutAndDrainsIntoAChasm) {
    // Around the middle of a room every cell has eight open neighbours: one
    // pass gives each of the nine cells a ninth of the 900.
    draw({"#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
          "#.......#", "#########"});
    ASSERT_FALSE(tileCatalog[METHANE_GAS].mechFlags & (TM_GAS_DISSIPATES | TM_GAS_DISSIPATES_FAST));
    pmap[4][4].layers[GAS_LAYER] = METHANE_GAS; // gas that does not thin by itself
    pmap[4][4].volume = 900;
    updateVolumetricMedia();
    for (int16_t x = 3; x <= 5; x++) {
        for (int16_t y = 3; y <= 5; y++) {
            EXPECT_EQ(pmap[x][y].volume, 100) << x << "," << y;
            EXPECT_EQ(pmap[x][y].layers[GAS_LAYER], METHANE_GAS) << x << "," << y;
        }
    }
    EXPECT_EQ(pmap[2][4].volume, 0) << "the far cells are not reached in one pass";
    EXPECT_EQ(gasIn(1, 1, 7, 7), 900) << "a whole share for each: nothing to hand out by chance";

    // Many passes later it lies evenly over the room (the averaging is not
    // exact about the total: a cell by a wall has fewer spaces to share with).
    for (int pass = 0; pass < 60; pass++) {
        updateVolumetricMedia();
    }
    int32_t least = INT32_MAX;
    int32_t most = 0;
    for (int16_t x = 1; x <= 7; x++) {
        for (int16_t y = 1; y <= 7; y++) {
            least = std::min<int32_t>(least, pmap[x][y].volume);
            most = std::max<int32_t>(most, pmap[x][y].volume);
        }
    }
    EXPECT_GT(least, 0) << "even the corners hold some";
    EXPECT_LE(most - least, 4) << "no cell holds much more than another";
    const int32_t spread = gasIn(1, 1, 7, 7);

    // Over a chasm the gas has one more place to go, and is lost there.
    for (int16_t x = 1; x <= 7; x++) {
        pmap[x][4].layers[LIQUID_LAYER] = CHASM;
    }
    for (int pass = 0; pass < 60; pass++) {
        updateVolumetricMedia();
    }
    EXPECT_LT(gasIn(1, 1, 7, 7), spread / 2) << "the chasm drained it";
}

TEST_F(EnvironmentStepTest, GasDrawsForEachRemainderAndEachThinningInCellOrder) {
    // Two open cells, (1, 1) with 5 units of caustic gas. In scan order: the
    // first cell's share of the remainder, then its thinning (caustic gas
    // thins by 1 with 20 %), then the second cell's share; nothing else draws.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        draw({"####", "#..#", "####"});
        pmap[1][1].layers[GAS_LAYER] = CAUSTIC_GAS;
        pmap[1][1].volume = 5;
        seedRandomGenerator(seed);
        const bool firstGetsOneMore = rand_range(0, 1) < 1;
        const bool firstThins = rand_percent(20);
        const bool secondGetsOneMore = rand_range(0, 1) < 1;
        const uint32_t next = static_cast<uint32_t>(rand_range(0, 1000000));

        seedRandomGenerator(seed);
        updateVolumetricMedia();
        EXPECT_EQ(pmap[1][1].volume, 2 + firstGetsOneMore - firstThins) << "seed " << seed;
        EXPECT_EQ(pmap[2][1].volume, 2 + secondGetsOneMore) << "seed " << seed;
        EXPECT_EQ(static_cast<uint32_t>(rand_range(0, 1000000)), next) << "seed " << seed << ": three draws";
    }
}

TEST_F(EnvironmentStepTest, ADoorClosingOnGasPushesItIntoTheOpenLosingTheRemainder) {
    draw({"#####", "#...#", "#.+.#", "#...#", "#####"});
    pmap[2][2].layers[GAS_LAYER] = PUTRESCENCE_GAS;
    pmap[2][2].volume = 100;
    updateVolumetricMedia();
    EXPECT_EQ(pmap[2][2].volume, 0);
    EXPECT_EQ(pmap[2][2].layers[GAS_LAYER], NOTHING);
    // Eight open neighbours take 12 each; 4 is lost.
    int32_t total = 0;
    for (int16_t x = 1; x <= 3; x++) {
        for (int16_t y = 1; y <= 3; y++) {
            if (x != 2 || y != 2) {
                total += pmap[x][y].volume;
                EXPECT_EQ(pmap[x][y].layers[GAS_LAYER], PUTRESCENCE_GAS);
            }
        }
    }
    EXPECT_EQ(total, 96);
}

TEST_F(EnvironmentStepTest, APressurePlateStaysDownWhileSomethingLiesOnItAndReArmsOnceEmpty) {
    draw({"#####", "#...#", "#####"});
    pmap[2][1].layers[DUNGEON_LAYER] = PRESSURE_PLATE_DEPRESSED_TILE;
    pmap[2][1].flags |= PRESSURE_PLATE_DEPRESSED | HAS_ITEM;
    updateEnvironment();
    EXPECT_TRUE(pmap[2][1].flags & PRESSURE_PLATE_DEPRESSED) << "an item holds it down";
    pmap[2][1].flags &= ~HAS_ITEM;
    updateEnvironment();
    EXPECT_FALSE(pmap[2][1].flags & PRESSURE_PLATE_DEPRESSED) << "re-armed at the first step it lay empty";
}

TEST_F(EnvironmentStepTest, FireLitThisStepWaitsForTheNextToSpread) {
    draw(twoFields);
    exposeTileToFire(3, 2, true);
    EXPECT_TRUE(pmap[3][2].flags & CAUGHT_FIRE_THIS_TURN);
    // The step clears the mark, and the fire spreads from there; what it
    // lights carries the mark and goes no further this step.
    updateEnvironment();
    EXPECT_FALSE(pmap[3][2].flags & CAUGHT_FIRE_THIS_TURN);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].flags & CAUGHT_FIRE_THIS_TURN) {
                EXPECT_TRUE(cellHasTerrainFlag(x, y, T_FIRE)) << "only new fire carries the mark";
                EXPECT_LE(std::abs(x - 3) + std::abs(y - 2), 1) << "fire spreads one cell a step";
            }
        }
    }
}

// The gas pass reads what blocks gas once for the whole pass, and the fire
// spreading gathers the burning cells as it settles: both hold only while no
// gas blocks gas, burns or drops to the depth below.
TEST(EnvironmentCatalogs, NoGasBlocksGasBurnsOrDrops) {
    for (int feature = 1; feature < NUMBER_DUNGEON_FEATURES; feature++) {
        const DungeonFeature &row = dungeonFeatureCatalog[feature];
        if (row.layer == GAS_LAYER && row.tile != NOTHING) {
            EXPECT_FALSE(tileCatalog[row.tile].flags & (T_BLOCKS_GAS | T_FIRE | T_DROPS_TO_NEXT_DEPTH))
                << tileCatalog[row.tile].description;
        }
    }
}

} // namespace
