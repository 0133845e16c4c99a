// Lakes, wreaths, lake edges, bridges, level connectivity and the shore map.
#include "dungeon/lakes.h"

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "shell/game_state.h"

namespace {

// The lake test's maps are padded: cell (x, y) is paddedIndex(x, y), and the
// border around the level is never open, so a fill needs no bounds checks.
constexpr int PADDED_HEIGHT = MAP_HEIGHT + 2;
constexpr int PADDED_CELLS = (MAP_WIDTH + 2) * PADDED_HEIGHT;

inline int16_t paddedIndex(int x, int y) {
    return static_cast<int16_t>((x + 1) * PADDED_HEIGHT + y + 1);
}

// What the lake test needs to know of the level, read once for a batch of
// candidate lakes and again after each lake placed: lakes turn only cells
// that are already marked as lake into floor.
struct LakeTerrain {
    bool open[PADDED_CELLS];           // not lake, and walkable or a fixture that connects the level
    bool lake[PADDED_CELLS];           // a lake placed before
    std::vector<int16_t> mustConnect;  // not lake and walkable (so open), in scan order
};

void readLakeTerrain(LakeTerrain *terrain, Grid lakeMap) {
    std::fill(std::begin(terrain->open), std::end(terrain->open), false);
    std::fill(std::begin(terrain->lake), std::end(terrain->lake), false);
    terrain->mustConnect.clear();
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const bool walkable = !cellHasTerrainFlag(i, j, T_PATH_BLOCKERS);
            const bool free = !lakeMap[i][j];
            terrain->open[paddedIndex(i, j)] = free && (walkable || cellHasTMFlag(i, j, TM_CONNECTS_LEVEL));
            terrain->lake[paddedIndex(i, j)] = !free;
            if (free && walkable) {
                terrain->mustConnect.push_back(paddedIndex(i, j));
            }
        }
    }
}

// A fresh mark for the lake test's one reached map, instead of clearing it
// for every fill: no cell holds the new mark yet.
uint32_t freshMark(uint32_t reached[PADDED_CELLS]) {
    static uint32_t mark = 0;
    if (++mark == 0) {
        std::fill(reached, reached + PADDED_CELLS, 0u);
        mark = 1;
    }
    return mark;
}

// Marks every cell reached from `start` by cardinal steps through passable cells.
void fillFrom(const bool passable[PADDED_CELLS], int start, uint32_t reached[PADDED_CELLS], uint32_t mark) {
    static int16_t stack[PADDED_CELLS];
    // Up, down, left, right: the order does not change which cells are reached.
    const int steps[4] = {-1, 1, -PADDED_HEIGHT, PADDED_HEIGHT};
    int stackSize = 0;
    stack[stackSize++] = static_cast<int16_t>(start);
    reached[start] = mark;
    while (stackSize > 0) {
        const int cell = stack[--stackSize];
        for (const int step : steps) {
            const int neighbor = cell + step;
            if (passable[neighbor] && reached[neighbor] != mark) {
                reached[neighbor] = mark;
                stack[stackSize++] = static_cast<int16_t>(neighbor);
            }
        }
    }
}

// The blob's cells inside the box, in the blob's grid: the lake test tries
// one blob at many places, and reads only the cells it covers.
void listBlobCells(Grid blobGrid, int16_t boxX, int16_t boxY, int16_t boxWidth, int16_t boxHeight,
                   std::vector<Pos> *cells) {
    cells->clear();
    for (int16_t gx = boxX; gx < boxX + boxWidth; gx++) {
        for (int16_t gy = boxY; gy < boxY + boxHeight; gy++) {
            if (blobGrid[gx][gy]) {
                cells->push_back(Pos{gx, gy});
            }
        }
    }
}

