// The change of depth: the followers, storing the level left behind,
// building or restoring the new one, catching up on the time the player was
// away, and placing the player.
#include <algorithm>

#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/dijkstra.h"
#include "dungeon/lakes.h"
#include "dungeon/level_assembly.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Terrain a follower will not cross on its way to the stairs: fire, poison,
// deep water, traps, sacred ground and walls; the second pass only walls and
// sacred ground, for those that fly or already stand somewhere dangerous.
constexpr uint32_t FOLLOWER_BLOCKERS = T_BLOCKS_MOVEMENT | T_IGNITES_SPONTANEOUSLY | T_POISONS | T_FIRE
    | T_DEEP_WATER | T_TRAP_TRIGGER | T_SACRED;
// Used by gatherFollowers in its second pass.
constexpr uint32_t FOLLOWER_BLOCKERS_LENIENT = T_BLOCKS_MOVEMENT | T_SACRED;
// These two checks stop the build if a terrain flag changes its bit or a mask gains or loses one,
// since either would silently change who can follow.
static_assert(FOLLOWER_BLOCKERS == 0x282A41);
static_assert(FOLLOWER_BLOCKERS_LENIENT == 0x200001);

// Cells where arrivalCell will not put the player: occupied by a monster or an item, on stairs, or
// inside a machine.
constexpr uint32_t PLACEMENT_FORBIDDEN_FLAGS = HAS_MONSTER | HAS_ITEM | HAS_STAIRS | IN_MACHINE;

// Decides for one creature, with the distance taken from the map of the pass it belongs to. Only
// hunters, allies and the warden are considered at all; the later tests rule out those that cannot
// or may not leave.
bool monsterWillFollow(const Creature *monst, int16_t stairDirection, int16_t distance) {
    const bool isWarden = monst == rogue.yendorWarden;
    const bool levitates = monst->status[STATUS_LEVITATING] > 0;
    if (monst->creatureState != STATE_HUNTING && monst->creatureState != STATE_ALLY && !isWarden) {
        return false;
    }
    // Direction 0 is a fall. Of the creatures that do not levitate, hunters stay behind, and
    // allies and the warden come only with more than 10 hit points: at 10 they stay, at 11 they
    // follow. Levitating creatures skip this test.
    if (stairDirection == 0 && !levitates) {
        // Down a pit, only the strong come after the player.
        if (monst->creatureState == STATE_HUNTING && !isWarden) {
            return false;
        }
        if (monst->currentHP <= 10) {
            return false;
        }
    }
    if ((monst->bookkeepingFlags & BK_CAPTIVE)
        || (monst->info.flags & (BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_STAYS_BEHIND))
        || cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT) || monst->status[STATUS_ENTRANCED]
        || monst->status[STATUS_PARALYZED]) {
        return false;
    }
    // A distance of 30000 or more stands for no way to the stairs. Allies and the warden follow
    // even so, and gatherFollowers then caps their delay.
    if (distance >= 30000 && monst->creatureState != STATE_ALLY && !isWarden) {
        return false;
    }
    return true;
}

