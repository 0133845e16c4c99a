// The autogenerator catalog checked as a table: every row as designed, every
// tile, feature and machine it names existing, its tiles in their layers,
// its depths ordered, every row able to place something somewhere, and
// every machine it builds a flavour blueprint of weight 0 that may be built
// at all the depths the row runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "data/blueprint_catalog.h"
#include "data/dungeon_feature_ids.h"
#include "data/machine_catalog_checks.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"

namespace {

// terrain, layer, feature, machine, dungeon and liquid tiles required, depths,
// frequency, intercept, slope, maximum.
const std::array<AutoGenerator, AUTOGENERATOR_CATALOG_SIZE> designedAutoGenerators = {{
    {NOTHING,               DUNGEON_LAYER, DF_GRANITE_COLUMN,     0,  FLOOR, NOTHING,    1,  40, 60,  100,  0,      4},
    {NOTHING,               DUNGEON_LAYER, DF_CRYSTAL_WALL,       0,  WALL,  NOTHING,    14, 40, 15,  -325, 25,     5},
    {NOTHING,               DUNGEON_LAYER, DF_LUMINESCENT_FUNGUS, 0,  FLOOR, NOTHING,    7,  40, 15,  -300, 70,    14},
    {NOTHING,               DUNGEON_LAYER, DF_GRASS,              0,  FLOOR, NOTHING,    0,  10, 0,   1000, -80,   10},
    {NOTHING,               DUNGEON_LAYER, DF_DEAD_GRASS,         0,  FLOOR, NOTHING,    4,  9,  0,   -200, 80,    10},
    {NOTHING,               DUNGEON_LAYER, DF_DEAD_GRASS,         0,  FLOOR, NOTHING,    9,  14, 0,   1200, -80,   10},
    {NOTHING,               DUNGEON_LAYER, DF_BONES,              0,  FLOOR, NOTHING,    12, 39, 30,  0,    0,      4},
    {NOTHING,               DUNGEON_LAYER, DF_RUBBLE,             0,  FLOOR, NOTHING,    0,  39, 30,  0,    0,      4},
    {NOTHING,               DUNGEON_LAYER, DF_FOLIAGE,            0,  FLOOR, NOTHING,    0,  8,  15,  1000, -333,  10},
    {NOTHING,               DUNGEON_LAYER, DF_FUNGUS_FOREST,      0,  FLOOR, NOTHING,    13, 40, 30,  -600, 50,    12},
    {NOTHING,               DUNGEON_LAYER, DF_BUILD_ALGAE_WELL,   0,  FLOOR, DEEP_WATER, 10, 40, 50,  0,    0,      2},
    {STATUE,                DUNGEON_LAYER, DF_NONE,               0,  WALL,  NOTHING,    6,  39, 5,   -100, 35,     3},
    {STATUE,                DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    10, 39, 50,  0,    0,      3},
    {WALL_TORCH,            DUNGEON_LAYER, DF_NONE,               0,  WALL,  NOTHING,    6,  39, 5,   -200, 70,    12},
    {CAUSTIC_TRAP,          DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    2,  4,  20,  0,    0,      1},
    {NET_TRAP,              DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    2,  5,  20,  0,    0,      1},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               67, FLOOR, NOTHING,    2,  6,  20,  0,    0,      1},
    {ALARM_TRAP,            DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    4,  7,  20,  0,    0,      1},
    {CONFUSION_TRAP,        DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    2,  10, 20,  0,    0,      1},
    {FIRE_TRAP,             DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    4,  12, 20,  0,    0,      1},
    {FLOOD_TRAP,            DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    10, 14, 20,  0,    0,      1},
    {CAUSTIC_TRAP_HIDDEN,   DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    5,  39, 20,  100,  0,      3},
    {NET_TRAP_HIDDEN,       DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    6,  39, 20,  100,  0,      3},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               68, FLOOR, NOTHING,    7,  39, 20,  100,  0,      3},
    {ALARM_TRAP_HIDDEN,     DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    8,  39, 20,  100,  0,      2},
    {TRAPDOOR_HIDDEN,       DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    9,  39, 20,  100,  0,      2},
    {CONFUSION_TRAP_HIDDEN, DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    11, 39, 20,  100,  0,      3},
    {FIRE_TRAP_HIDDEN,      DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    13, 39, 20,  100,  0,      3},
    {FLOOD_TRAP_HIDDEN,     DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    15, 39, 20,  100,  0,      3},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               61, FLOOR, NOTHING,    1,  39, 30,  0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_SUNLIGHT,           0,  FLOOR, NOTHING,    0,  5,  15,  500,  -150,  10},
    {NOTHING,               DUNGEON_LAYER, DF_DARKNESS,           0,  FLOOR, NOTHING,    1,  15, 15,  500,  -50,   10},
    {STEAM_VENT,            DUNGEON_LAYER, DF_NONE,               0,  FLOOR, NOTHING,    16, 39, 30,  100,  0,      3},
    {CRYSTAL_WALL,          DUNGEON_LAYER, DF_NONE,               0,  WALL,  NOTHING,    40, 40, 100, 0,    0,    600},
    {CAUSTIC_DEWAR,         DUNGEON_LAYER, DF_CARPET_AREA,        0,  FLOOR, NOTHING,    8,  39, 2,   0,    0,      2},
    {CONFUSION_DEWAR,       DUNGEON_LAYER, DF_CARPET_AREA,        0,  FLOOR, NOTHING,    8,  39, 2,   0,    0,      2},
    {PARALYSIS_DEWAR,       DUNGEON_LAYER, DF_CARPET_AREA,        0,  FLOOR, NOTHING,    8,  39, 2,   0,    0,      2},
    {METHANE_DEWAR,         DUNGEON_LAYER, DF_CARPET_AREA,        0,  FLOOR, NOTHING,    8,  39, 2,   0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_LUMINESCENT_FUNGUS, 0,  FLOOR, NOTHING,    40, 40, 100, 0,    0,    200},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               58, FLOOR, NOTHING,    1,  30, 25,  140,  -10,    3},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               59, FLOOR, NOTHING,    5,  26, 7,   0,    0,      1},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               60, FLOOR, NOTHING,    1,  5,  15,  0,    0,      1},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               63, FLOOR, NOTHING,    10, 40, 15,  0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               64, FLOOR, NOTHING,    7,  40, 12,  0,    0,      5},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               65, FLOOR, NOTHING,    5,  39, 6,   0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               66, FLOOR, NOTHING,    5,  39, 6,   0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               69, FLOOR, NOTHING,    6,  39, 15,  0,    0,      3},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               71, FLOOR, NOTHING,    12, 39, 10,  0,    0,      2},
    {NOTHING,               DUNGEON_LAYER, DF_NONE,               70, FLOOR, NOTHING,    12, 39, 12,  0,    0,      3},
}};

