// Machines on whole generated levels: every lock has its key on the depth,
// a locked vault door's key can be reached without passing that door, the
// amulet lies on its altar on its depth, and a machine that cannot be built
// leaves the map, the items and the monsters exactly as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <vector>

#include "creatures/creature.h"
#include "data/blueprint_catalog.h"
#include "dungeon/machine_building.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/keys.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "reached_from_up_stairs.h"
#include "support/depths.h"

namespace {

using testdepths::goToDepth;

struct PlacedKey {
    const Item *key;
    Pos cell; // where it lies, or where its carrier stands
};

std::vector<PlacedKey> keysOnTheLevel() {
    std::vector<PlacedKey> keys;
    for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        if (theItem->flags & ITEM_IS_KEY) {
            keys.push_back({theItem, theItem->loc});
        }
    }
    for (Creature *chain : {monsters, dormantMonsters}) {
        for (const Creature *monst = chain->nextCreature; monst; monst = monst->nextCreature) {
            if (monst->carriedItem && (monst->carriedItem->flags & ITEM_IS_KEY)) {
                keys.push_back({monst->carriedItem, monst->loc});
            }
        }
    }
    return keys;
}

using leveltest::Reached;

// A machine's chasm, lava, portcullis or sealed granite gives way to its
// lever, its key, levitation or its activation; its plain walls do not.
bool machineOpensTheWay(int16_t x, int16_t y) {
    return (pmap[x][y].machineNumber != 0 || (pmap[x][y].flags & IN_MACHINE))
        && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || cellHasTMFlag(x, y, TM_WIRED));
}

// Cells reached on foot from the up stairs (doors of every kind passable, and
// what machines open) without stepping on `avoided`.
Reached reachedAvoiding(Pos avoided) {
    return leveltest::reachedFromTheUpStairs([avoided](int16_t x, int16_t y) {
        return !(x == avoided.x && y == avoided.y) && (cellIsPassableOrDoor(x, y) || machineOpensTheWay(x, y));
    });
}

// A key in a cage or carried by a creature in a wall is reached when a
// neighbour of its cell is.
bool reachedAtOrBeside(const Reached &reached, Pos cell) {
    if (reached[cell.x][cell.y]) {
        return true;
    }
    for (int dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t nx = static_cast<int16_t>(cell.x + nbDirs[dir][0]);
        const int16_t ny = static_cast<int16_t>(cell.y + nbDirs[dir][1]);
        if (isInMap(nx, ny) && reached[nx][ny]) {
            return true;
        }
    }
    return false;
}

// Returns how many locked doors the depth holds.
int expectEveryLockHasItsKey(int16_t depth, uint32_t seed) {
    const std::vector<PlacedKey> keys = keysOnTheLevel();
    int lockedDoors = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (!cellHasTMFlag(x, y, TM_PROMOTES_WITH_KEY)) {
                continue;
            }
            const PlacedKey *found = nullptr;
            for (const PlacedKey &k : keys) {
                if (keyMatchesLocation(k.key, x, y)) {
                    found = &k;
                    break;
                }
            }
            EXPECT_NE(found, nullptr) << "seed " << seed << " depth " << depth << ": no key on the depth for the lock at "
                                      << x << "," << y << " (tile " << pmap[x][y].layers[DUNGEON_LAYER] << ")";
            if (found && pmap[x][y].layers[DUNGEON_LAYER] == LOCKED_DOOR) {
                lockedDoors++;
                EXPECT_EQ(found->key->originDepth, depth);
                EXPECT_TRUE(reachedAtOrBeside(reachedAvoiding(Pos{x, y}), found->cell))
                    << "seed " << seed << " depth " << depth << ": the key of the door at " << x << "," << y
                    << " lies at " << found->cell.x << "," << found->cell.y << " behind it";
            }
        }
    }
    return lockedDoors;
}

void expectTheAmuletOnItsAltar(uint32_t seed) {
    int amulets = 0;
    for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        if (theItem->category != AMULET) {
            continue;
        }
        amulets++;
        const MapCell &cell = pmap[theItem->loc.x][theItem->loc.y];
        ASSERT_NE(cell.machineNumber, 0) << "seed " << seed;
        EXPECT_EQ(machineRecords[cell.machineNumber].blueprint, MT_AMULET_AREA) << "seed " << seed;
        const MachineFeature &altar = blueprintCatalog[MT_AMULET_AREA].feature[0];
        EXPECT_EQ(cell.layers[altar.layer], altar.terrain) << "seed " << seed << ": the amulet lies on its altar";
    }
    EXPECT_EQ(amulets, 1) << "seed " << seed;
}

