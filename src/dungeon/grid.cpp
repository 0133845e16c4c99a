// The grid toolkit: allocation, fills, shapes, random choice of a cell, passable
// arcs, the cellular automaton and blobs, and the searches for a qualifying
// cell near a point. Every scan runs x outer, y inner: that order decides
// which random cell is chosen and which region is numbered first.
#include "dungeon/grid.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

namespace {

constexpr int CELL_COUNT = MAP_WIDTH * MAP_HEIGHT;

struct Cell {
    int16_t x;
    int16_t y;
};

} // namespace

Grid allocGrid() {
    int16_t *block = new int16_t[CELL_COUNT];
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
    std::memcpy(to[0], from[0], sizeof(int16_t) * CELL_COUNT);
}

bool gridsEqual(Grid a, Grid b) {
    return std::memcmp(a[0], b[0], sizeof(int16_t) * CELL_COUNT) == 0;
}

void fillGrid(Grid grid, int16_t fillValue) {
    std::fill_n(grid[0], CELL_COUNT, fillValue);
}

void findReplaceGrid(Grid grid, int16_t findValueMin, int16_t findValueMax, int16_t fillValue) {
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] >= findValueMin && grid[x][y] <= findValueMax) {
                grid[x][y] = fillValue;
            }
        }
    }
}

// Kept iterative, with every cell visited at most once: a fill value inside
// the eligible range would otherwise recurse without end.
int16_t floodFillGrid(Grid grid, int16_t x, int16_t y, int16_t eligibleValueMin, int16_t eligibleValueMax,
                      int16_t fillValue) {
    if (!isInMap(x, y)) {
        return 0;
    }
    bool visited[MAP_WIDTH][MAP_HEIGHT] = {};
    Cell pending[CELL_COUNT];
    int pendingCount = 0;
    int16_t fillCount = 0;

    visited[x][y] = true;
    pending[pendingCount++] = {x, y};
    while (pendingCount > 0) {
        const Cell cell = pending[--pendingCount];
        grid[cell.x][cell.y] = fillValue;
        fillCount++;
        for (int dir = 0; dir < 4; dir++) {
            const int16_t newX = cell.x + nbDirs[dir][0];
            const int16_t newY = cell.y + nbDirs[dir][1];
            if (isInMap(newX, newY) && !visited[newX][newY] && grid[newX][newY] >= eligibleValueMin
                && grid[newX][newY] <= eligibleValueMax) {
                visited[newX][newY] = true;
                pending[pendingCount++] = {newX, newY};
            }
        }
    }
    return fillCount;
}

void drawRectangleOnGrid(Grid grid, int16_t x, int16_t y, int16_t width, int16_t height, int16_t value) {
    const int left = std::max<int>(x, 0);
    const int right = std::min<int>(x + width, MAP_WIDTH);
    const int top = std::max<int>(y, 0);
    const int bottom = std::min<int>(y + height, MAP_HEIGHT);
    for (int i = left; i < right; i++) {
        for (int j = top; j < bottom; j++) {
            grid[i][j] = value;
        }
    }
}

void drawCircleOnGrid(Grid grid, int16_t x, int16_t y, int16_t radius, int16_t value) {
    const int limit = radius * (radius + 1);
    for (int i = std::max(0, x - radius); i <= std::min(MAP_WIDTH - 1, x + radius); i++) {
        for (int j = std::max(0, y - radius); j <= std::min(MAP_HEIGHT - 1, y + radius); j++) {
            if ((i - x) * (i - x) + (j - y) * (j - y) < limit) {
                grid[i][j] = value;
            }
        }
    }
}

void getTerrainGrid(Grid grid, int16_t value, uint32_t terrainFlags, uint32_t mapFlags) {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] != value && (cellHasTerrainFlag(x, y, terrainFlags) || (pmap[x][y].flags & mapFlags))) {
                grid[x][y] = value;
            }
        }
    }
}

void getTMGrid(Grid grid, int16_t value, uint32_t TMflags) {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] != value && cellHasTMFlag(x, y, TMflags)) {
                grid[x][y] = value;
            }
        }
    }
}

static bool isOpenForArcs(int16_t x, int16_t y) {
    return isInMap(x, y) && cellIsPassableOrDoor(x, y);
}

