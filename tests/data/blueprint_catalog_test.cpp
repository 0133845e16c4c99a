// The blueprint catalog checked as a table: every row as the machines were
// designed (depths, sizes, weights, flags and the features in order), every
// reference a row makes pointing at a real tile, feature, monster, horde or
// item kind, the ranges ordered, and each group of rows (reward rooms,
// vestibules, key guards, flavour) carrying what its role needs for the
// machine builder to make something of it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/blueprint_catalog.h"
#include "data/dungeon_feature_ids.h"
#include "data/dungeon_profile_catalog.h"
#include "data/horde_catalog.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "data/machine_catalog_checks.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"

namespace {

// What a feature is for, as the row summaries name it.
enum FeatureRole { PLAIN, VESTIBULE, ORIGIN_MARKER, EMPTY };
// The two item flags fold into one value: NO_ITEM stands for neither, GENERATED for MF_ITEM alone,
// ADOPTED for MF_ITEM and MF_ADOPT_ITEM together.
enum ItemUse { NO_ITEM, GENERATED, ADOPTED };

// A shortened view of a MachineFeature. It leaves out the layer, personal space, minimum count,
// item category and kind, and most flags. Those are covered by the rule tests further down and,
// for blueprints 1, 16 and 36, by the tests that compare single features closely.
struct ExpectedFeature {
    // VESTIBULE is checked in both directions against MF_VESTIBULE. ORIGIN_MARKER and EMPTY are
    // checked in one direction: a feature so named must look the part, but a PLAIN feature may sit
    // at the origin too.
    FeatureRole role;
    int32_t terrain;
    int32_t featureDF;
    int32_t monster;
    ItemUse item;
    // Says whether the feature asks for a horde, not which one; the horde flags themselves are
    // tested by rule.
    bool horde;
    int16_t low;   // instance count range, when not built on every candidate
    int16_t high;
    // Stands for MF_ALL_CANDIDATES. When it is true, low and high are written as 0 and the row
    // comparison skips them.
    bool everyCandidate;
};

// One designed row. The vector starts with blueprint 1, so blueprint n is found at index n - 1.
struct ExpectedBlueprint {
    std::array<int16_t, 2> depthRange;
    // Smallest and largest interior size. Row 8 has {0, 0}, which is why the range test accepts a
    // size of zero.
    std::array<int16_t, 2> roomSize;
    int16_t frequency;
    // Compared with dungeonProfileType. Rows 13 and 14 have 2 and 3 here, and they are the rows
    // with BP_REDESIGN_INTERIOR; the others have 0.
    int16_t profile;
    uint32_t flags;
    // Holds the non-blank features in catalog order. Row 36 therefore lists seven, although its
    // feature count is 9.
    std::vector<ExpectedFeature> features;
};

// Rows 1-71 as designed.
const std::vector<ExpectedBlueprint> designedBlueprints = {
    // 1
    {{1, 12}, {30, 50}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 3, 3, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 2, 3, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 2
    {{1, 12}, {30, 50}, 15, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 3, 4, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 4, 5, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 3
    {{8, 26}, {20, 40}, 20, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 5, 7, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 4, 6, false},
      {PLAIN, FUNGUS_FOREST, DF_NONE, 0, NO_ITEM, false, 3, 4, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false}}},
    // 4
    {{5, 16}, {10, 30}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 2, 2, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 5
    {{10, 26}, {10, 30}, 30, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 6
    {{13, 26}, {10, 30}, 50, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, COMMUTATION_ALTAR, DF_MAGIC_PIPING, 0, NO_ITEM, false, 2, 2, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 7
    {{13, 26}, {10, 30}, 15, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_REWARD | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, RESURRECTION_ALTAR, DF_TRIGGER_FLOOR_REPEATING, 0, NO_ITEM, false, 1, 1, false},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 8
    {{5, 17}, {0, 0}, 20, 0,
     BP_REWARD | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 2, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 2, false}}},
    // 9
    {{5, 26}, {30, 80}, 4, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, VOMIT, DF_NONE, 0, NO_ITEM, true, 2, 2, false},
      {PLAIN, MANACLE_UP, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, MANACLE_LEFT, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, NOTHING, DF_VOMIT, 0, NO_ITEM, false, 2, 3, false}}},
    // 10
    {{5, 26}, {30, 80}, 4, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, MONSTER_CAGE_LOCKED, DF_NONE, 0, NO_ITEM, true, 3, 5, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 3, 5, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 5, false}}},
    // 11
    {{10, 26}, {50, 80}, 3, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_REWARD | BP_ROOM,
     {{PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, true, 1, 2, false},
      {PLAIN, MONSTER_CAGE_LOCKED, DF_AMBIENT_BLOOD, 0, NO_ITEM, true, 2, 4, false},
      {PLAIN, COFFIN_CLOSED, DF_TRIGGER_AREA, MK_VAMPIRE, GENERATED, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 1, false}}},
    // 12
    {{8, 26}, {30, 50}, 10, 0,
     BP_REWARD | BP_ROOM,
     {{PLAIN, ALTAR_KEYHOLE, DF_LUMINESCENT_FUNGUS, 0, GENERATED, false, 1, 1, false},
      {PLAIN, STONE_ARCHWAY, DF_LUMINESCENT_FUNGUS, 0, NO_ITEM, true, 1, 1, false}}},
    // 13
    {{5, 15}, {100, 200}, 15, 2,
     BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     {{PLAIN, MUD_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ANIMAL_SKIN_DOORWAY, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MUD_WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, PEDESTAL, DF_NONE, MK_GOBLIN_WARLORD, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, MK_GOBLIN_WARLORD, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, NO_ITEM, true, 5, 8, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 3, false},
      {PLAIN, NOTHING, DF_HAY, 0, NO_ITEM, false, 10, 15, false},
      {PLAIN, NOTHING, DF_JUNK, 0, NO_ITEM, false, 7, 12, false}}},
    // 14
    {{10, 23}, {100, 200}, 15, 3,
     BP_REWARD | BP_MAXIMIZE_INTERIOR | BP_ROOM | BP_REDESIGN_INTERIOR,
     {{PLAIN, MARBLE_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, CRYSTAL_WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, PEDESTAL, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 30, 35, false},
      {PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 3, 5, false},
      {PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 10, 15, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 4, 6, false},
      {PLAIN, NOTHING, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 0, 2, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 3, false}}},
    // 15
    {{10, 26}, {35, 40}, 0, 0,
     BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     {{PLAIN, ITEM_LIFT_TRIGGER_FLOOR, DF_LUMINESCENT_FUNGUS, 0, GENERATED, false, 1, 1, false},
      {PLAIN, FUNGUS_FOREST, DF_NONE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, STATUE_SHATTER_DORMANT, DF_NONE, MK_WARDEN_OF_YENDOR, NO_ITEM, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 16
    {{1, 26}, {1, 1}, 150, 0,
     BP_VESTIBULE,
     {{PLAIN, LOCKED_DOOR, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 17
    {{2, 26}, {1, 1}, 1, 0,
     BP_VESTIBULE,
     {{PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 18
    {{4, 26}, {1, 1}, 8, 0,
     BP_VESTIBULE,
     {{PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 19
    {{1, 6}, {1, 1}, 10, 0,
     BP_VESTIBULE,
     {{PLAIN, WOODEN_BARRICADE, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 20
    {{1, 26}, {1, 1}, 6, 0,
     BP_VESTIBULE,
     {{PLAIN, STATUE_CONNECTING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 21
    {{5, 26}, {2, 2}, 6, 0,
     BP_VESTIBULE,
     {{PLAIN, STATUE_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 22
    {{1, 4}, {70, 70}, 8, 0,
     BP_VESTIBULE,
     {{PLAIN, PRESSURE_PLATE, DF_FLOOR_COLLAPSE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 23
    {{1, 26}, {30, 60}, 8, 0,
     BP_VESTIBULE | BP_OPEN_INTERIOR | BP_NO_INTERIOR_MARK,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 60, 60, false}}},
    // 24
    {{5, 26}, {15, 30}, 8, 0,
     BP_VESTIBULE | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, MK_MIRRORED_TOTEM, NO_ITEM, false, 1, 1, false}}},
    // 25
    {{6, 26}, {25, 25}, 8, 0,
     BP_VESTIBULE | BP_OPEN_INTERIOR,
     {{PLAIN, DOOR, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 1, 1, false},
      {PLAIN, DOOR, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 10, 10, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 26
    {{1, 26}, {30, 50}, 35, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_IMPREGNABLE | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, WALL, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {VESTIBULE, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, GENERATED, false, 1, 2, false},
      {PLAIN, ALTAR_CAGE_OPEN, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 1, 3, false}}},
    // 27
    {{1, 26}, {15, 100}, 1, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 28
    {{1, 4}, {70, 80}, 8, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR_CAGE_RETRACTABLE, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, PRESSURE_PLATE, DF_FLOOR_COLLAPSE, 0, NO_ITEM, false, 1, 1, false}}},
    // 29
    {{1, 8}, {30, 70}, 7, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CRACKING_WALL_DORMANT, DF_NONE, MK_RAT, NO_ITEM, false, 10, 20, false}}},
    // 30
    {{3, 10}, {80, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_SURROUND_WOODEN_BARRICADE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, GRASS, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 4, 4, false},
      {PLAIN, FIRE_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CAUSTIC_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 3, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 2, 2, false}}},
    // 31
    {{3, 26}, {80, 180}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, FLOOR_ALT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_FLOOD_WATER_POOL, 0, NO_ITEM, true, 2, 4, false},
      {PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false}}},
    // 32
    {{4, 26}, {80, 180}, 6, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_BLOCKERS | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FIRE_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 40, 60, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, true, 4, 4, false},
      {PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false}}},
    // 33
    {{3, 26}, {15, 20}, 10, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR, DF_LUMINESCENT_FUNGUS, 0, ADOPTED, true, 1, 1, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 34
    {{1, 26}, {45, 65}, 13, 0,
     BP_ADOPTS_ITEM | BP_TREAT_AS_BLOCKING,
     {{PLAIN, FLOOR_ALT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH_RETRACTING, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_CRUMBLING_GROUND_DORMANT, 0, NO_ITEM, false, 3, 3, false}}},
    // 35
    {{1, 26}, {30, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 30, 40, false},
      {PLAIN, SECRET_DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 36
    {{1, 13}, {75, 120}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 120, 120, false},
      {PLAIN, MACHINE_CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 37
    {{7, 26}, {55, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, MK_SPIDER, ADOPTED, false, 1, 1, false},
      {PLAIN, WALL_TORCH, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 120, 120, false},
      {PLAIN, MACHINE_CHASM, DF_MACHINE_CHASM_EDGE, 0, NO_ITEM, false, 0, 0, true}}},
    // 38
    {{3, 13}, {75, 120}, 7, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, LAVA, DF_NONE, 0, NO_ITEM, false, 60, 60, false},
      {PLAIN, LAVA_RETRACTABLE, DF_LAVA_RETRACTABLE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 39
    {{3, 13}, {40, 60}, 3, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_OPEN_INTERIOR | BP_TREAT_AS_BLOCKING,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, LAVA, DF_NONE, 0, NO_ITEM, false, 60, 60, false},
      {PLAIN, LAVA_RETRACTABLE, DF_LAVA_RETRACTABLE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 40
    {{4, 26}, {35, 60}, 7, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, CAUSTIC_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, TRAPDOOR_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, 0, GENERATED, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, PORTCULLIS_SITE, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 41
    {{7, 26}, {80, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, METHANE_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, FALLING_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 42
    {{1, 7}, {40, 110}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH_RETRACTING, DF_SMALL_DEAD_GRASS, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_DEAD_FOLIAGE, 0, NO_ITEM, false, 2, 3, false},
      {PLAIN, FOLIAGE, DF_NONE, 0, NO_ITEM, false, 1, 4, false},
      {PLAIN, GRASS, DF_NONE, 0, NO_ITEM, false, 10, 25, false},
      {PLAIN, DEAD_GRASS, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, FALLING_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 43
    {{10, 26}, {35, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 3, 5, false}}},
    // 44
    {{4, 26}, {35, 70}, 8, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, FLOOD_TRAP, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 45
    {{6, 26}, {50, 95}, 10, 0,
     BP_ADOPTS_ITEM | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_STONE_GUARDIAN, NO_ITEM, false, 3, 6, false},
      {PLAIN, NOTHING, DF_NONE, MK_WINGED_GUARDIAN, NO_ITEM, false, 1, 2, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 10, 15, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 46
    {{4, 26}, {85, 100}, 5, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, MK_STONE_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, ALTAR, DF_GLYPH_CIRCLE, MK_WINGED_GUARDIAN, ADOPTED, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 3, 5, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, WALL, DF_NONE, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 47
    {{4, 26}, {20, 60}, 12, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 4, false},
      {EMPTY, NOTHING, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, SACRIFICE_ALTAR_DORMANT, DF_TRIGGER_AREA, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, SACRIFICE_CAGE_DORMANT, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DEMONIC_STATUE, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE_SHATTER_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false}}},
    // 48
    {{12, 26}, {50, 100}, 0, 0,
     BP_ADOPTS_ITEM | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_GLYPH_CIRCLE, MK_ELDRITCH_TOTEM, NO_ITEM, false, 1, 1, false}}},
    // 49
    {{5, 26}, {60, 100}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_GLYPH_CIRCLE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_MIRRORED_TOTEM, NO_ITEM, false, 1, 1, false},
      {ORIGIN_MARKER, NOTHING, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, MAGIC_GLYPH, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 50
    {{12, 26}, {7, 7}, 7, 0,
     BP_ADOPTS_ITEM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, MONSTER_WALL_DORMANT, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 5, 8, false}}},
    // 51
    {{12, 26}, {40, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 5, 5, false},
      {PLAIN, ALTAR_SWITCH, DF_SWAMP, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BOG_DORMANT, 0, NO_ITEM, true, 3, 4, false}}},
    // 52
    {{6, 26}, {40, 60}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, CARPET, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, CRYSTAL_GLOBE_DARK, DF_NONE, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, ALTAR_CAGE_RETRACTABLE, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TURRET_LEVER, DF_NONE, MK_SPARK_TURRET, NO_ITEM, false, 7, 9, false}}},
    // 53
    {{12, 26}, {60, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, DOOR, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, BRAZIER, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, COFFIN_CLOSED, DF_NONE, MK_ZOMBIE, NO_ITEM, false, 6, 8, false}}},
    // 54
    {{16, 26}, {45, 150}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_ROOM,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, DARKENING_FLOOR_DORMANT, DF_NONE, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, DARKENING_FLOOR_DORMANT, DF_NONE, MK_PHANTOM, NO_ITEM, false, 4, 5, false},
      {PLAIN, HAUNTED_TORCH_DORMANT, DF_NONE, 0, NO_ITEM, false, 5, 10, false}}},
    // 55
    {{8, 26}, {80, 175}, 10, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_INTERIOR | BP_WALL_IN | BP_MAXIMIZE_INTERIOR | BP_ROOM,
     {{PLAIN, ALTAR, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, NOTHING, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 3, 6, false},
      {PLAIN, GRANITE, DF_NONE, 0, NO_ITEM, false, 150, 150, false},
      {PLAIN, GRANITE, DF_TUNNEL_MARKER, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, MONSTER_WALL_CONNECTING_DORMANT, DF_RUBBLE_WAKING, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, HIDDEN_LEVER_WALL, DF_NONE, 0, NO_ITEM, false, 1, 1, false}}},
    // 56
    {{5, 24}, {35, 90}, 10, 0,
     BP_ADOPTS_ITEM | BP_NO_INTERIOR_MARK,
     {{PLAIN, ALTAR_SWITCH, DF_NONE, 0, ADOPTED, false, 1, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 4, 6, false}}},
    // 57
    {{5, 26}, {40, 100}, 18, 0,
     BP_ADOPTS_ITEM | BP_CLEAR_LIQUIDS | BP_WALL_IN | BP_ROOM,
     {{PLAIN, SECRET_DOOR, DF_BONES, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, STATUE, DF_LUMINESCENT_FUNGUS, 0, NO_ITEM, false, 7, 7, false},
      {PLAIN, NOTHING, DF_BONES, 0, ADOPTED, true, 1, 1, false}}},
    // 58
    {{1, 40}, {5, 5}, 0, 0,
     BP_TREAT_AS_BLOCKING,
     {{PLAIN, BLOODWORT_STALK, DF_GRASS, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, NOTHING, DF_BLOODWORT_PODS_GROW_INITIAL, 0, NO_ITEM, false, 1, 1, false}}},
    // 59
    {{1, 40}, {15, 25}, 0, 0,
     BP_CLEAR_INTERIOR | BP_WALL_IN | BP_OPEN_INTERIOR | BP_ROOM,
     {{PLAIN, SACRED_GLYPH, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, BEDROLL, DF_NONE, 0, NO_ITEM, false, 1, 1, false},
      {PLAIN, BONES, DF_NONE, 0, GENERATED, false, 1, 1, false}}},
    // 60
    {{1, 40}, {80, 120}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, FOLIAGE, DF_GRASS, 0, NO_ITEM, false, 3, 4, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, false, 2, 3, false}}},
    // 61
    {{1, 40}, {50, 65}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_SWAMP, 0, NO_ITEM, false, 6, 8, false},
      {PLAIN, NOTHING, DF_DEEP_WATER_LAKE, 0, NO_ITEM, false, 0, 1, false}}},
    // 62
    {{1, 40}, {40, 50}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_HAY, 0, NO_ITEM, false, 1, 3, false},
      {PLAIN, NOTHING, DF_JUNK, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, NOTHING, DF_URINE, 0, NO_ITEM, false, 3, 5, false},
      {PLAIN, NOTHING, DF_VOMIT, 0, NO_ITEM, false, 0, 2, false}}},
    // 63
    {{1, 40}, {80, 120}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_REMNANT, 0, NO_ITEM, false, 6, 8, false},
      {PLAIN, STATUE, DF_NONE, 0, NO_ITEM, false, 3, 5, false}}},
    // 64
    {{1, 40}, {60, 70}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_AMBIENT_BLOOD, 0, NO_ITEM, false, 5, 10, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 4, 8, false},
      {PLAIN, NOTHING, DF_BONES, 0, NO_ITEM, false, 3, 5, false}}},
    // 65
    {{1, 39}, {40, 80}, 0, 0,
     BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_CHASM_CELL, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, NOTHING, DF_STONE_BRIDGE_CELL, 0, NO_ITEM, false, 0, 0, true},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 2, false}}},
    // 66
    {{1, 40}, {40, 80}, 0, 0,
     BP_OPEN_INTERIOR | BP_REQUIRE_BLOCKING | BP_NO_INTERIOR_MARK,
     {{PLAIN, NOTHING, DF_DEEP_WATER_CELL, 0, NO_ITEM, false, 80, 80, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 1, false},
      {PLAIN, TURRET_WALL_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 2, false}}},
    // 67
    {{1, 40}, {35, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, PARALYSIS_TRAP, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 68
    {{1, 40}, {35, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, PARALYSIS_TRAP_HIDDEN, DF_NONE, 0, NO_ITEM, false, 1, 2, false},
      {PLAIN, PARALYSIS_VENT_HIDDEN, DF_NONE, 0, NO_ITEM, false, 3, 4, false}}},
    // 69
    {{1, 40}, {5, 5}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, STATUE_DORMANT, DF_NONE, 0, NO_ITEM, true, 1, 1, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 70
    {{1, 40}, {7, 7}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, MONSTER_WALL_DORMANT, DF_NONE, MK_UNDERWORM, NO_ITEM, false, 1, 3, false},
      {PLAIN, TRIGGER_FLOOR, DF_NONE, 0, NO_ITEM, false, 0, 0, true}}},
    // 71
    {{1, 40}, {40, 40}, 0, 0,
     BP_NO_INTERIOR_MARK,
     {{PLAIN, STATUE, DF_NONE, MK_SENTINEL, NO_ITEM, false, 3, 3, false},
      {PLAIN, NOTHING, DF_ASH, 0, NO_ITEM, false, 2, 3, false}}},
};

