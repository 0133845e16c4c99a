// Putting monsters on cells: the presence flags kept in step, surfacing and
// secret doors given away, teleporting out of sight, the nearest free cell,
// straight paths, the passability tests, dropping what a monster carries,
// chains, dormancy and the fade-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "dungeon/fov.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;
using visiontest::dormantChainHead;
using visiontest::monsterChainHead;

// Drawn maps are loaded, creatures put on them, and the results read back from three places that
// have to agree: the creature's own fields, the flags in pmap and the creature chains. A test
// calls loadLevel first, because placeMonster and spot find creatures by their letter in the
// picture. The player, rogue, floorItems and both chain heads are shared globals, so a test that
// drops an item also unhooks it from floorItems. Where the placement is random, a loop over seeds
// repeats it from the same starting cell.
class PlacementTest : public MonsterLevelTest {
protected:
    // The head is only an anchor, so the walk starts at its nextCreature: the head itself is not
    // reported as a member, and an empty chain gives false. Creatures are compared by pointer, not
    // by kind or position.
    static bool inChain(const Creature *head, const Creature *monst) {
        for (const Creature *c = head->nextCreature; c != nullptr; c = c->nextCreature) {
            if (c == monst) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PlacementTest, SettingALocationMovesThePresenceFlagAndWhatComesWithIt) {
    loadLevel({
        "########",
        "#m.~.@.#",
        "#......#",
        "########",
    });
    Creature *monst = placeMonster('m', STATE_HUNTING);
    // A value other than 0 is planted here, so that the 0 expected after the move proves
    // setMonsterLocation wrote it.
    monst->turnsSpentStationary = 7;
    monst->bookkeepingFlags |= BK_SUBMERGED;
    setMonsterLocation(monst, 2, 2);
    EXPECT_FALSE(pmap[1][1].flags & HAS_MONSTER);
    EXPECT_TRUE(pmap[2][2].flags & HAS_MONSTER);
    EXPECT_TRUE(samePos(monst->loc, Pos{2, 2}));
    EXPECT_EQ(monst->turnsSpentStationary, 0);
    EXPECT_FALSE(monst->bookkeepingFlags & BK_SUBMERGED) << "dry floor hides nothing";

    // The flag is set by hand again because the move to dry floor has just cleared it. Cell (3, 1)
    // is the ~ in the picture, so this time the flag has to survive the move.
    monst->bookkeepingFlags |= BK_SUBMERGED;
    setMonsterLocation(monst, 3, 1);
    EXPECT_TRUE(monst->bookkeepingFlags & BK_SUBMERGED) << "deep water does";

    // The player goes through the same function, but it must move HAS_PLAYER and leave HAS_MONSTER
    // alone. Code that finds creatures by these flags would otherwise take the player for a
    // monster.
    setMonsterLocation(&player, 6, 2);
    EXPECT_FALSE(pmap[5][1].flags & HAS_PLAYER);
    EXPECT_TRUE(pmap[6][2].flags & HAS_PLAYER);
    EXPECT_FALSE(pmap[6][2].flags & HAS_MONSTER);
}

TEST_F(PlacementTest, AMonsterSeenInASecretDoorGivesItAway) {
    loadLevel({
        "#######",
        "#m.@..#",
        "###S###",
        "#.....#",
        "#######",
    });
    // The player stands at (3, 1), directly above the secret door. Being in view is a precondition
    // of the whole test, hence the ASSERT, while VISIBLE is set by hand on the next line.
    ASSERT_TRUE(pmap[3][2].flags & IN_FIELD_OF_VIEW);
    pmap[3][2].flags |= VISIBLE;
    Creature *monst = placeMonster('m', STATE_HUNTING);
    ASSERT_TRUE(isPassableOrSecretDoor(3, 2)) << "monsters know their secret doors";
    // Stepping into a cell the player sees has to turn the secret door into an ordinary one. The
    // two checks below look at both halves of that: the secret mark is gone and the cell no longer
    // blocks movement.
    setMonsterLocation(monst, 3, 2);
    EXPECT_FALSE(cellHasTMFlag(3, 2, TM_SECRET));
    EXPECT_FALSE(cellHasTerrainFlag(3, 2, T_BLOCKS_MOVEMENT));
}

TEST_F(PlacementTest, PassabilityAsItIsAndAsThePlayerKnowsIt) {
    loadLevel({
        "#########",
        "#.+SL.@.#",
        "#########",
    });
    struct Row {
        const char *name;
        Pos cell;
        bool passable;
    };
    // The secret door and the locked door both bar the way, yet only the secret one counts as
    // passable here.
    const Row rows[] = {
        {"floor", {1, 1}, true},
        {"a door", {2, 1}, true},
        {"a secret door", {3, 1}, true},
        {"a locked door", {4, 1}, false},
        {"a wall", {0, 1}, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(isPassableOrSecretDoor(row.cell.x, row.cell.y), row.passable) << row.name;
    }
    // The player remembers the secret door as the wall it looked like.
    pmap[3][1].flags &= ~(VISIBLE | IN_FIELD_OF_VIEW);
    // Discovered but out of view means the player's knowledge must come from the remembered flags,
    // not from the terrain that is really there.
    pmap[3][1].flags |= DISCOVERED;
    pmap[3][1].rememberedTerrainFlags = T_BLOCKS_MOVEMENT;
    // With no remembered TM flags nothing marks the cell as secret, so it is just something that
    // blocks movement. The same cell was passable in the table above, which shows that the two
    // functions read different sources.
    pmap[3][1].rememberedTMFlags = 0;
    EXPECT_FALSE(knownToPlayerAsPassableOrSecretDoor(3, 1));
    // A plain floor cell serves as the control: the player's version does not simply refuse
    // everything.
    EXPECT_TRUE(knownToPlayerAsPassableOrSecretDoor(5, 1));
}

TEST_F(PlacementTest, ATeleportedMonsterLandsFarAndOutOfSightOfWhereItWas) {
    loadLevel({
        "#############################################################",
        "#.....#.....................................................#",
        "#.m...#.....................................................#",
        "#.....#........................................#############",
        "#..........................................................@#",
        "#############################################################",
    });
    Creature *monst = placeMonster('m', STATE_WANDERING);
    const Pos start = spot('m');
    // The destination is drawn at random, so one seed could pass by luck. The monster is put back
    // on its first cell each round, which keeps the distance and sight checks measured from the
    // same place.
    for (uint32_t seed = 1; seed <= 12; seed++) {
        seedRandomGenerator(seed);
        setMonsterLocation(monst, start.x, start.y);
        // The pair -1, -1 asks teleport to choose the destination itself.
        teleport(monst, -1, -1, true);
        const Pos landed = monst->loc;
        ASSERT_FALSE(samePos(landed, start)) << "seed " << seed;
        int8_t seen[MAP_WIDTH][MAP_HEIGHT];
        // The local array starts with indeterminate values. Without clearing, a leftover number at
        // the starting cell could pass for a seen cell.
        zeroOutGrid(seen);
        // Sight is worked out afresh from the landing cell, with a radius as wide as the map, so
        // that only walls can hide the starting cell and not mere distance.
        getFOVMask(seen, landed.x, landed.y, MAP_WIDTH * FP_ONE, T_BLOCKS_VISION, 0, false);
        EXPECT_FALSE(seen[start.x][start.y]) << "seed " << seed << ": it sees its starting cell from "
                                             << landed.x << ", " << landed.y;
        // The monster starts in column 2, so a gap of 39 columns puts it at column 41 or beyond,
        // well past the small room it began in.
        EXPECT_GE(std::abs(landed.x - start.x), 39) << "seed " << seed;
        EXPECT_FALSE(pmap[landed.x][landed.y].flags & HAS_PLAYER);
        EXPECT_TRUE(pmap[landed.x][landed.y].flags & HAS_MONSTER);
    }
}

TEST_F(PlacementTest, ATeleportWithNowhereToGoLeavesTheMonsterWhereItIs) {
    loadLevel({
        "#######",
        "#.m..@#",
        "#######",
    });
    Creature *monst = placeMonster('m', STATE_WANDERING);
    // The corridor is a single straight row, so no cell is out of the monster's sight and the
    // search comes up empty. The monster must then keep its place, not land on some second-best
    // cell.
    teleport(monst, -1, -1, true);
    EXPECT_TRUE(samePos(monst->loc, spot('m'))) << "every cell is in its sight";
    // Cell (4, 1) is just as much in sight as the others, so the rule about sight applies only
    // when teleport does the choosing.
    teleport(monst, 4, 1, true);
    EXPECT_TRUE(samePos(monst->loc, Pos{4, 1})) << "a given destination is taken as it is";
}

TEST_F(PlacementTest, AnEelTeleportsOnlyIntoWater) {
    loadLevel({
        "##################################################",
        "#~~..#...........................................#",
        "#~~..#...........................................#",
        "#....#...........................................#",
        "#..........................................~~~..@#",
        "##################################################",
    });
    Creature *eel = placeEel(Pos{1, 1});
    // If deep water is among the terrain an eel avoids, the search has no reason to prefer a pool
    // and the checks below would mean nothing. The test is then skipped, not failed.
    if (avoidedFlagsForMonster(&eel->info) & T_DEEP_WATER) {
        GTEST_SKIP() << "needs the monster terrain rules, by which an eel is at home in deep water";
    }
    for (uint32_t seed = 1; seed <= 6; seed++) {
        seedRandomGenerator(seed);
        setMonsterLocation(eel, 1, 1);
        teleport(eel, -1, -1, true);
        EXPECT_TRUE(cellHasTMFlag(eel->loc.x, eel->loc.y, TM_ALLOWS_SUBMERGING)) << "seed " << seed;
        // The eel's own pool ends at column 2, so a column of 40 or more together with the
        // submerging check leaves only the pool near the player.
        EXPECT_GE(eel->loc.x, 40) << "the far pool";
    }
}

TEST_F(PlacementTest, AnAlternativeHomeIsTheNearestFreeCellItWouldStandOn) {
    loadLevel({
        "#########",
        "#.......#",
        "#..%m%..#",
        "#...%...#",
        "#......@#",
        "#########",
    });
    Creature *monst = placeMonster('m', STATE_HUNTING);
    // Lava lies left, right and below the monster at (4, 2). This creature fills the one remaining
    // neighbour, (4, 1), so that no cell at distance 1 is free.
    Creature *blocker = placeMonster(Pos{4, 1}, STATE_SLEEPING);
    int16_t x = -1;
    int16_t y = -1;
    findAlternativeHomeFor(monst, &x, &y, false);
    // Manhattan distance 1 is lava, lava, lava and a monster; 2 is first found column by column.
    EXPECT_EQ(std::abs(x - 4) + std::abs(y - 2), 2) << x << ", " << y;
    EXPECT_FALSE(cellHasTerrainFlag(x, y, T_LAVA_KILLS));
    EXPECT_FALSE(pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER));
    // Several cells lie at distance 2, among them (3, 1), (5, 1) and (6, 2). Scanning columns from
    // the left reaches (2, 2) first, so x is 2.
    EXPECT_EQ(x, 2) << "columns are scanned from the left";

    // A shuffled scan may settle on any of the cells at distance 2, so only the distance is
    // checked from here on, not the column.
    seedRandomGenerator(4);
    findAlternativeHomeFor(monst, &x, &y, true);
    EXPECT_EQ(std::abs(x - 4) + std::abs(y - 2), 2) << "shuffled, but still the nearest";
    (void)blocker;

    loadLevel({"###", "#@#", "###"});
    // The player's own cell is the only floor, so there is no other home to find. x and y still
    // hold the previous answer, so the -1 in both proves that the function reports failure by
    // writing it.
    findAlternativeHomeFor(&player, &x, &y, false);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(PlacementTest, AStraightPathIsStoppedByWhatBlocksItOnTheWay) {
    loadLevel({
        "###########",
        "#.........#",
        "#....#....#",
        "#.........#",
        "#........@#",
        "###########",
    });
    struct Row {
        const char *name;
        Pos from, to;
        uint32_t terrain, flags;
        bool clear;
    };
    // The end cell is treated differently by the two masks. Blocking terrain there is let through:
    // (5, 2) is the pillar itself and the path to it is clear. A blocking flag there still stops
    // the path, as with the player at (9, 4). The path down column 9 ends at (9, 3), one cell
    // short of the player, and the last row has no step to take.
    const Row rows[] = {
        {"open floor", {1, 1}, {9, 1}, T_BLOCKS_MOVEMENT, 0, true},
        {"through the pillar", {1, 2}, {9, 2}, T_BLOCKS_MOVEMENT, 0, false},
        {"onto the pillar: only the end", {1, 2}, {5, 2}, T_BLOCKS_MOVEMENT, 0, true},
        {"to the player, people blocking", {1, 4}, {9, 4}, 0, HAS_PLAYER, false},
        {"past the player", {9, 1}, {9, 3}, 0, HAS_PLAYER, true},
        {"nowhere to go", {3, 3}, {3, 3}, T_BLOCKS_MOVEMENT, HAS_PLAYER, true},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(specifiedPathBetween(row.from.x, row.from.y, row.to.x, row.to.y, row.terrain, row.flags), row.clear)
            << row.name;
    }
}

TEST_F(PlacementTest, ACarriedItemFallsOnTheNearestCellThatTakesIt) {
    loadLevel({
        "#########",
        "#.......#",
        "#..>m@..#",
        "#.......#",
        "#########",
    });
    Creature *monst = placeMonster('m', STATE_HUNTING);
    // The flag rules out the monster's own cell, which would otherwise be the nearest place for
    // the loot.
    pmap[4][2].flags |= HAS_ITEM; // something already lies under it
    Item *loot = new Item{};
    ownedItems.push_back(loot);
    monst->carriedItem = loot;
    makeMonsterDropItem(monst);
    EXPECT_EQ(monst->carriedItem, nullptr);
    ASSERT_EQ(floorItems->next, loot);
    const Pos at = loot->loc;
    // One step away is the closest that remains. Two of the neighbours, the stairs at (3, 2) and
    // the player at (5, 2), are just as near, and the next two checks make sure they were passed
    // over.
    EXPECT_EQ(distanceBetween(at.x, at.y, 4, 2), 1) << at.x << ", " << at.y;
    EXPECT_FALSE(samePos(at, rogue.downLoc));
    EXPECT_FALSE(samePos(at, player.loc));
    floorItems->next = nullptr; // the fixture frees the item
    makeMonsterDropItem(monst); // nothing more to drop
    EXPECT_EQ(floorItems->next, nullptr);
}

TEST_F(PlacementTest, ChainsAndStatusesAreClearedOneCreatureAtATime) {
    loadLevel({"#######", "#abc.@#", "#######"});
    Creature *a = placeMonster('a', STATE_HUNTING);
    Creature *b = placeMonster('b', STATE_HUNTING);
    Creature *c = placeMonster('c', STATE_HUNTING);
    // Taking out the middle creature tests the relinking: a has to point straight at c afterwards.
    EXPECT_TRUE(removeMonsterFromChain(b, monsters));
    EXPECT_EQ(a->nextCreature, c);
    EXPECT_FALSE(removeMonsterFromChain(b, monsters)) << "no longer there";
    // A null chain is answered with false and must not be followed.
    EXPECT_FALSE(removeMonsterFromChain(a, nullptr));
    delete b; // out of every chain now, so the fixture would not find it

    // Every status starts above 0, so one that clearStatus skipped would show up in the second
    // loop.
    for (int i = 0; i < NUMBER_OF_STATUS_EFFECTS; i++) {
        c->status[i] = static_cast<int16_t>(i + 1);
        c->maxStatus[i] = 50;
    }
    clearStatus(c);
    for (int i = 0; i < NUMBER_OF_STATUS_EFFECTS; i++) {
        EXPECT_EQ(c->status[i], 0);
        EXPECT_EQ(c->maxStatus[i], 0);
    }
}

TEST_F(PlacementTest, DormantMonstersSleepInTheWallsAndWakeBesideWhoeverStandsThere) {
    loadLevel({
        "#######",
        "#.d...#",
        "#....@#",
        "#######",
    });
    Creature *statue = placeMonster('d', STATE_HUNTING);
    // The mark is set before the monster goes dormant and goes with it into the other chain; after
    // waking, BK_TELEPATHICALLY_REVEALED is expected.
    statue->bookkeepingFlags |= BK_MARKED_FOR_SACRIFICE;
    Item *loot = new Item{};
    ownedItems.push_back(loot);
    statue->carriedItem = loot;

    // The same call works both ways: this one puts the monster to sleep, and the one after the
    // squatter arrives wakes it.
    toggleMonsterDormancy(statue);
    EXPECT_TRUE(inChain(&dormantChainHead, statue));
    EXPECT_FALSE(inChain(&monsterChainHead, statue));
    EXPECT_TRUE(statue->bookkeepingFlags & BK_IS_DORMANT);
    EXPECT_TRUE(pmap[2][1].flags & HAS_DORMANT_MONSTER);
    EXPECT_FALSE(pmap[2][1].flags & HAS_MONSTER);

    // The sleeping statue gave up HAS_MONSTER, so its cell can be taken by another. That forces
    // the waking code to look for a cell next to it.
    Creature *squatter = placeMonster(Pos{2, 1}, STATE_WANDERING);
    toggleMonsterDormancy(statue);
    EXPECT_TRUE(inChain(&monsterChainHead, statue));
    EXPECT_EQ(monsterChainHead.nextCreature, statue) << "woken monsters join at the head";
    EXPECT_FALSE(inChain(&dormantChainHead, statue));
    EXPECT_FALSE(statue->bookkeepingFlags & BK_IS_DORMANT);
    EXPECT_FALSE(pmap[2][1].flags & HAS_DORMANT_MONSTER);
    EXPECT_FALSE(samePos(statue->loc, squatter->loc)) << "the cell was taken: it wakes beside it";
    EXPECT_TRUE(pmap[statue->loc.x][statue->loc.y].flags & HAS_MONSTER);
    // A woken monster has to wait 200 ticks, so it cannot act in the moment it appears.
    EXPECT_EQ(statue->ticksUntilTurn, 200);
    EXPECT_TRUE(statue->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED);
    // Waking also drops what was carried, so the loot now hangs on floorItems. The last line
    // unhooks it, since ownedItems holds it as well.
    EXPECT_EQ(statue->carriedItem, nullptr);
    EXPECT_TRUE(statue->bookkeepingFlags & BK_WILL_FLASH) << "it fades in";
    EXPECT_EQ(statue->flashStrength, 100);
    floorItems->next = nullptr;
}

} // namespace