int16_t passableArcCount(int16_t x, int16_t y) {
    // Each neighbour is read once; the last is compared with the first.
    bool open[DIRECTION_COUNT];
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        open[dir] = isOpenForArcs(x + cDirs[dir][0], y + cDirs[dir][1]);
    }
    int16_t changes = 0;
    bool previousOpen = open[DIRECTION_COUNT - 1];
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        changes += open[dir] != previousOpen;
        previousOpen = open[dir];
    }
    return changes / 2;
}

void getPassableArcGrid(Grid grid, int16_t minPassableArcCount, int16_t maxPassableArcCount, int16_t value) {
    // Each cell's openness is read once, not once per neighbour: a ring of
    // closed cells stands for the outside of the map, as isOpenForArcs has it.
    static bool open[MAP_WIDTH + 2][MAP_HEIGHT + 2];
    for (int16_t x = -1; x <= MAP_WIDTH; x++) {
        for (int16_t y = -1; y <= MAP_HEIGHT; y++) {
            open[x + 1][y + 1] = isOpenForArcs(x, y);
        }
    }
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] != value) {
                int16_t changes = 0;
                bool previousOpen =
                    open[x + 1 + cDirs[DIRECTION_COUNT - 1][0]][y + 1 + cDirs[DIRECTION_COUNT - 1][1]];
                for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                    const bool isOpen = open[x + 1 + cDirs[dir][0]][y + 1 + cDirs[dir][1]];
                    changes += isOpen != previousOpen;
                    previousOpen = isOpen;
                }
                const int16_t count = static_cast<int16_t>(changes / 2);
                if (count >= minPassableArcCount && count <= maxPassableArcCount) {
                    grid[x][y] = value;
                }
            }
        }
    }
}

int16_t validLocationCount(Grid grid, int16_t validValue) {
    int16_t count = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] == validValue) {
                count++;
            }
        }
    }
    return count;
}

int16_t leastPositiveValueInGrid(Grid grid) {
    int16_t least = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] > 0 && (least == 0 || grid[x][y] < least)) {
                least = grid[x][y];
            }
        }
    }
    return least;
}

// The index-th cell (from 0, in scan order) equal to value.
static void nthLocationInGrid(Grid grid, int16_t value, int index, int16_t *x, int16_t *y) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (grid[i][j] == value && index-- == 0) {
                *x = i;
                *y = j;
                return;
            }
        }
    }
    *x = *y = -1;
}

void randomLocationInGrid(Grid grid, int16_t *x, int16_t *y, int16_t validValue) {
    const int16_t count = validLocationCount(grid, validValue);
    if (count <= 0) {
        *x = *y = -1;
        return;
    }
    nthLocationInGrid(grid, validValue, rand_range(0, count - 1), x, y);
}

void randomLeastPositiveLocationInGrid(Grid grid, int16_t *x, int16_t *y, bool deterministic) {
    // The least positive value and how many cells hold it, in one pass.
    int16_t target = 0;
    int16_t count = 0;
    for (int i = 0; i < MAP_WIDTH; i++) {
        for (int j = 0; j < MAP_HEIGHT; j++) {
            const int16_t value = grid[i][j];
            if (value > 0) {
                if (target == 0 || value < target) {
                    target = value;
                    count = 1;
                } else if (value == target) {
                    count++;
                }
            }
        }
    }
    if (target == 0) {
        *x = *y = -1;
        return;
    }
    const int index = deterministic ? count / 2 : rand_range(0, count - 1);
    nthLocationInGrid(grid, target, index, x, y);
}

bool qualifiesWhereItIs(int16_t x, int16_t y, bool hallwaysAllowed, uint32_t blockingTerrainFlags,
                        uint32_t blockingMapFlags, uint32_t forbiddenTerrainFlags, uint32_t forbiddenMapFlags) {
    return !cellHasTerrainFlag(x, y, blockingTerrainFlags | forbiddenTerrainFlags)
        && !(pmap[x][y].flags & (blockingMapFlags | forbiddenMapFlags))
        && (hallwaysAllowed || passableArcCount(x, y) <= 1);
}