// The three constants are the first rows of their groups, and a group ends where the next begins:
// vestibules are 16 to 25, key guards 26 to 57. Inserting a row into one group moves the start of
// each later one.
constexpr int FIRST_VESTIBULE = 16;
constexpr int FIRST_KEY_GUARD = 26;
// The autogenerator test has its own copy of this number, FIRST_FLAVOR_BLUEPRINT, and the two have
// to change together.
constexpr int FIRST_FLAVOR = 58;

// Works out to 0x7FFF, bits 0 to 14. A blueprint flag on bit 15 would be reported as undefined
// until the shift is raised to 16.
constexpr uint32_t DEFINED_BP_FLAGS = (1u << 15) - 1;
// Spelled out flag by flag, so a new MF_ flag has to be added here before a row may use it. The
// range test masks a feature's flags with the complement, and whatever is left over is a bit with
// no meaning.
constexpr uint32_t DEFINED_MF_FLAGS = MF_ITEM | MF_OUTSOURCE_ITEM | MF_VESTIBULE | MF_ADOPT_ITEM
    | MF_NO_THROWN_WEAPON | MF_HORDE | MF_AT_ORIGIN | MF_PERMIT_BLOCKING | MF_TREAT_AS_BLOCKING | MF_NEAR_ORIGIN
    | MF_FAR_FROM_ORIGIN | MF_MONSTER_CARRIES_ITEM | MF_MONSTERS_ASLEEP | MF_MONSTERS_FLEE | MF_ALL_CANDIDATES
    | MF_ALTERNATIVE_A | MF_ALTERNATIVE_B | MF_GOOD_RUNIC | MF_MONSTERS_DORMANT | MF_IN_WALLS
    | MF_ANYWHERE_ON_LEVEL | MF_REPEAT | MF_IMPREGNABLE | MF_IN_VIEW | MF_IN_PASSABLE_VIEW | MF_NOT_IN_HALLWAY
    | MF_NOT_ON_EDGE | MF_SKELETON_KEY | MF_KEY_DISPOSABLE;
