// Spawning dungeon features on small drawn levels: the blob's growth, the
// priorities of what is already there, the refusal of a feature that would
// split the level, gas volumes, cleared layers, chained features,
// evacuation and the once-per-turn message.
#include <gtest/gtest.h>

#include <cstring>

#include "features_fixture.h"

namespace {

// The floor runs from (1, 1) to (9, 7), nine cells by seven, and (5, 4) is its centre. The tests
// below use these coordinates directly, so resizing the room breaks their expected counts and
// positions.
const std::vector<std::string> openRoom = {
    "###########",
    "#.........#",
    "#.........#",
    "#.........#",
    "#.........#",
    "#.........#",
    "#.........#",
    "#.........#",
    "###########",
};

// Two rooms whose only way between them is the cell (4, 2).
const std::vector<std::string> twoRoomsJoinedAtOneCell = {
    "#########",
    "#...#...#",
    "#.......#",
    "#...#...#",
    "#########",
};

using SpawnMapTest = FeatureTest;

// Counts cells with any nonzero mark instead of summing the marks, because a mark can be a
// generation number greater than one.
int blobSize(const SpawnMap map) {
    int size = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            size += map[x][y] != 0;
        }
    }
    return size;
}

// Every cell of the blob is floor: it never grew into a wall.
void expectBlobOnFloorOnly(const SpawnMap map) {
    // An empty blob passes this check, so callers also test the blob's size or its origin.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (map[x][y]) {
                EXPECT_EQ(pmap[x][y].layers[DUNGEON_LAYER], FLOOR) << x << "," << y;
            }
        }
    }
}

// The first generation spreads with a chance of 100, so all four orthogonal neighbours join. The
// decrement then brings the chance to 100 - 100 = 0 and growth stops at five cells, with no
// diagonals, whatever the seed.
TEST_F(SpawnMapTest, StartAndDecrementOfOneHundredMakeTheOriginAndItsFourNeighbours) {
    draw(openRoom);
    SpawnMap map = {};
    spawnMapDF(5, 4, NOTHING, false, 100, 100, map);
    EXPECT_EQ(blobSize(map), 5);
    EXPECT_TRUE(map[5][4] && map[5][3] && map[5][5] && map[4][4] && map[6][4]);
}

// With a decrement of 0 the chance stays at 100, so growth ends only when no open neighbour is
// left, after all 63 floor cells.
TEST_F(SpawnMapTest, NoDecrementFloodsEveryConnectedCellButNeverAWall) {
    draw(openRoom);
    SpawnMap map = {};
    spawnMapDF(5, 4, NOTHING, false, 100, 0, map);
    EXPECT_EQ(blobSize(map), 9 * 7);
    expectBlobOnFloorOnly(map);
}

TEST_F(SpawnMapTest, NoDecrementFloodsALargeLevelPastOneHundredGenerations) {
    // A winding corridor more than 100 cells long: the renumbering keeps the marks in a byte.
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '#'));
    int length = 0;
    // Odd rows are dug out in full and joined by one link cell each, which makes a single winding
    // path. Starting at its end (1, 1), the blob can advance only one cell per generation, so the
    // generations needed grow with the corridor's length.
    for (int16_t y = 1; y < MAP_HEIGHT - 1; y += 2) {
        for (int16_t x = 1; x < MAP_WIDTH - 1; x++) {
            rows[y][x] = '.';
            length++;
        }
        // The same bound as the loop's: the last dug row has no row below it to link to.
        if (y + 2 < MAP_HEIGHT - 1) {
            // Links alternate between the two ends: y = 1 gives 0, even, so the right end; y = 3
            // gives 1, odd, so column 1. Links all on one side would leave dead ends and shorten
            // the path.
            const int16_t link = ((y / 2) % 2 == 0) ? MAP_WIDTH - 2 : 1;
            rows[y + 1][link] = '.';
            length++;
        }
    }
    draw(rows);
    SpawnMap map = {};
    spawnMapDF(1, 1, NOTHING, false, 100, 0, map);
    EXPECT_EQ(blobSize(map), length);
}

