// The map queries on small fixtures: flags combined over the four layers,
// which layer is drawn on top, what the player is allowed to know of a cell,
// and the direction tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "dungeon/map.h"

namespace {

// Each fixture test works on the global pmap: SetUp resets it, put fills the layers of a cell, and
// the query under test then reads that cell by its coordinates. Expected values come either from
// tileCatalog, so they follow the tile data, or from literal flags and layers, which pin what the
// data must say. The direction, bounds and flag-mask tests further down use plain TEST because
// they place no cells.
class MapQueries : public ::testing::Test {
protected:
    // pmap outlives a single test, so without this reset the layers, flags and remembered values
    // of one test would leak into the next. Both loops bind by reference; copies would leave pmap
    // untouched.
    void SetUp() override {
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell = MapCell{};
            }
        }
    }

    // Replaces all four layers, with omitted ones becoming NOTHING, but leaves the cell's flags
    // and remembered fields as they were. The returned reference points into pmap, so a test can
    // set those fields through it and the queries will see them. The coordinates are not checked.
    static MapCell &put(int16_t x, int16_t y, TileTypeIndex dungeon, TileTypeIndex liquid = NOTHING,
                        TileTypeIndex gas = NOTHING, TileTypeIndex surface = NOTHING) {
        MapCell &cell = pmap[x][y];
        cell.layers = {dungeon, liquid, gas, surface};
        return cell;
    }
};

TEST_F(MapQueries, TerrainAndMechanicalFlagsAreTheUnionOfTheFourLayers) {
    put(10, 5, FLOOR, DEEP_WATER, CAUSTIC_GAS, SPIDERWEB);
    const uint32_t expectedFlags = tileCatalog[FLOOR].flags | tileCatalog[DEEP_WATER].flags
        | tileCatalog[CAUSTIC_GAS].flags | tileCatalog[SPIDERWEB].flags;
    const uint32_t expectedMech = tileCatalog[FLOOR].mechFlags | tileCatalog[DEEP_WATER].mechFlags
        | tileCatalog[CAUSTIC_GAS].mechFlags | tileCatalog[SPIDERWEB].mechFlags;
    EXPECT_EQ(terrainFlagsAt(10, 5), expectedFlags);
    EXPECT_EQ(mechFlagsAt(10, 5), expectedMech);
    // One bit from each layer.
    EXPECT_TRUE(cellHasTerrainFlag(10, 5, T_DEEP_WATER));
    EXPECT_TRUE(cellHasTerrainFlag(10, 5, T_DAMAGES));
    EXPECT_TRUE(cellHasTerrainFlag(10, 5, T_ENTANGLES));
    // A mask of several flags matches when any one of them is present: the web's T_ENTANGLES is
    // enough here although nothing in the cell has T_LAVA_KILLS. The next check is false because
    // both of its flags are absent.
    EXPECT_TRUE(cellHasTerrainFlag(10, 5, T_LAVA_KILLS | T_ENTANGLES));
    EXPECT_FALSE(cellHasTerrainFlag(10, 5, T_LAVA_KILLS | T_BLOCKS_MOVEMENT));
    EXPECT_TRUE(cellHasTMFlag(10, 5, TM_GAS_DISSIPATES));
    EXPECT_TRUE(cellHasTMFlag(10, 5, TM_ALLOWS_SUBMERGING));
    EXPECT_FALSE(cellHasTMFlag(10, 5, TM_SECRET | TM_WIRED));
}

TEST_F(MapQueries, AnEmptyCellIsPassableToEveryQuery) {
    put(3, 3, NOTHING);
    EXPECT_EQ(terrainFlagsAt(3, 3), 0u);
    EXPECT_EQ(mechFlagsAt(3, 3), 0u);
    EXPECT_FALSE(cellHasTerrainFlag(3, 3, T_PATH_BLOCKERS));
    // With every bit set in the mask, a single flag on any layer would produce a match, so
    // NO_LAYER shows that NOTHING contributes none.
    EXPECT_EQ(layerWithFlag(3, 3, 0xFFFFFFFFu), NO_LAYER);
}

TEST_F(MapQueries, CellHasTerrainTypeLooksInEveryLayer) {
    put(0, 0, FLOOR, NOTHING, NOTHING, GRASS);
    EXPECT_TRUE(cellHasTerrainType(0, 0, FLOOR));
    EXPECT_TRUE(cellHasTerrainType(0, 0, GRASS));
    EXPECT_FALSE(cellHasTerrainType(0, 0, DEEP_WATER));
    // Together with (0, 0) above, this covers the two opposite corners of the map, the extreme
    // cells that isInMap accepts.
    put(78, 28, WALL, NOTHING, METHANE_GAS);
    EXPECT_TRUE(cellHasTerrainType(78, 28, METHANE_GAS));
    EXPECT_FALSE(cellHasTerrainType(78, 28, FLOOR));
}

