// The straight line every bolt, thrown item, targeting path and line-of-fire
// test follows, and where along it a bolt comes to a stop. The line is drawn
// in fixed point from the cell after the origin through the target and on to
// the edge of the map; it is part of the game's determinism.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// The room a bolt's path is given; a line from a cell of the map fills at
// most MAP_WIDTH entries of it (its cells and the terminator).
constexpr int MAX_BOLT_LENGTH = 790;

// Fills the list with the line's cells, the last followed by (-1, -1), and
// returns how many cells it holds; 0 (and only the terminator) when the
// origin is the target.
int16_t getLineCoordinates(Pos listOfCoordinates[], Pos origin, Pos target);

// The first cell of the line within maxDistance cells that holds a creature
// not hidden from the creature at the origin (nor submerged) or that blocks
// movement or vision; with returnLastEmptySpace the cell before it (the
// origin for the first cell). Without a stop: the cell at maxDistance - 1, or
// the last cell on the map when the line leaves it sooner. Origin == target
// gives the origin.
void getImpactLoc(Pos *result, Pos origin, Pos target, int16_t maxDistance, bool returnLastEmptySpace);
