// Whole levels generated through the game's own level transitions: the
// invariants every depth of every seed must keep, and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/lakes.h"
#include "dungeon/level_assembly.h"
#include "dungeon/machine_building.h"
#include "dungeon/map.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "reached_from_up_stairs.h"
#include "support/depths.h"

namespace {

using testdepths::goToDepth;

// A monster as a census sees it: kind, cell, state and bookkeeping flags.
using MonsterEntry = std::tuple<int32_t, int16_t, int16_t, int32_t, uint32_t>;

struct LevelSnapshot {
    std::vector<std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS>> layers; // scan order
    Pos upLoc;
    Pos downLoc;
    std::vector<MonsterEntry> monsters; // chain order
    int16_t rewardRoomsBefore = 0;      // reward rooms of the game when the depth was dug
    int machineItems = 0;               // items its machines generated
    int machines = 0;                   // machines standing on it
};

LevelSnapshot snapshot() {
    LevelSnapshot s;
    s.layers.reserve(MAP_WIDTH * MAP_HEIGHT);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            s.layers.push_back(pmap[x][y].layers);
        }
    }
    s.upLoc = rogue.upLoc;
    s.downLoc = rogue.downLoc;
    for (int n = 1; n <= rogue.machineNumber && n < MACHINE_RECORD_COUNT; n++) {
        s.machineItems += machineRecords[n].itemCount;
        s.machines += machineRecords[n].blueprint > 0;
    }
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        s.monsters.emplace_back(monst->info.monsterID, monst->loc.x, monst->loc.y, monst->creatureState,
                                monst->bookkeepingFlags);
    }
    return s;
}

// Goes to a depth the way the game does: the caller sets the depth, then
// startLevel completes the change.
// Visits the depths of a new game in the given order (depth 1 comes first, as
// in every game) and snapshots each at its first visit.
std::array<LevelSnapshot, DEEPEST_LEVEL + 1> visitDepths(uint32_t seed, const std::vector<int16_t> &order) {
    std::array<LevelSnapshot, DEEPEST_LEVEL + 1> snapshots;
    initializeRogue(seed);
    startLevel(rogue.depth, 1);
    snapshots[1] = snapshot();
    for (int16_t depth : order) {
        if (depth == 1) {
            continue;
        }
        const int16_t roomsBefore = rogue.rewardRoomsGenerated;
        goToDepth(depth);
        snapshots[depth] = snapshot();
        snapshots[depth].rewardRoomsBefore = roomsBefore;
    }
    freeEverything();
    return snapshots;
}

std::vector<int16_t> depthsInOrder() {
    std::vector<int16_t> order;
    for (int16_t d = 1; d <= DEEPEST_LEVEL; d++) {
        order.push_back(d);
    }
    return order;
}

int16_t kingDistance(Pos a, Pos b) {
    return static_cast<int16_t>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

// Fire (a trap sprung or grass lit while the new depth caught up on its first
// turns) burns out: the ground under it is ground.
bool onlyBurning(int16_t x, int16_t y) {
    const uint32_t flags = terrainFlagsAt(x, y);
    return (flags & T_FIRE) && !(flags & T_PATH_BLOCKERS & ~(T_FIRE | T_IGNITES_SPONTANEOUSLY));
}

using leveltest::Reached;
using leveltest::reachedFromTheUpStairs;

// A machine opens its own way: a lever, a key, a potion of levitation or its
// own activation takes the player over its chasm or its lava and through its
// portcullis or its sealed granite. So a machine's cell counts as a way
// through unless it is solid and stays so (the statues set into its walls).
bool machineCell(int16_t x, int16_t y) {
    return (pmap[x][y].machineNumber != 0 || (pmap[x][y].flags & IN_MACHINE))
        && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || cellHasTMFlag(x, y, TM_WIRED));
}

