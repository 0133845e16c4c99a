// Hordes: choosing a row of the horde catalog, placing its leader and its
// members, the hordes of a new level and the wandering hordes that arrive
// while the player is there.
#include <algorithm>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/light_ids.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "dungeon/nearest_cells.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"

namespace {

// Walls, deep water, lava, chasms and traps: what a member finds its way
// around to its leader, and what a wandering horde's path from the player
// may not cross.
constexpr uint32_t T_SPAWN_PATH_BLOCKERS = 0x82181;
// The assertion ties the number to the named flags, so renumbering a terrain flag stops the build
// instead of quietly changing where hordes can go.
static_assert(T_SPAWN_PATH_BLOCKERS
              == (T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER));
// Terrain no wandering horde arrives on.
constexpr uint32_t T_SPAWN_HAZARDS = 0x1B6BC1;
static_assert(T_SPAWN_HAZARDS
              == (T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_POISONS
                  | T_FIRE | T_DEEP_WATER | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_TRAP_TRIGGER | T_EXPLODES));
// Cells in the player's field of view count as occupied, so a wandering horde does not appear
// before the player's eyes.
constexpr uint32_t SPAWN_OCCUPIED_CELLS = HAS_PLAYER | HAS_MONSTER | HAS_STAIRS | IN_FIELD_OF_VIEW;
constexpr int16_t WANDERER_MIN_DISTANCE = 39;

constexpr int HORDE_PICKS_FOR_A_LOCATION = 50;
constexpr int HORDE_LOCATION_SEARCHES = 50;
// After this many refusals a cell in sight is accepted, so an open or fully lit level still gets
// its hordes.
constexpr int HORDE_SIGHTED_CELLS_REFUSED = 24;
constexpr int MEMBER_PLACEMENT_ATTEMPTS = 20;
constexpr int16_t DEEPEST_OUT_OF_DEPTH_SPAWN = 26;

// With no flag in both sets, the XOR joins them into one mask, and the row must show exactly the
// required bits within it. With 0110 forbidden and 0001 required the mask is 0111: a row with 0001
// passes, 0011 and 0000 fail. A flag put in both sets drops out of the mask, and then no row can
// match.
bool hordeIsEligible(const HordeType &horde, int16_t depth, int32_t summonerType, uint32_t forbiddenFlags,
                     uint32_t requiredFlags) {
    if ((horde.flags & (forbiddenFlags ^ requiredFlags)) != requiredFlags) {
        return false;
    }
    // A summoner's hordes are matched by leader kind alone; the depth range is not looked at.
    if (summonerType != 0) {
        return (horde.flags & HORDE_SUMMONED_ONLY) && horde.leaderType == summonerType;
    }
    return horde.minLevel <= depth && depth <= horde.maxLevel;
}

// A free cell for a horde of the row, out of the player's sight if one can
// be found; on a failed search a row chosen here is drawn again.
bool findHordeLocation(int16_t *hordeID, bool rowChosenHere, int16_t depth, uint32_t forbiddenFlags,
                       uint32_t requiredFlags, int16_t *x, int16_t *y) {
    // The two counters are separate: a refused cell in sight costs neither a failure nor a new
    // row. The loop therefore ends after at most 24 refusals and 50 failures.
    int failures = 0;
    int sightedCellsRefused = 0;
    while (true) {
        // Read again on each pass, because a failure may have changed the row.
        const int32_t spawnsIn = hordeCatalog[*hordeID].spawnsIn;
        int16_t candidateX = -1;
        int16_t candidateY = -1;
        if (randomMatchingLocation(&candidateX, &candidateY, FLOOR, NOTHING, spawnsIn ? spawnsIn : -1)
            && passableArcCount(candidateX, candidateY) <= 1) {
            if ((pmap[candidateX][candidateY].flags & (ANY_KIND_OF_VISIBLE | IN_FIELD_OF_VIEW))
                && sightedCellsRefused < HORDE_SIGHTED_CELLS_REFUSED) {
                sightedCellsRefused++;
                continue;
            }
            *x = candidateX;
            *y = candidateY;
            return true;
        }
        if (++failures >= HORDE_LOCATION_SEARCHES) {
            return false;
        }
        if (rowChosenHere) {
            *hordeID = pickHordeType(depth, 0, forbiddenFlags, requiredFlags);
            // The row is left negative here, so the caller must not index the catalog with it
            // after a false return.
            if (*hordeID < 0) {
                return false;
            }
        }
    }
}

bool undiscoveredGranite(int16_t x, int16_t y) {
    return !(pmap[x][y].flags & DISCOVERED) && pmap[x][y].layers[DUNGEON_LAYER] == GRANITE;
}

// A member that found no cell leaves no trace: it never stood on the map.
void discardUnplacedMonster(Creature *monst) {
    // The walk starts at the head record, which is not a creature, so the first monster is
    // unlinked in the same way as the others. Unlinking has to come before the creature is freed,
    // or the chain would lead into released memory.
    for (Creature *previous = monsters; previous->nextCreature != nullptr; previous = previous->nextCreature) {
        if (previous->nextCreature == monst) {
            previous->nextCreature = monst->nextCreature;
            break;
        }
    }
    freeCreature(monst);
}

} // namespace