// The flags known for items in general. Machines may set far fewer, which is what the next mask is
// for; both are tested, so a failure tells an unknown bit from a known but unwanted one.
constexpr uint32_t DEFINED_ITEM_FLAGS = ITEM_IDENTIFIED | ITEM_EQUIPPED | ITEM_CURSED | ITEM_PROTECTED | ITEM_RUNIC
    | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED | ITEM_CAN_BE_IDENTIFIED | ITEM_FELL_FROM_ABOVE | ITEM_FLAMMABLE
    | ITEM_MAGIC_DETECTED | ITEM_MAX_CHARGES_KNOWN | ITEM_IS_KEY | ITEM_ATTACKS_STAGGER | ITEM_ATTACKS_EXTEND
    | ITEM_ATTACKS_QUICKLY | ITEM_ATTACKS_PENETRATE | ITEM_ATTACKS_ALL_ADJACENT | ITEM_LUNGE_ATTACKS
    | ITEM_SNEAK_ATTACK_BONUS | ITEM_PASS_ATTACKS | ITEM_KIND_AUTO_ID | ITEM_PLAYER_AVOIDS;
// An item a machine makes never starts out cursed, equipped or known.
constexpr uint32_t ITEM_FLAGS_A_MACHINE_MAY_ADD = ITEM_MAX_CHARGES_KNOWN | ITEM_IS_KEY | ITEM_KIND_AUTO_ID
    | ITEM_PLAYER_AVOIDS;
// Bits 0 to 18, nineteen flags. As with the blueprint mask, a further horde flag means widening
// this value.
constexpr uint32_t DEFINED_HORDE_FLAGS = 0x7FFFF;

// Kinds in a single item category; 0 for a mask of several.
int kindsInCategory(int16_t category) {
    // The cases match whole values, not bits. WEAPON alone gives its number of kinds, but WEAPON |
    // ARMOR equals no case and falls through to 0, as does an empty category. The caller uses the
    // result as an exclusive upper bound for itemKind.
    switch (category) {
    case FOOD: return NUMBER_FOOD_KINDS;
    case WEAPON: return NUMBER_WEAPON_KINDS;
    case ARMOR: return NUMBER_ARMOR_KINDS;
    case POTION: return NUMBER_POTION_KINDS;
    case SCROLL: return NUMBER_SCROLL_KINDS;
    case STAFF: return NUMBER_STAFF_KINDS;
    case WAND: return NUMBER_WAND_KINDS;
    case RING: return NUMBER_RING_KINDS;
    case CHARM: return NUMBER_CHARM_KINDS;
    case KEY: return NUMBER_KEY_KINDS;
    // With one kind each, these categories leave 0 as the only kind that can be named.
    case GOLD:
    case AMULET:
    case GEM: return 1;
    // Zero tells the caller that there is no single table of kinds to index, so the feature must
    // leave its kind open with -1.
    default: return 0;
    }
}