// Only marks the followers with a delay and a direction; they stay in the monster list and are
// stored with the old level by storeLevel. Has to run while pmap and player.loc still describe
// that level.
void gatherFollowers(int16_t stairDirection) {
    Pos origin = player.loc;
    const bool originFalls = cellHasTerrainFlag(player.loc.x, player.loc.y, T_DROPS_TO_NEXT_DEPTH);
    // When the player's own cell drops to the next depth, distances are measured from the first
    // neighbour with passable terrain instead. If there is none, the player's cell is kept.
    if (originFalls) {
        for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int16_t newX = player.loc.x + nbDirs[dir][0];
            const int16_t newY = player.loc.y + nbDirs[dir][1];
            if (isInMap(newX, newY) && !cellHasTerrainFlag(newX, newY, T_PATH_BLOCKERS)) {
                origin = Pos{newX, newY};
                break;
            }
        }
    }

    ScopedGrid mapToStairs;
    for (int16_t pass = 0; pass < 2; pass++) {
        fillGrid(mapToStairs, 0);
        calculateDistances(mapToStairs, origin.x, origin.y, pass == 0 ? FOLLOWER_BLOCKERS : FOLLOWER_BLOCKERS_LENIENT,
                           nullptr, true, true);
        for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
            // Sorts each creature into exactly one of the two passes, so none is marked twice.
            // When the player's cell is a drop, everyone is measured by the lenient map.
            const bool lenientPass = monst->status[STATUS_LEVITATING] > 0
                || cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_PATH_BLOCKERS) || originFalls;
            if (lenientPass != (pass == 1)) {
                continue;
            }
            const int16_t distance = mapToStairs[monst->loc.x][monst->loc.y];
            if (!monsterWillFollow(monst, stairDirection, distance)) {
                continue;
            }
            // Turns the path length into a delay: 12 steps at a movementDuration of 50 give 12 *
            // 50 / 100 + 1 = 7. The clamp keeps an unreachable ally, at distance 30000 and
            // duration 100, to 150 instead of 30001, which also keeps the value well within
            // int16_t.
            const int32_t arrival = static_cast<int32_t>(distance) * monst->movementDuration / 100 + 1;
            monst->status[STATUS_ENTERS_LEVEL_IN] = static_cast<int16_t>(std::clamp(arrival, 1, 150));
            monst->bookkeepingFlags |= stairDirection == 0 ? BK_APPROACHING_PIT
                : stairDirection == 1                      ? BK_APPROACHING_DOWNSTAIRS
                                                           : BK_APPROACHING_UPSTAIRS;
        }
    }
}

// Moves the three chains into the record and leaves the live list heads empty, so each creature
// and item belongs to one list at a time.
void storeLevel(LevelRecord *record) {
    record->monsters = monsters->nextCreature;
    monsters->nextCreature = nullptr;
    record->dormantMonsters = dormantMonsters->nextCreature;
    dormantMonsters->nextCreature = nullptr;
    record->items = floorItems->next;
    floorItems->next = nullptr;
    // Allocated the first time the level is left and overwritten on later departures.
    if (!record->mapStorage) {
        record->mapStorage = new MapCell[MAP_WIDTH][MAP_HEIGHT];
    }
    for (int16_t i = 0; i < MAP_WIDTH; i++) {
        for (int16_t j = 0; j < MAP_HEIGHT; j++) {
            // What the player sees now has to be turned into memories before the copy, because the
            // mask below keeps only the permanent flags.
            if (pmap[i][j].flags & VISIBLE) {
                storeMemories(i, j);
            }
            record->mapStorage[i][j] = pmap[i][j];
            record->mapStorage[i][j].flags &= PERMANENT_CELL_FLAGS;
        }
    }
    // The starting point for the time away that startLevel works out on the next visit.
    record->awaySince = rogue.absoluteTurnNumber;
}

// The reverse of storeLevel. It overwrites the live list heads, so they must already be empty, and
// it clears the record's pointers so that no chain has two owners.
void takeOverChains(LevelRecord *record) {
    monsters->nextCreature = record->monsters;
    record->monsters = nullptr;
    dormantMonsters->nextCreature = record->dormantMonsters;
    record->dormantMonsters = nullptr;
    floorItems->next = record->items;
    record->items = nullptr;
}

// Looks in the pack, on the floor and among what the active monsters carry. The carried items
// matter because a monster may hold the amulet where no floor search would find it.
bool amuletIsOnLevelOrCarried() {
    for (const Item *theItem = packItems->next; theItem; theItem = theItem->next) {
        if (theItem->category & AMULET) {
            return true;
        }
    }
    for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        if (theItem->category & AMULET) {
            return true;
        }
    }
    for (const Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
        if (monst->carriedItem && (monst->carriedItem->category & AMULET)) {
            return true;
        }
    }
    return false;
}

