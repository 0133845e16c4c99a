// The monster turn by state, on small drawn levels with fixed seeds: a
// hunter on the scent trail, a fugitive on the safety map (and its private
// copy out of sight), an eel in its lake, wanderers keeping off harm,
// followers near their leader, captors and their captive, and the costs of
// waiting, being held and standing still.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "time/safety_maps.h"
#include "time/turns.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

// Adds walking helpers to the shared level fixture. All but the last test call monstersTurn
// directly on chosen creatures, so clocks play no part in who acts; the last one goes through
// playerTurnEnded. Flags and status counters are set by hand, so a case starts in the wanted state
// without earlier play.
class MonsterTurnTest : public MonsterLevelTest {
protected:
    // The player walks the cells in order, laying a fresh stamp at each.
    void walkAndLayScent(const std::vector<Pos> &path) {
        for (Pos cell : path) {
            walkPlayerTo(cell);
            beginTurn();
        }
    }

    // Lists the cells between two ends, both included, going diagonally while both axes differ and
    // then straight. Equal ends give one cell; (1, 5) to (1, 1) gives five. It does not look at
    // the map, so callers must name runs that can be walked.
    static std::vector<Pos> straightRun(Pos from, Pos to) {
        std::vector<Pos> cells;
        Pos at = from;
        cells.push_back(at);
        while (!samePos(at, to)) {
            // The comparisons give -1, 0 or 1: from x 2 towards x 8 the step is 1 - 0 = 1. Once an
            // axis agrees its step is 0, so the walk cannot overshoot and the loop ends.
            at.x = static_cast<int16_t>(at.x + (to.x > at.x) - (to.x < at.x));
            at.y = static_cast<int16_t>(at.y + (to.y > at.y) - (to.y < at.y));
            cells.push_back(at);
        }
        return cells;
    }
};

// The level is one bent corridor: up column 1, along row 1, down column 8 through the door at (8,
// 3). The hunter starts at the oldest stamp, and no shorter way joins the two columns.
TEST_F(MonsterTurnTest, AHunterFollowsTheScentAroundACornerAndThroughADoor) {
    loadLevel({
        "##########",
        "#........#",
        "#.######.#",
        "#.#    #+#",
        "#.#    #.#",
        "#.#    #.#",
        "###    ###",
    });
    walkPlayerTo(Pos{1, 5});
    std::vector<Pos> path = straightRun(Pos{1, 5}, Pos{1, 1});
    for (Pos cell : straightRun(Pos{2, 1}, Pos{8, 1})) {
        path.push_back(cell);
    }
    for (Pos cell : straightRun(Pos{8, 2}, Pos{8, 5})) {
        path.push_back(cell);
    }
    walkAndLayScent(path);
    ASSERT_TRUE(samePos(player.loc, Pos{8, 5}));

    Creature *hunter = placeMonster(Pos{1, 5}, STATE_HUNTING);
    hunter->info.flags |= BEHAVIOR_ALWAYS_HUNTING; // however stale the trail
    bool passedTheCorner = false;
    bool passedTheDoor = false;
    // The way to (8, 4) is 14 straight steps, 4 up, 7 along and 3 down, so 30 turns leave room for
    // delay. The loop does not call beginTurn, so no new stamps are laid while the hunter follows.
    for (int turn = 0; turn < 30 && !samePos(hunter->loc, Pos{8, 4}); turn++) {
        monstersTurn(hunter);
        passedTheCorner = passedTheCorner || samePos(hunter->loc, Pos{1, 1}) || samePos(hunter->loc, Pos{2, 1});
        passedTheDoor = passedTheDoor || samePos(hunter->loc, Pos{8, 3});
    }
    EXPECT_TRUE(passedTheCorner);
    EXPECT_TRUE(passedTheDoor);
    EXPECT_TRUE(samePos(hunter->loc, Pos{8, 4})) << "beside the player at the end of the trail, at "
                                                  << hunter->loc.x << ", " << hunter->loc.y;
    EXPECT_EQ(hunter->creatureState, STATE_HUNTING);
}