// Every field has to be zero, including itemKind, so a feature that sets itemKind to -1 and
// nothing else is not blank. The EMPTY feature of blueprint 47 is not blank either: it places
// nothing, but it carries MF_ALL_CANDIDATES. A field added to MachineFeature has to be added here
// and in expectFeature.
bool isBlank(const MachineFeature &f) {
    return f.featureDF == 0 && f.terrain == 0 && f.layer == 0 && f.instanceCountRange[0] == 0
        && f.instanceCountRange[1] == 0 && f.minimumInstanceCount == 0 && f.itemCategory == 0 && f.itemKind == 0
        && f.monsterID == 0 && f.personalSpace == 0 && f.hordeFlags == 0 && f.itemFlags == 0 && f.flags == 0;
}

// Builds the label for failure messages. The feature comes in as an array index and is printed
// counted from 1, so rowName(36, 0) reads "blueprint 36, feature 1". The default of -1 leaves the
// feature out.
std::string rowName(int bp, int feature = -1) {
    std::string name = "blueprint " + std::to_string(bp);
    if (feature >= 0) name += ", feature " + std::to_string(feature + 1);
    return name;
}

// The features a row uses, blank rows counted in its feature count aside.
std::vector<int> usedFeatures(int bp) {
    // Returns indices into the catalog's feature array, in rising order, not positions in a
    // shortened list, so callers can use them directly. For blueprint 36 the result is 0 to 6 out
    // of a feature count of 9.
    std::vector<int> used;
    const Blueprint &blueprint = blueprintCatalog[bp];
    // Looks no further than the feature count; what lies behind it is tested separately to be
    // blank.
    for (int i = 0; i < blueprint.featureCount; ++i) {
        if (!isBlank(blueprint.feature[i])) used.push_back(i);
    }
    return used;
}

// Every set of features one build may make: all features outside the
// alternative groups, and one feature of each group.
std::vector<std::vector<int>> possibleBuilds(int bp) {
    // Sorts the features into three lists, then forms every pairing of one feature from group A
    // with one from group B. The group test uses the result to check rules that must hold
    // whichever alternatives the builder picks.
    std::vector<int> fixed;
    std::vector<int> groupA;
    std::vector<int> groupB;
    for (int i : usedFeatures(bp)) {
        const uint32_t flags = blueprintCatalog[bp].feature[i].flags;
        // A feature with both flags would land in group A here. The test of the alternative groups
        // forbids that combination, so the order of the two tests does not matter for a valid
        // catalog.
        if (flags & MF_ALTERNATIVE_A) groupA.push_back(i);
        else if (flags & MF_ALTERNATIVE_B) groupB.push_back(i);
        else fixed.push_back(i);
    }
    // An empty group gets the placeholder -1. Without it the nested loops would not run at all,
    // and a blueprint with no alternatives would yield no build instead of one.
    if (groupA.empty()) groupA.push_back(-1);
    if (groupB.empty()) groupB.push_back(-1);
    std::vector<std::vector<int>> builds;
    // The number of builds is the product of the group sizes. Blueprint 36 has features 0 to 4
    // fixed and 5 and 6 in group A, which gives two builds: 0 to 4 with 5, and 0 to 4 with 6.
    for (int a : groupA) {
        for (int b : groupB) {
            // Each build starts from a copy of the fixed features, so the choice made for one does
            // not carry over into the next.
            std::vector<int> build = fixed;
            // The placeholder is skipped here, so that no caller ever uses -1 as a feature index.
            if (a >= 0) build.push_back(a);
            if (b >= 0) build.push_back(b);
            builds.push_back(build);
        }
    }
    return builds;
}

// Whether a horde with all these flags, and without the captive or
// summoned-only flags unless asked for, can be drawn at this depth.
bool hordeExists(uint32_t required, int depth) {
    // Asking for one of these two flags takes it off the forbidden list. A request with
    // HORDE_LEADER_CAPTIVE accepts captives but still refuses hordes that are summoned only; a
    // request with neither refuses both.
    const uint32_t forbidden = (HORDE_LEADER_CAPTIVE | HORDE_SUMMONED_ONLY) & ~required;
    for (const HordeType &horde : hordeCatalog) {
        // The required flags must all be present, while other flags on the horde do no harm unless
        // they are forbidden. A horde of frequency 0 can never be drawn, so it does not count, and
        // both ends of its level range do.
        if (horde.frequency > 0 && (horde.flags & required) == required && !(horde.flags & forbidden)
            && horde.minLevel <= depth && depth <= horde.maxLevel) {
            return true;
        }
    }
    return false;
}

// Whether some blueprint with this flag may be chosen at random at this depth.
bool choosableAt(uint32_t flag, int depth) {
    // Starts at 1, because row 0 is the empty blueprint.
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        const Blueprint &blueprint = blueprintCatalog[bp];
        // A weight of 0 rules a row out even where its flag and depths fit. Blueprint 48 is such a
        // case: it adopts an item at depths 12 to 26 but cannot be chosen at random, so it does
        // not help to cover them.
        if ((blueprint.flags & flag) && blueprint.frequency > 0 && blueprint.depthRange[0] <= depth
            && depth <= blueprint.depthRange[1]) {
            return true;
        }
    }
    return false;
}

// Compares the condensed table with the catalog. The loop relies on the size check before it,
// since each catalog row is looked up in the vector without a further bounds check.
TEST(BlueprintCatalog, EveryRowIsAsDesigned) {
    // The catalog has one row more than the table, the empty row 0. An assertion is used because a
    // shorter table would make the indexing below read past its end.
    ASSERT_EQ(designedBlueprints.size(), static_cast<size_t>(BLUEPRINT_CATALOG_SIZE - 1));
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        SCOPED_TRACE(rowName(bp));
        const Blueprint &blueprint = blueprintCatalog[bp];
        const ExpectedBlueprint &expected = designedBlueprints[bp - 1];
        EXPECT_EQ(blueprint.depthRange, expected.depthRange);
        EXPECT_EQ(blueprint.roomSize, expected.roomSize);
        EXPECT_EQ(blueprint.frequency, expected.frequency);
        EXPECT_EQ(blueprint.dungeonProfileType, expected.profile);
        EXPECT_EQ(blueprint.flags, expected.flags);
        const std::vector<int> used = usedFeatures(bp);
        // Guards expected.features[k] in the loop below. A failed assertion leaves the whole test,
        // so after a wrong feature count the later blueprints are not compared in that run.
        ASSERT_EQ(used.size(), expected.features.size());
        for (size_t k = 0; k < used.size(); ++k) {
            SCOPED_TRACE(rowName(bp, used[k]));
            const MachineFeature &f = blueprint.feature[used[k]];
            const ExpectedFeature &e = expected.features[k];
            // With no blanks before or between the features, the k-th one used sits at index k. A
            // gap at index 2 would make used[2] equal to 3 and fail here.
            EXPECT_EQ(used[k], static_cast<int>(k)) << "features are written in order, without gaps";
            EXPECT_EQ(f.terrain, e.terrain);
            EXPECT_EQ(f.featureDF, e.featureDF);
            EXPECT_EQ(f.monsterID, e.monster);
            // The flag tests compare two truth values, so a flag that is set without being
            // designed fails just as one that is missing.
            EXPECT_EQ((f.flags & MF_HORDE) != 0, e.horde);
            EXPECT_EQ((f.flags & MF_VESTIBULE) != 0, e.role == VESTIBULE);
            EXPECT_EQ((f.flags & MF_ADOPT_ITEM) != 0, e.item == ADOPTED);
            // Both GENERATED and ADOPTED need MF_ITEM; the check before it tells them apart.
            EXPECT_EQ((f.flags & MF_ITEM) != 0, e.item != NO_ITEM);
            EXPECT_EQ((f.flags & MF_ALL_CANDIDATES) != 0, e.everyCandidate);
            // For a feature built on every candidate the count is not a designed number. The range
            // test requires it to be zero in the catalog.
            if (!e.everyCandidate) {
                EXPECT_EQ(f.instanceCountRange[0], e.low);
                EXPECT_EQ(f.instanceCountRange[1], e.high);
            }
            if (e.role == ORIGIN_MARKER) {
                EXPECT_TRUE(f.flags & MF_AT_ORIGIN);
                EXPECT_GE(f.personalSpace, 2) << "an origin marker keeps the cells by the door free";
            }
            // These three roles put nothing on the map themselves. A designed row that gives one
            // of them terrain, a monster or an item is a mistake in the table or in the catalog,
            // and the comparison above would not notice if both had it.
            if (e.role == ORIGIN_MARKER || e.role == EMPTY || e.role == VESTIBULE) {
                EXPECT_EQ(f.terrain, NOTHING);
                EXPECT_EQ(f.featureDF, DF_NONE);
                EXPECT_EQ(f.monsterID, 0);
                EXPECT_EQ(f.itemCategory, 0);
            }
        }
    }
}

