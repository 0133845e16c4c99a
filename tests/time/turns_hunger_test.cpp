// Hunger and the player's status countdowns: the messages at the thresholds,
// eating by force, starving, and the statuses that run out once per 100 ticks.
#include <gtest/gtest.h>

#include "items/item.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;
using visiontest::PLAYER_MAX_HP;
using visiontest::packChainHead;

// Checks hunger and status countdowns by the values and messages they leave. Some tests run whole
// turns with playerTurnEnded; others call checkNutrition or decrementPlayerStatus directly, which
// tests one step without passing a turn. Results are read from player, rogue and the message
// archive, so tests that loop over cases clear the archive before each one. The room is three
// cells of plain floor.
class HungerTest : public PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({"#####", "#.@.#", "#####"});
    }
};

// The step lands on the threshold, the message is posted and one more point is taken: 351 goes to
// 350 and then 349, so the next check does not repeat it. At 1 without food the last point goes
// too, hence 2 to 0.
TEST_F(HungerTest, HungerMessagesComeAtTheirThresholds) {
    struct Row {
        int16_t nutritionBefore;  // one step from the threshold
        bool food;
        const char *expectedMessage;
        int16_t nutritionAfter;
        bool acknowledged;        // the player must confirm having read it
    };
    const Row rows[] = {
        {351, true, "you are hungry.", 349, false},
        {351, false, "you are hungry and have no food.", 349, true},
        {151, true, "you feel weak with hunger.", 149, true},
        {151, false, "you feel weak with hunger and have no food.", 149, true},
        {51, true, "you feel faint with hunger.", 49, true},
        {51, false, "you feel faint with hunger and have no food.", 49, true},
        {2, false, "you are starving to death!", 0, true},
    };
    for (const Row &row : rows) {
        // With no keys queued, waiting for an acknowledgement reads as the
        // window closing: counted, and the game told to end.
        const int closingsBefore = headlessWindowClosings();
        // An acknowledged row ends the headless game, and playerTurnEnded does nothing in an ended
        // game, so without this the next row would lose no nutrition.
        rogue.gameEnded = false;
        clearMessageArchive();
        packChainHead.next = nullptr;
        if (row.food) {
            addPackItem(FOOD, 0);
        }
        player.status[STATUS_NUTRITION] = row.nutritionBefore;
        player.ticksUntilTurn = 100;
        playerTurnEnded();
        EXPECT_EQ(player.status[STATUS_NUTRITION], row.nutritionAfter) << row.expectedMessage;
        EXPECT_TRUE(messagePosted(row.expectedMessage)) << row.expectedMessage;
        EXPECT_EQ(headlessWindowClosings() > closingsBefore, row.acknowledged) << row.expectedMessage;
    }
}

TEST_F(HungerTest, NoMessageBetweenTheThresholds) {
    // The check reacts to an exact number, not to a range: 349 and 200 are below the first
    // threshold of 350 and still silent.
    for (int16_t nutrition : {2150, 1000, 352, 349, 200, 149, 60, 49, 10}) {
        clearMessageArchive();
        player.status[STATUS_NUTRITION] = nutrition;
        checkNutrition();
        EXPECT_EQ(player.status[STATUS_NUTRITION], nutrition);
        for (const auto &entry : messageArchive) {
            EXPECT_EQ(entry[0], '\0') << "nutrition " << nutrition << " said: " << entry;
        }
    }
}

TEST_F(HungerTest, AnEmptyStomachEatsTheFirstFoodInThePack) {
    Item *ration = addPackItem(FOOD, 0); // further down the pack
    Item *mangoes = addPackItem(FOOD, 1); // first
    mangoes->quantity = 2;                // one is left for the fixture to free
    // At 1 the player eats by force if there is food; without any, this same value brings the
    // starvation message.
    player.status[STATUS_NUTRITION] = 1;
    checkNutrition();
    EXPECT_TRUE(messagePosted("unable to control your hunger, you eat a mango."));
    EXPECT_TRUE(messagePosted("My, what a yummy mango!"));
    EXPECT_EQ(mangoes->quantity, 1);
    EXPECT_EQ(ration->quantity, 1);
    EXPECT_EQ(player.status[STATUS_NUTRITION], 1 + 1550) << "the mango's nutrition on the empty stomach";
    EXPECT_FALSE(messagePosted("you are starving to death!"));
}

TEST_F(HungerTest, ThePlayerGrowsHungryAsTheGameGoesOn) {
    player.status[STATUS_NUTRITION] = 2150;
    // The hunger message falls on the very last turn, as 2150 - 1800 = 350. It waits for an
    // acknowledgement, which ends the headless game, so further turns would not count.
    for (int turn = 0; turn < 1800; turn++) {
        player.ticksUntilTurn = 100;
        playerTurnEnded();
    }
    EXPECT_EQ(player.status[STATUS_NUTRITION], 349) << "1800 turns and the skipped 350";
    EXPECT_TRUE(messagePosted("you are hungry and have no food."));
    EXPECT_FALSE(messagePosted("weak with hunger"));
}

