// Level assembly: digDungeon's order of steps, the stairs, the first-visit
// population, restoring items and creatures, and the waypoints.
#include "dungeon/level_assembly.h"

#include <algorithm>

#include "actions/travel.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/lakes.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "dungeon/rooms.h"
#include "dungeon/vision.h"
#include "dungeon/walls_doors.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"

// Builds a depth's terrain in the global pmap and then makes the level ready to be entered and
// travelled. digDungeon lays down the terrain in passes that each work on what the earlier ones
// left. initializeLevel then looks for WALL cells to hold the stairs, so it needs the finished
// walls, and on a first visit it adds items and monsters before handing both lists to
// restoreLevelInhabitants. The waypoint functions keep a distance map per waypoint in rogue, and
// setUpWaypoints must run before refreshWaypoint, which reuses its coordinates and costs.
void clearLevel() {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            MapCell &cell = pmap[i][j];
            // The reset has to come first, since it would wipe the layers and remembered flags
            // written below.
            cell = MapCell{};
            cell.layers = {GRANITE, NOTHING, NOTHING, NOTHING};
            cell.rememberedTerrainFlags = T_BLOCKS_ALL; // an unseen cell is remembered as solid rock
        }
    }
}

void digDungeon() {
    rogue.machineNumber = 0;
    clearLevel();

    {
        ScopedGrid grid;
        fillGrid(grid, 0);
        carveDungeon(grid);
        addLoops(grid, 20);
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                // In the carved grid 1 is open floor and 2 a doorway; cells with other values keep
                // the granite from clearLevel.
                if (grid[i][j] == 1) {
                    pmap[i][j].layers[DUNGEON_LAYER] = FLOOR;
                } else if (grid[i][j] == 2) {
                    // The draw is made at every door, also where no doors are kept.
                    const bool keepDoor = rand_percent(60);
                    // From DEEPEST_LEVEL on, every doorway becomes plain floor whatever was drawn;
                    // on shallower depths about 60 in 100 keep a door.
                    pmap[i][j].layers[DUNGEON_LAYER] = (keepDoor && rogue.depth < DEEPEST_LEVEL) ? DOOR : FLOOR;
                }
            }
        }
    }

    finishWalls(false);

    {
        ScopedGrid lakeMap;
        designLakes(lakeMap);
        fillLakes(lakeMap);
    }

    runAutogenerators(false);
    removeDiagonalOpenings();
    addMachines();
    runAutogenerators(true);
    cleanUpLakeBoundaries();
    while (buildABridge()) {
    }
    finishDoors();
    // Walls were first finished before the lakes; the passes in between can change terrain, so the
    // walls are gone over again once nothing more is dug or built here.
    finishWalls(true);
}

// Accepts a wall cell that forms a niche: blocked on three cardinal sides, open on the fourth, and
// solid at the two corners behind it.
bool validStairLoc(int16_t x, int16_t y) {
    // The range test stands before the pmap read and keeps one cell of margin, so the eight
    // neighbours read below are also inside the map.
    if (x < 1 || x > MAP_WIDTH - 2 || y < 1 || y > MAP_HEIGHT - 2 || pmap[x][y].layers[DUNGEON_LAYER] != WALL) {
        return false;
    }
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (pmap[x + nbDirs[dir][0]][y + nbDirs[dir][1]].flags & IN_MACHINE) {
            return false;
        }
    }
    int16_t neighborWallCount = 0;
    int16_t openDir = NO_DIRECTION;
    for (int16_t dir = 0; dir < 4; dir++) {
        if (cellHasTerrainFlag(x + nbDirs[dir][0], y + nbDirs[dir][1], T_BLOCKS_MOVEMENT)) {
            neighborWallCount++;
        } else {
            openDir = dir;
        }
    }
    // Exactly three also guarantees that openDir was set; with four blocked sides it would still
    // be NO_DIRECTION and could not index nbDirs.
    if (neighborWallCount != 3) {
        return false;
    }
    const int16_t dx = nbDirs[openDir][0];
    const int16_t dy = nbDirs[openDir][1];
    if (cellHasTerrainFlag(x + dx, y + dy, T_PATH_BLOCKERS) || passableArcCount(x + dx, y + dy) > 1) {
        return false;
    }
    // The two diagonal cells behind the stairs, across from the opening.
    const int16_t behindX = x - dx;
    const int16_t behindY = y - dy;
    // Swapping dx and dy gives the sideways step. With the opening to the east, dx = 1 and dy = 0,
    // so the cell behind is (x - 1, y) and the two tested are (x - 1, y + 1) and (x - 1, y - 1).
    return cellHasTerrainFlag(behindX + dy, behindY + dx, T_BLOCKS_MOVEMENT)
        && cellHasTerrainFlag(behindX - dy, behindY - dx, T_BLOCKS_MOVEMENT);
}