// On foot: no deep water, lava, chasm or trap; secret and locked doors count
// as passable, and so do a machine and a fire.
bool walkable(int16_t x, int16_t y) {
    return cellIsPassableOrDoor(x, y) || machineCell(x, y) || onlyBurning(x, y);
}

// Swimming, wading through lava or flying over a chasm: anything that is not
// wall, or is a door or a machine.
bool notWalledOff(int16_t x, int16_t y) {
    return !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || cellIsPassableOrDoor(x, y) || machineCell(x, y);
}

// The whole level lies in one region reached from the up stairs: the down
// stairs and every cell without path blockers on foot, and every lake, whatever
// its liquid, with the liquids crossed. No ground may be walled in where
// nothing leads (a lake drawn wholly in rock was once such a pocket, walkable
// when its liquid was inert brimstone); so whatever generation puts on open
// ground or in a lake, stairs, items, keys, captives or monsters, stands in
// the region.
void expectOneRegionFromTheUpStairs(int16_t depth, uint32_t seed) {
    const Reached onFoot = reachedFromTheUpStairs(walkable);
    const Reached crossingLiquids = reachedFromTheUpStairs(notWalledOff);
    bool downStairsReached = false;
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t x = static_cast<int16_t>(rogue.downLoc.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(rogue.downLoc.y + nbDirs[dir][1]);
        downStairsReached = downStairsReached || (isInMap(x, y) && onFoot[x][y]);
    }
    EXPECT_TRUE(downStairsReached) << "seed " << seed << " depth " << depth << ": down stairs at "
                                   << rogue.downLoc.x << "," << rogue.downLoc.y << " cannot be walked to";
    int unreached = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            // A machine walling in its room may leave an arm of a lake cut off
            // behind the new wall: harmless while nothing lies in it.
            const bool emptyLiquid = cellHasTerrainFlag(x, y, T_LIQUID_HAZARDS) && !(pmap[x][y].flags & HAS_ITEM);
            // A machine's own pocket (its sleepers' lair in sealed rock) opens
            // when the machine does.
            const bool cutOff = pmap[x][y].machineNumber == 0
                && ((walkable(x, y) && !onFoot[x][y]) || (notWalledOff(x, y) && !crossingLiquids[x][y] && !emptyLiquid));
            if (cutOff && unreached++ < 3) {
                ADD_FAILURE() << "seed " << seed << " depth " << depth << ": cell " << x << "," << y
                              << " (liquid " << pmap[x][y].layers[LIQUID_LAYER]
                              << ") cannot be reached from the up stairs";
            }
        }
    }
}