// Covers what the row comparison leaves out: row 0, which has no designed entry, and the feature
// slots behind each feature count.
TEST(BlueprintCatalog, RowZeroIsEmptyAndFeatureCountsCoverTheWrittenRows) {
    EXPECT_EQ(blueprintCatalog[0].frequency, 0);
    EXPECT_EQ(blueprintCatalog[0].featureCount, 0);
    EXPECT_EQ(blueprintCatalog[0].flags, 0u);
    // Walks the whole feature array rather than stopping at the count, which is 0 for this row.
    for (const MachineFeature &f : blueprintCatalog[0].feature) EXPECT_TRUE(isBlank(f));
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        SCOPED_TRACE(rowName(bp));
        const Blueprint &blueprint = blueprintCatalog[bp];
        // Both bounds are assertions, because the loop below and usedFeatures index the feature
        // array by this count.
        ASSERT_GE(blueprint.featureCount, 1);
        ASSERT_LE(blueprint.featureCount, MACHINE_FEATURE_COUNT);
        // A feature written behind the count would be skipped by usedFeatures, and so by nearly
        // every other test here. This loop makes it show up.
        for (int i = blueprint.featureCount; i < MACHINE_FEATURE_COUNT; ++i) {
            EXPECT_TRUE(isBlank(blueprint.feature[i])) << "feature " << i + 1 << " lies past the feature count";
        }
        // Only the chasm island counts blank rows, its last two.
        const int blanks = blueprint.featureCount - static_cast<int>(usedFeatures(bp).size());
        // Blueprint 36 has seven features in use and a count of 9, so the blanks are the eighth
        // and ninth, at indices 7 and 8. Dropping them from the catalog means changing the count
        // here as well.
        if (bp == 36) {
            EXPECT_EQ(blueprint.featureCount, 9);
            EXPECT_TRUE(isBlank(blueprint.feature[7]) && isBlank(blueprint.feature[8]));
        } else {
            EXPECT_EQ(blanks, 0);
        }
    }
}

// Range checks on every number that another catalog or the machine builder uses as an index, a
// mask or a limit. They hold for any blueprint, so a new row is covered without a change here.
TEST(BlueprintCatalog, EveryReferenceExistsAndEveryRangeIsOrdered) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        SCOPED_TRACE(rowName(bp));
        const Blueprint &blueprint = blueprintCatalog[bp];
        // Blueprint depths start at 1, while autogenerator rows may start at 0.
        EXPECT_GE(blueprint.depthRange[0], 1);
        EXPECT_LE(blueprint.depthRange[0], blueprint.depthRange[1]);
        EXPECT_LE(blueprint.depthRange[1], 40);
        // Zero is allowed for blueprint 8, whose size is {0, 0}.
        EXPECT_GE(blueprint.roomSize[0], 0);
        EXPECT_LE(blueprint.roomSize[0], blueprint.roomSize[1]);
        EXPECT_GE(blueprint.frequency, 0);
        // Masking with the complement leaves just the undefined bits, so the result has to be
        // zero. The feature flags below are tested the same way.
        EXPECT_EQ(blueprint.flags & ~DEFINED_BP_FLAGS, 0u);
        EXPECT_GE(blueprint.dungeonProfileType, 0);
        EXPECT_LT(blueprint.dungeonProfileType, NUMBER_DUNGEON_PROFILES);
        // The braces keep the macro, which expands to a statement with an else of its own, from
        // being caught up with the outer if. A profile other than 0 is accepted only where the
        // interior is redesigned, as in rows 13 and 14.
        if (!(blueprint.flags & BP_REDESIGN_INTERIOR)) { EXPECT_EQ(blueprint.dungeonProfileType, 0); }
        for (int i : usedFeatures(bp)) {
            SCOPED_TRACE(rowName(bp, i));
            const MachineFeature &f = blueprint.feature[i];
            EXPECT_GE(f.featureDF, 0);
            EXPECT_LT(f.featureDF, NUMBER_DUNGEON_FEATURES);
            EXPECT_GE(f.terrain, 0);
            EXPECT_LT(f.terrain, NUMBER_TILETYPES);
            EXPECT_GE(f.layer, 0);
            EXPECT_LT(f.layer, NUMBER_TERRAIN_LAYERS);
            // Gas passes the range check above, so it is refused by name; no feature may lay its
            // terrain in that layer.
            EXPECT_NE(f.layer, GAS_LAYER);
            // Without terrain the layer says nothing, so it has to stay at one fixed value.
            if (f.terrain == NOTHING) { EXPECT_EQ(f.layer, DUNGEON_LAYER); }
            EXPECT_TRUE(layerFitsTile(f.terrain, f.layer)) << tileCatalog[f.terrain].description;
            EXPECT_GE(f.monsterID, 0);
            EXPECT_LT(f.monsterID, NUMBER_MONSTER_KINDS);
            EXPECT_EQ(f.flags & ~DEFINED_MF_FLAGS, 0u);
            EXPECT_EQ(f.hordeFlags & ~DEFINED_HORDE_FLAGS, 0u);
            EXPECT_EQ(f.itemFlags & ~DEFINED_ITEM_FLAGS, 0u);
            // A stricter form of the check before it. ITEM_CURSED, for example, is a defined flag
            // and passes there, but fails here.
            EXPECT_EQ(f.itemFlags & ~ITEM_FLAGS_A_MACHINE_MAY_ADD, 0u);
            // The category is a mask, so several bits are fine as long as each belongs to a known
            // category.
            EXPECT_EQ(f.itemCategory & ~ALL_ITEMS, 0);
            EXPECT_GE(f.personalSpace, 0);
            EXPECT_GE(f.minimumInstanceCount, 0);
            if (f.flags & MF_ALL_CANDIDATES) {
                // Built on every candidate: no count, and no space kept, so
                // that later features still find their cells.
                EXPECT_EQ(f.instanceCountRange[0], 0);
                EXPECT_EQ(f.instanceCountRange[1], 0);
                EXPECT_EQ(f.minimumInstanceCount, 0);
                EXPECT_EQ(f.personalSpace, 0);
            } else {
                // The lower end may be 0, which makes a feature optional, as with the winged
                // guardians of blueprint 14 at {0, 2}. The upper end has to reach 1, or the
                // feature could never appear.
                EXPECT_GE(f.instanceCountRange[0], 0);
                EXPECT_LE(f.instanceCountRange[0], f.instanceCountRange[1]);
                EXPECT_GE(f.instanceCountRange[1], 1);
                // The minimum must not exceed the smallest count that can be drawn. With a range
                // of {2, 3} a minimum of 2 is fine, but 3 would ask for more than a draw of 2 sets
                // out to build.
                EXPECT_LE(f.minimumInstanceCount, f.instanceCountRange[0]);
            }
            // The origin is a single cell, so a second instance would have nowhere to go. A
            // feature built on every candidate has an upper end of 0 and passes too.
            if (f.flags & MF_AT_ORIGIN) { EXPECT_LE(f.instanceCountRange[1], 1); }
        }
    }
}