TEST_F(SpawnMapTest, TheSameSeedGrowsTheSameBlobWithinTheMap) {
    draw(openRoom);
    SpawnMap first = {};
    SpawnMap second = {};
    // The generator is seeded again before each call, since the first blob uses up random draws.
    // The comparison covers the marks themselves, not just the outline.
    seedRandomGenerator(77);
    spawnMapDF(5, 4, NOTHING, false, 75, 5, first);
    seedRandomGenerator(77);
    spawnMapDF(5, 4, NOTHING, false, 75, 5, second);
    EXPECT_EQ(std::memcmp(first, second, sizeof(SpawnMap)), 0);
    EXPECT_TRUE(first[5][4]) << "the origin belongs to the blob";
    expectBlobOnFloorOnly(first);
}

TEST_F(SpawnMapTest, ABlobAtTheMapCornerStaysOnTheMap) {
    // Every cell open: the blob may reach the edges but never beyond.
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    draw(rows);
    SpawnMap map = {};
    spawnMapDF(0, 0, NOTHING, false, 100, 30, map);
    // Only the first generation, at a chance of 100, is certain. Later ones drop by 30 each, so
    // cells further out depend on the seed and are not checked.
    EXPECT_TRUE(map[0][0] && map[1][0] && map[0][1]);
}

TEST_F(SpawnMapTest, APropagationTileLimitsTheBlobAndAnOriginWithoutItIsDropped) {
    draw({
        "#######",
        "#.~~~.#",
        "#######",
    });
    SpawnMap map = {};
    // The blob still grows out of the origin although the origin is floor, and only afterwards is
    // the origin dropped. With no decrement it takes all three water cells and stops before the
    // floor at (5, 1).
    spawnMapDF(1, 1, DEEP_WATER, true, 100, 0, map);
    EXPECT_FALSE(map[1][1]) << "the origin holds no deep water";
    EXPECT_TRUE(map[2][1] && map[3][1] && map[4][1]);
    EXPECT_FALSE(map[5][1]);
}

using SpawnFeatureTest = FeatureTest;

TEST_F(SpawnFeatureTest, AFeatureThatWouldSplitTheLevelIsRefusedAndChangesNothing) {
    draw(twoRoomsJoinedAtOneCell);
    const auto before = terrain();
    // The refusal has to come before any tile is written, whether or not the caller wants the
    // screen refreshed, so the whole map is compared both times.
    for (bool refresh : {false, true}) {
        EXPECT_FALSE(spawnDungeonFeature(4, 2, DF_GRANITE_COLUMN, refresh, true)) << refresh;
        EXPECT_EQ(terrain(), before) << "not even the origin changes";
    }
    // Without asking to abort, the same column is placed.
    EXPECT_TRUE(spawnDungeonFeature(4, 2, DF_GRANITE_COLUMN, false, false));
    EXPECT_EQ(pmap[4][2].layers[DUNGEON_LAYER], GRANITE);
}

// The column spreads with a chance of 80, then 10, then not at all, so it reaches at most two
// cells from the centre. Rows 1 and 7 stay open and the floor remains connected for any seed.
TEST_F(SpawnFeatureTest, AFeatureThatBlocksButSplitsNothingIsPlaced) {
    draw(openRoom);
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_GRANITE_COLUMN, false, true));
    EXPECT_EQ(pmap[5][4].layers[DUNGEON_LAYER], GRANITE);
}

TEST_F(SpawnFeatureTest, PermitBlockingPlacesTheFeatureEvenWhenItSplitsTheLevel) {
    draw(twoRoomsJoinedAtOneCell);
    // The abort argument below is true, as in the refusal test, so this flag alone must let the
    // water close the gap. Asserting it first shows a changed catalog row as the cause of a
    // failure.
    ASSERT_TRUE(dungeonFeatureCatalog[DF_DEEP_WATER_POOL].flags & DF_PERMIT_BLOCKING);
    EXPECT_TRUE(spawnDungeonFeature(4, 2, DF_DEEP_WATER_POOL, false, true));
    EXPECT_EQ(pmap[4][2].layers[LIQUID_LAYER], DEEP_WATER);
}

