// One step of a monster and the ways of choosing it: the step itself (which
// may become a swap, a struggle or an attack), stepping toward a cell,
// following the scent, pathing to a creature, milling about, swapping
// places and swarming around an enemy.
#include "creatures/monster_movement.h"

#include <algorithm>
#include <cstdlib>

#include "actions/player_moves.h"
#include "actions/travel.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/allies.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/cell_appearance.h"

namespace {

// Terrain that splits a level into parts. swapPlaces masks it with what the displaced creature
// avoids, so terrain that creature does not mind is left out of the mask.
constexpr uint32_t LEVEL_DIVIDING_TERRAIN = T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS
    | T_DEEP_WATER | T_TRAP_TRIGGER;
// A target's distance map is redrawn once the target has walked this far from where it was made.
constexpr int16_t MAP_TO_ME_STALENESS = 3;
// Beyond this many cells a monster heading for a creature tries to blink.
constexpr int16_t BLINK_TOWARD_DISTANCE = 10;

int16_t sign(int value) {
    return static_cast<int16_t>((value > 0) - (value < 0));
}

// The inverse of an nbDirs lookup. A pair missing from the table gives NO_DIRECTION, which
// moveMonster takes to mean there is no whip or spear attack to try.
int16_t directionOf(int16_t dx, int16_t dy) {
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (nbDirs[dir][0] == dx && nbDirs[dir][1] == dy) {
            return dir;
        }
    }
    return NO_DIRECTION;
}

// Stamps are stored signed but compared unsigned, so the scale keeps rising past 32767: a stored
// -1 reads as 65535, not as less than 0. Compare scent through this function and not through
// scentMap directly.
uint16_t scentAt(int16_t x, int16_t y) {
    return static_cast<uint16_t>(scentMap[x][y]);
}

// The player and the monsters mark their cells with different bits, so code that moves either kind
// must clear and set the bit that belongs to it, or the map would show a creature where none
// stands.
uint32_t presenceFlag(const Creature *monst) {
    return monst == &player ? HAS_PLAYER : HAS_MONSTER;
}

// Distance alone is not enough: a diagonal pair with a blocked corner between them cannot reach
// each other, so neither holding nor swarming counts them as adjacent.
bool adjacentWithOpenDiagonal(const Creature *a, const Creature *b) {
    return distanceBetween(a->loc.x, a->loc.y, b->loc.x, b->loc.y) == 1
        && !diagonalBlocked(a->loc.x, a->loc.y, b->loc.x, b->loc.y, false);
}

// A creature that holds this one fast stands beside it.
bool heldByAdjacentEnemy(Creature *monst) {
    // BK_SEIZING does not say who is being held, so the test accepts any adjacent enemy that is
    // holding something. The walk starts at the player because the player is not part of the
    // monster chain.
    for (Creature *seizer = &player; seizer != nullptr; seizer = nextCreatureOfLevel(seizer)) {
        if (seizer != monst && (seizer->bookkeepingFlags & BK_SEIZING) && monstersAreEnemies(monst, seizer)
            && adjacentWithOpenDiagonal(monst, seizer)) {
            return true;
        }
    }
    return false;
}

// A creature stepping from its cell: it lets go of what it held, has just
// moved, and comes up out of water that does not hide it.
void leaveCell(Creature *monst) {
    // heldByAdjacentEnemy looks for this flag on the holder, so clearing it here is what lets the
    // victim go: its own BK_SEIZED is dropped the next time it tries to move.
    monst->bookkeepingFlags &= ~BK_SEIZING;
    monst->turnsSpentStationary = 0;
}