// Lowest blueprint number an autogenerator may name. The blueprint test holds the same boundary as
// FIRST_FLAVOR, so a row inserted before it in the blueprint catalog means changing both.
constexpr int FIRST_FLAVOR_BLUEPRINT = 58;

// Compares the catalog with the table above field by field, in the same row order. The expected
// array has the catalog's size, so a row too many does not compile, while a row too few is filled
// with defaults and compared as such. A row inserted in the middle of only one table shifts all
// the later comparisons.
TEST(AutoGeneratorCatalog, EveryRowIsAsDesigned) {
    for (int row = 0; row < AUTOGENERATOR_CATALOG_SIZE; ++row) {
        SCOPED_TRACE("autogenerator " + std::to_string(row));
        const AutoGenerator &actual = autoGeneratorCatalog[row];
        const AutoGenerator &expected = designedAutoGenerators[row];
        EXPECT_EQ(actual.terrain, expected.terrain);
        EXPECT_EQ(actual.layer, expected.layer);
        EXPECT_EQ(actual.DFType, expected.DFType);
        EXPECT_EQ(actual.machine, expected.machine);
        EXPECT_EQ(actual.requiredDungeonFoundationType, expected.requiredDungeonFoundationType);
        EXPECT_EQ(actual.requiredLiquidFoundationType, expected.requiredLiquidFoundationType);
        EXPECT_EQ(actual.minDepth, expected.minDepth);
        EXPECT_EQ(actual.maxDepth, expected.maxDepth);
        EXPECT_EQ(actual.frequency, expected.frequency);
        EXPECT_EQ(actual.minNumberIntercept, expected.minNumberIntercept);
        EXPECT_EQ(actual.minNumberSlope, expected.minNumberSlope);
        EXPECT_EQ(actual.maxNumber, expected.maxNumber);
    }
}

