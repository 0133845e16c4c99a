// The scent trail and the three downhill maps monsters move by: away from
// the player (fleeing monsters), away from the player's enemies (fleeing
// allies) and out of harmful ground (anyone standing in it). Each downhill
// map is two scans: the walking distance from the threat, turned into a
// preference that favours far cells and loops, then a scan of what a monster
// can reach from where it stands.
#include "time/safety_maps.h"

#include <algorithm>
#include <cstdlib>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/fov.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_state.h"
#include "time/tile_facts.h"

Grid scentMap = nullptr;
Grid safetyMap = nullptr;
Grid allySafetyMap = nullptr;

namespace {

// What hides the player's scent from a cell: what stops sight, and what no
// trail crosses (chasms, lava, deep water, ground that may burst into flame).
constexpr uint32_t SCENT_BLOCKERS = T_BLOCKS_MOVEMENT | T_BLOCKS_VISION | T_IGNITES_SPONTANEOUSLY
    | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER;

// Harm that the map to safe terrain leads out of.
constexpr uint32_t HARMFUL_GROUND = T_EXPLODES | T_PARALYZES | T_CONFUSES | T_DAMAGES | T_FIRE | T_POISONS;
// Ground no one rests on, or crosses, on the way to safety; secrets excepted.
constexpr uint32_t UNSAFE_GROUND = T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY | T_DROPS_TO_NEXT_DEPTH
    | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER;

constexpr int16_t UNREACHABLE_PREFERENCE = -111;
constexpr int16_t LOOP_BONUS = 10;

// The grid may be missing in a game state set up by hand; it is freed with the others.
void ensureGrid(Grid &grid) {
    if (grid == nullptr) {
        grid = allocGrid();
    }
}

// A secret that looks like a wall but opens into a passage.
bool isHiddenPassage(const TileFlagTables &tiles, int16_t x, int16_t y) {
    return (cellMechFlags(tiles, pmap[x][y]) & TM_SECRET) && !(discoveredTerrainFlagsAtLoc(x, y) & T_BLOCKS_MOVEMENT);
}

// The cost of a wall (by the cell's terrain flags): an obstruction also
// forbids cutting its corner.
int16_t wallCost(uint32_t terrain) {
    return (terrain & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
}

// A monster that will not step aside blocks the way out for the others.
bool blocksFleeRoutes(const Creature *monst) {
    return monst->creatureState == STATE_SLEEPING
        || (monst->creatureState != STATE_FLEEING && monst->turnsSpentStationary > 2)
        || (monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED) || monst->creatureState == STATE_ALLY;
}

const Creature *monsterStandingAt(int16_t x, int16_t y) {
    if (!(pmap[x][y].flags & HAS_MONSTER)) {
        return nullptr;
    }
    const Creature *monst = monsterAtLoc(x, y);
    return monst == &player ? nullptr : monst;
}

// Far from the threat is good and a loop, where a fugitive can circle, is
// better: distance becomes a preference approaching -150 for the cells a
// monster may enter.
void distanceToPreference(Grid map, Grid monsterCosts) {
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (monsterCosts[i][j] < 0) {
                continue;
            }
            const int32_t d = map[i][j];
            int32_t preference = d == PDS_UNREACHABLE ? UNREACHABLE_PREFERENCE : (d * 50 / (d + 50)) * -3;
            if (pmap[i][j].flags & IN_LOOP) {
                preference -= LOOP_BONUS;
            }
            map[i][j] = static_cast<int16_t>(preference);
        }
    }
}

} // namespace

int16_t scentDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int16_t dx = static_cast<int16_t>(std::abs(x1 - x2));
    const int16_t dy = static_cast<int16_t>(std::abs(y1 - y2));
    return static_cast<int16_t>(2 * std::max(dx, dy) + std::min(dx, dy));
}

