// Travel: the cost maps every path-finder starts from, the downhill step, the
// route preview, and the walks to a cell, down a distance map and along a
// path. A walk is a chain of ordinary steps; anything that disturbs the
// player, a refused step or a key press ends it where it stands.
#include "actions/travel.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "platform/console.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

constexpr int16_t TRAVEL_STEP_PAUSE = 500;  // a key within this ends a walk down a map
constexpr int16_t ROUTE_STEP_PAUSE = 25;    // the same along a path

// The price of a cell the player has not yet walked or proved safe: the
// deeper, the more travel prefers ground already known.
int16_t unexploredCellCost() {
    return rogue.depth <= 15 ? static_cast<int16_t>(2 * std::max<int16_t>(5, rogue.depth)) : 30;
}

bool samePlace(int16_t x, int16_t y, Pos loc) {
    return x == loc.x && y == loc.y;
}

// The first neighbour, directions 7 down to 0, with a smaller non-negative
// distance and an open corner; -1 when the goal is reached or cut off.
int16_t downhillDirection(Grid distanceMap, int16_t x, int16_t y) {
    for (int16_t dir = DIRECTION_COUNT - 1; dir >= 0; dir--) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        if (isInMap(newX, newY) && distanceMap[newX][newY] >= 0 && distanceMap[newX][newY] < distanceMap[x][y]
            && !diagonalBlocked(x, y, newX, newY, true)) {
            return dir;
        }
    }
    return -1;
}

void finishWalk() {
    rogue.disturbed = true;
    rogue.automationActive = false;
    updateFlavorText();
}

} // namespace

void markMonstersSeenAtAutomationStart() {
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (canSeeMonster(monst)) {
            monst->bookkeepingFlags |= BK_SEEN_AT_AUTOMATION_START;
        } else {
            monst->bookkeepingFlags &= ~BK_SEEN_AT_AUTOMATION_START;
        }
    }
}

namespace {

// What decides a cell's generic cost, one bit each: the OR over a cell's
// layers of these bits is these bits of the OR of its layers' flags.
constexpr uint8_t COST_BLOCKS_MOVEMENT = 1u << 0;
constexpr uint8_t COST_BLOCKS_DIAGONAL = 1u << 1;
constexpr uint8_t COST_OTHER_PATH_BLOCKER = 1u << 2;
constexpr uint8_t COST_SECRET = 1u << 3;

// The generic cost by the first three bits above.
constexpr int16_t GENERIC_COSTS[8] = {
    1, PDS_FORBIDDEN, 1, PDS_OBSTRUCTION, PDS_FORBIDDEN, PDS_FORBIDDEN, PDS_FORBIDDEN, PDS_OBSTRUCTION,
};

const std::array<uint8_t, NUMBER_TILETYPES> &genericCostBits() {
    static const std::array<uint8_t, NUMBER_TILETYPES> bits = [] {
        std::array<uint8_t, NUMBER_TILETYPES> gathered{};
        for (int tile = 0; tile < NUMBER_TILETYPES; tile++) {
            const uint32_t flags = tileCatalog[tile].flags;
            gathered[tile] = static_cast<uint8_t>(((flags & T_BLOCKS_MOVEMENT) ? COST_BLOCKS_MOVEMENT : 0)
                                                  | ((flags & T_BLOCKS_DIAGONAL) ? COST_BLOCKS_DIAGONAL : 0)
                                                  | ((flags & T_PATH_BLOCKERS & ~T_BLOCKS_MOVEMENT) ? COST_OTHER_PATH_BLOCKER : 0)
                                                  | ((tileCatalog[tile].mechFlags & TM_SECRET) ? COST_SECRET : 0));
        }
        return gathered;
    }();
    return bits;
}

} // namespace

// Read for every cell on every turn (the waypoint refresh), so it reads one
// byte a layer and has no branch that walls and floors would mispredict;
// only a wall that may be a secret door looks further.
void populateGenericCostMap(Grid costMap) {
    const std::array<uint8_t, NUMBER_TILETYPES> &tileBits = genericCostBits();
    for (int i = 0; i < MAP_WIDTH; i++) {
        const MapCell *column = pmap[i];
        int16_t *costs = costMap[i];
        for (int j = 0; j < MAP_HEIGHT; j++) {
            const auto &layers = column[j].layers;
            unsigned bits = tileBits[layers[0]] | tileBits[layers[1]] | tileBits[layers[2]] | tileBits[layers[3]];
            if ((bits & (COST_BLOCKS_MOVEMENT | COST_SECRET)) == (COST_BLOCKS_MOVEMENT | COST_SECRET)
                && !(discoveredTerrainFlagsAtLoc(static_cast<int16_t>(i), static_cast<int16_t>(j)) & T_BLOCKS_MOVEMENT)) {
                bits &= ~COST_BLOCKS_MOVEMENT; // a secret door is an open path
            }
            costs[j] = GENERIC_COSTS[bits & 7u];
        }
    }
}

