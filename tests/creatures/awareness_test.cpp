// Noticing the player and the behaviour states: perceived distance by scent
// or by sight, awareness against stealth (and when it takes a draw), the
// state transitions as one table, waking a horde, and fear.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "creatures/awareness.h"
#include "creatures/monsters.h"
#include "data/bolt_ids.h"
#include "items/item.h"
#include "time/turns.h"
#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;
using creaturetest::NOWHERE;

// Column and row, counted from zero in the picture below. The cells on both sides are floor, so
// tests can put the player at (3, 2) or another monster at (5, 2).
constexpr Pos WATCHER = {4, 2};
// The value itself carries no meaning. It only has to be the same when a test seeds before the
// call under test and when controlDraw() seeds again for comparison.
constexpr uint32_t CONTROL_SEED = 99;

// Fixture for all the tests here: a small walled room with the player at (1, 1) and every cell in
// view. Tests then set scent, view, status and flags by hand, so each answer depends on a few
// known inputs.
class Awareness : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "###########",
            "#@........#",
            "#.........#",
            "#.....#...#",
            "#.....#...#",
            "###########",
        });
        // Comes after the level is loaded because it marks that level's cells. Tests that need a
        // hidden cell switch it off afterwards with seeCell(x, y, false).
        seeEverything();
    }

    // The next substantive draw after seeding the control seed, to tell
    // whether something drew in between.
    static int32_t controlDraw() {
        // This reseeds the shared generator, so a test must store its own draw in a variable
        // before calling here. The range is wide so that two different generator positions are
        // very unlikely to give the same number.
        seedRandomGenerator(CONTROL_SEED);
        return rand_range(0, 1 << 30);
    }
};

TEST_F(Awareness, AnInvisiblePlayerIsNoticedOnlyWithinTwo) {
    player.status[STATUS_INVISIBLE] = 15;
    // The stored stealth range is refreshed by hand after the status changes. Awareness reaches
    // twice this range, so a range of 1 gives the limit of 2 used below.
    rogue.stealthRange = currentAggroValue();
    ASSERT_EQ(rogue.stealthRange, 1);
    for (int age = 0; age <= 5; age++) {
        SCOPED_TRACE(age);
        // A hunter is used because its answer within range needs no roll; a sleeper or wanderer
        // would make the result depend on chance.
        Creature *hunter = monster(WATCHER.x, WATCHER.y, "hunter", STATE_HUNTING);
        scentAt(WATCHER.x, WATCHER.y, age);
        EXPECT_EQ(awarenessDistance(hunter, &player), age);
        EXPECT_EQ(awareOfTarget(hunter, &player), age <= 2);
        // Each round places a new hunter on the same cell, so the old one has to go first.
        clearMonsters();
    }
    // By sight: beside the player is 2 straight on and 3 across a corner.
    Creature *flyer = monster(2, 1, "bat", STATE_HUNTING);
    // Levitation makes the bat judge by sight instead of by the trail. The sight distances here
    // fit twice the longer axis plus the shorter: (2, 1) gives 2 * 1 + 0 = 2, and (2, 2) gives 2 *
    // 1 + 1 = 3, just past the limit of 2.
    flyer->status[STATUS_LEVITATING] = 1000;
    EXPECT_EQ(awarenessDistance(flyer, &player), 2);
    EXPECT_TRUE(awareOfTarget(flyer, &player));
    Creature *corner = monster(2, 2, "bat", STATE_HUNTING);
    corner->status[STATUS_LEVITATING] = 1000;
    EXPECT_EQ(awarenessDistance(corner, &player), 3);
    EXPECT_FALSE(awareOfTarget(corner, &player));
}