// Checks that the fields of a feature agree with each other: an item, horde or monster field may
// be set only where a flag calls for it, and a flag only where there is something for it to act
// on.
TEST(BlueprintCatalog, ItemsHordesAndMonstersAreWhatTheFlagsSay) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        const Blueprint &blueprint = blueprintCatalog[bp];
        for (int i : usedFeatures(bp)) {
            SCOPED_TRACE(rowName(bp, i));
            const MachineFeature &f = blueprint.feature[i];
            // An adopted item comes from outside the machine, so only a feature with MF_ITEM and
            // without MF_ADOPT_ITEM describes an item of its own.
            const bool makesItem = (f.flags & MF_ITEM) && !(f.flags & MF_ADOPT_ITEM);
            if (makesItem) {
                EXPECT_NE(f.itemCategory, 0);
                const int kinds = kindsInCategory(f.itemCategory);
                // Kind numbers restart in each category, so a number beside a mask such as WEAPON
                // | ARMOR | WAND would be ambiguous.
                if (kinds == 0) {
                    EXPECT_EQ(f.itemKind, -1) << "a kind is named only within one category";
                } else {
                    // Here -1 leaves the kind open, and any other value has to lie below the
                    // number of kinds. The locked door's key, category KEY with kind 0, is a named
                    // kind.
                    EXPECT_TRUE(f.itemKind == -1 || (f.itemKind >= 0 && f.itemKind < kinds)) << f.itemKind;
                }
            } else {
                // Applies to adopted items too: their category is fixed by the item handed over,
                // not by the feature.
                EXPECT_EQ(f.itemCategory, 0);
                // A feature with no item at all may not carry item flags or the MF_ flags that
                // shape, hand on or hold an item. An adopting feature is exempt, as those can
                // still apply to the item it receives.
                if (!(f.flags & MF_ADOPT_ITEM)) {
                    EXPECT_EQ(f.itemFlags, 0u);
                    EXPECT_EQ(f.flags & (MF_OUTSOURCE_ITEM | MF_NO_THROWN_WEAPON | MF_GOOD_RUNIC
                                         | MF_MONSTER_CARRIES_ITEM | MF_SKELETON_KEY | MF_KEY_DISPOSABLE),
                              0u);
                }
            }
            // The rule goes one way only. Other things may be flagged as keys as well: the caged
            // prizes of blueprint 1 are weapons, staffs and the like with ITEM_IS_KEY set.
            if (f.itemCategory == KEY) { EXPECT_TRUE(f.itemFlags & ITEM_IS_KEY); }
            if (f.flags & (MF_SKELETON_KEY | MF_KEY_DISPOSABLE)) {
                EXPECT_TRUE(f.itemFlags & ITEM_IS_KEY) << "only a key is used up or opens locks";
            }
            // Masks out the two categories that can be runic and expects nothing to remain. A
            // category of 0 passes as well, which suits an adopted item.
            if (f.flags & MF_GOOD_RUNIC) { EXPECT_EQ(f.itemCategory & ~(WEAPON | ARMOR), 0); }
            if (f.flags & MF_MONSTER_CARRIES_ITEM) {
                EXPECT_TRUE(f.monsterID != 0 || (f.flags & MF_HORDE)) << "someone must carry the item";
            }
            // Both directions matter. MF_HORDE with no horde flags would ask for an ordinary horde
            // of any sort, and horde flags without MF_HORDE would have no effect.
            EXPECT_EQ((f.flags & MF_HORDE) != 0, f.hordeFlags != 0) << "a horde is asked for by its flags";
            // Sleep, flight and dormancy describe monsters, so the feature has to bring some,
            // either one by number or a horde.
            if (f.flags & (MF_MONSTERS_ASLEEP | MF_MONSTERS_FLEE | MF_MONSTERS_DORMANT)) {
                EXPECT_TRUE(f.monsterID != 0 || (f.flags & MF_HORDE));
            }
            if (f.flags & MF_MONSTERS_DORMANT) {
                // Something must wake a dormant monster: its tile (or the
                // tile its feature lays) promotes when the machine is powered
                // or the player walks into it.
                uint32_t mech = tileCatalog[f.terrain].mechFlags;
                // Adds the flags of the tile that the feature's dungeon feature lays, so terrain
                // and spawned tile together may supply the trigger. A featureDF of 0 means none
                // and is skipped, or the tile of entry 0 would be counted by mistake.
                if (f.featureDF) mech |= tileCatalog[dungeonFeatureCatalog[f.featureDF].tile].mechFlags;
                // One of the two flags is enough: the tile reacts to the machine's power, or to
                // the player stepping on it.
                EXPECT_TRUE(mech & (TM_WIRED | TM_PROMOTES_ON_PLAYER_ENTRY));
            }
            if (f.flags & MF_IN_WALLS) {
                EXPECT_TRUE(tileCatalog[f.terrain].flags & T_BLOCKS_MOVEMENT)
                    << "what is set into a wall must not open a hole in it";
            }
        }
    }
}

// Tests each depth separately, because a horde that fits the first and the last depth says nothing
// about those between. Blueprint 9 runs from 5 to 26, so its horde is looked up 22 times.
TEST(BlueprintCatalog, HordesCanBeFoundAtEveryDepthOfTheirMachine) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        const Blueprint &blueprint = blueprintCatalog[bp];
        for (int i : usedFeatures(bp)) {
            const MachineFeature &f = blueprint.feature[i];
            if (!(f.flags & MF_HORDE)) continue;
            for (int depth = blueprint.depthRange[0]; depth <= blueprint.depthRange[1]; ++depth) {
                // Hordes differ in their level ranges, so one depth may be served by one horde and
                // the next by another. A failure names the depth, which tells where the horde
                // catalog or the blueprint's range has to give way.
                EXPECT_TRUE(hordeExists(f.hordeFlags, depth)) << rowName(bp, i) << " at depth " << depth;
            }
        }
    }
}

// Some features need a second machine: an outsourced item needs a key guard to hold it, and a
// vestibule feature needs a blueprint for the door. Both are chosen at random by depth, so at
// least one candidate has to exist at each depth of the first machine.
TEST(BlueprintCatalog, OutsourcedItemsAndVestibulesFindAMachineAtEveryDepth) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        const Blueprint &blueprint = blueprintCatalog[bp];
        for (int i : usedFeatures(bp)) {
            const MachineFeature &f = blueprint.feature[i];
            for (int depth = blueprint.depthRange[0]; depth <= blueprint.depthRange[1]; ++depth) {
                // The two flags are tested independently, so a feature carrying both would need
                // both kinds of machine.
                if (f.flags & MF_OUTSOURCE_ITEM) {
                    // No key guard goes deeper than 26, so a blueprint that outsources an item
                    // cannot run deeper either. Blueprint 26 alone covers depths 1 to 26.
                    EXPECT_TRUE(choosableAt(BP_ADOPTS_ITEM, depth)) << rowName(bp, i) << " at depth " << depth;
                }
                if (f.flags & MF_VESTIBULE) {
                    // Here too the limit is 26. The locked door, blueprint 16, covers depths 1 to
                    // 26 by itself; the other vestibules add variety.
                    EXPECT_TRUE(choosableAt(BP_VESTIBULE, depth)) << rowName(bp, i) << " at depth " << depth;
                }
            }
        }
    }
}

// Counts the members of both groups in each blueprint. Zero is fine, since the group is then not
// used, and so are two or more.
TEST(BlueprintCatalog, AlternativeGroupsOfferAChoice) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        int inA = 0;
        int inB = 0;
        for (int i : usedFeatures(bp)) {
            const uint32_t flags = blueprintCatalog[bp].feature[i].flags;
            // A feature in both groups could be picked by one and passed over by the other.
            // possibleBuilds depends on this rule, as it would file such a feature under group A
            // alone.
            EXPECT_FALSE((flags & MF_ALTERNATIVE_A) && (flags & MF_ALTERNATIVE_B)) << rowName(bp, i);
            // The comparison gives 0 or 1, so the sum is the number of features that have the
            // flag.
            inA += (flags & MF_ALTERNATIVE_A) != 0;
            inB += (flags & MF_ALTERNATIVE_B) != 0;
        }
        EXPECT_NE(inA, 1) << rowName(bp) << ": a group of one is no alternative";
        EXPECT_NE(inB, 1) << rowName(bp);
    }
}

