// One step of a monster and the ways it is chosen: struggling in a web,
// being held, the water that binds an eel, stepping into an enemy, swapping
// places, the passive approach around what a monster avoids, the scent
// trail and its repair, giving up on it, and swarming around an enemy.
#include <gtest/gtest.h>

#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_movement.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "time/safety_maps.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;
using monstertest::teamRulesInPlace;

// Adds nothing to the shared fixture; it gives these step tests a suite name of their own.
class MonsterStepTest : public MonsterLevelTest {};

TEST_F(MonsterStepTest, StuckInAWebItStrugglesTwiceAndBreaksFreeOnTheThirdTry) {
    loadLevel({
        "#######",
        "#.&...#",
        "#....@#",
        "#######",
    });
    Creature *monst = placeMonster(Pos{2, 1}, STATE_HUNTING);
    // The status counts the tries still needed: two struggles bring 3 down to 2 and then 1 with
    // the monster in place, and the third brings it to 0 and lets the step go ahead.
    monst->status[STATUS_STUCK] = 3;
    monst->movementDuration = 120;
    // The loop counter doubles as the expected status after each try, so it runs 2, then 1, and
    // stops before the try that succeeds.
    for (int16_t struggle = 2; struggle >= 1; struggle--) {
        // Cleared before each try so that the 120 seen afterwards was charged by this struggle and
        // is not left over from the one before.
        monst->ticksUntilTurn = 0;
        EXPECT_TRUE(moveMonster(monst, 1, 0)) << "a struggle spends the turn";
        EXPECT_TRUE(samePos(monst->loc, Pos{2, 1}));
        EXPECT_EQ(monst->status[STATUS_STUCK], struggle);
        EXPECT_EQ(monst->ticksUntilTurn, 120);
        EXPECT_EQ(pmap[2][1].layers[SURFACE_LAYER], SPIDERWEB);
    }
    // The status stands at 1 here. The same call that brings it to 0 also carries out the move, so
    // breaking free costs no extra turn.
    EXPECT_TRUE(moveMonster(monst, 1, 0));
    EXPECT_TRUE(samePos(monst->loc, Pos{3, 1})) << "free on the third try, and away";
    EXPECT_EQ(monst->status[STATUS_STUCK], 0);
    EXPECT_EQ(pmap[2][1].layers[SURFACE_LAYER], NOTHING) << "the web is torn";
}

TEST_F(MonsterStepTest, AWebDoesNotHoldTheInvulnerableOrThoseWebsCannotCatch) {
    struct Row {
        const char *name;
        uint32_t flags;
        bool webTorn;
    };
    const Row rows[] = {
        {"invulnerable: walks out, tearing it", BEHAVIOR_INVULNERABLE, true},
        {"cannot be entangled: walks over it", BEHAVIOR_CANNOT_BE_ENTANGLED, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "#######",
            "#.&...#",
            "#....@#",
            "#######",
        });
        Creature *monst = placeMonster(Pos{2, 1}, STATE_HUNTING);
        monst->info.flags |= row.flags;
        // An ordinary monster with this count would spend two turns in place, so moving on the
        // very first call shows that the count did not hold this one.
        monst->status[STATUS_STUCK] = 3;
        EXPECT_TRUE(moveMonster(monst, 1, 0));
        EXPECT_TRUE(samePos(monst->loc, Pos{3, 1}));
        // Looks at the cell just left, not the one entered. Comparing with the row's flag checks
        // both outcomes: the web must be gone in one row and still there in the other.
        EXPECT_EQ(pmap[2][1].layers[SURFACE_LAYER] == NOTHING, row.webTorn);
    }
}

TEST_F(MonsterStepTest, AHeldMonsterStrugglesWhileItsCaptorIsBesideIt) {
    loadLevel({
        "#######",
        "#.ab..#",
        "#....@#",
        "#######",
    });
    Creature *held = placeMonster('a', STATE_ALLY, "ally");
    Creature *bog = placeMonster('b', STATE_HUNTING, "bog monster");
    // A hold is recorded as two separate flags, one on the prey and one on the captor. Both are
    // set by hand here, with the two creatures on neighbouring cells.
    held->bookkeepingFlags |= BK_SEIZED;
    bog->bookkeepingFlags |= BK_SEIZING;
    // The result is true although the monster stays put: it tells that the turn was used, not that
    // the cell changed.
    EXPECT_TRUE(moveMonster(held, -1, 0));
    EXPECT_TRUE(samePos(held->loc, spot('a'))) << "held fast";
    EXPECT_TRUE(held->bookkeepingFlags & BK_SEIZED);

    bog->bookkeepingFlags &= ~BK_SEIZING; // the captor let go
    // The prey still carries its own flag at this point, since only the captor's was cleared. The
    // move has to find that no neighbour is holding it, drop the stale flag and then step, all in
    // one call.
    EXPECT_TRUE(moveMonster(held, -1, 0));
    EXPECT_TRUE(samePos(held->loc, Pos{1, 1}));
    EXPECT_FALSE(held->bookkeepingFlags & BK_SEIZED);

    bog->bookkeepingFlags |= BK_SEIZING; // moving away lets go of one's own hold
    EXPECT_TRUE(moveMonster(bog, 1, 0));
    EXPECT_FALSE(bog->bookkeepingFlags & BK_SEIZING);
}

