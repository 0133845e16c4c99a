// An ally learning from a corpse: chosen when the monster dies, it walks to
// the corpse, studies it for twenty turns and comes away with the corpse's
// behaviour, ability or bolt (and what goes with it, such as flying); pulled
// away early it keeps its interest only while enough turns remain.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "combat/attack.h"
#include "creatures/allies.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/bolt_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

// Exercises corpse study at two depths: whole monster turns from the choice of the corpse to the
// lesson, and single calls to updateMonsterCorpseAbsorption or moveAlly on hand-set state. The
// state under test lives in the ally itself: the corpse's place, the countdown, the pending lesson
// and the BK_ABSORBING flag. A level has to be loaded before a student is placed, because spot()
// looks up the letters of the loaded map. The first test clears the message archive for each row,
// since the study messages are worded alike in all of them.
class AllyLearningTest : public MonsterLevelTest {
protected:
    // Builds an ally with exactly one lesson still to learn. newPowerCount drops to 0 when the
    // lesson is taken in, which is how the first test knows when to stop. The monster id is set
    // along with the name because absorbing() reads its word from the MK_MONKEY entry.
    Creature *placeStudent(Pos at) {
        Creature *ally = placeMonster(at, STATE_ALLY, "monkey");
        ally->info.monsterID = MK_MONKEY;
        ally->leader = &player;
        ally->bookkeepingFlags |= BK_FOLLOWER;
        ally->newPowerCount = ally->totalPowerCount = 1;
        return ally;
    }

    // The position (0, 0) stands for no corpse. That corner is wall in the maps loaded here, so no
    // real target can be mistaken for it.
    static bool hasCorpseTarget(const Creature *monst) {
        return monst->targetCorpseLoc.x != 0 || monst->targetCorpseLoc.y != 0;
    }

    // Taking the word from the monster text table keeps the expected messages in step with the
    // table instead of fixing the wording here.
    static std::string absorbing() {
        return monsterText[MK_MONKEY].absorbing;
    }
};

