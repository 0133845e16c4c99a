// The machine blueprints (reward rooms, vestibules, key guards and flavour
// machines, each a list of features built in order) and the autogenerators
// that scatter terrain, features and lesser machines over every depth. Only
// the data lives here; building machines lives in dungeon/machines.
#pragma once

#include <array>
#include <cstdint>

constexpr int MACHINE_FEATURE_COUNT = 20;     // feature rows a blueprint holds
constexpr int BLUEPRINT_CATALOG_SIZE = 72;    // row 0 is empty
constexpr int AUTOGENERATOR_CATALOG_SIZE = 49;
constexpr int MACHINE_SPAWN_LIST_SIZE = 200;  // items and monsters one machine may generate

// Blueprint flags (`Blueprint::flags`).
enum : uint32_t {
    BP_ADOPTS_ITEM = 1u << 0,         // receives an item from its caller, placed by an MF_ADOPT_ITEM feature
    BP_VESTIBULE = 1u << 1,           // guards a door: built at a given door cell
    BP_CLEAR_BLOCKERS = 1u << 2,      // interior cells lose every layer holding a pathing blocker
    BP_CLEAR_INTERIOR = 1u << 3,      // interior cells become plain floor, other layers empty
    BP_CLEAR_LIQUIDS = 1u << 4,       // interior cells lose their liquid layer
    BP_WALL_IN = 1u << 5,             // impassable non-wall terrain around the interior becomes wall
    BP_IMPREGNABLE = 1u << 6,         // the interior and the cells around it become impregnable
    BP_REWARD = 1u << 7,              // a reward room, built by addMachines
    BP_OPEN_INTERIOR = 1u << 8,       // swallows rock with at least 4 open interior neighbours
    BP_MAXIMIZE_INTERIOR = 1u << 9,   // swallows rock with at least 1 open interior neighbour
    BP_ROOM = 1u << 10,               // the interior is the region behind a gate site
    BP_TREAT_AS_BLOCKING = 1u << 11,  // refuse an interior whose blocking would split the level
    BP_REQUIRE_BLOCKING = 1u << 12,   // require an interior whose blocking cuts off at least 100 cells
    BP_NO_INTERIOR_MARK = 1u << 13,   // only wired and circuit-breaker cells keep the machine number
    BP_REDESIGN_INTERIOR = 1u << 14,  // the rooms inside the interior are dug again
};

// Feature flags (`MachineFeature::flags`).
enum : uint32_t {
    MF_ITEM = 1u << 0,                  // an item at each instance
    MF_OUTSOURCE_ITEM = 1u << 1,        // the item goes to a new item-adopting machine instead
    MF_VESTIBULE = 1u << 2,             // a vestibule machine at the instance
    MF_ADOPT_ITEM = 1u << 3,            // the adopted item instead of a generated one
    MF_NO_THROWN_WEAPON = 1u << 4,      // a generated weapon never comes as a stack of 2 or more
    MF_HORDE = 1u << 5,                 // a horde with the feature's horde flags
    MF_AT_ORIGIN = 1u << 6,             // the only candidate is the origin
    MF_PERMIT_BLOCKING = 1u << 8,       // may split the level
    MF_TREAT_AS_BLOCKING = 1u << 9,     // counts as blocking in the connectivity test
    MF_NEAR_ORIGIN = 1u << 10,          // the nearest quarter of the interior by walking distance
    MF_FAR_FROM_ORIGIN = 1u << 11,      // the farthest quarter
    MF_MONSTER_CARRIES_ITEM = 1u << 12, // the machine's first monster carries the item
    MF_MONSTERS_ASLEEP = 1u << 13,
    MF_MONSTERS_FLEE = 1u << 14,        // they flee for good
    MF_ALL_CANDIDATES = 1u << 15,       // built on every candidate
    MF_ALTERNATIVE_A = 1u << 16,        // exactly one feature of the group is built
    MF_ALTERNATIVE_B = 1u << 17,        // a second such group
    MF_GOOD_RUNIC = 1u << 18,           // the item is runic and not cursed
    MF_MONSTERS_DORMANT = 1u << 19,     // dormant until a feature wakes them
    MF_IN_WALLS = 1u << 21,             // in an impassable cell next to the interior
    MF_ANYWHERE_ON_LEVEL = 1u << 22,    // anywhere on the level outside machines
    MF_REPEAT = 1u << 23,               // the whole feature again until a pass builds too few
    MF_IMPREGNABLE = 1u << 24,          // the instance's cell becomes impregnable
    MF_IN_VIEW = 1u << 25,              // visible from the origin (sight stopped by movement and vision blockers)
    MF_IN_PASSABLE_VIEW = 1u << 26,     // likewise, sight stopped by pathing blockers
    MF_NOT_IN_HALLWAY = 1u << 27,       // passable arc count at most 1
    MF_NOT_ON_EDGE = 1u << 28,          // not on the outermost ring of the map
    MF_SKELETON_KEY = 1u << 29,         // a key item opens every lock of the machine
    MF_KEY_DISPOSABLE = 1u << 30,       // a key item is used up here
};