// A staircase on a stair site keeps walls on three sides and behind, with a
// torch on each wall beside it; the fallback stands on open ground outside
// machines, without torches, and may find itself at the end of a dead end
// (on the last depth, where crystal takes every wall, it always falls back).
void expectStairsWellPlaced(Pos stairs, int16_t depth, uint32_t seed) {
    ASSERT_TRUE(stairs.x >= 1 && stairs.x <= MAP_WIDTH - 2 && stairs.y >= 1 && stairs.y <= MAP_HEIGHT - 2)
        << "seed " << seed << " depth " << depth;
    EXPECT_TRUE(pmap[stairs.x][stairs.y].flags & HAS_STAIRS);
    EXPECT_FALSE(pmap[stairs.x][stairs.y].flags & IN_MACHINE);
    EXPECT_EQ(pmap[stairs.x][stairs.y].layers[LIQUID_LAYER], NOTHING);
    int walls = 0;
    int openDir = -1;
    for (int dir = 0; dir < 4; dir++) {
        if (cellHasTerrainFlag(stairs.x + nbDirs[dir][0], stairs.y + nbDirs[dir][1], T_BLOCKS_MOVEMENT)) {
            walls++;
        } else {
            openDir = dir;
        }
    }
    const auto torchBeside = [&](int dir) {
        const int sx = nbDirs[dir][1];
        const int sy = nbDirs[dir][0];
        return pmap[stairs.x + sx][stairs.y + sy].layers[DUNGEON_LAYER] == WALL_TORCH
            || pmap[stairs.x - sx][stairs.y - sy].layers[DUNGEON_LAYER] == WALL_TORCH;
    };
    if (walls == 3 && torchBeside(openDir)) {
        const int fx = stairs.x + nbDirs[openDir][0];
        const int fy = stairs.y + nbDirs[openDir][1];
        EXPECT_TRUE(!cellHasTerrainFlag(fx, fy, T_PATH_BLOCKERS) || onlyBurning(fx, fy))
            << "seed " << seed << " depth " << depth;
        const int bx = stairs.x - nbDirs[openDir][0];
        const int by = stairs.y - nbDirs[openDir][1];
        EXPECT_TRUE(cellHasTerrainFlag(bx + nbDirs[openDir][1], by + nbDirs[openDir][0], T_BLOCKS_MOVEMENT));
        EXPECT_TRUE(cellHasTerrainFlag(bx - nbDirs[openDir][1], by - nbDirs[openDir][0], T_BLOCKS_MOVEMENT));
        // The walls around a staircase may never be dug.
        for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
            const int nx = stairs.x + nbDirs[dir][0];
            const int ny = stairs.y + nbDirs[dir][1];
            if (cellHasTerrainFlag(nx, ny, T_BLOCKS_MOVEMENT)) {
                EXPECT_TRUE(pmap[nx][ny].flags & IMPREGNABLE) << "seed " << seed << " depth " << depth;
            }
        }
    }
}

// The terrain a kind may stand in only because a horde of it spawns there
// (an eel's deep water for a kind that would drown elsewhere, a turret's wall).
uint32_t spawnTerrainOf(int32_t kind) {
    uint32_t flags = 0;
    for (const HordeType &row : hordeCatalog) {
        bool names = row.leaderType == kind;
        for (int m = 0; m < row.numberOfMemberTypes; m++) {
            names = names || row.memberType[m] == kind;
        }
        if (names && row.spawnsIn != 0) {
            flags |= tileCatalog[row.spawnsIn].flags;
        }
    }
    return flags;
}

// Whether the cell holds a tile that some horde of this kind spawns in.
bool holdsSpawnTileOf(int32_t kind, int16_t x, int16_t y) {
    for (const HordeType &row : hordeCatalog) {
        bool names = row.leaderType == kind;
        for (int m = 0; m < row.numberOfMemberTypes; m++) {
            names = names || row.memberType[m] == kind;
        }
        if (names && row.spawnsIn != 0 && cellHasTerrainType(x, y, static_cast<TileTypeIndex>(row.spawnsIn))) {
            return true;
        }
    }
    return false;
}

