// What every 100 ticks do to a monster: regeneration, each status counting
// down with its own ending (speed restored, fire put out, poison and flames
// that kill, fear and discord wearing off, a summoned life running out, a
// shield fading), and submerging.
#include <gtest/gtest.h>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "ui/messages.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

// Each test plants a status counter on a monster, runs decrementMonsterStatus, where one call
// stands for one step of 100 ticks, and checks the counter and what its end sets off. SetUp gives
// every test a fresh goblin on a small map with a web at (4, 1) and water at (2, 2) and (3, 2).
// Inside a test, state carries over from one block to the next, so hit points and flags left by
// earlier steps matter to later ones. Deaths are read from BK_IS_DYING and from the posted
// messages.
class MonsterStatusTest : public MonsterLevelTest {
protected:
    Creature *monst = nullptr;

    // Combat messages wait to be posted together.
    static bool combatPosted(const char *text) {
        // The waiting combat text is flushed first; a search before that would miss a message
        // still held back.
        displayCombatText();
        return messagePosted(text);
    }

    void SetUp() override {
        MonsterLevelTest::SetUp();
        loadLevel({
            "#######",
            "#.m.&.#",
            "#.~~.@#",
            "#######",
        });
        monst = placeMonster('m', STATE_HUNTING);
        // The durations in info are the monster's natural speed, the values that haste and
        // slowness have to give back when they end.
        monst->info.movementDuration = 100;
        monst->info.attackDuration = 100;
        // The cell is marked visible so that the death messages can name the goblin; an unseen
        // monster is called "something".
        pmap[monst->loc.x][monst->loc.y].flags |= VISIBLE;
    }
};

TEST_F(MonsterStatusTest, PlainStatusesCountDownAndIntrinsicOnesStay) {
    struct Row {
        const char *name;
        StatusKind status;
        uint32_t kindFlags;
        int16_t before, after;
    };
    // The rows starting at 1000 belong to kinds that have the trait by nature, so their counter
    // must not move. The monster stands on bare floor, so being stuck drops from 4 straight to 0
    // instead of to 3. The last row shows that a counter at 0 stays there and does not go
    // negative.
    const Row rows[] = {
        {"confusion", STATUS_CONFUSED, 0, 3, 2},
        {"paralysis", STATUS_PARALYZED, 0, 1, 0},
        {"nausea", STATUS_NAUSEOUS, 0, 4, 3},
        {"entrancement", STATUS_ENTRANCED, 0, 2, 1},
        {"levitation", STATUS_LEVITATING, 0, 5, 4},
        {"a flier's levitation", STATUS_LEVITATING, BEHAVIOR_FLIES, 1000, 1000},
        {"fire immunity", STATUS_IMMUNE_TO_FIRE, 0, 5, 4},
        {"a fire-proof kind's immunity", STATUS_IMMUNE_TO_FIRE, BEHAVIOR_IMMUNE_TO_FIRE, 1000, 1000},
        {"invisibility", STATUS_INVISIBLE, 0, 2, 1},
        {"an invisible kind's invisibility", STATUS_INVISIBLE, BEHAVIOR_INVISIBLE, 1000, 1000},
        {"a stuck monster off the web breaks loose", STATUS_STUCK, 0, 4, 0},
        {"nothing to count", STATUS_HASTED, 0, 0, 0},
    };
    for (const Row &row : rows) {
        Creature &m = *monst;
        // One monster serves all the rows, so its statuses are cleared and its flags replaced
        // outright. Otherwise a trait such as BEHAVIOR_FLIES would leak into the next row.
        clearStatus(&m);
        m.info.flags = row.kindFlags;
        m.status[row.status] = row.before;
        decrementMonsterStatus(&m);
        EXPECT_EQ(m.status[row.status], row.after) << row.name;
    }
}

