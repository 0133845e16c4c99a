// Machines: blueprints built into the level as reward rooms and lesser
// machines, and the map analysis they are placed by.
#pragma once

#include <cstdint>

void addMachines();                          // the reward rooms of the depth
void runAutogenerators(bool buildMachines);  // autogenerators without (false) or with (true) a machine

// Marks loops, chokepoints and, when asked, the choke map and gate sites.
void analyzeMap(bool calculateChokeMap);

struct Item;
struct Creature;

// Builds a machine from the blueprint (-1: chosen by depth and the required
// flags) at the origin ((-1, -1): chosen); the adopted item goes into it, and
// what it generates is added to the caller's lists when given. False, with
// the map as it was, when it could not be built.
bool buildAMachine(int16_t blueprintIndex, int16_t originX, int16_t originY, uint32_t requiredMachineFlags,
                   Item *adoptedItem, Item *parentSpawnedItems[], Creature *parentSpawnedMonsters[]);
// A random cell free of the player, monsters, stairs, items and machines
// whose dungeon and liquid layers hold the given tiles (-1: any), or, with an
// any-layer tile (not -1), which holds that tile in some layer.
bool randomMatchingLocation(int16_t *x, int16_t *y, int32_t dungeonType, int32_t liquidType, int32_t terrainType);
// Iron manacles on the ground around a shackled captive at (x, y).
void drawManacles(int16_t x, int16_t y);