void prepareForStairs(int16_t x, int16_t y, ByteGrid grid) {
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t dx = nbDirs[dir][0];
        const int16_t dy = nbDirs[dir][1];
        // The first open side found is taken as the way in. If that is east (1, 0), the torches go
        // at (x, y + 1) and (x, y - 1).
        if (!cellHasTerrainFlag(x + dx, y + dy, T_BLOCKS_MOVEMENT)) {
            // Torches on the two walls beside the stairs.
            pmap[x + dy][y + dx].layers[DUNGEON_LAYER] = WALL_TORCH;
            pmap[x - dy][y - dx].layers[DUNGEON_LAYER] = WALL_TORCH;
            break;
        }
    }
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        if (pmap[newX][newY].layers[DUNGEON_LAYER] == GRANITE) {
            pmap[newX][newY].layers[DUNGEON_LAYER] = WALL;
        }
        // Only blocking neighbours get the flag, so the open cell in front of the stairs stays
        // unprotected. Granite was turned to wall just before.
        if (cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)) {
            pmap[newX][newY].flags |= IMPREGNABLE;
        }
    }
    // No second staircase right beside this one.
    for (int16_t i = std::max(0, x - 5); i <= std::min(MAP_WIDTH - 1, x + 4); i++) {
        for (int16_t j = std::max(0, y - 5); j <= std::min(MAP_HEIGHT - 1, y + 4); j++) {
            // The caller's grid is changed in place, which keeps the next staircase out of this
            // box. For stairs at x = 20 it clears columns 15 to 24: five cells back but four
            // forward.
            grid[i][j] = 0;
        }
    }
}

// The staircase near the planned point: on a stair site when there is one,
// else (with no torches) on the nearest open cell.
static Pos placeStaircase(Pos planned, ByteGrid stairSites, TileTypeIndex tile) {
    Pos loc;
    // The site grid is tried first, and only its sites get prepareForStairs, which relies on a
    // wall niche with one open side.
    if (getQualifyingGridLocNear(&loc, planned.x, planned.y, stairSites, false)) {
        prepareForStairs(loc.x, loc.y, stairSites);
    } else {
        getQualifyingLocNear(&loc, planned.x, planned.y, false, nullptr,
                             T_BLOCKS_MOVEMENT | T_BLOCKS_ITEMS | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS
                                 | T_DEEP_WATER | T_TRAP_TRIGGER,
                             IN_MACHINE | HAS_STAIRS | HAS_ITEM | HAS_MONSTER, true, false);
    }
    pmap[loc.x][loc.y].layers[DUNGEON_LAYER] = tile;
    // Liquid and surface are emptied so that nothing is left lying over the staircase, which
    // matters most for an open cell chosen by the fallback.
    pmap[loc.x][loc.y].layers[LIQUID_LAYER] = NOTHING;
    pmap[loc.x][loc.y].layers[SURFACE_LAYER] = NOTHING;
    return loc;
}