TEST_F(Awareness, ASleeperOutOfThePlayersSightNeverNoticesByChance) {
    Creature *sleeper = monster(2, 2, "sleeper", STATE_SLEEPING);
    // The freshest possible trail, age 0, so distance cannot be what keeps the sleeper asleep.
    // Only the hidden cell can.
    scentAt(2, 2, 0);
    seeCell(2, 2, false);
    seedRandomGenerator(5);
    for (int turn = 0; turn < 500; turn++) {
        updateMonsterState(sleeper);
        ASSERT_EQ(sleeper->creatureState, STATE_SLEEPING) << "turn " << turn;
    }
    // If none of the 500 updates drew, the generator still stands where seed 5 left it, and this
    // number equals the first draw after a fresh seeding. It is stored before the lambda below
    // reseeds.
    const int32_t next = rand_range(0, 1 << 30);
    EXPECT_EQ(next, [] {
        seedRandomGenerator(5);
        return rand_range(0, 1 << 30);
    }()) << "nothing was even drawn";

    seeCell(2, 2, true);
    int turns = 0;
    // The cap keeps a failure from looping for ever. With a one in four chance per update, 500
    // misses in a row are practically impossible, and the generator continues from a fixed seed,
    // so the run is repeatable.
    while (sleeper->creatureState == STATE_SLEEPING && turns < 500) {
        updateMonsterState(sleeper);
        turns++;
    }
    EXPECT_EQ(sleeper->creatureState, STATE_HUNTING) << "in sight the same sleeper wakes sooner or later";
}

// One way of setting up the observer and the distance it should then perceive. The defaults are a
// visible cell with a trail of age 9, and 1000 stands for no usable trail.
struct DistanceCase {
    const char *name;
    // Runs after the default view and scent are set, so a row can override either of them as well
    // as change the observer.
    std::function<void(Creature *observer)> arrange;
    int16_t expected;
};

TEST_F(Awareness, PerceivedDistanceIsTheTrailsAgeOrTheSightLine) {
    // The watcher is 3 across and 1 down from the player: 7 by sight.
    constexpr int TRAIL = 9;
    // Trail age 9 and sight distance 7 differ on purpose, so the result shows which measure was
    // used. Sight is 2 * 3 + 1 = 7 for 3 across and 1 down.
    const std::vector<DistanceCase> cases = {
        {"a walker follows the trail", [](Creature *) {}, TRAIL},
        {"a walker where no trail ever came", [](Creature *) { scentMap[WATCHER.x][WATCHER.y] = 0; }, 1000},
        {"a trail fresher than the turn counts as none",
         [](Creature *) {
             // A stored scent 5 turns ahead of the current turn would give an age of -5. It must
             // read as no trail, not as a very close player.
             scentMap[WATCHER.x][WATCHER.y] = static_cast<int16_t>(rogue.scentTurnNumber + 5);
         },
         1000},
        {"a flyer in view uses sight", [](Creature *m) { m->status[STATUS_LEVITATING] = 1000; }, 7},
        {"a flyer out of view falls back on the trail",
         [](Creature *m) {
             m->status[STATUS_LEVITATING] = 1000;
             seeCell(WATCHER.x, WATCHER.y, false);
         },
         TRAIL},
        {"the immobile use sight", [](Creature *m) { m->info.flags |= BEHAVIOR_IMMOBILE; }, 7},
        {"creatures of the liquid use sight", [](Creature *m) { m->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID; }, 7},
        {"the submerged use sight", [](Creature *m) { m->bookkeepingFlags |= BK_SUBMERGED; }, 7},
        {"a spider that webs cannot hold uses sight",
         [](Creature *m) {
             // Sight needs both the flag and the web bolt; the rows further down set one without
             // the other and get the trail. The web sits in the second slot, so the search has to
             // go past the first bolt.
             m->info.flags |= BEHAVIOR_CANNOT_BE_ENTANGLED;
             m->info.bolts[0] = BOLT_POISON;
             m->info.bolts[1] = BOLT_SPIDERWEB;
         },
         7},
        {"webs alone do not", [](Creature *m) { m->info.bolts[0] = BOLT_SPIDERWEB; }, TRAIL},
        {"nor does being unentangleable", [](Creature *m) { m->info.flags |= BEHAVIOR_CANNOT_BE_ENTANGLED; }, TRAIL},
        {"a bolt after the list's end does not count",
         [](Creature *m) {
             m->info.flags |= BEHAVIOR_CANNOT_BE_ENTANGLED;
             // Slot 0 is left unset, which ends the list before the web is reached. The flag is
             // there, so only the list's end can explain the trail result.
             m->info.bolts[1] = BOLT_SPIDERWEB;
         },
         TRAIL},
    };
    for (const DistanceCase &c : cases) {
        SCOPED_TRACE(c.name);
        Creature *observer = monster(WATCHER.x, WATCHER.y, "watcher");
        seeCell(WATCHER.x, WATCHER.y);
        scentAt(WATCHER.x, WATCHER.y, TRAIL);
        c.arrange(observer);
        EXPECT_EQ(awarenessDistance(observer, &player), c.expected);
        clearMonsters();
    }

    Creature *observer = monster(WATCHER.x, WATCHER.y, "watcher");
    scentAt(WATCHER.x, WATCHER.y, TRAIL);
    // Holds on to the map while the global is null. The check in between is an EXPECT, which does
    // not leave the test on failure, so the restoring line always follows and the later checks
    // have their trail again.
    Grid saved = scentMap;
    scentMap = nullptr;
    EXPECT_EQ(awarenessDistance(observer, &player), 1000) << "a level without a scent map";
    scentMap = saved;

    // Four cells along a clear row, so sight gives 2 * 4 + 0 = 8, which again differs from the
    // trail's 9. The monster placed at (6, 2) afterwards stands on that line and turns the answer
    // to the trail.
    Creature *target = monster(8, 2, "target");
    observer->status[STATUS_LEVITATING] = 1000;
    EXPECT_EQ(awarenessDistance(observer, target), 8) << "toward a monster: sight along an open path";
    Creature *between = monster(6, 2, "between");
    EXPECT_EQ(awarenessDistance(observer, target), TRAIL) << "someone in the way: the trail";
    (void)between;
}