// Checks rules that hold for any row, whatever the design says. The terrain, feature and machine
// numbers index other catalogs, so each is held at or above zero and below its catalog's size.
TEST(AutoGeneratorCatalog, EveryReferenceExistsAndEveryRangeIsOrdered) {
    for (int row = 0; row < AUTOGENERATOR_CATALOG_SIZE; ++row) {
        SCOPED_TRACE("autogenerator " + std::to_string(row));
        const AutoGenerator &a = autoGeneratorCatalog[row];
        EXPECT_GE(a.terrain, 0);
        EXPECT_LT(a.terrain, NUMBER_TILETYPES);
        EXPECT_GE(a.layer, 0);
        EXPECT_LT(a.layer, NUMBER_TERRAIN_LAYERS);
        // Gas is a valid layer number, so the range check above would let it through; a row may
        // not place its terrain there.
        EXPECT_NE(a.layer, GAS_LAYER);
        EXPECT_TRUE(layerFitsTile(a.terrain, a.layer));
        EXPECT_GE(a.DFType, 0);
        EXPECT_LT(a.DFType, NUMBER_DUNGEON_FEATURES);
        // Machine 0 means that the row builds none, and blueprint row 0 is the empty one, so zero
        // is accepted here.
        EXPECT_GE(a.machine, 0);
        EXPECT_LT(a.machine, BLUEPRINT_CATALOG_SIZE);
        // The required tiles are those of the layers they are asked of.
        EXPECT_GT(a.requiredDungeonFoundationType, NOTHING);
        EXPECT_LT(a.requiredDungeonFoundationType, NUMBER_TILETYPES);
        EXPECT_TRUE(layerFitsTile(a.requiredDungeonFoundationType, DUNGEON_LAYER));
        // Unlike the dungeon tile, which has to be a real one, the liquid tile may be NOTHING. The
        // algae well is the one row of the table that asks for a liquid, DEEP_WATER.
        EXPECT_GE(a.requiredLiquidFoundationType, NOTHING);
        EXPECT_LT(a.requiredLiquidFoundationType, NUMBER_TILETYPES);
        EXPECT_TRUE(layerFitsTile(a.requiredLiquidFoundationType, LIQUID_LAYER));
        // Depth 0 is accepted here, whereas blueprints start at 1. A row that builds a machine is
        // held to its blueprint's range further down, so such a row cannot start at 0.
        EXPECT_GE(a.minDepth, 0);
        EXPECT_LE(a.minDepth, a.maxDepth);
        EXPECT_LE(a.maxDepth, 40);
        EXPECT_GE(a.frequency, 0);
        EXPECT_LE(a.frequency, 100);
        // The maximum caps the number placed. With a maximum of 0 the floor min(..., 0) would be 0
        // at every depth, and the row could place nothing.
        EXPECT_GE(a.maxNumber, 1);
        // A row places terrain or a feature, or builds a machine, never both.
        EXPECT_TRUE(a.terrain != NOTHING || a.DFType != DF_NONE || a.machine != 0);
        // The check above asks for at least one thing to place; this one rules out a machine
        // together with terrain or a feature. Terrain and a feature may still go together, as in
        // the dewar rows with their carpet.
        if (a.machine != 0) {
            EXPECT_EQ(a.terrain, NOTHING);
            EXPECT_EQ(a.DFType, DF_NONE);
        }
        // The layer has no meaning without terrain, so it is held to one fixed value and rows stay
        // comparable.
        if (a.terrain == NOTHING) {
            EXPECT_EQ(a.layer, DUNGEON_LAYER);
        }
    }
}