TEST(LevelMachines, EveryLockHasItsKeyAndTheAmuletItsAltar) {
    int lockedDoors = 0;
    int machines = 0;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        lockedDoors += expectEveryLockHasItsKey(1, seed);
        for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
            goToDepth(depth);
            lockedDoors += expectEveryLockHasItsKey(depth, seed);
            for (int n = 1; n <= rogue.machineNumber && n < MACHINE_RECORD_COUNT; n++) {
                machines += machineRecords[n].blueprint > 0;
            }
            if (depth == AMULET_LEVEL) {
                expectTheAmuletOnItsAltar(seed);
            }
        }
        freeEverything();
    }
    EXPECT_GT(lockedDoors, 12) << "vaults behind locked doors are common";
    EXPECT_GT(machines, 12 * 10) << "machines are built on many depths";
}

// Everything a failed machine could have touched.
struct LevelState {
    std::vector<std::tuple<std::array<TileTypeIndex, NUMBER_TERRAIN_LAYERS>, uint32_t, uint16_t, uint8_t>> cells;
    std::vector<std::tuple<const Item *, int16_t, int16_t, uint32_t, int16_t, int16_t, int16_t>> items;
    std::vector<std::tuple<const Creature *, int16_t, int16_t, uint32_t, int32_t, const Item *>> creatures;
};

LevelState levelState() {
    LevelState s;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const MapCell &cell = pmap[x][y];
            // The loops, chokepoints and gate sites are the map analysis's,
            // which a room machine runs afresh before it looks for a site.
            s.cells.emplace_back(cell.layers, cell.flags & ~(IN_LOOP | IS_CHOKEPOINT | IS_GATE_SITE), cell.volume,
                                 cell.machineNumber);
        }
    }
    for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        s.items.emplace_back(theItem, theItem->loc.x, theItem->loc.y, theItem->flags, theItem->keyLoc[0].x,
                             theItem->keyLoc[0].machine, theItem->originDepth);
    }
    for (Creature *chain : {monsters, dormantMonsters}) {
        for (const Creature *monst = chain->nextCreature; monst; monst = monst->nextCreature) {
            s.creatures.emplace_back(monst, monst->loc.x, monst->loc.y, monst->bookkeepingFlags,
                                     monst->creatureState, monst->carriedItem);
        }
    }
    return s;
}

TEST(LevelMachines, AMachineThatFailsLeavesNoTrace) {
    int failuresAfterBuilding = 0;
    int successes = 0;
    for (uint32_t seed = 100; seed < 106; seed++) {
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        for (int16_t depth = 1; depth <= 24; depth++) {
            if (depth > 1) {
                goToDepth(depth);
            }
            for (int call = 0; call < 12; call++) {
                const LevelState before = levelState();
                const int16_t numberBefore = rogue.machineNumber;
                // Reward rooms and key guards, built into a finished level:
                // many find no room, some fail half-built.
                const uint32_t wanted = call % 2 ? uint32_t{BP_REWARD} : 0u;
                if (buildAMachine(-1, -1, -1, wanted, nullptr, nullptr, nullptr)) {
                    successes++;
                    continue;
                }
                if (rogue.machineNumber != numberBefore) {
                    failuresAfterBuilding++;
                }
                const LevelState after = levelState();
                ASSERT_TRUE(before.cells == after.cells) << "seed " << seed << " depth " << depth << " call " << call;
                ASSERT_TRUE(before.items == after.items) << "seed " << seed << " depth " << depth;
                // The one thing a failed machine cannot take back: a monster of
                // the level it killed to clear a cell for its own (it lies in
                // the graveyard). Built into a new level, before its monsters,
                // a machine finds none to kill.
                auto expected = before.creatures;
                expected.erase(std::remove_if(expected.begin(), expected.end(),
                                              [](const auto &entry) {
                                                  for (const Creature *dead = graveyard->nextCreature; dead;
                                                       dead = dead->nextCreature) {
                                                      if (dead == std::get<0>(entry)) {
                                                          return true;
                                                      }
                                                  }
                                                  return false;
                                              }),
                               expected.end());
                ASSERT_TRUE(expected == after.creatures) << "seed " << seed << " depth " << depth;
            }
        }
        freeEverything();
    }
    EXPECT_GT(successes, 0);
    EXPECT_GT(failuresAfterBuilding, 0) << "some machines failed after their interior was prepared";
}

} // namespace
