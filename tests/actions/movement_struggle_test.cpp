// Steps that are not plain moves: pushing a lever, struggling in a web or in
// a monster's grip, the flail's passing blows, the question before a blow
// corrodes the weapon, and the random step of a confused creature.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "movement_support.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "support/scenario.h"

using namespace movementtest;

namespace {

// A hostile monster linked into the level's chain (the game frees it).
Creature *addMonster(int16_t x, int16_t y, const char *name) {
    // The braces give the fields not set here their default values. Flags such as seizing or
    // corroding are left for each test to add.
    Creature *monst = new Creature{};
    std::strcpy(monst->info.monsterName, name);
    monst->loc = Pos{x, y};
    monst->creatureState = STATE_HUNTING;
    monst->movementDuration = 100;
    monst->attackDuration = 100;
    // The new monster goes directly behind the head of the chain, so the one added last comes
    // first. Its own link must be set before the head's, or the rest of the chain would be lost.
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    return monst;
}

// For tests that call a game function directly instead of using press(); the answer must be queued
// before the call that asks. A failed ASSERT leaves only this helper, so the calling test still
// runs on.
void queueKeys(const char *keys) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
}

TEST(MovementStruggle, PushingALeverTakesATurnWithoutMoving) {
    Scenario s("#######\n#.@#..#\n#######");
    const Pos lever = offset(player.loc, 1, 0);
    // Replaces the wall tile to the player's right, so the step meets a lever in a cell that
    // cannot be entered.
    pmap[lever.x][lever.y].layers[DUNGEON_LAYER] = LEVER;
    const StepTrace before = StepTrace::now();
    s.press("l");
    EXPECT_EQ(player.loc.x, before.loc.x);
    EXPECT_GT(rogue.absoluteTurnNumber, before.turns);
    EXPECT_GT(recordingLocation, before.recorded);
    EXPECT_TRUE(s.messageShown("The lever moves."));
}

TEST(MovementStruggle, BreakingFreeOfAWebCompletesTheStepInTheSameTurn) {
    Scenario s("#######\n#.@...#\n#######");
    pmap[player.loc.x][player.loc.y].layers[SURFACE_LAYER] = SPIDERWEB;
    // One struggle is enough to bring the count from 1 to 0, and the same key press then goes on
    // to the step. With a count of 3, as in the next test, it only drops to 2 and the player
    // stays.
    player.status[STATUS_STUCK] = 1;
    const StepTrace before = StepTrace::now();
    s.press("l");
    EXPECT_EQ(player.status[STATUS_STUCK], 0);
    EXPECT_TRUE(s.messageShown("You break free!"));
    EXPECT_EQ(pmap[before.loc.x][before.loc.y].layers[SURFACE_LAYER], NOTHING) << "the web is torn";
    EXPECT_EQ(player.loc.x, before.loc.x + 1);
    EXPECT_EQ(rogue.absoluteTurnNumber, before.turns + 1) << "one turn for both";
}

TEST(MovementStruggle, AStuckPlayerStrugglesInPlace) {
    Scenario s("#######\n#.@...#\n#######");
    pmap[player.loc.x][player.loc.y].layers[SURFACE_LAYER] = SPIDERWEB;
    player.status[STATUS_STUCK] = 3;
    const StepTrace before = StepTrace::now();
    s.press("l");
    EXPECT_EQ(player.status[STATUS_STUCK], 2);
    EXPECT_TRUE(s.messageShown("You struggle but cannot free yourself."));
    EXPECT_EQ(player.loc.x, before.loc.x);
    EXPECT_EQ(rogue.absoluteTurnNumber, before.turns + 1);
}

TEST(MovementStruggle, ASeizerInSightHoldsThePlayerWithoutTime) {
    Scenario s("#######\n#.@...#\n#.....#\n#######");
    Creature *eel = addMonster(2, 2, "eel");
    // A grip is marked on both creatures: the holder is seizing and the player is seized. The eel
    // at (2, 2) is directly below the player at (2, 1), close enough to hold on.
    eel->bookkeepingFlags |= BK_SEIZING;
    player.bookkeepingFlags |= BK_SEIZED;
    const StepTrace before = StepTrace::now();
    s.press("l");
    expectNothingHappenedSince(before);
    EXPECT_TRUE(s.messageShown("You cannot move; the eel is holding your legs!"));
}