// Whether the blob's cells (listed in the blob's grid by listBlobCells), placed on the
// level, would cut some walkable cell off from the others, or would make a
// region of their own: a lake drawn wholly in rock, or touching the ground
// only at a corner, that nothing walkable leads to. Its liquid is drawn later,
// and inert brimstone can be walked on, so such a lake could be ground that
// no path reaches (with stairs opening onto it); under any liquid it is
// nothing the player could ever see. The covered cells are closed for the
// first fill and opened again after it, so that the fill and the checks read
// a single map; the cells reached are the same either way.
bool lakeDisruptsPassabilityOf(LakeTerrain &terrain, const std::vector<Pos> &blobCells, int16_t dungeonToGridX,
                               int16_t dungeonToGridY) {
    static uint32_t reached[PADDED_CELLS];
    static int16_t covered[MAP_WIDTH * MAP_HEIGHT];
    static int16_t closed[MAP_WIDTH * MAP_HEIGHT];
    static bool openOrLake[PADDED_CELLS];

    // Open cells are closed without a branch on whether they are open: the
    // slot is written always and kept only for an open cell.
    int coveredCount = 0;
    int closedCount = 0;
    for (const Pos &blobCell : blobCells) {
        const int x = blobCell.x - dungeonToGridX;
        const int y = blobCell.y - dungeonToGridY;
        if (isInMap(x, y)) {
            const int16_t cell = paddedIndex(x, y);
            covered[coveredCount++] = cell;
            closed[closedCount] = cell;
            closedCount += terrain.open[cell];
            terrain.open[cell] = false;
        }
    }

    bool disrupts = false;
    int start = -1;
    for (const int16_t cell : terrain.mustConnect) {
        if (terrain.open[cell]) {
            start = cell;
            break;
        }
    }
    if (start != -1) {
        const uint32_t mark = freshMark(reached);
        fillFrom(terrain.open, start, reached, mark);
        for (const int16_t cell : terrain.mustConnect) {
            if (terrain.open[cell] && reached[cell] != mark) {
                disrupts = true;
                break;
            }
        }
    }

    for (int i = 0; i < closedCount; i++) {
        terrain.open[closed[i]] = true;
    }

    if (start != -1 && !disrupts) {
        // The ground holds together; now the lake must join it, walked on
        // as if it were ground, as the lakes placed before it can be.
        for (int i = 0; i < PADDED_CELLS; i++) {
            openOrLake[i] = terrain.open[i] || terrain.lake[i];
        }
        for (int i = 0; i < coveredCount; i++) {
            openOrLake[covered[i]] = true;
        }
        const uint32_t mark = freshMark(reached);
        fillFrom(openOrLake, start, reached, mark);
        for (int i = 0; i < coveredCount; i++) {
            if (reached[covered[i]] != mark) {
                disrupts = true;
                break;
            }
        }
    }
    return disrupts;
}

} // namespace

bool lakeDisruptsPassability(Grid blobGrid, Grid lakeMap, int16_t dungeonToGridX, int16_t dungeonToGridY) {
    static LakeTerrain terrain;
    static std::vector<Pos> blobCells;
    readLakeTerrain(&terrain, lakeMap);
    listBlobCells(blobGrid, 0, 0, MAP_WIDTH, MAP_HEIGHT, &blobCells);
    return lakeDisruptsPassabilityOf(terrain, blobCells, dungeonToGridX, dungeonToGridY);
}

void designLakes(Grid lakeMap) {
    ScopedGrid grid;
    static LakeTerrain terrain;
    static std::vector<Pos> blobCells;
    fillGrid(lakeMap, 0);
    readLakeTerrain(&terrain, lakeMap);
    for (int16_t lakeMaxHeight = 15, lakeMaxWidth = 30; lakeMaxHeight >= 10; lakeMaxHeight--, lakeMaxWidth -= 2) {
        int16_t lakeX, lakeY, lakeWidth, lakeHeight;
        fillGrid(grid, 0);
        createBlobOnGrid(grid, &lakeX, &lakeY, &lakeWidth, &lakeHeight, 5, 4, 4, lakeMaxWidth, lakeMaxHeight, 55,
                         "ffffftttt", "ffffttttt");
        listBlobCells(grid, lakeX, lakeY, lakeWidth, lakeHeight, &blobCells);
        for (int16_t k = 0; k < 20; k++) {
            const int16_t x = rand_range(1 - lakeX, MAP_WIDTH - lakeWidth - lakeX - 2);
            const int16_t y = rand_range(1 - lakeY, MAP_HEIGHT - lakeHeight - lakeY - 2);
            if (!lakeDisruptsPassabilityOf(terrain, blobCells, -x, -y)) {
                for (int16_t i = 0; i < MAP_WIDTH; i++) {
                    for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                        if (grid[i][j]) {
                            lakeMap[i + x][j + y] = 1;
                            pmap[i + x][j + y].layers[DUNGEON_LAYER] = FLOOR;
                        }
                    }
                }
                readLakeTerrain(&terrain, lakeMap);
                break;
            }
        }
    }
}