TEST_F(MapQueries, HighestPriorityLayerPicksTheSmallestDrawPriority) {
    struct Case {
        const char *what;
        TileTypeIndex dungeon, liquid, gas, surface;
        bool skipGas;
        TerrainLayer expected;
    };
    // The numbers in the names are draw priorities, and the smaller one wins: blood at 80 is drawn
    // over floor at 95. On a tie the earlier layer must be kept, so a comparison that let an equal
    // priority replace it would break the fourth row. When no layer qualifies the answer is
    // DUNGEON_LAYER, not NO_LAYER, so a caller cannot recognise an empty cell from the result.
    const Case cases[] = {
        {"blood (80) over floor (95)", FLOOR, NOTHING, NOTHING, RED_BLOOD, false, SURFACE_LAYER},
        {"gas (35) over deep water (40)", FLOOR, DEEP_WATER, CAUSTIC_GAS, NOTHING, false, GAS_LAYER},
        {"gas skipped: the water", FLOOR, DEEP_WATER, CAUSTIC_GAS, NOTHING, true, LIQUID_LAYER},
        {"a tie goes to the lower layer", FLOOR, TRIGGER_FLOOR_REPEATING, NOTHING, NOTHING, false,
         DUNGEON_LAYER},
        {"a wall beats everything", WALL, DEEP_WATER, CAUSTIC_GAS, BILLOWING_FLAMES, false, DUNGEON_LAYER},
        {"fire (10) over grass-covered floor", FLOOR, NOTHING, NOTHING, BILLOWING_FLAMES, false, SURFACE_LAYER},
        {"empty layers are ignored", NOTHING, NOTHING, NOTHING, GRASS, false, SURFACE_LAYER},
        {"an all-empty cell", NOTHING, NOTHING, NOTHING, NOTHING, false, DUNGEON_LAYER},
        {"only gas, skipped", NOTHING, NOTHING, STEAM, NOTHING, true, DUNGEON_LAYER},
        {"only gas, not skipped", NOTHING, NOTHING, STEAM, NOTHING, false, GAS_LAYER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All rows reuse one cell, which works because put overwrites every layer and nothing
        // remains from the previous row.
        put(20, 10, c.dungeon, c.liquid, c.gas, c.surface);
        EXPECT_EQ(highestPriorityLayer(20, 10, c.skipGas), c.expected);
    }
}

TEST_F(MapQueries, LayerWithFlagFindsTheFirstLayerCarryingIt) {
    put(5, 7, FLOOR, DEEP_WATER, NOTHING, GRASS);
    // Both the water and the grass are flammable: the earlier layer answers.
    EXPECT_EQ(layerWithFlag(5, 7, T_FLAMMABLE), LIQUID_LAYER);
    EXPECT_EQ(layerWithFlag(5, 7, T_DEEP_WATER), LIQUID_LAYER);
    EXPECT_EQ(layerWithFlag(5, 7, T_LAVA_KILLS), NO_LAYER);
    EXPECT_EQ(layerWithTMFlag(5, 7, TM_STAND_IN), LIQUID_LAYER);
    // SURFACE_LAYER also implies that neither the floor nor the water has this flag, since an
    // earlier layer would have answered first.
    EXPECT_EQ(layerWithTMFlag(5, 7, TM_VANISHES_ON_PROMOTION), SURFACE_LAYER);
    EXPECT_EQ(layerWithTMFlag(5, 7, TM_SECRET), NO_LAYER);
    put(6, 7, SECRET_DOOR);
    EXPECT_EQ(layerWithTMFlag(6, 7, TM_SECRET), DUNGEON_LAYER);
    EXPECT_EQ(layerWithFlag(6, 7, T_BLOCKS_VISION), DUNGEON_LAYER);
}

struct KnownFlags {
    uint32_t terrain, mech, cell;
};

// Gathers the three outputs into one value. They start at zero, so the results never depend on
// uninitialised memory.
KnownFlags locationFlags(int16_t x, int16_t y, bool limitToPlayerKnowledge) {
    KnownFlags known{};
    getLocationFlags(x, y, &known.terrain, &known.mech, &known.cell, limitToPlayerKnowledge);
    return known;
}

TEST_F(MapQueries, GetLocationFlagsAnswersFromMemoryForRememberedUnseenCells) {
    // The player remembers a floor; since then a chasm has opened there.
    MapCell &cell = put(30, 12, FLOOR, CHASM);
    // Discovered but with no visibility flag, so the player's view must come from memory. HAS_ITEM
    // is set only in the live flags: if it appeared in the first result, the player would learn of
    // an item never seen there.
    cell.flags = DISCOVERED | HAS_ITEM;
    cell.rememberedTerrainFlags = 0;
    cell.rememberedTMFlags = 0;
    cell.rememberedCellFlags = DISCOVERED;

    const KnownFlags known = locationFlags(30, 12, true);
    EXPECT_EQ(known.terrain, 0u);
    EXPECT_EQ(known.mech, 0u);
    EXPECT_EQ(known.cell, static_cast<uint32_t>(DISCOVERED));

    const KnownFlags truth = locationFlags(30, 12, false);
    EXPECT_EQ(truth.terrain, terrainFlagsAt(30, 12));
    // A literal check beside the comparison with terrainFlagsAt, which would also hold if both
    // sides were wrongly zero.
    EXPECT_TRUE(truth.terrain & T_DROPS_TO_NEXT_DEPTH);
    EXPECT_EQ(truth.mech, mechFlagsAt(30, 12));
    EXPECT_EQ(truth.cell, static_cast<uint32_t>(DISCOVERED | HAS_ITEM));
}

TEST_F(MapQueries, GetLocationFlagsAnswersTheTruthWhenTheCellIsSeenOrNeverWas) {
    struct Case {
        const char *what;
        uint32_t cellFlags;
        bool remembered;
    };
    // Memory answers only when the cell is discovered or magic-mapped and none of the three
    // visibility flags is set. IN_FIELD_OF_VIEW alone does not count as seeing. An undiscovered
    // cell has no memory to offer, so its live flags are returned even when the query is limited
    // to player knowledge.
    const Case cases[] = {
        {"undiscovered", 0, false},
        {"discovered and visible", DISCOVERED | VISIBLE, false},
        {"discovered, seen by clairvoyance", DISCOVERED | CLAIRVOYANT_VISIBLE, false},
        {"discovered, seen by telepathy", DISCOVERED | TELEPATHIC_VISIBLE, false},
        {"discovered, out of sight", DISCOVERED, true},
        {"magic-mapped, out of sight", MAGIC_MAPPED, true},
        {"in the field of view but too dark to see", DISCOVERED | IN_FIELD_OF_VIEW, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MapCell &cell = put(40, 20, FLOOR, NOTHING, NOTHING, SPIDERWEB);
        cell.flags = c.cellFlags;
        cell.rememberedTerrainFlags = T_BLOCKS_ALL;
        cell.rememberedTMFlags = TM_SECRET;
        // No row has STABLE_MEMORY in its live flags, so the cell result alone reveals which
        // source answered.
        cell.rememberedCellFlags = STABLE_MEMORY;
        const KnownFlags known = locationFlags(40, 20, true);
        if (c.remembered) {
            EXPECT_EQ(known.terrain, T_BLOCKS_ALL);
            EXPECT_EQ(known.mech, TM_SECRET);
            EXPECT_EQ(known.cell, STABLE_MEMORY);
        } else {
            EXPECT_EQ(known.terrain, terrainFlagsAt(40, 20));
            EXPECT_EQ(known.mech, mechFlagsAt(40, 20));
            EXPECT_EQ(known.cell, c.cellFlags);
        }
    }
}

TEST_F(MapQueries, GetLocationFlagsFillsOnlyTheOutputsAskedFor) {
    MapCell &cell = put(1, 1, DOOR);
    cell.flags = DISCOVERED | VISIBLE;
    uint32_t terrain = 0;
    getLocationFlags(1, 1, &terrain, nullptr, nullptr, true);
    EXPECT_EQ(terrain, tileCatalog[DOOR].flags);
    uint32_t cellFlags = 0;
    getLocationFlags(1, 1, nullptr, nullptr, &cellFlags, false);
    EXPECT_EQ(cellFlags, static_cast<uint32_t>(DISCOVERED | VISIBLE));
    // Nothing to compare here: the call only has to return normally when every output is null.
    getLocationFlags(1, 1, nullptr, nullptr, nullptr, true);
}

TEST(MapDirections, OppositeDirection) {
    // The inputs are held as int so that values outside the enumeration can be listed too. Those,
    // such as 8, just past the eight real directions, must give NO_DIRECTION.
    const std::pair<int, Direction> cases[] = {
        {UP, DOWN},
        {DOWN, UP},
        {LEFT, RIGHT},
        {RIGHT, LEFT},
        {UP_LEFT, DOWN_RIGHT},
        {DOWN_RIGHT, UP_LEFT},
        {DOWN_LEFT, UP_RIGHT},
        {UP_RIGHT, DOWN_LEFT},
        {NO_DIRECTION, NO_DIRECTION},
        {8, NO_DIRECTION},
        {-2, NO_DIRECTION},
        {100, NO_DIRECTION},
        {-128, NO_DIRECTION},
    };
    for (const auto &[given, expected] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(oppositeDirection(static_cast<Direction>(given)), expected);
    }
}

TEST(MapDirections, NeighbourTablesMatchTheirDirections) {
    // Cardinal directions first, each the mirror of its opposite, y downward.
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        SCOPED_TRACE(dir);
        const int16_t dx = nbDirs[dir][0];
        const int16_t dy = nbDirs[dir][1];
        // Checks both ways at once: directions 0 to 3 have a zero offset on some axis, while 4 and
        // up move on both axes.
        EXPECT_EQ(dir < 4, dx == 0 || dy == 0);
        // The result is used as an index into nbDirs, so it must be a real direction for every dir
        // in the loop.
        const Direction opposite = oppositeDirection(static_cast<Direction>(dir));
        EXPECT_EQ(nbDirs[opposite][0], -dx);
        EXPECT_EQ(nbDirs[opposite][1], -dy);
    }
    // The loop above would still pass if UP and DOWN traded offsets, because they would remain
    // mirror images. These checks fix the actual signs.
    EXPECT_EQ(nbDirs[UP][1], -1);
    EXPECT_EQ(nbDirs[DOWN][1], 1);
    EXPECT_EQ(nbDirs[LEFT][0], -1);
    EXPECT_EQ(nbDirs[RIGHT][0], 1);
    EXPECT_EQ(nbDirs[UP_LEFT][0], -1);
    EXPECT_EQ(nbDirs[UP_LEFT][1], -1);
    EXPECT_EQ(nbDirs[DOWN_LEFT][0], -1);
    EXPECT_EQ(nbDirs[DOWN_LEFT][1], 1);
    EXPECT_EQ(nbDirs[UP_RIGHT][0], 1);
    EXPECT_EQ(nbDirs[UP_RIGHT][1], -1);
}

TEST(MapDirections, CircularTableWalksAroundTheCell) {
    std::set<std::pair<int, int>> seen;
    std::set<std::pair<int, int>> neighbours;
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        seen.insert({cDirs[dir][0], cDirs[dir][1]});
        neighbours.insert({nbDirs[dir][0], nbDirs[dir][1]});
        // Each step of the walk moves to an adjacent neighbour, wrapping around.
        const int next = (dir + 1) % DIRECTION_COUNT;
        // The sum of the two axis changes may be at most 1: (0, 1) to (1, 1) gives 1, while
        // cutting the corner from (0, 1) to (1, 0) gives 2 and fails. A repeated entry would give
        // 0 and pass here, but the size check below catches it.
        EXPECT_LE(std::abs(cDirs[next][0] - cDirs[dir][0]) + std::abs(cDirs[next][1] - cDirs[dir][1]), 1) << dir;
    }
    EXPECT_EQ(seen, neighbours);
    EXPECT_EQ(seen.size(), 8u);
    // It starts below the cell and turns toward the lower right.
    EXPECT_EQ(cDirs[0][0], 0);
    // The set comparison ignores order and the step check accepts either rotation, so only these
    // first two entries fix the start and the turning direction.
    EXPECT_EQ(cDirs[0][1], 1);
    EXPECT_EQ(cDirs[1][0], 1);
    EXPECT_EQ(cDirs[1][1], 1);
}

