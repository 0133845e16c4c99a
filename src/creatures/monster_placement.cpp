// Putting creatures on cells: the one move every change of cell goes
// through, teleporting out of sight, finding a free cell nearby, the
// passability tests of the path-finders, dropping what a monster carries,
// unlinking from a chain, and the fade-in of an arrival.
#include "creatures/monster_placement.h"

#include <cstdlib>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "creatures/allies.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "creatures/wandering.h"
#include "dungeon/dijkstra.h"
#include "dungeon/fov.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/bolt_line.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"

namespace {

// Terrain that splits a level for a walker: walls, drops, lava, deep water, traps.
constexpr uint32_t LEVEL_DIVIDING_TERRAIN = T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS
    | T_DEEP_WATER | T_TRAP_TRIGGER;
// Pins the combined bits, so a renumbered terrain flag stops the build here instead of quietly
// changing where creatures teleport and items fall.
static_assert(LEVEL_DIVIDING_TERRAIN == 0x82181);

// A teleport lands at least this many steps away when it can.
constexpr int16_t TELEPORT_MIN_DISTANCE = 40;

uint32_t presenceFlag(const Creature *monst) {
    return monst == &player ? HAS_PLAYER : HAS_MONSTER;
}

// The cells a random teleport may land on, marked 1 in the grid; false when none.
bool markTeleportDestinations(Grid grid, Creature *monst, bool respectAvoidance) {
    // Distances are walked steps, and only level-dividing terrain this creature may not enter
    // stops them; other forbidden ground is crossed here and struck out further down.
    calculateDistances(grid, monst->loc.x, monst->loc.y,
                       forbiddenFlagsForMonster(&monst->info) & LEVEL_DIVIDING_TERRAIN, nullptr, true, true);
    bool anyFar = false;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            // The grid turns from distances into marks: 39 steps becomes 0, 40 becomes 1, and a
            // cell at PDS_UNREACHABLE or above becomes 0, so a far jump stays on ground it could
            // have walked to.
            const bool far = grid[i][j] >= TELEPORT_MIN_DISTANCE && grid[i][j] < PDS_UNREACHABLE;
            grid[i][j] = far ? 1 : 0;
            anyFar = anyFar || far;
        }
    }
    // With nothing far enough, every cell becomes a candidate, near or cut off alike; the filters
    // below still apply.
    if (!anyFar) {
        fillGrid(grid, 1);
    }

    uint32_t excludedTerrain = forbiddenFlagsForMonster(&monst->info);
    if (respectAvoidance) {
        excludedTerrain = avoidedFlagsForMonster(&monst->info);
        if (monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) {
            for (int16_t i = 0; i < MAP_WIDTH; i++) {
                for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                    if (!cellHasTMFlag(i, j, TM_ALLOWS_SUBMERGING)) {
                        grid[i][j] = 0;
                    }
                }
            }
        }
    }
    // Writes 0 over cells with excluded terrain, an occupant or a machine and leaves the other
    // marks alone, so it has to follow the marking above.
    getTerrainGrid(grid, 0, excludedTerrain, HAS_PLAYER | HAS_MONSTER | IN_MACHINE);

    // Never where it could see where it came from.
    int8_t inSight[MAP_WIDTH][MAP_HEIGHT];
    zeroOutGrid(inSight);
    getFOVMask(inSight, monst->loc.x, monst->loc.y, MAP_WIDTH * FP_ONE, T_BLOCKS_VISION, 0, false);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (inSight[i][j]) {
                grid[i][j] = 0;
            }
        }
    }
    // Its own cell is struck out by hand, so staying put cannot be drawn whatever the sight mask
    // holds there.
    grid[monst->loc.x][monst->loc.y] = 0;
    return validLocationCount(grid, 1) > 0;
}

} // namespace

// The old cell's flag is cleared before the new one's is set, so a move onto the same cell still
// ends with the flag in place. The position is stored before the tile effects run, since they are
// given only the creature and must find the cell from it. Nothing here checks that the cell is on
// the map or empty: the caller must.
void setMonsterLocation(Creature *monst, int16_t newX, int16_t newY) {
    const uint32_t presence = presenceFlag(monst);
    const Pos old = monst->loc;
    pmap[old.x][old.y].flags &= ~presence;
    refreshDungeonCell(old.x, old.y);
    monst->turnsSpentStationary = 0;
    monst->loc = Pos{newX, newY};
    pmap[newX][newY].flags |= presence;
    if ((monst->bookkeepingFlags & BK_SUBMERGED) && !cellHasTMFlag(newX, newY, TM_ALLOWS_SUBMERGING)) {
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
    if ((pmap[newX][newY].flags & ANY_KIND_OF_VISIBLE) && cellHasTMFlag(newX, newY, TM_SECRET)
        && cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)) {
        discover(newX, newY); // a monster seen walking through a wall gives the door away
    }
    refreshDungeonCell(newX, newY);
    applyInstantTileEffectsToCreature(monst);
    if (monst == &player) {
        updateVision(true);
        if (pmap[newX][newY].flags & HAS_ITEM) {
            pickUpItemAt(newX, newY);
        }
    }
}