TEST_F(MonsterStepTest, AnEelNeverLeavesTheWater) {
    loadLevel({
        "#######",
        "#.~~..#",
        "#....@#",
        "#######",
    });
    Creature *eel = placeEel(Pos{2, 1});
    // Unlike a failed struggle, a refused step returns false. Both the cell to the left and the
    // one below are dry floor, while the cell to the right is water and is accepted further down.
    EXPECT_FALSE(moveMonster(eel, -1, 0)) << "the shore refuses it";
    EXPECT_FALSE(moveMonster(eel, 0, 1));
    EXPECT_TRUE(samePos(eel->loc, Pos{2, 1}));
    EXPECT_TRUE(moveMonster(eel, 1, 0));
    EXPECT_TRUE(samePos(eel->loc, Pos{3, 1}));
}

TEST_F(MonsterStepTest, SteppingIntoAnEnemyAttacksAndBringsAHiddenBiterUp) {
    struct Row {
        const char *name;
        uint32_t abilities;
        uint32_t bookkeeping;
        bool surfaces;
    };
    const Row rows[] = {
        {"an eel surfaces to bite", 0, 0, true},
        {"a seizer stays under until it has hold of something", ABILITY_SEIZES, 0, false},
        {"a seizer already holding surfaces", ABILITY_SEIZES, BK_SEIZING, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "#######",
            "#.~~..#",
            "#....@#",
            "#######",
        });
        walkPlayerTo(Pos{3, 1}); // swimming: an eel bites only in the water
        Creature *eel = placeEel(Pos{2, 1});
        eel->info.abilityFlags |= row.abilities;
        eel->bookkeepingFlags |= BK_SUBMERGED | row.bookkeeping;
        // A value set just for this test, so that finding 140 ticks afterwards shows the turn was
        // charged as an attack and not as a move.
        eel->attackDuration = 140;
        EXPECT_TRUE(moveMonster(eel, 1, 0));
        EXPECT_TRUE(samePos(eel->loc, Pos{2, 1})) << "it strikes from where it is";
        EXPECT_EQ(eel->ticksUntilTurn, 140);
        // The negation turns the masked bits into a plain bool, true when the eel is no longer
        // submerged, so that it can be compared with the row's expectation.
        EXPECT_EQ(!(eel->bookkeepingFlags & BK_SUBMERGED), row.surfaces);
    }
}

