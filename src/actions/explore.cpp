// Exploration: a goal map of unknown ground and items, walked one ordinary
// step at a time, fighting an adjacent enemy first; and the autopilot, which
// explores, heads for the down stairs when nothing is left, and descends.
#include "actions/explore.h"

#include <cstdlib>

#include "actions/player_moves.h"
#include "actions/travel.h"
#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "ui/input_loop.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Added to the path cost of both stair cells in getExploreMap, where an ordinary unknown cell
// costs 1.
constexpr int16_t STAIRS_COST = 100;  // stairs are walked through only when needed
// Subtracted from an item's goal value, so an item 12 columns off centre scores -7 - 10 = -17
// where unknown ground there scores -7.
constexpr int16_t ITEM_ATTRACTION = 10;
constexpr int16_t AVOIDED_ITEM_COST = 20;

// Goals near the middle column are preferred a little.
int16_t exploreGoalValue(int16_t x) {
    const int16_t offCentre = static_cast<int16_t>(std::abs(x - MAP_WIDTH / 2));
    // Each division truncates on its own: 12 columns off centre gives -4 - 3 = -7, and the middle
    // column gives 0.
    return static_cast<int16_t>(-(offCentre / 3) - (offCentre / 4));
}

// Fights the adjacent enemy, if any; true when the fight left the player disturbed.
bool fightAdjacentEnemy() {
    const int16_t dir = adjacentFightingDir();
    // Hallucination is passed as tillDeath, which drops the hit point limit from the fight.
    return dir != NO_DIRECTION && startFighting(dir, player.status[STATUS_HALLUCINATING] > 0);
}

} // namespace

// Repeats playerMoves toward the same cell, so each blow is an ordinary player move. The result is
// the disturbed flag, not whether a fight took place: false also covers having no suitable target.
bool startFighting(int16_t dir, bool tillDeath) {
    const int16_t x = player.loc.x + nbDirs[dir][0];
    const int16_t y = player.loc.y + nbDirs[dir][1];
    Creature *monst = isInMap(x, y) && (pmap[x][y].flags & HAS_MONSTER) ? monsterAtLoc(x, y) : nullptr;
    if (monst == nullptr || (monst->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))) {
        return false;
    }
    // The enemy's highest damage, scaled in fixed point, is the hit point limit: an upper damage
    // of 10 with a factor of 1.5 gives 15, or 3 in easy mode. It is worked out once, before the
    // first blow.
    int32_t expectedDamage =
        static_cast<int32_t>(monst->info.damage.upper * fp_monsterDamageAdjustmentAmount(monst) / FP_ONE);
    if (rogue.easyMode) {
        expectedDamage /= 5;
    }
    rogue.suppressCombatFeedback = true;
    rogue.disturbed = false;
    // The limit is tested after a blow, so one attack is tried even when the player is already
    // below it. The blow may kill monst, so from here on the pointer is compared with the cell's
    // occupant but not read.
    do {
        if (!playerMoves(dir) || pauseQuelmo(1)) {
            break;
        }
    } while (!rogue.disturbed && !rogue.gameEnded && (tillDeath || player.currentHP > expectedDamage)
             && (pmap[x][y].flags & HAS_MONSTER) && monsterAtLoc(x, y) == monst);
    rogue.suppressCombatFeedback = false;
    return rogue.disturbed;
}

void getExploreMap(Grid map, bool headingToStairs) {
    ScopedGrid costMap;
    populateCreatureCostMap(costMap, &player);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            // A cell is no goal until a branch below gives it a value.
            map[i][j] = PDS_UNREACHABLE;
            const MapCell &cell = pmap[i][j];
            if (!(cell.flags & DISCOVERED)) {
                const uint32_t knownFlags =
                    tileCatalog[cell.layers[DUNGEON_LAYER]].flags | tileCatalog[cell.layers[LIQUID_LAYER]].flags;
                // An undiscovered cell counts as open ground and as a goal, whatever it really
                // holds, so the route gives no hidden terrain away. Magic mapping is the
                // exception: a blocker known that way becomes impassable and is no goal.
                if ((cell.flags & MAGIC_MAPPED) && (knownFlags & T_PATH_BLOCKERS)) {
                    costMap[i][j] = cellHasTerrainFlag(i, j, T_BLOCKS_DIAGONAL) ? PDS_OBSTRUCTION : PDS_FORBIDDEN;
                } else {
                    costMap[i][j] = 1;
                    map[i][j] = exploreGoalValue(i);
                }
            } else if (cell.flags & HAS_ITEM) {
                const Item *theItem = itemAtLoc(i, j);
                // An item on ground the player shuns changes nothing here: the cell keeps its
                // creature cost and is no goal.
                if (theItem != nullptr && !monsterAvoids(&player, i, j)) {
                    if (theItem->flags & ITEM_PLAYER_AVOIDS) {
                        costMap[i][j] = AVOIDED_ITEM_COST;
                    } else {
                        costMap[i][j] = 1;
                        map[i][j] = static_cast<int16_t>(exploreGoalValue(i) - ITEM_ATTRACTION);
                    }
                }
            }
        }
    }
    // Written after the loop so that the stairs' cost replaces whatever the loop stored for these
    // cells.
    if (isInMap(rogue.downLoc.x, rogue.downLoc.y)) {
        costMap[rogue.downLoc.x][rogue.downLoc.y] = STAIRS_COST;
    }
    if (isInMap(rogue.upLoc.x, rogue.upLoc.y)) {
        costMap[rogue.upLoc.x][rogue.upLoc.y] = STAIRS_COST;
    }
    if (headingToStairs && isInMap(rogue.downLoc.x, rogue.downLoc.y)) {
        map[rogue.downLoc.x][rogue.downLoc.y] = 0;
    }
    dijkstraScan(map, costMap, true);
}

