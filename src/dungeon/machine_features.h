// The state of one machine while its features are built, and the building
// of one feature row (machine_features.cpp).
#pragma once

#include <cstdint>

#include "data/blueprint_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/machine_building.h"

struct Item;
struct Creature;

struct MachineBuild {
    int16_t bp = 0;
    int16_t originX = -1;
    int16_t originY = -1;
    int16_t machineNumber = 0;
    ByteGrid interior = {};
    ByteGrid occupied = {};
    Grid distanceMap = nullptr;     // walking distances from the origin, eight ways
    int16_t distance25 = 0;         // a quarter of the interior lies this near
    int16_t distance75 = 0;         // three quarters
    Item *adoptedItem = nullptr;    // until an adopting feature places it
    bool adoptedItemPlaced = false;
    Item *spawnedItems[MACHINE_SPAWN_LIST_SIZE] = {};
    Creature *spawnedMonsters[MACHINE_SPAWN_LIST_SIZE] = {};
    Item **parentItems = nullptr;   // the caller's lists, may be null
    Creature **parentMonsters = nullptr;
    Creature *leader = nullptr;     // the machine's first monster
    Creature *carrier = nullptr;    // holds carriedItem once the machine stands
    Item *carriedItem = nullptr;
    int16_t itemCount = 0;          // generated here (sub-machines not counted)
    int16_t monsterCount = 0;
};

// Builds every instance of the feature; false when the machine must fail.
bool buildMachineFeature(MachineBuild &m, const MachineFeature &feature);
// Adds to a list ending at its first null, unless already there; false when full.
bool appendUnique(Item *list[], Item *theItem);
bool appendUnique(Creature *list[], Creature *monst);
