// Summoning: how often a summoner calls its minions (the more it has, the
// rarer), the minions' arrival beside it or far off out of sight, and the
// summoner that possesses its summons and rides inside the last of them.
#include <cstdio>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/light_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// More minions than this and the summoner no longer answers the call to always summon.
constexpr int16_t MOST_MINIONS_FOR_ALWAYS_SUMMONING = 49;
// An allied summoner stops calling once the player has more allies than this.
constexpr int16_t MOST_ALLIES_BEFORE_SUMMONING_STOPS = 4;
constexpr int16_t POSSESSING_SUMMON_DENOMINATOR = 7;
// Minions summoned at a distance arrive no farther than this walk away.
constexpr int16_t FARTHEST_DISTANT_SUMMONS = 39;

constexpr uint32_t UNFIT_FOR_DISTANT_ARRIVAL = T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY | T_DROPS_TO_NEXT_DEPTH
    | T_LAVA_KILLS | T_POISONS | T_FIRE | T_DEEP_WATER | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_TRAP_TRIGGER
    | T_EXPLODES;

int16_t alliesInChain(const Creature *first, bool skipThoseStayingBehind) {
    int16_t count = 0;
    for (const Creature *monst = first; monst != nullptr; monst = monst->nextCreature) {
        if (monst->creatureState == STATE_ALLY
            && !(skipThoseStayingBehind && (monst->info.flags & BEHAVIOR_STAYS_BEHIND))) {
            count++;
        }
    }
    return count;
}

// An ally counts the player's whole following here and on the depths beside
// (those that would follow the player up or down); any other summoner its
// own followers.
int16_t minionCount(const Creature *summoner) {
    int16_t count = 0;
    if (summoner->creatureState == STATE_ALLY) {
        count = alliesInChain(firstMonster(), false);
        if (levels != nullptr) {
            if (rogue.depth > 1) {
                count += alliesInChain(levels[rogue.depth - 2].monsters, true);
            }
            if (rogue.depth < DEEPEST_LEVEL) {
                count += alliesInChain(levels[rogue.depth].monsters, true);
            }
        }
        return count;
    }
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if ((monst->bookkeepingFlags & BK_FOLLOWER) && monst->leader == summoner) {
            count++;
        }
    }
    return count;
}

// Cells a walk of 1 to 39 away from the summoner, on safe ground, free and
// out of the player's sight, are 1; every other cell 0.
void markDistantArrivals(Grid grid, const Creature *summoner) {
    fillGrid(grid, 0);
    calculateDistances(grid, summoner->loc.x, summoner->loc.y, T_PATH_BLOCKERS | T_SACRED, nullptr, true, true);
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            grid[i][j] = (grid[i][j] >= 1 && grid[i][j] <= FARTHEST_DISTANT_SUMMONS) ? 1 : 0;
        }
    }
    getTerrainGrid(grid, 0, UNFIT_FOR_DISTANT_ARRIVAL, HAS_PLAYER | HAS_MONSTER | IN_FIELD_OF_VIEW | CLAIRVOYANT_VISIBLE);
}

void putBackInChain(Creature *summoner) {
    summoner->nextCreature = monsters->nextCreature;
    monsters->nextCreature = summoner;
    pmap[summoner->loc.x][summoner->loc.y].flags |= HAS_MONSTER;
}

} // namespace

bool summonMinions(Creature *summoner) {
    const int16_t hordeID = pickHordeType(rogue.depth, summoner->info.monsterID, 0, 0);
    if (hordeID <= 0) {
        return false;
    }
    const bool possesses = (summoner->info.abilityFlags & ABILITY_POSSESSES_SUMMONS) != 0;
    if (possesses) {
        pmap[summoner->loc.x][summoner->loc.y].flags &= ~HAS_MONSTER;
        removeMonsterFromChain(summoner, monsters);
    }
    const bool success = spawnMinions(hordeID, summoner, true);

    const bool atDistance = (hordeCatalog[hordeID].flags & HORDE_SUMMONED_AT_DISTANCE) != 0;
    Grid arrivals = nullptr;
    if (atDistance) {
        arrivals = allocGrid();
        markDistantArrivals(arrivals, summoner);
    }

    Creature *lastMinion = nullptr;
    for (Creature *minion = firstMonster(); minion != nullptr; minion = minion->nextCreature) {
        if (minion == summoner || !(minion->bookkeepingFlags & BK_JUST_SUMMONED)
            || !monstersAreTeammates(minion, summoner)) {
            continue;
        }
        if (atDistance) {
            int16_t x;
            int16_t y;
            randomLocationInGrid(arrivals, &x, &y, 1); // (-1, -1) when full: a random place
            teleport(minion, x, y, true);
            if (isInMap(x, y)) {
                arrivals[x][y] = 0;
            }
        }
        minion->bookkeepingFlags &= ~BK_JUST_SUMMONED;
        if (canSeeMonster(minion)) {
            refreshDungeonCell(minion->loc.x, minion->loc.y);
        }
        minion->leader = summoner;
        minion->ticksUntilTurn = 101;
        if (minion->carriedItem != nullptr) {
            deleteItem(minion->carriedItem);
            minion->carriedItem = nullptr;
        }
        fadeInMonster(minion);
        lastMinion = minion;
    }

    if (canSeeMonster(summoner)) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + sizeof monsterText[0].summonMessage + 2];
        monsterName(name, summoner, true);
        std::snprintf(text, sizeof text, "%s %s", name, monsterText[summoner->info.monsterID].summonMessage);
        message(text, false);
    }

    if (!possesses) {
        if (success) {
            summoner->bookkeepingFlags |= BK_LEADER;
        }
    } else if (success && lastMinion != nullptr) {
        lastMinion->carriedMonster = summoner;
        demoteMonsterFromLeadership(summoner);
        refreshDungeonCell(summoner->loc.x, summoner->loc.y);
    } else {
        putBackInChain(summoner);
    }

    createFlare(summoner->loc.x, summoner->loc.y, SUMMONING_FLASH_LIGHT);
    if (arrivals != nullptr) {
        freeGrid(arrivals);
    }
    return success;
}

bool monsterSummons(Creature *monst, bool alwaysUse) {
    if (!(monst->info.abilityFlags & ABILITY_SUMMONS)) {
        return false;
    }
    const int16_t minions = minionCount(monst);
    if (!(alwaysUse && minions <= MOST_MINIONS_FOR_ALWAYS_SUMMONING)) {
        int32_t denominator;
        if (monst->info.abilityFlags & ABILITY_POSSESSES_SUMMONS) {
            denominator = POSSESSING_SUMMON_DENOMINATOR;
        } else {
            if (monst->creatureState == STATE_ALLY && minions > MOST_ALLIES_BEFORE_SUMMONING_STOPS) {
                return false;
            }
            denominator = minions * minions * 3 + 1;
        }
        if (rand_range(0, denominator) != 0) {
            return false;
        }
    }
    summonMinions(monst);
    return true;
}
