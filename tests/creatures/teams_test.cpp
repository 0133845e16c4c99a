// Who stands with whom: teammates, enemies, willingness to attack, futile
// attacks, and the straight-line tests of who can reach or strike whom.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "creatures/awareness.h"
#include "creatures/monsters.h"
#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;

// One row: how to arrange the pair (the player may stand in for either),
// and the answer.
struct PairCase {
    const char *name;
    // Takes references to the pointers, so a row can do more than change the copies: it can put
    // the player in a place (x = &player) or make both the same creature (y = x).
    std::function<void(Creature *&first, Creature *&second)> arrange;
    bool expected;
};

// Gives the tests two plain monsters on dry floor, a at (2, 1) and b at (3, 1), with a pool at
// columns 4 to 6 of rows 2 and 3. The four table tests share expectAnswers, which asks its
// question once per row, first towards second. The path tests use live creatures on the map
// instead.
class Teams : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "###########",
            "#@........#",
            "#...~~~...#",
            "#...~~~...#",
            "###########",
        });
        seeEverything();
        a = monster(2, 1, "a");
        b = monster(3, 1, "b");
    }

    // Each row arranges copies of a and b (the player may stand in for
    // either) and asks the question of the pair; the player's entrancement,
    // which a row may set, is lifted after it.
    void expectAnswers(const std::vector<PairCase> &cases, bool (*question)(const Creature *, const Creature *)) {
        for (const PairCase &c : cases) {
            SCOPED_TRACE(c.name);
            // Fresh copies for each row, so flags, status and leaders given to them by one row do
            // not reach the next. A leader pointer may name the other copy, as both live until the
            // row ends.
            Creature first = *a;
            Creature second = *b;
            Creature *x = &first;
            Creature *y = &second;
            c.arrange(x, y);
            // The order of the pair matters, as willingness is not symmetric: an ally leaves an
            // entranced monster alone, while an entranced monster goes for an ally.
            EXPECT_EQ(question(x, y), c.expected);
            player.status[STATUS_ENTRANCED] = 0;
        }
    }

    Creature *a = nullptr;
    Creature *b = nullptr;
};

// Moves a monster and its HAS_MONSTER mark together, so the map and loc agree. The old mark goes
// first, while loc still tells where it is. The cell is not checked for water; callers pass (5, 2)
// and (6, 3), both in the pool.
void swimAt(Creature *monst, int16_t x, int16_t y) {
    pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
    monst->loc = Pos{x, y};
    pmap[x][y].flags |= HAS_MONSTER;
}

// Turns the given creature itself into an eel at (5, 2) and hands the same pointer back. Rows that
// need a swimmer put it at (6, 3), a diagonal step away.
Creature *makeEel(Creature *monst) {
    monst->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_AT_HOME_IN_WATER | BEHAVIOR_SUBMERGES;
    swimAt(monst, 5, 2);
    return monst;
}

// Following needs the flag as well as the leader pointer: naming a leader without the flag is not
// enough, and two followers without a leader share nothing. The tie holds whichever of the pair is
// asked first.
TEST_F(Teams, TeammatesAreLeadersFollowersThePlayerAndAllies) {
    const std::vector<PairCase> cases = {
        {"strangers", [](Creature *&, Creature *&) {}, false},
        {"a follows b", [](Creature *&x, Creature *&y) { x->bookkeepingFlags |= BK_FOLLOWER; x->leader = y; }, true},
        {"b follows a", [](Creature *&x, Creature *&y) { y->bookkeepingFlags |= BK_FOLLOWER; y->leader = x; }, true},
        {"a names b its leader but does not follow",
         [](Creature *&x, Creature *&y) { x->leader = y; }, false},
        {"an ally and the player", [](Creature *&x, Creature *&y) { x->creatureState = STATE_ALLY; y = &player; }, true},
        {"the player and an ally", [](Creature *&x, Creature *&y) { x = &player; y->creatureState = STATE_ALLY; }, true},
        {"two allies",
         [](Creature *&x, Creature *&y) { x->creatureState = y->creatureState = STATE_ALLY; }, true},
        {"the player and a monster", [](Creature *&x, Creature *&) { x = &player; }, false},
        {"followers of one leader",
         [](Creature *&x, Creature *&y) {
             // The shared leader is a third creature, here the player, so neither of the pair
             // leads the other.
             x->bookkeepingFlags |= BK_FOLLOWER;
             y->bookkeepingFlags |= BK_FOLLOWER;
             x->leader = y->leader = &player;
         },
         true},
        {"followers of different leaders",
         [](Creature *&x, Creature *&y) {
             x->bookkeepingFlags |= BK_FOLLOWER;
             y->bookkeepingFlags |= BK_FOLLOWER;
             x->leader = &player;
             y->leader = x;
         },
         true}, // y follows x itself
        {"followers without a leader",
         [](Creature *&x, Creature *&y) { x->bookkeepingFlags |= BK_FOLLOWER; y->bookkeepingFlags |= BK_FOLLOWER; },
         false},
    };
    expectAnswers(cases, monstersAreTeammates);
}

