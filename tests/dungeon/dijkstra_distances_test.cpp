// Walking distances over the map: calculateDistances and pathingDistance,
// against the plain reference on random terrain and on small pictures.
#include <gtest/gtest.h>

#include <random>

#include "creatures/creature.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/grid_test_map.h"
#include "dungeon/map.h"

using gridtest::cellIndex;
using gridtest::gridValues;
using gridtest::loadMap;
using gridtest::referenceShortestPaths;

namespace {

// The price of a cell for a traveler-less scan, written from the rules.
int referenceCost(int x, int y, uint32_t blockingMask, bool secretDoorsUsable) {
    const uint32_t terrain = terrainFlagsAt(x, y);
    const int wall = (terrain & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
    if (secretDoorsUsable && pmap[x][y].layers[DUNGEON_LAYER] == SECRET_DOOR) {
        return 1; // a secret door is a door to the scan
    }
    if (terrain & T_BLOCKS_MOVEMENT) {
        return wall;
    }
    return (terrain & blockingMask) ? PDS_FORBIDDEN : 1;
}

std::vector<int> expectedDistances(int destX, int destY, uint32_t blockingMask, bool secretDoorsUsable,
                                   bool eightWays) {
    std::vector<int> costs(MAP_WIDTH * MAP_HEIGHT);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            costs[cellIndex(x, y)] = referenceCost(x, y, blockingMask, secretDoorsUsable);
        }
    }
    std::vector<int> distances(MAP_WIDTH * MAP_HEIGHT, PDS_UNREACHABLE);
    if (destX > 0 && destY > 0 && destX < MAP_WIDTH - 1 && destY < MAP_HEIGHT - 1) {
        distances[cellIndex(destX, destY)] = 0;
        referenceShortestPaths(distances, costs, eightWays, {cellIndex(destX, destY)});
    }
    return distances;
}

// Random terrain, edge cells included (the scan does not wall off the ring
// here: what stands there decides).
void randomTerrain(std::mt19937 &rng, int wallPercent) {
    static const char tiles[] = {'#', '&', '~', 'S', '+', '>'};
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    std::uniform_int_distribution<int> percent(0, 99);
    for (auto &row : rows) {
        for (char &c : row) {
            const int roll = percent(rng);
            if (roll < wallPercent) {
                c = '#';
            } else if (roll < wallPercent + 12) {
                c = tiles[roll % 6];
            }
        }
    }
    loadMap(rows);
}

} // namespace

TEST(CalculateDistances, AgreesWithReferenceOnRandomTerrain) {
    std::mt19937 rng(1225);
    ScopedGrid distances;
    const uint32_t masks[] = {0, T_PATH_BLOCKERS, T_DEEP_WATER};
    for (int trial = 0; trial < 240; trial++) {
        randomTerrain(rng, trial % 2 ? 15 : 40);
        const uint32_t mask = masks[trial % 3];
        const bool eightWays = (trial / 2) % 2 == 0;
        const bool secretDoors = (trial / 4) % 2 == 0;
        int destX = static_cast<int>(rng() % MAP_WIDTH);
        int destY = static_cast<int>(rng() % MAP_HEIGHT);
        if (trial % 10 != 0) { // mostly interior destinations, sometimes the ring
            destX = 1 + destX % (MAP_WIDTH - 2);
            destY = 1 + destY % (MAP_HEIGHT - 2);
        }
        calculateDistances(distances, destX, destY, mask, nullptr, secretDoors, eightWays);
        ASSERT_EQ(gridValues(distances), expectedDistances(destX, destY, mask, secretDoors, eightWays))
            << "trial " << trial;
    }
}

TEST(CalculateDistances, DestinationOnTheOuterRingSeedsNothing) {
    std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    loadMap(rows);
    ScopedGrid distances;
    calculateDistances(distances, 0, 10, 0, nullptr, true, true);
    EXPECT_EQ(validLocationCount(distances, PDS_UNREACHABLE), MAP_WIDTH * MAP_HEIGHT);
}

