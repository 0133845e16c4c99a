// The player's allies on small drawn levels: fighting the enemy beside the
// player and how far from the player an ally goes for one, running when
// badly hurt and coming back once healed, getting off harmful ground first,
// roaming blades, following the scent home, the enemy map an ally blinks
// by, leaving the player's side, captives freed by walls, and the dead ally
// brought back by a resurrection altar.
#include <gtest/gtest.h>

#include <vector>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/allies.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "data/dungeon_feature_ids.h"
#include "data/tile_catalog.h"
#include "dungeon/features.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "monster_fixture.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

namespace {

using monstertest::MonsterLevelTest;

class AllyTest : public MonsterLevelTest {
protected:
    // The leader pointer and BK_FOLLOWER go together to make a follower. A fixed damage of 2 and
    // an accuracy of 100 make its blows predictable, and the very slow regeneration keeps its
    // health where a test puts it. That figure must not be 0: allyFlees treats a creature that
    // does not heal as one that stands its ground.
    Creature *placeAlly(Pos at, const char *name = "monkey") {
        Creature *ally = placeMonster(at, STATE_ALLY, name);
        ally->leader = &player;
        ally->bookkeepingFlags |= BK_FOLLOWER;
        ally->info.accuracy = 100;
        ally->info.damage = RandomRange{2, 2, 1};
        ally->info.turnsBetweenRegen = ally->turnsUntilRegen = 20000;
        return ally;
    }
    Creature *placeAlly(char letter, const char *name = "monkey") { return placeAlly(spot(letter), name); }

    // A hunting enemy that stands still unless a test gives it a turn.
    Creature *placeEnemy(Pos at, const char *name = "goblin") {
        // Accuracy 0 and damage 1 keep the enemy from deciding a fight, so what a test sees comes
        // from the ally's choices.
        Creature *enemy = placeMonster(at, STATE_HUNTING, name);
        enemy->info.damage = RandomRange{1, 1, 1};
        enemy->info.accuracy = 0;
        return enemy;
    }
    Creature *placeEnemy(char letter, const char *name = "goblin") { return placeEnemy(spot(letter), name); }

    // The ally's turns, one per player turn, the scent and maps kept fresh.
    void allyTurns(Creature *ally, int turns) {
        // beginTurn has to come before monstersTurn, or the ally would act on the scent and maps
        // of an earlier player position. Just this ally is given a turn; the enemies on the level
        // are not.
        for (int turn = 0; turn < turns; turn++) {
            beginTurn();
            monstersTurn(ally);
        }
    }