// The raising is addScentToCell's, with the terrain read from the compact tables.
void updateScent() {
    if (scentMap == nullptr) {
        return;
    }
    int8_t inView[MAP_WIDTH][MAP_HEIGHT];
    zeroOutGrid(inView);
    getFOVMask(inView, player.loc.x, player.loc.y, MAP_WIDTH * FP_ONE, SCENT_BLOCKERS, 0, false);
    const TileFlagTables &tiles = tileFlagTables();
    const int16_t px = player.loc.x;
    const int16_t py = player.loc.y;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        int16_t *scent = scentMap[i];
        const MapCell *column = pmap[i];
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (inView[i][j] && !(cellTerrainFlags(tiles, column[j]) & T_BLOCKS_MOVEMENT)) {
                const uint16_t value = static_cast<uint16_t>(rogue.scentTurnNumber - scentDistance(px, py, i, j));
                scent[j] = static_cast<int16_t>(std::max(static_cast<uint16_t>(scent[j]), value));
            }
        }
    }
    addScentToCell(px, py, 0);
}

void resetDistanceCellInGrid(Grid grid, int16_t x, int16_t y) {
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (isInMap(newX, newY) && grid[newX][newY] + 1 < grid[x][y]) {
            grid[x][y] = static_cast<int16_t>(grid[newX][newY] + 1);
        }
    }
}

void updateSafetyMap() {
    rogue.updatedSafetyMapThisTurn = true;
    ensureGrid(safetyMap);
    ScopedGrid playerCosts;
    ScopedGrid monsterCosts;
    fillGrid(safetyMap, PDS_UNREACHABLE);
    const bool levitating = player.status[STATUS_LEVITATING] > 0;
    const bool fireImmune = player.status[STATUS_IMMUNE_TO_FIRE] > 0;
    const TileFlagTables &tiles = tileFlagTables();

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint32_t terrain = cellTerrainFlags(tiles, pmap[i][j]);
            int16_t &p = playerCosts[i][j];
            int16_t &m = monsterCosts[i][j];
            p = m = 1;
            if ((terrain & T_BLOCKS_MOVEMENT) && !isHiddenPassage(tiles, i, j)) {
                p = m = wallCost(terrain);
            } else if (terrain & T_SACRED) {
                m = PDS_FORBIDDEN;
            } else if (terrain & T_LAVA_KILLS) {
                m = PDS_FORBIDDEN;
                p = (levitating || fireImmune) ? 1 : PDS_FORBIDDEN;
            } else if (const Creature *monst = monsterStandingAt(i, j); monst != nullptr && blocksFleeRoutes(monst)) {
                m = PDS_FORBIDDEN;
            } else if (terrain & (T_TRAP_TRIGGER | T_DROPS_TO_NEXT_DEPTH)) {
                m = PDS_FORBIDDEN;
                p = levitating ? 1 : PDS_FORBIDDEN;
            } else if (terrain & T_FIRE) {
                m = PDS_FORBIDDEN;
                p = fireImmune ? 1 : PDS_FORBIDDEN;
            } else if (terrain & (T_DEEP_WATER | T_IGNITES_SPONTANEOUSLY)) {
                m = 5;
                p = levitating ? 1 : 5;
            } else if ((terrain & T_BLOCKS_MOVEMENT) && !(pmap[i][j].flags & IN_FIELD_OF_VIEW)) {
                // A hidden passage out of the player's sight: the player would not think of it.
                p = 100;
            }
        }
    }

    safetyMap[player.loc.x][player.loc.y] = 0;
    playerCosts[player.loc.x][player.loc.y] = 1;
    monsterCosts[player.loc.x][player.loc.y] = PDS_FORBIDDEN;
    for (Pos stairs : {rogue.upLoc, rogue.downLoc}) {
        if (isInMap(stairs.x, stairs.y)) {
            playerCosts[stairs.x][stairs.y] = PDS_FORBIDDEN;
            monsterCosts[stairs.x][stairs.y] = PDS_FORBIDDEN;
        }
    }

    dijkstraScan(safetyMap, playerCosts, false);

    // The player's walk paid 100 at a hidden passage the player cannot see;
    // a monster that knows the way through counts it as one step.
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if ((cellTerrainFlags(tiles, pmap[i][j]) & T_BLOCKS_MOVEMENT) && isHiddenPassage(tiles, i, j)
                && !(pmap[i][j].flags & IN_FIELD_OF_VIEW)) {
                resetDistanceCellInGrid(safetyMap, i, j);
            }
        }
    }

    distanceToPreference(safetyMap, monsterCosts);
    dijkstraScan(safetyMap, monsterCosts, false);

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (monsterCosts[i][j] < 0) {
                safetyMap[i][j] = PDS_UNREACHABLE;
            }
        }
    }
}