// Call this after loc has changed, because it tests the cell the creature now stands on. That is
// why it is kept apart from leaveCell, which runs before the move.
void surfaceIfExposed(Creature *monst) {
    if ((monst->bookkeepingFlags & BK_SUBMERGED) && !cellHasTMFlag(monst->loc.x, monst->loc.y, TM_ALLOWS_SUBMERGING)) {
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
}

// The mover takes the blocker's cell and the blocker the mover's, or the
// nearest cell it is willing to stand on when it would refuse that one.
void swapPlaces(Creature *mover, Creature *blocker) {
    const Pos moverFrom = mover->loc;
    const Pos blockerFrom = blocker->loc;
    // Both old marks come off before any new one goes on. Clearing the blocker's mark after the
    // mover had arrived would wipe out the mover's own mark when both are monsters.
    pmap[moverFrom.x][moverFrom.y].flags &= ~presenceFlag(mover);
    pmap[blockerFrom.x][blockerFrom.y].flags &= ~presenceFlag(blocker);
    leaveCell(mover);
    mover->loc = blockerFrom;
    // The mover's new cell has to be marked before the search below, which forbids occupied cells.
    // Otherwise the blocker could be put straight back where it stood, on top of the mover.
    pmap[blockerFrom.x][blockerFrom.y].flags |= presenceFlag(mover);

    Pos blockerTo = moverFrom;
    // The mover may come from a cell that it tolerates and the blocker does not. The search then
    // starts from that cell and rules out all terrain the blocker avoids, as well as stairs and
    // occupied cells.
    if (monsterAvoids(blocker, moverFrom.x, moverFrom.y)) {
        const uint32_t avoided = avoidedFlagsForMonster(&blocker->info);
        getQualifyingPathLocNear(&blockerTo.x, &blockerTo.y, moverFrom.x, moverFrom.y, true,
                                 avoided & LEVEL_DIVIDING_TERRAIN, 0, avoided, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS,
                                 false);
    }
    leaveCell(blocker);
    blocker->loc = blockerTo;
    pmap[blockerTo.x][blockerTo.y].flags |= presenceFlag(blocker);
    surfaceIfExposed(mover);
    surfaceIfExposed(blocker);
    refreshDungeonCell(moverFrom.x, moverFrom.y);
    refreshDungeonCell(blockerFrom.x, blockerFrom.y);
    // The blocker ends in a third cell only when it refused the mover's old one; in a plain swap
    // the two refreshes above already cover both cells.
    if (blockerTo.x != moverFrom.x || blockerTo.y != moverFrom.y) {
        refreshDungeonCell(blockerTo.x, blockerTo.y);
    }
}

// Every creature the blow reaches that the monster still wants to hit.
void strike(Creature *monst, Creature *defender) {
    monst->ticksUntilTurn = monst->attackDuration;
    // A creature that can seize stays hidden until it has hold of something.
    if (!((monst->info.abilityFlags & ABILITY_SEIZES) && !(monst->bookkeepingFlags & BK_SEIZING))) {
        monst->bookkeepingFlags &= ~BK_SUBMERGED;
    }
    refreshDungeonCell(monst->loc.x, monst->loc.y);
    // The list starts out all null, so slots that buildHitList leaves unfilled are skipped by the
    // loop below.
    Creature *hitList[HIT_LIST_SIZE] = {};
    buildHitList(hitList, monst, defender, (monst->info.abilityFlags & ABILITY_HITS_ALL_ADJACENT) != 0);
    for (Creature *target : hitList) {
        // The conditions are checked again before each blow, since an earlier blow of the same
        // sweep can leave a later target dying or end the game.
        if (target != nullptr && monsterWillAttackTarget(monst, target) && !(target->bookkeepingFlags & BK_IS_DYING)
            && !rogue.gameEnded) {
            attack(monst, target, false);
        }
    }
}

// A step the passive approach may take: on the map, not a cell the monster
// avoids, not onto the player unless it means to attack.
bool tryPassiveStep(Creature *monst, int16_t dx, int16_t dy, bool willingToAttackPlayer) {
    if (dx == 0 && dy == 0) {
        return false;
    }
    const int16_t x = static_cast<int16_t>(monst->loc.x + dx);
    const int16_t y = static_cast<int16_t>(monst->loc.y + dy);
    // isInMap has to come first, because the tests after it look up the cell by these coordinates.
    if (!isInMap(x, y) || monsterAvoids(monst, x, y)
        || (!willingToAttackPlayer && (pmap[x][y].flags & HAS_PLAYER))) {
        return false;
    }
    return moveMonster(monst, dx, dy);
}

// The best neighbour up the scent trail from the monster's cell, or -1.
int16_t freshestNeighbour(Creature *monst) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    // Starting from the monster's own scent means only a strictly fresher cell can win, so
    // following the result always climbs the trail. Between equally fresh neighbours the earlier
    // direction stays.
    uint16_t best = scentAt(x, y);
    int16_t bestDir = NO_DIRECTION;
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (!isInMap(newX, newY) || scentAt(newX, newY) <= best) {
            continue;
        }
        // A monster in the way rules the cell out unless the two could trade places, as
        // moveMonster would then do.
        if (pmap[newX][newY].flags & HAS_MONSTER) {
            Creature *other = monsterAtLoc(newX, newY);
            if (other == nullptr || !canPass(monst, other)) {
                continue;
            }
        }
        if (cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT) || diagonalBlocked(x, y, newX, newY, false)
            || monsterAvoids(monst, newX, newY)) {
            continue;
        }
        // The bar rises only after a cell has passed all the tests, so a fresh but unreachable
        // cell cannot hide a weaker one that is open.
        best = scentAt(newX, newY);
        bestDir = dir;
    }
    return bestDir;
}