// Shows which rule wins when several apply. Captivity ends enmity even under discord, and a
// creature is no enemy of itself. The water rule makes an eel the enemy of a swimmer of its own
// side, but not of a monster that stays on the shore, levitates or is at home in water.
TEST_F(Teams, EnemiesAreTheSidesExceptCaptivesDiscordAndTheWater) {
    const std::vector<PairCase> cases = {
        {"two monsters", [](Creature *&, Creature *&) {}, false},
        {"the player and a monster", [](Creature *&x, Creature *&) { x = &player; }, true},
        {"an ally and a monster", [](Creature *&x, Creature *&) { x->creatureState = STATE_ALLY; }, true},
        {"two allies", [](Creature *&x, Creature *&y) { x->creatureState = y->creatureState = STATE_ALLY; }, false},
        {"a captive and the player",
         [](Creature *&x, Creature *&y) { x = &player; y->bookkeepingFlags |= BK_CAPTIVE; }, false},
        {"the player and a captive, asked the other way",
         [](Creature *&x, Creature *&y) { x->bookkeepingFlags |= BK_CAPTIVE; y = &player; }, false},
        {"a discordant captive", [](Creature *&x, Creature *&y) {
             x->bookkeepingFlags |= BK_CAPTIVE;
             x->status[STATUS_DISCORDANT] = 5;
             y = &player;
         },
         false},
        {"itself", [](Creature *&x, Creature *&y) { y = x; x->status[STATUS_DISCORDANT] = 5; }, false},
        {"discord sets monsters against each other",
         [](Creature *&, Creature *&y) { y->status[STATUS_DISCORDANT] = 5; }, true},
        {"an eel and a swimming ally of the player",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             y->creatureState = STATE_ALLY;
             swimAt(y, 6, 3);
         },
         true},
        {"an eel and a swimming monster of its own side",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             swimAt(y, 6, 3);
         },
         true},
        {"a swimmer and an eel, asked the other way",
         [](Creature *&x, Creature *&y) {
             swimAt(x, 6, 3);
             makeEel(y);
         },
         true},
        {"an eel and an ally on the shore",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             y->creatureState = STATE_ALLY;
         },
         true}, // enemies by side alone
        {"an eel and a monster on the shore", [](Creature *&x, Creature *&) { makeEel(x); }, false},
        {"an eel and a levitating monster over the water",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             swimAt(y, 6, 3);
             // Same cell as the swimmer above, but a levitating creature is not in the water, so
             // the answer turns to false.
             y->status[STATUS_LEVITATING] = 10;
         },
         false},
        {"an eel and a monster at home in water",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             swimAt(y, 6, 3);
             y->info.flags |= BEHAVIOR_AT_HOME_IN_WATER;
         },
         false},
    };
    expectAnswers(cases, monstersAreEnemies);
}

