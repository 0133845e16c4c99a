// Level assembly: every generation step of a depth in its order
// (`digDungeon`), the stairs and the first-visit population
// (`initializeLevel`), the restoring of items and creatures on every entry,
// and the waypoints between which wandering monsters travel.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

struct Item;
struct Creature;

void digDungeon();     // the whole terrain of the current depth into pmap
void clearLevel();     // every cell granite, remembered as solid rock
void initializeLevel();

bool validStairLoc(int16_t x, int16_t y);
// Torches beside, impregnable walls around, and no second staircase nearby.
void prepareForStairs(int16_t x, int16_t y, ByteGrid grid);

void restoreItem(Item *theItem);
void restoreMonster(Creature *monst, Grid mapToStairs, Grid mapToPit);
// restoreItem for every floor item, then restoreMonster for every monster.
void restoreLevelInhabitants(Pos playerExitedVia);

void setUpWaypoints();
void refreshWaypoint(int16_t wpIndex);