bool explore(int16_t frameDelay) {
    clearCursorPath();
    if (player.status[STATUS_CONFUSED]) {
        message("Not while you're confused.", false);
        return false;
    }
    if (cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_MOVEMENT)) {
        message("Not while you're trapped.", false);
        return false;
    }
    markMonstersSeenAtAutomationStart();
    // An enemy already adjacent is dealt with before automationActive is set; the loop repeats the
    // check because each step can bring another one near.
    if (fightAdjacentEnemy()) {
        return true;
    }
    if (!rogue.autoPlayingLevel) {
        message("Exploring... press any key to stop.", false);
        confirmMessages();
        printString("Exploring... press any key to stop.", mapToWindowX(0), MESSAGE_LINES - 1, &white, &black, nullptr);
    }

    bool madeProgress = false;
    bool headingToStairs = false;
    rogue.disturbed = false;
    rogue.automationActive = true;
    ScopedGrid distanceMap;
    Pos path[MAP_PATH_CAPACITY];
    do {
        if (fightAdjacentEnemy()) {
            madeProgress = true;
            break;
        }
        getExploreMap(distanceMap, headingToStairs);
        const int16_t steps = getPlayerPathOnMap(path, distanceMap, player.loc);
        hilitePath(path, steps, false);
        // The path above is for highlighting; the step actually taken comes from the distance map.
        const int16_t dir = nextStep(distanceMap, player.loc.x, player.loc.y, nullptr, false);
        if (!rogue.autoPlayingLevel || headingToStairs) {
            refreshSideBar(-1, -1, false);
            if (dir == -1) {
                rogue.disturbed = true;
                // The autopilot is about to stop where it stands, no turn
                // spent (every way on is unknown, cut off or through ground
                // the player shuns, such as a lingering gas): say so, or a
                // key that does nothing looks like a key ignored.
                if (rogue.autoPlayingLevel && !madeProgress
                    && (player.loc.x != rogue.downLoc.x || player.loc.y != rogue.downLoc.y)) {
                    message("I see no path for further exploration.", false);
                }
            }
        } else if (dir == -1) {
            // The autopilot's first dead end does not stop it: the next pass adds the down stairs
            // as a goal. In a do-while, continue goes to the loop condition and skips the
            // hilitePath at the bottom, so the highlight is cleared here first.
            headingToStairs = true; // nothing left to see: make for the way down
            hilitePath(path, steps, true);
            continue;
        }
        if (dir != -1) {
            if (playerMoves(dir)) {
                madeProgress = true;
                if (pauseQuelmo(frameDelay)) {
                    rogue.disturbed = true;
                    rogue.autoPlayingLevel = false;
                }
            } else {
                // A refused move spends no progress, so without this the loop would try the same
                // step again and again.
                rogue.disturbed = true;
            }
        }
        hilitePath(path, steps, true);
    } while (!rogue.disturbed && !rogue.gameEnded);
    rogue.automationActive = false;
    refreshSideBar(-1, -1, false);
    return madeProgress;
}

void autoPlayLevel(bool fastForward) {
    rogue.autoPlayingLevel = true;
    confirmMessages();
    message("Playing... press any key to stop.", false);
    while (rogue.autoPlayingLevel && !rogue.gameEnded) {
        const bool madeProgress = explore(fastForward ? 1 : 50);
        // Progress means another call to explore, even after a disturbance. No progress means
        // either that the player stands on the down stairs and descends, or that nothing can be
        // done and the loop must end.
        if (!madeProgress) {
            if (player.loc.x == rogue.downLoc.x && player.loc.y == rogue.downLoc.y) {
                useStairs(1);
            } else {
                break;
            }
        }
    }
    confirmMessages();
    rogue.autoPlayingLevel = false;
}
