// Small helpers of the map view: highlights over map cells, the travel path
// preview and the cursor, the snap map that lets the cursor path settle on
// doors and levers, and the closest valid cell of a distance map.
#pragma once

#include <cstdint>

#include "core/dimensions.h"
#include "dungeon/grid.h"
#include "shell/game_state.h"
#include "ui/color.h"

// Paths on the map never hold more cells than the map has.
constexpr int MAP_PATH_CAPACITY = MAP_WIDTH * MAP_HEIGHT;

// Tints the screen cells of the map cells flagged in grid (nullptr colour:
// yellow; strength 0: 75).
void hiliteCharGrid(const int8_t grid[MAP_WIDTH][MAP_HEIGHT], const Color *hiliteColor,
                    int16_t hiliteStrength);
// Sets (or with unhilite clears) IN_PATH on each listed cell and redraws it.
void hilitePath(const Pos path[], int16_t steps, bool unhilite);
// Outside playback, clears IN_PATH everywhere and redraws those cells.
void clearCursorPath();
// Follows the player's next steps down the distance map from origin; path
// must hold MAP_PATH_CAPACITY positions. Returns the number of steps.
int16_t getPlayerPathOnMap(Pos path[], Grid map, Pos origin);
void reversePath(Pos path[], int16_t steps);
void hideCursor();
void showCursor();
// The cell (1-77, 1-27) with a grid value in 0-29999 nearest to (x, y).
void getClosestValidLocationOnMap(Pos *loc, Grid map, int16_t x, int16_t y);
// The player's distance map, with doors, levers and the like taking the
// smallest value among themselves and their cardinal neighbours.
void processSnapMap(Grid map);
// processSnapMap on the player's cost map the caller has just built with
// populateCreatureCostMap, so that it is not built a second time.
void snapMapFromCostMap(Grid map, Grid costMap);
// The player's and every monster's previousHealthPoints = current hit points.
void recordCurrentCreatureHealths();
void considerCautiousMode();  // does nothing
