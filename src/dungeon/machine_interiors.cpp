// The interior of a machine: the region behind a gate site for a room
// machine, the cells nearest a door for a vestibule, the cells nearest an
// origin for an area machine; and its preparation by the blueprint's flags
// (swallowing rock, clearing, walling in, redesign, impregnability).
#include <array>

#include "actions/travel.h"
#include "core/random.h"
#include "dungeon/dijkstra.h"
#include "dungeon/lakes.h"
#include "dungeon/machine_building.h"
#include "dungeon/map.h"
#include "dungeon/rooms.h"
#include "time/safety_maps.h"

// Picks the cells a machine occupies, reshapes the map under them and judges where in them a
// feature may stand. The interior is a grid in which nonzero means "belongs to the machine". A
// flood fill over the choke map or a nearest-cells gathering fills it, and the preparation step
// then changes both the grid and `pmap` according to the blueprint flags. The feature tests read
// the interior together with occupancy, view and distance maps supplied by the caller. The fills
// report failure through their result and may leave a partly marked grid behind, so the grid
// counts only after success.
bool addTileToMachineInteriorAndIterate(ByteGrid interior, int16_t startX, int16_t startY) {
    interior[startX][startY] = 1;
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t nx = startX + nbDirs[dir][0];
        const int16_t ny = startY + nbDirs[dir][1];
        // The fill steps only to cells whose choke value is no higher than that of the cell it
        // stands on, so it can descend or stay level but never climb. From a cell valued 40 it
        // enters neighbours valued 40 or 12, but not 90. The bounds test must come first because
        // the others index the maps, and the `interior` test ends the recursion.
        if (!isInMap(nx, ny) || interior[nx][ny] || chokeMap[nx][ny] > chokeMap[startX][startY]) {
            continue;
        }
        const MapCell &cell = pmap[nx][ny];
        // A single item spoils the whole region, not just this cell: false travels up through
        // every pending call. The starting cell is marked without being put to this test or the
        // machine test below.
        if (cell.flags & HAS_ITEM) {
            return false;
        }
        if (cell.flags & IN_MACHINE) {
            if (cell.flags & IS_GATE_SITE) {
                continue; // the door of another machine: not ours, but no obstacle
            }
            return false;
        }
        if (!addTileToMachineInteriorAndIterate(interior, nx, ny)) {
            return false;
        }
    }
    return true;
}

// Grows the interior into blocked cells until a full pass changes nothing. The map is edited
// during the pass, so a cell opened early counts as an open neighbour for cells scanned later.
// Blocked cells already in the interior are not skipped; they are cleared by the same rule.
void expandMachineInterior(ByteGrid interior, int16_t minimumInteriorNeighbors) {
    bool madeChange;
    do {
        madeChange = false;
        // The outermost columns and rows are left out, which keeps all eight neighbours inside the
        // map and lets the loops below index them without a bounds test.
        for (int16_t i = 1; i < MAP_WIDTH - 1; i++) {
            for (int16_t j = 1; j < MAP_HEIGHT - 1; j++) {
                MapCell &cell = pmap[i][j];
                if (cellHasTerrainFlag(i, j, T_PATH_BLOCKERS) && cell.machineNumber == 0) {
                    int16_t openInteriorNeighbors = 0;
                    bool enclosed = true;
                    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                        const int16_t nx = i + nbDirs[dir][0];
                        const int16_t ny = j + nbDirs[dir][1];
                        if (interior[nx][ny]) {
                            if (!cellHasTerrainFlag(nx, ny, T_PATH_BLOCKERS)) {
                                openInteriorNeighbors++;
                            }
                        } else if (!cellHasTerrainFlag(nx, ny, T_BLOCKS_MOVEMENT) || pmap[nx][ny].machineNumber) {
                            enclosed = false;
                        }
                    }
                    // A cell in a straight wall touches three open interior cells: a minimum of 1
                    // takes it if the far side is solid, while a minimum of 4 leaves it and takes
                    // only cells that jut further into the room.
                    if (openInteriorNeighbors < minimumInteriorNeighbors || !enclosed) {
                        continue;
                    }
                    interior[i][j] = 1;
                    // Only the layers that block are replaced. The dungeon layer gets a floor
                    // because it is the ground of the cell, while the other layers can simply be
                    // empty.
                    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
                        if (tileCatalog[cell.layers[layer]].flags & T_PATH_BLOCKERS) {
                            cell.layers[layer] = (layer == DUNGEON_LAYER) ? FLOOR : NOTHING;
                        }
                    }
                    // Granite now exposed to the opened cell becomes wall, so the enlarged room
                    // keeps a proper wall face.
                    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                        MapCell &neighbor = pmap[i + nbDirs[dir][0]][j + nbDirs[dir][1]];
                        if (neighbor.layers[DUNGEON_LAYER] == GRANITE) {
                            neighbor.layers[DUNGEON_LAYER] = WALL;
                        }
                    }
                    madeChange = true;
                } else if (cell.layers[DUNGEON_LAYER] == DOOR || cell.layers[DUNGEON_LAYER] == SECRET_DOOR) {
                    cell.layers[DUNGEON_LAYER] = FLOOR;
                }
            }
        }
    } while (madeChange);
}