void initializeLevel() {
    // levels counts from zero: depth 1 is levels[0], and levels[n + 1] is the depth below.
    const int16_t n = rogue.depth - 1;
    ByteGrid grid;
    zeroOutGrid(grid);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (validStairLoc(i, j)) {
                grid[i][j] = 1;
            }
        }
    }

    // The down stairs are placed first; on a stair site this also clears the nearby sites from
    // grid before the up stairs are chosen.
    const Pos downLoc = placeStaircase(levels[n].downStairsLoc, grid,
                                       rogue.depth == DEEPEST_LEVEL ? DUNGEON_PORTAL : DOWN_STAIRS);
    // The next depth plans its up stairs at the coordinates of these down stairs, so the two
    // roughly line up. A depth already visited keeps its own. The index n + 1 is used at every
    // depth, so levels needs an entry past the deepest.
    if (!levels[n + 1].visited) {
        levels[n + 1].upStairsLoc = downLoc;
    }
    // The planned point is replaced by the real one, so a later call starts its search from where
    // the stairs were put.
    levels[n].downStairsLoc = downLoc;

    const Pos upLoc = placeStaircase(levels[n].upStairsLoc, grid, rogue.depth == 1 ? DUNGEON_EXIT : UP_STAIRS);
    levels[n].upStairsLoc = upLoc;

    rogue.downLoc = downLoc;
    pmap[downLoc.x][downLoc.y].flags |= HAS_STAIRS;
    rogue.upLoc = upLoc;
    pmap[upLoc.x][upLoc.y].flags |= HAS_STAIRS;

    // The flag is only read here. It must still be false when a new depth is first set up, or the
    // depth gets no items or monsters from this function.
    if (!levels[n].visited) {
        // Items and monsters keep out of what the arriving player sees at once.
        Pos front = upLoc;
        for (int16_t dir = 0; dir < 4; dir++) {
            const int16_t newX = upLoc.x + nbDirs[dir][0];
            const int16_t newY = upLoc.y + nbDirs[dir][1];
            // The view is taken from the first open cell beside the stairs; if there is none,
            // front stays on the stairs themselves.
            if (isInMap(newX, newY) && !cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)) {
                front = Pos{newX, newY};
                break;
            }
        }
        int8_t fovMask[MAP_WIDTH][MAP_HEIGHT];
        zeroOutGrid(fovMask);
        getFOVMask(fovMask, front.x, front.y, MAP_WIDTH * FP_ONE, T_BLOCKS_VISION, 0, false);
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                if (fovMask[i][j]) {
                    pmap[i][j].flags |= IN_FIELD_OF_VIEW;
                }
            }
        }
        populateItems(front.x, front.y);
        populateMonsters();
    }

    // This runs on every entry, after population, so new items and monsters also get their map
    // flags here. HAS_STAIRS must already be set, because restoreMonster moves creatures off such
    // cells.
    restoreLevelInhabitants(levels[n].playerExitedVia);
}

void restoreLevelInhabitants(Pos playerExitedVia) {
    // The first node is only a list head, so the walk starts at next; the monster list is built
    // the same way.
    for (Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        restoreItem(theItem);
    }

    // Creatures that were on their way when the player left finish the trip
    // by walking distance: from where the player now stands, and from where
    // the player left the level when not by stairs.
    ScopedGrid mapToStairs;
    ScopedGrid mapToPit;
    // Distances are measured from player.loc, so the player must already stand at the arrival
    // point when this is called.
    calculateDistances(mapToStairs, player.loc.x, player.loc.y, T_PATH_BLOCKERS, nullptr, true, true);
    calculateDistances(mapToPit, playerExitedVia.x, playerExitedVia.y, T_PATH_BLOCKERS, nullptr, true, true);
    for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
        restoreMonster(monst, mapToStairs, mapToPit);
    }
}

void restoreItem(Item *theItem) {
    if (theItem->flags & ITEM_FELL_FROM_ABOVE) {
        // Clearing the flag makes the search for a landing cell happen once; on later entries the
        // item stays where it is.
        theItem->flags &= ~ITEM_FELL_FROM_ABOVE;
        Pos loc;
        getQualifyingLocNear(&loc, theItem->loc.x, theItem->loc.y, true, nullptr,
                             T_BLOCKS_ITEMS | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER,
                             HAS_MONSTER | HAS_ITEM | HAS_STAIRS, true, false);
        theItem->loc = loc;
    }
    pmap[theItem->loc.x][theItem->loc.y].flags |= HAS_ITEM;
    // An item that is detected but has a polarity of zero leaves no mark on the map.
    if ((theItem->flags & ITEM_MAGIC_DETECTED) && itemMagicPolarity(theItem)) {
        pmap[theItem->loc.x][theItem->loc.y].flags |= ITEM_DETECTED;
    }
}

static bool isOnLevel(const Creature *monst) {
    for (const Creature *other = monsters->nextCreature; other; other = other->nextCreature) {
        // Only addresses are compared and monst is never read through, so a null pointer simply
        // gives false.
        if (other == monst) {
            return true;
        }
    }
    return false;
}