TEST_F(MonsterTurnTest, AFugitiveRollsDownTheSafetyMapAndKeepsOffStairsLavaAndChasms) {
    loadLevel({
        "################",
        "#..............#",
        "#.@.f..........#",
        "#....%%..::....#",
        "#..>.%%..::..<.#",
        "#..............#",
        "################",
    });
    Creature *fugitive = placeMonster('f', STATE_FLEEING);
    fugitive->creatureMode = MODE_PERM_FLEEING;
    const int16_t startDistance = distanceBetween(fugitive->loc.x, fugitive->loc.y, player.loc.x, player.loc.y);
    for (int turn = 0; turn < 20; turn++) {
        beginTurn();
        monstersTurn(fugitive);
        const Pos at = fugitive->loc;
        // Checked after every turn and not just at the end, since a fugitive could cross a
        // forbidden cell in passing.
        ASSERT_FALSE(cellHasTerrainFlag(at.x, at.y, T_LAVA_KILLS | T_DROPS_TO_NEXT_DEPTH)) << at.x << ", " << at.y;
        ASSERT_FALSE(pmap[at.x][at.y].flags & HAS_STAIRS) << at.x << ", " << at.y;
    }
    // The start distance is max(2, 0) = 2, so the fugitive must end at least 8 away. Its row
    // differs from the player's by 3 at most, so that means column 10 or beyond, past the lava.
    EXPECT_GT(distanceBetween(fugitive->loc.x, fugitive->loc.y, player.loc.x, player.loc.y), startDistance + 5);
    EXPECT_EQ(fugitive->safetyMap, nullptr) << "in sight of the player it flees by the shared map";
}

TEST_F(MonsterTurnTest, AFugitiveThatLosesSightKeepsFleeingByAPrivateCopy) {
    loadLevel({
        "####################",
        "#@...f.............#",
        "##################.#",
        "#..................#",
        "####################",
    });
    Creature *fugitive = placeMonster('f', STATE_FLEEING);
    fugitive->creatureMode = MODE_PERM_FLEEING;
    beginTurn();
    monstersTurn(fugitive);
    ASSERT_EQ(fugitive->safetyMap, nullptr);

    // Out of the player's view (the player looks away): it copies the map it knew.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        // Clearing the flag by hand changes sight alone; the player stays where it was.
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y].flags &= ~IN_FIELD_OF_VIEW;
        }
    }
    beginTurn();
    monstersTurn(fugitive);
    ASSERT_NE(fugitive->safetyMap, nullptr);
    EXPECT_TRUE(gridsEqual(fugitive->safetyMap, safetyMap)) << "a copy of this turn's map";

    // The player moves on; the shared map changes, the private copy does not.
    ScopedGrid kept;
    copyGrid(kept, fugitive->safetyMap);
    movePlayerTo(18, 3);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y].flags &= ~IN_FIELD_OF_VIEW;
        }
    }
    beginTurn();
    updateSafetyMap();
    // If the shared map still equalled the snapshot, finding the private map unchanged below would
    // prove nothing.
    ASSERT_FALSE(gridsEqual(kept, safetyMap));
    const Pos before = fugitive->loc;
    monstersTurn(fugitive);
    EXPECT_TRUE(gridsEqual(kept, fugitive->safetyMap));
    // A strictly lower value also proves that the fugitive moved, since staying put would compare
    // a cell with itself.
    EXPECT_LT(kept[fugitive->loc.x][fugitive->loc.y], kept[before.x][before.y])
        << "it still rolls down the map from where it last saw the player";

    // Seen again: the private map is dropped.
    walkPlayerTo(Pos{18, 3});
    beginTurn();
    updateVision(false);
    // Set after updateVision, so that call cannot undo it, and by hand, so the outcome does not
    // hang on whether the player really overlooks the cell the fugitive has reached.
    pmap[fugitive->loc.x][fugitive->loc.y].flags |= IN_FIELD_OF_VIEW;
    monstersTurn(fugitive);
    EXPECT_EQ(fugitive->safetyMap, nullptr);
}

TEST_F(MonsterTurnTest, AnEelStaysInDeepWaterAndSubmerges) {
    loadLevel({
        "##############",
        "#............#",
        "#.~~~~~~~~~~.#",
        "#.~~~~~~~~~~.#",
        "#...........@#",
        "##############",
    });
    Creature *eel = placeEel(Pos{3, 2});
    bool submerged = false;
    for (int turn = 0; turn < 40; turn++) {
        beginTurn();
        monstersTurn(eel);
        ASSERT_TRUE(cellHasTMFlag(eel->loc.x, eel->loc.y, TM_ALLOWS_SUBMERGING)) << eel->loc.x << ", " << eel->loc.y;
        // The status counters are stepped by hand, before the flag is read. The flag may come and
        // go, so one sighting is remembered.
        decrementMonsterStatus(eel);
        submerged = submerged || (eel->bookkeepingFlags & BK_SUBMERGED);
    }
    EXPECT_TRUE(submerged);
}