TEST_F(MonsterStatusTest, AMonsterInTheWebStaysStuck) {
    // The move puts the monster on the web. The same count of 4 that fell to 0 on bare floor must
    // now stay at 4.
    setMonsterLocation(monst, 4, 1);
    monst->status[STATUS_STUCK] = 4;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->status[STATUS_STUCK], 4) << "only struggling frees it";
}

TEST_F(MonsterStatusTest, SpeedReturnsWhenHasteOrSlownessEnds) {
    for (StatusKind status : {STATUS_HASTED, STATUS_SLOWED}) {
        // 50 is simply a value other than the natural 100. It serves for slowness too, because
        // only the return to 100 is checked.
        monst->movementDuration = 50;
        monst->attackDuration = 50;
        // A count of 2 gives one step under the effect (2 to 1, speed still 50) and one that ends
        // it (1 to 0, speed back to 100).
        monst->status[status] = 2;
        decrementMonsterStatus(monst);
        EXPECT_EQ(monst->movementDuration, 50) << "still under it";
        decrementMonsterStatus(monst);
        EXPECT_EQ(monst->movementDuration, 100);
        EXPECT_EQ(monst->attackDuration, 100);
    }
    monst->status[STATUS_WEAKENED] = 1;
    monst->weaknessAmount = 3;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->weaknessAmount, 0) << "weakness ends with its strength back";
}

TEST_F(MonsterStatusTest, RegenerationIsCountedInThousandthsAndStoppedByPoison) {
    monst->currentHP = monst->previousHealthPoints = 10;
    // One step takes off 1000, so 5000 means a hit point every five steps. From 1500 the first
    // step leaves 500 and heals nothing. The second goes to -500, heals one point and adds 5000,
    // which gives 4500: the overshoot is carried over, not lost.
    monst->info.turnsBetweenRegen = 5000;
    monst->turnsUntilRegen = 1500;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->currentHP, 10);
    EXPECT_EQ(monst->turnsUntilRegen, 500);
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->currentHP, 11);
    EXPECT_EQ(monst->previousHealthPoints, 11);
    EXPECT_EQ(monst->turnsUntilRegen, 4500);

    monst->status[STATUS_POISONED] = 3;
    monst->poisonAmount = 0;
    // An ordinary step would take 100 below zero and heal the monster, so finding it still at 100
    // shows that poison freezes the count.
    monst->turnsUntilRegen = 100;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->turnsUntilRegen, 100) << "no healing while poisoned";
}

TEST_F(MonsterStatusTest, PoisonHurtsEachStepAndItsStrengthEndsWithIt) {
    monst->status[STATUS_POISONED] = 2;
    // The goblin starts with 20 hit points: two steps at strength 3 leave 17 and then 14. The
    // strength holds while the poison lasts and falls to 0 with the last step, so it cannot add to
    // a later dose.
    monst->poisonAmount = 3;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->currentHP, 17);
    EXPECT_EQ(monst->poisonAmount, 3);
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->currentHP, 14);
    EXPECT_EQ(monst->status[STATUS_POISONED], 0);
    EXPECT_EQ(monst->poisonAmount, 0);

    monst->status[STATUS_POISONED] = 5;
    // Exactly the 14 hit points that are left, so reaching 0 is already enough to die.
    monst->poisonAmount = 14;
    decrementMonsterStatus(monst);
    EXPECT_TRUE(monst->bookkeepingFlags & BK_IS_DYING);
    EXPECT_TRUE(combatPosted("The goblin dies of poison."));
}