void liquidType(TileTypeIndex *deep, TileTypeIndex *shallow, int16_t *shallowWidth) {
    const int16_t randMin = rogue.depth <= 3 ? 1 : 0;   // no lava near the surface
    const int16_t randMax = rogue.depth > 16 ? 3 : 2;   // brimstone only in the depths
    int16_t rand = rand_range(randMin, randMax);
    if (rogue.depth == DEEPEST_LEVEL) {
        rand = 1;                                       // only water at the bottom
    }
    switch (rand) {
    case 0:
        *deep = LAVA;
        *shallow = NOTHING;
        *shallowWidth = 0;
        break;
    case 1:
        *deep = DEEP_WATER;
        *shallow = SHALLOW_WATER;
        *shallowWidth = 2;
        break;
    case 2:
        *deep = CHASM;
        *shallow = CHASM_EDGE;
        *shallowWidth = 1;
        break;
    default:
        *deep = BRIMSTONE_INERT;
        *shallow = OBSIDIAN;
        *shallowWidth = 2;
        break;
    }
}

void fillLake(int16_t x, int16_t y, TileTypeIndex liquid, int16_t scanWidth, ByteGrid wreathMap,
              Grid unfilledLakeMap) {
    for (int16_t i = x - scanWidth; i <= x + scanWidth; i++) {
        for (int16_t j = y - scanWidth; j <= y + scanWidth; j++) {
            if (isInMap(i, j) && unfilledLakeMap[i][j]) {
                unfilledLakeMap[i][j] = 0;
                pmap[i][j].layers[LIQUID_LAYER] = liquid;
                wreathMap[i][j] = 1;
                fillLake(i, j, liquid, scanWidth, wreathMap, unfilledLakeMap);
            }
        }
    }
}

void createWreath(TileTypeIndex shallow, int16_t wreathWidth, ByteGrid wreathMap) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!wreathMap[i][j]) {
                continue;
            }
            for (int16_t k = i - wreathWidth; k <= i + wreathWidth; k++) {
                for (int16_t l = j - wreathWidth; l <= j + wreathWidth; l++) {
                    if (isInMap(k, l) && pmap[k][l].layers[LIQUID_LAYER] == NOTHING
                        && (i - k) * (i - k) + (j - l) * (j - l) <= wreathWidth * wreathWidth) {
                        pmap[k][l].layers[LIQUID_LAYER] = shallow;
                        if (pmap[k][l].layers[DUNGEON_LAYER] == DOOR) {
                            pmap[k][l].layers[DUNGEON_LAYER] = FLOOR;
                        }
                    }
                }
            }
        }
    }
}

void fillLakes(Grid lakeMap) {
    ByteGrid wreathMap;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (lakeMap[i][j]) {
                TileTypeIndex deep, shallow;
                int16_t shallowWidth;
                liquidType(&deep, &shallow, &shallowWidth);
                zeroOutGrid(wreathMap);
                fillLake(i, j, deep, 4, wreathMap, lakeMap);
                createWreath(shallow, shallowWidth, wreathMap);
            }
        }
    }
}