// Checks the answer and also whether the random generator moved. An extra or missing draw would
// shift every later random result, so both count as behaviour to keep.
TEST_F(Awareness, OnlyANoticeByChanceDraws) {
    struct Case {
        const char *name;
        CreatureState state;
        uint32_t flags;
        int age;
        bool inView;
        std::optional<bool> expected; // none: the answer is rand_percent(25)
    };
    // Doubled because one straight step counts as 2 in perceived distance. With a stealth range of
    // 14 this is 28, so the rows at the edge use ages 28 and 29 and pin the limit as inclusive.
    const int16_t awareness = 2 * rogue.stealthRange;
    const std::vector<Case> cases = {
        {"always hunting, however far", STATE_WANDERING, BEHAVIOR_ALWAYS_HUNTING, 1000, false, true},
        {"immobile at the edge of awareness", STATE_SLEEPING, BEHAVIOR_IMMOBILE, awareness, false, true},
        {"immobile just beyond", STATE_SLEEPING, BEHAVIOR_IMMOBILE, awareness + 1, false, false},
        {"a hunter within range", STATE_HUNTING, 0, awareness, false, true},
        {"a hunter beyond", STATE_HUNTING, 0, awareness + 1, true, false},
        {"a wanderer out of view", STATE_WANDERING, 0, 1, false, false},
        {"a wanderer in view", STATE_WANDERING, 0, awareness, true, std::nullopt},
        {"a sleeper in view", STATE_SLEEPING, 0, 1, true, std::nullopt},
        {"a fleer in view", STATE_FLEEING, 0, 1, true, std::nullopt},
        {"a sleeper beyond range", STATE_SLEEPING, 0, awareness + 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Creature *observer = monster(WATCHER.x, WATCHER.y, "watcher", c.state);
        observer->info.flags |= c.flags;
        scentAt(WATCHER.x, WATCHER.y, c.age);
        seeCell(WATCHER.x, WATCHER.y, c.inView);
        // Several seeds, so the rows decided by chance are compared with a fresh roll each time
        // and not with one fixed outcome.
        for (uint32_t seed = 1; seed <= 8; seed++) {
            seedRandomGenerator(seed);
            // Plays the same seed forward by hand: the roll awareOfTarget() should make, then the
            // number that follows it. Seeding again gives the number that comes when no roll is
            // made.
            const bool chance = rand_percent(25);
            const int32_t afterOneDraw = rand_range(0, 1 << 30);
            seedRandomGenerator(seed);
            const int32_t withoutDraw = rand_range(0, 1 << 30);

            seedRandomGenerator(seed);
            const bool aware = awareOfTarget(observer, &player);
            const int32_t next = rand_range(0, 1 << 30);
            EXPECT_EQ(aware, c.expected.value_or(chance)) << "seed " << seed;
            // The number drawn after the call tells how far the generator moved: it matches
            // afterOneDraw if exactly one roll was taken and withoutDraw if none was.
            EXPECT_EQ(next, c.expected.has_value() ? withoutDraw : afterOneDraw) << "seed " << seed;
        }
        clearMonsters();
    }
}

// One row of the state table: the monster (at WATCHER, 40 hit points at
// most) as it was, how the player's trail lies at its cell, whether it is in
// the player's view, how a notice by chance would come out (none: no draw
// may happen), anything else to arrange, and what it becomes.
struct StateCase {
    const char *name;
    CreatureState from;
    CreatureMode mode;
    uint32_t flags;
    uint32_t abilities;
    // Out of 40, so a quarter is 10 and three quarters is 30. The rows sit on both sides of each
    // limit.
    int16_t hp;
    int age;
    bool inView;
    // A value only fixes how a 25 percent roll would fall and does not demand that one happens. An
    // empty value is stricter: the row fails if anything is drawn.
    std::optional<bool> chance;
    // Runs last before seeding, so it may move the player or add monsters without disturbing the
    // prepared roll.
    std::function<void(Creature *monst)> arrange;
    CreatureState to;
    CreatureMode toMode;
    // Whether lastSeenPlayerAt ends up at the player's cell. It is separate from the state: a
    // fleer with nothing to fear returns to hunting even when its notice roll fails, and then this
    // is false.
    bool remembersPlayer;
};

// Runs one updateMonsterState() per row on a freshly placed monster and compares state, mode and
// remembered player position. The rows are independent, so a new transition can be added anywhere
// in the table.
TEST_F(Awareness, StateTransitions) {
    constexpr int NEAR = 4;    // well within the awareness of stealth 14
    constexpr int FAR = 100;   // beyond it
    Item loot{};
    auto nothing = [](Creature *) {};
    auto playerBeside = [this](Creature *) { movePlayerTo(3, 2); };        // 1 away
    // Marks the near limit for taking flight. At 3 cells the hunter stays a hunter, although
    // monsterFleesFrom() still answers true at that distance in WhatAMonsterFlees.
    auto playerThreeAway = [this](Creature *) { movePlayerTo(1, 2); };     // 3 away
    auto frightened = [](Creature *m) { m->status[STATUS_FRIGHTENED] = 10; };
    // Puts a discordant monster right beside the subject. The two follower rows also keep their
    // distance, so they show that regained health ends the flight even with such a neighbour
    // there.
    auto discordantNeighbour = [this](Creature *) { monster(5, 2, "brute")->status[STATUS_DISCORDANT] = 10; };
    auto followsPlayer = [discordantNeighbour](Creature *m) {
        m->bookkeepingFlags |= BK_FOLLOWER;
        m->leader = &player;
        discordantNeighbour(m);
    };
    auto followsAnother = [this, discordantNeighbour](Creature *m) {
        m->bookkeepingFlags |= BK_FOLLOWER;
        m->leader = monster(9, 4, "chief");
        discordantNeighbour(m);
    };
    auto carriesLoot = [&loot](Creature *m) { m->carriedItem = &loot; };

    constexpr uint32_t LOW = BEHAVIOR_FLEES_AT_LOW_HEALTH;
    constexpr uint32_t KEEPS = BEHAVIOR_KEEPS_DISTANCE;
    constexpr CreatureMode NORMAL = MODE_NORMAL;
    constexpr CreatureMode PERM = MODE_PERM_FLEEING;
    // The two health limits leave a gap. A hunter with 11 of 40 hunts on and flees at 10, while a
    // fleer with 30 flees on and returns only at 31, so a monster near one limit does not flip
    // back and forth each turn.
    const std::vector<StateCase> cases = {
        {"always hunting, far away", STATE_WANDERING, NORMAL, BEHAVIOR_ALWAYS_HUNTING, 0, 40, FAR, false, {}, nothing,
         STATE_HUNTING, NORMAL, false},
        {"an always-hunting ally stays an ally", STATE_ALLY, NORMAL, BEHAVIOR_ALWAYS_HUNTING, 0, 40, FAR, false, {},
         nothing, STATE_ALLY, NORMAL, false},
        {"immobile and aware hunts", STATE_SLEEPING, NORMAL, BEHAVIOR_IMMOBILE, 0, 40, NEAR, false, {}, nothing,
         STATE_HUNTING, NORMAL, false},
        {"immobile and unaware sleeps", STATE_HUNTING, NORMAL, BEHAVIOR_IMMOBILE, 0, 40, FAR, false, {}, nothing,
         STATE_SLEEPING, NORMAL, false},
        {"a sleeper notices", STATE_SLEEPING, NORMAL, 0, 0, 40, NEAR, true, true, nothing, STATE_HUNTING, NORMAL, true},
        {"a sleeper does not", STATE_SLEEPING, NORMAL, 0, 0, 40, NEAR, true, false, nothing, STATE_SLEEPING, NORMAL,
         false},
        {"a sleeper beyond range", STATE_SLEEPING, NORMAL, 0, 0, 40, FAR, true, {}, nothing, STATE_SLEEPING, NORMAL,
         false},
        {"a permanent fleer wakes in flight", STATE_SLEEPING, PERM, 0, 0, 40, NEAR, true, true, nothing, STATE_FLEEING,
         PERM, true},
        {"a wanderer notices in view", STATE_WANDERING, NORMAL, 0, 0, 40, NEAR, true, true, nothing, STATE_HUNTING,
         NORMAL, true},
        {"a wanderer out of view does not", STATE_WANDERING, NORMAL, 0, 0, 40, NEAR, false, {}, nothing,
         STATE_WANDERING, NORMAL, false},
        {"a wanderer misses by chance", STATE_WANDERING, NORMAL, 0, 0, 40, NEAR, true, false, nothing,
         STATE_WANDERING, NORMAL, false},
        {"a permanent fleer wandering runs", STATE_WANDERING, PERM, 0, 0, 40, NEAR, true, true, nothing,
         STATE_FLEEING, PERM, true},
        {"a hunter that loses the trail wanders", STATE_HUNTING, NORMAL, 0, 0, 40, FAR, true, {}, nothing,
         STATE_WANDERING, NORMAL, false},
        {"a hunter on the trail hunts on", STATE_HUNTING, NORMAL, 0, 0, 40, NEAR, false, {}, nothing, STATE_HUNTING,
         NORMAL, true},
        {"a hunter flees a feared enemy beside it", STATE_HUNTING, NORMAL, KEEPS, 0, 40, NEAR, true, {},
         playerBeside, STATE_FLEEING, NORMAL, true},
        {"a feared enemy three away is not near enough", STATE_HUNTING, NORMAL, KEEPS, 0, 40, NEAR, true, {},
         playerThreeAway, STATE_HUNTING, NORMAL, true},
        {"a hunter just over a quarter hunts on", STATE_HUNTING, NORMAL, LOW, 0, 11, NEAR, true, {}, nothing,
         STATE_HUNTING, NORMAL, true},
        {"a hunter at a quarter flees", STATE_HUNTING, NORMAL, LOW, 0, 10, NEAR, true, {}, nothing, STATE_FLEEING,
         NORMAL, true},
        {"a wanderer at a quarter flees too", STATE_WANDERING, NORMAL, LOW, 0, 10, NEAR, false, {}, nothing,
         STATE_FLEEING, NORMAL, false},
        {"a fleer at three quarters flees on", STATE_FLEEING, NORMAL, LOW, 0, 30, NEAR, false, {}, nothing,
         STATE_FLEEING, NORMAL, false},
        {"a fleer above three quarters hunts again", STATE_FLEEING, NORMAL, LOW, 0, 31, NEAR, true, true, nothing,
         STATE_HUNTING, NORMAL, true},
        {"a frightened fleer flees on", STATE_FLEEING, NORMAL, LOW, 0, 40, NEAR, false, {}, frightened,
         STATE_FLEEING, NORMAL, false},
        {"a fleer with nothing to fear hunts again", STATE_FLEEING, NORMAL, 0, 0, 40, NEAR, true, false, nothing,
         STATE_HUNTING, NORMAL, false},
        {"a fleer beside what it fears flees on", STATE_FLEEING, NORMAL, KEEPS, 0, 40, NEAR, true, true,
         playerBeside, STATE_FLEEING, NORMAL, true},
        {"a healed follower of the player is an ally again", STATE_FLEEING, NORMAL, LOW | KEEPS, 0, 40, NEAR, true,
         true, followsPlayer, STATE_ALLY, NORMAL, true},
        {"a healed follower of another hunts", STATE_FLEEING, NORMAL, LOW | KEEPS, 0, 40, NEAR, false, {},
         followsAnother, STATE_HUNTING, NORMAL, true},
        {"a thief without its loot comes back", STATE_FLEEING, PERM, 0, ABILITY_STEALS_ITEMS, 40, FAR, false, {},
         nothing, STATE_HUNTING, NORMAL, true},
        {"a thief with its loot runs on", STATE_FLEEING, PERM, 0, ABILITY_STEALS_ITEMS, 40, NEAR, true, false,
         carriesLoot, STATE_FLEEING, PERM, false},
        {"a frightened thief runs on", STATE_FLEEING, PERM, 0, ABILITY_STEALS_ITEMS, 40, NEAR, true, true,
         frightened, STATE_FLEEING, PERM, true},
        {"a permanent fleer hunting runs", STATE_HUNTING, PERM, 0, 0, 40, NEAR, true, {}, nothing, STATE_FLEEING, PERM,
         true},
        {"an ally at low health stays an ally", STATE_ALLY, NORMAL, LOW, 0, 5, NEAR, true, false, nothing, STATE_ALLY,
         NORMAL, false},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows may add neighbours and move the player, so both are put back before the next
        // subject is placed.
        clearMonsters();
        movePlayerTo(1, 1);
        Creature *monst = monster(WATCHER.x, WATCHER.y, "subject", c.from);
        monst->creatureMode = c.mode;
        monst->info.flags |= c.flags;
        monst->info.abilityFlags |= c.abilities;
        monst->currentHP = c.hp;
        scentAt(WATCHER.x, WATCHER.y, c.age);
        seeCell(WATCHER.x, WATCHER.y, c.inView);
        c.arrange(monst);
        if (c.chance.has_value()) {
            // Seeding comes after all the arranging, so draws made while placing monsters cannot
            // use up the roll meant for the update.
            seedSoThatPercent(25, *c.chance);
        } else {
            seedRandomGenerator(CONTROL_SEED);
        }

        updateMonsterState(monst);
        // Taken right after the update and before controlDraw() reseeds, otherwise it would say
        // nothing about what the update drew.
        const int32_t next = rand_range(0, 1 << 30);

        EXPECT_EQ(monst->creatureState, c.to);
        EXPECT_EQ(monst->creatureMode, c.toMode);
        // Compared with the player's present cell, since the row may have moved the player away
        // from (1, 1).
        EXPECT_EQ(at(monst->lastSeenPlayerAt, player.loc), c.remembersPlayer);
        if (!c.chance.has_value()) {
            EXPECT_EQ(next, controlDraw()) << "nothing drawn";
        }
        // The loot is a local variable of this test, so the monster lets go of it before
        // clearMonsters() disposes of the monster.
        monst->carriedItem = nullptr;
    }
}

// Waking one member reaches those tied to it by the leader pointer, whether asleep or wandering,
// but passes over permanent fleers and outsiders.
TEST_F(Awareness, AWokenMonsterRousesItsTeam) {
    Creature *leader = monster(4, 2, "leader", STATE_SLEEPING);
    leader->bookkeepingFlags |= BK_LEADER;
    Creature *follower = monster(5, 2, "follower", STATE_SLEEPING);
    Creature *wanderer = monster(6, 2, "wanderer", STATE_WANDERING);
    Creature *runner = monster(7, 2, "runner", STATE_SLEEPING);
    // Both the flag and the pointer are set, as in the other tests that build a follower. The
    // stranger below gets neither.
    for (Creature *m : {follower, wanderer, runner}) {
        m->bookkeepingFlags |= BK_FOLLOWER;
        m->leader = leader;
    }
    runner->creatureMode = MODE_PERM_FLEEING;
    Creature *stranger = monster(8, 2, "stranger", STATE_SLEEPING);
    // Values on both sides of 100 show that waking takes the larger of 100 and the present wait:
    // 20 becomes 100, while 150 stays.
    follower->ticksUntilTurn = 20;
    wanderer->ticksUntilTurn = 150;
    runner->ticksUntilTurn = 20;
    // A hunter within range notices without a roll, so a trail of age 4 makes the outcome certain.
    // The stranger's cell gets the same trail, so it sleeps on for lack of a tie to the leader and
    // not for lack of scent.
    for (int16_t x = 4; x <= 8; x++) {
        scentAt(x, 2, 4); // all aware once hunting
    }

    seedRandomGenerator(CONTROL_SEED);
    wakeUp(leader);
    EXPECT_EQ(leader->creatureState, STATE_HUNTING);
    EXPECT_EQ(leader->ticksUntilTurn, 100);
    EXPECT_TRUE(at(leader->lastSeenPlayerAt, player.loc));
    EXPECT_EQ(follower->creatureState, STATE_HUNTING);
    EXPECT_EQ(follower->ticksUntilTurn, 100) << "raised to at least a turn";
    EXPECT_EQ(wanderer->creatureState, STATE_HUNTING);
    EXPECT_EQ(wanderer->ticksUntilTurn, 150) << "never lowered";
    EXPECT_TRUE(at(follower->lastSeenPlayerAt, player.loc)) << "its own state update saw the player";
    EXPECT_EQ(runner->creatureState, STATE_SLEEPING) << "a permanent fleer is left alone";
    // The unchanged 20 shows that the runner is skipped altogether, not merely left asleep with a
    // longer wait.
    EXPECT_EQ(runner->ticksUntilTurn, 20);
    EXPECT_EQ(stranger->creatureState, STATE_SLEEPING);
}

// The delay and the change of state are separate effects of wakeUp(). Waking an ally still raises
// the team's wait to 100, but nobody starts hunting.
TEST_F(Awareness, AWokenAllyChangesNobodysState) {
    Creature *ally = monster(4, 2, "ally", STATE_ALLY);
    Creature *friendAsleep = monster(5, 2, "friend", STATE_SLEEPING);
    friendAsleep->bookkeepingFlags |= BK_FOLLOWER;
    friendAsleep->leader = ally;
    friendAsleep->ticksUntilTurn = 10;
    Creature *enemy = monster(6, 2, "enemy", STATE_SLEEPING);
    wakeUp(ally);
    EXPECT_EQ(ally->creatureState, STATE_ALLY);
    EXPECT_EQ(ally->ticksUntilTurn, 100);
    // The ally's memory of the player is still unset, unlike that of the woken leader in the test
    // above.
    EXPECT_TRUE(at(ally->lastSeenPlayerAt, NOWHERE));
    EXPECT_EQ(friendAsleep->creatureState, STATE_SLEEPING);
    // Raised from 10 although the friend sleeps on, so the wait cannot be used to tell whether a
    // team member woke.
    EXPECT_EQ(friendAsleep->ticksUntilTurn, 100);
    EXPECT_EQ(enemy->creatureState, STATE_SLEEPING);
}

TEST_F(Awareness, AnAlertedMonsterHuntsOrRuns) {
    Creature *monst = monster(4, 2, "goblin", STATE_SLEEPING);
    alertMonster(monst);
    EXPECT_EQ(monst->creatureState, STATE_HUNTING);
    EXPECT_TRUE(at(monst->lastSeenPlayerAt, player.loc));
    // The mode alone now decides the outcome: the same call that made this monster hunt must make
    // it flee, even though it is already hunting.
    monst->creatureMode = MODE_PERM_FLEEING;
    // Moves the player so that the last check proves the position was written again and not left
    // over from the first alert.
    movePlayerTo(2, 2);
    alertMonster(monst);
    EXPECT_EQ(monst->creatureState, STATE_FLEEING);
    EXPECT_TRUE(at(monst->lastSeenPlayerAt, Pos{2, 2}));
}

TEST_F(Awareness, AFleerKnowsThePlayerInSightOrAnInvisiblePlayerAtItsSide) {
    // The first is one cell from the player and the second two, both in view at the start. The
    // steps below then change view and visibility one at a time.
    Creature *near = monster(2, 1, "near", STATE_FLEEING);
    Creature *far = monster(3, 1, "far", STATE_FLEEING);
    EXPECT_TRUE(fleeingMonsterAwareOfPlayer(near));
    EXPECT_TRUE(fleeingMonsterAwareOfPlayer(far));
    seeCell(3, 1, false);
    EXPECT_FALSE(fleeingMonsterAwareOfPlayer(far));
    // View is restored before the player turns invisible, so the next false answer for the farther
    // one comes from invisibility alone.
    seeCell(3, 1, true);
    player.status[STATUS_INVISIBLE] = 10;
    EXPECT_TRUE(fleeingMonsterAwareOfPlayer(near));
    EXPECT_FALSE(fleeingMonsterAwareOfPlayer(far)) << "two cells away, in plain view";
    seeCell(2, 1, false);
    EXPECT_TRUE(fleeingMonsterAwareOfPlayer(near)) << "adjacent, whatever the view";
}

// One change to the monster, to the player or to the distance between them, and whether the
// monster then flees. The second argument of arrange is the player in every row.
struct FearCase {
    const char *name;
    std::function<void(Creature *monst, Creature *other)> arrange;
    bool flees;
};

TEST_F(Awareness, WhatAMonsterFlees) {
    // The starting positions are a corner apart, (4, 2) and (3, 1), so distance never rules out
    // fear unless a row moves the player.
    const std::vector<FearCase> cases = {
        {"an ordinary enemy", [](Creature *, Creature *) {}, false},
        {"one that will not attack it", [](Creature *m, Creature *) { m->creatureState = STATE_ALLY; }, false},
        {"the weapon-immune that can move",
         [](Creature *, Creature *o) { o->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS; }, true},
        {"the weapon-immune rooted in place",
         [](Creature *, Creature *o) { o->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_IMMOBILE; }, false},
        {"the invulnerable", [](Creature *, Creature *o) { o->info.flags |= BEHAVIOR_INVULNERABLE; }, true},
        {"anything, when it keeps its distance", [](Creature *m, Creature *) { m->info.flags |= BEHAVIOR_KEEPS_DISTANCE; },
         true},
        {"what dies attacking", [](Creature *, Creature *o) { o->info.abilityFlags |= ABILITY_DIES_WHEN_ATTACKING; },
         true},
        {"a poisoner's fatally poisoned prey",
         [](Creature *m, Creature *o) {
             m->info.abilityFlags |= ABILITY_POISONS;
             // Five turns at 3 a turn make 15 points of poison. With 14 hit points left the total
             // is greater and the monster keeps away.
             o->status[STATUS_POISONED] = 5;
             o->poisonAmount = 3;
             o->currentHP = 14;
         },
         true},
        {"prey that will live through the poison",
         [](Creature *m, Creature *o) {
             m->info.abilityFlags |= ABILITY_POISONS;
             o->status[STATUS_POISONED] = 5;
             o->poisonAmount = 3;
             // Equal to the 15 points of poison, which does not count as fatal here: the total has
             // to exceed the hit points.
             o->currentHP = 15;
         },
         false},
        {"a feared one four cells away",
         [this](Creature *m, Creature *) {
             m->info.flags |= BEHAVIOR_KEEPS_DISTANCE;
             // From (4, 2) this is 4 across and 1 down. The longer axis counts, so it is 4 cells
             // and out of reach of fear; (7, 1) in the next row is 3 and still within it.
             movePlayerTo(8, 1);
         },
         false},
        {"a feared one three cells away",
         [this](Creature *m, Creature *) {
             m->info.flags |= BEHAVIOR_KEEPS_DISTANCE;
             movePlayerTo(7, 1);
         },
         true},
    };
    for (const FearCase &c : cases) {
        SCOPED_TRACE(c.name);
        clearMonsters();
        movePlayerTo(3, 1);
        Creature *monst = monster(4, 2, "goblin");
        c.arrange(monst, &player);
        EXPECT_EQ(monsterFleesFrom(monst, &player), c.flees);
        // clearMonsters() replaces the goblin but the player lives on through all rows, so
        // whatever a row did to flags, poison or hit points is undone here. A new row that changes
        // another player field must reset it here too.
        player.info.flags = player.info.abilityFlags = 0;
        player.status[STATUS_POISONED] = 0;
        player.poisonAmount = 0;
        player.currentHP = visiontest::PLAYER_MAX_HP;
    }
}

} // namespace