// Fills gaps in the trail around the cell: each orthogonal neighbour takes
// at least one less than the freshest of its own orthogonal neighbours.
void repairScentAround(int16_t x, int16_t y) {
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (!isInMap(newX, newY)) {
            continue;
        }
        // With a neighbour at 40 and a cell beyond it at 100, the neighbour becomes 99. The
        // monster's own cell is among those looked at, but it can only raise a neighbour to one
        // below itself, which never draws the monster on. Values are changed in place, so later
        // neighbours see earlier repairs.
        for (int16_t dir2 = 0; dir2 < 4; dir2++) {
            const int16_t farX = static_cast<int16_t>(newX + nbDirs[dir2][0]);
            const int16_t farY = static_cast<int16_t>(newY + nbDirs[dir2][1]);
            // A cell without scent passes none on (0 - 1 would wrap to the freshest stamp).
            if (isInMap(farX, farY) && scentAt(farX, farY) > 0
                && scentAt(farX, farY) - 1 > scentAt(newX, newY)) {
                scentMap[newX][newY] = static_cast<int16_t>(scentAt(farX, farY) - 1);
            }
        }
    }
}

// A free cell beside the enemy that the monster could step to.
bool isSwarmCell(Creature *monst, const Creature *enemy, int16_t x, int16_t y) {
    return isInMap(x, y) && distanceBetween(x, y, enemy->loc.x, enemy->loc.y) == 1
        && !(pmap[x][y].flags & (HAS_PLAYER | HAS_MONSTER))
        && !diagonalBlocked(monst->loc.x, monst->loc.y, x, y, false)
        && !diagonalBlocked(enemy->loc.x, enemy->loc.y, x, y, false) && !monsterAvoids(monst, x, y);
}