void cleanUpLakeBoundaries() {
    constexpr uint32_t considered = T_LAKE_BLOCKERS | T_BLOCKS_MOVEMENT;
    bool reverse = true;
    bool madeChange;
    int16_t failsafe = 0;
    do {
        madeChange = false;
        reverse = !reverse;
        failsafe++;
        for (int16_t i = reverse ? MAP_WIDTH - 2 : 1; reverse ? i > 0 : i < MAP_WIDTH - 1; reverse ? i-- : i++) {
            for (int16_t j = reverse ? MAP_HEIGHT - 2 : 1; reverse ? j > 0 : j < MAP_HEIGHT - 1;
                 reverse ? j-- : j++) {
                const uint32_t flags = terrainFlagsAt(i, j);
                if (!(flags & considered) || cellHasTMFlag(i, j, TM_SECRET) || (pmap[i][j].flags & IMPREGNABLE)) {
                    continue;
                }
                const uint32_t subjectFlags = flags & considered;
                const uint32_t others = T_LAKE_BLOCKERS & ~subjectFlags;
                int16_t x = -1, y = -1;
                const uint32_t leftFlags = terrainFlagsAt(i - 1, j) & others;
                const uint32_t upFlags = terrainFlagsAt(i, j - 1) & others;
                if (leftFlags && !cellHasTMFlag(i - 1, j, TM_SECRET) && !cellHasTMFlag(i + 1, j, TM_SECRET)
                    && leftFlags == (terrainFlagsAt(i + 1, j) & others)) {
                    x = i + 1;
                    y = j;
                } else if (upFlags && !cellHasTMFlag(i, j - 1, TM_SECRET) && !cellHasTMFlag(i, j + 1, TM_SECRET)
                           && upFlags == (terrainFlagsAt(i, j + 1) & others)) {
                    x = i;
                    y = j + 1;
                }
                if (x != -1) {
                    madeChange = true;
                    pmap[i][j].layers = pmap[x][y].layers;
                }
            }
        }
    } while (madeChange && failsafe < 100);
}

namespace {

uint32_t flagsOrNone(int16_t x, int16_t y) {
    return isInMap(x, y) ? terrainFlagsAt(x, y) : 0;
}

bool hasMachine(int16_t x, int16_t y) {
    return pmap[x][y].machineNumber != 0;
}

// A rope bridge from (x, y) across the chasm in direction (dx, dy); the side
// cells lie across that direction. Returns whether one was built.
bool tryBridge(int16_t x, int16_t y, int16_t dx, int16_t dy, int32_t bridgeRatio) {
    const int16_t sideX = dy;
    const int16_t sideY = dx;
    const int16_t firstX = x + dx;
    const int16_t firstY = y + dy;
    if (!isInMap(firstX, firstY) || hasMachine(firstX, firstY)
        || !cellHasTerrainFlag(firstX, firstY, T_DROPS_TO_NEXT_DEPTH)) {
        return false;
    }
    bool foundExposure = false;
    int16_t k = firstX;
    int16_t l = firstY;
    while (isInMap(k, l) && !hasMachine(k, l) && cellHasTerrainFlag(k, l, T_DROPS_TO_NEXT_DEPTH)
           && !cellHasTMFlag(k, l, TM_SECRET) && !cellHasTerrainFlag(k, l, T_BLOCKS_MOVEMENT)
           && (flagsOrNone(k - sideX, l - sideY) & (T_DROPS_TO_NEXT_DEPTH | T_BLOCKS_MOVEMENT))
           && (flagsOrNone(k + sideX, l + sideY) & (T_DROPS_TO_NEXT_DEPTH | T_BLOCKS_MOVEMENT))) {
        if (!(flagsOrNone(k - sideX, l - sideY) & T_BLOCKS_MOVEMENT)
            && !(flagsOrNone(k + sideX, l + sideY) & T_BLOCKS_MOVEMENT)) {
            foundExposure = true; // not walled in along its whole length
        }
        k += dx;
        l += dy;
    }
    const int16_t length = (k - x) + (l - y);
    if (!isInMap(k, l) || length <= 3 || !foundExposure || cellHasTerrainFlag(k, l, T_PATH_BLOCKERS)
        || hasMachine(k, l)) {
        return false;
    }
    const int32_t distance = pathingDistance(x, y, k, l, T_PATH_BLOCKERS);
    if (distance * 100 / length <= bridgeRatio) {
        return false; // walking around is short enough
    }
    for (int16_t cx = x + dx, cy = y + dy; cx != k || cy != l; cx += dx, cy += dy) {
        pmap[cx][cy].layers[LIQUID_LAYER] = ROPE_BRIDGE;
    }
    pmap[x][y].layers[SURFACE_LAYER] = ROPE_BRIDGE_EDGE;
    pmap[k][l].layers[SURFACE_LAYER] = ROPE_BRIDGE_EDGE;
    return true;
}

} // namespace