TEST_F(MonsterStepTest, WhoMaySwapPlacesWithWhom) {
    loadLevel({
        "#########",
        "#.......#",
        "#......@#",
        "#########",
    });
    Creature *leader = placeMonster(Pos{2, 1}, STATE_HUNTING, "leader");
    Creature *follower = placeMonster(Pos{3, 1}, STATE_HUNTING, "follower");
    // The bond is kept in three places: the follower's pointer, the follower's flag and the
    // leader's flag. The test sets all of them by hand so that the pair is consistent.
    follower->leader = leader;
    follower->bookkeepingFlags |= BK_FOLLOWER;
    leader->bookkeepingFlags |= BK_LEADER;

    EXPECT_TRUE(canPass(leader, follower)) << "a leader passes its follower";
    EXPECT_FALSE(canPass(follower, leader)) << "but not the other way round";
    EXPECT_FALSE(canPass(leader, &player));

    struct Row {
        const char *name;
        void (*hinder)(Creature &blocker);
    };
    const Row hindrances[] = {
        {"confused", [](Creature &c) { c.status[STATUS_CONFUSED] = 3; }},
        {"stuck", [](Creature &c) { c.status[STATUS_STUCK] = 3; }},
        {"paralysed", [](Creature &c) { c.status[STATUS_PARALYZED] = 3; }},
        {"entranced", [](Creature &c) { c.status[STATUS_ENTRANCED] = 3; }},
        {"captive", [](Creature &c) { c.bookkeepingFlags |= BK_CAPTIVE; }},
        {"absorbing a corpse", [](Creature &c) { c.bookkeepingFlags |= BK_ABSORBING; }},
        {"immobile", [](Creature &c) { c.info.flags |= BEHAVIOR_IMMOBILE; }},
        {"an ally of the player", [](Creature &c) { c.creatureState = STATE_ALLY; }},
    };
    for (const Row &row : hindrances) {
        // The whole creature is copied and put back after each row, so that each hindrance is
        // tried alone. Without that, the confusion of the first row would still be there and could
        // make every later row pass for the wrong reason.
        const Creature saved = *follower;
        row.hinder(*follower);
        EXPECT_FALSE(canPass(leader, follower)) << "not past a follower that is " << row.name;
        *follower = saved;
    }
    leader->status[STATUS_ENTRANCED] = 3;
    EXPECT_FALSE(canPass(leader, follower)) << "an entranced mover goes where it is sent";
    // Has to be cleared before the swap below, which needs a leader that is free to pass.
    leader->status[STATUS_ENTRANCED] = 0;

    // The swap itself.
    EXPECT_TRUE(moveMonster(leader, 1, 0));
    EXPECT_TRUE(samePos(leader->loc, Pos{3, 1}));
    EXPECT_TRUE(samePos(follower->loc, Pos{2, 1}));
    // Both cells must still be marked as occupied. A swap that cleared a creature's old cell after
    // the other had been entered there would leave a monster the map does not know about.
    EXPECT_TRUE(pmap[2][1].flags & HAS_MONSTER);
    EXPECT_TRUE(pmap[3][1].flags & HAS_MONSTER);
    EXPECT_EQ(leader->ticksUntilTurn, leader->movementDuration);
}

TEST_F(MonsterStepTest, TeammatesSwapOnlyWhenTheBlockerHasFewerHitPoints) {
    if (!teamRulesInPlace()) {
        GTEST_SKIP() << "needs the team rules of the awareness module";
    }
    struct Row {
        int16_t moverHP, blockerHP;
        bool swaps;
    };
    // The comparison is strict: 20 against 10 swaps, but 20 against 20 does not, so two equals
    // cannot keep trading places.
    const Row rows[] = {{20, 10, true}, {20, 20, false}, {10, 20, false}};
    for (const Row &row : rows) {
        loadLevel({
            "#########",
            "#l......#",
            "#......@#",
            "#########",
        });
        Creature *leader = placeMonster('l', STATE_HUNTING, "leader");
        Creature *mover = placeMonster(Pos{3, 1}, STATE_HUNTING, "mover");
        Creature *blocker = placeMonster(Pos{4, 1}, STATE_HUNTING, "blocker");
        // Both follow the same third monster, so neither leads the other and the rule that lets a
        // leader pass its follower cannot decide the outcome.
        for (Creature *member : {mover, blocker}) {
            member->leader = leader;
            member->bookkeepingFlags |= BK_FOLLOWER;
        }
        mover->currentHP = row.moverHP;
        blocker->currentHP = row.blockerHP;
        EXPECT_EQ(canPass(mover, blocker), row.swaps) << row.moverHP << " against " << row.blockerHP;
        // When the pass is refused the step fails outright and returns false: the mover neither
        // changes cells nor spends its turn on the teammate in its way.
        EXPECT_EQ(moveMonster(mover, 1, 0), row.swaps);
        EXPECT_EQ(samePos(mover->loc, Pos{4, 1}), row.swaps);
    }
}

TEST_F(MonsterStepTest, ABlockerThatWouldRefuseTheMoversCellStandsAsideInstead) {
    loadLevel({
        "#########",
        "#.~~....#",
        "#......@#",
        "#########",
    });
    // The leader stands in water; its follower, who fears water, is swapped out.
    Creature *leader = placeMonster(Pos{3, 1}, STATE_HUNTING, "naga");
    leader->info.flags |= BEHAVIOR_AT_HOME_IN_WATER;
    Creature *follower = placeMonster(Pos{4, 1}, STATE_HUNTING, "goblin");
    follower->leader = leader;
    follower->bookkeepingFlags |= BK_FOLLOWER;
    // Guards the premise. If the follower did not mind the water at 3, 1, a plain swap would be
    // correct and the checks below would prove nothing.
    ASSERT_TRUE(monsterAvoids(follower, 3, 1));
    EXPECT_TRUE(moveMonster(leader, 1, 0));
    EXPECT_TRUE(samePos(leader->loc, Pos{4, 1}));
    EXPECT_FALSE(cellHasTerrainFlag(follower->loc.x, follower->loc.y, T_DEEP_WATER))
        << "not into the water, at " << follower->loc.x << ", " << follower->loc.y;
    // The occupancy marks must agree with where the follower really ended up. The leader's old
    // cell stays empty, because the leader left it and the follower did not take it.
    EXPECT_TRUE(pmap[follower->loc.x][follower->loc.y].flags & HAS_MONSTER);
    EXPECT_FALSE(pmap[3][1].flags & HAS_MONSTER);
}