// Works out whether the creature needs a new cell, finds one if so, then marks it there and clears
// its travel state. A creature with no arrival pending, not in transit and not on the player or
// stairs keeps its place.
void restoreMonster(Creature *monst, Grid mapToStairs, Grid mapToPit) {
    bool findNewCell = false;
    if (monst->status[STATUS_ENTERS_LEVEL_IN] > 0) {
        // Still on its way: walk it as far as it would have come.
        Grid theMap = (monst->bookkeepingFlags & BK_APPROACHING_PIT) ? mapToPit : mapToStairs;
        // The old cell is unmarked before loc changes; afterwards its position would be lost and
        // the mark would stay behind.
        pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
        // Steps to take are the walking time for the whole distance less the time still to go. At
        // distance 20, duration 50 and 4 left, that is 20 * 50 / 100 - 4 = 6 steps. A zero or
        // negative result leaves the creature where it was.
        const int32_t turnCount = static_cast<int32_t>(theMap[monst->loc.x][monst->loc.y])
                * monst->movementDuration / 100
            - monst->status[STATUS_ENTERS_LEVEL_IN];
        for (int32_t i = 0; i < turnCount; i++) {
            const int16_t dir = nextStep(theMap, monst->loc.x, monst->loc.y, nullptr, true);
            // No further step on the map ends the walk early, however many turns are left over.
            if (dir == NO_DIRECTION) {
                break;
            }
            monst->loc.x += nbDirs[dir][0];
            monst->loc.y += nbDirs[dir][1];
        }
        monst->bookkeepingFlags |= BK_IS_IN_TRANSIT;
        findNewCell = true;
    } else if (pmap[monst->loc.x][monst->loc.y].flags & (HAS_PLAYER | HAS_STAIRS)) {
        // For a creature in transit, a HAS_MONSTER mark on this cell is left alone.
        if (!(monst->bookkeepingFlags & BK_IS_IN_TRANSIT)) {
            pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
        }
        findNewCell = true;
    } else if (monst->bookkeepingFlags & BK_IS_IN_TRANSIT) {
        findNewCell = true;
    }

    if (findNewCell) {
        const uint32_t avoided = avoidedFlagsForMonster(&monst->info);
        int16_t x = monst->loc.x;
        int16_t y = monst->loc.y;
        // The route is limited only by terrain this creature itself avoids: one whose mask lacks
        // T_DEEP_WATER may be led across deep water. The final cell must also be free of the
        // player, other monsters and stairs.
        getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true,
                                 avoided
                                     & (T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER
                                        | T_TRAP_TRIGGER),
                                 0, avoided, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, true);
        monst->loc = Pos{x, y};
    }

    // The mark is set in every case, also for a creature that did not move, so pmap agrees with
    // the monster list afterwards.
    pmap[monst->loc.x][monst->loc.y].flags |= HAS_MONSTER;
    monst->bookkeepingFlags &= ~(BK_IS_IN_TRANSIT | BK_APPROACHING_UPSTAIRS | BK_APPROACHING_DOWNSTAIRS
                                 | BK_APPROACHING_PIT | BK_ABSORBING);
    monst->status[STATUS_ENTERS_LEVEL_IN] = 0;
    monst->corpseAbsorptionCounter = 0;
    // The cell may be a new one, so a creature stays submerged only where the terrain allows it.
    if ((monst->bookkeepingFlags & BK_SUBMERGED) && !cellHasTMFlag(monst->loc.x, monst->loc.y, TM_ALLOWS_SUBMERGING)) {
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
    if ((monst->bookkeepingFlags & BK_FOLLOWER) && !isOnLevel(monst->leader)) {
        monst->bookkeepingFlags &= ~BK_FOLLOWER;
        monst->leader = nullptr;
    }
}