namespace {

void clearLayersOf(MapCell &cell) {
    cell.layers = {FLOOR, NOTHING, NOTHING, NOTHING};
}

} // namespace

// The order of the steps matters. Expansion runs first so that the cells it swallows are also
// cleared, walled in and made impregnable; clearing comes before walling in, so the surroundings
// are judged against the finished interior.
void prepareInteriorWithMachineFlags(ByteGrid interior, int16_t originX, int16_t originY, uint32_t flags,
                                     int16_t dungeonProfileIndex) {
    // When both flags are set, maximizing wins and the stricter expansion is not run as well.
    if (flags & BP_MAXIMIZE_INTERIOR) {
        expandMachineInterior(interior, 1);
    } else if (flags & BP_OPEN_INTERIOR) {
        expandMachineInterior(interior, 4);
    }

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!interior[i][j]) {
                continue;
            }
            MapCell &cell = pmap[i][j];
            if (flags & BP_CLEAR_INTERIOR) {
                clearLayersOf(cell);
            }
            if (flags & BP_CLEAR_BLOCKERS) {
                for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
                    if (tileCatalog[cell.layers[layer]].flags & T_PATH_BLOCKERS) {
                        cell.layers[layer] = (layer == DUNGEON_LAYER) ? FLOOR : NOTHING;
                    }
                }
            }
            if (flags & BP_CLEAR_LIQUIDS) {
                cell.layers[LIQUID_LAYER] = NOTHING;
            }
        }
    }

    if (flags & BP_WALL_IN) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                // A gate site does not wall in its own neighbours, since the way into the machine
                // leads through it.
                if (!interior[i][j] || (pmap[i][j].flags & IS_GATE_SITE)) {
                    continue;
                }
                for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                    const int16_t nx = i + nbDirs[dir][0];
                    const int16_t ny = j + nbDirs[dir][1];
                    if (!isInMap(nx, ny) || interior[nx][ny]) {
                        continue;
                    }
                    MapCell &neighbor = pmap[nx][ny];
                    // This picks neighbours that can be entered but are not walkable, such as deep
                    // water, lava or a trap. Plain floor stays open and rock needs no change, so
                    // the interior is closed off from hazards, not from corridors.
                    if (!cellHasTerrainFlag(nx, ny, T_BLOCKS_MOVEMENT) && !(neighbor.flags & IS_GATE_SITE)
                        && !neighbor.machineNumber && cellHasTerrainFlag(nx, ny, T_PATH_BLOCKERS)) {
                        neighbor.layers = {WALL, NOTHING, NOTHING, NOTHING};
                    }
                }
            }
        }
    }

    if (flags & BP_REDESIGN_INTERIOR) {
        redesignInterior(interior, originX, originY, dungeonProfileIndex);
    }

    if (flags & BP_IMPREGNABLE) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                if (!interior[i][j] || (pmap[i][j].flags & IS_GATE_SITE)) {
                    continue;
                }
                pmap[i][j].flags |= IMPREGNABLE;
                for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                    const int16_t nx = i + nbDirs[dir][0];
                    const int16_t ny = j + nbDirs[dir][1];
                    // The ring of cells around the interior is protected too, diagonals included,
                    // because the enclosing walls lie outside the grid. Gate sites are left out on
                    // both sides.
                    if (isInMap(nx, ny) && !interior[nx][ny] && !(pmap[nx][ny].flags & IS_GATE_SITE)) {
                        pmap[nx][ny].flags |= IMPREGNABLE;
                    }
                }
            }
        }
    }
}