namespace {

// The cells that qualify, as their walking distance from (x, y), 0 elsewhere.
void qualifyingPathGrid(Grid grid, int16_t x, int16_t y, bool hallwaysAllowed, uint32_t blockingTerrainFlags,
                        uint32_t blockingMapFlags, uint32_t forbiddenTerrainFlags, uint32_t forbiddenMapFlags) {
    // One read of each cell's flags serves both the costs and the cells
    // forbidden afterwards: the scan changes no terrain.
    static uint32_t terrainFlags[MAP_WIDTH][MAP_HEIGHT];
    ScopedGrid costMap;
    const bool obstructs = blockingTerrainFlags & (T_BLOCKS_MOVEMENT | T_BLOCKS_DIAGONAL);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint32_t flags = terrainFlagsAt(i, j);
            terrainFlags[i][j] = flags;
            int16_t cost = 1;
            if ((flags & blockingTerrainFlags) || (pmap[i][j].flags & blockingMapFlags)) {
                cost = PDS_FORBIDDEN;
            }
            if (obstructs && (flags & T_BLOCKS_DIAGONAL)) {
                cost = PDS_OBSTRUCTION;
            }
            costMap[i][j] = cost;
            grid[i][j] = PDS_UNREACHABLE;
        }
    }
    grid[x][y] = 1;
    costMap[x][y] = 1;
    dijkstraScan(grid, costMap, true);

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (grid[i][j] == PDS_UNREACHABLE || (terrainFlags[i][j] & forbiddenTerrainFlags)
                || (pmap[i][j].flags & forbiddenMapFlags)) {
                grid[i][j] = 0;
            }
        }
    }
    if (!hallwaysAllowed) {
        getPassableArcGrid(grid, 2, 10, 0);
    }
}

// The choice among them, or the ring search when none qualifies.
bool pickQualifyingPathLoc(Grid grid, int16_t *retValX, int16_t *retValY, int16_t x, int16_t y,
                           bool hallwaysAllowed, uint32_t avoidedTerrainFlags, uint32_t avoidedMapFlags,
                           bool deterministic) {
    int16_t foundX = -1;
    int16_t foundY = -1;
    randomLeastPositiveLocationInGrid(grid, &foundX, &foundY, deterministic);
    if (foundX >= 0 && foundY >= 0) {
        *retValX = foundX;
        *retValY = foundY;
        return true;
    }

    Pos loc = {-1, -1};
    const bool found = getQualifyingLocNear(&loc, x, y, hallwaysAllowed, nullptr, avoidedTerrainFlags,
                                            avoidedMapFlags, false, deterministic);
    *retValX = loc.x;
    *retValY = loc.y;
    return found;
}

} // namespace

bool getQualifyingPathLocNear(int16_t *retValX, int16_t *retValY, int16_t x, int16_t y, bool hallwaysAllowed,
                              uint32_t blockingTerrainFlags, uint32_t blockingMapFlags,
                              uint32_t forbiddenTerrainFlags, uint32_t forbiddenMapFlags, bool deterministic) {
    if (qualifiesWhereItIs(x, y, hallwaysAllowed, blockingTerrainFlags, blockingMapFlags, forbiddenTerrainFlags,
                           forbiddenMapFlags)) {
        *retValX = x;
        *retValY = y;
        return true;
    }
    ScopedGrid grid;
    qualifyingPathGrid(grid, x, y, hallwaysAllowed, blockingTerrainFlags, blockingMapFlags, forbiddenTerrainFlags,
                       forbiddenMapFlags);
    return pickQualifyingPathLoc(grid, retValX, retValY, x, y, hallwaysAllowed,
                                 blockingTerrainFlags | forbiddenTerrainFlags, blockingMapFlags | forbiddenMapFlags,
                                 deterministic);
}