// What every generated level's monsters keep to; returns the captives seen.
int expectMonstersWellPlaced(int16_t depth, uint32_t seed) {
    // Ground, doors (secret ones too) and liquids, which swimmers and fliers cross.
    const Reached region = reachedFromTheUpStairs(notWalledOff);
    std::set<std::pair<int, int>> occupied = {{player.loc.x, player.loc.y}};
    std::set<const Creature *> chain;
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        chain.insert(monst);
    }
    int captives = 0;
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        const int16_t x = monst->loc.x;
        const int16_t y = monst->loc.y;
        const auto where = [&] {
            return "seed " + std::to_string(seed) + " depth " + std::to_string(depth) + ": "
                + monst->info.monsterName + " at " + std::to_string(x) + "," + std::to_string(y);
        };
        if (!isInMap(x, y)) {
            ADD_FAILURE() << where() << " is off the map";
            return captives;
        }
        EXPECT_TRUE(occupied.insert({x, y}).second) << where() << " shares its cell";
        EXPECT_TRUE(pmap[x][y].flags & HAS_MONSTER) << where();
        EXPECT_FALSE(monst->bookkeepingFlags & BK_IS_DYING) << where();
        // A machine may set its monster in its own terrain (a sentinel in a statue).
        const uint32_t machineTerrain = monst->machineHome ? terrainFlagsAt(x, y) : 0;
        // A leader whose horde spawns in a tile is set on any cell holding
        // that tile, whatever lies beneath it: a bog spread over a trap keeps
        // the trap under the mud, and its monster may lie over it unknowing.
        // Members look for their cells around it and keep off traps.
        const uint32_t leaderOverTrap = !(monst->bookkeepingFlags & BK_FOLLOWER)
                && holdsSpawnTileOf(monst->info.monsterID, x, y)
            ? T_TRAP_TRIGGER
            : 0;
        const uint32_t forbidden = forbiddenFlagsForMonster(&monst->info) & ~spawnTerrainOf(monst->info.monsterID)
            & ~machineTerrain & ~leaderOverTrap;
        EXPECT_EQ(terrainFlagsAt(x, y) & forbidden, 0u) << where() << " stands on terrain it may not enter";
        bool reachable = region[x][y];
        for (int dir = 0; dir < DIRECTION_COUNT && !reachable && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT); dir++) {
            const int nx = x + nbDirs[dir][0];
            const int ny = y + nbDirs[dir][1];
            // A turret, struck from beside its wall, or shooting through a
            // machine's crystal into the room it watches.
            // A crystal outcrop grown over its wall's open side leaves it watching
            // the room through the crystal.
            const bool seeThrough = isInMap(nx, ny) && cellHasTerrainFlag(nx, ny, T_BLOCKS_MOVEMENT)
                && !cellHasTerrainFlag(nx, ny, T_BLOCKS_VISION);
            reachable = isInMap(nx, ny) && (region[nx][ny] || pmap[nx][ny].machineNumber != 0 || seeThrough);
        }
        // A lake may be drawn wholly inside rock, and a water horde is placed
        // in any deep water: a swimmer that never leaves the water may live
        // out its days in such a lake, harming no one.
        const bool landlockedSwimmer = (monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID)
            && cellHasTerrainFlag(x, y, T_DEEP_WATER);
        // Likewise an arm of a lake that a machine's new wall cut off: what
        // lives in it, or watches it from the wall, harms no one out of it.
        bool inLakePocket = cellHasTerrainFlag(x, y, T_LIQUID_HAZARDS) && !region[x][y];
        for (int dir = 0; dir < DIRECTION_COUNT && !inLakePocket && cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT); dir++) {
            const int nx = x + nbDirs[dir][0];
            const int ny = y + nbDirs[dir][1];
            inLakePocket = isInMap(nx, ny) && cellHasTerrainFlag(nx, ny, T_LIQUID_HAZARDS) && !region[nx][ny];
        }
        EXPECT_TRUE(reachable || landlockedSwimmer || inLakePocket) << where() << " cannot be reached from the up stairs";
        if (monst->bookkeepingFlags & BK_CAPTIVE) {
            captives++;
            EXPECT_EQ(monst->creatureState, STATE_WANDERING) << where() << ": a captive neither hunts nor follows";
            EXPECT_FALSE(monst->bookkeepingFlags & BK_FOLLOWER) << where();
            if (monst->info.turnsBetweenRegen > 0) {
                EXPECT_LE(monst->currentHP, monst->info.maxHP / 4 + 1) << where();
            }
        }
        if (monst->bookkeepingFlags & BK_FOLLOWER) {
            EXPECT_TRUE(monst->leader == &player || chain.count(monst->leader)) << where() << " follows no one here";
        }
        if (monst->bookkeepingFlags & BK_LEADER) {
            bool followed = false;
            for (const Creature *other : chain) {
                followed = followed || other->leader == monst;
            }
            EXPECT_TRUE(followed) << where() << " leads no one";
        }
    }
    int marked = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            marked += (pmap[x][y].flags & HAS_MONSTER) != 0;
        }
    }
    EXPECT_EQ(marked, static_cast<int>(chain.size())) << "seed " << seed << " depth " << depth
                                                      << ": cells marked for monsters that are not there";
    return captives;
}