// Reward rooms 1-14 (15 is the amulet's altar, built on request), vestibules
// 16-25, key guards 26-57 and flavour machines 58-71 each carry the flags
// their role needs, and no row outside the group carries them.
TEST(BlueprintCatalog, EachGroupCarriesTheFlagsOfItsRole) {
    for (int bp = 1; bp < BLUEPRINT_CATALOG_SIZE; ++bp) {
        SCOPED_TRACE(rowName(bp));
        const Blueprint &blueprint = blueprintCatalog[bp];
        // MT_AMULET_AREA is row 15, so the reward rooms are the rows below it. Row 15 belongs to
        // none of the four groups and must carry none of the three role flags.
        const bool reward = bp < MT_AMULET_AREA;
        const bool vestibule = bp >= FIRST_VESTIBULE && bp < FIRST_KEY_GUARD;
        const bool keyGuard = bp >= FIRST_KEY_GUARD && bp < FIRST_FLAVOR;
        const bool flavor = bp >= FIRST_FLAVOR;
        // Equality in both directions: a reward room must have the flag, and a row of another
        // group must not.
        EXPECT_EQ((blueprint.flags & BP_REWARD) != 0, reward);
        EXPECT_EQ((blueprint.flags & BP_VESTIBULE) != 0, vestibule);
        EXPECT_EQ((blueprint.flags & BP_ADOPTS_ITEM) != 0, keyGuard);
        // Flavour machines and the amulet's altar are built by number. Weight 0 keeps them out of
        // random choices.
        if (flavor || bp == MT_AMULET_AREA) { EXPECT_EQ(blueprint.frequency, 0); }
        // Key guards are left out on purpose of neither check: blueprint 48 has weight 0 and the
        // other key guards have a positive one, so no single rule fits the group.
        if (reward || vestibule) { EXPECT_GT(blueprint.frequency, 0); }

        // Counts the vestibule features of this row for the check on sealed reward rooms after the
        // loop.
        int vestibuleFeatures = 0;
        for (int i : usedFeatures(bp)) {
            SCOPED_TRACE(rowName(bp, i));
            const MachineFeature &f = blueprint.feature[i];
            if (f.flags & MF_VESTIBULE) {
                ++vestibuleFeatures;
                EXPECT_TRUE(blueprint.flags & BP_ROOM) << "a vestibule guards the door of a room";
                // The vestibule feature belongs on the origin, the cell where the room is entered,
                // and has to be allowed to block the way there, since closing that way is its
                // purpose.
                EXPECT_TRUE(f.flags & MF_AT_ORIGIN);
                EXPECT_TRUE(f.flags & MF_PERMIT_BLOCKING);
                // With a minimum of 1 the machine cannot settle for a room whose door was left
                // unguarded.
                EXPECT_EQ(f.minimumInstanceCount, 1);
            }
            if (f.flags & MF_ADOPT_ITEM) {
                EXPECT_TRUE(keyGuard);
                EXPECT_TRUE(f.flags & MF_ITEM);
                // Exactly one item is handed over, so the count may not vary: a range of {0, 1}
                // could lose the item, and {1, 2} would ask for it twice.
                EXPECT_EQ(f.instanceCountRange[0], 1);
                EXPECT_EQ(f.instanceCountRange[1], 1);
                EXPECT_EQ(f.minimumInstanceCount, 1) << "the adopted item is never left unplaced";
            }
            if (flavor) {
                EXPECT_EQ(f.flags & (MF_VESTIBULE | MF_OUTSOURCE_ITEM | MF_ADOPT_ITEM), 0u)
                    << "a flavour machine calls for no other machine";
            }
            // An outsourced item is exempt, because another machine holds it. The locked door's
            // key is such a case.
            if (vestibule && (f.flags & MF_ITEM) && !(f.flags & MF_OUTSOURCE_ITEM)) {
                EXPECT_TRUE(f.flags & MF_ANYWHERE_ON_LEVEL) << "a vestibule's answer lies outside the room it guards";
            }
        }
        // Among the reward rooms this concerns blueprints 1 to 7. The others are not impregnable
        // and may do without a vestibule, as blueprint 9 does.
        if (reward && (blueprint.flags & BP_IMPREGNABLE)) {
            EXPECT_EQ(vestibuleFeatures, 1) << "a sealed vault is entered only through its guarded door";
        }
        if (keyGuard) {
            // Whichever alternatives are built, exactly one feature holds the
            // adopted item.
            for (const std::vector<int> &build : possibleBuilds(bp)) {
                // Counted over a build and not over the row. Blueprint 46 has two altars that
                // adopt the item, one for each kind of guardian, and passes because they are
                // alternatives; as fixed features they would count as 2.
                int adopting = 0;
                for (int i : build) adopting += (blueprint.feature[i].flags & MF_ADOPT_ITEM) != 0;
                EXPECT_EQ(adopting, 1);
            }
        }
        if (vestibule) {
            // Every build bars the door with something at the origin.
            for (const std::vector<int> &build : possibleBuilds(bp)) {
                // Blueprint 25 lists two doors with different guardians, and each build may
                // contain just one. A count of 0 would leave the way open, and 2 would put two
                // tiles on the same cell.
                int barriers = 0;
                for (int i : build) {
                    const MachineFeature &f = blueprint.feature[i];
                    // Terrain is part of the test, since a feature at the origin that lays no tile
                    // does not close the door.
                    if ((f.flags & MF_AT_ORIGIN) && f.terrain != NOTHING) {
                        ++barriers;
                        EXPECT_TRUE(f.flags & MF_PERMIT_BLOCKING);
                        // Permission to block and a minimum of 1 belong together: without the
                        // first the barrier could be refused its place, and without the second the
                        // machine could do without it.
                        EXPECT_EQ(f.minimumInstanceCount, 1);
                    }
                }
                EXPECT_EQ(barriers, 1);
            }
        }
    }
}

// A reward room rewards: with an item, an ally to free or an altar's magic.
TEST(BlueprintCatalog, EveryRewardRoomHoldsAReward) {
    for (int bp = 1; bp < MT_AMULET_AREA; ++bp) {
        bool rewards = false;
        for (int i : usedFeatures(bp)) {
            const MachineFeature &f = blueprintCatalog[bp].feature[i];
            // An item counts only if its feature has a minimum above 0; one that may be left out
            // would not guarantee a reward.
            rewards |= (f.flags & MF_ITEM) && f.minimumInstanceCount > 0;
            // The horde has to be one that can join the player: a captive leader or a legendary
            // ally. An ordinary horde in a reward room is an obstacle, not a reward.
            rewards |= (f.flags & MF_HORDE) && (f.hordeFlags & (HORDE_LEADER_CAPTIVE | HORDE_MACHINE_LEGENDARY_ALLY));
            // Blueprints 6 and 7 hold no item and no horde, so they pass through their altars
            // alone.
            rewards |= f.terrain == COMMUTATION_ALTAR || f.terrain == RESURRECTION_ALTAR;
        }
        EXPECT_TRUE(rewards) << rowName(bp);
    }
    // The amulet's altar does not carry BP_REWARD and lies outside the loop above, so its item is
    // tested here: an AMULET, placed without fail.
    bool amulet = false;
    for (int i : usedFeatures(MT_AMULET_AREA)) {
        const MachineFeature &f = blueprintCatalog[MT_AMULET_AREA].feature[i];
        amulet |= (f.flags & MF_ITEM) && f.itemCategory == AMULET && f.minimumInstanceCount == 1;
    }
    EXPECT_TRUE(amulet);
    // Together the two checks ask that depth 26 lie within the row's range, which is 10 to 26.
    EXPECT_LE(blueprintCatalog[MT_AMULET_AREA].depthRange[0], 26);
    EXPECT_GE(blueprintCatalog[MT_AMULET_AREA].depthRange[1], 26);
}

// Compares the same fields that isBlank tests. Callers name just the fields that matter; the ones
// they leave out take their defaults and are compared as well, so a stray value in the catalog
// fails instead of passing unseen.
void expectFeature(const MachineFeature &actual, const MachineFeature &expected) {
    EXPECT_EQ(actual.featureDF, expected.featureDF);
    EXPECT_EQ(actual.terrain, expected.terrain);
    EXPECT_EQ(actual.layer, expected.layer);
    EXPECT_EQ(actual.instanceCountRange, expected.instanceCountRange);
    EXPECT_EQ(actual.minimumInstanceCount, expected.minimumInstanceCount);
    EXPECT_EQ(actual.itemCategory, expected.itemCategory);
    EXPECT_EQ(actual.itemKind, expected.itemKind);
    EXPECT_EQ(actual.monsterID, expected.monsterID);
    EXPECT_EQ(actual.personalSpace, expected.personalSpace);
    EXPECT_EQ(actual.hordeFlags, expected.hordeFlags);
    EXPECT_EQ(actual.itemFlags, expected.itemFlags);
    EXPECT_EQ(actual.flags, expected.flags);
}