TEST_F(SpawnFeatureTest, TreatAsBlockingRefusesATileThatDoesNotBlock) {
    draw(twoRoomsJoinedAtOneCell);
    // Dormant flood water does not block movement, but its row says to judge it as if it did.
    ASSERT_TRUE(dungeonFeatureCatalog[DF_FLOOD_WATER_POOL].flags & DF_TREAT_AS_BLOCKING);
    // Together the two assertions make sure that the refusal comes from the flag and not from the
    // tile itself.
    ASSERT_FALSE(tileCatalog[FLOOD_WATER_DORMANT].flags & T_PATH_BLOCKERS);
    EXPECT_FALSE(spawnDungeonFeature(4, 2, DF_FLOOD_WATER_POOL, false, true));
    EXPECT_EQ(pmap[4][2].layers[LIQUID_LAYER], NOTHING);
}

TEST_F(SpawnFeatureTest, GrassReplacesBloodButBloodNeedsSuperpriorityToReplaceGrass) {
    draw({"###", "#b#", "#\"#", "###"});
    spawnDungeonFeature(1, 1, DF_GRASS, false, false);
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], GRASS);

    spawnDungeonFeature(1, 2, DF_RED_BLOOD, false, false);
    EXPECT_EQ(pmap[1][2].layers[SURFACE_LAYER], GRASS);

    SpawnMap map = {};
    map[1][2] = 1;
    // The last argument is superpriority. Without it blood loses to grass, and the result is false
    // because no cell was changed.
    EXPECT_FALSE(fillSpawnMap(SURFACE_LAYER, RED_BLOOD, map, false, false, false));
    // The failed fill removed the skipped cell from the map, so it has to be marked again.
    map[1][2] = 1;
    EXPECT_TRUE(fillSpawnMap(SURFACE_LAYER, RED_BLOOD, map, false, false, true));
    EXPECT_EQ(pmap[1][2].layers[SURFACE_LAYER], RED_BLOOD);
}

TEST_F(SpawnFeatureTest, SuperpriorityFeatureReplacesAHigherPriorityTile) {
    // Deep ice (35) ranks above deep water (40): only the superpriority row thaws it.
    draw({"###", "#.#", "###"});
    ASSERT_TRUE(dungeonFeatureCatalog[DF_ALGAE_REVERT].flags & DF_SUPERPRIORITY);
    ASSERT_FALSE(dungeonFeatureCatalog[DF_DEEP_WATER_THAW].flags & DF_SUPERPRIORITY);
    ASSERT_LT(tileCatalog[DEEP_ICE].drawPriority, tileCatalog[DEEP_WATER].drawPriority);

    pmap[1][1].layers[LIQUID_LAYER] = DEEP_ICE;
    // The result here only says that the feature was not refused, so the layer has to be read to
    // learn whether the water replaced the ice.
    EXPECT_TRUE(spawnDungeonFeature(1, 1, DF_DEEP_WATER_THAW, false, false)) << "placed or not, not refused";
    EXPECT_EQ(pmap[1][1].layers[LIQUID_LAYER], DEEP_ICE);

    EXPECT_TRUE(spawnDungeonFeature(1, 1, DF_ALGAE_REVERT, false, false));
    EXPECT_EQ(pmap[1][1].layers[LIQUID_LAYER], DEEP_WATER);
}

TEST_F(SpawnFeatureTest, BlockedByOtherLayersKeepsGrassOutOfDeepWater) {
    draw({"####", "#~.#", "####"});
    ASSERT_TRUE(dungeonFeatureCatalog[DF_GRASS].flags & DF_BLOCKED_BY_OTHER_LAYERS);
    // A lower drawPriority wins. The water must outrank the grass, or it would not block it and
    // the case would test nothing.
    ASSERT_LT(tileCatalog[DEEP_WATER].drawPriority, tileCatalog[GRASS].drawPriority);
    SpawnMap map = {};
    map[1][1] = 1;
    map[2][1] = 1;
    // The fourth argument makes higher-ranking tiles in other layers block the cell. The call
    // still returns true, because the dry cell at (2, 1) received its grass.
    EXPECT_TRUE(fillSpawnMap(SURFACE_LAYER, GRASS, map, true, false, false));
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], NOTHING) << "under the water";
    EXPECT_EQ(pmap[2][1].layers[SURFACE_LAYER], GRASS);
    EXPECT_FALSE(map[1][1]) << "a skipped cell leaves the blob";

    // Bones do not care what else lies there.
    EXPECT_TRUE(spawnDungeonFeature(1, 1, DF_BONES, false, false));
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], BONES);
}