TEST_F(AllyLearningTest, AnAllyStudiesACorpseAndLearnsWhatItOffers) {
    // Each row offers one lesson: just one of behavior, ability and bolt differs from its neutral
    // value (0, 0, BOLT_NONE), so the outcome does not depend on which of several lessons is
    // picked.
    struct Row {
        const char *what;
        uint32_t behavior;
        uint32_t ability;
        int32_t bolt;
        const char *lesson; // the advancement message
        StatusKind status;  // the status that comes with it, or the searching one for none
    };
    const Row rows[] = {
        {"flying", BEHAVIOR_FLIES, 0, BOLT_NONE, "your monkey now flies!", STATUS_LEVITATING},
        {"fire immunity", BEHAVIOR_IMMUNE_TO_FIRE, 0, BOLT_NONE, "your monkey now is immune to fire!",
         STATUS_IMMUNE_TO_FIRE},
        {"draining", 0, ABILITY_DRAINS_HEALTH, BOLT_NONE,
         "your monkey now recovers health when it inflicts damage!", STATUS_SEARCHING},
        {"a slowing spell", 0, 0, BOLT_SLOW, "your monkey can slow its enemies!", STATUS_SEARCHING},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh level for each row, so that a lesson learned in the row before cannot satisfy
        // this one.
        loadLevel({
            "##########",
            "#@.......#",
            "#..a..d..#",
            "#........#",
            "##########",
        });
        clearMessageArchive();
        Creature *ally = placeStudent(spot('a'));
        ally->info.bolts[0] = BOLT_SPARK; // a bolt of its own: a learned one goes after it
        Creature *prey = placeMonster('d', STATE_HUNTING, "vampire bat");
        prey->info.flags |= row.behavior;
        prey->info.abilityFlags |= row.ability;
        prey->info.bolts[0] = row.bolt;
        // This has to run while the prey still lives: it is the call that picks the student and
        // fills in its corpse target, as the next line confirms.
        ASSERT_TRUE(anyoneWantABite(prey)) << "the ally wants the corpse";
        ASSERT_TRUE(ally->targetCorpseLoc.x == prey->loc.x && ally->targetCorpseLoc.y == prey->loc.y);
        // Copied before the kill, so that the later checks need not read the record of a dead
        // creature.
        const Pos corpse = prey->loc;
        killCreature(prey, true); // gone from the cell without a trace

        int turns = 0;
        // The bound of 60 ends the loop if nothing is ever learned, and the check on newPowerCount
        // after it then fails.
        for (; turns < 60 && ally->newPowerCount > 0; turns++) {
            beginTurn();
            monstersTurn(ally);
            // The ally starts at x = 3 and the corpse lies at x = 6, three steps away, so by the
            // sixth turn (turns == 5) the walk is over and the study has begun.
            if (turns == 5) {
                EXPECT_TRUE(ally->loc.x == corpse.x && ally->loc.y == corpse.y) << "it went to the corpse";
                EXPECT_TRUE(ally->bookkeepingFlags & BK_ABSORBING);
                EXPECT_EQ(ally->ticksUntilTurn, 100) << "a turn of study";
            }
        }
        EXPECT_EQ(ally->newPowerCount, 0) << "learned within " << turns << " turns";
        EXPECT_GE(turns, 21) << "twenty turns of study after the walk";
        EXPECT_TRUE(messagePosted(("your monkey begins " + absorbing() + " the fallen vampire bat.").c_str()));
        EXPECT_TRUE(messagePosted(("your monkey finished " + absorbing() + " the vampire bat.").c_str()));
        EXPECT_TRUE(messagePosted(row.lesson));
        // A row that teaches no behaviour has a mask of 0 here and passes as 0 == 0; the ability
        // check below works the same way.
        EXPECT_EQ(ally->info.flags & row.behavior, row.behavior);
        EXPECT_EQ(ally->info.abilityFlags & row.ability, row.ability);
        EXPECT_EQ(ally->info.bolts[0], BOLT_SPARK);
        // For the rows without a spell this expects BOLT_NONE, so it also shows that no stray bolt
        // was added.
        EXPECT_EQ(ally->info.bolts[1], row.bolt) << "appended after the bolts it had";
        if (row.status != STATUS_SEARCHING) {
            EXPECT_EQ(ally->status[row.status], 1000);
            EXPECT_EQ(ally->maxStatus[row.status], 1000);
        }
        EXPECT_FALSE(hasCorpseTarget(ally));
        EXPECT_FALSE(ally->bookkeepingFlags & BK_ABSORBING);
        EXPECT_EQ(ally->absorptionFlags, 0u);
        EXPECT_EQ(ally->absorptionBolt, BOLT_NONE);
    }
}

// Sets up the last turn of a study by hand and makes one update. Learning to fly has to take away
// the bond to liquid and the habit of submerging, and bring the creature to the surface at once.
TEST_F(AllyLearningTest, AFlyingLessonLiftsACreatureOutOfItsWater) {
    loadLevel({
        "########",
        "#@..a..#",
        "########",
    });
    Creature *ally = placeStudent(spot('a'));
    ally->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES;
    ally->bookkeepingFlags |= BK_SUBMERGED | BK_ABSORBING;
    // The target is its own cell, which counts as standing on the corpse.
    ally->targetCorpseLoc = ally->loc;
    ally->absorptionFlags = BEHAVIOR_FLIES;
    // Marks the bits in absorptionFlags as behaviour flags, which is why the lesson lands in
    // info.flags.
    ally->absorbBehavior = true;
    // One turn left: the update counts 1 down to 0 and the lesson is learned in that same call.
    ally->corpseAbsorptionCounter = 1;
    EXPECT_TRUE(updateMonsterCorpseAbsorption(ally));
    EXPECT_TRUE(ally->info.flags & BEHAVIOR_FLIES);
    EXPECT_FALSE(ally->info.flags & (BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES));
    EXPECT_FALSE(ally->bookkeepingFlags & BK_SUBMERGED);
}