namespace {

// Adds cells to the interior by increasing distance, in a shuffled order of
// columns and rows, until it holds the drawn size. Cells with any of the
// refused flags fail the interior.
bool gatherNearestCells(ByteGrid interior, Grid distanceMap, int16_t bp, uint32_t refusedCellFlags) {
    const Blueprint &blueprint = blueprintCatalog[bp];
    // The size is a target, not a guarantee: if the cells at distances 0 to 999 run out first, the
    // result is still true with fewer cells.
    const int32_t size = rand_range(blueprint.roomSize[0], blueprint.roomSize[1]);
    std::array<int16_t, MAP_WIDTH> columns;
    std::array<int16_t, MAP_HEIGHT> rows;
    fillSequentialList(columns.data(), MAP_WIDTH);
    fillSequentialList(rows.data(), MAP_HEIGHT);
    shuffleList(columns.data(), MAP_WIDTH);
    shuffleList(rows.data(), MAP_HEIGHT);

    int32_t count = 0;
    for (int16_t k = 0; k < 1000 && count < size; k++) {
        for (int16_t ci = 0; ci < MAP_WIDTH && count < size; ci++) {
            const int16_t i = columns[ci];
            for (int16_t ri = 0; ri < MAP_HEIGHT && count < size; ri++) {
                const int16_t j = rows[ri];
                // Each value of k takes one ring of equal distance. With one cell at distance 0,
                // four at 1, eight at 2 and a size of 9, the first five are all taken and then
                // four of the eight, chosen by the shuffled order.
                if (distanceMap[i][j] != k) {
                    continue;
                }
                // Only cells reached before the size is met can refuse the interior; an item
                // further out does no harm.
                if (pmap[i][j].flags & refusedCellFlags) {
                    return false;
                }
                interior[i][j] = 1;
                count++;
            }
        }
    }
    return true;
}

// The two flags ask opposite things of the interior when it is treated as impassable. The first
// demands that the level stays connected, the second that the result of the cut is at least 100,
// so 99 fails and 100 passes.
bool interiorPassesBlockingTests(const ByteGrid interior, int16_t bp) {
    const uint32_t flags = blueprintCatalog[bp].flags;
    if ((flags & BP_TREAT_AS_BLOCKING) && levelIsDisconnectedWithBlockingMap(interior, false)) {
        return false;
    }
    if ((flags & BP_REQUIRE_BLOCKING) && levelIsDisconnectedWithBlockingMap(interior, true) < 100) {
        return false;
    }
    return true;
}

} // namespace

bool fillInteriorForVestibuleMachine(ByteGrid interior, int16_t bp, int16_t originX, int16_t originY) {
    zeroOutGrid(interior);
    ScopedGrid distanceMap;
    ScopedGrid costMap;
    populateGenericCostMap(costMap);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (pmap[i][j].flags & IN_MACHINE) {
                costMap[i][j] = PDS_FORBIDDEN;
            }
        }
    }
    // This must follow the loop above, which forbids the origin when it already lies in a machine.
    costMap[originX][originY] = 1; // the door itself belongs to the machine it guards
    fillGrid(distanceMap, PDS_UNREACHABLE);
    distanceMap[originX][originY] = 0;
    dijkstraScan(distanceMap, costMap, false);

    if (!gatherNearestCells(interior, distanceMap, bp, HAS_ITEM)) {
        return false;
    }
    return interiorPassesBlockingTests(interior, bp);
}

bool fillInteriorForAreaMachine(ByteGrid interior, int16_t bp, int16_t originX, int16_t originY) {
    zeroOutGrid(interior);
    ScopedGrid distanceMap;
    calculateDistances(distanceMap, originX, originY, T_PATH_BLOCKERS, nullptr, true, false);
    // Machine cells were not closed to this distance map, as they are for a vestibule, so they are
    // refused here: meeting one before the size is reached fails the interior.
    if (!gatherNearestCells(interior, distanceMap, bp, HAS_ITEM | HAS_MONSTER | IN_MACHINE)) {
        return false;
    }
    return interiorPassesBlockingTests(interior, bp);
}

