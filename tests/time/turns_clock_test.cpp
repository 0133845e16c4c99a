// The turn clock: what a step costs, the counters of a turn, the paralysed
// player's passes, scent stamps, and the player's attack recovery.
#include <gtest/gtest.h>

#include "data/colors.h"
#include "items/item.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;
using visiontest::PLAYER_MAX_HP;
using visiontest::packChainHead;

// Drives the turn clock by hand and checks what a turn leaves behind. A test writes the ticks owed
// into player.ticksUntilTurn, calls playerTurnEnded to pay them off, then reads the counters,
// clocks and hit points in player and rogue. Attack recovery, synchronizing and the stealth range
// are called directly, with no turn run. Tests that point a global at a local object clear that
// pointer before they return.
class TurnClockTest : public PictureLevelTest {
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

TEST_F(TurnClockTest, AStepCostsOneHundredTicksAndOneEnvironmentStep) {
    player.ticksUntilTurn = player.movementDuration; // what a move charges
    playerTurnEnded();
    EXPECT_EQ(player.ticksUntilTurn, 0);
    EXPECT_EQ(rogue.playerTurnNumber, 1u);
    EXPECT_EQ(rogue.absoluteTurnNumber, 1u);
    EXPECT_EQ(rogue.ticksTillUpdateEnvironment, 100) << "one step ran and the next is a full step away";
    EXPECT_EQ(player.status[STATUS_NUTRITION], 2149) << "the environment step made the player hungrier";
    EXPECT_EQ(rogue.scentTurnNumber, 1003);
}

// Nutrition serves as the counter of environment steps, since such a step costs one point. Two
// turns of 50 ticks make one step; three make 150, still one step with 50 ticks left over; one
// turn of 200 makes two.
TEST_F(TurnClockTest, TicksAddUpAcrossShortAndLongCommands) {
    struct Row {
        const char *name;
        int16_t ticks;            // charged before each turn
        int turns;
        int16_t nutritionSpent;   // environment steps
    };
    const Row rows[] = {
        {"two half-speed steps make one environment step", 50, 2, 1},
        {"three hasty steps", 50, 3, 1},
        {"a slow step of two hundred ticks", 200, 1, 2},
        {"four ordinary steps", 100, 4, 4},
        {"a command that charged nothing costs a move", 0, 3, 3},
    };
    for (const Row &row : rows) {
        rogue.ticksTillUpdateEnvironment = 100;
        // 2000 stays far above 350, where a step takes an extra point and would spoil the count.
        player.status[STATUS_NUTRITION] = 2000;
        for (int turn = 0; turn < row.turns; turn++) {
            player.ticksUntilTurn = row.ticks;
            playerTurnEnded();
            EXPECT_EQ(player.ticksUntilTurn, 0) << row.name;
        }
        EXPECT_EQ(2000 - player.status[STATUS_NUTRITION], row.nutritionSpent) << row.name;
    }
}

TEST_F(TurnClockTest, AParalysedPlayerPassesTurnsWithoutInput) {
    player.status[STATUS_PARALYZED] = player.maxStatus[STATUS_PARALYZED] = 3;
    player.ticksUntilTurn = 100;
    // One call covers the whole paralysis: it runs passes until the status has fallen from 3 to 0.
    playerTurnEnded();
    EXPECT_EQ(player.status[STATUS_PARALYZED], 0);
    EXPECT_EQ(rogue.absoluteTurnNumber, 3u) << "one pass per paralysed turn";
    EXPECT_EQ(rogue.playerTurnNumber, 0u) << "paralysed turns are not the player's";
    EXPECT_TRUE(messagePosted("you can move again."));
    EXPECT_EQ(player.status[STATUS_NUTRITION], 2150) << "no hunger while paralysed";
}

// The stamp rises by 3 a turn, or by 10 while invisible. Once it passes 20000, 15000 is taken from
// it and from the scent maps of visited levels, where smaller values end at zero.
TEST_F(TurnClockTest, ScentStampsRiseFasterWhileInvisibleAndRebaseAbove20000) {
    playerTurnEnded();
    EXPECT_EQ(rogue.scentTurnNumber, 1003);
    player.status[STATUS_INVISIBLE] = 50;
    playerTurnEnded();
    EXPECT_EQ(rogue.scentTurnNumber, 1013);
    // Brings back the rise of 3 that the sum below needs: 19998 + 3 = 20001, where 10 would give
    // 20008.
    player.status[STATUS_INVISIBLE] = 0;

    // Two stored depths, one visited, one not.
    LevelRecord records[LEVEL_RECORD_COUNT] = {};
    ScopedGrid visited;
    ScopedGrid unvisited;
    fillGrid(visited, 0);
    fillGrid(unvisited, 0);
    visited[3][3] = static_cast<int16_t>(static_cast<uint16_t>(19990));
    visited[4][4] = 15000;
    visited[5][5] = 200;
    unvisited[3][3] = 19000;
    records[0].visited = true;
    records[0].scentMap = visited;
    records[1].visited = false;
    records[1].scentMap = unvisited;
    levels = records;

    rogue.scentTurnNumber = 19998;
    playerTurnEnded();
    // The stamp becomes 5001 and the cell at 19990 becomes 4990, so that trail is still 11 behind
    // the present.
    EXPECT_EQ(rogue.scentTurnNumber, 20001 - 15000);
    EXPECT_EQ(visited[3][3], 19990 - 15000);
    EXPECT_EQ(visited[4][4], 0) << "15000 is not above the rebase amount";
    EXPECT_EQ(visited[5][5], 0);
    EXPECT_EQ(unvisited[3][3], 19000) << "levels never visited are left alone";
    // The records and grids are locals, so the global would dangle after the test returns.
    levels = nullptr;
}

// The charge is 100, halved for a quick weapon and doubled for a staggering one that hit, and it
// is added to the ticks already owed: 30 + 100 = 130. A negative balance is left as it is, so -20
// stays -20.
TEST_F(TurnClockTest, AttackRecoveryDependsOnTheWeapon) {
    struct Row {
        const char *name;
        uint32_t weaponFlags;
        bool armed;
        bool hit;
        int16_t before;
        int16_t after;
    };
    const Row rows[] = {
        {"bare hands", 0, false, true, 0, 100},
        {"a plain sword", 0, true, false, 0, 100},
        {"a quick rapier", ITEM_ATTACKS_QUICKLY, true, true, 0, 50},
        {"a heavy mace that hit", ITEM_ATTACKS_STAGGER, true, true, 0, 200},
        {"a heavy mace that missed", ITEM_ATTACKS_STAGGER, true, false, 0, 100},
        {"already in debt", 0, true, true, -20, -20},
        {"added to what was charged", 0, false, false, 30, 130},
    };
    Item weapon{};
    for (const Row &row : rows) {
        weapon.flags = row.weaponFlags;
        rogue.weapon = row.armed ? &weapon : nullptr;
        player.ticksUntilTurn = row.before;
        playerRecoversFromAttacking(row.hit);
        EXPECT_EQ(player.ticksUntilTurn, row.after) << row.name;
    }
    rogue.weapon = nullptr;
}

TEST_F(TurnClockTest, RegenerationRestoresAHitPointEveryInterval) {
    player.currentHP = PLAYER_MAX_HP - 2;
    player.previousHealthPoints = player.currentHP;
    // Starts a full interval of nine turns; otherwise the eight-turn check would depend on how far
    // the countdown had already run.
    player.turnsUntilRegen = visiontest::PLAYER_REGEN_THOUSANDTHS;
    for (int turn = 0; turn < 8; turn++) {
        playerTurnEnded();
    }
    EXPECT_EQ(player.currentHP, PLAYER_MAX_HP - 2) << "eight turns are not enough";
    playerTurnEnded();
    EXPECT_EQ(player.currentHP, PLAYER_MAX_HP - 1);
    EXPECT_EQ(player.previousHealthPoints, PLAYER_MAX_HP - 1);
    player.status[STATUS_POISONED] = 0;
    // Thirty turns hold three more intervals (9, 18, 27) but one point is missing, so without the
    // cap the player would end two above the maximum.
    for (int turn = 0; turn < 30; turn++) {
        playerTurnEnded();
    }
    EXPECT_EQ(player.currentHP, PLAYER_MAX_HP) << "never above the maximum";
}

TEST_F(TurnClockTest, SynchronizingMovesTheEnvironmentClockToThePlayers) {
    player.ticksUntilTurn = 37;
    synchronizePlayerTimeState();
    EXPECT_EQ(rogue.ticksTillUpdateEnvironment, 37);
}

// The range starts from 14: resting halves it to 7, searching doubles it to 28, aggravation adds
// its 5. Armour strength 15 adds 3 while 11 adds nothing, and a stealth bonus is subtracted: 14 -
// 4 = 10. A bonus of 20 would go below zero, so the result stops at 2, or at 1 when resting.
// Invisibility gives 1 even with aggravation and heavy armour.
TEST_F(TurnClockTest, StealthRangeTable) {
    struct Row {
        const char *name;
        bool justRested;
        int16_t searching;
        int16_t aggravating;
        int16_t stealthBonus;
        int16_t armorStrength; // 0: no armour
        bool invisible;
        int16_t expected;
    };
    const Row rows[] = {
        {"standing still", false, 0, 0, 0, 0, false, 14},
        {"resting", true, 0, 0, 0, 0, false, 7},
        {"searching", false, 3, 0, 0, 0, false, 28},
        {"aggravating", false, 0, 5, 0, 0, false, 19},
        {"heavy armour", false, 0, 0, 0, 15, false, 17},
        {"light armour", false, 0, 0, 0, 11, false, 14},
        {"a stealth ring", false, 0, 0, 4, 0, false, 10},
        {"a great stealth ring, moving", false, 0, 0, 20, 0, false, 2},
        {"a great stealth ring, resting", true, 0, 0, 20, 0, false, 1},
        {"invisible", false, 0, 5, 0, 15, true, 1},
    };
    // The player stands in plain light: neither dark nor in shadow.
    minersLightColor = minersLightStartColor;
    tmap[player.loc.x][player.loc.y].light[0] = minersLightColor.red;
    tmap[player.loc.x][player.loc.y].light[1] = minersLightColor.green;
    tmap[player.loc.x][player.loc.y].light[2] = minersLightColor.blue;
    pmap[player.loc.x][player.loc.y].flags &= ~IN_SHADOW;
    Item armor{};
    for (const Row &row : rows) {
        rogue.justRested = row.justRested;
        player.status[STATUS_SEARCHING] = row.searching;
        player.status[STATUS_AGGRAVATING] = row.aggravating;
        rogue.stealthBonus = row.stealthBonus;
        armor.strengthRequired = row.armorStrength;
        rogue.armor = row.armorStrength ? &armor : nullptr;
        player.status[STATUS_INVISIBLE] = row.invisible ? 10 : 0;
        // Queried without ending a turn, because the end of a turn clears justRested and would
        // undo the resting rows.
        EXPECT_EQ(currentAggroValue(), row.expected) << row.name;
    }
    rogue.armor = nullptr;
}

TEST_F(TurnClockTest, StarvingCostsAHitPointATurnUntilDeath) {
    player.status[STATUS_NUTRITION] = 0;
    player.currentHP = 3;
    playerTurnEnded();
    EXPECT_EQ(player.currentHP, 2);
    EXPECT_FALSE(rogue.gameEnded);
    // Hit points go 3, 2, 1, 0, so these two turns bring the last two losses.
    playerTurnEnded();
    playerTurnEnded();
    EXPECT_TRUE(rogue.gameEnded);
    const uint32_t turns = rogue.absoluteTurnNumber;
    playerTurnEnded();
    EXPECT_EQ(rogue.absoluteTurnNumber, turns) << "nothing happens once the game has ended";
}

} // namespace
