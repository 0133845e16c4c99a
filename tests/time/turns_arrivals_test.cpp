// Monsters following the player between depths: the countdown on the level
// they left, their arrival by the stairs or through a pit, and the warden
// that tracks the player one depth at a time. Health alert bookkeeping too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dungeon/vision.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;

// Gives the player's level a set of records for the other depths. A test hangs monsters on a
// record's chain with waitingOn, calls monstersApproachStairs once for each turn, and then looks
// at which chain they are on.
class ArrivalTest : public PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({
            "##########",
            "#........#",
            "#..@.....#",
            "#........#",
            "##########",
        });
        // The braces zero the array, so each chain starts empty. levels is pointed at it because
        // the arrival code finds the waiting monsters there.
        records = new LevelRecord[LEVEL_RECORD_COUNT]{};
        levels = records;
    }

    void TearDown() override {
        // levels is cleared before the array is freed, so it does not point at freed memory while
        // the base fixture takes the level down.
        levels = nullptr;
        delete[] records;
        PictureLevelTest::TearDown();
    }

    // A monster waiting in the chain of the record of `depth`.
    Creature *waitingOn(int16_t depth, uint32_t approach, int16_t turnsLeft, int16_t hitPoints) {
        Creature *monst = new Creature{};
        monst->info.maxHP = monst->currentHP = hitPoints;
        monst->info.movementDuration = monst->movementDuration = 100;
        monst->depth = depth;
        monst->loc = Pos{1, 1};
        monst->bookkeepingFlags = approach;
        monst->status[STATUS_ENTERS_LEVEL_IN] = turnsLeft;
        // Depths count from 1 and records from 0, hence depth - 1. The new monster goes in at the
        // head, keeping those already waiting behind it.
        monst->nextCreature = records[depth - 1].monsters;
        records[depth - 1].monsters = monst;
        records[depth - 1].visited = true;
        created.push_back(monst);
        return monst;
    }

    // Walks the chain of the level in play. monsters is its head and no creature of its own, so
    // the search begins at the one after it.
    static bool inCurrentChain(const Creature *monst) {
        for (Creature *other = monsters->nextCreature; other != nullptr; other = other->nextCreature) {
            if (other == monst) {
                return true;
            }
        }
        return false;
    }

    LevelRecord *records = nullptr;
};

