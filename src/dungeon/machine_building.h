// The pieces machines are built from: the map analysis behind room machines,
// the interior of a machine and how it is prepared, the test of a cell as a
// place for one of a blueprint's features, and the undoing of a machine that
// could not be finished. buildAMachine itself is declared in dungeon/machines.h.
#pragma once

#include <cstdint>

#include "data/blueprint_catalog.h"
#include "dungeon/grid.h"

struct Item;
struct Creature;

// Strips IN_LOOP from (x, y) when its neighbours in the set form a single
// run of at most 4, and then re-examines its neighbours; true when stripped.
bool checkLoopiness(int16_t x, int16_t y);
// Marks in grid every cell outside the loop set connected to (x, y) by any
// of the eight directions.
void auditLoop(int16_t x, int16_t y, ByteGrid grid);
// Counts the cardinally connected region of passMap around (x, y), marking it
// in results: 1 per cell, 10000 per cell of an area machine, at most 10000.
int16_t floodFillCount(Grid results, Grid passMap, int16_t x, int16_t y);

// Whether turning (x, y) into a pathing blocker would cut the level in two
// (levelIsDisconnectedWithBlockingMap of that cell alone).
bool blockingCellSplitsLevel(int16_t x, int16_t y);

// Adds (x, y) and, recursively, each cardinal neighbour whose choke value is
// not above its own; false when the region holds an item or another machine.
bool addTileToMachineInteriorAndIterate(ByteGrid interior, int16_t startX, int16_t startY);
// Grows the interior over rock with at least the given open interior
// neighbours; turns every plain or secret door of the level into floor.
void expandMachineInterior(ByteGrid interior, int16_t minimumInteriorNeighbors);
// Applies the blueprint's interior flags (expansion, clearing, walling in,
// redesign, impregnability) to the interior and the cells around it.
void prepareInteriorWithMachineFlags(ByteGrid interior, int16_t originX, int16_t originY, uint32_t flags,
                                     int16_t dungeonProfileIndex);
// The interior of a vestibule: the cells nearest the door, as many as the
// blueprint's size draws; false when it takes in an item or fails its
// blocking test.
bool fillInteriorForVestibuleMachine(ByteGrid interior, int16_t bp, int16_t originX, int16_t originY);
// The interior of an area machine grown from (originX, originY) by walking
// distance; false when it takes in an item, a monster or another machine,
// or fails its blocking test.
bool fillInteriorForAreaMachine(ByteGrid interior, int16_t bp, int16_t originX, int16_t originY);
// Whether (x, y) may hold an instance of a feature with these flags.
bool cellIsFeatureCandidate(int16_t x, int16_t y, int16_t originX, int16_t originY,
                            const int16_t distanceBound[2], const ByteGrid interior, const ByteGrid occupied,
                            const int8_t viewMap[MAP_WIDTH][MAP_HEIGHT], Grid distanceMap, int16_t machineNumber,
                            uint32_t featureFlags, uint32_t bpFlags);
// Removes and deletes what a failed machine generated (lists end at the
// first null); the item it adopted (may be null) is taken off the map but
// kept, for it belongs to the caller.
void abortItemsAndMonsters(Item *spawnedItems[], Creature *spawnedMonsters[], Item *adoptedItem);

// The blueprint drawn for the depth with every required flag; 0 when none.
int16_t chooseBlueprint(uint32_t requiredMachineFlags);

// What was built on the current depth, for the batch tool and the tests:
// one entry per machine number that stood when building ended.
struct MachineRecord {
    int16_t blueprint;
    int16_t originX;
    int16_t originY;
    int16_t interiorSize;
    int16_t itemCount;
    int16_t monsterCount;
};
constexpr int MACHINE_RECORD_COUNT = 256;
extern MachineRecord machineRecords[MACHINE_RECORD_COUNT]; // indexed by machine number