bool machineWithin(int x, int y, int radius) {
    for (int i = std::max(0, x - radius); i <= std::min(MAP_WIDTH - 1, x + radius); i++) {
        for (int j = std::max(0, y - radius); j <= std::min(MAP_HEIGHT - 1, y + radius); j++) {
            if (pmap[i][j].machineNumber != 0) {
                return true;
            }
        }
    }
    return false;
}

void expectLevelInvariants(int16_t depth, uint32_t seed) {
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            ASSERT_NE(pmap[x][y].layers[DUNGEON_LAYER], NOTHING) << "seed " << seed << " depth " << depth;
        }
    }
    EXPECT_EQ(pmap[rogue.upLoc.x][rogue.upLoc.y].layers[DUNGEON_LAYER], depth == 1 ? DUNGEON_EXIT : UP_STAIRS);
    EXPECT_EQ(pmap[rogue.downLoc.x][rogue.downLoc.y].layers[DUNGEON_LAYER],
              depth == DEEPEST_LEVEL ? DUNGEON_PORTAL : DOWN_STAIRS);
    expectStairsWellPlaced(rogue.upLoc, depth, seed);
    expectStairsWellPlaced(rogue.downLoc, depth, seed);
    EXPECT_EQ(levels[depth - 1].upStairsLoc.x, rogue.upLoc.x);
    EXPECT_EQ(levels[depth - 1].upStairsLoc.y, rogue.upLoc.y);
    EXPECT_EQ(levels[depth - 1].downStairsLoc.x, rogue.downLoc.x);
    EXPECT_EQ(levels[depth - 1].downStairsLoc.y, rogue.downLoc.y);
    if (depth < DEEPEST_LEVEL) {
        // The next depth will build its up stairs as near as it can to these.
        EXPECT_EQ(levels[depth].upStairsLoc.x, rogue.downLoc.x);
        EXPECT_EQ(levels[depth].upStairsLoc.y, rogue.downLoc.y);
    }
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            const TileTypeIndex tile = pmap[x][y].layers[DUNGEON_LAYER];
            if (depth == 1) {
                // Only a machine's own hidden door (a vestibule keeps no mark
                // of its interior, so a machine beside it vouches for it): the
                // doors of rooms are never secret here.
                EXPECT_TRUE(tile != SECRET_DOOR || machineWithin(x, y, 12))
                    << "seed " << seed << ": no secret doors on the first depth but a machine's, at " << x << "," << y;
            }
            if (depth == DEEPEST_LEVEL) {
                EXPECT_TRUE(tile != DOOR && tile != SECRET_DOOR) << "no doors on the deepest depth";
            }
        }
    }
    expectOneRegionFromTheUpStairs(depth, seed);
}

bool itemOrFireInFrontOfUpStairs() {
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t x = static_cast<int16_t>(rogue.upLoc.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(rogue.upLoc.y + nbDirs[dir][1]);
        if (isInMap(x, y) && onlyBurning(x, y)) {
            return true;
        }
        if (isInMap(x, y) && !cellHasTerrainFlag(x, y, T_PATH_BLOCKERS)) {
            return (pmap[x][y].flags & HAS_ITEM) != 0;
        }
    }
    return false;
}