// A weighted draw in two passes, which must apply the same eligibility test or the total would not
// fit the rows. With eligible frequencies 10, 30 and 5 the draw is from 1 to 45; a 12 passes the
// first row, leaving 2, and lands in the second.
int16_t pickHordeType(int16_t depth, int32_t summonerType, uint32_t forbiddenFlags, uint32_t requiredFlags) {
    if (depth <= 0) {
        depth = rogue.depth;
    }
    int32_t totalFrequency = 0;
    for (const HordeType &horde : hordeCatalog) {
        if (hordeIsEligible(horde, depth, summonerType, forbiddenFlags, requiredFlags)) {
            totalFrequency += horde.frequency;
        }
    }
    // With nothing eligible there is no range to draw from, and no random number is used.
    if (totalFrequency == 0) {
        return -1;
    }
    int32_t draw = rand_range(1, totalFrequency);
    for (int16_t i = 0; i < HORDE_CATALOG_SIZE; i++) {
        const HordeType &horde = hordeCatalog[i];
        if (!hordeIsEligible(horde, depth, summonerType, forbiddenFlags, requiredFlags)) {
            continue;
        }
        if (draw <= horde.frequency) {
            return i;
        }
        draw -= horde.frequency;
    }
    return -1; // not reached: the draw never exceeds the total
}

// One time in ten the horde comes from deeper down, by at most half the depth and never more than
// 5 levels: at depth 7 the result is 8 to 10. The first level is tested before the draw, so it
// uses no random number here.
int16_t hordeSpawnDepth(uint32_t *forbiddenFlags) {
    int16_t depth = rogue.depth;
    if (depth > 1 && rand_percent(10)) {
        depth = static_cast<int16_t>(depth + rand_range(1, std::min(5, depth / 2)));
        // From depth 24 a step of 5 would give 29 and is cut to 26. Below level 26 the cap is the
        // current depth itself, so nothing deeper is chosen there.
        depth = std::min(depth, std::max(DEEPEST_OUT_OF_DEPTH_SPAWN, rogue.depth));
        *forbiddenFlags |= HORDE_NEVER_OUT_OF_DEPTH;
    }
    return depth;
}

bool hordeSuitsLocation(int16_t hordeID, int16_t x, int16_t y) {
    const int32_t spawnsIn = hordeCatalog[hordeID].spawnsIn;
    const bool holdsTile = spawnsIn != 0 && cellHasTerrainType(x, y, static_cast<TileTypeIndex>(spawnsIn));
    // On a cell that blocks the way, a row without a tile of its own does not suit; only one whose
    // own tile is there may use it.
    if (cellHasTerrainFlag(x, y, T_PATH_BLOCKERS)) {
        return holdsTile;
    }
    return spawnsIn == 0 || holdsTile;
}

