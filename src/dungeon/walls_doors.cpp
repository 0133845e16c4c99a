// Loops, walls, diagonal openings and doors.
#include "dungeon/walls_doors.h"

#include <algorithm>

#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "shell/game_state.h"

namespace {

bool onOuterRing(int16_t x, int16_t y) {
    return x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
}

// Whether the four-way walk from one cell to another, over cells of cost 1
// (every other cost in a loop cost map is negative), is longer than the
// limit. This is what a distance scan from the first cell would say, with its
// closed outer ring; a breadth-first walk that stops at the limit gives the
// same answer far more cheaply, and addLoops asks it for hundreds of cells.
bool walkIsLongerThan(Grid costMap, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY, int16_t limit) {
    // Static buffers are shared by all calls, so distances must be reset each time and the
    // function must not be re-entered. A cell gets its distance when it is queued and is never
    // queued twice, so one slot per map cell is enough.
    static int16_t distance[MAP_WIDTH][MAP_HEIGHT];
    static Pos queue[MAP_WIDTH * MAP_HEIGHT];
    if (onOuterRing(fromX, fromY) || costMap[fromX][fromY] <= 0) {
        return true; // the scan would never leave the first cell
    }
    for (auto &column : distance) {
        std::fill(std::begin(column), std::end(column), int16_t{-1});
    }
    int head = 0;
    int tail = 0;
    queue[tail++] = Pos{fromX, fromY};
    distance[fromX][fromY] = 0;
    while (head < tail) {
        const Pos cell = queue[head++];
        const int16_t d = distance[cell.x][cell.y];
        // Breadth-first order makes the first arrival the shortest walk. With a limit of 20, a
        // target 20 steps away is still reached and gives false; one 21 steps away is never
        // queued, because cells at distance 20 are not expanded.
        if (cell.x == toX && cell.y == toY) {
            return d > limit;
        }
        if (d >= limit) {
            continue;
        }
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t newX = cell.x + nbDirs[dir][0];
            const int16_t newY = cell.y + nbDirs[dir][1];
            if (isInMap(newX, newY) && !onOuterRing(newX, newY) && costMap[newX][newY] > 0
                && distance[newX][newY] < 0) {
                distance[newX][newY] = d + 1;
                queue[tail++] = Pos{newX, newY};
            }
        }
    }
    // The queue ran dry: the target is beyond the limit, on the closed outer ring, or not
    // connected at all. All three count as longer.
    return true;
}

} // namespace

void addLoops(Grid grid, int16_t minimumPathingDistance) {
    // The two cells of each pair: the first is the seed, the second the target.
    static const int16_t dirCoords[2][2] = {{1, 0}, {0, 1}};

    // Each new door shortens later walks, so the order of visits decides which doors appear.
    // Shuffling keeps them from gathering where a plain scan would begin.
    int16_t sCoord[MAP_WIDTH * MAP_HEIGHT];
    fillSequentialList(sCoord, MAP_WIDTH * MAP_HEIGHT);
    shuffleList(sCoord, MAP_WIDTH * MAP_HEIGHT);

    ScopedGrid costMap;
    // The walk needs costs, not plan values: rock becomes an obstruction, and floors and doors
    // alike become 1. The plan itself keeps its 0, 1 and 2.
    copyGrid(costMap, grid);
    findReplaceGrid(costMap, 0, 0, PDS_OBSTRUCTION);
    findReplaceGrid(costMap, 1, 30000, 1);

    for (int16_t i = 0; i < MAP_WIDTH * MAP_HEIGHT; i++) {
        // An index packs a cell as x * MAP_HEIGHT + y, so 2 * MAP_HEIGHT + 5 unpacks to (2, 5).
        const int16_t x = sCoord[i] / MAP_HEIGHT;
        const int16_t y = sCoord[i] % MAP_HEIGHT;
        if (grid[x][y] != 0) {
            continue;
        }
        for (int16_t d = 0; d <= 1; d++) {
            const int16_t newX = x + dirCoords[d][0];
            const int16_t newY = y + dirCoords[d][1];
            const int16_t oppX = x - dirCoords[d][0];
            const int16_t oppY = y - dirCoords[d][1];
            // The rock must be exactly one cell thick along this axis, with open plan cells on
            // both sides.
            if (isInMap(newX, newY) && isInMap(oppX, oppY) && grid[newX][newY] > 0 && grid[oppX][oppY] > 0) {
                if (walkIsLongerThan(costMap, newX, newY, oppX, oppY, minimumPathingDistance)) {
                    grid[x][y] = 2;
                    // The cost map must follow the plan, or later walks would not pass through
                    // this door and a neighbouring rock cell could gain a needless second one.
                    costMap[x][y] = 1;
                    // The cell is now a door, so the other axis is not tried.
                    break;
                }
            }
        }
    }
}

// A cell is closed only if it stops both sight and movement; a tile that stops just one of them
// still exposes the rock beside it.
static bool cellIsOpenToSight(int16_t x, int16_t y) {
    return !cellHasTerrainFlag(x, y, T_BLOCKS_VISION) || !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT);
}

