// Jellies that split when struck: the half and its cell, and the hundred of
// a kind on one side (here and on the neighbouring stored levels) that stops it.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"
#include "core/random.h"
#include "shell/game_state.h"

namespace combattest {
namespace {

class SplittingTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        jelly = monsterAt(5, 3, "pink jelly", MK_PINK_JELLY);
        jelly->info.maxHP = jelly->currentHP = 50;
        jelly->info.damage = {1, 3, 1};
        jelly->info.flags = BEHAVIOR_NEVER_SLEEPS;
        jelly->info.abilityFlags = ABILITY_SPLITS;
        describeKind(jelly);
    }

    void TearDown() override {
        levels = nullptr;
        CombatTest::TearDown();
    }

    std::vector<Creature *> jellies() const {
        std::vector<Creature *> found;
        for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
            if (monst->info.monsterID == MK_PINK_JELLY) {
                found.push_back(monst);
            }
        }
        return found;
    }

    // A jelly of the struck one's group, kept on a stored level.
    void storeFollower(int16_t depth) {
        Creature *copy = new Creature(*jelly);
        copy->leader = jelly;
        copy->bookkeepingFlags |= BK_FOLLOWER;
        copy->nextCreature = records[depth - 1].monsters;
        records[depth - 1].monsters = copy;
        created.push_back(copy);
    }

    // Whether the teammate rule is the real one (the stand-in knows no teams).
    static bool teamsKnown() {
        Creature leader{};
        Creature follower{};
        follower.leader = &leader;
        follower.bookkeepingFlags = BK_FOLLOWER;
        return monstersAreTeammates(&leader, &follower);
    }

    Creature *jelly = nullptr;
    LevelRecord records[LEVEL_RECORD_COUNT] = {};
};

TEST_F(SplittingTest, AStruckJellySplitsIntoAFreeCellBesideItsGroup) {
    EXPECT_TRUE(attack(&player, jelly, false));
    const std::vector<Creature *> found = jellies();
    ASSERT_EQ(found.size(), 2u);
    Creature *half = found[0] == jelly ? found[1] : found[0];
    EXPECT_EQ(jelly->currentHP, (47 + 1) / 2);
    EXPECT_EQ(half->currentHP, jelly->currentHP);
    EXPECT_TRUE(messagePosted("The pink jelly splits in two!"));
    // Beside the jelly or beside its attacker (whose cell counts as the group's, so
    // the half never lands between them), and never on an occupied cell.
    const bool besideJelly = kingMoveDistance(half->loc, jelly->loc) == 1;
    const bool besidePlayer = kingMoveDistance(half->loc, player.loc) == 1;
    EXPECT_TRUE(besideJelly || besidePlayer);
    EXPECT_TRUE(pmap[half->loc.x][half->loc.y].flags & HAS_MONSTER);
    EXPECT_FALSE(half->loc.x == player.loc.x && half->loc.y == player.loc.y);
    EXPECT_GE(half->ticksUntilTurn, 101);
    EXPECT_TRUE(half->info.abilityFlags & ABILITY_SPLITS);
}

TEST_F(SplittingTest, TheHalfForgetsWhatItsParentLearned) {
    jelly->info.flags |= BEHAVIOR_FLIES;         // learned from a corpse
    jelly->info.abilityFlags |= ABILITY_DRAINS_HEALTH;
    jelly->info.bolts[0] = 14;                   // a blink learned too
    jelly->status[STATUS_LEVITATING] = 1000;
    attack(&player, jelly, false);
    const std::vector<Creature *> found = jellies();
    ASSERT_EQ(found.size(), 2u);
    Creature *half = found[0] == jelly ? found[1] : found[0];
    EXPECT_EQ(half->info.flags, BEHAVIOR_NEVER_SLEEPS);
    EXPECT_EQ(half->info.abilityFlags, ABILITY_SPLITS);
    EXPECT_EQ(half->info.bolts[0], 0);
    EXPECT_EQ(half->status[STATUS_LEVITATING], 0) << "it no longer flies";
}

TEST_F(SplittingTest, AJellyWithNoRoomDoesNotSplit) {
    // Walls all round but the player's side.
    for (int16_t x = 4; x <= 6; x++) {
        for (int16_t y = 2; y <= 4; y++) {
            if (!(x == 5 && y == 3) && !(x == 4 && y == 3)) {
                pmap[x][y].layers[DUNGEON_LAYER] = WALL;
            }
        }
    }
    for (int16_t x = 3; x <= 5; x++) {
        for (int16_t y = 2; y <= 4; y++) {
            if (!(x == 4 && y == 3) && !(x == 5 && y == 3)) {
                pmap[x][y].layers[DUNGEON_LAYER] = WALL;
            }
        }
    }
    seedRandomGenerator(5);
    attack(&player, jelly, false);
    EXPECT_EQ(jellies().size(), 1u);
    EXPECT_EQ(jelly->currentHP, 47) << "not halved";
}

TEST_F(SplittingTest, AHundredOfAKindOnOneSideStopTheSplitting) {
    ASSERT_TRUE(teamsKnown()) << "the teammate rule knows the jellies as one side";
    rogue.depth = 2;
    levels = records;
    jelly->bookkeepingFlags |= BK_LEADER;
    Creature *here = monsterAt(1, 1, "pink jelly", MK_PINK_JELLY);
    here->leader = jelly;
    here->bookkeepingFlags |= BK_FOLLOWER;
    for (int i = 0; i < 49; i++) {
        storeFollower(1);
        storeFollower(3);
    }
    // Neither a jelly of no group nor a follower of another kind counts.
    Creature *stray = monsterAt(7, 1, "pink jelly", MK_PINK_JELLY);
    Creature *rat = monsterAt(7, 5, "rat", MK_RAT);
    rat->leader = jelly;
    rat->bookkeepingFlags |= BK_FOLLOWER;
    EXPECT_EQ(alliedCloneCount(jelly), 99);

    attack(&player, jelly, false);
    EXPECT_EQ(jellies().size(), 4u) << "99 copies: it still splits";

    // One more copy on the level below, and the next blow only wounds.
    jelly->currentHP = 50;
    storeFollower(3);
    for (Creature *monst : jellies()) {
        if (monst != jelly && monst != here && monst != stray) {
            killCreature(monst, true); // the half it split off
        }
    }
    ASSERT_EQ(alliedCloneCount(jelly), 100);
    attack(&player, jelly, false);
    EXPECT_EQ(jellies().size(), 3u);
    EXPECT_EQ(jelly->currentHP, 47);
}

} // namespace
} // namespace combattest