TEST(MapBounds, IsInMap) {
    struct Case {
        int16_t x, y;
        bool inside;
    };
    // Valid x runs from 0 to 78 and valid y from 0 to 28, so 79 and 29 are the first values
    // outside. The last row uses the smallest int16_t.
    const Case cases[] = {
        {0, 0, true},   {78, 28, true},  {78, 0, true},  {0, 28, true},  {-1, 0, false},
        {0, -1, false}, {79, 0, false},  {0, 29, false}, {79, 29, false}, {-32768, 5, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isInMap(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(MapCellFlags, PermanentFlagsSurviveAndTransientOnesDoNot) {
    // Flags are tested one at a time because the AND with a combined mask would be nonzero as soon
    // as a single one of them was permanent.
    for (uint32_t flag : {DISCOVERED, HAS_DORMANT_MONSTER, HAS_ITEM, HAS_STAIRS, MAGIC_MAPPED,
                          PRESSURE_PLATE_DEPRESSED, KNOWN_TRAP_FREE, IMPREGNABLE, IN_ROOM_MACHINE}) {
        EXPECT_TRUE(PERMANENT_CELL_FLAGS & flag) << flag;
    }
    for (uint32_t flag : {VISIBLE, HAS_PLAYER, HAS_MONSTER, IN_FIELD_OF_VIEW, WAS_VISIBLE, IN_SHADOW,
                          CLAIRVOYANT_VISIBLE, CAUGHT_FIRE_THIS_TURN, IN_PATH, IS_POWERED, COLORS_DANCE,
                          TELEPATHIC_VISIBLE}) {
        EXPECT_FALSE(PERMANENT_CELL_FLAGS & flag) << flag;
    }
}

} // namespace