TEST(CalculateDistances, StatuesMayBeCutPastButWallsMayNot) {
    // Diagonal from (2, 2) to (3, 3): the corners are (3, 2) and (2, 3).
    ASSERT_FALSE(tileCatalog[STATUE].flags & T_BLOCKS_DIAGONAL);
    ASSERT_TRUE(tileCatalog[STATUE].flags & T_BLOCKS_MOVEMENT);
    ASSERT_TRUE(tileCatalog[GRANITE].flags & T_BLOCKS_DIAGONAL);
    struct Case {
        const char *name;
        std::vector<std::string> rows;
        int16_t expected;
    };
    const Case cases[] = {
        {"two walls refuse the step", {"#####", "#...#", "#.@#.", "#.#..", "#####"}, PDS_UNREACHABLE},
        {"two statues allow it", {"#####", "#...#", "#.@&.", "#.&..", "#####"}, 1},
        {"a wall and a statue refuse it", {"#####", "#...#", "#.@#.", "#.&..", "#####"}, PDS_UNREACHABLE},
    };
    ScopedGrid distances;
    for (const Case &c : cases) {
        std::vector<std::string> rows = c.rows;
        rows[2][2] = '.';
        loadMap(rows);
        calculateDistances(distances, 2, 2, 0, nullptr, false, true);
        EXPECT_EQ(distances[3][3], c.expected) << c.name;
    }
}

TEST(CalculateDistances, SecretDoorsAreDoorsOnlyWhenUsable) {
    loadMap({
        "#######",
        "#..S..#",
        "#######",
    }, 10, 10);
    ScopedGrid distances;
    calculateDistances(distances, 11, 11, 0, nullptr, true, true);
    EXPECT_EQ(distances[15][11], 4);
    calculateDistances(distances, 11, 11, 0, nullptr, false, true);
    EXPECT_EQ(distances[15][11], PDS_UNREACHABLE);
    EXPECT_EQ(distances[12][11], 1);
}

TEST(CalculateDistances, ThePlayerNeverPlansThroughUnknownGround) {
    loadMap({
        "##########",
        "#........#",
        "#........#",
        "##########",
    }, 5, 5);
    // The player knows the left half and, by magic mapping, the far right end.
    for (int x = 5; x <= 14; x++) {
        for (int y = 5; y <= 8; y++) {
            if (x <= 9) pmap[x][y].flags |= DISCOVERED;
            if (x >= 13) pmap[x][y].flags |= MAGIC_MAPPED;
        }
    }
    ScopedGrid distances;
    calculateDistances(distances, 6, 6, 0, &player, true, true);
    EXPECT_EQ(distances[9][6], 3);
    EXPECT_EQ(distances[10][6], PDS_UNREACHABLE); // undiscovered
    EXPECT_EQ(distances[13][6], PDS_UNREACHABLE); // known, but only across unknown ground
    // Once the gap is known the path opens, magic-mapped ground included.
    pmap[10][6].flags |= DISCOVERED;
    pmap[11][7].flags |= DISCOVERED;
    pmap[12][6].flags |= DISCOVERED;
    calculateDistances(distances, 6, 6, 0, &player, true, true);
    EXPECT_EQ(distances[13][6], 7);
    // Without a traveler, knowledge does not matter.
    calculateDistances(distances, 6, 6, 0, nullptr, true, true);
    EXPECT_EQ(distances[10][6], 4);
}

TEST(PathingDistance, DeepWaterSeparatesUnderPathBlockers) {
    loadMap({
        "###########",
        "#...~~~...#",
        "#...~~~...#",
        "###########",
    }, 20, 10);
    EXPECT_EQ(pathingDistance(21, 11, 29, 11, T_PATH_BLOCKERS), PDS_UNREACHABLE);
    EXPECT_EQ(pathingDistance(21, 11, 29, 11, 0), 8);
    EXPECT_EQ(pathingDistance(21, 11, 23, 12, T_PATH_BLOCKERS), 2);
}