void updateAllySafetyMap() {
    rogue.updatedAllySafetyMapThisTurn = true;
    ensureGrid(allySafetyMap);
    ScopedGrid playerCosts;
    ScopedGrid monsterCosts;
    fillGrid(allySafetyMap, PDS_UNREACHABLE);
    const TileFlagTables &tiles = tileFlagTables();

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint32_t terrain = cellTerrainFlags(tiles, pmap[i][j]);
            int16_t &p = playerCosts[i][j];
            int16_t &m = monsterCosts[i][j];
            p = m = 1;
            if ((terrain & T_BLOCKS_MOVEMENT) && !isHiddenPassage(tiles, i, j)) {
                p = m = wallCost(terrain);
            } else if (terrain & T_PATH_BLOCKERS & ~T_BLOCKS_MOVEMENT) {
                p = m = PDS_FORBIDDEN;
            } else if (terrain & T_SACRED) {
                m = PDS_FORBIDDEN;
            } else if (const Creature *monst = monsterStandingAt(i, j);
                       monst != nullptr && monstersAreEnemies(&player, monst)) {
                m = PDS_FORBIDDEN;
                allySafetyMap[i][j] = 0; // where the threat comes from
            }
        }
    }
    playerCosts[player.loc.x][player.loc.y] = PDS_FORBIDDEN;
    monsterCosts[player.loc.x][player.loc.y] = PDS_FORBIDDEN;

    dijkstraScan(allySafetyMap, playerCosts, false);
    distanceToPreference(allySafetyMap, monsterCosts);
    dijkstraScan(allySafetyMap, monsterCosts, false);
}

void updateSafeTerrainMap() {
    rogue.updatedMapToSafeTerrainThisTurn = true;
    ensureGrid(rogue.mapToSafeTerrain);
    Grid map = rogue.mapToSafeTerrain;
    ScopedGrid costs;
    const TileFlagTables &tiles = tileFlagTables();

    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            const uint32_t terrain = cellTerrainFlags(tiles, pmap[i][j]);
            const Creature *monst = monsterStandingAt(i, j);
            if ((terrain & T_BLOCKS_MOVEMENT) && !isHiddenPassage(tiles, i, j)) {
                costs[i][j] = wallCost(terrain);
                map[i][j] = PDS_UNREACHABLE;
            } else if ((monst != nullptr
                        && (monst->turnsSpentStationary > 1
                            || (monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED)))
                       || ((terrain & UNSAFE_GROUND) && !(cellMechFlags(tiles, pmap[i][j]) & TM_SECRET))) {
                costs[i][j] = PDS_FORBIDDEN;
                map[i][j] = PDS_UNREACHABLE;
            } else {
                costs[i][j] = 1;
                // Passable, but not a place to rest: harm, or a closed door that hides what comes.
                const bool restless = (terrain & HARMFUL_GROUND) || pmap[i][j].layers[DUNGEON_LAYER] == DOOR;
                map[i][j] = restless ? PDS_UNREACHABLE : 0;
            }
        }
    }
    dijkstraScan(map, costs, false);
}