void populateCreatureCostMap(Grid costMap, Creature *monst) {
    const bool isPlayer = monst == &player;
    const int16_t unknownCost = unexploredCellCost();
    const Grid shore = rogue.mapToShore;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (isPlayer && !(pmap[i][j].flags & (DISCOVERED | MAGIC_MAPPED))) {
                costMap[i][j] = PDS_OBSTRUCTION;
                continue;
            }
            uint32_t tFlags = 0;
            uint32_t tmFlags = 0;
            uint32_t cFlags = 0;
            getLocationFlags(i, j, &tFlags, &tmFlags, &cFlags, isPlayer);

            if (tFlags & T_BLOCKS_MOVEMENT) {
                const bool reallyBlocks = cellHasTerrainFlag(i, j, T_BLOCKS_MOVEMENT);
                const bool discoveredFormBlocks = !cellHasTMFlag(i, j, TM_SECRET)
                    || (discoveredTerrainFlagsAtLoc(i, j) & T_BLOCKS_MOVEMENT);
                if (!reallyBlocks || discoveredFormBlocks || isPlayer) {
                    costMap[i][j] = (tFlags & T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
                    continue;
                }
                // a monster walks through a secret door it knows of
            }

            const int16_t distance = distanceBetween(monst->loc.x, monst->loc.y, i, j);
            const int16_t toShore = shore != nullptr ? shore[i][j] : 0;
            const int32_t ticksToCross = monst->movementDuration * distance / 100;
            if ((tFlags & T_LAVA_KILLS)
                && !(monst->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_FIRE | BEHAVIOR_FLIES))
                && (monst->status[STATUS_LEVITATING] || monst->status[STATUS_IMMUNE_TO_FIRE])
                && std::max(monst->status[STATUS_LEVITATING], monst->status[STATUS_IMMUNE_TO_FIRE])
                    < ticksToCross + toShore) {
                costMap[i][j] = PDS_FORBIDDEN; // it would not get out in time
                continue;
            }
            if (((tFlags & T_DROPS_TO_NEXT_DEPTH)
                 || ((tFlags & T_DEEP_WATER) && !(monst->info.flags & BEHAVIOR_AT_HOME_IN_WATER)))
                && !(monst->info.flags & BEHAVIOR_FLIES) && monst->status[STATUS_LEVITATING]
                && monst->status[STATUS_LEVITATING] < toShore + ticksToCross) {
                costMap[i][j] = PDS_FORBIDDEN;
                continue;
            }
            if (monsterAvoids(monst, i, j)) {
                costMap[i][j] = PDS_FORBIDDEN;
                continue;
            }
            if (cFlags & HAS_MONSTER) {
                Creature *tenant = monsterAtLoc(i, j);
                if (tenant != nullptr && (tenant->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS))
                    && !canPass(monst, tenant)) {
                    costMap[i][j] = PDS_FORBIDDEN;
                    continue;
                }
            }

            // The player and allies prefer ground known to be safe.
            int16_t cost = ((cFlags & KNOWN_TRAP_FREE) || (!isPlayer && monst->creatureState != STATE_ALLY))
                ? 10 : unknownCost;
            if (!(monst->info.flags & BEHAVIOR_INVULNERABLE)
                && ((tFlags & T_NAUSEATES) || (tmFlags & TM_PROMOTES_ON_ITEM_LIFT)
                    || ((tFlags & T_ENTANGLES) && !(monst->info.flags & BEHAVIOR_CANNOT_BE_ENTANGLED)))) {
                cost += 20;
            }
            if (isPlayer && (pmap[i][j].flags & HAS_ITEM)) {
                const Item *theItem = itemAtLoc(i, j);
                if (theItem != nullptr && (theItem->flags & ITEM_PLAYER_AVOIDS)) {
                    cost += 10;
                }
            }
            costMap[i][j] = cost;
        }
    }
}

int16_t nextStep(Grid distanceMap, int16_t x, int16_t y, Creature *monst, bool preferDiagonals) {
    int16_t bestScore = 0;
    int16_t bestDir = -1;
    for (int16_t index = 0; index < DIRECTION_COUNT; index++) {
        const int16_t dir = preferDiagonals ? static_cast<int16_t>(DIRECTION_COUNT - 1 - index) : index;
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        if (!isInMap(newX, newY)) {
            continue;
        }
        const int16_t score = static_cast<int16_t>(distanceMap[x][y] - distanceMap[newX][newY]);
        if (score <= bestScore || diagonalBlocked(x, y, newX, newY, monst == &player)
            || !knownToPlayerAsPassableOrSecretDoor(newX, newY)) {
            continue;
        }
        if (monst != nullptr) {
            if (monsterAvoids(monst, newX, newY)) {
                continue;
            }
            Creature *blocker = (pmap[newX][newY].flags & (HAS_MONSTER | HAS_PLAYER)) ? monsterAtLoc(newX, newY) : nullptr;
            // An enemy in the way is no obstacle: stepping into it attacks.
            if (blocker != nullptr && blocker != monst && !canPass(monst, blocker)
                && !monstersAreTeammates(monst, blocker) && !monstersAreEnemies(monst, blocker)) {
                continue;
            }
        }
        bestDir = dir;
        bestScore = score;
    }
    return bestDir;
}