TEST_F(MonsterStatusTest, FlamesBurnUntilTheyGoOutOrKill) {
    seedRandomGenerator(9);
    monst->status[STATUS_BURNING] = 2;
    decrementMonsterStatus(monst);
    // One step of burning costs 1 to 3 of the 20 hit points, hence the range from 17 to 19.
    EXPECT_GE(monst->currentHP, 17);
    EXPECT_LE(monst->currentHP, 19);
    EXPECT_EQ(monst->status[STATUS_BURNING], 1);
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->status[STATUS_BURNING], 0) << "put out";

    const int16_t before = monst->currentHP;
    monst->status[STATUS_BURNING] = 3;
    // The immunity also counts down in this step, but from 5 it is still in force. It is cleared
    // after the check so that it cannot protect the goblin in the deaths below.
    monst->status[STATUS_IMMUNE_TO_FIRE] = 5;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->currentHP, before) << "fire immunity keeps the flames from hurting";
    monst->status[STATUS_IMMUNE_TO_FIRE] = 0;

    monst->info.flags |= BEHAVIOR_BURNS_UNCEASINGLY;
    monst->status[STATUS_BURNING] = 1000;
    monst->currentHP = 30;
    // Invulnerability keeps the flames from doing damage, so this part looks at the burning
    // counter alone.
    monst->info.flags |= BEHAVIOR_INVULNERABLE;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->status[STATUS_BURNING], 1000) << "a creature of flame burns on";
    EXPECT_EQ(monst->currentHP, 30);

    struct Row {
        const char *name;
        uint32_t flags;
        const char *message;
    };
    const Row deaths[] = {
        {"a living thing", 0, "The goblin burns to death."},
        {"a thing", BEHAVIOR_INANIMATE, "The goblin burns up."},
    };
    // Each death takes a fresh goblin on the cell: the dead one has gone to the graveyard.
    const Pos cell = monst->loc;
    for (const Row &row : deaths) {
        // A message left over from an earlier death must not satisfy the check for this one.
        clearMessageArchive();
        Creature *victim = monsterAtLoc(cell.x, cell.y) == monst && !(monst->bookkeepingFlags & BK_IS_DYING)
            ? monst
            : placeMonster(cell, STATE_HUNTING);
        pmap[cell.x][cell.y].flags |= VISIBLE;
        // Replacing the flags outright also removes BEHAVIOR_INVULNERABLE and
        // BEHAVIOR_BURNS_UNCEASINGLY from the blocks above; the first victim could not die with
        // them.
        victim->info.flags = row.flags;
        // Burning costs at least 1, so with a single hit point the victim dies whatever is rolled.
        victim->currentHP = 1;
        victim->status[STATUS_BURNING] = 3;
        decrementMonsterStatus(victim);
        EXPECT_TRUE(victim->bookkeepingFlags & BK_IS_DYING) << row.name;
        EXPECT_TRUE(combatPosted(row.message)) << row.name;
    }
}

TEST_F(MonsterStatusTest, FearAndDiscordWearOff) {
    struct Row {
        const char *name;
        StatusKind status;
        CreatureState state;
        Creature *leader;
        CreatureState after;
    };
    // The leader decides who counts as an ally: a monster led by the player goes back to
    // STATE_ALLY after fear and discord alike. Without a leader, the end of fear turns fleeing
    // into hunting, while the end of discord leaves the state as it was.
    const Row rows[] = {
        {"a frightened ally returns to the player", STATUS_FRIGHTENED, STATE_FLEEING, &player, STATE_ALLY},
        {"a frightened enemy hunts again", STATUS_FRIGHTENED, STATE_FLEEING, nullptr, STATE_HUNTING},
        {"an ally's discord ends", STATUS_DISCORDANT, STATE_FLEEING, &player, STATE_ALLY},
        {"an enemy's discord ends in its own state", STATUS_DISCORDANT, STATE_FLEEING, nullptr, STATE_FLEEING},
    };
    for (const Row &row : rows) {
        clearStatus(monst);
        monst->creatureState = row.state;
        monst->leader = row.leader;
        monst->status[row.status] = 1;
        decrementMonsterStatus(monst);
        EXPECT_EQ(monst->creatureState, row.after) << row.name;
    }

    // An ally coming back to its senses drops what it took.
    Item *loot = new Item{};
    ownedItems.push_back(loot);
    monst->carriedItem = loot;
    monst->creatureState = STATE_FLEEING;
    // The last row of the table left the monster without a leader, so the tie to the player is
    // restored before its discord runs out.
    monst->leader = &player;
    monst->status[STATUS_DISCORDANT] = 1;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->carriedItem, nullptr);
    EXPECT_EQ(floorItems->next, loot);
    floorItems->next = nullptr;
}