// One feature of a blueprint. Indices are those of the dungeon-feature,
// tile, monster and item catalogs; 0 means none.
struct MachineFeature {
    int32_t featureDF = 0;                  // DungeonFeatureIndex spawned at each instance
    int32_t terrain = 0;                    // TileTypeIndex placed at each instance
    int32_t layer = 0;                      // TerrainLayer of that tile
    std::array<int16_t, 2> instanceCountRange = {0, 0};
    int16_t minimumInstanceCount = 0;       // fewer built: the machine fails
    int16_t itemCategory = 0;               // item category mask of a generated item
    int16_t itemKind = 0;                   // -1 any
    int16_t monsterID = 0;                  // MonsterKind placed, 0 none
    int16_t personalSpace = 0;              // later features keep out of this radius (1: the cell only)
    uint32_t hordeFlags = 0;                // HORDE_ flags a generated horde must have
    uint32_t itemFlags = 0;                 // ITEM_ flags added to the item
    uint32_t flags = 0;                     // MF_
};

struct Blueprint {
    std::array<int16_t, 2> depthRange = {0, 0};
    std::array<int16_t, 2> roomSize = {0, 0};   // interior size in cells
    int16_t frequency = 0;                      // 0: built only on request
    int16_t featureCount = 0;
    int16_t dungeonProfileType = 0;             // used with BP_REDESIGN_INTERIOR
    uint32_t flags = 0;                         // BP_
    std::array<MachineFeature, MACHINE_FEATURE_COUNT> feature = {};
};

struct AutoGenerator {
    int32_t terrain = 0;                        // TileTypeIndex, 0 none
    int32_t layer = 0;                          // TerrainLayer of the terrain
    int32_t DFType = 0;                         // DungeonFeatureIndex, 0 none
    int16_t machine = 0;                        // blueprint index, 0 none
    int32_t requiredDungeonFoundationType = 0;  // tile the dungeon layer must hold
    int32_t requiredLiquidFoundationType = 0;   // tile the liquid layer must hold
    int16_t minDepth = 0;
    int16_t maxDepth = 0;
    int16_t frequency = 0;                      // percent
    int16_t minNumberIntercept = 0;
    int16_t minNumberSlope = 0;
    int16_t maxNumber = 0;
};

// Blueprints named by number elsewhere in the game.
enum BlueprintIndex : int16_t {
    MT_NONE = 0,
    MT_AMULET_AREA = 15,       // the altar of the amulet on the deepest depth
    MT_LOCKED_VESTIBULE = 16,  // a locked door whose key another machine guards
};

extern const std::array<Blueprint, BLUEPRINT_CATALOG_SIZE> blueprintCatalog;
extern const std::array<AutoGenerator, AUTOGENERATOR_CATALOG_SIZE> autoGeneratorCatalog;