TEST_F(HungerTest, TheAmuletSlowsHungerToAFifth) {
    addPackItem(AMULET, 0);
    // Even a point per step would leave 1000, well above the first threshold, so no skipped point
    // blurs the count. The bounds below surround the expected 1000 / 5 = 200.
    player.status[STATUS_NUTRITION] = 2000;
    for (int step = 0; step < 1000; step++) {
        decrementPlayerStatus();
    }
    const int spent = 2000 - player.status[STATUS_NUTRITION];
    EXPECT_GT(spent, 150);
    EXPECT_LT(spent, 250) << "about one step in five";
}

TEST_F(HungerTest, StatusesRunOutWithTheirMessages) {
    struct Row {
        StatusKind status;
        const char *expectedMessage;
    };
    const Row rows[] = {
        {STATUS_TELEPATHIC, "your preternatural mental sensitivity fades."},
        {STATUS_HALLUCINATING, "your hallucinations fade."},
        {STATUS_LEVITATING, "you are no longer levitating."},
        {STATUS_CONFUSED, "you no longer feel confused."},
        {STATUS_NAUSEOUS, "you feel less nauseous."},
        {STATUS_PARALYZED, "you can move again."},
        {STATUS_IMMUNE_TO_FIRE, "you no longer feel immune to fire."},
        {STATUS_INVISIBLE, "you are no longer invisible."},
        {STATUS_WEAKENED, "strength returns to your muscles as the weakening toxin wears off."},
    };
    for (const Row &row : rows) {
        clearMessageArchive();
        // Two steps separate the countdown from its end: 2 to 1 is silent, 1 to 0 posts the
        // message. The row leaves its status at 0, so it stays quiet in later rows.
        player.status[row.status] = 2;
        decrementPlayerStatus();
        EXPECT_EQ(player.status[row.status], 1);
        EXPECT_FALSE(messagePosted(row.expectedMessage)) << "not yet: " << row.expectedMessage;
        decrementPlayerStatus();
        EXPECT_EQ(player.status[row.status], 0);
        EXPECT_TRUE(messagePosted(row.expectedMessage)) << row.expectedMessage;
    }
}

TEST_F(HungerTest, SpeedReturnsToNormalWhenHasteEnds) {
    player.status[STATUS_HASTED] = 1;
    player.movementDuration = 50;
    player.attackDuration = 50;
    // The environment clock must take over the player's remaining ticks when haste ends; 30
    // differs from a full step of 100, so the change shows.
    player.ticksUntilTurn = 30;
    decrementPlayerStatus();
    EXPECT_EQ(player.movementDuration, 100);
    EXPECT_EQ(player.attackDuration, 100);
    EXPECT_EQ(rogue.ticksTillUpdateEnvironment, 30);
    EXPECT_TRUE(messagePosted("your supernatural speed fades."));

    player.status[STATUS_SLOWED] = 1;
    player.movementDuration = 200;
    decrementPlayerStatus();
    EXPECT_EQ(player.movementDuration, 100);
    EXPECT_TRUE(messagePosted("your normal speed resumes."));
}

// The loss is measured from the maximum, not from what is left: 200 / 20 = 10. With 5 left the
// same 10 would go below zero, so the shield stops at 0 and its maximum is cleared too.
TEST_F(HungerTest, ShieldsFadeByATwentiethOfTheirMaximum) {
    player.status[STATUS_SHIELDED] = player.maxStatus[STATUS_SHIELDED] = 200;
    decrementPlayerStatus();
    EXPECT_EQ(player.status[STATUS_SHIELDED], 190);
    player.status[STATUS_SHIELDED] = 5;
    decrementPlayerStatus();
    EXPECT_EQ(player.status[STATUS_SHIELDED], 0);
    EXPECT_EQ(player.maxStatus[STATUS_SHIELDED], 0);
}

TEST_F(HungerTest, TheSpawnFuseIsRelitWhenItReachesZero) {
    rogue.monsterSpawnFuse = 1;
    decrementPlayerStatus();
    EXPECT_EQ(rogue.monsterSpawnFuse, 1) << "only the environment step burns the fuse";
    rogue.monsterSpawnFuse = 0;
    decrementPlayerStatus();
    // The new fuse may be any length from 125 to 175, so the test checks the bounds and not one
    // value.
    EXPECT_GE(rogue.monsterSpawnFuse, 125);
    EXPECT_LE(rogue.monsterSpawnFuse, 175);
}

TEST_F(HungerTest, BeingStuckEndsOffTheWeb) {
    // The player stands on bare floor, so all 4 go at once instead of one per step.
    player.status[STATUS_STUCK] = 4;
    decrementPlayerStatus();
    EXPECT_EQ(player.status[STATUS_STUCK], 0);
}

} // namespace