TEST_F(MonsterStatusTest, ASummonedLifeRunsOutAndAShieldFades) {
    // The loss is taken from maxStatus, not from what is left: 100 / 20 = 5, so 95 remain.
    monst->status[STATUS_SHIELDED] = monst->maxStatus[STATUS_SHIELDED] = 100;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->status[STATUS_SHIELDED], 95) << "a twentieth of where it started";
    // Taking 5 from 4 would give -1. The counter has to stop at 0, and the maximum is cleared
    // along with it.
    monst->status[STATUS_SHIELDED] = 4;
    decrementMonsterStatus(monst);
    EXPECT_EQ(monst->status[STATUS_SHIELDED], 0);
    EXPECT_EQ(monst->maxStatus[STATUS_SHIELDED], 0);

    monst->bookkeepingFlags |= BK_JUST_SUMMONED;
    // The first step (2 to 1) only removes the just-summoned mark; the second (1 to 0) ends the
    // life.
    monst->status[STATUS_LIFESPAN_REMAINING] = 2;
    decrementMonsterStatus(monst);
    EXPECT_FALSE(monst->bookkeepingFlags & BK_JUST_SUMMONED);
    EXPECT_FALSE(monst->bookkeepingFlags & BK_IS_DYING);
    decrementMonsterStatus(monst);
    EXPECT_TRUE(monst->bookkeepingFlags & BK_IS_DYING);
    EXPECT_TRUE(combatPosted("The goblin dissipates into thin air."));
}

TEST_F(MonsterStatusTest, AnEelSubmergesNowAndThenAndFleesWhileUnder) {
    Creature *eel = placeEel(Pos{2, 2});
    eel->creatureState = STATE_FLEEING;
    seedRandomGenerator(1);
    int steps = 0;
    // Going under is a matter of chance at each step, so the loop waits for it. The limit of 100
    // keeps a failure from hanging the run, and the ASSERT after the loop catches that case.
    while (!(eel->bookkeepingFlags & BK_SUBMERGED) && steps < 100) {
        decrementMonsterStatus(eel);
        steps++;
    }
    ASSERT_TRUE(eel->bookkeepingFlags & BK_SUBMERGED);
    EXPECT_GT(steps, 0);
    // The step that submerges the eel turns fleeing into hunting, and the next step, already under
    // water, turns hunting into fleeing. The order of the two checks therefore matters.
    EXPECT_EQ(eel->creatureState, STATE_HUNTING) << "safe below, it turns back to the hunt";
    decrementMonsterStatus(eel);
    EXPECT_EQ(eel->creatureState, STATE_FLEEING) << "under water it keeps away, until it rises to bite";

    eel->creatureState = STATE_ALLY;
    decrementMonsterStatus(eel);
    EXPECT_EQ(eel->creatureState, STATE_ALLY) << "an ally is left alone";

    // A monster that cannot hide in water never goes under.
    Creature *swimmer = placeMonster(Pos{3, 2}, STATE_HUNTING, "swimmer");
    swimmer->info.flags |= BEHAVIOR_AT_HOME_IN_WATER;
    // Since submerging is random, a single step would prove little; twenty chances without going
    // under say more.
    for (int i = 0; i < 20; i++) {
        decrementMonsterStatus(swimmer);
    }
    EXPECT_FALSE(swimmer->bookkeepingFlags & BK_SUBMERGED);
    EXPECT_EQ(swimmer->creatureState, STATE_HUNTING);
}

} // namespace