namespace {

// Every test but the hallway's, which comes first in the rule but costs the
// most: a hallway refuses the cell whatever the other tests say, so asking
// it last, and only of a cell that passed them, gives the same answer.
bool cellPassesFeatureTests(int16_t x, int16_t y, int16_t originX, int16_t originY,
                            const int16_t distanceBound[2], const ByteGrid interior, const ByteGrid occupied,
                            const int8_t viewMap[MAP_WIDTH][MAP_HEIGHT], Grid distanceMap, int16_t machineNumber,
                            uint32_t featureFlags, uint32_t bpFlags) {
    if ((featureFlags & MF_NOT_ON_EDGE) && (x == 0 || x == MAP_WIDTH - 1 || y == 0 || y == MAP_HEIGHT - 1)) {
        return false;
    }
    // A feature bound to the origin is settled here, so occupancy, view, distance and wall rules
    // do not apply to it.
    if (featureFlags & MF_AT_ORIGIN) {
        return x == originX && y == originY;
    }
    if ((bpFlags & BP_ROOM) && x == originX && y == originY) {
        return false; // the door of a room machine is kept for its vestibule
    }
    if (occupied[x][y]) {
        return false;
    }
    if ((featureFlags & (MF_IN_VIEW | MF_IN_PASSABLE_VIEW)) && !viewMap[x][y]) {
        return false;
    }

    // The tests below are a conjunction of reads that change nothing, so the
    // cheap ones go first: a wall is refused without its distance unless the
    // feature is built in walls, and so is a cell off the interior when the
    // feature keeps to it.
    if (!(featureFlags & (MF_IN_WALLS | MF_ANYWHERE_ON_LEVEL)) && !interior[x][y]) {
        return false;
    }
    const bool blocksMovement = cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT);
    if (featureFlags & MF_IN_WALLS) {
        if (!blocksMovement || interior[x][y]
            || (pmap[x][y].machineNumber && pmap[x][y].machineNumber != machineNumber)) {
            return false;
        }
    } else if (blocksMovement || (!(featureFlags & MF_ANYWHERE_ON_LEVEL) && !interior[x][y])) {
        return false;
    }

    int32_t distance;
    if (blocksMovement) {
        // A wall's distance is taken from its nearest walkable cardinal neighbour plus one:
        // neighbours at 7 and 4 give 5. With no such neighbour it stays 10000, which fails an
        // upper bound below that.
        distance = 10000;
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t nx = x + nbDirs[dir][0];
            const int16_t ny = y + nbDirs[dir][1];
            if (isInMap(nx, ny) && !cellHasTerrainFlag(nx, ny, T_PATH_BLOCKERS) && distanceMap[nx][ny] + 1 < distance) {
                distance = distanceMap[nx][ny] + 1;
            }
        }
    } else {
        distance = distanceMap[x][y];
    }
    if (distance < distanceBound[0] || distance > distanceBound[1]) {
        return false;
    }

    if (featureFlags & MF_IN_WALLS) {
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t nx = x + nbDirs[dir][0];
            const int16_t ny = y + nbDirs[dir][1];
            if (!isInMap(nx, ny)) {
                continue;
            }
            // The origin does not count as contact, so a wall touching the interior only at its
            // doorway is refused.
            if (interior[nx][ny] && !(nx == originX && ny == originY)) {
                return true;
            }
            if ((featureFlags & MF_ANYWHERE_ON_LEVEL) && !cellHasTerrainFlag(nx, ny, T_PATH_BLOCKERS)
                && !pmap[nx][ny].machineNumber) {
                return true;
            }
        }
        return false;
    }

    if (featureFlags & MF_ANYWHERE_ON_LEVEL) {
        // An item placed anywhere on the level must also keep off chokepoints, loops and other
        // machines.
        if ((featureFlags & MF_ITEM)
            && (cellHasTerrainFlag(x, y, T_BLOCKS_ITEMS | T_PATH_BLOCKERS)
                || (pmap[x][y].flags & (IS_CHOKEPOINT | IN_LOOP | IN_MACHINE)))) {
            return false;
        }
        return !(pmap[x][y].flags & IN_MACHINE);
    }

    return true; // in the interior, as tested above
}

} // namespace

bool cellIsFeatureCandidate(int16_t x, int16_t y, int16_t originX, int16_t originY,
                            const int16_t distanceBound[2], const ByteGrid interior, const ByteGrid occupied,
                            const int8_t viewMap[MAP_WIDTH][MAP_HEIGHT], Grid distanceMap, int16_t machineNumber,
                            uint32_t featureFlags, uint32_t bpFlags) {
    // The hallway test applies to origin features as well. A corridor cell open only to the north
    // and south has two passable arcs and is refused; a dead end has one and passes.
    return cellPassesFeatureTests(x, y, originX, originY, distanceBound, interior, occupied, viewMap, distanceMap,
                                  machineNumber, featureFlags, bpFlags)
        && !((featureFlags & MF_NOT_IN_HALLWAY) && passableArcCount(x, y) > 1);
}