void teleport(Creature *monst, int16_t x, int16_t y, bool respectTerrainAvoidancePreferences) {
    // Coordinates off the map are the request for a random landing; coordinates on it are used as
    // given, with no test for terrain or occupants.
    if (!isInMap(x, y)) {
        ScopedGrid destinations;
        if (!markTeleportDestinations(destinations, monst, respectTerrainAvoidancePreferences)) {
            return;
        }
        randomLocationInGrid(destinations, &x, &y, 1);
        if (!isInMap(x, y)) {
            return;
        }
    }
    setMonsterLocation(monst, x, y);
    if (monst != &player) {
        chooseNewWanderDestination(monst);
    }
}

// Its own cell is never returned, as the radius starts at 1. With shuffling, cells equally far are
// tried by shuffled column, then shuffled row. Callers must check for -1 before indexing the map
// with the result.
void findAlternativeHomeFor(Creature *monst, int16_t *x, int16_t *y, bool chooseRandomly) {
    int16_t columns[MAP_WIDTH];
    int16_t rows[MAP_HEIGHT];
    fillSequentialList(columns, MAP_WIDTH);
    fillSequentialList(rows, MAP_HEIGHT);
    if (chooseRandomly) {
        shuffleList(columns, MAP_WIDTH);
        shuffleList(rows, MAP_HEIGHT);
    }
    // Every cell nearer than the radius failed in an earlier round, so each
    // round only has to look at the cells exactly that far.
    for (int16_t radius = 1; radius < MAP_WIDTH; radius++) {
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                const int16_t cx = columns[i];
                const int16_t cy = rows[j];
                if (std::abs(cx - monst->loc.x) + std::abs(cy - monst->loc.y) != radius
                    || (pmap[cx][cy].flags & (HAS_PLAYER | HAS_MONSTER)) || monsterAvoids(monst, cx, cy)
                    || (monst == &player && cellHasTerrainFlag(cx, cy, T_PATH_BLOCKERS))) {
                    continue;
                }
                *x = cx;
                *y = cy;
                return;
            }
        }
    }
    *x = -1;
    *y = -1;
}

bool isPassableOrSecretDoor(int16_t x, int16_t y) {
    return !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)
        || (cellHasTMFlag(x, y, TM_SECRET) && !(discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT));
}

bool knownToPlayerAsPassableOrSecretDoor(int16_t x, int16_t y) {
    uint32_t tFlags = 0;
    uint32_t tmFlags = 0;
    getLocationFlags(x, y, &tFlags, &tmFlags, nullptr, true);
    return !(tFlags & T_BLOCKS_MOVEMENT)
        || ((tmFlags & TM_SECRET) && !(discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT));
}

bool specifiedPathBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t blockingTerrain,
                          uint32_t blockingFlags) {
    Pos coords[MAX_BOLT_LENGTH];
    const int16_t cellCount = getLineCoordinates(coords, Pos{x1, y1}, Pos{x2, y2});
    for (int16_t i = 0; i < cellCount; i++) {
        const Pos cell = coords[i];
        // The order of the three tests sets the rule for the last cell: flags count there, terrain
        // does not. A wall on the target still gives true, a wall one cell earlier gives false,
        // and a blocking flag on the target gives false.
        if (pmap[cell.x][cell.y].flags & blockingFlags) {
            return false;
        }
        if (cell.x == x2 && cell.y == y2) {
            return true;
        }
        if (cellHasTerrainFlag(cell.x, cell.y, blockingTerrain)) {
            return false;
        }
    }
    return cellCount == 0; // a line passes through its target, so only a line of no cells gets here
}

void makeMonsterDropItem(Creature *monst) {
    if (monst->carriedItem == nullptr) {
        return;
    }
    int16_t x = monst->loc.x;
    int16_t y = monst->loc.y;
    // HAS_MONSTER is not among the forbidden flags, so the item may land on the very cell the
    // monster stands on.
    getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, LEVEL_DIVIDING_TERRAIN, 0, T_BLOCKS_ITEMS,
                             HAS_ITEM | HAS_PLAYER | HAS_STAIRS, false);
    placeItem(monst->carriedItem, x, y);
    // The item now lies on the floor; a pointer kept here would let it be dropped a second time.
    monst->carriedItem = nullptr;
    refreshDungeonCell(x, y);
}

// The head is a record in front of the chain, so it is never compared or unlinked itself. From
// head, A, B, C, removing B joins A to C and clears B's link; a loop over the chain must therefore
// fetch the next creature before removing the current one.
bool removeMonsterFromChain(Creature *monst, Creature *chainHead) {
    if (chainHead == nullptr) {
        return false;
    }
    for (Creature *previous = chainHead; previous->nextCreature != nullptr; previous = previous->nextCreature) {
        if (previous->nextCreature == monst) {
            previous->nextCreature = monst->nextCreature;
            monst->nextCreature = nullptr;
            return true;
        }
    }
    return false;
}

void fadeInMonster(Creature *monst) {
    uint16_t glyph;
    Color fore;
    Color back;
    getCellAppearance(monst->loc.x, monst->loc.y, &glyph, &fore, &back);
    flashMonster(monst, &back, 100);
}

// Clears the two arrays and nothing else: poisonAmount, weaknessAmount and the movement and attack
// durations keep their values.
void clearStatus(Creature *monst) {
    for (int i = 0; i < NUMBER_OF_STATUS_EFFECTS; i++) {
        monst->status[i] = 0;
        monst->maxStatus[i] = 0;
    }
}