// The square-ring search shared by getQualifyingLocNear and
// getQualifyingGridLocNear: the first ring around (x, y) holding a cell that
// qualifies yields its n-th such cell in scan order.
template <typename Qualifies>
static bool ringSearch(Pos *loc, int16_t x, int16_t y, bool deterministic, Qualifies qualifies) {
    for (int k = 0; k < MAP_WIDTH; k++) {
        int count = 0;
        for (int i = x - k; i <= x + k; i++) {
            for (int j = y - k; j <= y + k; j++) {
                if (isInMap(i, j) && (i == x - k || i == x + k || j == y - k || j == y + k)
                    && qualifies(static_cast<int16_t>(i), static_cast<int16_t>(j))) {
                    count++;
                }
            }
        }
        if (count == 0) {
            continue;
        }
        int n = deterministic ? count / 2 + 1 : rand_range(1, count);
        for (int i = x - k; i <= x + k; i++) {
            for (int j = y - k; j <= y + k; j++) {
                if (isInMap(i, j) && (i == x - k || i == x + k || j == y - k || j == y + k)
                    && qualifies(static_cast<int16_t>(i), static_cast<int16_t>(j)) && --n == 0) {
                    loc->x = static_cast<int16_t>(i);
                    loc->y = static_cast<int16_t>(j);
                    return true;
                }
            }
        }
    }
    loc->x = -1;
    loc->y = -1;
    return false;
}

bool getQualifyingLocNear(Pos *loc, int16_t x, int16_t y, bool hallwaysAllowed, const ByteGrid blockingMap,
                          uint32_t forbiddenTerrain, uint32_t forbiddenMapFlags, bool forbidLiquid,
                          bool deterministic) {
    return ringSearch(loc, x, y, deterministic, [&](int16_t i, int16_t j) {
        return !(blockingMap && blockingMap[i][j])
            && !cellHasTerrainFlag(i, j, forbiddenTerrain)
            && !(pmap[i][j].flags & forbiddenMapFlags)
            && !(forbidLiquid && pmap[i][j].layers[LIQUID_LAYER] != NOTHING)
            && (hallwaysAllowed || passableArcCount(i, j) < 2);
    });
}

bool getQualifyingGridLocNear(Pos *loc, int16_t x, int16_t y, const ByteGrid grid, bool deterministic) {
    return ringSearch(loc, x, y, deterministic, [&](int16_t i, int16_t j) { return grid[i][j] != 0; });
}

bool getQualifyingGridLocNear(Pos *loc, int16_t x, int16_t y, Grid grid, bool deterministic) {
    return ringSearch(loc, x, y, deterministic, [&](int16_t i, int16_t j) { return grid[i][j] != 0; });
}

void cellularAutomataRound(Grid grid, const char birthParameters[9], const char survivalParameters[9]) {
    ScopedGrid buffer;
    copyGrid(buffer, grid);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            int liveNeighbors = 0;
            for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                const int newX = x + nbDirs[dir][0];
                const int newY = y + nbDirs[dir][1];
                if (isInMap(newX, newY) && buffer[newX][newY]) {
                    liveNeighbors++;
                }
            }
            if (!buffer[x][y] && birthParameters[liveNeighbors] == 't') {
                grid[x][y] = 1;
            } else if (buffer[x][y] && survivalParameters[liveNeighbors] != 't') {
                grid[x][y] = 0;
            }
        }
    }
}

// Cells are filled as they are found, so each is visited once; a cell whose
// way out in some direction leaves the map looks no further in the later
// directions (up, down, left, right), which shapes the regions blobs keep.
int16_t fillContiguousRegion(Grid grid, int16_t x, int16_t y, int16_t fillValue) {
    if (!isInMap(x, y)) {
        return 0;
    }
    // A blob's seeds can make hundreds of small regions: each fill marks the
    // cells it visits with a number of its own rather than clearing a map.
    static uint32_t visitedBy[MAP_WIDTH][MAP_HEIGHT];
    static uint32_t fillNumber = 0;
    if (++fillNumber == 0) {
        for (auto &column : visitedBy) {
            std::fill(std::begin(column), std::end(column), 0u);
        }
        fillNumber = 1;
    }
    Cell pending[CELL_COUNT];
    int pendingCount = 0;
    int16_t count = 0;

    visitedBy[x][y] = fillNumber;
    pending[pendingCount++] = {x, y};
    while (pendingCount > 0) {
        const Cell cell = pending[--pendingCount];
        grid[cell.x][cell.y] = fillValue;
        count++;
        for (int dir = 0; dir < 4; dir++) {
            const int16_t newX = cell.x + nbDirs[dir][0];
            const int16_t newY = cell.y + nbDirs[dir][1];
            if (!isInMap(newX, newY)) {
                break;
            }
            if (visitedBy[newX][newY] != fillNumber && grid[newX][newY] == 1) {
                visitedBy[newX][newY] = fillNumber;
                pending[pendingCount++] = {newX, newY};
            }
        }
    }
    return count;
}

