// Whole-map arrays of signed 16-bit values, indexed grid[x][y], and the toolkit
// that works on them: fills, flood fills, shapes, random choice of a cell,
// passable arcs, cellular-automaton blobs and the search for a qualifying cell
// near a point. A Grid is one block of MAP_WIDTH x MAP_HEIGHT values plus a
// table of column starts; the one who allocates it frees it (ScopedGrid helps).
#pragma once

#include <cstdint>

#include "core/dimensions.h"

struct Pos; // shell/game_state.h

using Grid = int16_t **;

// Marks kept by level generation: MAP_WIDTH x MAP_HEIGHT bytes, [x][y].
using ByteGrid = uint8_t[MAP_WIDTH][MAP_HEIGHT];

Grid allocGrid(); // contents undefined
void freeGrid(Grid grid);

// Owns a grid for one scope; converts to Grid wherever one is expected.
struct ScopedGrid {
    Grid grid;
    ScopedGrid() : grid(allocGrid()) {}
    ~ScopedGrid() { freeGrid(grid); }
    ScopedGrid(const ScopedGrid &) = delete;
    ScopedGrid &operator=(const ScopedGrid &) = delete;
    operator Grid() const { return grid; }
    int16_t *operator[](int x) const { return grid[x]; }
};

void copyGrid(Grid to, Grid from);
bool gridsEqual(Grid a, Grid b);
void fillGrid(Grid grid, int16_t fillValue);
// Every value v with findValueMin <= v <= findValueMax becomes fillValue.
void findReplaceGrid(Grid grid, int16_t findValueMin, int16_t findValueMax, int16_t fillValue);
// Fills (x, y) whatever its value, then every cardinally connected cell whose
// value lies in [eligibleValueMin, eligibleValueMax]; returns the cells filled.
int16_t floodFillGrid(Grid grid, int16_t x, int16_t y, int16_t eligibleValueMin, int16_t eligibleValueMax,
                      int16_t fillValue);
// Cells x <= i < x + width, y <= j < y + height (clipped to the map).
void drawRectangleOnGrid(Grid grid, int16_t x, int16_t y, int16_t width, int16_t height, int16_t value);
// Cells with (i - x)^2 + (j - y)^2 < radius * (radius + 1) (clipped to the map).
void drawCircleOnGrid(Grid grid, int16_t x, int16_t y, int16_t radius, int16_t value);
// Cells not already equal to value whose terrain meets terrainFlags or whose
// cell flags meet mapFlags become value.
void getTerrainGrid(Grid grid, int16_t value, uint32_t terrainFlags, uint32_t mapFlags);
void getTMGrid(Grid grid, int16_t value, uint32_t TMflags);

// Separate open arcs around a cell: 0 in a room, 1 at a dead end, 2 in a
// corridor, 3 at a three-way junction.
int16_t passableArcCount(int16_t x, int16_t y);
void getPassableArcGrid(Grid grid, int16_t minPassableArcCount, int16_t maxPassableArcCount, int16_t value);

int16_t validLocationCount(Grid grid, int16_t validValue);
int16_t leastPositiveValueInGrid(Grid grid); // 0 when no value is positive
// A uniformly drawn cell equal to validValue, or (-1, -1) without drawing.
void randomLocationInGrid(Grid grid, int16_t *x, int16_t *y, int16_t validValue);
// A cell holding the least positive value: drawn, or the middle one in scan
// order (no draw) when deterministic; (-1, -1) when none.
void randomLeastPositiveLocationInGrid(Grid grid, int16_t *x, int16_t *y, bool deterministic);

// The qualifying cell nearest to (x, y) by walking around the blocking
// terrain and cell flags; falls back to getQualifyingLocNear.
bool getQualifyingPathLocNear(int16_t *retValX, int16_t *retValY, int16_t x, int16_t y, bool hallwaysAllowed,
                              uint32_t blockingTerrainFlags, uint32_t blockingMapFlags,
                              uint32_t forbiddenTerrainFlags, uint32_t forbiddenMapFlags, bool deterministic);
// Whether (x, y) itself qualifies, as getQualifyingPathLocNear asks first.
bool qualifiesWhereItIs(int16_t x, int16_t y, bool hallwaysAllowed, uint32_t blockingTerrainFlags,
                        uint32_t blockingMapFlags, uint32_t forbiddenTerrainFlags, uint32_t forbiddenMapFlags);
// Square rings of growing radius around (x, y): the first ring with a
// qualifying cell yields one of them (the middle one when deterministic).
// blockingMap may be null; a non-zero mark excludes the cell.
bool getQualifyingLocNear(Pos *loc, int16_t x, int16_t y, bool hallwaysAllowed, const ByteGrid blockingMap,
                          uint32_t forbiddenTerrain, uint32_t forbiddenMapFlags, bool forbidLiquid,
                          bool deterministic);
// The same ring search over the cells that are non-zero in a grid.
bool getQualifyingGridLocNear(Pos *loc, int16_t x, int16_t y, const ByteGrid grid, bool deterministic);
bool getQualifyingGridLocNear(Pos *loc, int16_t x, int16_t y, Grid grid, bool deterministic);

// Rules are nine characters indexed by the live-neighbour count 0..8; 't'
// means yes. Caves: birth "ffffffttt"; lakes: "ffffftttt"; survival "ffffttttt".
void cellularAutomataRound(Grid grid, const char birthParameters[9], const char survivalParameters[9]);
// Fills (x, y) and the cardinally connected cells equal to 1; returns the count.
int16_t fillContiguousRegion(Grid grid, int16_t x, int16_t y, int16_t fillValue);
// Leaves one random connected blob of 1s on 0s, at least minBlobWidth x
// minBlobHeight, seeded inside maxBlobWidth x maxBlobHeight at the origin;
// returns its bounding box. Never returns unless min <= max.
void createBlobOnGrid(Grid grid, int16_t *retMinX, int16_t *retMinY, int16_t *retWidth, int16_t *retHeight,
                      int16_t roundCount, int16_t minBlobWidth, int16_t minBlobHeight, int16_t maxBlobWidth,
                      int16_t maxBlobHeight, int16_t percentSeeded, const char birthParameters[9],
                      const char survivalParameters[9]);

void zeroOutGrid(ByteGrid grid);
void zeroOutGrid(int8_t grid[MAP_WIDTH][MAP_HEIGHT]); // field-of-view masks