TEST_F(SpawnFeatureTest, SurfaceFeaturesNeverLandOnWalls) {
    draw(openRoom);
    // The two origins are opposite corners of the room, so both blobs press against walls.
    spawnDungeonFeature(1, 1, DF_FOLIAGE, false, false);
    spawnDungeonFeature(9, 7, DF_RED_BLOOD, false, false);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (pmap[x][y].layers[DUNGEON_LAYER] != FLOOR) {
                EXPECT_EQ(pmap[x][y].layers[SURFACE_LAYER], NOTHING) << x << "," << y;
            }
        }
    }
    // Without this, a spawn that placed nothing at all would pass the loop above.
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], FOLIAGE);
}

TEST_F(SpawnFeatureTest, GasAddsItsVolumeAndReplacesTheGasTile) {
    draw(openRoom);
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_METHANE_GEN_PUFF, false, false));
    EXPECT_EQ(pmap[5][4].layers[GAS_LAYER], METHANE_GAS);
    EXPECT_EQ(pmap[5][4].volume, 2);
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_VENT_SPEW_CAUSTIC_GAS, false, false));
    EXPECT_EQ(pmap[5][4].layers[GAS_LAYER], CAUSTIC_GAS);
    // Volumes add up across different gases while the newest gas takes over the tile: the puff's 2
    // plus 25 from the vent make 27.
    EXPECT_EQ(pmap[5][4].volume, 27);
    EXPECT_EQ(picturemap::countTiles(GAS_LAYER, CAUSTIC_GAS), 1) << "gas starts in one cell";
}

TEST_F(SpawnFeatureTest, GasVolumeSaturatesInsteadOfWrappingAround) {
    draw(openRoom);
    // Each dewar adds 20000, so three give 60000 and the fourth would give 80000, above the 65535
    // that 16 bits can hold. Wrapping around would leave only 14464.
    for (int i = 0; i < 4; i++) {
        spawnDungeonFeature(5, 4, DF_DEWAR_CAUSTIC, false, false);
    }
    EXPECT_EQ(pmap[5][4].volume, UINT16_MAX);
}

TEST_F(SpawnFeatureTest, ClearingOtherLayersLeavesFloorUnderTheNewTile) {
    draw({"###", "#\"#", "###"});
    // Together with the grass from the drawing, these lines put something in each layer, so the
    // checks show which layers are emptied and which are kept.
    pmap[1][1].layers[LIQUID_LAYER] = SHALLOW_WATER;
    pmap[1][1].layers[GAS_LAYER] = METHANE_GAS;
    pmap[1][1].volume = 10;
    EXPECT_TRUE(spawnDungeonFeature(1, 1, DF_CHASM_CELL, false, false));
    EXPECT_EQ(pmap[1][1].layers[LIQUID_LAYER], CHASM);
    EXPECT_EQ(pmap[1][1].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[1][1].layers[SURFACE_LAYER], NOTHING);
    EXPECT_EQ(pmap[1][1].layers[GAS_LAYER], METHANE_GAS) << "gas is never cleared";
}

TEST_F(SpawnFeatureTest, ARevealedTrapdoorRingsItselfWithChasmEdge) {
    draw(openRoom);
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_SHOW_TRAPDOOR, false, false));
    // Read after the subsequent feature has run too, so it also shows that the chasm edge does not
    // overwrite the trapdoor it surrounds.
    EXPECT_EQ(pmap[5][4].layers[LIQUID_LAYER], TRAPDOOR);
    for (int dir = 0; dir < 4; dir++) {
        EXPECT_EQ(pmap[5 + nbDirs[dir][0]][4 + nbDirs[dir][1]].layers[LIQUID_LAYER], CHASM_EDGE) << dir;
    }
    EXPECT_TRUE(rogue.staleLoopMap) << "a path blocker appeared";
}