void checkSeeds(uint32_t firstSeed, uint32_t lastSeed) {
    int captives = 0;
    int monstersSeen = 0;
    // Counted, not compared, so that a range ending at the largest seed ends.
    for (uint32_t count = 0; count <= lastSeed - firstSeed; count++) {
        const uint32_t seed = firstSeed + count;
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        expectLevelInvariants(1, seed);
        captives += expectMonstersWellPlaced(1, seed);
        for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
            goToDepth(depth);
            expectLevelInvariants(depth, seed);
            captives += expectMonstersWellPlaced(depth, seed);
            for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
                monstersSeen++;
            }
            // Descending puts the player beside the up stairs, or, when an
            // item lies in front of them, on the nearest free cell beyond it.
            EXPECT_LE(kingDistance(player.loc, rogue.upLoc), itemOrFireInFrontOfUpStairs() ? 2 : 1)
                << "seed " << seed << " depth " << depth;
            if (::testing::Test::HasFatalFailure()) {
                freeEverything();
                return;
            }
        }
        freeEverything();
    }
    // The checks above have something to look at.
    EXPECT_GT(monstersSeen, 100 * static_cast<int>(lastSeed - firstSeed + 1));
    EXPECT_GT(captives, 0);
}

// Split by seed so that the test runner can run the ranges side by side.
TEST(LevelGeneration, InvariantsSeeds1To10) { checkSeeds(1, 10); }
TEST(LevelGeneration, InvariantsSeeds11To20) { checkSeeds(11, 20); }
TEST(LevelGeneration, InvariantsSeeds21To30) { checkSeeds(21, 30); }
TEST(LevelGeneration, InvariantsSeeds31To40) { checkSeeds(31, 40); }
TEST(LevelGeneration, InvariantsSeeds41To50) { checkSeeds(41, 50); }
TEST(LevelGeneration, InvariantsSeeds51To60) { checkSeeds(51, 60); }
TEST(LevelGeneration, InvariantsSeeds61To70) { checkSeeds(61, 70); }
TEST(LevelGeneration, InvariantsSeeds71To80) { checkSeeds(71, 80); }
TEST(LevelGeneration, InvariantsSeeds81To90) { checkSeeds(81, 90); }
TEST(LevelGeneration, InvariantsSeeds91To100) { checkSeeds(91, 100); }
TEST(LevelGeneration, InvariantsLargeSeeds) { checkSeeds(4294967285u, 4294967295u); }

// Depths that once walled in a lake of inert brimstone drawn wholly in rock,
// ground that nothing led to; at seed 813 depth 23 the down stairs opened onto it.
TEST(LevelGeneration, NoLakeWalledInWhereNothingLeads) {
    const struct {
        uint32_t seed;
        int16_t depth;
    } cases[] = {{721, 37}, {813, 23}, {1097, 17}, {1162, 30}, {1196, 23}, {1385, 38}, {1625, 39}, {1977, 19}};
    for (const auto &c : cases) {
        initializeRogue(c.seed);
        startLevel(rogue.depth, 1);
        for (int16_t depth = 2; depth <= c.depth; depth++) {
            goToDepth(depth);
        }
        expectLevelInvariants(c.depth, c.seed);
        freeEverything();
    }
}