// Asks whether the first would strike the second, which is not the same as enmity. Confusion or
// discord turns a monster on its kin, and entrancement turns it on another monster. A dying target
// or the attacker itself is refused, and so is a captive, except by the entranced player.
TEST_F(Teams, WillingnessToAttack) {
    const std::vector<PairCase> cases = {
        {"a monster and the player", [](Creature *&x, Creature *&y) { (void)x; y = &player; }, true},
        {"the player and a monster", [](Creature *&x, Creature *&) { x = &player; }, true},
        {"two monsters", [](Creature *&, Creature *&) {}, false},
        {"itself", [](Creature *&x, Creature *&y) { y = x; x->status[STATUS_CONFUSED] = 5; }, false},
        {"a dying defender", [](Creature *&x, Creature *&y) { x = &player; y->bookkeepingFlags |= BK_IS_DYING; }, false},
        {"the player and an ally",
         [](Creature *&x, Creature *&y) { x = &player; y->creatureState = STATE_ALLY; y->status[STATUS_DISCORDANT] = 5; },
         false},
        {"an entranced monster and another monster",
         [](Creature *&x, Creature *&) { x->status[STATUS_ENTRANCED] = 5; }, true},
        {"an entranced monster and an ally",
         [](Creature *&x, Creature *&y) { x->status[STATUS_ENTRANCED] = 5; y->creatureState = STATE_ALLY; }, true},
        {"an entranced ally and another ally",
         [](Creature *&x, Creature *&y) {
             x->creatureState = y->creatureState = STATE_ALLY;
             x->status[STATUS_ENTRANCED] = 5;
         },
         false},
        {"an entranced player and a captive",
         [](Creature *&x, Creature *&y) {
             x = &player;
             // Entrancement is the one difference from the later row of the player and a shackled
             // captive, which gives false.
             player.status[STATUS_ENTRANCED] = 5;
             y->bookkeepingFlags |= BK_CAPTIVE;
         },
         true},
        {"an ally and an entranced monster",
         [](Creature *&x, Creature *&y) { x->creatureState = STATE_ALLY; y->status[STATUS_ENTRANCED] = 5; }, false},
        {"the player and an entranced monster",
         [](Creature *&x, Creature *&y) { x = &player; y->status[STATUS_ENTRANCED] = 5; }, true},
        {"a monster and a shackled captive",
         [](Creature *&x, Creature *&y) { x->status[STATUS_CONFUSED] = 5; y->bookkeepingFlags |= BK_CAPTIVE; }, false},
        {"the player and a shackled captive",
         [](Creature *&x, Creature *&y) { x = &player; y->bookkeepingFlags |= BK_CAPTIVE; }, false},
        {"an ally and a discordant captive",
         [](Creature *&x, Creature *&y) {
             x->creatureState = STATE_ALLY;
             y->bookkeepingFlags |= BK_CAPTIVE;
             // Discord can lead to an attack between monsters, but here the shackles win over it.
             y->status[STATUS_DISCORDANT] = 5;
         },
         false},
        {"a discordant monster and its kin", [](Creature *&x, Creature *&) { x->status[STATUS_DISCORDANT] = 5; }, true},
        {"a monster and a discordant leader",
         [](Creature *&x, Creature *&y) {
             x->bookkeepingFlags |= BK_FOLLOWER;
             x->leader = y;
             // Following makes the pair teammates, and the leader's discord overrides that.
             y->status[STATUS_DISCORDANT] = 5;
         },
         true},
        {"a confused monster and its kin", [](Creature *&x, Creature *&) { x->status[STATUS_CONFUSED] = 5; }, true},
        {"an ally and a monster", [](Creature *&x, Creature *&) { x->creatureState = STATE_ALLY; }, true},
        {"an eel and its swimming leader",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             swimAt(y, 6, 3);
             // The water rule alone would make the swimmer an enemy; the tie to its leader keeps
             // the eel from striking.
             x->bookkeepingFlags |= BK_FOLLOWER;
             x->leader = y;
         },
         false}, // enemies by the water, but teammates
    };
    expectAnswers(cases, monsterWillAttackTarget);
}

// The cell (0, 1) is part of the outer wall, so a blow at a defender there is futile unless the
// defender lives in walls. Invulnerability makes a monster's blow futile but not the player's,
// while the wall stops the player as well.
TEST_F(Teams, FutileAttacks) {
    const std::vector<PairCase> cases = {
        {"an ordinary blow", [](Creature *&, Creature *&) {}, false},
        {"a defender inside a wall",
         [](Creature *&, Creature *&y) { y->loc = Pos{0, 1}; }, true},
        {"a turret in its wall",
         [](Creature *&, Creature *&y) { y->loc = Pos{0, 1}; y->info.flags |= BEHAVIOR_LIVES_IN_WALLS; }, false},
        {"the player against an invulnerable monster",
         [](Creature *&x, Creature *&y) { x = &player; y->info.flags |= BEHAVIOR_INVULNERABLE; }, false},
        {"the player against a wall-bound defender", [](Creature *&x, Creature *&y) { x = &player; y->loc = Pos{0, 1}; },
         true},
        {"a monster against an invulnerable one",
         [](Creature *&, Creature *&y) { y->info.flags |= BEHAVIOR_INVULNERABLE; }, true},
        {"an eel against a levitating defender",
         [](Creature *&x, Creature *&y) { makeEel(x); y->status[STATUS_LEVITATING] = 10; }, true},
        {"a levitating eel against a levitating defender",
         [](Creature *&x, Creature *&y) {
             makeEel(x);
             // With the attacker levitating too, the eel is no longer kept from a flyer, and the
             // answer turns to false.
             x->status[STATUS_LEVITATING] = 10;
             y->status[STATUS_LEVITATING] = 10;
         },
         false},
        {"weapons against the weapon-immune",
         [](Creature *&, Creature *&y) { y->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS; }, true},
        {"poison against the weapon-immune",
         [](Creature *&x, Creature *&y) {
             // Poison gives the attacker something besides the weapon's blow, so immunity to
             // weapons does not make the attack futile.
             x->info.abilityFlags |= ABILITY_POISONS;
             y->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS;
         },
         false},
    };
    expectAnswers(cases, attackWouldBeFutile);
}