bool buildABridge() {
    const int32_t horizontalRatio = (100 + rogue.depth * 100 / 9) * rand_range(10, 20) / 10 + 100;
    const int32_t verticalRatio = rand_range(10, 20) * (400 + rogue.depth * 100 / 18) / 10 + 100;

    int16_t nCols[MAP_WIDTH];
    int16_t nRows[MAP_HEIGHT];
    fillSequentialList(nCols, MAP_WIDTH);
    shuffleList(nCols, MAP_WIDTH);
    fillSequentialList(nRows, MAP_HEIGHT);
    shuffleList(nRows, MAP_HEIGHT);

    for (int16_t i2 = 0; i2 < MAP_WIDTH; i2++) {
        const int16_t i = nCols[i2];
        for (int16_t j2 = 0; j2 < MAP_HEIGHT; j2++) {
            const int16_t j = nRows[j2];
            if (cellHasTerrainFlag(i, j, T_PATH_BLOCKERS) || hasMachine(i, j)) {
                continue;
            }
            if (tryBridge(i, j, 1, 0, horizontalRatio) || tryBridge(i, j, 0, 1, verticalRatio)) {
                return true;
            }
        }
    }
    return false;
}

int16_t connectCell(int16_t x, int16_t y, int16_t zone, const ByteGrid blockingMap, Grid zoneMap) {
    zoneMap[x][y] = zone;
    int16_t size = 1;
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        if (isInMap(newX, newY) && !zoneMap[newX][newY] && (!blockingMap || !blockingMap[newX][newY])
            && cellIsPassableOrDoor(newX, newY)) {
            size += connectCell(newX, newY, zone, blockingMap, zoneMap);
        }
    }
    return size;
}

namespace {

// The blocking test's maps, padded as the lake test's are: the border is never
// passable, so a zone's fill needs no bounds checks.
struct ZoneTerrain {
    bool passable[PADDED_CELLS]; // cellIsPassableOrDoor, read once per test
    bool blocked[PADDED_CELLS];
    int16_t zone[PADDED_CELLS];
};

// connectCell over the padded maps, with a stack of its own in place of the
// recursion: the zone reaches the same cells, whatever their order, and the
// size is their count.
int16_t fillZone(ZoneTerrain &terrain, int start, int16_t zone, bool heedBlocking) {
    static int16_t stack[PADDED_CELLS];
    const int steps[4] = {-1, 1, -PADDED_HEIGHT, PADDED_HEIGHT};
    int top = 0;
    terrain.zone[start] = zone;
    stack[top++] = static_cast<int16_t>(start);
    int16_t size = 1;
    while (top > 0) {
        const int cell = stack[--top];
        for (const int step : steps) {
            const int neighbor = cell + step;
            if (!terrain.zone[neighbor] && !(heedBlocking && terrain.blocked[neighbor]) && terrain.passable[neighbor]) {
                terrain.zone[neighbor] = zone;
                size++;
                stack[top++] = static_cast<int16_t>(neighbor);
            }
        }
    }
    return size;
}

} // namespace