// A row of 0 or less asks for one to be picked, and a negative coordinate asks for a cell to be
// searched. The result is nullptr only when no row or no cell was found, and that is decided
// before any creature is made.
Creature *spawnHorde(int16_t hordeID, int16_t x, int16_t y, uint32_t forbiddenFlags, uint32_t requiredFlags) {
    // Drawn even when the caller names the row, so the random sequence moves on in either case.
    // The flags were passed by value, so the one added here does not reach the caller.
    const int16_t depth = hordeSpawnDepth(&forbiddenFlags);
    const bool locationGiven = x >= 0 && y >= 0;
    const bool rowChosenHere = hordeID <= 0;

    if (rowChosenHere) {
        int picks = 0;
        do {
            hordeID = pickHordeType(depth, 0, forbiddenFlags, requiredFlags);
            if (hordeID < 0) {
                return nullptr;
            }
            // When the picks run out, the last row drawn is used even if it does not suit the
            // cell.
            picks++;
        } while (locationGiven && !hordeSuitsLocation(hordeID, x, y) && picks < HORDE_PICKS_FOR_A_LOCATION);
    }
    if (!locationGiven && !findHordeLocation(&hordeID, rowChosenHere, depth, forbiddenFlags, requiredFlags, &x, &y)) {
        return nullptr;
    }
    // The row is looked up only now, because the location search may have replaced it.
    const HordeType &horde = hordeCatalog[hordeID];

    if (horde.machine > 0) {
        buildAMachine(static_cast<int16_t>(horde.machine), x, y, 0, nullptr, nullptr, nullptr);
    }

    Creature *leader = generateMonster(horde.leaderType, true, true);
    leader->loc = Pos{x, y};
    if (horde.flags & HORDE_LEADER_CAPTIVE) {
        leader->bookkeepingFlags |= BK_CAPTIVE;
        leader->creatureState = STATE_WANDERING;
        // Only a captive that can heal starts out wounded: with 18 maximum hit points it has 18 /
        // 4 + 1 = 5. The added 1 keeps a kind with fewer than 4 from starting at zero.
        if (leader->info.turnsBetweenRegen > 0) {
            leader->currentHP = static_cast<int16_t>(leader->info.maxHP / 4 + 1);
        }
        if (horde.spawnsIn == 0) {
            drawManacles(x, y);
        }
    } else if (horde.flags & HORDE_STARTS_ALLIED) {
        becomeAllyWith(leader);
    }
    if (horde.flags & HORDE_SACRIFICE_TARGET) {
        leader->bookkeepingFlags |= BK_MARKED_FOR_SACRIFICE;
        leader->info.intrinsicLightType = SACRIFICE_MARK_LIGHT;
    }

    // Whatever already stands on the cell is killed to make room. The leader has to be skipped
    // because it already has this location, and the next link is read first because the kill may
    // take the creature out of the chain.
    for (Creature *monst = firstMonster(), *next = nullptr; monst != nullptr; monst = next) {
        next = monst->nextCreature;
        if (monst != leader && monst->loc.x == x && monst->loc.y == y && !(monst->bookkeepingFlags & BK_IS_DYING)) {
            killCreature(monst, true);
        }
    }
    // Set once the former occupants are gone, so that the flag stands for the leader.
    pmap[x][y].flags |= HAS_MONSTER;
    if ((pmap[x][y].flags & ANY_KIND_OF_VISIBLE) || (rogue.playbackOmniscient && !undiscoveredGranite(x, y))) {
        refreshDungeonCell(x, y);
    }
    if (monsterCanSubmergeNow(leader)) {
        leader->bookkeepingFlags |= BK_SUBMERGED;
    }
    // This comes last because the members copy the leader's state and are placed around its marked
    // cell. The result is not needed: a leader without members is still a horde.
    spawnMinions(hordeID, leader, false);
    return leader;
}