// Needs the new level's terrain and stair locations in place. After a fall it also reads
// player.loc, which still holds the coordinates on the level above, so the player lands as near as
// possible below the hole.
Pos arrivalCell(int16_t stairDirection) {
    Pos loc = player.loc;
    if (stairDirection == 0) {
        getQualifyingLocNear(&loc, player.loc.x, player.loc.y, true, nullptr, T_PATH_BLOCKERS,
                             PLACEMENT_FORBIDDEN_FLAGS, false, false);
        return loc;
    }
    // Going down, the player arrives at the new level's stairs up; going up, at its stairs down.
    const Pos stairs = stairDirection == 1 ? rogue.upLoc : rogue.downLoc;
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t newX = stairs.x + nbDirs[dir][0];
        const int16_t newY = stairs.y + nbDirs[dir][1];
        if (isInMap(newX, newY) && !cellHasTerrainFlag(newX, newY, T_PATH_BLOCKERS)
            && !(pmap[newX][newY].flags & PLACEMENT_FORBIDDEN_FLAGS)) {
            return Pos{newX, newY};
        }
    }
    // None of the four cells beside the stairs is free, so a path search outward from the stairs
    // looks for the nearest suitable one.
    int16_t x = stairs.x;
    int16_t y = stairs.y;
    getQualifyingPathLocNear(&x, &y, stairs.x, stairs.y, true, T_BLOCKS_MOVEMENT, 0, T_PATH_BLOCKERS,
                             PLACEMENT_FORBIDDEN_FLAGS, false);
    return Pos{x, y};
}

} // namespace

// Each level of depth keeps 85% of the radius, and 2.25 is added at the end, so the light never
// shrinks below that. Depth 1 gives about 78 * 0.85 + 2.25 = 68.55 and depth 2 about 58.6.
FixedPoint minersLightRadiusForDepth(int16_t depth) {
    FixedPoint radius = 78 * FP_ONE;
    for (int16_t i = 0; i < depth; i++) {
        radius = radius * 85 / 100;
    }
    return radius + FP_ONE * 225 / 100;
}