int16_t levelIsDisconnectedWithBlockingMap(const ByteGrid blockingMap, bool countRegionSize) {
    // Zone numbers are not limited to a byte, nor the zone count to a fixed table.
    static ZoneTerrain terrain;
    static int16_t zoneSizes[PADDED_CELLS];
    // The blocked cells in scan order: the zones start beside them.
    static int16_t blockedCells[MAP_WIDTH * MAP_HEIGHT];
    int blockedCount = 0;
    int zoneCount = 0;
    // Only cells of the level are written, so the border stays closed.
    std::fill(std::begin(terrain.zone), std::end(terrain.zone), int16_t{0});
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            terrain.passable[paddedIndex(i, j)] = cellIsPassableOrDoor(i, j);
            terrain.blocked[paddedIndex(i, j)] = blockingMap[i][j];
            if (blockingMap[i][j]) {
                blockedCells[blockedCount++] = paddedIndex(i, j);
            }
        }
    }
    const int neighbors[8] = {paddedIndex(nbDirs[0][0], nbDirs[0][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[1][0], nbDirs[1][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[2][0], nbDirs[2][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[3][0], nbDirs[3][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[4][0], nbDirs[4][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[5][0], nbDirs[5][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[6][0], nbDirs[6][1]) - paddedIndex(0, 0),
                              paddedIndex(nbDirs[7][0], nbDirs[7][1]) - paddedIndex(0, 0)};
    const auto interior = [](int cell) {
        const int x = cell / PADDED_HEIGHT - 1;
        const int y = cell % PADDED_HEIGHT - 1;
        return x >= 1 && x < MAP_WIDTH - 1 && y >= 1 && y < MAP_HEIGHT - 1;
    };

    // A zone is the region of open, unblocked cells around an interior cell
    // beside a blocked one. Found from the blocked cells rather than by a scan
    // of every cell, the zones come in another order, but they are the same
    // regions with the same sizes, and nothing below depends on their numbers.
    for (int b = 0; b < blockedCount; b++) {
        for (int16_t dir = 0; dir < 4; dir++) {
            const int cell = blockedCells[b] + neighbors[dir];
            if (!terrain.zone[cell] && !terrain.blocked[cell] && terrain.passable[cell] && interior(cell)) {
                const int16_t zone = static_cast<int16_t>(zoneCount + 1);
                zoneSizes[zoneCount++] = fillZone(terrain, cell, zone, true);
            }
        }
    }

    // With one zone or none nothing can be separated: the blocked cells only
    // join zones already numbered, so no two different zones could touch.
    if (zoneCount <= 1) {
        return 0;
    }

    // The blocked cells join the zone of their first zoned neighbour, in scan order.
    for (int b = 0; b < blockedCount; b++) {
        const int cell = blockedCells[b];
        if (terrain.zone[cell] || !terrain.passable[cell] || !interior(cell)) {
            continue;
        }
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t zone = terrain.zone[cell + neighbors[dir]];
            if (zone) {
                fillZone(terrain, cell, zone, false);
                break;
            }
        }
    }

    // Two different zones touching means the blocking separated them.
    int16_t smallestQualifyingZoneSize = 10000;
    for (int16_t i = 1; i < MAP_WIDTH - 1; i++) {
        for (int16_t j = 1; j < MAP_HEIGHT - 1; j++) {
            const int cell = paddedIndex(i, j);
            const int16_t zone = terrain.zone[cell];
            if (!zone) {
                continue;
            }
            for (int16_t dir = 0; dir < 8; dir++) {
                const int16_t other = terrain.zone[cell + neighbors[dir]];
                if (other && other != zone) {
                    if (!countRegionSize) {
                        return 1;
                    }
                    smallestQualifyingZoneSize = std::min({smallestQualifyingZoneSize, zoneSizes[zone - 1],
                                                           zoneSizes[other - 1]});
                }
            }
        }
    }
    return smallestQualifyingZoneSize == 10000 ? 0 : smallestQualifyingZoneSize;
}

void updateMapToShore() {
    rogue.updatedMapToShoreThisTurn = true;
    if (!rogue.mapToShore) {
        rogue.mapToShore = allocGrid();
    }
    ScopedGrid costMap;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint32_t flags = terrainFlagsAt(i, j);
            if (flags & T_BLOCKS_MOVEMENT) {
                costMap[i][j] = (flags & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
                rogue.mapToShore[i][j] = 30000;
            } else {
                costMap[i][j] = 1;
                rogue.mapToShore[i][j] =
                    ((flags & T_LIQUID_HAZARDS) && !cellHasTMFlag(i, j, TM_SECRET)) ? 30000 : 0;
            }
        }
    }
    dijkstraScan(rogue.mapToShore, costMap, true);
}
