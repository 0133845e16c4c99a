// What the end of a turn notices: newly seen monsters and landmarks stop
// travel and exploration, unbound summons dissipate, and a levitating player
// is warned before the levitation runs out over the water.
#include <gtest/gtest.h>

#include <cstdio>

#include "dungeon/vision.h"
#include "time/turns.h"
#include "../dungeon/vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;

class TurnNoticeTest : public PictureLevelTest {
protected:
    Creature *named(const char *name, int16_t x, int16_t y) {
        Creature *monst = addMonster(x, y, 100);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        return monst;
    }
};

TEST_F(TurnNoticeTest, AMonsterComingIntoViewDisturbsAndIsAnnouncedDuringAutomation) {
    loadPicture({
        "###########",
        "#...#.....#",
        "#.@.#.....#",
        "#.........#",
        "###########",
    });
    Creature *eel = named("eel", 8, 1);
    eel->info.flags |= BEHAVIOR_IMMOBILE; // it stays where it is while the player comes and goes
    updateVision(false);
    ASSERT_FALSE(pmap[8][1].flags & VISIBLE) << "behind the wall to begin with";
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_FALSE(eel->bookkeepingFlags & BK_WAS_VISIBLE);

    movePlayerTo(6, 3);
    rogue.disturbed = false;
    rogue.automationActive = true;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_TRUE(eel->bookkeepingFlags & BK_WAS_VISIBLE);
    EXPECT_TRUE(rogue.disturbed);
    EXPECT_TRUE(messagePosted("you see an eel"));

    clearMessageArchive();
    rogue.disturbed = false;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_FALSE(rogue.disturbed) << "a monster already in view is not news";
    EXPECT_FALSE(messagePosted("you see"));

    movePlayerTo(2, 2);
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_FALSE(eel->bookkeepingFlags & BK_WAS_VISIBLE) << "out of sight again";
    rogue.automationActive = false;
}

TEST_F(TurnNoticeTest, AnAllySeenAgainDisturbsNothing) {
    loadPicture({"#######", "#.@...#", "#######"});
    Creature *dog = named("dog", 4, 1);
    dog->creatureState = STATE_ALLY;
    rogue.automationActive = true;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_TRUE(dog->bookkeepingFlags & BK_WAS_VISIBLE);
    EXPECT_FALSE(rogue.disturbed);
    EXPECT_FALSE(messagePosted("you see"));
    rogue.automationActive = false;
}

TEST_F(TurnNoticeTest, ALandmarkFirstSeenDuringExplorationIsAnnounced) {
    loadPicture({
        "#########",
        "#.@.#...#",
        "#...#...#",
        "#.......#",
        "#########",
    });
    pmap[7][1].layers[DUNGEON_LAYER] = DOWN_STAIRS;
    updateVision(false);
    ASSERT_FALSE(pmap[7][1].flags & DISCOVERED);
    rogue.automationActive = true;
    movePlayerTo(6, 3);
    updateVision(false);
    EXPECT_TRUE(messagePosted("you see a downward staircase."));
    clearMessageArchive();
    movePlayerTo(2, 1);
    updateVision(false);
    movePlayerTo(6, 3);
    updateVision(false);
    EXPECT_FALSE(messagePosted("you see")) << "only the first sight of it";
    rogue.automationActive = false;
}

TEST_F(TurnNoticeTest, ASummonWhoseSummonerIsGoneDissipates) {
    loadPicture({"#######", "#.@...#", "#######"});
    updateVision(false);
    Creature *blade = named("spectral blade", 4, 1);
    blade->bookkeepingFlags |= BK_BOUND_TO_LEADER | BK_FOLLOWER;
    blade->leader = nullptr;
    Creature *kept = named("spectral blade", 5, 1);
    kept->bookkeepingFlags |= BK_BOUND_TO_LEADER | BK_FOLLOWER;
    kept->leader = &player;
    kept->creatureState = STATE_ALLY;
    kept->ticksUntilTurn = 1000; // it does not act this turn, so it cannot step into the other's cell
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    // The dissipated blade was freed with the turn's dead: only its absence can be checked.
    bool bladeLeft = true;
    bool keptStays = false;
    for (Creature *monst = monsters->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        bladeLeft = bladeLeft && monst != blade;
        keptStays = keptStays || monst == kept;
    }
    EXPECT_TRUE(bladeLeft);
    EXPECT_FALSE(pmap[4][1].flags & HAS_MONSTER);
    EXPECT_TRUE(keptStays);
    EXPECT_FALSE(kept->bookkeepingFlags & BK_IS_DYING);
    EXPECT_TRUE(messagePosted("The spectral blade dissipates into thin air"));
}

TEST_F(TurnNoticeTest, LevitatingOverWaterWarnsOnceBeforeItIsTooLate) {
    // The player hovers over the middle of a lake six cells from either shore.
    loadPicture({
        "###############",
        "#.~~~~~~~~~~~.#",
        "###############",
    });
    movePlayerTo(7, 1);
    struct Row {
        const char *name;
        int16_t levitation;   // before the turn; one step of it runs out during the turn
        const char *expected; // nullptr: no warning
    };
    const Row rows[] = {
        {"plenty of time", 30, nullptr},
        {"just enough to get back", 7, "better head back to solid ground!"},
        {"too little", 4, "you're past the point of no return!"},
    };
    for (const Row &row : rows) {
        clearMessageArchive();
        rogue.gameEnded = false; // an acknowledged warning ends the headless game
        rogue.hazardWarningGiven = false;
        player.status[STATUS_LEVITATING] = row.levitation;
        player.ticksUntilTurn = 100;
        playerTurnEnded();
        if (row.expected) {
            EXPECT_TRUE(messagePosted(row.expected)) << row.name;
            EXPECT_TRUE(rogue.hazardWarningGiven) << row.name;
        } else {
            EXPECT_FALSE(messagePosted("solid ground")) << row.name;
            EXPECT_FALSE(messagePosted("no return")) << row.name;
            EXPECT_FALSE(rogue.hazardWarningGiven) << row.name;
        }
    }
    clearMessageArchive();
    rogue.gameEnded = false;
    player.status[STATUS_LEVITATING] = 4;
    rogue.hazardWarningGiven = true;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_FALSE(messagePosted("no return")) << "warned once";
    movePlayerTo(1, 1);
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_FALSE(rogue.hazardWarningGiven) << "cleared on solid ground";
}

} // namespace