// The channel is a single row, so the eel can approach only along x. For the swimming prey it must
// go from distance 22 to distance 1, 21 steps within 30 turns; for the prey one row up on the
// shore it must not make that journey.
TEST_F(MonsterTurnTest, AnEelWhosePreyClimbsOutOfTheWaterWanders) {
    struct Row {
        const char *name;
        Pos prey;
        bool reachesThePrey;
    };
    const Row rows[] = {
        {"the prey swims at the far end", {24, 2}, true},
        {"the prey stands on the shore at the far end", {24, 1}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedRandomGenerator(7);
        loadLevel({
            "##########################",
            "#........................#",
            "#~~~~~~~~~~~~~~~~~~~~~~~~#",
            "#........................#",
            "##########################",
        });
        walkPlayerTo(row.prey);
        Creature *eel = placeEel(Pos{2, 2});
        eel->info.flags |= BEHAVIOR_ALWAYS_HUNTING; // it would hunt if it could
        for (int turn = 0; turn < 30; turn++) {
            monstersTurn(eel);
            ASSERT_EQ(eel->loc.y, 2) << "never out of the water";
        }
        const int16_t distance = distanceBetween(eel->loc.x, eel->loc.y, player.loc.x, player.loc.y);
        if (row.reachesThePrey) {
            EXPECT_EQ(distance, 1);
        } else {
            // More than 5 means column 18 or lower, since 24 - 18 = 6. The bound is loose because
            // a wandering eel may drift some way along the channel.
            EXPECT_GT(distance, 5) << "it did not make for the prey";
        }
        EXPECT_EQ(eel->creatureState, STATE_HUNTING) << "only this turn's conduct changes";
    }
}

// Every floor cell of rows 1 to 6 touches a hazard, so the wanderer has to choose its steps nearly
// everywhere it roams.
TEST_F(MonsterTurnTest, WanderersKeepOffLavaFireChasmsAndDeepWater) {
    seedRandomGenerator(3);
    loadLevel({
        "##############",
        "#.%..^..:..~.#",
        "#..w.........#",
        "#.%..^..:..~.#",
        "#............#",
        "#.%..^..:..~.#",
        "#............#",
        "#...........@#",
        "##############",
    });
    Creature *wanderer = placeMonster('w', STATE_WANDERING);
    int moves = 0;
    for (int turn = 0; turn < 80; turn++) {
        const Pos before = wanderer->loc;
        monstersTurn(wanderer);
        // Adds 1 for a turn that changed the cell, 0 otherwise. The bound on this count keeps a
        // wanderer that merely stood still from passing the hazard check.
        moves += !samePos(before, wanderer->loc);
        const Pos at = wanderer->loc;
        ASSERT_FALSE(cellHasTerrainFlag(at.x, at.y, T_LAVA_KILLS | T_FIRE | T_DROPS_TO_NEXT_DEPTH | T_DEEP_WATER))
            << "turn " << turn << " at " << at.x << ", " << at.y;
    }
    EXPECT_GT(moves, 40) << "it did wander";
}

// The fire covers columns 3 to 5 of rows 1 to 3 and the wanderer stands in its centre, so its
// eight neighbours burn too. One step cannot leave the fire; two can, for example (5, 2) and then
// (6, 2).
TEST_F(MonsterTurnTest, AWandererStandingInFlamesStepsOutOfThem) {
    loadLevel({
        "##########",
        "#..^^^...#",
        "#..^^^...#",
        "#..^^^..@#",
        "##########",
    });
    Creature *wanderer = placeMonster(Pos{4, 2}, STATE_WANDERING);
    monstersTurn(wanderer);
    monstersTurn(wanderer);
    EXPECT_TRUE(rogue.updatedMapToSafeTerrainThisTurn);
    EXPECT_FALSE(cellHasTerrainFlag(wanderer->loc.x, wanderer->loc.y, T_FIRE))
        << "out after two steps, at " << wanderer->loc.x << ", " << wanderer->loc.y;
}

// The leader acts first in each turn and the follower answers, so the distance is taken once both
// have acted.
TEST_F(MonsterTurnTest, AFollowerStaysNearItsLeader) {
    seedRandomGenerator(11);
    loadLevel({
        "####################",
        "#..................#",
        "#..................#",
        "#.......lf.........#",
        "#..................#",
        "#..................#",
        "#.................@#",
        "####################",
    });
    Creature *leader = placeMonster('l', STATE_WANDERING, "goblin conjurer");
    Creature *follower = placeMonster('f', STATE_WANDERING);
    leader->bookkeepingFlags |= BK_LEADER;
    follower->bookkeepingFlags |= BK_FOLLOWER;
    follower->leader = leader;
    int leaderMoves = 0;
    int farthest = 0;
    for (int turn = 0; turn < 60; turn++) {
        const Pos before = leader->loc;
        monstersTurn(leader);
        leaderMoves += !samePos(before, leader->loc);
        monstersTurn(follower);
        const int distance = distanceBetween(leader->loc.x, leader->loc.y, follower->loc.x, follower->loc.y);
        // Keeps the worst distance of the 60 turns, so a single straying fails the test even if
        // the follower catches up later.
        farthest = std::max(farthest, distance);
    }
    EXPECT_GT(leaderMoves, 20) << "the leader did roam";
    EXPECT_LE(farthest, 3);
}

// The captor hits for 1 to 3. A captive with 20 hit points survives the hardest blow, while one
// with 3 could die of it (3 - 3 = 0), so what counts is the highest damage and not a likely roll.
TEST_F(MonsterTurnTest, CaptorsStrikeTheirCaptiveOnlyWhileNoBlowCouldKillIt) {
    struct Row {
        const char *name;
        int16_t captiveHitPoints;
        bool strikes;
    };
    const Row rows[] = {
        {"a healthy captive is beaten", 20, true},
        {"a weak captive is left alone", 3, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "#########",
            "#..cg...#",
            "#......@#",
            "#########",
        });
        Creature *captive = placeMonster('c', STATE_WANDERING, "ogre");
        captive->bookkeepingFlags |= BK_CAPTIVE | BK_LEADER;
        captive->currentHP = row.captiveHitPoints;
        captive->info.turnsBetweenRegen = 20000;
        Creature *captor = placeMonster('g', STATE_WANDERING);
        captor->bookkeepingFlags |= BK_FOLLOWER;
        captor->leader = captive;
        captor->info.damage = RandomRange{1, 3, 1};
        // An attack time of 150 serves as the mark of a blow, because ticksUntilTurn is compared
        // with it below. The captor's other turns must therefore not cost 150 as well.
        captor->attackDuration = 150;
        // Seeded after the setup, so both rows enter the captor's turn with the same random
        // numbers, whatever the setup drew.
        seedRandomGenerator(5);
        monstersTurn(captor);
        EXPECT_EQ(captor->ticksUntilTurn == 150, row.strikes);
        if (row.strikes) {
            EXPECT_TRUE(samePos(captor->loc, spot('g'))) << "it strikes from where it stands";
        }
    }
}