    // A diagonal step counts as one cell, so a creature one row off is as far away as its columns
    // are.
    static int16_t apart(const Creature *a, Pos b) {
        return distanceBetween(a->loc.x, a->loc.y, b.x, b.y);
    }
};

TEST_F(AllyTest, AnAllyFightsTheEnemyBesideThePlayer) {
    loadLevel({
        "############",
        "#..........#",
        "#.@e..a....#",
        "#..........#",
        "############",
    });
    Creature *ally = placeAlly('a');
    Creature *enemy = placeEnemy('e');
    bool struck = false;
    // The ally starts three cells from the enemy: two turns to close in and a third to strike. Six
    // leave some to spare.
    for (int turn = 0; turn < 6 && !struck; turn++) {
        beginTurn();
        monstersTurn(ally);
        // The fixture's monsters start with 20 hit points, so anything lower means a blow has
        // landed.
        struck = enemy->currentHP < 20;
    }
    EXPECT_TRUE(struck) << "the ally closed in and struck; it stands at " << ally->loc.x << ", " << ally->loc.y;
    EXPECT_EQ(apart(ally, enemy->loc), 1);
    EXPECT_EQ(ally->creatureState, STATE_ALLY);
}

// How far from the player an ally goes after an enemy: below 4 cells, below
// 10 when the player has just rested or searched, one more for an enemy
// beside it, anywhere when it is held or the enemy beside it would run it
// down, and anywhere for those that roam freely.
TEST_F(AllyTest, TheReachOfAnAllyFromThePlayer) {
    struct Row {
        const char *what;
        int16_t allyToPlayer;  // the ally stands this many cells east of the player
        bool enemyAdjacent;    // the enemy beside the ally, else two cells east of it
        bool rested;
        bool searched;
        bool seized;
        bool fastHunter;       // the adjacent enemy is faster and hunting
        bool roams;
        bool engages;
    };
    // The rows come in pairs on either side of a limit: 3 and 4 cells, 4 and 5 with an enemy
    // beside it, 9 and 10 after a rest. The last three rows put the ally 12 cells off, past all
    // those limits, so that being held, being hunted by something faster or roaming has to be what
    // lets it engage.
    const Row rows[] = {
        {"three cells away", 3, false, false, false, false, false, false, true},
        {"four cells away", 4, false, false, false, false, false, false, false},
        {"four cells away, enemy beside it", 4, true, false, false, false, false, false, true},
        {"five cells away, enemy beside it", 5, true, false, false, false, false, false, false},
        {"nine cells away, the player rested", 9, false, true, false, false, false, false, true},
        {"ten cells away, the player rested", 10, false, true, false, false, false, false, false},
        {"nine cells away, the player searched", 9, false, false, true, false, false, false, true},
        {"twelve cells away, held", 12, false, false, false, true, false, false, true},
        {"twelve cells away, a faster hunter beside it", 12, true, false, false, false, true, false, true},
        {"twelve cells away, roaming freely", 12, false, false, false, false, false, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        loadLevel({
            "#########################",
            "#.......................#",
            "#.@.....................#",
            "#.......................#",
            "#########################",
        });
        // Set after loadLevel and on each pass, so that neither flag carries over from the row
        // before.
        rogue.justRested = row.rested;
        rogue.justSearched = row.searched;
        // The player stands at (2, 2) and the ally one row up. With diagonals counting as one, the
        // distance is just the difference in columns, so 3 puts the ally at x = 5.
        Creature *ally = placeAlly(Pos{static_cast<int16_t>(2 + row.allyToPlayer), 1});
        // The enemy is on the far side of the ally from the player, so going for it and going back
        // to the player are moves in opposite directions and cannot be confused.
        const Pos enemyAt = {static_cast<int16_t>(ally->loc.x + (row.enemyAdjacent ? 1 : 2)), 1};
        Creature *enemy = placeEnemy(enemyAt);
        if (row.seized) {
            ally->bookkeepingFlags |= BK_SEIZED; // by something out of sight, so that its step is free
        }
        if (row.fastHunter) {
            enemy->movementDuration = 50;
        }
        if (row.roams) {
            ally->bookkeepingFlags |= BK_ROAMS_FREELY;
        }
        const int16_t hpBefore = enemy->currentHP;
        const int16_t distanceBefore = apart(ally, enemy->loc);
        beginTurn();
        monstersTurn(ally);
        // Two cells from the enemy, a step nearer is enough to show intent. Beside it the distance
        // is already 1 and cannot shrink, so the blow itself has to land in this one turn, which
        // leans on the accuracy given by placeAlly.
        const bool wentForIt = enemy->currentHP < hpBefore || apart(ally, enemy->loc) < distanceBefore;
        EXPECT_EQ(wentForIt, row.engages) << "ally at " << ally->loc.x << ", " << ally->loc.y;
    }
}

// An ally at 30 % of its health with the enemy 5 cells away runs when the
// player is much better off (60 < 70) and stands when the player is at 50 %,
// unless it runs at low health by nature.
TEST_F(AllyTest, WhenABadlyHurtAllyRuns) {
    // Each row changes little from the first, so the condition that turns the answer can be read
    // off. The percentages come from the hit points: 6 of 20 is 30 % and 28 of 40 is 70 %.
    struct Row {
        const char *what;
        int16_t allyHP;      // of 20
        int16_t playerHP;    // of 40
        int16_t enemyDistance;
        uint32_t allyFlags;
        int16_t lifespan;
        int16_t maxHP;
        int32_t regeneration;
        bool flees;
    };
    // The ally runs when twice its own percentage is below the player's: 60 < 70 holds and 60 < 50
    // does not. At 35 % that would hold too, 70 < 100, yet it stands, so its own health has a
    // limit between 30 and 35 %. The enemy must also be fewer than 10 cells off. Fleeing by nature
    // lifts the comparison with the player.
    const Row rows[] = {
        {"30 %, the player at 70 %", 6, 28, 5, 0, 0, 20, 20000, true},
        {"30 %, the player at 50 %", 6, 20, 5, 0, 0, 20, 20000, false},
        {"30 %, the player at 50 %, flees by nature", 6, 20, 5, BEHAVIOR_FLEES_AT_LOW_HEALTH, 0, 20, 20000, true},
        {"35 %, the player whole", 7, 40, 5, 0, 0, 20, 20000, false},
        {"the enemy 10 cells away", 6, 40, 10, 0, 0, 20, 20000, false},
        {"the enemy 9 cells away", 6, 40, 9, 0, 0, 20, 20000, true},
        {"it does not heal", 6, 40, 5, 0, 0, 20, 0, false},
        {"its life runs out anyway", 6, 40, 5, 0, 15, 20, 20000, false},
        {"one hit point is all it has", 1, 40, 5, 0, 0, 1, 20000, false},
    };
    // Loaded once for all rows: allyFlees is asked directly and nobody moves, so the level stays
    // as it is.
    loadLevel({
        "##################",
        "#@...............#",
        "#................#",
        "##################",
    });
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A plain local creature, not entered in the level's monsters. Its braces zero all flags
        // and statuses, so a row sets just what it is about.
        Creature ally{};
        ally.loc = Pos{3, 2};
        ally.creatureState = STATE_ALLY;
        ally.leader = &player;
        ally.bookkeepingFlags = BK_FOLLOWER;
        ally.info.maxHP = row.maxHP;
        ally.currentHP = row.allyHP;
        ally.info.flags = row.allyFlags;
        ally.info.turnsBetweenRegen = row.regeneration;
        ally.status[STATUS_LIFESPAN_REMAINING] = row.lifespan;
        Creature enemy{};
        enemy.creatureState = STATE_HUNTING;
        enemy.loc = Pos{static_cast<int16_t>(3 + row.enemyDistance), 2};
        enemy.info.maxHP = enemy.currentHP = 20;
        player.currentHP = row.playerHP;
        EXPECT_EQ(allyFlees(&ally, &enemy), row.flees);
    }
    // At 5 % health this ally is well below the limit, so the missing enemy alone decides the
    // answer.
    Creature ally{};
    ally.info.maxHP = 20;
    ally.currentHP = 1;
    ally.info.turnsBetweenRegen = 20000;
    EXPECT_FALSE(allyFlees(&ally, nullptr)) << "nothing to run from";
}

TEST_F(AllyTest, ABadlyHurtAllyRunsFromTheEnemyAndComesBackOnceHealed) {
    loadLevel({
        "##########################",
        "#........................#",
        "#.@e..a..................#",
        "#........................#",
        "##########################",
    });
    Creature *ally = placeAlly('a');
    Creature *enemy = placeEnemy('e');
    // Twice 20 % is 40, below the player's 100, so allyFlees says run.
    ally->currentHP = 4; // 20 %, and the player is whole
    const int16_t startDistance = apart(ally, enemy->loc);
    // One turn is taken separately so that the flag is read right after the turn in which the ally
    // first runs.
    allyTurns(ally, 1);
    EXPECT_TRUE(rogue.updatedAllySafetyMapThisTurn) << "it runs by the allies' flee map";
    allyTurns(ally, 7);
    EXPECT_EQ(enemy->currentHP, 20) << "it did not fight";
    // The ally starts 3 cells off and has had 8 turns, so it must be at least 8 away. A full 11 is
    // not asked for, because it stops running once the enemy is 10 cells off.
    EXPECT_GE(apart(ally, enemy->loc), startDistance + 5) << "it ran, to " << ally->loc.x << ", " << ally->loc.y;

    // Health is restored by hand, since regeneration is far too slow to do it within the test.
    ally->currentHP = ally->info.maxHP;
    bool struck = false;
    // Thirty turns allow for the whole way back: the ally has to return near the player before an
    // enemy at the player's side is within its reach.
    for (int turn = 0; turn < 30 && !struck; turn++) {
        allyTurns(ally, 1);
        struck = enemy->currentHP < 20;
    }
    EXPECT_TRUE(struck) << "healed, it came back to fight; it stands at " << ally->loc.x << ", " << ally->loc.y;
}

TEST_F(AllyTest, AnAllyInCausticGasGetsOutBeforeFighting) {
    loadLevel({
        "############",
        "#..........#",
        "#.@ea......#",
        "#..........#",
        "############",
    });
    Creature *ally = placeAlly('a');
    Creature *enemy = placeEnemy('e');
    // The cloud covers columns 3 to 5 over the full height of the room, enemy and ally included.
    // From the ally at (4, 2) the nearest clean column is two steps off, hence the two turns
    // below.
    for (int16_t x = 3; x <= 5; x++) {
        for (int16_t y = 1; y <= 3; y++) {
            pmap[x][y].layers[GAS_LAYER] = CAUSTIC_GAS;
            pmap[x][y].volume = 100;
        }
    }
    // Without harmful ground under the ally the checks below would prove nothing, so the test
    // stops here if the gas does not count as such.
    ASSERT_TRUE(cellHasTerrainFlag(ally->loc.x, ally->loc.y, T_DAMAGES));
    allyTurns(ally, 2);
    // The enemy stands next to the ally and could have been struck at once, so its full health
    // shows that leaving the gas came first.
    EXPECT_EQ(enemy->currentHP, 20) << "it did not stop to fight in the gas";
    EXPECT_TRUE(rogue.updatedMapToSafeTerrainThisTurn);
    EXPECT_FALSE(cellHasTerrainFlag(ally->loc.x, ally->loc.y, T_DAMAGES))
        << "it stepped out of the cloud, to " << ally->loc.x << ", " << ally->loc.y;
}

TEST_F(AllyTest, ARoamingBladeWithNoEnemyMillsAboutWhereItIs) {
    // Milling about is random, so a fixed seed keeps the blade's path the same from run to run.
    seedRandomGenerator(5);
    loadLevel({
        "##############################",
        "#@...........................#",
        "#............................#",
        "#...........................b#",
        "##############################",
    });
    Creature *blade = placeAlly('b', "spectral blade");
    // The flag for having given up on the scent is set here so that the test can see it cleared
    // once the blade has roamed.
    blade->bookkeepingFlags |= BK_ROAMS_FREELY | BK_BOUND_TO_LEADER | BK_GIVEN_UP_ON_SCENT;
    const Pos start = blade->loc;
    allyTurns(blade, 10);
    // Ten turns towards the player would have taken it far more than 4 cells from its start;
    // wandering to and fro does not.
    EXPECT_LE(apart(blade, start), 4) << "it stays about where it was";
    EXPECT_FALSE(blade->bookkeepingFlags & BK_GIVEN_UP_ON_SCENT);

    // The contrast: an ally without BK_ROAMS_FREELY starts 27 cells from the player, and being
    // within 19 after ten turns means it spent at least eight of them closing in.
    Creature *follower = placeAlly(Pos{28, 1});
    allyTurns(follower, 10);
    EXPECT_LE(apart(follower, player.loc), 19) << "an ordinary ally heads for the player";
}

TEST_F(AllyTest, AnAllyFollowsThePlayersTrailHomeAndStaysCloseInSight) {
    loadLevel({
        "##########",
        "#........#",
        "#.######.#",
        "#.#    #.#",
        "#.#    #.#",
        "###    #.#",
        "       #.#",
        "       ###",
    });
    // The player walked from the foot of the right column round to the left one.
    walkPlayerTo(Pos{8, 6});
    // A beginTurn follows each step of the walk, so that the scent is laid cell by cell. A jump
    // straight to the end would leave no trail to follow.
    beginTurn();
    for (int16_t y = 5; y >= 1; y--) {
        walkPlayerTo(Pos{8, y});
        beginTurn();
    }
    for (int16_t x = 7; x >= 1; x--) {
        walkPlayerTo(Pos{x, 1});
        beginTurn();
    }
    for (int16_t y = 2; y <= 4; y++) {
        walkPlayerTo(Pos{1, y});
        beginTurn();
    }
    // The ally starts where the walk began, out of the player's sight. The player is only 7 cells
    // away in a straight line, but walls fill the space between, so the trail is the way home.
    Creature *ally = placeAlly(Pos{8, 6});
    // The trail is 5 + 7 + 3 = 15 cells long and the loop stops within 2 of the player, so about
    // 13 turns are needed and 25 is a generous limit.
    for (int turn = 0; turn < 25 && apart(ally, player.loc) > 2; turn++) {
        allyTurns(ally, 1);
    }
    EXPECT_LE(apart(ally, player.loc), 2) << "it came round by the trail, to " << ally->loc.x << ", " << ally->loc.y;
    // Nearness alone could be measured through a wall; being in view shows that the ally has
    // really come round into the player's column.
    EXPECT_TRUE(pmap[ally->loc.x][ally->loc.y].flags & IN_FIELD_OF_VIEW);
    allyTurns(ally, 10);
    EXPECT_LE(apart(ally, player.loc), 3) << "and it stays near";
}

TEST_F(AllyTest, AnAllyWithoutALeaderTakesThePlayer) {
    loadLevel({
        "#######",
        "#@..a.#",
        "#######",
    });
    // placeMonster is used directly because placeAlly would already have set the leader that
    // moveAlly is expected to supply.
    Creature *ally = placeMonster('a', STATE_ALLY, "monkey");
    moveAlly(ally);
    EXPECT_EQ(ally->leader, &player);
    EXPECT_TRUE(ally->bookkeepingFlags & BK_FOLLOWER);
}

// The map an ally with a blinking bolt blinks down toward the enemies by:
// the closest enemy it found is a target, and so is any other no farther
// away; farther ones and what it will not attack are not.
TEST_F(AllyTest, TheEnemyMapLeadsToTheClosestEnemy) {
    loadLevel({
        "####################",
        "#..................#",
        "#.@..a....e.....f..#",
        "#.........g........#",
        "####################",
    });
    Creature *ally = placeAlly('a');
    Creature *closest = placeEnemy('e');
    Creature *asNear = placeEnemy('g');
    Creature *farther = placeEnemy('f');
    // Two cells from the ally, this one is nearer than any enemy, so if it is no target that is
    // because of whose side it is on and not its distance.
    Creature *friendly = placeAlly(Pos{7, 1});
    // Both 'e' and 'g' are five cells away, one of them on a diagonal course. The checks below
    // need to know which of the two was picked.
    ASSERT_EQ(closestEnemyOfAlly(ally), closest);
    ScopedGrid enemyMap;
    allyEnemyMap(ally, closest, enemyMap);
    EXPECT_EQ(enemyMap[closest->loc.x][closest->loc.y], 0) << "the enemy it goes for";
    EXPECT_EQ(enemyMap[asNear->loc.x][asNear->loc.y], 0) << "as near as the closest";
    // 'f' is 11 cells away, farther than the closest enemy at 5. It is an ordinary cell of the
    // map, with a value that counts the way to a real target.
    EXPECT_GT(enemyMap[farther->loc.x][farther->loc.y], 0);
    EXPECT_GT(enemyMap[friendly->loc.x][friendly->loc.y], 0);
    // This cell touches both targets, so it is one step from the bottom.
    EXPECT_EQ(enemyMap[9][2], 1);
    // The value equals the number of steps to the target, five from x = 5 to x = 10, so each step
    // towards it lowers the value by one.
    EXPECT_EQ(enemyMap[ally->loc.x][ally->loc.y], 5) << "downhill all the way from the ally";
}

TEST_F(AllyTest, AnAllyStruckByThePlayerTurnsHostile) {
    loadLevel({
        "#######",
        "#@a...#",
        "#######",
    });
    Creature *ally = placeAlly('a');
    // Set so that the test can see it go: the player's awareness of an ally has to end together
    // with the bond.
    ally->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
    // Called directly, with no blow struck, so just the change of sides is under test.
    unAlly(ally);
    EXPECT_EQ(ally->creatureState, STATE_HUNTING);
    EXPECT_EQ(ally->leader, nullptr);
    // The mask covers both flags, so either one left behind fails the check.
    EXPECT_FALSE(ally->bookkeepingFlags & (BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED));

    Creature *foe = placeEnemy(Pos{4, 1});
    // A hunting monster may follow a leader of its own. unAlly must leave that bond alone, or
    // calling it on an enemy would break up its group.
    foe->leader = ally;
    foe->bookkeepingFlags |= BK_FOLLOWER;
    unAlly(foe);
    EXPECT_EQ(foe->leader, ally) << "only an ally leaves the player's side";
}

TEST_F(AllyTest, ACaptiveInAWallThatGrewAroundItGoesFree) {
    struct Row {
        const char *what;
        bool wall;
        bool captive;
        bool livesInWalls;
        bool freed;
    };
    // The first row meets all three conditions: in a wall, captive, and not at home in walls. Each
    // other row breaks one of them and must leave the monster as it was.
    const Row rows[] = {
        {"a captive shut in a wall", true, true, false, true},
        {"a captive on open floor", false, true, false, false},
        {"a free monster in a wall", true, false, false, false},
        {"a captive that lives in walls", true, true, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        loadLevel({
            "#######",
            "#@.c..#",
            "#######",
        });
        // It starts out wandering, so finding it in STATE_ALLY afterwards can only come from being
        // freed.
        Creature *captive = placeMonster('c', STATE_WANDERING, "ogre");
        if (row.captive) {
            captive->bookkeepingFlags |= BK_CAPTIVE;
        }
        if (row.livesInWalls) {
            captive->info.flags |= BEHAVIOR_LIVES_IN_WALLS;
        }
        if (row.wall) {
            // The wall is written straight into the cell with the monster still standing there,
            // which is the state left when crystal grows over it.
            pmap[captive->loc.x][captive->loc.y].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
        }
        EXPECT_EQ(freeCaptivesEmbeddedAt(captive->loc.x, captive->loc.y), row.freed);
        EXPECT_EQ(captive->creatureState == STATE_ALLY, row.freed);
        // The flag must go exactly when the monster is freed: a captive left alone keeps it, and
        // the free monster must not gain it.
        EXPECT_EQ(static_cast<bool>(captive->bookkeepingFlags & BK_CAPTIVE), row.captive && !row.freed);
        if (row.freed) {
            EXPECT_EQ(captive->leader, &player);
            EXPECT_TRUE(messagePosted("you free the grateful ogre and gain a faithful ally."));
        }
    }
    EXPECT_FALSE(freeCaptivesEmbeddedAt(1, 1)) << "the player is no captive";
}

TEST_F(AllyTest, AResurrectionAltarBringsBackTheDeadAlly) {
    loadLevel({
        "#########",
        "#@......#",
        "#.......#",
        "#########",
    });
    pmap[4][2].layers[DUNGEON_LAYER] = RESURRECTION_ALTAR;
    // With no dead ally waiting the feature must report failure and change nothing, so that the
    // altar can still serve later.
    EXPECT_FALSE(spawnDungeonFeature(4, 2, DF_ALTAR_RESURRECT, true, false)) << "nobody to bring back";
    EXPECT_EQ(pmap[4][2].layers[DUNGEON_LAYER], RESURRECTION_ALTAR) << "so the altar is unspent";

    Creature *ally = placeAlly(Pos{6, 1});
    // Marks the ally as one that can be brought back. The burning and discord given next are there
    // to show that it does not return with the troubles it died with.
    ally->bookkeepingFlags |= BK_RESURRECTABLE;
    ally->status[STATUS_BURNING] = 3;
    ally->status[STATUS_DISCORDANT] = 5;
    killCreature(ally, false);
    // Death moves the creature to the purgatory list instead of destroying it, so the pointer is
    // still good and the same object can return. The rest of the test depends on that, hence the
    // ASSERTs.
    ASSERT_EQ(purgatory->nextCreature, ally);
    ASSERT_FALSE(pmap[6][1].flags & HAS_MONSTER);
    // Something standing on the altar forces the returning ally onto a neighbouring cell; two
    // creatures must not share one.
    Creature *onAltar = placeEnemy(Pos{4, 2});
    onAltar->creatureState = STATE_WANDERING;

    EXPECT_TRUE(spawnDungeonFeature(4, 2, DF_ALTAR_RESURRECT, true, false));
    // It must leave purgatory as it joins the level's monsters, or one creature would be linked
    // into two lists.
    EXPECT_EQ(purgatory->nextCreature, nullptr);
    EXPECT_EQ(firstMonster(), ally) << "at the head of the level's monsters";
    EXPECT_LE(apart(ally, Pos{4, 2}), 1) << "beside the altar";
    EXPECT_FALSE(ally->loc.x == 4 && ally->loc.y == 2) << "not on the occupied altar";
    // The cell flag has to agree with the creature's position, just as it was cleared from (6, 1)
    // at its death.
    EXPECT_TRUE(pmap[ally->loc.x][ally->loc.y].flags & HAS_MONSTER);
    EXPECT_EQ(ally->currentHP, ally->info.maxHP);
    // The marks of dying must be gone, or the ally would come back still counted as on its way
    // out.
    EXPECT_FALSE(ally->bookkeepingFlags & (BK_IS_DYING | BK_IS_FALLING));
    EXPECT_EQ(ally->status[STATUS_BURNING], 0);
    EXPECT_EQ(ally->status[STATUS_DISCORDANT], 0);
    EXPECT_EQ(ally->creatureState, STATE_ALLY);
    EXPECT_EQ(ally->leader, &player);
    // The altar is spent by this use, in contrast to the failed attempt at the start.
    EXPECT_EQ(pmap[4][2].layers[DUNGEON_LAYER], RESURRECTION_ALTAR_SCORCHED);
    EXPECT_TRUE(messagePosted("An old friend emerges from a bloom of sacred light!"));
}

} // namespace