// Whether a teammate behind the monster is held back from the enemy by it:
// free to swarm, beside the monster, not yet at the enemy, with no free cell
// of its own beside it, and not busy with another enemy.
bool teammateWaitsBehind(Creature *monst, Creature *enemy, Creature *ally) {
    // The ally must also be willing to stand on the monster's present cell, as that is the place
    // the swarming step would free for it.
    if (ally == monst || ally == enemy || !monstersAreTeammates(monst, ally) || !monstersAreEnemies(ally, enemy)
        || !creatureEligibleForSwarming(ally) || !adjacentWithOpenDiagonal(monst, ally)
        || monsterAvoids(ally, monst->loc.x, monst->loc.y)
        || distanceBetween(ally->loc.x, ally->loc.y, enemy->loc.x, enemy->loc.y) <= 1) {
        return false;
    }
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (isSwarmCell(ally, enemy, static_cast<int16_t>(ally->loc.x + nbDirs[dir][0]),
                        static_cast<int16_t>(ally->loc.y + nbDirs[dir][1]))) {
            return false; // it can get there by itself
        }
    }
    for (Creature *other = &player; other != nullptr; other = nextCreatureOfLevel(other)) {
        if (other != enemy && other != ally && monstersAreEnemies(ally, other) && adjacentWithOpenDiagonal(ally, other)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The player stands outside the monster chain and leads into its head; a null ends the walk. The
// current creature must still be valid when the loop advances, because its link is read then.
Creature *nextCreatureOfLevel(const Creature *current) {
    return current == &player ? firstMonster() : current->nextCreature;
}

// True means the turn was used, be it by a move, a swap, an attack, a struggle or a bout of
// vomiting; on false no delay has been set here and the caller may try another step. The order
// matters: the step is first turned aside by confusion or erratic movement, then hindrances are
// handled, and only then is the occupant of the final cell looked at.
bool moveMonster(Creature *monst, int16_t dx, int16_t dy) {
    if (dx == 0 && dy == 0) {
        return false;
    }
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    if (!isInMap(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy))) {
        return false;
    }

    if (monst->status[STATUS_NAUSEOUS] && rand_percent(25)) {
        vomit(monst);
        monst->ticksUntilTurn = monst->movementDuration;
        return true;
    }

    // An entranced monster goes exactly where it is told. For others a random direction may
    // replace the step, and everything below works on the replaced one. If no random direction is
    // found, the step stays as asked.
    if (!monst->status[STATUS_ENTRANCED]) {
        int16_t dir = NO_DIRECTION;
        if (monst->status[STATUS_CONFUSED]) {
            dir = randValidDirectionFrom(monst, x, y, false);
        } else if ((monst->info.flags & BEHAVIOR_MOVES_ERRATICALLY) && !(monst->bookkeepingFlags & BK_SEIZING)
                   && rand_percent(33)) {
            dir = randValidDirectionFrom(monst, x, y, true);
        }
        if (dir != NO_DIRECTION) {
            dx = nbDirs[dir][0];
            dy = nbDirs[dir][1];
        }
    }
    const int16_t newX = static_cast<int16_t>(x + dx);
    const int16_t newY = static_cast<int16_t>(y + dy);

    if ((monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !cellHasTMFlag(newX, newY, TM_ALLOWS_SUBMERGING)) {
        return false;
    }

    // A creature in the target cell skips this block, so a stuck monster can still attack its
    // neighbours. With a count of 3, two attempts are spent struggling (3 to 2, 2 to 1); the third
    // reaches 0, tears the web and carries on with the step in the same turn. An invulnerable
    // monster skips the countdown.
    if (monst->status[STATUS_STUCK] > 0 && !(pmap[newX][newY].flags & (HAS_PLAYER | HAS_MONSTER))
        && cellHasTerrainFlag(x, y, T_ENTANGLES) && !(monst->info.flags & BEHAVIOR_CANNOT_BE_ENTANGLED)) {
        if (!(monst->info.flags & BEHAVIOR_INVULNERABLE) && --monst->status[STATUS_STUCK] > 0) {
            monst->ticksUntilTurn = monst->movementDuration; // struggling
            return true;
        }
        // A reference, so the assignment below changes the map itself. Only the surface layer is
        // cleared, and only if it is what entangles.
        TileTypeIndex &surface = pmap[x][y].layers[SURFACE_LAYER];
        if (tileCatalog[surface].flags & T_ENTANGLES) {
            surface = NOTHING; // torn free
            refreshDungeonCell(x, y);
        }
    }

    if (monst->bookkeepingFlags & BK_SEIZED) {
        if (heldByAdjacentEnemy(monst)) {
            monst->ticksUntilTurn = monst->movementDuration;
            return true;
        }
        // No adjacent enemy is holding on any more, so the mark is out of date and the step goes
        // ahead.
        monst->bookkeepingFlags &= ~BK_SEIZED;
    }

    // Whip and spear attacks come before the look at the target cell, since they may reach beyond
    // it. They use the direction left after any random change.
    const int16_t direction = directionOf(dx, dy);
    if (direction != NO_DIRECTION
        && (handleWhipAttacks(monst, direction, nullptr) || handleSpearAttacks(monst, direction, nullptr))) {
        monst->ticksUntilTurn = monst->attackDuration;
        return true;
    }

    Creature *defender = creatureOnCell(newX, newY);
    // A creature living in a wall stands on an impassable cell, so the terrain tests are skipped
    // for it; otherwise it could never be attacked. Past this block defender is never null.
    if (defender == nullptr || !(defender->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        if (!isPassableOrSecretDoor(newX, newY) || !isPassableOrSecretDoor(x, y)
            || diagonalBlocked(x, y, newX, newY, false)) {
            return false;
        }
        if (defender == nullptr) {
            leaveCell(monst);
            setMonsterLocation(monst, newX, newY);
            monst->ticksUntilTurn = monst->movementDuration;
            return true;
        }
    }

    if (canPass(monst, defender)) {
        swapPlaces(monst, defender);
        monst->ticksUntilTurn = monst->movementDuration;
        return true;
    }
    if (!monsterWillAttackTarget(monst, defender)) {
        return false;
    }
    // Before striking, the monster may sidestep around the enemy to let a teammate in. That costs
    // a move instead of an attack and leaves the blow for a later turn.
    const int16_t swarmDir = monsterSwarmDirection(monst, defender);
    if (swarmDir != NO_DIRECTION) {
        leaveCell(monst);
        setMonsterLocation(monst, static_cast<int16_t>(x + nbDirs[swarmDir][0]),
                           static_cast<int16_t>(y + nbDirs[swarmDir][1]));
        monst->ticksUntilTurn = monst->movementDuration;
        return true;
    }
    strike(monst, defender);
    return true;
}

bool moveMonsterPassivelyTowards(Creature *monst, Pos targetLoc, bool willingToAttackPlayer) {
    const int16_t x = monst->loc.x;
    const int16_t y = monst->loc.y;
    const int16_t dx = sign(targetLoc.x - x);
    const int16_t dy = sign(targetLoc.y - y);
    if (dx == 0 && dy == 0) {
        return false;
    }
    const int16_t xDiff = static_cast<int16_t>(std::abs(targetLoc.x - x));
    const int16_t yDiff = static_cast<int16_t>(std::abs(targetLoc.y - y));

    // Off the hunt a monster drifts along the longer axis now and then, so
    // that it does not always walk the diagonal first.
    if (monst->creatureState != STATE_HUNTING && dx != 0 && dy != 0) {
        // The more lopsided the distance, the likelier the straight step: with xDiff 6 and yDiff
        // 2, a roll of 3 or more takes it. Equal distances skip both branches and go for the
        // diagonal.
        if (xDiff > yDiff && rand_range(0, xDiff) > yDiff) {
            if (tryPassiveStep(monst, dx, 0, willingToAttackPlayer)) {
                return true;
            }
        } else if (yDiff > xDiff && rand_range(0, yDiff) > xDiff) {
            if (tryPassiveStep(monst, 0, dy, willingToAttackPlayer)) {
                return true;
            }
        }
    }

    if (tryPassiveStep(monst, dx, dy, willingToAttackPlayer)) {
        return true;
    }
    // This stops only a monster in line with its target. One that is diagonally adjacent goes on,
    // because a step along one axis still brings it closer.
    if (distanceBetween(x, y, targetLoc.x, targetLoc.y) <= 1 && (dx == 0 || dy == 0)) {
        return false; // beside it already: any other step leads away
    }

    // The steps that still close in along one axis, then the sidesteps.
    int16_t steps[4][2];
    if (dx != 0 && dy != 0) {
        // For a target 5 right and 2 down, the order is right, down, right and up, left and down.
        // The longer axis goes first, and a tie favours x.
        const bool xFirst = xDiff >= yDiff;
        const int16_t closing[2][2] = {{dx, 0}, {0, dy}};
        steps[0][0] = closing[xFirst ? 0 : 1][0];
        steps[0][1] = closing[xFirst ? 0 : 1][1];
        steps[1][0] = closing[xFirst ? 1 : 0][0];
        steps[1][1] = closing[xFirst ? 1 : 0][1];
        steps[2][0] = dx;
        steps[2][1] = static_cast<int16_t>(-dy);
        steps[3][0] = static_cast<int16_t>(-dx);
        steps[3][1] = dy;
    } else if (dx != 0) {
        // With dx at 1 this tries the two forward diagonals and then the two pure sidesteps, which
        // gain nothing but may lead around an obstacle. The copy treats the four pairs as 8
        // numbers in a row.
        const int16_t straight[4][2] = {{dx, -1}, {dx, 1}, {0, -1}, {0, 1}};
        std::copy(&straight[0][0], &straight[0][0] + 8, &steps[0][0]);
    } else {
        const int16_t straight[4][2] = {{-1, dy}, {1, dy}, {-1, 0}, {1, 0}};
        std::copy(&straight[0][0], &straight[0][0] + 8, &steps[0][0]);
    }
    for (const auto &step : steps) {
        if (tryPassiveStep(monst, step[0], step[1], willingToAttackPlayer)) {
            return true;
        }
    }
    return false;
}

int16_t scentDirection(Creature *monst) {
    if (scentMap == nullptr) {
        return NO_DIRECTION;
    }
    int16_t dir = freshestNeighbour(monst);
    if (dir == NO_DIRECTION) {
        // The repair is written to the shared scent map, so it stays for other followers too. One
        // retry is enough, as repeating the repair at once would have little new to work with.
        repairScentAround(monst->loc.x, monst->loc.y);
        dir = freshestNeighbour(monst);
    }
    return dir;
}

// Only terrain counts here: unlike freshestNeighbour, it ignores monsters in the way and cells a
// monster would avoid. Neighbours with equal scent do not spoil a maximum, and without a scent map
// every cell is one.
bool isLocalScentMaximum(int16_t x, int16_t y) {
    if (scentMap == nullptr) {
        return true;
    }
    const uint16_t here = scentAt(x, y);
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (isInMap(newX, newY) && scentAt(newX, newY) > here && !cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)
            && !diagonalBlocked(x, y, newX, newY, false)) {
            return false;
        }
    }
    return true;
}

void pathTowardCreature(Creature *monst, Creature *target) {
    const bool willingToAttackPlayer = monst->creatureState != STATE_ALLY;
    // With a walkable straight way the turn's attempt ends here, even if the step is refused; the
    // distance map is not consulted as well.
    if (traversiblePathBetween(monst, target->loc.x, target->loc.y)) {
        if (distanceBetween(monst->loc.x, monst->loc.y, target->loc.x, target->loc.y) <= 2) {
            monst->bookkeepingFlags &= ~BK_GIVEN_UP_ON_SCENT;
        }
        moveMonsterPassivelyTowards(monst, target->loc, willingToAttackPlayer);
        return;
    }

    // The map holds 0 where the target stood when it was made, so the value under the target now
    // tells how far it has walked since. At 3 the map is still used; at 4 it is redrawn. The null
    // test must come first.
    if (target->mapToMe == nullptr || target->mapToMe[target->loc.x][target->loc.y] > MAP_TO_ME_STALENESS) {
        if (target->mapToMe == nullptr) {
            target->mapToMe = allocGrid();
        }
        calculateDistances(target->mapToMe, target->loc.x, target->loc.y, 0, monst, true, false);
    }

    // An enemy is worth blinking toward at any distance, any other creature only when it is more
    // than 10 cells away.
    if (distanceBetween(monst->loc.x, monst->loc.y, target->loc.x, target->loc.y) > BLINK_TOWARD_DISTANCE
        || monstersAreEnemies(monst, target)) {
        if (monsterBlinkToPreferenceMap(monst, target->mapToMe, false)) {
            // The blink itself does not charge for time, so it is done here: an attack duration of
            // 100 costs 100, or 200 for a slow caster.
            monst->ticksUntilTurn = static_cast<int16_t>(
                monst->attackDuration * ((monst->info.flags & BEHAVIOR_CASTS_SLOWLY) ? 2 : 1));
            return;
        }
    }

    int16_t dir = nextStep(target->mapToMe, monst->loc.x, monst->loc.y, monst, true);
    if (dir == NO_DIRECTION) {
        dir = randValidDirectionFrom(monst, monst->loc.x, monst->loc.y, true);
    }
    if (dir == NO_DIRECTION) {
        return; // hemmed in
    }
    const Pos next = {static_cast<int16_t>(monst->loc.x + nbDirs[dir][0]),
                      static_cast<int16_t>(monst->loc.y + nbDirs[dir][1])};
    // The chosen neighbour goes through the passive approach and not straight to moveMonster, so
    // avoided cells are refused and a blocked diagonal can still become a step along one axis.
    moveMonsterPassivelyTowards(monst, next, willingToAttackPlayer);
}

void monsterMillAbout(Creature *monst, int16_t movementChance) {
    if (!rand_percent(movementChance)) {
        return;
    }
    const int16_t dir = randValidDirectionFrom(monst, monst->loc.x, monst->loc.y, true);
    if (dir != NO_DIRECTION) {
        const Pos next = {static_cast<int16_t>(monst->loc.x + nbDirs[dir][0]),
                          static_cast<int16_t>(monst->loc.y + nbDirs[dir][1])};
        // Passing false keeps an idle monster from choosing the player's cell and so starting an
        // attack by accident.
        moveMonsterPassivelyTowards(monst, next, false);
    }
}

// Decides who may trade places. A leader passes its followers whatever their health, but a
// follower never passes its leader. Among other teammates the one with more health passes: 20
// passes 12, 12 does not pass 20, and two at 20 stay put. As no pair can pass both ways, they do
// not swap back and forth.
bool canPass(Creature *mover, Creature *blocker) {
    if (blocker == &player) {
        return false;
    }
    if (blocker->status[STATUS_CONFUSED] || blocker->status[STATUS_STUCK] || blocker->status[STATUS_PARALYZED]
        || blocker->status[STATUS_ENTRANCED] || mover->status[STATUS_ENTRANCED]) {
        return false;
    }
    if ((blocker->bookkeepingFlags & (BK_CAPTIVE | BK_ABSORBING)) || (blocker->info.flags & BEHAVIOR_IMMOBILE)) {
        return false;
    }
    if (monstersAreEnemies(mover, blocker)) {
        return false;
    }
    if (blocker->leader == mover) {
        return true;
    }
    if (mover->leader == blocker) {
        return false;
    }
    return monstersAreTeammates(mover, blocker) && blocker->currentHP < mover->currentHP;
}

// Only a remaining lifespan of exactly 1 rules a creature out, so a 0 there does not. The player
// qualifies so as to count as a waiting teammate, although monsterSwarmDirection never moves the
// player.
bool creatureEligibleForSwarming(const Creature *monst) {
    if ((monst->info.flags & (BEHAVIOR_IMMOBILE | BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED | BEHAVIOR_KEEPS_DISTANCE))
        || monst->status[STATUS_ENTRANCED] || monst->status[STATUS_CONFUSED] || monst->status[STATUS_STUCK]
        || monst->status[STATUS_PARALYZED] || monst->status[STATUS_FRIGHTENED]
        || monst->status[STATUS_LIFESPAN_REMAINING] == 1 || (monst->bookkeepingFlags & (BK_SEIZED | BK_SEIZING))) {
        return false;
    }
    return monst == &player || monst->creatureState == STATE_HUNTING || monst->creatureState == STATE_ALLY;
}

// Works in two stages: find a free cell that borders both the monster and the enemy, then make
// sure some teammate would gain from the move. Without such a teammate the answer is NO_DIRECTION
// and moveMonster simply attacks, so a lone monster does not circle its enemy.
int16_t monsterSwarmDirection(Creature *monst, Creature *enemy) {
    if (monst == &player || !creatureEligibleForSwarming(monst)
        || distanceBetween(monst->loc.x, monst->loc.y, enemy->loc.x, enemy->loc.y) != 1
        || diagonalBlocked(monst->loc.x, monst->loc.y, enemy->loc.x, enemy->loc.y, false)
        || (enemy->info.flags & BEHAVIOR_LIVES_IN_WALLS) || !monstersAreEnemies(monst, enemy)) {
        return NO_DIRECTION;
    }

    int16_t dirs[DIRECTION_COUNT];
    fillSequentialList(dirs, DIRECTION_COUNT);
    // The two halves are shuffled separately, which keeps orthogonal steps ahead of diagonal ones
    // while leaving the choice within each half to chance. This relies on nbDirs listing its four
    // orthogonal directions first.
    shuffleList(dirs, 4);     // the orthogonal steps first,
    shuffleList(dirs + 4, 4); // then the diagonal ones
    int16_t chosen = NO_DIRECTION;
    for (int16_t dir : dirs) {
        if (isSwarmCell(monst, enemy, static_cast<int16_t>(monst->loc.x + nbDirs[dir][0]),
                        static_cast<int16_t>(monst->loc.y + nbDirs[dir][1]))) {
            chosen = dir;
            break;
        }
    }
    if (chosen == NO_DIRECTION) {
        return NO_DIRECTION;
    }
    // Starting at the player lets an allied monster make room for the player as well as for other
    // monsters. One waiting teammate is enough.
    for (Creature *ally = &player; ally != nullptr; ally = nextCreatureOfLevel(ally)) {
        if (teammateWaitsBehind(monst, enemy, ally)) {
            return chosen;
        }
    }
    return NO_DIRECTION;
}