// The wait is a third of the movement time in whole numbers: 100 gives 33, 50 gives 16 and 200
// gives 66.
TEST_F(MonsterTurnTest, AMonsterThatDoesNothingActsAgainAfterAThirdOfItsMove) {
    const int16_t durations[] = {100, 50, 200};
    for (int16_t duration : durations) {
        loadLevel({
            "#####",
            "##.##",
            "##b##",
            "#####",
            "    @",
        });
        // Walled in on every side but one, which another monster fills.
        Creature *boxed = placeMonster('b', STATE_WANDERING);
        Creature *neighbour = placeMonster(Pos{2, 1}, STATE_SLEEPING);
        neighbour->info.flags |= BEHAVIOR_IMMOBILE;
        boxed->movementDuration = duration;
        monstersTurn(boxed);
        EXPECT_TRUE(samePos(boxed->loc, spot('b')));
        EXPECT_EQ(boxed->ticksUntilTurn, duration / 3) << "move time " << duration;
    }
}

// The three pay by different clocks: the paralysed monster and the captive their movement time,
// the immobile one its attack time.
TEST_F(MonsterTurnTest, HeldInactiveAndImmobileMonstersPayTheirTime) {
    loadLevel({
        "#########",
        "#a.b.c..#",
        "#......@#",
        "#########",
    });
    Creature *paralysed = placeMonster('a', STATE_HUNTING);
    paralysed->status[STATUS_PARALYZED] = 5;
    paralysed->movementDuration = 120;
    Creature *captive = placeMonster('b', STATE_WANDERING);
    captive->bookkeepingFlags |= BK_CAPTIVE;
    Item *loot = new Item{};
    // ownedItems holds the item for the fixture to free, so the floor list must not keep it too;
    // that is why it is unlinked further down.
    ownedItems.push_back(loot);
    captive->carriedItem = loot;
    Creature *totem = placeMonster('c', STATE_HUNTING);
    totem->info.flags |= BEHAVIOR_IMMOBILE | BEHAVIOR_ALWAYS_HUNTING; // awake whatever it perceives
    totem->attackDuration = 300;

    monstersTurn(paralysed);
    EXPECT_EQ(paralysed->ticksUntilTurn, 120);
    EXPECT_TRUE(samePos(paralysed->loc, spot('a')));
    monstersTurn(captive);
    EXPECT_EQ(captive->ticksUntilTurn, captive->movementDuration);
    EXPECT_EQ(captive->carriedItem, nullptr) << "a captive lets go of what it carried";
    EXPECT_EQ(floorItems->next, loot);
    floorItems->next = nullptr; // the fixture frees the item itself
    monstersTurn(totem);
    EXPECT_EQ(totem->ticksUntilTurn, 300) << "a monster that cannot move spends its turn on magic";
    EXPECT_TRUE(samePos(totem->loc, spot('c')));
    // A turn lost to paralysis still counts as standing still when monstersTurn runs. So in the
    // next test a count of 0 for the paralysed monster means that it was given no turn.
    EXPECT_EQ(paralysed->turnsSpentStationary, 1);
}