bool spawnMinions(int16_t hordeID, Creature *leader, bool summoned) {
    const HordeType &horde = hordeCatalog[hordeID];
    const auto spawnsIn = static_cast<TileTypeIndex>(horde.spawnsIn);
    constexpr uint32_t forbiddenCells = HAS_PLAYER | HAS_STAIRS | HAS_MONSTER;
    const int16_t leaderX = leader->loc.x;
    const int16_t leaderY = leader->loc.y;
    // The cells a member may take, searched out from the leader once for each
    // set of forbidden terrain: placing a member changes nothing but its own
    // cell, which is struck off, so each member chooses among exactly the
    // cells a fresh search would give, and the walk goes no farther than the
    // nearest cells still free.
    static NearestCellSearch placeable;
    // The search is static and still holds the cells of an earlier call, so each call must begin
    // by treating it as unknown.
    bool placeableKnown = false;
    uint32_t placeableFor = 0;
    bool placedAny = false;
    for (int kind = 0; kind < horde.numberOfMemberTypes; kind++) {
        const int32_t memberType = horde.memberType[kind];
        const int16_t count = randClump(horde.memberCount[kind]);
        // What the horde's own tile does is taken off the member's list of forbidden terrain, so a
        // horde that belongs in deep water can be placed in it.
        const uint32_t forbiddenTerrain =
            forbiddenFlagsForMonster(&monsterCatalog[memberType]) & ~tileCatalog[spawnsIn].flags;
        // Terrain that is forbidden but not a path blocker, such as fire, rules out a cell to
        // stand on but not the way across it.
        const uint32_t blockingTerrain = forbiddenTerrain & T_SPAWN_PATH_BLOCKERS;
        for (int16_t i = 0; i < count; i++) {
            Creature *member = generateMonster(memberType, true, !summoned);
            int16_t x = -1;
            int16_t y = -1;
            bool found = false;
            for (int attempt = 0; attempt < MEMBER_PLACEMENT_ATTEMPTS; attempt++) {
                if (!placeableKnown || placeableFor != forbiddenTerrain) {
                    startNearestCellSearch(&placeable, leaderX, leaderY, summoned, blockingTerrain,
                                           forbiddenTerrain, forbiddenCells);
                    placeableKnown = true;
                    placeableFor = forbiddenTerrain;
                }
                const bool located = nearestQualifyingCell(&placeable, &x, &y);
                if (!located) {
                    break; // nothing qualifies, and nothing changes between attempts
                }
                if (spawnsIn == NOTHING || cellHasTerrainType(x, y, spawnsIn)) {
                    found = true;
                    break;
                }
            }
            // The member was generated before its cell was known, so it has to be removed again.
            // Only this kind is given up; the next may tolerate other terrain and gets its own
            // search.
            if (!found) {
                discardUnplacedMonster(member);
                break; // the rest of this kind would fare no better
            }
            member->loc = Pos{x, y};
            // Asked only after the location is set, since the answer depends on the cell the
            // member stands in.
            if (monsterCanSubmergeNow(member)) {
                member->bookkeepingFlags |= BK_SUBMERGED;
            }
            pmap[x][y].flags |= HAS_MONSTER;
            // The search is reused for the next member and does not see the flag just set, so
            // without this it could offer the same cell twice.
            strikeOffNearestCell(&placeable, x, y);
            member->leader = leader;
            member->creatureState = leader->creatureState;
            member->mapToMe = nullptr;
            member->bookkeepingFlags |= BK_FOLLOWER | BK_JUST_SUMMONED;
            if (horde.flags & HORDE_MEMBERS_BOUND_TO_LEADER) {
                member->bookkeepingFlags |= BK_BOUND_TO_LEADER;
            }
            // This follows the copying of the leader's state, which would otherwise overwrite what
            // joining the player sets.
            if (horde.flags & HORDE_STARTS_ALLIED) {
                becomeAllyWith(member);
                placeableKnown = false; // an item it drops may change the terrain it lands on
            }
            placedAny = true;
        }
    }
    // A leader whose members all failed to find a cell is not marked as one, nor is one whose
    // members are bound to it.
    if (placedAny && !(horde.flags & HORDE_MEMBERS_BOUND_TO_LEADER)) {
        leader->bookkeepingFlags |= BK_LEADER;
    }
    return placedAny;
}