// openPathBetween takes coordinates and no shooter, so whoever stands on the start cell counts as
// one. The path is open when the bolt first meets something at the target cell, be it wall or
// creature. An empty cell such as (9, 3) gives false, since the bolt goes on to the wall at (10,
// 3).
TEST_F(Teams, OpenPathsStopAtWallsAndAtCreaturesTheShooterSees) {
    EXPECT_TRUE(openPathBetween(1, 3, 10, 3)) << "nothing between, the wall takes the bolt";
    EXPECT_FALSE(openPathBetween(1, 3, 9, 3)) << "an empty target: the bolt flies past it";
    EXPECT_TRUE(openPathBetween(1, 1, 2, 1)) << "neighbours, the target occupied";
    EXPECT_FALSE(openPathBetween(1, 1, 3, 1)) << "a stands between";

    Creature *blocker = monster(5, 3, "blocker");
    EXPECT_FALSE(openPathBetween(1, 3, 10, 3)) << "a creature in the way takes the bolt";
    blocker->bookkeepingFlags |= BK_SUBMERGED;
    EXPECT_TRUE(openPathBetween(1, 3, 10, 3)) << "a submerged one does not";
    // Brought back to the surface, so that invisibility alone is tested next.
    blocker->bookkeepingFlags &= ~BK_SUBMERGED;
    blocker->status[STATUS_INVISIBLE] = 1000;
    EXPECT_TRUE(openPathBetween(1, 3, 10, 3)) << "an invisible one is passed by a bolt from nobody";
    // The start cell is now occupied, so the blocker is judged as this creature perceives it. The
    // invisible blocker is its leader, and the path that was open with nobody there is closed.
    Creature *shooter = monster(1, 3, "shooter");
    shooter->bookkeepingFlags |= BK_FOLLOWER;
    shooter->leader = blocker;
    EXPECT_FALSE(openPathBetween(1, 3, 10, 3)) << "but its teammate knows it is there";
}

// The lava at (5, 1) lies on the line from (3, 1) to (8, 1). The walk to (5, 1) itself passes just
// (4, 1) before its end, so a true answer does not mean that the walker can stand on the target;
// callers have to judge that cell themselves.
TEST_F(Teams, TraversiblePathsAvoidWhatTheWalkerAvoids) {
    pmap[5][1].layers[LIQUID_LAYER] = LAVA;
    Creature *walker = monster(3, 1, "walker");
    EXPECT_FALSE(traversiblePathBetween(walker, 8, 1)) << "lava on the way";
    EXPECT_TRUE(traversiblePathBetween(walker, 5, 1)) << "the destination itself is not judged";
    EXPECT_TRUE(traversiblePathBetween(walker, 3, 3)) << "another line, clear";
    walker->status[STATUS_LEVITATING] = 10;
    // Set together with levitation, so the test shows that the two are enough, not which of them
    // is needed.
    walker->status[STATUS_IMMUNE_TO_FIRE] = 10;
    EXPECT_TRUE(traversiblePathBetween(walker, 8, 1)) << "a flyer unhurt by fire goes over";
}

// A diagonal step counts the same as a straight one, so the distance is the larger of the two
// differences: (1, 1) to (4, 2) is max(3, 1) = 3, and the way back is 3 too. From (0, 28) to (78,
// 0) it is max(78, 28) = 78. No level is needed, hence a plain TEST.
TEST(DistanceBetween, IsTheLargerAxisDifference) {
    struct Case {
        int16_t x1, y1, x2, y2, expected;
    };
    for (const Case &c : std::vector<Case>{
             {0, 0, 0, 0, 0}, {1, 1, 4, 2, 3}, {4, 2, 1, 1, 3}, {5, 5, 5, 0, 5}, {0, 28, 78, 0, 78}, {3, 7, 4, 8, 1}}) {
        EXPECT_EQ(distanceBetween(c.x1, c.y1, c.x2, c.y2), c.expected)
            << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    }
}

} // namespace