// Two player turns of 100 ticks make 200, and a free monster gets 200 / duration turns: 4 at 50, 2
// at 100, 1 at 200. The held ones have a duration of 100 and would get 2 if they were not passed
// over, so their 0 shows the hold and not a slow clock.
TEST_F(MonsterTurnTest, TheirClocksDecideHowOftenMonstersActInAPlayersTurn) {
    loadLevel({
        "##########",
        "#abcdefg.#",
        "#.......@#",
        "##########",
    });
    struct Row {
        char spot;
        int16_t duration;
        void (*hold)(Creature &monst);
        int16_t turnsIn200Ticks;
    };
    const Row rows[] = {
        {'a', 50, nullptr, 4},
        {'b', 100, nullptr, 2},
        {'c', 200, nullptr, 1},
        {'d', 100, [](Creature &m) { m.status[STATUS_PARALYZED] = 20; }, 0},
        {'e', 100, [](Creature &m) { m.status[STATUS_ENTRANCED] = 20; }, 0},
        {'f', 100, [](Creature &m) { m.bookkeepingFlags |= BK_CAPTIVE; }, 0},
        {'g', 100, [](Creature &m) { m.info.flags |= BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED; }, 0},
    };
    std::vector<Creature *> placed;
    for (const Row &row : rows) {
        // Rooted to the spot, each turn it takes shows in its count of turns standing still.
        Creature *monst = placeMonster(row.spot, STATE_HUNTING);
        monst->info.flags |= BEHAVIOR_IMMOBILE;
        // Both times are set alike, so it does not matter which of them a turn is charged at.
        monst->movementDuration = monst->attackDuration = row.duration;
        // The first turn falls due after a full duration, so the slowest monster acts once, at
        // tick 200.
        monst->ticksUntilTurn = row.duration;
        if (row.hold != nullptr) {
            row.hold(*monst);
        }
        placed.push_back(monst);
    }
    for (int turn = 0; turn < 2; turn++) {
        player.ticksUntilTurn = 100;
        playerTurnEnded();
    }
    // placed was filled in the order of rows, so one index serves both.
    for (size_t i = 0; i < placed.size(); i++) {
        EXPECT_EQ(placed[i]->turnsSpentStationary, rows[i].turnsIn200Ticks) << "monster " << rows[i].spot;
    }
}

} // namespace