// The base number is 6 above the amulet level, grows by 3 for each level below it (12 two levels
// down) and is fixed at 20 beyond depth 30. The 60% draws add 1.5 hordes on average, with no upper
// limit. A horde that finds no place is simply left out.
void populateMonsters() {
    int16_t hordeCount = 6;
    if (rogue.depth > 30) {
        hordeCount = 20;
    } else if (rogue.depth >= AMULET_LEVEL) {
        hordeCount = static_cast<int16_t>(3 * (rogue.depth - AMULET_LEVEL) + 6);
    }
    while (rand_percent(60)) {
        hordeCount++;
    }
    for (int16_t i = 0; i < hordeCount; i++) {
        spawnHorde(0, -1, -1, HORDE_ORDINARY_SPAWN_EXCLUSIONS, 0);
    }
}

// The grid starts as walking distances from the player and is turned step by step into 1 for a
// usable cell and 0 for the rest, from which one cell is drawn.
bool getRandomMonsterSpawnLocation(int16_t *x, int16_t *y) {
    ScopedGrid grid;
    calculateDistances(grid, player.loc.x, player.loc.y, T_SPAWN_PATH_BLOCKERS, nullptr, true, true);
    getTerrainGrid(grid, 0, T_SPAWN_HAZARDS, SPAWN_OCCUPIED_CELLS);
    // Near cells must be cleared before far ones are marked: run afterwards, this step would wipe
    // out the 1s as well. A distance of 38 becomes 0, and 39 is the nearest that stays.
    findReplaceGrid(grid, -30000, WANDERER_MIN_DISTANCE - 1, 0);
    // Cells the player cannot be reached from are dropped, so the horde does not arrive cut off.
    findReplaceGrid(grid, PDS_UNREACHABLE, PDS_UNREACHABLE, 0);
    findReplaceGrid(grid, WANDERER_MIN_DISTANCE, PDS_UNREACHABLE - 1, 1);
    randomLocationInGrid(grid, x, y, 1);
    if (*x >= 0 && *y >= 0) {
        return true;
    }
    // Nowhere far enough away: anywhere out of sight and off the machines will do.
    fillGrid(grid, 1);
    // The second try ignores distance and does not check that the player can be reached, but it
    // still keeps to harmless, unoccupied cells out of view.
    getTerrainGrid(grid, 0, T_SPAWN_HAZARDS, SPAWN_OCCUPIED_CELLS | IN_MACHINE);
    randomLocationInGrid(grid, x, y, 1);
    return *x >= 0 && *y >= 0;
}

void spawnPeriodicHorde() {
    int16_t x = -1;
    int16_t y = -1;
    if (!getRandomMonsterSpawnLocation(&x, &y)) {
        return;
    }
    // The cell is passed on, so spawnHorde looks for a row that suits it instead of searching for
    // another place.
    Creature *leader = spawnHorde(0, x, y, HORDE_PERIODIC_SPAWN_EXCLUSIONS, 0);
    if (leader == nullptr) {
        return;
    }
    // The whole horde is set roaming, whatever state it was generated in. The members are found
    // through the leader link that spawnMinions gave them.
    leader->creatureState = STATE_WANDERING;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst->leader == leader) {
            monst->creatureState = STATE_WANDERING;
        }
    }
}
