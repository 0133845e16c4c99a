// The room plan of a depth: the plan grid (0 rock, 1 floor, 2 door), the
// room designers that draw one room on a scratch grid near the middle of the
// map, door sites, corridors, and the attachment of rooms to the plan. The
// same machinery rebuilds the rooms inside some machine interiors.
#pragma once

#include <array>
#include <cstdint>

#include "data/dungeon_profile_catalog.h"
#include "dungeon/grid.h"
#include "shell/game_state.h"

// Indexed by the cardinal directions UP, DOWN, LEFT, RIGHT; (-1, -1) = no door that side.
using DoorSites = std::array<Pos, 4>;

// The whole room plan of the current depth (rogue.depth).
void carveDungeon(Grid grid);

// Clears the grid and draws one room of a type drawn from the weights. With
// door sites, chooses them, and with attachHallway also digs a corridor.
void designRandomRoom(Grid grid, bool attachHallway, DoorSites *doorSites,
                      const int16_t roomTypeFrequencies[ROOM_TYPE_COUNT]);

// The designers: each clears the grid and draws one room.
void designCrossRoom(Grid grid);
void designSymmetricalCrossRoom(Grid grid);
void designSmallRoom(Grid grid);
void designCircularRoom(Grid grid);
void designChunkyRoom(Grid grid);
void designCavern(Grid grid, int16_t minWidth, int16_t maxWidth, int16_t minHeight, int16_t maxHeight);
void designEntranceRoom(Grid grid);

// The direction a door at (x, y) would face, away from the room; NO_DIRECTION
// (-1) when the cell is no door site.
int8_t directionOfDoorSite(Grid grid, int16_t x, int16_t y);
void chooseRandomDoorSites(Grid roomMap, DoorSites *doorSites);
// Digs a corridor from one door site; the room is then attached by its far end.
void attachHallwayTo(Grid grid, DoorSites *doorSites);

void attachRooms(Grid grid, const DungeonProfile *theDP, int16_t attempts, int16_t maxRoomCount);
// Whether the room fits at the offset without touching anything in the plan.
bool roomFitsAt(Grid dungeonMap, Grid roomMap, int16_t roomToDungeonX, int16_t roomToDungeonY);
// Copies the 4-connected part of the room containing (xRoom, yRoom) onto the plan.
void insertRoomAt(Grid dungeonMap, Grid roomMap, int16_t roomToDungeonX, int16_t roomToDungeonY,
                  int16_t xRoom, int16_t yRoom);

// Rebuilds the rooms inside a machine interior grown from (originX, originY);
// interior cells turned back into rock leave the interior.
void redesignInterior(ByteGrid interior, int16_t originX, int16_t originY, int16_t theProfileIndex);