TEST_F(SpawnFeatureTest, SubsequentEverywhereSpawnsOnEveryBlobCell) {
    draw(openRoom);
    // Carpet spread over a room, then burnt carpet spawned from each of its cells.
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_REMNANT, false, false));
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            // How far the carpet spreads depends on random draws, so the test checks that each
            // carpet cell is burnt instead of counting cells.
            if (pmap[x][y].layers[DUNGEON_LAYER] == CARPET) {
                EXPECT_EQ(pmap[x][y].layers[SURFACE_LAYER], BURNED_CARPET) << x << "," << y;
            }
        }
    }
}

TEST_F(SpawnFeatureTest, EvacuationMovesTheCreatureOffTheBlob) {
    draw(openRoom);
    player.loc = Pos{5, 4};
    // The player's position is held twice, in player.loc and as a flag on the cell. Both must be
    // set together here, and the checks below expect the evacuation to move both.
    pmap[5][4].flags |= HAS_PLAYER;
    EXPECT_TRUE(spawnDungeonFeature(5, 4, DF_REPEL_CREATURES, false, false));
    EXPECT_FALSE(player.loc.x == 5 && player.loc.y == 4);
    // The larger of the two axis distances is 1 for diagonal neighbours as well, so any of the
    // eight surrounding cells is accepted.
    EXPECT_EQ(std::max(std::abs(player.loc.x - 5), std::abs(player.loc.y - 4)), 1) << "to a neighbouring cell";
    EXPECT_FALSE(pmap[5][4].flags & HAS_PLAYER);
    EXPECT_TRUE(pmap[player.loc.x][player.loc.y].flags & HAS_PLAYER);
}

// How many archived messages hold the feature's description.
int timesShown(DungeonFeatureIndex feature) {
    const char *text = dungeonFeatureCatalog[feature].description;
    int shown = 0;
    for (const auto &entry : messageArchive) {
        // Adds one for each archived entry that contains the text. Skipping the first letter means
        // the feature must have a description that is not empty.
        shown += std::strstr(entry, text + 1) != nullptr; // the first letter is capitalised
    }
    return shown;
}

TEST_F(SpawnFeatureTest, TwoSpawnsInOneTurnShowTheMessageOnce) {
    // A feature whose only effect beyond its tile is its message (an alarm would wake a whole level).
    draw(openRoom);
    // The message appears only if the cell is in view, so without this flag the count would stay
    // at zero.
    pmap[5][4].flags |= VISIBLE;
    spawnDungeonFeature(5, 4, DF_NET, false, false);
    spawnDungeonFeature(5, 4, DF_NET, false, false);
    EXPECT_EQ(timesShown(DF_NET), 1);

    // Stands in for the start of a new turn: it clears the mark that the first spawn left on the
    // catalog row and that silenced the second.
    resetDFMessageEligibility();
    spawnDungeonFeature(5, 4, DF_NET, false, false);
    EXPECT_EQ(timesShown(DF_NET), 2) << "the next turn shows it again";
}

TEST_F(SpawnFeatureTest, NoMessageForAFeatureOutOfSight) {
    draw(openRoom);
    spawnDungeonFeature(5, 4, DF_NET, false, false);
    // An unseen spawn must not use up the row's one message, so that a visible one later in the
    // same turn can still show it.
    EXPECT_FALSE(dungeonFeatureCatalog[DF_NET].messageDisplayed);
    EXPECT_EQ(timesShown(DF_NET), 0);
}

TEST_F(SpawnFeatureTest, AResurrectionWithNoAllyToReturnIsRefused) {
    draw({"###", "#.#", "###"});
    pmap[1][1].layers[DUNGEON_LAYER] = RESURRECTION_ALTAR;
    // The abort argument is false, so this refusal cannot come from the blocking check. It comes
    // from the fixture's fresh state, which holds no ally to bring back, and the altar must remain
    // as it was.
    EXPECT_FALSE(spawnDungeonFeature(1, 1, DF_ALTAR_RESURRECT, false, false));
    EXPECT_EQ(pmap[1][1].layers[DUNGEON_LAYER], RESURRECTION_ALTAR);
}

} // namespace