namespace {

// A blob being grown: live cells as bytes, with a dead border one cell wide on
// every side so that each cell counts its eight neighbours without a bounds
// check. Cell (x, y) of the map is cells[x + 1][y + 1].
// A round works out BLOB_ROUND_ROWS rows of every column, whatever the blob's
// height, so that the compiler does each column in whole vectors: the rows
// below the blob start dead and stay dead (see growBlobInSeededArea), so
// working them out changes nothing.
constexpr int BLOB_ROUND_ROWS = 32;
static_assert(BLOB_ROUND_ROWS >= MAP_HEIGHT);
struct BlobCells {
    uint8_t cells[MAP_WIDTH + 2][BLOB_ROUND_ROWS + 2];
};

// The live-neighbour count from which a rule says yes, when it says no below
// it and yes from it up ("ffffttttt": 4, "fffffffff": 9); -1 for any other rule.
int ruleThreshold(const char rule[9]) {
    int threshold = 0;
    while (threshold < 9 && rule[threshold] != 't') {
        threshold++;
    }
    for (int count = threshold; count < 9; count++) {
        if (rule[count] != 't') {
            return -1;
        }
    }
    return threshold;
}

// One automaton round over the cells 0 <= x < width, 0 <= y < BLOB_ROUND_ROWS of from,
// written to to: cellularAutomataRound's rule for threshold rules, a dead cell
// born with at least bornFrom live neighbours and a live one surviving with
// at least surviveFrom. Plain comparisons let the compiler do many cells at once.
void blobRound(const BlobCells &from, BlobCells &to, int width, uint8_t bornFrom, uint8_t surviveFrom) {
    for (int x = 1; x <= width; x++) {
        const uint8_t *left = from.cells[x - 1];
        const uint8_t *middle = from.cells[x];
        const uint8_t *right = from.cells[x + 1];
        uint8_t *out = to.cells[x];
        for (int y = 1; y <= BLOB_ROUND_ROWS; y++) {
            const uint8_t liveNeighbors = static_cast<uint8_t>(left[y - 1] + left[y] + left[y + 1] + middle[y - 1]
                                                               + middle[y + 1] + right[y - 1] + right[y] + right[y + 1]);
            // A live cell is 1, a dead one 0: the threshold is picked without a branch.
            const uint8_t threshold = static_cast<uint8_t>(bornFrom + middle[y] * (surviveFrom - bornFrom));
            out[y] = liveNeighbors >= threshold;
        }
    }
}

// Seeds the width x height rectangle at the origin (the same draws, in the same
// order, as seeding the grid) and runs the rounds over that rectangle alone,
// leaving the result in the grid's rectangle. Every cell outside it starts
// dead and touches at most three cells inside, so under a rule that gives
// birth only from four live neighbours up it never comes alive: the dead
// border stands in for the rest of the map, which keeps what it held.
void growBlobInSeededArea(Grid grid, int width, int height, int16_t roundCount, int16_t percentSeeded,
                          uint8_t bornFrom, uint8_t surviveFrom) {
    BlobCells buffers[2] = {}; // the borders stay zero: rounds write only the inside, and dead cells below it
    BlobCells *current = &buffers[0];
    BlobCells *next = &buffers[1];
    for (int x = 0; x < width; x++) {
        for (int y = 0; y < height; y++) {
            current->cells[x + 1][y + 1] = rand_percent(percentSeeded) ? 1 : 0;
        }
    }
    for (int round = 0; round < roundCount; round++) {
        blobRound(*current, *next, width, bornFrom, surviveFrom);
        std::swap(current, next);
    }
    for (int x = 0; x < width; x++) {
        for (int y = 0; y < height; y++) {
            grid[x][y] = current->cells[x + 1][y + 1];
        }
    }
}

} // namespace