// The countdown of 3 falls by one a call, and on the third call the monster changes chains. It
// comes up from depth 2, so it arrives by the stairs that lead down from the player's level.
TEST_F(ArrivalTest, AMonsterComingUpTheStairsArrivesBesideThem) {
    rogue.downLoc = Pos{8, 2};
    pmap[8][2].flags |= HAS_STAIRS;
    Creature *monst = waitingOn(2, BK_APPROACHING_UPSTAIRS, 3, 10);
    monstersApproachStairs();
    EXPECT_EQ(monst->status[STATUS_ENTERS_LEVEL_IN], 2);
    monstersApproachStairs();
    EXPECT_EQ(monst->status[STATUS_ENTERS_LEVEL_IN], 1);
    EXPECT_FALSE(inCurrentChain(monst));
    monstersApproachStairs();
    ASSERT_TRUE(inCurrentChain(monst));
    EXPECT_EQ(records[1].monsters, nullptr) << "gone from the level below";
    EXPECT_EQ(monst->depth, 1);
    EXPECT_EQ(monst->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_LE(std::abs(monst->loc.x - 8), 2);
    EXPECT_LE(std::abs(monst->loc.y - 2), 2);
    EXPECT_FALSE(monst->loc.x == 8 && monst->loc.y == 2) << "not on the stairs themselves";
    EXPECT_TRUE(pmap[monst->loc.x][monst->loc.y].flags & HAS_MONSTER);
    // It has to wait out one full move, 100 ticks, before it acts.
    EXPECT_EQ(monst->ticksUntilTurn, monst->movementDuration);
    EXPECT_EQ(monsters->nextCreature, monst) << "arrivals join at the head of the chain";
}

TEST_F(ArrivalTest, MonstersFallingThroughAPitLandHurtOrDie) {
    rogue.depth = 2;
    // Monsters that follow through a pit come down at the place where the player left the level
    // above, so this is set on the record of depth 1. Vision is refreshed afterwards for the
    // messages about what the player sees.
    records[0].playerExitedVia = Pos{5, 2};
    updateVision(false);
    Creature *sturdy = waitingOn(1, BK_APPROACHING_PIT, 1, 50);
    monstersApproachStairs();
    ASSERT_TRUE(inCurrentChain(sturdy));
    EXPECT_GE(sturdy->currentHP, 50 - 12);
    EXPECT_LE(sturdy->currentHP, 50 - 6);
    EXPECT_TRUE(messagePosted("falls from above and crashes to the ground!"));

    // Three hit points are fewer than the least damage of 6, so this one dies whatever the roll.
    // The flier below has as few, but takes no damage.
    Creature *frail = waitingOn(1, BK_APPROACHING_PIT, 1, 3);
    monstersApproachStairs();
    EXPECT_TRUE(frail->bookkeepingFlags & BK_IS_DYING);
    EXPECT_TRUE(messagePosted("plummets from above and splatters against the ground!"));

    Creature *flier = waitingOn(1, BK_APPROACHING_PIT, 1, 3);
    flier->status[STATUS_LEVITATING] = 100;
    monstersApproachStairs();
    EXPECT_EQ(flier->currentHP, 3);
    EXPECT_TRUE(messagePosted("swoops into the cavern from above."));
}

TEST_F(ArrivalTest, TheWardenClosesInOneDepthAtATime) {
    // This is the record of depth 2, and its upward stairs are where the warden must wait before
    // it follows.
    records[1].upStairsLoc = Pos{4, 4};
    Creature *warden = waitingOn(5, 0, 0, 1000);
    rogue.yendorWarden = warden;
    // One call takes the warden from depth 5 straight to depth 2. There it is put on that record's
    // chain and given 50 turns until it enters the player's level.
    monstersApproachStairs();
    EXPECT_EQ(warden->depth, 2) << "one depth below the player";
    EXPECT_EQ(records[4].monsters, nullptr);
    EXPECT_EQ(records[1].monsters, warden);
    EXPECT_EQ(warden->loc.x, 4);
    EXPECT_EQ(warden->loc.y, 4);
    EXPECT_TRUE(warden->bookkeepingFlags & BK_APPROACHING_UPSTAIRS);
    EXPECT_TRUE(warden->bookkeepingFlags & BK_IS_IN_TRANSIT);
    EXPECT_EQ(warden->status[STATUS_ENTERS_LEVEL_IN], 50);
    rogue.yendorWarden = nullptr;
}

// The percent is the poison still to come, turns times amount, against the hit points left. 10 x 1
// against 40 gives 25, and 20 x 2 against 10 gives 400, so it is not capped at 100.
TEST_F(ArrivalTest, PoisonIsRememberedAsAPercentOfTheHitPointsLeft) {
    struct Row {
        int16_t hitPoints, poisoned, amount, percent;
    };
    const Row rows[] = {
        {40, 10, 1, 25},
        {40, 40, 1, 100},
        {10, 20, 2, 400},
        {40, 0, 0, 0},
    };
    for (const Row &row : rows) {
        player.currentHP = row.hitPoints;
        // The previous health equals the present health, so a row shows no loss of health beside
        // the poison.
        player.previousHealthPoints = row.hitPoints;
        player.status[STATUS_POISONED] = row.poisoned;
        player.poisonAmount = row.amount;
        handleHealthAlerts();
        EXPECT_EQ(rogue.previousPoisonPercent, row.percent) << row.hitPoints << " " << row.poisoned;
    }
}

} // namespace