// Goes beyond the condensed table for this row: the key's category and kind, personal space,
// minimum count and the complete set of flags are fixed here.
TEST(BlueprintCatalog, LockedVestibuleIsExactlyAsDesigned) {
    const Blueprint &locked = blueprintCatalog[MT_LOCKED_VESTIBULE];
    // The outer parentheses keep the commas of the type and the braces from being read as
    // separators between the macro's arguments.
    EXPECT_EQ(locked.depthRange, (std::array<int16_t, 2>{1, 26}));
    EXPECT_EQ(locked.roomSize, (std::array<int16_t, 2>{1, 1}));
    EXPECT_EQ(locked.frequency, 150);
    EXPECT_EQ(locked.featureCount, 1);
    EXPECT_EQ(locked.dungeonProfileType, 0);
    // An exact comparison, so the locked door may have no blueprint flag besides BP_VESTIBULE.
    EXPECT_EQ(locked.flags, BP_VESTIBULE);
    // The door and its key are one feature: the door goes to the origin, and MF_OUTSOURCE_ITEM has
    // the key held by another machine. That makes this row depend on a key guard being available
    // at each depth from 1 to 26.
    expectFeature(locked.feature[0],
                  {.terrain = LOCKED_DOOR, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
                   .minimumInstanceCount = 1, .itemCategory = KEY, .itemKind = 0, .personalSpace = 1,
                   .itemFlags = ITEM_IS_KEY | ITEM_PLAYER_AVOIDS,
                   .flags = MF_ITEM | MF_OUTSOURCE_ITEM | MF_AT_ORIGIN | MF_PERMIT_BLOCKING | MF_IMPREGNABLE
                       | MF_KEY_DISPOSABLE});
    for (int i = 1; i < MACHINE_FEATURE_COUNT; ++i) EXPECT_TRUE(isBlank(locked.feature[i]));
}

TEST(BlueprintCatalog, CagedTreasureRoomIsExactlyAsDesigned) {
    const Blueprint &caged = blueprintCatalog[1];
    EXPECT_EQ(caged.featureCount, 6);
    // Shared by the three caged features below. A flag added to the prizes in the catalog is
    // changed here once.
    const uint32_t prize = ITEM_IS_KEY | ITEM_KIND_AUTO_ID | ITEM_PLAYER_AVOIDS;
    // The feature flags the three cage features have in common. They do not include MF_ADOPT_ITEM
    // or MF_OUTSOURCE_ITEM, so the prizes are made for this room and stay in it.
    const uint32_t altar = MF_ITEM | MF_NO_THROWN_WEAPON | MF_TREAT_AS_BLOCKING | MF_IMPREGNABLE;
    // No counts or personal space are named, so they are expected to be 0, as the range test
    // demands of anything built on every candidate.
    expectFeature(caged.feature[0], {.terrain = CARPET, .layer = DUNGEON_LAYER, .flags = MF_ALL_CANDIDATES});
    // The default terrain and layer are expected here. The door itself comes from the vestibule
    // blueprint that is chosen for this place.
    expectFeature(caged.feature[1], {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 2,
                                     .flags = MF_VESTIBULE | MF_AT_ORIGIN | MF_PERMIT_BLOCKING});
    // One prize from any of six categories. With several categories in the mask the kind has to be
    // -1.
    expectFeature(caged.feature[2],
                  {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
                   .minimumInstanceCount = 1, .itemCategory = WEAPON | ARMOR | STAFF | WAND | RING | CHARM,
                   .itemKind = -1, .personalSpace = 2, .itemFlags = prize, .flags = altar});
    // Range and minimum are both 3, so this feature sets out three cages and accepts no fewer.
    // With the other two features the room holds 1 + 3 + 2 = 6 or 1 + 3 + 3 = 7 prizes.
    expectFeature(caged.feature[3],
                  {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {3, 3},
                   .minimumInstanceCount = 3, .itemCategory = WEAPON | ARMOR | WAND, .itemKind = -1,
                   .personalSpace = 2, .itemFlags = prize, .flags = altar});
    // Differs from the other cages in its flags too: ITEM_MAX_CHARGES_KNOWN is added to the shared
    // ones for this group of staffs, rings and charms.
    expectFeature(caged.feature[4],
                  {.terrain = ALTAR_CAGE_OPEN, .layer = DUNGEON_LAYER, .instanceCountRange = {2, 3},
                   .minimumInstanceCount = 2, .itemCategory = STAFF | RING | CHARM, .itemKind = -1,
                   .personalSpace = 2, .itemFlags = prize | ITEM_MAX_CHARGES_KNOWN, .flags = altar});
    // The minimum is left at 0, so the room is still valid when the statues find no place.
    // MF_IN_WALLS is acceptable because a statue blocks movement, which another test checks.
    expectFeature(caged.feature[5], {.terrain = STATUE, .layer = DUNGEON_LAYER, .instanceCountRange = {2, 3},
                                     .personalSpace = 2,
                                     .flags = MF_TREAT_AS_BLOCKING | MF_IN_WALLS | MF_IMPREGNABLE});
}

// The chasm island as designed, but for MF_ITEM beside MF_ADOPT_ITEM on its
// altar, which every key guard carries so that the item step places the
// adopted item however it reads the two flags.
TEST(BlueprintCatalog, ChasmIslandIsAsDesigned) {
    // The index is the blueprint number, as row 0 takes the first place in the catalog.
    const Blueprint &island = blueprintCatalog[36];
    EXPECT_EQ(island.featureCount, 9);
    // The category is left at 0 although MF_ITEM is set, because the item is adopted.
    // MF_FAR_FROM_ORIGIN puts the altar away from the entrance, with the chasm in between.
    expectFeature(island.feature[0],
                  {.terrain = ALTAR_SWITCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 1},
                   .minimumInstanceCount = 1, .itemKind = -1, .personalSpace = 3,
                   .flags = MF_ITEM | MF_ADOPT_ITEM | MF_TREAT_AS_BLOCKING | MF_FAR_FROM_ORIGIN});
    // One to four torches are asked for but none is required, so a room without fitting walls is
    // not rejected.
    expectFeature(island.feature[1], {.terrain = WALL_TORCH, .layer = DUNGEON_LAYER, .instanceCountRange = {1, 4},
                                      .flags = MF_IN_WALLS});
    // The origin marker lays nothing. Its personal space of 3 keeps later features at a distance
    // from the entrance, which is why it comes before the chasm in the list: behind it, it would
    // have no effect on where the chasm goes.
    expectFeature(island.feature[2], {.instanceCountRange = {1, 1}, .minimumInstanceCount = 1, .personalSpace = 3,
                                      .flags = MF_AT_ORIGIN});
    // The count of 120 equals the upper end of the room size, 75 to 120, so it is the free cells
    // and not the count that end the digging. The minimum of 1 lets a smaller chasm pass.
    expectFeature(island.feature[3], {.featureDF = DF_MACHINE_CHASM_EDGE, .terrain = CHASM, .layer = LIQUID_LAYER,
                                      .instanceCountRange = {120, 120}, .minimumInstanceCount = 1,
                                      .flags = MF_TREAT_AS_BLOCKING | MF_REPEAT});
    // Follows the chasm so that it covers the candidates that one left over. It may block the way,
    // which the plain chasm before it is not allowed to do.
    expectFeature(island.feature[4], {.featureDF = DF_MACHINE_CHASM_EDGE, .terrain = MACHINE_CHASM,
                                      .layer = LIQUID_LAYER, .flags = MF_PERMIT_BLOCKING | MF_ALL_CANDIDATES});
    // For this feature and the next, selected fields are compared and not the whole; the others
    // are left to the rule tests.
    const MachineFeature &potion = island.feature[5];
    EXPECT_EQ(potion.itemCategory, POTION);
    EXPECT_EQ(potion.itemKind, 3);
    // Together with the line before, this ties the number in the catalog to its name. If the
    // potion kinds were reordered, the catalog could quietly name another potion, and this pair
    // would fail.
    EXPECT_EQ(potion.itemKind, POTION_LEVITATION);
    EXPECT_TRUE(potion.flags & MF_ITEM);
    // The potion and the lever share group A, so a build has one of them: a way to float across
    // the chasm, or a lever to work.
    EXPECT_TRUE(potion.flags & MF_ALTERNATIVE_A);
    EXPECT_TRUE(potion.flags & MF_ANYWHERE_ON_LEVEL);
    const MachineFeature &lever = island.feature[6];
    EXPECT_EQ(lever.terrain, HIDDEN_LEVER_WALL);
    EXPECT_TRUE(lever.flags & MF_ALTERNATIVE_A);
    // Like the potion, the lever may lie anywhere on the level. Inside the room it could end up on
    // the far side of the chasm, where it would be of no use.
    EXPECT_TRUE(lever.flags & MF_ANYWHERE_ON_LEVEL);
}

} // namespace
