// Monsters that divide when struck: the new half takes a free cell beside
// the group it belongs to, away from whoever struck it; a jelly army stops
// growing at a hundred of a kind on the same side.
#include <algorithm>
#include <cstdio>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Tallies the creatures of monst's kind that are its teammates, walking the list from first and
// leaving out monst itself. Kinship is by monsterID, not descent, so teammates that never came
// from a split count too. An empty list gives 0.
int16_t countClonesIn(Creature *first, Creature *monst) {
    int16_t count = 0;
    for (Creature *other = first; other != nullptr; other = other->nextCreature) {
        if (other != monst && other->info.monsterID == monst->info.monsterID && monstersAreTeammates(other, monst)) {
            count++;
        }
    }
    return count;
}

// A split half does not inherit what its parent learned: its kind's flags and
// bolts (and its mutation's flags, which are not learned) come back.
void resetToKind(Creature *clone, const Creature *parent) {
    // A monsterID outside the catalog has no row to restore from, so such a clone keeps what it
    // was copied with.
    if (clone->info.monsterID < 0 || clone->info.monsterID >= NUMBER_MONSTER_KINDS) {
        return;
    }
    const MonsterType &kind = monsterCatalog[clone->info.monsterID];
    clone->info.flags = kind.flags;
    clone->info.abilityFlags = kind.abilityFlags;
    // These are OR-ed in after the assignments above, which would otherwise wipe them. An index
    // outside the table adds nothing.
    if (parent->mutationIndex >= 0 && parent->mutationIndex < NUMBER_MUTATIONS) {
        clone->info.flags |= mutationCatalog[parent->mutationIndex].monsterFlags;
        clone->info.abilityFlags |= mutationCatalog[parent->mutationIndex].monsterAbilityFlags;
    }
    std::copy(std::begin(kind.bolts), std::end(kind.bolts), std::begin(clone->info.bolts));
    // Needs the flags already reset: a clone whose kind does not fly loses a levitation count of
    // exactly 1000, while any other count stays.
    if (!(clone->info.flags & BEHAVIOR_FLIES) && clone->status[STATUS_LEVITATING] == 1000) {
        clone->status[STATUS_LEVITATING] = 0;
    }
}

} // namespace

// Adds the levels directly above and below to the current one. The levels array starts at 0 for
// depth 1, so at depth 3 the neighbours are levels[1] and levels[3].
int16_t alliedCloneCount(Creature *monst) {
    int16_t count = countClonesIn(firstMonster(), monst);
    if (levels != nullptr) {
        if (rogue.depth > 1) {
            count = static_cast<int16_t>(count + countClonesIn(levels[rogue.depth - 2].monsters, monst));
        }
        if (rogue.depth < DEEPEST_LEVEL) {
            count = static_cast<int16_t>(count + countClonesIn(levels[rogue.depth].monsters, monst));
        }
    }
    return count;
}

// Flood fill over teammates of the same kind. Each cell is marked before its neighbours are tried,
// which is what ends the recursion, so the caller must pass a zeroed grid.
void addMonsterToContiguousMonsterGrid(int16_t x, int16_t y, Creature *monst, ByteGrid grid) {
    grid[x][y] = 1;
    for (int dir = 0; dir < 4; dir++) {
        const int16_t newX = static_cast<int16_t>(x + nbDirs[dir][0]);
        const int16_t newY = static_cast<int16_t>(y + nbDirs[dir][1]);
        if (!isInMap(newX, newY) || grid[newX][newY]) {
            continue;
        }
        Creature *other = monsterAtLoc(newX, newY);
        if (other != nullptr && other->info.monsterID == monst->info.monsterID && monstersAreTeammates(monst, other)) {
            addMonsterToContiguousMonsterGrid(newX, newY, monst, grid);
        }
    }
}

void splitMonster(Creature *monst, int16_t x, int16_t y) {
    ByteGrid monsterGrid;
    ByteGrid eligibleGrid;
    zeroOutGrid(monsterGrid);
    zeroOutGrid(eligibleGrid);
    addMonsterToContiguousMonsterGrid(monst->loc.x, monst->loc.y, monst, monsterGrid);
    if (isInMap(x, y)) {
        // The scan below also starts from this cell, so free cells around it can be offered as
        // well.
        monsterGrid[x][y] = 1; // not toward the attacker
    }

    int16_t eligibleLocationCount = 0;
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!monsterGrid[i][j]) {
                continue;
            }
            for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
                const int16_t newX = static_cast<int16_t>(i + nbDirs[dir][0]);
                const int16_t newY = static_cast<int16_t>(j + nbDirs[dir][1]);
                // The eligibleGrid test keeps a cell that borders several members from being
                // counted twice; the draw below relies on the count matching the marked cells.
                if (isInMap(newX, newY) && !eligibleGrid[newX][newY] && !monsterGrid[newX][newY]
                    && !(pmap[newX][newY].flags & (HAS_PLAYER | HAS_MONSTER)) && !monsterAvoids(monst, newX, newY)) {
                    eligibleGrid[newX][newY] = 1;
                    eligibleLocationCount++;
                }
            }
        }
    }
    // Leaving here, before the halving, lets a hemmed-in monster keep its full health.
    if (eligibleLocationCount == 0) {
        return;
    }

    // Picks the randIndex-th eligible cell in scan order. With 3 cells and a draw of 2, the first
    // lowers it to 1 and the second to 0, which is taken.
    int16_t randIndex = static_cast<int16_t>(rand_range(1, eligibleLocationCount));
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            if (!eligibleGrid[i][j] || --randIndex != 0) {
                continue;
            }
            char name[MONSTER_NAME_LENGTH];
            monsterName(name, monst, true);
            // Rounds up, so 7 becomes 4 and 1 stays 1. It precedes the cloning so that the copy is
            // made from the halved monster.
            monst->currentHP = static_cast<int16_t>((monst->currentHP + 1) / 2);
            Creature *clone = cloneMonster(monst, false, false);
            if (clone == nullptr) {
                return;
            }
            resetToKind(clone, monst);
            clone->loc = Pos{i, j};
            pmap[i][j].flags |= HAS_MONSTER;
            // Raises a shorter wait to 101, so the new half does not act at once; a longer wait is
            // kept.
            clone->ticksUntilTurn = std::max<int16_t>(clone->ticksUntilTurn, 101);
            fadeInMonster(clone);
            refreshSideBar(-1, -1, false);
            if (canDirectlySeeMonster(monst)) {
                char buf[MONSTER_NAME_LENGTH + 20];
                std::snprintf(buf, sizeof(buf), "%s splits in two!", name);
                message(buf, false);
            }
            return;
        }
    }
}
