// Resting and searching advance the turns they say they do, stop when they
// should, and searching ends with its verdict; exploration experience bonds
// an ally once it has seen enough of the dungeon with the player.
#include <gtest/gtest.h>

#include <cstring>

#include "data/monster_names.h"
#include "shell/game_end.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;
using visiontest::PLAYER_MAX_HP;
using visiontest::packChainHead;

// Runs resting and searching in a quiet room and measures them by rogue.playerTurnNumber. autoRest
// and manualSearch play many turns in one call, while searchTurn plays one and keeps its progress
// in player.status[STATUS_SEARCHING]. The ally test puts points in rogue.xpxpThisTurn and calls
// handleXPXP directly, and the last test checks the table of names that a bonded ally receives.
class RestSearchTest : public PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        loadPicture({
            "#######",
            "#.....#",
            "#..@..#",
            "#.....#",
            "#######",
        });
    }
};

TEST_F(RestSearchTest, RestingAtFullHealthLastsOneHundredTurns) {
    autoRest();
    EXPECT_EQ(rogue.playerTurnNumber, 100u);
    EXPECT_FALSE(rogue.automationActive);
    EXPECT_FALSE(rogue.justRested) << "cleared at the end of each turn";
}

TEST_F(RestSearchTest, RestingWhileWoundedLastsUntilHealed) {
    player.currentHP = PLAYER_MAX_HP - 3;
    // Starts a full interval of nine turns, so the three missing points take 3 * 9 = 27.
    player.turnsUntilRegen = visiontest::PLAYER_REGEN_THOUSANDTHS;
    autoRest();
    EXPECT_EQ(player.currentHP, PLAYER_MAX_HP);
    EXPECT_EQ(rogue.playerTurnNumber, 27u) << "nine turns per hit point";
}

TEST_F(RestSearchTest, RestingToShakeOffAStatusStopsWhenItEnds) {
    player.status[STATUS_CONFUSED] = 7;
    autoRest();
    EXPECT_EQ(player.status[STATUS_CONFUSED], 0);
    EXPECT_EQ(rogue.playerTurnNumber, 7u);
}

TEST_F(RestSearchTest, RestingNeverOutlastsThreeHundredTurns) {
    // 1000 turns of darkness would outlast the rest, so it is the limit that ends it, not the
    // status.
    player.status[STATUS_DARKENED] = 1000;
    autoRest();
    EXPECT_EQ(rogue.playerTurnNumber, 300u);
}

TEST_F(RestSearchTest, PendingInputInterruptsARest) {
    std::string error;
    // Stops the test here on failure, since without a queued key the rest would run on for its
    // full length.
    ASSERT_TRUE(queueHeadlessKeys("x", &error)) << error;
    autoRest();
    EXPECT_EQ(rogue.playerTurnNumber, 1u) << "the first pause sees the key";
    EXPECT_TRUE(rogue.disturbed);
}

// The first call opens the search at 5 and the next five count it down to 0, which makes six turns
// in all.
TEST_F(RestSearchTest, ASearchTakesFiveMoreTurnsAndEndsWithItsVerdict) {
    searchTurn();
    EXPECT_EQ(player.status[STATUS_SEARCHING], 5);
    EXPECT_EQ(player.maxStatus[STATUS_SEARCHING], 5);
    for (int16_t expected = 4; expected >= 1; expected--) {
        searchTurn();
        EXPECT_EQ(player.status[STATUS_SEARCHING], expected);
        EXPECT_FALSE(messagePosted("you finish searching the area"));
    }
    searchTurn();
    EXPECT_EQ(player.status[STATUS_SEARCHING], 0);
    EXPECT_TRUE(messagePosted("you finish searching the area, but find nothing."))
        << "nothing is hidden in this room";
    EXPECT_EQ(rogue.playerTurnNumber, 6u);
}

TEST_F(RestSearchTest, ManualSearchRunsToTheEnd) {
    manualSearch();
    EXPECT_EQ(rogue.playerTurnNumber, 6u);
    EXPECT_EQ(player.status[STATUS_SEARCHING], 0);
    EXPECT_FALSE(rogue.automationActive);
    // Part of a message is enough for messagePosted; the full text goes on with the verdict.
    EXPECT_TRUE(messagePosted("you finish searching the area"));
}

TEST_F(RestSearchTest, AnotherCommandAbandonsTheSearch) {
    searchTurn();
    searchTurn();
    ASSERT_EQ(player.status[STATUS_SEARCHING], 4);
    // This turn ends without searchTurn, so the remaining 4 are dropped at once and no verdict is
    // due.
    player.ticksUntilTurn = 100; // a step instead
    playerTurnEnded();
    EXPECT_EQ(player.status[STATUS_SEARCHING], 0);
    EXPECT_TRUE(messagePosted("you abandon your search."));
}

TEST_F(RestSearchTest, ExplorationExperienceBondsAnAlly) {
    Creature *ally = addMonster(2, 1, 100);
    ally->creatureState = STATE_ALLY;
    ally->spawnDepth = 1;
    // 1390 + 9 = 1399 falls one short, and the next point makes 1400 and forms the bond.
    // handleXPXP empties rogue.xpxpThisTurn, so it is filled again before each call.
    ally->xpxp = 1390;
    std::snprintf(ally->info.monsterName, MONSTER_NAME_LENGTH, "monkey");
    Creature *foe = addMonster(4, 1, 100);
    rogue.xpxpThisTurn = 9;
    handleXPXP();
    EXPECT_EQ(ally->xpxp, 1399);
    EXPECT_FALSE(ally->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED) << "1399 is not yet past the bond";
    EXPECT_EQ(foe->xpxp, 0) << "only allies gain it";
    EXPECT_EQ(rogue.xpxpThisTurn, 0);

    rogue.xpxpThisTurn = 1;
    handleXPXP();
    EXPECT_TRUE(ally->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED);
    // "monkey" starts with a small letter and the names in the table with a capital, so a match
    // proves that the bond renamed the ally.
    bool givenName = false;
    for (const auto &name : monsterNames) {
        givenName |= std::strcmp(name, ally->info.monsterName) == 0;
    }
    EXPECT_TRUE(givenName) << ally->info.monsterName;
    EXPECT_TRUE(messagePosted("you have developed a telepathic bond with"));

    rogue.xpxpThisTurn = 50;
    handleXPXP();
    EXPECT_EQ(ally->xpxp, 1450) << "a bonded ally goes on counting the road";
    EXPECT_TRUE(ally->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED);
    EXPECT_FALSE(rogue.featRecord[FEAT_COMPANION]) << "not yet a long road";
}

TEST_F(RestSearchTest, EveryGivenNameIsUsable) {
    for (const auto &name : monsterNames) {
        const size_t length = std::strlen(name);
        EXPECT_GT(length, 0u);
        // Strictly less, which leaves room for the terminating zero in a creature's name buffer.
        EXPECT_LT(length, static_cast<size_t>(MONSTER_NAME_LENGTH));
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    }
    for (int i = 0; i < MONSTER_NAME_COUNT; i++) {
        // Starting at i + 1 compares each pair once and no name with itself.
        for (int j = i + 1; j < MONSTER_NAME_COUNT; j++) {
            EXPECT_STRNE(monsterNames[i], monsterNames[j]);
        }
    }
}

} // namespace