TEST_F(MonsterStepTest, ThePassiveApproachGoesAroundWhatTheMonsterAvoids) {
    loadLevel({
        "#########",
        "#.......#",
        "#m%....@#",
        "#.......#",
        "#########",
    });
    Creature *monst = placeMonster('m', STATE_HUNTING);
    // The target lies four columns to the right in the same row, so the direct step would be onto
    // 2, 2, which is lava. Either diagonal, to 2, 1 or 2, 3, gains the same column, and the test
    // accepts both.
    EXPECT_TRUE(moveMonsterPassivelyTowards(monst, Pos{5, 2}, true));
    EXPECT_EQ(monst->loc.x, 2) << "one column closer";
    EXPECT_NE(monst->loc.y, 2) << "but not into the lava";
    EXPECT_FALSE(moveMonsterPassivelyTowards(monst, monst->loc, true)) << "already there";
}

TEST_F(MonsterStepTest, AnUnwillingMonsterDoesNotStepOntoThePlayer) {
    loadLevel({
        "#######",
        "#.m@..#",
        "#.....#",
        "#######",
    });
    Creature *monst = placeMonster('m', STATE_HUNTING);
    monst->attackDuration = 150;
    // The last argument says whether the monster is willing to attack. The player is straight to
    // the right, so there is no second axis to try instead, and the call returns false without
    // moving.
    EXPECT_FALSE(moveMonsterPassivelyTowards(monst, player.loc, false));
    EXPECT_TRUE(samePos(monst->loc, spot('m'))) << "beside the target on a line: it stays";
    EXPECT_TRUE(moveMonsterPassivelyTowards(monst, player.loc, true));
    EXPECT_EQ(monst->ticksUntilTurn, 150) << "the willing one attacks";
}

TEST_F(MonsterStepTest, TheScentIsRepairedOnceBeforeTheTrailIsGivenUp) {
    loadLevel({
        "#########",
        "#.......#",
        "#.......#",
        "#...m...#",
        "#.......#",
        "#......@#",
        "#########",
    });
    Creature *hunter = placeMonster('m', STATE_HUNTING);
    fillGrid(scentMap, 0);
    scentMap[4][3] = 100; // its own cell
    scentMap[4][1] = 200; // two steps up, past a gap in the trail
    // At first no neighbour beats the monster's own 100, because the cell between holds 0. The
    // repair gives that cell 200 - 1 = 199, and a second look then finds it fresher and points up.
    EXPECT_EQ(scentDirection(hunter), UP) << "the gap is filled from beyond it";
    EXPECT_EQ(scentAt(Pos{4, 2}), 199);

    fillGrid(scentMap, 0);
    scentMap[4][3] = 100;
    EXPECT_EQ(scentDirection(hunter), NO_DIRECTION) << "nothing fresher within two steps";
    // The repair runs here too, but the best value it can draw on is the monster's own 100. The
    // neighbours become 99, still staler than its own cell, so the second look fails as well.
    EXPECT_EQ(scentAt(Pos{4, 2}), 99) << "the neighbours take one less than their best neighbour";
    EXPECT_EQ(scentAt(Pos{4, 1}), 0) << "two steps away is not touched";
    EXPECT_TRUE(isLocalScentMaximum(4, 3));
}

TEST_F(MonsterStepTest, ScentIsNeverTakenThroughAWallOrPastABlockedCorner) {
    loadLevel({
        "#######",
        "#m#...#",
        "##....#",
        "#....@#",
        "#######",
    });
    Creature *hunter = placeMonster('m', STATE_HUNTING);
    fillGrid(scentMap, 0);
    scentMap[1][1] = 10;
    scentMap[2][1] = 500; // a wall
    scentMap[2][2] = 400; // the diagonal past two wall corners
    // Both larger values are out of reach, one inside a wall and one across a diagonal with walls
    // on both sides, so the monster's own 10 counts as the highest there is.
    EXPECT_EQ(scentDirection(hunter), NO_DIRECTION);
    EXPECT_TRUE(isLocalScentMaximum(1, 1));
}

