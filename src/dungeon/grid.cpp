// The grid toolkit: allocation, fills, shapes, random choice of a cell, passable
// arcs, the cellular automaton and blobs, and the searches for a qualifying
// cell near a point.
#include "dungeon/grid.h"

#include <cstring>

Grid allocGrid() {
    int16_t *block = new int16_t[MAP_WIDTH * MAP_HEIGHT];
    Grid grid = new int16_t *[MAP_WIDTH];
    for (int x = 0; x < MAP_WIDTH; x++) {
        grid[x] = block + x * MAP_HEIGHT;
    }
    return grid;
}

void freeGrid(Grid grid) {
    if (grid == nullptr) {
        return;
    }
    delete[] grid[0];
    delete[] grid;
}

void copyGrid(Grid to, Grid from) {
    std::memcpy(to[0], from[0], sizeof(int16_t) * MAP_WIDTH * MAP_HEIGHT);
}

void fillGrid(Grid grid, int16_t fillValue) {
    int16_t *cell = grid[0];
    for (int i = 0; i < MAP_WIDTH * MAP_HEIGHT; i++) {
        cell[i] = fillValue;
    }
}

void zeroOutGrid(ByteGrid grid) {
    std::memset(grid, 0, sizeof(ByteGrid));
}

void zeroOutGrid(int8_t grid[MAP_WIDTH][MAP_HEIGHT]) {
    std::memset(grid, 0, sizeof(int8_t) * MAP_WIDTH * MAP_HEIGHT);
}