void displayRoute(Grid distanceMap, bool removeRoute) {
    int16_t x = player.loc.x;
    int16_t y = player.loc.y;
    if (distanceMap[x][y] < 0 || distanceMap[x][y] == PDS_UNREACHABLE) {
        return;
    }
    int16_t dir;
    do {
        if (removeRoute) {
            refreshDungeonCell(x, y);
        } else {
            hiliteCell(x, y, &hiliteColor, 50, true);
        }
        dir = downhillDirection(distanceMap, x, y);
        if (dir != -1) {
            x += nbDirs[dir][0];
            y += nbDirs[dir][1];
        }
    } while (dir != -1);
}

void travelMap(Grid distanceMap) {
    rogue.disturbed = false;
    rogue.automationActive = true;
    do {
        const int16_t dir = downhillDirection(distanceMap, player.loc.x, player.loc.y);
        if (dir == -1) {
            break;
        }
        if (!playerMoves(dir)) {
            rogue.disturbed = true;
        }
        if (pauseQuelmo(TRAVEL_STEP_PAUSE)) {
            rogue.disturbed = true;
        }
    } while (!rogue.disturbed);
    finishWalk();
}

void travelRoute(Pos path[], int16_t steps) {
    rogue.disturbed = false;
    rogue.automationActive = true;
    markMonstersSeenAtAutomationStart();
    for (int16_t i = 0; i < steps && !rogue.disturbed; i++) {
        // The rest of the route may have closed or turned dangerous since it was planned.
        for (int16_t j = static_cast<int16_t>(i + 1); j < steps - 1; j++) {
            if (diagonalBlocked(path[j - 1].x, path[j - 1].y, path[j].x, path[j].y, true)
                || monsterAvoids(&player, path[j].x, path[j].y)) {
                rogue.disturbed = true;
                break;
            }
        }
        for (int16_t dir = 0; dir < DIRECTION_COUNT && !rogue.disturbed; dir++) {
            if (player.loc.x + nbDirs[dir][0] == path[i].x && player.loc.y + nbDirs[dir][1] == path[i].y) {
                if (!playerMoves(dir)) {
                    rogue.disturbed = true;
                }
                if (pauseQuelmo(ROUTE_STEP_PAUSE)) {
                    rogue.disturbed = true;
                }
                break;
            }
        }
    }
    finishWalk();
}

void travel(int16_t x, int16_t y, bool autoConfirm) {
    confirmMessages();
    if (std::abs(player.loc.x - x) + std::abs(player.loc.y - y) == 1) {
        for (int16_t dir = 0; dir < 4; dir++) {
            if (player.loc.x + nbDirs[dir][0] == x && player.loc.y + nbDirs[dir][1] == y) {
                playerMoves(dir);
                break;
            }
        }
        return;
    }
    if (!isInMap(x, y) || !(pmap[x][y].flags & (DISCOVERED | MAGIC_MAPPED))) {
        message("You have not explored that location.", false);
        return;
    }
    ScopedGrid distanceMap;
    calculateDistances(distanceMap, x, y, 0, &player, false, false);
    if (distanceMap[player.loc.x][player.loc.y] >= PDS_UNREACHABLE) {
        rogue.cursorLoc = Pos{-1, -1};
        message("No path is available.", false);
        return;
    }
    if (autoConfirm) {
        travelMap(distanceMap);
        return;
    }
    const int32_t staircaseKey = samePlace(x, y, rogue.upLoc) ? '<' : samePlace(x, y, rogue.downLoc) ? '>' : 0;
    displayRoute(distanceMap, false);
    message("Travel this route? (y/n)", false);
    InputEvent theEvent;
    do {
        nextQuelmoEvent(&theEvent, false, false, false);
    } while (theEvent.eventType != EVENT_KEY && theEvent.eventType != EVENT_MOUSE_UP);
    displayRoute(distanceMap, true);
    confirmMessages();
    const bool clickedTarget = theEvent.eventType == EVENT_MOUSE_UP
        && theEvent.param1 - MAP_LEFT == x && theEvent.param2 - MAP_TOP == y;
    const int32_t key = theEvent.param1;
    const bool confirmingKey = theEvent.eventType == EVENT_KEY
        && (key == 'y' || key == 'Y' || key == KEY_RETURN || key == KEY_ENTER || (staircaseKey != 0 && key == staircaseKey));
    if (clickedTarget || confirmingKey) {
        travelMap(distanceMap);
        commitDraws();
    } else if (theEvent.eventType == EVENT_MOUSE_UP) {
        executeMouseClick(&theEvent);
    }
}