// Expects rogue.depth to hold the new depth already, with oldLevelNumber naming the level being
// left. stairDirection is 1 for down, -1 for up and 0 for a fall. The order of the steps matters:
// the old level is read and stored before pmap, the lists and the stair locations are replaced.
void startLevel(int16_t oldLevelNumber, int16_t stairDirection) {
    // 1. Nothing lies below the deepest depth.
    if (oldLevelNumber == DEEPEST_LEVEL && stairDirection != -1) {
        return;
    }
    // Depth 0 is no level: there is nothing to store before the first one.
    const bool hasOldLevel = oldLevelNumber >= 1 && oldLevelNumber <= DEEPEST_LEVEL;

    // 2.
    synchronizePlayerTimeState();
    // Read now because both pmap and rogue.downLoc are about to describe another level; used in
    // step 12.
    const bool connectingStairsDiscovered =
        pmap[rogue.downLoc.x][rogue.downLoc.y].flags & (DISCOVERED | MAGIC_MAPPED);
    rogue.updatedSafetyMapThisTurn = false;
    rogue.updatedMapToSafeTerrainThisTurn = false;
    rogue.cursorLoc = Pos{-1, -1};
    rogue.lastTarget = nullptr;
    if (stairDirection == 0 && hasOldLevel) {
        // Kept in the old level's record and handed to restoreLevelInhabitants when the player
        // comes back.
        levels[oldLevelNumber - 1].playerExitedVia = player.loc;
    }

    // 3-4.
    if (oldLevelNumber != rogue.depth) {
        gatherFollowers(stairDirection);
    }
    // Has to come before storeLevel, which empties this list. The maps describe paths on the old
    // level, and clearing the pointers keeps a stored creature from pointing at freed memory.
    for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
        if (monst->mapToMe) {
            freeGrid(monst->mapToMe);
            monst->mapToMe = nullptr;
        }
        if (monst->safetyMap) {
            freeGrid(monst->safetyMap);
            monst->safetyMap = nullptr;
        }
    }
    // The map toward the player measured the level being left.
    if (player.mapToMe) {
        freeGrid(player.mapToMe);
        player.mapToMe = nullptr;
    }

    // 5.
    if (hasOldLevel) {
        storeLevel(&levels[oldLevelNumber - 1]);
    }

    // 6.
    rogue.minersLightRadius = minersLightRadiusForDepth(rogue.depth);
    updateColors();
    updateRingBonuses();
    updatePlayerRegenerationDelay();

    LevelRecord *record = &levels[rogue.depth - 1];
    int32_t timeAway;
    if (record->visited) {
        // 7. Back to a level kept in its record.
        scentMap = record->scentMap;
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                pmap[i][j] = record->mapStorage[i][j];
                pmap[i][j].flags &= PERMANENT_CELL_FLAGS;
            }
        }
        setUpWaypoints();
        rogue.upLoc = record->upStairsLoc;
        rogue.downLoc = record->downStairsLoc;
        takeOverChains(record);
        restoreLevelInhabitants(record->playerExitedVia);
        // A long absence is capped before it is used; the loop in step 9 limits it further.
        timeAway = std::min<int32_t>(static_cast<int32_t>(rogue.absoluteTurnNumber - record->awaySince), 30000);
    } else {
        // 8. A first visit: the level comes from its own seed alone.
        record->scentMap = allocGrid();
        fillGrid(record->scentMap, 0);
        scentMap = record->scentMap;

        // Both draws must be made before the level's seed replaces the generator state. Drawn
        // afterwards, they would depend on the level and no longer on the game so far.
        const uint32_t lowDigits = rand_range(0, 9999);
        const uint32_t highDigits = rand_range(0, 9999);
        seedRandomGenerator(record->levelSeed);
        // Creatures and items may already be waiting in the record before the first visit, so they
        // are taken over here too.
        takeOverChains(record);
        digDungeon();
        initializeLevel();
        setUpWaypoints();
        shuffleTerrainColors(100, false);

        // Skipped when the amulet is already on the level or in the pack, so that a second one is
        // not made.
        if (rogue.depth == AMULET_LEVEL && !amuletIsOnLevelOrCarried()) {
            placeItem(generateItem(AMULET, 0), 0, 0);
        }
        // The rest of the game does not depend on how many draws the level took.
        seedRandomGenerator(lowDigits + 10000 * highDigits);
        timeAway = 50;
    }

    // 9. Catch up on the time the level spent without the player.
    const Pos playerLoc = player.loc;
    // The old level's coordinates mean nothing on this map, so the player is moved out of the way
    // during the updates. They are put back afterwards because arrivalCell needs them after a
    // fall.
    player.loc = Pos{0, 0};
    // One update for each turn away, up to 100: 40 turns give 40 updates and 250 give 100. A new
    // level gets 50.
    for (int32_t i = 0; i < std::min<int32_t>(timeAway, 100); i++) {
        updateEnvironment();
    }
    player.loc = playerLoc;

    // 10.
    if (!record->visited) {
        record->visited = true;
        if (rogue.depth == AMULET_LEVEL) {
            messageWithColor("An alien energy permeates the area. The Amulet of Yendor must be nearby!",
                             &itemMessageColor, false);
        } else if (rogue.depth == DEEPEST_LEVEL) {
            messageWithColor("An overwhelming sense of peace and tranquility settles upon you.", &lightBlue, false);
        }
    }

    // 11.
    player.loc = arrivalCell(stairDirection);
    pmap[player.loc.x][player.loc.y].flags |= HAS_PLAYER;

    // 12. Having seen the stairs down, the player knows where they arrive.
    if (connectingStairsDiscovered) {
        for (int16_t i = rogue.upLoc.x - 1; i <= rogue.upLoc.x + 1; i++) {
            for (int16_t j = rogue.upLoc.y - 1; j <= rogue.upLoc.y + 1; j++) {
                // Stairs can lie at the edge of the map, where some of the nine cells would fall
                // outside it.
                if (isInMap(i, j)) {
                    pmap[i][j].flags |= DISCOVERED;
                }
            }
        }
    }

    // 13.
    if (cellHasTerrainFlag(player.loc.x, player.loc.y, T_DEEP_WATER) && !player.status[STATUS_LEVITATING]
        && !cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_MOVEMENT | T_ENTANGLES)) {
        rogue.inWater = true;
    }

    // 14.
    updateMapToShore();
    // Vision, stealth range and monster states are worked out only now, when the player stands in
    // the final cell.
    updateVision(true);
    rogue.stealthRange = currentAggroValue();
    for (Creature *monst = monsters->nextCreature; monst; monst = monst->nextCreature) {
        updateMonsterState(monst);
    }
    rogue.playbackBetweenTurns = true;
    displayLevel();
    refreshSideBar(-1, -1, false);
    // A count still at zero stays there, so the first level of a new game does not use up a turn.
    if (rogue.playerTurnNumber) {
        rogue.playerTurnNumber++;
    }
    RNGCheck();
    flushBufferToFile();
    deleteAllFlares();
    hideCursor();
}