namespace {

// The waypoints' costs: the terrain's, with sleeping, immobile and captive
// monsters in the way.
void populateWaypointCostMap(Grid costMap) {
    populateGenericCostMap(costMap);
    for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
        // A cost already below zero is kept, so a special value from the terrain is not replaced
        // by PDS_FORBIDDEN.
        if ((monst->creatureState == STATE_SLEEPING || (monst->info.flags & BEHAVIOR_IMMOBILE)
             || (monst->bookkeepingFlags & BK_CAPTIVE))
            && costMap[monst->loc.x][monst->loc.y] >= 0) {
            costMap[monst->loc.x][monst->loc.y] = PDS_FORBIDDEN;
        }
    }
}

} // namespace

// Covers the level greedily: cells are tried in random order, and each one not yet seen from an
// earlier waypoint becomes a waypoint and marks all it sees as covered. In grid, 1 means blocked
// or covered.
void setUpWaypoints() {
    // Lake terrain counts as a sight blocker, so a view does not reach across deep water or lava,
    // and the far shore is left for a waypoint of its own.
    constexpr uint32_t sightBlockers = T_BLOCKS_MOVEMENT | T_BLOCKS_VISION | T_LAKE_BLOCKERS;
    ByteGrid grid;
    zeroOutGrid(grid);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (cellHasTerrainFlag(i, j, sightBlockers)) {
                grid[i][j] = 1;
            }
        }
    }

    rogue.wpCount = 0;
    rogue.wpRefreshTicker = 0;
    int16_t sCoord[MAP_WIDTH * MAP_HEIGHT];
    fillSequentialList(sCoord, MAP_WIDTH * MAP_HEIGHT);
    shuffleList(sCoord, MAP_WIDTH * MAP_HEIGHT);

    int8_t fovMask[MAP_WIDTH][MAP_HEIGHT];
    // Reaching MAX_WAYPOINT_COUNT ends the search even if some cells are still uncovered.
    for (int16_t i = 0; i < MAP_WIDTH * MAP_HEIGHT && rogue.wpCount < MAX_WAYPOINT_COUNT; i++) {
        // Each number stands for one cell, column by column: MAP_HEIGHT + 3 gives x = 1 and y = 3.
        const int16_t x = sCoord[i] / MAP_HEIGHT;
        const int16_t y = sCoord[i] % MAP_HEIGHT;
        if (grid[x][y]) {
            continue;
        }
        zeroOutGrid(fovMask);
        getFOVMask(fovMask, x, y, 10 * FP_ONE, sightBlockers, 0, false);
        for (int16_t k = 0; k < MAP_WIDTH; k++) {
            for (int16_t l = 0; l < MAP_HEIGHT; l++) {
                if (fovMask[k][l]) {
                    grid[k][l] = 1;
                }
            }
        }
        grid[x][y] = 1;
        rogue.wpCoordinates[rogue.wpCount] = Pos{x, y};
        rogue.wpCount++;
    }

    // The costs are the same for every waypoint: read them once.
    populateWaypointCostMap(rogue.wpCosts);
    dijkstraScanFromEach(rogue.wpDistance, rogue.wpCoordinates, rogue.wpCount, rogue.wpCosts, true);
    // The maps were just made from these costs, so refreshWaypoint has nothing to scan until the
    // costs change.
    std::fill(std::begin(rogue.wpScannedOverCosts), std::end(rogue.wpScannedOverCosts), true);
}

// A scan over the same costs from the same cell gives the same map, so the
// refresh scans only when the level's costs changed since this map was made.
void refreshWaypoint(int16_t wpIndex) {
    ScopedGrid costs;
    populateWaypointCostMap(costs);
    // One changed cell makes every waypoint's map stale, but only wpIndex is scanned now. If the
    // change is noticed while refreshing waypoint 3, waypoint 4 later finds equal costs, yet its
    // cleared flag still makes it scan.
    if (!gridsEqual(costs, rogue.wpCosts)) {
        copyGrid(rogue.wpCosts, costs);
        std::fill(std::begin(rogue.wpScannedOverCosts), std::end(rogue.wpScannedOverCosts), false);
    }
    if (!rogue.wpScannedOverCosts[wpIndex]) {
        // The addresses of single entries with a count of 1 limit the scan to this waypoint;
        // wpIndex must be below rogue.wpCount to name a real one.
        dijkstraScanFromEach(&rogue.wpDistance[wpIndex], &rogue.wpCoordinates[wpIndex], 1, rogue.wpCosts, true);
        rogue.wpScannedOverCosts[wpIndex] = true;
    }
}