void finishWalls(bool includingDiagonals) {
    // The cardinal directions come first in nbDirs, so a bound of 4 leaves out the diagonals.
    const int16_t maxDir = includingDiagonals ? 8 : 4;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const TileTypeIndex tile = pmap[i][j].layers[DUNGEON_LAYER];
            if (tile != GRANITE && tile != WALL) {
                continue;
            }
            bool foundExposure = false;
            for (int16_t dir = 0; dir < maxDir && !foundExposure; dir++) {
                const int16_t x1 = i + nbDirs[dir][0];
                const int16_t y1 = j + nbDirs[dir][1];
                // Neighbours off the map never count as exposure, so the map's edge does not turn
                // granite into wall by itself.
                if (isInMap(x1, y1) && cellIsOpenToSight(x1, y1)) {
                    foundExposure = true;
                }
            }
            if (tile == GRANITE && foundExposure) {
                pmap[i][j].layers[DUNGEON_LAYER] = WALL;
            } else if (tile == WALL && !foundExposure) {
                pmap[i][j].layers[DUNGEON_LAYER] = GRANITE;
            }
        }
    }
}

// Reads the dungeon layer alone, so whatever lies in the other layers does not affect the search
// for diagonal openings.
static uint32_t dungeonLayerFlags(int16_t x, int16_t y) {
    return tileCatalog[pmap[x][y].layers[DUNGEON_LAYER]].flags;
}

static bool isDiagonalBlockingWall(int16_t x, int16_t y) {
    const uint32_t flags = dungeonLayerFlags(x, y);
    return (flags & T_BLOCKS_MOVEMENT) && (flags & T_BLOCKS_DIAGONAL);
}

void removeDiagonalOpenings() {
    // Opening a wall can create a new diagonal gap in a block already scanned, so passes repeat
    // until one changes nothing.
    bool diagonalCornerRemoved;
    do {
        diagonalCornerRemoved = false;
        for (int16_t i = 0; i < MAP_WIDTH - 1; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT - 1; j++) {
                for (int16_t k = 0; k <= 1; k++) {
                    // Examines a 2 by 2 block. With k = 0, (i, j) and (i + 1, j + 1) are open
                    // while the other two are walls; k = 1 tests the mirror image.
                    if (!(dungeonLayerFlags(i + k, j) & T_BLOCKS_MOVEMENT) && isDiagonalBlockingWall(i + 1 - k, j)
                        && isDiagonalBlockingWall(i + k, j + 1)
                        && !(dungeonLayerFlags(i + 1 - k, j + 1) & T_BLOCKS_MOVEMENT)) {
                        int16_t x1, x2, y1;
                        // Picks which of the two walls to open: (x1, y1) is the wall and (x2, y1)
                        // the open cell beside it in the same row.
                        if (rand_percent(50)) {
                            x1 = i + 1 - k;
                            x2 = i + k;
                            y1 = j;
                        } else {
                            x1 = i + k;
                            x2 = i + 1 - k;
                            y1 = j + 1;
                        }
                        // Walls in machines or holding a monster are left alone. The flag is
                        // raised only after a real change, so a skipped corner cannot keep the
                        // loop going by itself.
                        if (!(pmap[x1][y1].flags & HAS_MONSTER) && !pmap[x1][y1].machineNumber) {
                            diagonalCornerRemoved = true;
                            // Copies every layer, so the opened cell matches its neighbour in full
                            // and not just in its floor.
                            pmap[x1][y1].layers = pmap[x2][y1].layers;
                        }
                    }
                }
            }
        }
    } while (diagonalCornerRemoved);
}

int16_t secretDoorChanceForDepth(int16_t depth) {
    // Multiplying before dividing keeps the precision: depth 10 gives 603 / 25 = 24, where 9 / 25
    // would already be 0. The clamp holds depths past 26 at 67.
    return static_cast<int16_t>(std::clamp((depth - 1) * 67 / 25, 0, 67));
}

void finishDoors() {
    const int16_t secretDoorChance = secretDoorChanceForDepth(rogue.depth);
    // The outer ring is skipped because all four neighbours are read without bounds checks.
    for (int16_t i = 1; i < MAP_WIDTH - 1; i++) {
        for (int16_t j = 1; j < MAP_HEIGHT - 1; j++) {
            // Doors belonging to a machine are left as they were built.
            if (pmap[i][j].layers[DUNGEON_LAYER] != DOOR || pmap[i][j].machineNumber) {
                continue;
            }
            const bool wallLeftAndRight =
                cellHasTerrainFlag(i + 1, j, T_BLOCKS_MOVEMENT) && cellHasTerrainFlag(i - 1, j, T_BLOCKS_MOVEMENT);
            const bool wallAboveAndBelow =
                cellHasTerrainFlag(i, j + 1, T_BLOCKS_MOVEMENT) && cellHasTerrainFlag(i, j - 1, T_BLOCKS_MOVEMENT);
            if (!wallLeftAndRight && !wallAboveAndBelow) {
                // Not set in a wall.
                pmap[i][j].layers[DUNGEON_LAYER] = FLOOR;
                continue;
            }
            // A door in a straight wall has two blocked sides. This count uses the path blockers,
            // not only T_BLOCKS_MOVEMENT, so a third side can be closed by something other than a
            // wall.
            int16_t blockedSides = 0;
            for (int16_t dir = 0; dir < 4; dir++) {
                if (cellHasTerrainFlag(i + nbDirs[dir][0], j + nbDirs[dir][1], T_PATH_BLOCKERS)) {
                    blockedSides++;
                }
            }
            if (blockedSides > 2) {
                // Hemmed in on three sides: a door to nowhere.
                pmap[i][j].layers[DUNGEON_LAYER] = FLOOR;
            } else if (rand_percent(secretDoorChance)) {
                // Only doors that passed both tests are rolled for, so removed doors use up no
                // random number.
                pmap[i][j].layers[DUNGEON_LAYER] = SECRET_DOOR;
            }
        }
    }
}