TEST(MovementStruggle, AnUnseenSeizerCostsTheTurn) {
    Scenario s("#######\n#.@...#\n#.....#\n#######");
    Creature *eel = addMonster(2, 2, "eel");
    eel->bookkeepingFlags |= BK_SEIZING;
    // Hiding the eel's cell is the only difference in the setup from the test above. Now the
    // player learns of the grip by struggling, which costs a turn.
    pmap[2][2].flags &= ~ANY_KIND_OF_VISIBLE;
    player.bookkeepingFlags |= BK_SEIZED;
    const StepTrace before = StepTrace::now();
    // True is returned although the player stays in place, so the result does not mean that the
    // player moved.
    EXPECT_TRUE(playerMoves(RIGHT));
    EXPECT_EQ(player.loc.x, before.loc.x);
    EXPECT_GT(rogue.absoluteTurnNumber, before.turns);
    EXPECT_TRUE(s.messageShown("You struggle but something is holding your legs!")) << "an unseen seizer has no name";
}

TEST(MovementStruggle, WithNoSeizerBesideThePlayerTheGripIsGone) {
    Scenario s("#######\n#.@...#\n#.....#\n#######");
    // The eel is three columns away, so the player's seized flag is out of date. The step clears
    // it and still completes, from column 2 to column 3.
    Creature *eel = addMonster(5, 2, "eel");
    eel->bookkeepingFlags |= BK_SEIZING;
    player.bookkeepingFlags |= BK_SEIZED;
    s.press("l");
    EXPECT_FALSE(player.bookkeepingFlags & BK_SEIZED);
    EXPECT_EQ(player.loc.x, 3);
}

TEST(MovementStruggle, TheFlailHitsEnemiesBesideBothCellsOfTheStep) {
    Scenario s("#######\n#.....#\n#.@...#\n#.....#\n#######");
    Creature *both = addMonster(3, 1, "goblin");     // beside (2, 2) and (3, 2)
    addMonster(1, 1, "jackal");                      // beside the old cell only
    // The monkey at (3, 3) is beside both cells just like the goblin, so only its being an ally
    // keeps it off the list.
    Creature *ally = addMonster(3, 3, "monkey");
    ally->creatureState = STATE_ALLY;
    // Starts out all null, so slot 1 shows whether a second target was written. The monkey and the
    // jackal come before the goblin in the chain, yet the goblin must land in slot 0: skipped
    // monsters leave no gaps.
    Creature *hitList[HIT_LIST_SIZE] = {};
    buildFlailHitList(2, 2, 3, 2, hitList);
    EXPECT_EQ(hitList[0], both);
    EXPECT_EQ(hitList[1], nullptr);
}

struct AcidCase {
    const char *name;
    uint32_t weaponFlags;
    bool hallucinating;
    const char *answer;
    // Kept apart from the outcome below, because an accepted question and an unasked one both let
    // the attack go on.
    bool asked;
    bool aborts;
};

class MovementAcid : public ::testing::TestWithParam<AcidCase> {};

