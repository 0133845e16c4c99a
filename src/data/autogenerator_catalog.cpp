// The autogenerators: what level generation scatters over every depth before
// (terrain and features) and after (lesser machines) the rooms are finished,
// each with the depths it appears at and how many it places.
#include "data/blueprint_catalog.h"

#include <array>

#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"

// How many: min((intercept + depth * slope) / 100, maximum), then one more
// for every success of a frequency percent draw, up to the maximum. So the
// intercept and slope set a floor that rises or falls with depth (grass and
// foliage thin out as the dungeon deepens, crystal and fungus thicken), and
// the frequency adds a few by chance. Rows with frequency 0 place exactly
// their floor.
//
// The traps teach before they threaten: on the first depths at most one
// visible trap of each kind (frequency 20, maximum 1), each kind over a
// few depths of its own; from depth 5 on, the hidden kinds, two or three at
// most, the harsher kinds (fire, flood) from 13 and 15. The flavour machines
// are rare and capped low so that a level is never crowded with them; the
// last depth is walled in crystal and carpeted in fungus.
//
// Rows that place terrain put it in the dungeon layer over floor or wall;
// only the algae wells ask for deep water in the liquid layer.
constexpr std::array<AutoGenerator, AUTOGENERATOR_CATALOG_SIZE> autoGeneratorCatalog = {{
    // Decoration.
    // 0: granite columns
    {.DFType = DF_GRANITE_COLUMN, .requiredDungeonFoundationType = FLOOR, .minDepth = 1, .maxDepth = 40,
     .frequency = 60, .minNumberIntercept = 100, .maxNumber = 4},
    // 1: crystal outcrops in the walls of the deep
    {.DFType = DF_CRYSTAL_WALL, .requiredDungeonFoundationType = WALL, .minDepth = 14, .maxDepth = 40,
     .frequency = 15, .minNumberIntercept = -325, .minNumberSlope = 25, .maxNumber = 5},
    // 2: luminescent fungus
    {.DFType = DF_LUMINESCENT_FUNGUS, .requiredDungeonFoundationType = FLOOR, .minDepth = 7, .maxDepth = 40,
     .frequency = 15, .minNumberIntercept = -300, .minNumberSlope = 70, .maxNumber = 14},
    // 3: grass, thinning with depth
    {.DFType = DF_GRASS, .requiredDungeonFoundationType = FLOOR, .minDepth = 0, .maxDepth = 10, .frequency = 0,
     .minNumberIntercept = 1000, .minNumberSlope = -80, .maxNumber = 10},
    // 4: withered grass, spreading up to depth 9
    {.DFType = DF_DEAD_GRASS, .requiredDungeonFoundationType = FLOOR, .minDepth = 4, .maxDepth = 9, .frequency = 0,
     .minNumberIntercept = -200, .minNumberSlope = 80, .maxNumber = 10},
    // 5: withered grass, thinning after depth 9
    {.DFType = DF_DEAD_GRASS, .requiredDungeonFoundationType = FLOOR, .minDepth = 9, .maxDepth = 14, .frequency = 0,
     .minNumberIntercept = 1200, .minNumberSlope = -80, .maxNumber = 10},
    // 6: bones
    {.DFType = DF_BONES, .requiredDungeonFoundationType = FLOOR, .minDepth = 12, .maxDepth = 39, .frequency = 30,
     .maxNumber = 4},
    // 7: rubble
    {.DFType = DF_RUBBLE, .requiredDungeonFoundationType = FLOOR, .minDepth = 0, .maxDepth = 39, .frequency = 30,
     .maxNumber = 4},
    // 8: foliage on the first depths
    {.DFType = DF_FOLIAGE, .requiredDungeonFoundationType = FLOOR, .minDepth = 0, .maxDepth = 8, .frequency = 15,
     .minNumberIntercept = 1000, .minNumberSlope = -333, .maxNumber = 10},
    // 9: fungus forests
    {.DFType = DF_FUNGUS_FOREST, .requiredDungeonFoundationType = FLOOR, .minDepth = 13, .maxDepth = 40,
     .frequency = 30, .minNumberIntercept = -600, .minNumberSlope = 50, .maxNumber = 12},
    // 10: algae wells in deep water
    {.DFType = DF_BUILD_ALGAE_WELL, .requiredDungeonFoundationType = FLOOR,
     .requiredLiquidFoundationType = DEEP_WATER, .minDepth = 10, .maxDepth = 40, .frequency = 50, .maxNumber = 2},
    // 11: statues set into walls
    {.terrain = STATUE, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = WALL, .minDepth = 6, .maxDepth = 39,
     .frequency = 5, .minNumberIntercept = -100, .minNumberSlope = 35, .maxNumber = 3},
    // 12: statues on the floor
    {.terrain = STATUE, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 10,
     .maxDepth = 39, .frequency = 50, .maxNumber = 3},
    // 13: wall torches
    {.terrain = WALL_TORCH, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = WALL, .minDepth = 6,
     .maxDepth = 39, .frequency = 5, .minNumberIntercept = -200, .minNumberSlope = 70, .maxNumber = 12},
    // Traps: one visible trap of each kind on the first depths, hidden ones deeper.
    // 14: a caustic trap to learn from
    {.terrain = CAUSTIC_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 2,
     .maxDepth = 4, .frequency = 20, .maxNumber = 1},
    // 15: a net trap to learn from
    {.terrain = NET_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 2,
     .maxDepth = 5, .frequency = 20, .maxNumber = 1},
    // 16: a paralysis trap and its vents, to learn from
    {.machine = 67, .requiredDungeonFoundationType = FLOOR, .minDepth = 2, .maxDepth = 6, .frequency = 20,
     .maxNumber = 1},
    // 17: an alarm trap to learn from
    {.terrain = ALARM_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 4,
     .maxDepth = 7, .frequency = 20, .maxNumber = 1},
    // 18: a confusion trap to learn from
    {.terrain = CONFUSION_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 2,
     .maxDepth = 10, .frequency = 20, .maxNumber = 1},
    // 19: a fire trap to learn from
    {.terrain = FIRE_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 4,
     .maxDepth = 12, .frequency = 20, .maxNumber = 1},
    // 20: a flood trap to learn from
    {.terrain = FLOOD_TRAP, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 10,
     .maxDepth = 14, .frequency = 20, .maxNumber = 1},
    // 21: hidden caustic traps
    {.terrain = CAUSTIC_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 5,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 3},
    // 22: hidden net traps
    {.terrain = NET_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 6,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 3},
    // 23: hidden paralysis traps and their vents
    {.machine = 68, .requiredDungeonFoundationType = FLOOR, .minDepth = 7, .maxDepth = 39, .frequency = 20,
     .minNumberIntercept = 100, .maxNumber = 3},
    // 24: hidden alarm traps
    {.terrain = ALARM_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 8,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 2},
    // 25: hidden trapdoors
    {.terrain = TRAPDOOR_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 9,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 2},
    // 26: hidden confusion traps
    {.terrain = CONFUSION_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 11,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 3},
    // 27: hidden fire traps
    {.terrain = FIRE_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 13,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 3},
    // 28: hidden flood traps
    {.terrain = FLOOD_TRAP_HIDDEN, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 15,
     .maxDepth = 39, .frequency = 20, .minNumberIntercept = 100, .maxNumber = 3},
    // Swamps, light and shadow, vents, the last depth's crystal and fungus, dewars.
    // 29: swamps
    {.machine = 61, .requiredDungeonFoundationType = FLOOR, .minDepth = 1, .maxDepth = 39, .frequency = 30,
     .maxNumber = 2},
    // 30: sunlight on the first depths
    {.DFType = DF_SUNLIGHT, .requiredDungeonFoundationType = FLOOR, .minDepth = 0, .maxDepth = 5, .frequency = 15,
     .minNumberIntercept = 500, .minNumberSlope = -150, .maxNumber = 10},
    // 31: shadows
    {.DFType = DF_DARKNESS, .requiredDungeonFoundationType = FLOOR, .minDepth = 1, .maxDepth = 15, .frequency = 15,
     .minNumberIntercept = 500, .minNumberSlope = -50, .maxNumber = 10},
    // 32: steam vents
    {.terrain = STEAM_VENT, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = FLOOR, .minDepth = 16,
     .maxDepth = 39, .frequency = 30, .minNumberIntercept = 100, .maxNumber = 3},
    // 33: crystal walls on the last depth
    {.terrain = CRYSTAL_WALL, .layer = DUNGEON_LAYER, .requiredDungeonFoundationType = WALL, .minDepth = 40,
     .maxDepth = 40, .frequency = 100, .maxNumber = 600},
    // 34: a caustic dewar on a carpet
    {.terrain = CAUSTIC_DEWAR, .layer = DUNGEON_LAYER, .DFType = DF_CARPET_AREA,
     .requiredDungeonFoundationType = FLOOR, .minDepth = 8, .maxDepth = 39, .frequency = 2, .maxNumber = 2},
    // 35: a confusion dewar on a carpet
    {.terrain = CONFUSION_DEWAR, .layer = DUNGEON_LAYER, .DFType = DF_CARPET_AREA,
     .requiredDungeonFoundationType = FLOOR, .minDepth = 8, .maxDepth = 39, .frequency = 2, .maxNumber = 2},
    // 36: a paralysis dewar on a carpet
    {.terrain = PARALYSIS_DEWAR, .layer = DUNGEON_LAYER, .DFType = DF_CARPET_AREA,
     .requiredDungeonFoundationType = FLOOR, .minDepth = 8, .maxDepth = 39, .frequency = 2, .maxNumber = 2},
    // 37: a methane dewar on a carpet
    {.terrain = METHANE_DEWAR, .layer = DUNGEON_LAYER, .DFType = DF_CARPET_AREA,
     .requiredDungeonFoundationType = FLOOR, .minDepth = 8, .maxDepth = 39, .frequency = 2, .maxNumber = 2},
    // 38: fungus everywhere on the last depth
    {.DFType = DF_LUMINESCENT_FUNGUS, .requiredDungeonFoundationType = FLOOR, .minDepth = 40, .maxDepth = 40,
     .frequency = 100, .maxNumber = 200},
    // Flavour machines.
    // 39: bloodwort, rarer with depth
    {.machine = 58, .requiredDungeonFoundationType = FLOOR, .minDepth = 1, .maxDepth = 30, .frequency = 25,
     .minNumberIntercept = 140, .minNumberSlope = -10, .maxNumber = 3},
    // 40: an adventurer's last camp
    {.machine = 59, .requiredDungeonFoundationType = FLOOR, .minDepth = 5, .maxDepth = 26, .frequency = 7,
     .maxNumber = 1},
    // 41: an idyll
    {.machine = 60, .requiredDungeonFoundationType = FLOOR, .minDepth = 1, .maxDepth = 5, .frequency = 15,
     .maxNumber = 1},
    // 42: a remnant of a grander room
    {.machine = 63, .requiredDungeonFoundationType = FLOOR, .minDepth = 10, .maxDepth = 40, .frequency = 15,
     .maxNumber = 2},
    // 43: a dismal place
    {.machine = 64, .requiredDungeonFoundationType = FLOOR, .minDepth = 7, .maxDepth = 40, .frequency = 12,
     .maxNumber = 5},
    // 44: a chasm catwalk
    {.machine = 65, .requiredDungeonFoundationType = FLOOR, .minDepth = 5, .maxDepth = 39, .frequency = 6,
     .maxNumber = 2},
    // 45: a path through a lake
    {.machine = 66, .requiredDungeonFoundationType = FLOOR, .minDepth = 5, .maxDepth = 39, .frequency = 6,
     .maxNumber = 2},
    // 46: statues that come alive
    {.machine = 69, .requiredDungeonFoundationType = FLOOR, .minDepth = 6, .maxDepth = 39, .frequency = 15,
     .maxNumber = 3},
    // 47: sentinels among ashes
    {.machine = 71, .requiredDungeonFoundationType = FLOOR, .minDepth = 12, .maxDepth = 39, .frequency = 10,
     .maxNumber = 2},
    // 48: underworms in the walls
    {.machine = 70, .requiredDungeonFoundationType = FLOOR, .minDepth = 12, .maxDepth = 39, .frequency = 12,
     .maxNumber = 3},
}};