// The up stairs of depth n + 1 stand as near to depth n's down stairs as the
// stair sites left by its own down stairs allow.
TEST(LevelGeneration, UpStairsAreAsNearAsTheLevelAllows) {
    for (uint32_t seed = 200; seed < 204; seed++) {
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        int compared = 0;
        for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
            const Pos target = levels[depth - 1].upStairsLoc; // depth - 1's down stairs
            // The machines of a depth draw on the game's state (the reward
            // rooms so far, the pacing of the items they generate).
            GameState before = rogue;
            goToDepth(depth);
            const Pos actualUp = rogue.upLoc;
            const Pos actualDown = rogue.downLoc;
            // Rebuild the terrain alone, from the same state, and find the
            // nearest site the up stairs could have had.
            const GameState after = rogue;
            before.depth = rogue.depth;
            before.deepestDepth = rogue.deepestDepth;
            rogue = before;
            seedRandomGenerator(levels[depth - 1].levelSeed);
            digDungeon();
            rogue = after;
            ByteGrid sites;
            zeroOutGrid(sites);
            for (int16_t x = 0; x < MAP_WIDTH; x++) {
                for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                    sites[x][y] = validStairLoc(x, y);
                }
            }
            if (sites[actualDown.x][actualDown.y]) {
                prepareForStairs(actualDown.x, actualDown.y, sites);
            }
            int16_t nearest = 30000;
            for (int16_t x = 0; x < MAP_WIDTH; x++) {
                for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                    if (sites[x][y]) {
                        nearest = std::min(nearest, kingDistance(Pos{x, y}, target));
                    }
                }
            }
            if (nearest < 30000) {
                EXPECT_EQ(kingDistance(actualUp, target), nearest) << "seed " << seed << " depth " << depth;
                compared++;
            }
            // The live map now holds the rebuilt terrain; the next depth is built
            // from its own seed and the stair position already stored, so that is harmless.
        }
        // The deepest depth may have none: its crystal takes the walls stairs are built into.
        EXPECT_GE(compared, DEEPEST_LEVEL - 2) << "seed " << seed << ": a depth left no site to compare with";
        freeEverything();
    }
}

void expectSameLevel(const LevelSnapshot &a, const LevelSnapshot &b, int depth) {
    ASSERT_EQ(a.layers.size(), b.layers.size());
    EXPECT_EQ(a.upLoc.x, b.upLoc.x) << "depth " << depth;
    EXPECT_EQ(a.upLoc.y, b.upLoc.y) << "depth " << depth;
    EXPECT_EQ(a.downLoc.x, b.downLoc.x) << "depth " << depth;
    EXPECT_EQ(a.downLoc.y, b.downLoc.y) << "depth " << depth;
    int differing = 0;
    for (size_t i = 0; i < a.layers.size(); i++) {
        differing += a.layers[i] != b.layers[i];
    }
    EXPECT_EQ(differing, 0) << "depth " << depth;
}

TEST(LevelDeterminism, SameSeedSameLevels) {
    const auto first = visitDepths(12345, depthsInOrder());
    const auto second = visitDepths(12345, depthsInOrder());
    for (int depth = 1; depth <= DEEPEST_LEVEL; depth++) {
        expectSameLevel(first[depth], second[depth], depth);
        EXPECT_FALSE(first[depth].monsters.empty()) << "depth " << depth;
        EXPECT_EQ(first[depth].monsters, second[depth].monsters) << "depth " << depth;
    }
    const auto other = visitDepths(12346, depthsInOrder());
    EXPECT_NE(first[5].layers, other[5].layers);
}

TEST(LevelDeterminism, RevisitedLevelsComeBackUnchanged) {
    const auto first = visitDepths(777, depthsInOrder());
    std::vector<int16_t> order = depthsInOrder();
    initializeRogue(777);
    startLevel(rogue.depth, 1);
    for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
        goToDepth(depth);
    }
    seedRandomGenerator(99);
    shuffleList(order.data(), static_cast<int16_t>(order.size()));
    for (int16_t depth : order) {
        if (depth == rogue.depth) {
            continue;
        }
        goToDepth(depth);
        expectSameLevel(first[depth], snapshot(), depth);
    }
    freeEverything();
}

// Terrain that changes by itself: the fifty environment steps a depth runs
// when first entered draw from the game's stream, which the order of visits
// changes, so such cells may have moved on differently (and gas drifts).
bool sameSettledCell(const std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS> &a,
                     const std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS> &b) {
    // Manacles are drawn round a captive, and where the captives stand
    // depends on where the player arrived from.
    const auto manacle = [](TileTypeIndex tile) { return tile >= MANACLE_UP_LEFT && tile <= MANACLE_RIGHT; };
    for (int layer = 0; layer < NUMBER_TERRAIN_LAYERS; layer++) {
        const bool living = tileCatalog[a[layer]].promoteChance != 0 || tileCatalog[b[layer]].promoteChance != 0;
        if (layer == SURFACE_LAYER && (manacle(a[layer]) || manacle(b[layer]))) {
            continue;
        }
        if (layer != GAS_LAYER && !living && a[layer] != b[layer]) {
            return false;
        }
    }
    return true;
}