// Away from the corpse while still studying it: the study stops, and the
// corpse is kept in mind only while more than 15 turns of interest remain.
TEST_F(AllyLearningTest, AnAllyPulledAwayEarlyForgetsTheCorpseOnlyWhenLittleTimeIsLeft) {
    struct Row {
        const char *what;
        bool onCorpse;
        bool absorbing;
        int16_t counter;     // before the update
        bool spentTheTurn;
        bool keepsTarget;
        bool stillAbsorbing;
    };
    // The count drops before it is judged. Pulled away at 17, the ally has 16 left, more than 15,
    // and keeps the corpse; at 16 it has 15 left and forgets it. The limit of 15 applies to an
    // interrupted study: an ally still on its way keeps its target at 10, which becomes 9, and
    // loses it when 1 becomes 0.
    const Row rows[] = {
        {"studying with time left", true, true, 10, true, true, true},
        {"arrived, not yet settled", true, false, 10, false, true, false},
        {"arrived too late", true, false, 1, false, false, false},
        {"pulled away with 17 turns left", false, true, 18, false, true, false},
        {"pulled away with 16 turns left", false, true, 17, false, true, false},
        {"pulled away with 15 turns left", false, true, 16, false, false, false},
        {"on the way, plenty of time", false, false, 10, false, true, false},
        {"on the way, out of time", false, false, 1, false, false, false},
    };
    loadLevel({
        "########",
        "#@..a..#",
        "########",
    });
    Creature *ally = placeStudent(spot('a'));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one ally, so its study state is laid out afresh each time. Pos{6, 1} is a
        // floor cell two steps from the ally at (4, 1).
        ally->targetCorpseLoc = row.onCorpse ? ally->loc : Pos{6, 1};
        ally->bookkeepingFlags = BK_FOLLOWER | (row.absorbing ? static_cast<uint32_t>(BK_ABSORBING) : 0u);
        // Set again for each row, because a row that drops the corpse also clears the lesson.
        ally->absorptionFlags = BEHAVIOR_FLIES;
        ally->absorbBehavior = true;
        ally->corpseAbsorptionCounter = row.counter;
        ally->ticksUntilTurn = 0;
        EXPECT_EQ(updateMonsterCorpseAbsorption(ally), row.spentTheTurn);
        EXPECT_EQ(ally->corpseAbsorptionCounter, row.counter - 1);
        EXPECT_EQ(hasCorpseTarget(ally), row.keepsTarget);
        EXPECT_EQ(static_cast<bool>(ally->bookkeepingFlags & BK_ABSORBING), row.stillAbsorbing);
        EXPECT_EQ(ally->absorptionFlags != 0, row.keepsTarget) << "the lesson goes with the corpse";
        // info.flags is not reset between rows, so a lesson learned by mistake would show in the
        // rows after it too.
        EXPECT_FALSE(ally->info.flags & BEHAVIOR_FLIES) << "nothing learned";
    }
}

TEST_F(AllyLearningTest, APoisonedOrBurningAllyLeavesTheCorpseForLater) {
    loadLevel({
        "##########",
        "#@.a...c.#",
        "##########",
    });
    Creature *ally = placeStudent(spot('a'));
    ally->targetCorpseLoc = spot('c');
    ally->corpseAbsorptionCounter = 20;
    std::snprintf(ally->targetCorpseName, CORPSE_NAME_LENGTH, "goblin");
    ally->status[STATUS_POISONED] = 5;
    ally->poisonAmount = 1;
    // The corpse is four cells away, from x = 3 to x = 7, so five turns would be enough to reach
    // it if the ally were willing.
    for (int turn = 0; turn < 5; turn++) {
        beginTurn();
        moveAlly(ally);
    }
    EXPECT_FALSE(ally->bookkeepingFlags & BK_ABSORBING) << "poisoned, it kept to the player";
    EXPECT_TRUE(hasCorpseTarget(ally)) << "without forgetting the corpse";

    ally->status[STATUS_POISONED] = 0;
    ally->poisonAmount = 0;
    for (int turn = 0; turn < 6 && !(ally->bookkeepingFlags & BK_ABSORBING); turn++) {
        beginTurn();
        moveAlly(ally);
    }
    EXPECT_TRUE(ally->bookkeepingFlags & BK_ABSORBING) << "cured, it went to the corpse";
    // The count falls with each update, so a full 20 after the walk means that it was set anew on
    // arrival.
    EXPECT_EQ(ally->corpseAbsorptionCounter, 20) << "arriving restarts the count";
}

} // namespace
