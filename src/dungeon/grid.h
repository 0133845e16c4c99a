// Whole-map arrays of signed 16-bit values, indexed grid[x][y]. A Grid is one
// block of MAP_WIDTH x MAP_HEIGHT values plus a table of column starts; the
// one who allocates it frees it.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

using Grid = int16_t **;

Grid allocGrid();
void freeGrid(Grid grid);