// A row with frequency 0 places only its floor, min((intercept + depth *
// slope) / 100, maximum): somewhere in its depths that must come to one.
TEST(AutoGeneratorCatalog, EveryRowPlacesSomethingAtSomeDepth) {
    for (int row = 0; row < AUTOGENERATOR_CATALOG_SIZE; ++row) {
        const AutoGenerator &a = autoGeneratorCatalog[row];
        // A positive frequency is enough by itself, since such a row can place something beyond
        // its floor. The loop below then does not run.
        bool places = a.frequency > 0;
        // Stops at the first depth that works. The first dead grass row gives (-200 + 4 * 80) /
        // 100 = 120 / 100 = 1 at its first depth, 4, and passes there.
        for (int depth = a.minDepth; depth <= a.maxDepth && !places; ++depth) {
            // Integer division, so a sum of 99 still counts as nothing. The maximum can be left
            // out, because the test above holds it at 1 or more and it cannot push a floor of 1
            // below 1.
            places = (a.minNumberIntercept + depth * a.minNumberSlope) / 100 >= 1;
        }
        EXPECT_TRUE(places) << "autogenerator " << row;
    }
}

// Follows each machine row into the blueprint catalog and then goes the other way, from the
// blueprints back to the rows, so that neither table can gain an entry the other does not know.
TEST(AutoGeneratorCatalog, MachinesAreFlavourBlueprintsBuiltOnlyOnRequest) {
    int machines = 0;
    for (int row = 0; row < AUTOGENERATOR_CATALOG_SIZE; ++row) {
        const AutoGenerator &a = autoGeneratorCatalog[row];
        if (a.machine == 0) continue;
        SCOPED_TRACE("autogenerator " + std::to_string(row));
        ++machines;
        const Blueprint &blueprint = blueprintCatalog[a.machine];
        // Numbers below this belong to reward rooms, the amulet's altar, vestibules and key
        // guards, which are reached in other ways.
        EXPECT_GE(a.machine, FIRST_FLAVOR_BLUEPRINT);
        // Weight 0 keeps a blueprint out of the random choice. With a positive weight it could
        // turn up there as well as through its autogenerator row.
        EXPECT_EQ(blueprint.frequency, 0) << "only the autogenerator builds it";
        EXPECT_GE(blueprint.featureCount, 1);
        // These flags mark the roles that other machines rely on: a reward room, a guard for a
        // door, a holder for an item handed over. An autogenerator row has no door or item to
        // give.
        EXPECT_EQ(blueprint.flags & (BP_REWARD | BP_VESTIBULE | BP_ADOPTS_ITEM), 0u);
        // The blueprint's depths must enclose the row's. Blueprint 65 shows a tight fit: its row
        // runs from 5 to 39 and the blueprint from 1 to 39, so raising the row's end to 40 would
        // fail here.
        EXPECT_LE(blueprint.depthRange[0], a.minDepth);
        EXPECT_GE(blueprint.depthRange[1], a.maxDepth);
    }
    // Blueprints 58 to 71 are fourteen, less 62 thirteen. As the loop below finds a row for each
    // of those, thirteen machine rows also means that none is named twice. Adding a row for a
    // flavour machine means changing this count.
    EXPECT_EQ(machines, 13);
    // Every flavour blueprint but the goblin camp's litter (built around its
    // horde) has an autogenerator.
    for (int bp = FIRST_FLAVOR_BLUEPRINT; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        // Starts out true for the one exception, and the loop over the rows can only turn false
        // into true.
        bool built = bp == 62;
        for (const AutoGenerator &a : autoGeneratorCatalog) built |= a.machine == bp;
        EXPECT_TRUE(built) << "blueprint " << bp;
    }
}

} // namespace