void createBlobOnGrid(Grid grid, int16_t *retMinX, int16_t *retMinY, int16_t *retWidth, int16_t *retHeight,
                      int16_t roundCount, int16_t minBlobWidth, int16_t minBlobHeight, int16_t maxBlobWidth,
                      int16_t maxBlobHeight, int16_t percentSeeded, const char birthParameters[9],
                      const char survivalParameters[9]) {
    // Seeding beyond the map would write outside the grid.
    const int seedWidth = std::clamp<int>(maxBlobWidth, 0, MAP_WIDTH);
    const int seedHeight = std::clamp<int>(maxBlobHeight, 0, MAP_HEIGHT);
    int16_t topBlobNumber;
    int blobMinX, blobMaxX, blobMinY, blobMaxY;

    // The caves' and lakes' rules stay inside the seeded rectangle (see
    // growBlobInSeededArea); any other rule grows over the whole map.
    const int bornFrom = ruleThreshold(birthParameters);
    const int surviveFrom = ruleThreshold(survivalParameters);
    const bool staysInSeededArea = bornFrom >= 4 && surviveFrom >= 0;
    const int growWidth = staysInSeededArea ? seedWidth : MAP_WIDTH;
    const int growHeight = staysInSeededArea ? seedHeight : MAP_HEIGHT;

    // Nothing outside the growing area is written, so it stays 0 for every
    // attempt and the scans below need only look inside it: they meet its
    // cells in the same order as a scan of the whole map would.
    fillGrid(grid, 0);
    while (true) {
        if (staysInSeededArea) {
            growBlobInSeededArea(grid, seedWidth, seedHeight, roundCount, percentSeeded,
                                 static_cast<uint8_t>(bornFrom), static_cast<uint8_t>(surviveFrom));
        } else {
            fillGrid(grid, 0);
            for (int x = 0; x < seedWidth; x++) {
                for (int y = 0; y < seedHeight; y++) {
                    grid[x][y] = rand_percent(percentSeeded) ? 1 : 0;
                }
            }
            for (int round = 0; round < roundCount; round++) {
                cellularAutomataRound(grid, birthParameters, survivalParameters);
            }
        }

        topBlobNumber = 0;
        int16_t topBlobSize = 0;
        int16_t blobNumber = 2;
        for (int16_t x = 0; x < growWidth; x++) {
            for (int16_t y = 0; y < growHeight; y++) {
                if (grid[x][y] == 1) {
                    const int16_t blobSize = fillContiguousRegion(grid, x, y, blobNumber);
                    if (blobSize > topBlobSize) {
                        topBlobSize = blobSize;
                        topBlobNumber = blobNumber;
                    }
                    blobNumber++;
                }
            }
        }

        blobMinX = maxBlobWidth;
        blobMaxX = 0;
        blobMinY = maxBlobHeight;
        blobMaxY = 0;
        if (topBlobNumber != 0) {
            for (int x = 0; x < growWidth; x++) {
                for (int y = 0; y < growHeight; y++) {
                    if (grid[x][y] == topBlobNumber) {
                        blobMinX = std::min(blobMinX, x);
                        blobMaxX = std::max(blobMaxX, x);
                        blobMinY = std::min(blobMinY, y);
                        blobMaxY = std::max(blobMaxY, y);
                    }
                }
            }
        }

        if (topBlobNumber != 0 && blobMaxX - blobMinX + 1 >= minBlobWidth
            && blobMaxY - blobMinY + 1 >= minBlobHeight) {
            break;
        }
    }

    for (int x = 0; x < growWidth; x++) {
        for (int y = 0; y < growHeight; y++) {
            grid[x][y] = (grid[x][y] == topBlobNumber) ? 1 : 0;
        }
    }
    *retMinX = static_cast<int16_t>(blobMinX);
    *retMinY = static_cast<int16_t>(blobMinY);
    *retWidth = static_cast<int16_t>(blobMaxX - blobMinX + 1);
    *retHeight = static_cast<int16_t>(blobMaxY - blobMinY + 1);
}

void zeroOutGrid(ByteGrid grid) {
    std::memset(grid, 0, sizeof(ByteGrid));
}

void zeroOutGrid(int8_t grid[MAP_WIDTH][MAP_HEIGHT]) {
    std::memset(grid, 0, sizeof(int8_t) * MAP_WIDTH * MAP_HEIGHT);
}