// A depth's terrain comes from its own seed and, once machines generate items
// in it, from the game's item pacing too; and a reward room is owed about
// every fourth depth of the game. So the depths compared are those dug with
// the same count of reward rooms behind them whose machines made no item. Its up stairs aim at the
// down stairs of the depth above as that depth placed them; a depth first
// visited before the one above it aims at the planned point instead, so only
// its up staircase and the cells around it can differ (beside the terrain
// that changes by itself while the depth catches up on its first visit).
TEST(LevelDeterminism, FirstVisitOrderChangesNothingButUnlinkedUpStairs) {
    for (uint32_t seed : {31u, 4242u}) {
        const auto inOrder = visitDepths(seed, depthsInOrder());
        std::vector<int16_t> order = depthsInOrder();
        seedRandomGenerator(seed + 1);
        shuffleList(order.data(), static_cast<int16_t>(order.size()));
        const auto shuffled = visitDepths(seed, order);

        std::vector<int16_t> position(DEEPEST_LEVEL + 1, 0);
        position[1] = -1; // depth 1 always comes first
        for (size_t i = 0; i < order.size(); i++) {
            if (order[i] != 1) {
                position[order[i]] = static_cast<int16_t>(i);
            }
        }
        int compared = 0;
        for (int depth = 1; depth <= DEEPEST_LEVEL; depth++) {
            const LevelSnapshot &a = inOrder[depth];
            const LevelSnapshot &b = shuffled[depth];
            if (a.rewardRoomsBefore != b.rewardRoomsBefore || a.machineItems || b.machineItems) {
                continue;
            }
            compared++;
            EXPECT_EQ(a.downLoc.x, b.downLoc.x) << "depth " << depth;
            EXPECT_EQ(a.downLoc.y, b.downLoc.y) << "depth " << depth;
            const bool linked = depth == 1 || position[depth - 1] < position[depth];
            if (linked) {
                EXPECT_EQ(a.upLoc.x, b.upLoc.x) << "depth " << depth;
                EXPECT_EQ(a.upLoc.y, b.upLoc.y) << "depth " << depth;
                int differing = 0;
                for (size_t i = 0; i < a.layers.size(); i++) {
                    differing += !sameSettledCell(a.layers[i], b.layers[i]);
                }
                EXPECT_EQ(differing, 0) << "depth " << depth;
                continue;
            }
            if (a.machines || b.machines) {
                continue; // a horde placed away from the arrival may bring its own machine
            }
            for (int x = 0; x < MAP_WIDTH; x++) {
                for (int y = 0; y < MAP_HEIGHT; y++) {
                    const bool nearUpStairs = kingDistance(Pos{static_cast<int16_t>(x), static_cast<int16_t>(y)}, a.upLoc) <= 1
                        || kingDistance(Pos{static_cast<int16_t>(x), static_cast<int16_t>(y)}, b.upLoc) <= 1;
                    // The hordes are placed away from where the player arrives,
                    // and a horde may bring its camp (hay, filth, bones) along:
                    // the surface under them may differ, the ground may not.
                    auto groundOf = [](std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS> layers) {
                        layers[SURFACE_LAYER] = NOTHING;
                        return layers;
                    };
                    if (!nearUpStairs) {
                        EXPECT_TRUE(sameSettledCell(groundOf(a.layers[x * MAP_HEIGHT + y]),
                                                    groundOf(b.layers[x * MAP_HEIGHT + y])))
                            << "depth " << depth << " cell " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_GE(compared, 2) << "seed " << seed << ": the first depth and at least one other";
    }
}

} // namespace
