// The dungeon-feature catalog: every row points at real tiles, layers and
// features, chains of subsequent features end, texts fit, and a few rows
// that the game leans on hold what they should.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/colors.h"
#include "dungeon/features.h"
#include "dungeon/map.h"

namespace {

// The expected count of 219 is written out, so adding or removing a catalog row means changing
// this number too. Row zero must stay empty because DF_NONE doubles as the end mark of a chain of
// subsequent features.
TEST(FeatureCatalog, HasOneRowPerFeatureAndRowZeroIsEmpty) {
    EXPECT_EQ(sizeof(dungeonFeatureCatalog) / sizeof(dungeonFeatureCatalog[0]), 219u);
    const DungeonFeature &none = dungeonFeatureCatalog[DF_NONE];
    EXPECT_EQ(none.tile, NOTHING);
    EXPECT_EQ(none.subsequentDF, DF_NONE);
    EXPECT_EQ(none.flags, 0u);
    EXPECT_STREQ(none.description, "");
}

TEST(FeatureCatalog, EveryIndexInARowIsValid) {
    // Starts at 1 because row zero has its own test above.
    for (int i = 1; i < NUMBER_DUNGEON_FEATURES; i++) {
        SCOPED_TRACE(i);
        const DungeonFeature &feat = dungeonFeatureCatalog[i];
        EXPECT_GE(feat.tile, NOTHING);
        EXPECT_LT(feat.tile, NUMBER_TILETYPES);
        EXPECT_GE(feat.layer, DUNGEON_LAYER);
        EXPECT_LT(feat.layer, NUMBER_TERRAIN_LAYERS);
        EXPECT_GE(feat.propagationTerrain, NOTHING);
        EXPECT_LT(feat.propagationTerrain, NUMBER_TILETYPES);
        EXPECT_GE(feat.subsequentDF, DF_NONE);
        EXPECT_LT(feat.subsequentDF, NUMBER_DUNGEON_FEATURES);
        // Catches only a loop of length one; longer loops are left to the chain test below.
        EXPECT_NE(feat.subsequentDF, i) << "a feature must not follow itself";
        // 0x3FF covers bits 0 to 9, so the inverted mask keeps any bit from 0x400 up and the check
        // fails if one is set.
        EXPECT_EQ(feat.flags & ~0x3FFu, 0u) << "only the ten feature flags";
        EXPECT_LT(std::strlen(feat.description), 78u) << "descriptions fit one message line";
        // Unlike the other fields, this one changes while the game runs: spawning a feature can
        // set it. The catalog has to start with it clear, or a message would be held back before
        // it was ever shown.
        EXPECT_FALSE(feat.messageDisplayed);
        if (feat.flashColor) {
            EXPECT_GT(feat.effectRadius, 0) << "a flash needs a radius";
        }
        // For gas the start value is a volume, not a chance, so zero would lay a gas tile with no
        // gas in it. Rows whose tile is NOTHING are exempt.
        if (feat.layer == GAS_LAYER && feat.tile != NOTHING) {
            EXPECT_GT(feat.startProbability, 0) << "a gas feature adds some volume";
        }
    }
}

TEST(FeatureCatalog, ChainsOfSubsequentFeaturesEnd) {
    for (int i = 1; i < NUMBER_DUNGEON_FEATURES; i++) {
        int steps = 0;
        DungeonFeatureIndex next = dungeonFeatureCatalog[i].subsequentDF;
        // A chain that ends cannot visit more rows than the catalog has, so passing that many
        // steps proves a loop. Two rows that follow each other would keep the walk going until the
        // step limit stops it, with next still a real feature, and the check after the loop then
        // fails.
        while (next != DF_NONE && steps <= NUMBER_DUNGEON_FEATURES) {
            next = dungeonFeatureCatalog[next].subsequentDF;
            steps++;
        }
        EXPECT_EQ(next, DF_NONE) << "row " << i << " chains forever";
    }
}

TEST(FeatureCatalog, TilesNameRealFeatures) {
    for (int t = 0; t < NUMBER_TILETYPES; t++) {
        SCOPED_TRACE(t);
        const TileType &tile = tileCatalog[t];
        // DF_NONE is allowed here and means that the tile has no such feature.
        for (DungeonFeatureIndex feature : {tile.fireType, tile.discoverType, tile.promoteType}) {
            EXPECT_GE(feature, DF_NONE);
            EXPECT_LT(feature, NUMBER_DUNGEON_FEATURES);
        }
    }
}

// One expected catalog row. The cases below fill it by position, so moving or inserting a field
// means reordering every case.
struct RowCase {
    const char *name;
    DungeonFeatureIndex feature;
    TileTypeIndex tile;
    TerrainLayer layer;
    int16_t start;
    int16_t decrement;
    uint32_t flags;
    int32_t flare;
    // Compared as a pointer: the row must refer to this very Color object, and another colour with
    // equal components would not do.
    const Color *flash;
    int16_t radius;
    // Matches propagationTerrain. Among the cases only the freeze row names a tile, DEEP_WATER,
    // since ice spreads through water.
    TileTypeIndex along;
    DungeonFeatureIndex then;
    const char *description;
};

class FeatureRows : public ::testing::TestWithParam<RowCase> {};

// Every check is an EXPECT, so a wrong row reports all its differing fields in one run.
// messageDisplayed is left out because it is running state, not catalog data.
TEST_P(FeatureRows, HoldTheirValues) {
    const RowCase &row = GetParam();
    const DungeonFeature &feat = dungeonFeatureCatalog[row.feature];
    EXPECT_EQ(feat.tile, row.tile);
    EXPECT_EQ(feat.layer, row.layer);
    EXPECT_EQ(feat.startProbability, row.start);
    EXPECT_EQ(feat.probabilityDecrement, row.decrement);
    EXPECT_EQ(feat.flags, row.flags);
    EXPECT_EQ(feat.lightFlare, row.flare);
    EXPECT_EQ(feat.flashColor, row.flash);
    EXPECT_EQ(feat.effectRadius, row.radius);
    EXPECT_EQ(feat.propagationTerrain, row.along);
    EXPECT_EQ(feat.subsequentDF, row.then);
    EXPECT_STREQ(feat.description, row.description);
}

INSTANTIATE_TEST_SUITE_P(
    Telling, FeatureRows,
    ::testing::Values(
        RowCase{"granite", DF_GRANITE_COLUMN, GRANITE, DUNGEON_LAYER, 80, 70, DF_CLEAR_OTHER_LAYERS, 0, nullptr, 0,
                NOTHING, DF_NONE, ""},
        RowCase{"trapdoor", DF_SHOW_TRAPDOOR, TRAPDOOR, LIQUID_LAYER, 0, 0, DF_CLEAR_OTHER_LAYERS, 26, nullptr, 0,
                NOTHING, DF_CHASM_EDGE_HALO, ""},
        RowCase{"dewar", DF_DEWAR_CAUSTIC, CAUSTIC_GAS, GAS_LAYER, 20000, 0, 0, 0, &poisonGasColor, 4, NOTHING,
                DF_DEWAR_GLASS, "the dewar shatters and pressurized caustic gas explodes outward!"},
        RowCase{"flood", DF_FLOOD_SLOSH, SLOSHING_WATER, SURFACE_LAYER, 175, 37, 0, 0, nullptr, 0, NOTHING, DF_NONE,
                "the area is flooded as water rises through imperceptible holes in the ground."},
        RowCase{"alarm", DF_ALARM, NOTHING, DUNGEON_LAYER, 0, 0, DF_AGGRAVATES, 0, nullptr, 39, NOTHING, DF_NONE,
                "a piercing shriek echoes through the nearby rooms!"},
        RowCase{"collapse", DF_FLOOR_COLLAPSE, TRAPDOOR, LIQUID_LAYER, 225, 100,
                DF_SUBSEQUENT_EVERYWHERE | DF_CLEAR_OTHER_LAYERS, 0, nullptr, 0, NOTHING, DF_CHASM_EDGE_HALO, ""},
        RowCase{"lake", DF_DEEP_WATER_LAKE, DEEP_WATER, LIQUID_LAYER, 90, 100,
                DF_SUBSEQUENT_EVERYWHERE | DF_TREAT_AS_BLOCKING | DF_CLEAR_OTHER_LAYERS, 0, nullptr, 0, NOTHING,
                DF_SHALLOW_WATER_SHORE, ""},
        RowCase{"freeze", DF_DEEP_WATER_FREEZE, DEEP_ICE, LIQUID_LAYER, 150, 50, DF_EVACUATE_FIRST, 0, nullptr, 0,
                DEEP_WATER, DF_ALGAE_BLOOM_FREEZE, ""},
        RowCase{"sacrifice", DF_SACRIFICE_ALTAR, SACRIFICE_ALTAR, DUNGEON_LAYER, 0, 0, 0, 0, nullptr, 0, NOTHING,
                DF_NONE, "a demonic presence whispers its demand: \"bring to me the marked sacrifice!\""},
        RowCase{"doors open", DF_OPEN_DOOR, OPEN_DOOR, DUNGEON_LAYER, 0, 0, 0, 0, nullptr, 0, NOTHING, DF_NONE, ""},
        RowCase{"doors close", DF_CLOSED_DOOR, DOOR, DUNGEON_LAYER, 0, 0, 0, 0, nullptr, 0, NOTHING, DF_NONE, ""},
        RowCase{"smoke", DF_SMOKE_AND_EMBERS, PUTRID_SMOKE, GAS_LAYER, 50, 0, 0, 0, nullptr, 0, NOTHING, DF_EMBERS,
                ""}),
    [](const ::testing::TestParamInfo<RowCase> &info) {
        // GoogleTest does not accept spaces in a parameter name, so "doors open" becomes
        // "doors_open". Only spaces are replaced: a new case name may otherwise use just letters,
        // digits and underscores, and must be unique in the suite.
        std::string name = info.param.name;
        for (char &c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

// NOTHING comes back for three different reasons: DF_NONE is the empty row, DF_ALARM is a real row
// that lays no tile, and NUMBER_DUNGEON_FEATURES is one past the last row, where the lookup must
// answer without reading the array.
TEST(FeatureCatalog, TheTileOfAFeatureAndNoneOutsideTheCatalog) {
    EXPECT_EQ(dungeonFeatureTile(DF_SHOW_DOOR), DOOR);
    EXPECT_EQ(dungeonFeatureTile(DF_OPEN_DOOR), OPEN_DOOR);
    EXPECT_EQ(dungeonFeatureTile(DF_NONE), NOTHING);
    EXPECT_EQ(dungeonFeatureTile(DF_ALARM), NOTHING);
    EXPECT_EQ(dungeonFeatureTile(NUMBER_DUNGEON_FEATURES), NOTHING);
}

} // namespace