TEST_P(MovementAcid, TheQuestionBeforeCorrodingTheWeapon) {
    Scenario s("#######\n#.@...#\n#######");
    Creature *mound = addMonster(3, 1, "acid mound");
    mound->info.flags |= BEHAVIOR_CORRODES_WEAPONS;
    Item *sword = generateItem(WEAPON, 0);
    sword->flags |= GetParam().weaponFlags;
    addItemToPack(sword);
    rogue.weapon = sword;
    player.status[STATUS_HALLUCINATING] = GetParam().hallucinating ? 5 : 0;
    captureScreensAtInput();
    queueKeys(GetParam().answer);
    // The remaining slots are null, so the mound is the only target.
    Creature *hitList[HIT_LIST_SIZE] = {mound};
    EXPECT_EQ(abortAttackAgainstAcidicTarget(hitList), GetParam().aborts);
    EXPECT_EQ(anyScreenShowed("Degrade your"), GetParam().asked);
    // The sword also lies in the pack and this pointer merely refers to it, so clearing it drops
    // the reference and not the item.
    rogue.weapon = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, MovementAcid,
    ::testing::Values(AcidCase{"DeclinedKeepsTheWeapon", 0, false, "n", true, true},
                      AcidCase{"AcceptedAttacks", 0, false, "y", true, false},
                      AcidCase{"AcidProofWeaponIsNotAsked", ITEM_PROTECTED, false, "", false, false},
                      AcidCase{"HallucinatingIsNotAsked", 0, true, "", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MovementStruggle, AConfusedStepPicksAmongTheOpenDirectionsOnly) {
    Scenario s("#####\n##@.#\n#####");
    // A single draw could come out right by luck; five in a row make it much less likely that
    // walled directions are among the choices.
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(randValidDirectionFrom(&player, player.loc.x, player.loc.y, false), RIGHT);
    }
    // Walls up the last open cell, so there is no direction left to draw and the function has to
    // say so.
    pmap[3][1].layers[DUNGEON_LAYER] = WALL;
    EXPECT_EQ(randValidDirectionFrom(&player, player.loc.x, player.loc.y, false), NO_DIRECTION);
}

TEST(MovementStruggle, AConfusedStepRecordsThePressedKey) {
    // The recording holds the key pressed, not the direction drawn, so a
    // replay draws the same direction again.
    Scenario s("#####\n##@.#\n#####");
    player.status[STATUS_CONFUSED] = 5;
    // Remembered before the move, because the position advances as events are written; the indices
    // below count from here.
    const uint16_t at = locationInRecordingBuffer;
    EXPECT_TRUE(playerMoves(DOWN)); // a wall below; the only open way is right
    EXPECT_EQ(player.loc.x, 3);
    EXPECT_EQ(inputRecordBuffer[at], EVENT_KEY);
    EXPECT_EQ(inputRecordBuffer[at + 1], 'j') << "the key pressed, once";
    // A key event is its kind, the key and the modifiers; what follows is the
    // end-of-turn check, not a second key for the same step.
    ASSERT_GE(locationInRecordingBuffer, at + 4);
    // This is the fourth entry after the saved position, which is why the length is asserted
    // first: nothing may be read that this step did not write.
    EXPECT_EQ(inputRecordBuffer[at + 3], RNG_CHECK);
}

} // namespace

namespace {

// Each call plays a new game from the same picture and the same second argument, and its Scenario
// ends on return, so nothing in it carries over to the next walk.
std::vector<Pos> confusedWalk() {
    Scenario s("#########\n#.......#\n#...@...#\n#.......#\n#########", 7);
    // More than the eight steps taken, so the confusion is meant to last for the whole walk.
    player.status[STATUS_CONFUSED] = 20;
    std::vector<Pos> steps;
    for (int i = 0; i < 8; i++) {
        playerMoves(UP);
        // Stored whether or not the step succeeded, so a blocked step repeats the last position
        // and both walks have eight entries.
        steps.push_back(player.loc);
    }
    return steps;
}

TEST(MovementStruggle, TheSameGameStaggersTheSameWay) {
    const std::vector<Pos> first = confusedWalk();
    const std::vector<Pos> second = confusedWalk();
    ASSERT_EQ(first.size(), second.size());
    bool wandered = false;
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(first[i].x, second[i].x) << "step " << i;
        EXPECT_EQ(first[i].y, second[i].y) << "step " << i;
        // The walk starts in column 4 and plain steps up would keep it there. Without this check,
        // two walks with no confusion at all would also match and the test would prove nothing.
        wandered = wandered || first[i].x != 4;
    }
    EXPECT_TRUE(wandered) << "eight confused steps up should not all go straight up";
}

} // namespace