TEST_F(MonsterStepTest, AHunterAtTheEndOfACrossedOutTrailGivesUp) {
    struct Row {
        const char *name;
        uint32_t flags;
        CreatureState after;
        bool givenUp;
    };
    const Row rows[] = {
        {"an ordinary hunter starts to wander", 0, STATE_WANDERING, false},
        {"a relentless one goes straight for the player", BEHAVIOR_ALWAYS_HUNTING, STATE_HUNTING, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "##########",
            "#........#",
            "#..m.....#",
            "#.......@#",
            "##########",
        });
        // With the same value everywhere, no neighbour is fresher than the hunter's own cell, so
        // the trail is at its end from the first turn.
        fillGrid(scentMap, 0);
        Creature *hunter = placeMonster('m', STATE_HUNTING);
        hunter->info.flags |= row.flags;
        // Runs a whole turn instead of a single step, because giving up is decided while the
        // monster chooses what to do.
        monstersTurn(hunter);
        EXPECT_EQ(hunter->creatureState, row.after);
        EXPECT_EQ((hunter->bookkeepingFlags & BK_GIVEN_UP_ON_SCENT) != 0, row.givenUp);
        if (row.givenUp) {
            EXPECT_EQ(hunter->loc.x, 4) << "a step toward the player";
        }
    }
}

TEST_F(MonsterStepTest, AMonsterSidestepsToLetATeammateAtItsEnemy) {
    if (!teamRulesInPlace()) {
        GTEST_SKIP() << "needs the team rules of the awareness module";
    }
    loadLevel({
        "#######",
        "#..@..#",
        "#.....#",
        "###b###",
        "###.###",
        "#######",
    });
    // a stands below the player, b behind it in a corridor with no way of its own to the player.
    Creature *leader = placeMonster(Pos{3, 2}, STATE_HUNTING, "a");
    Creature *behind = placeMonster('b', STATE_HUNTING, "b");
    behind->leader = leader;
    behind->bookkeepingFlags |= BK_FOLLOWER;
    leader->bookkeepingFlags |= BK_LEADER;
    // A fixed seed makes the run repeatable. The checks below still accept either side, 2, 2 or 4,
    // 2.
    seedRandomGenerator(2);
    const int16_t dir = monsterSwarmDirection(leader, &player);
    // Stops the test here on failure, since the result is used as an index into the direction
    // table next.
    ASSERT_NE(dir, NO_DIRECTION);
    const Pos to = {static_cast<int16_t>(3 + nbDirs[dir][0]), static_cast<int16_t>(2 + nbDirs[dir][1])};
    EXPECT_EQ(to.y, 2) << "a free cell beside the player";
    // A diagonal neighbour counts as distance 1, so the monster can still strike the player from
    // the cell it moves to.
    EXPECT_EQ(distanceBetween(to.x, to.y, player.loc.x, player.loc.y), 1);

    behind->status[STATUS_PARALYZED] = 5; // nobody waiting: no need to make room
    EXPECT_EQ(monsterSwarmDirection(leader, &player), NO_DIRECTION);
}

TEST_F(MonsterStepTest, OnlyTheFreeSwarm) {
    loadLevel({"#####", "#.@.#", "#####"});
    // Zeroed and never placed on the map. It serves as the eligible baseline, and each row below
    // changes one thing in a fresh copy of it.
    Creature monst{};
    monst.creatureState = STATE_HUNTING;
    EXPECT_TRUE(creatureEligibleForSwarming(&monst));
    EXPECT_TRUE(creatureEligibleForSwarming(&player));
    struct Row {
        const char *name;
        void (*change)(Creature &c);
    };
    const Row rows[] = {
        {"wandering", [](Creature &c) { c.creatureState = STATE_WANDERING; }},
        {"immobile", [](Creature &c) { c.info.flags |= BEHAVIOR_IMMOBILE; }},
        {"keeps its distance", [](Creature &c) { c.info.flags |= BEHAVIOR_KEEPS_DISTANCE; }},
        {"frightened", [](Creature &c) { c.status[STATUS_FRIGHTENED] = 4; }},
        {"about to expire", [](Creature &c) { c.status[STATUS_LIFESPAN_REMAINING] = 1; }},
        {"holding prey", [](Creature &c) { c.bookkeepingFlags |= BK_SEIZING; }},
    };
    for (const Row &row : rows) {
        Creature changed = monst;
        row.change(changed);
        EXPECT_FALSE(creatureEligibleForSwarming(&changed)) << row.name;
    }
    Creature lasting = monst;
    // Marks the boundary: a remaining lifespan of 1 rules a creature out, 2 does not, and neither
    // does the 0 of the baseline.
    lasting.status[STATUS_LIFESPAN_REMAINING] = 2;
    EXPECT_TRUE(creatureEligibleForSwarming(&lasting));
}

} // namespace
