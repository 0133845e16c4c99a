// The player's step, played with keys through the real command code on small
// pictured levels: doors, walls, diagonal corners, keys, stairs, water,
// chasms, lava, traps, the questions in front of known harm, running.
#include <gtest/gtest.h>

#include <cstring>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "movement_support.h"
#include "shell/game_state.h"
#include "support/scenario.h"

using namespace movementtest;

namespace {

// A small room that several tests share: the player stands two cells left of the door. The tests
// using it find their cells through find() or from the player's own position, so they rely on no
// fixed coordinates.
const char *corridorRoom = R"(
#########
#.@.+...#
#########)";

TEST(MovementStep, WalkingIntoADoorEntersItAndTakesATurn) {
    Scenario s(corridorRoom);
    const Pos door = s.find('+');
    // The door is two cells away, so the first key only brings the player up to it and the second
    // enters it. The turn count below is a lower bound for these two steps.
    s.press("ll");
    EXPECT_EQ(player.loc.x, door.x);
    EXPECT_EQ(player.loc.y, door.y);
    EXPECT_GE(rogue.absoluteTurnNumber, 2u);
    s.press("l");
    EXPECT_EQ(player.loc.x, door.x + 1) << "the doorway does not stop the next step";
}

// Steps refused outright with a word: no question first, no time passes and
// nothing is recorded.
struct RefusalCase {
    // Becomes the suffix of the generated test's name, so GoogleTest needs it unique within the
    // suite and made of letters, digits or underscores, without spaces.
    const char *name;
    const char *picture;
    const char *key;
    const char *message;
};

class MovementRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MovementRefusal, TheStepIsRefusedWithItsTextWithoutAQuestionOrTime) {
    Scenario s(GetParam().picture);
    // Capturing has to begin before the key is pressed, since the last check looks for a question
    // among the screens captured while the game waited for input.
    captureScreensAtInput();
    // Taken after the scenario is set up, so the comparison covers the key press alone.
    const StepTrace before = StepTrace::now();
    s.press(GetParam().key);
    expectNothingHappenedSince(before);
    EXPECT_TRUE(s.messageShown(GetParam().message)) << GetParam().message;
    EXPECT_FALSE(anyQuestionShowed()) << "refused, never asked";
}

// Each refusal depends on one circumstance that another test changes: the wall being discovered,
// the key missing from the pack, the player not levitating over the lava.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MovementRefusal,
    ::testing::Values(
        RefusalCase{"AKnownWall", corridorRoom, "k", "The rough stone wall is firm and unyielding."},
        RefusalCase{"ALockedDoorWithoutItsKey", "#######\n#.@L..#\n#######", "l",
                    "You search your pack but do not have a matching key."},
        RefusalCase{"KnownLavaIsCertainDeath", "#######\n#.@%..#\n#######", "l", "That would be certain death!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MovementStep, BumpingAnUnseenWallDiscoversItAndRecordsTheKeyButTakesNoTime) {
    Scenario s(corridorRoom);
    const Pos wall = offset(player.loc, 0, -1);
    // Room and key are those of the AKnownWall case. With only this flag cleared, the bump ends up
    // in the recording, while the bump into the known wall leaves no trace.
    pmap[wall.x][wall.y].flags &= ~DISCOVERED;
    const StepTrace before = StepTrace::now();
    s.press("k");
    EXPECT_TRUE(pmap[wall.x][wall.y].flags & DISCOVERED);
    EXPECT_EQ(rogue.absoluteTurnNumber, before.turns);
    EXPECT_GT(recordingLocation, before.recorded) << "the discovery changed the game, so the key is recorded";
    EXPECT_EQ(player.loc.x, before.loc.x);
}

struct DiagonalCase {
    const char *name;
    const char *picture;
    const char *key;
    // The expected outcome, which also picks the checks: a completed diagonal step, or no change
    // at all.
    bool moves;
};

class MovementDiagonal : public ::testing::TestWithParam<DiagonalCase> {};

TEST_P(MovementDiagonal, CornersThatBlockDiagonalsRefuseTheStepSilently) {
    Scenario s(GetParam().picture);
    const StepTrace before = StepTrace::now();
    s.press(GetParam().key);
    if (GetParam().moves) {
        // Both coordinates must change, so sliding along one axis past the corner would not pass
        // as a diagonal step.
        EXPECT_NE(player.loc.x, before.loc.x);
        EXPECT_NE(player.loc.y, before.loc.y);
        EXPECT_GT(rogue.absoluteTurnNumber, before.turns);
    } else {
        expectNothingHappenedSince(before);
        EXPECT_FALSE(s.messageShown("firm and unyielding")) << "a refused corner says nothing";
    }
}

// The corners are the two cells that touch both ends of the step. In the first picture the step
// goes from (2, 2) to (3, 1), with corners (2, 1), a wall, and (3, 2), floor: one blocked corner
// is enough. In the second, the step from (1, 1) to (2, 2) fails on (2, 1), although its target is
// open floor.
INSTANTIATE_TEST_SUITE_P(
    Corners, MovementDiagonal,
    ::testing::Values(
        DiagonalCase{"WallAtTheCornerAbove", "#####\n#.#.#\n#.@.#\n#####", "u", false},
        DiagonalCase{"WallAtTheCornerBeside", "#####\n#@#.#\n#...#\n#####", "n", false},
        DiagonalCase{"OpenCorners", "#####\n#...#\n#@..#\n#####", "u", true},
        DiagonalCase{"IntoADoorBetweenOpenCorners", "#####\n#.+.#\n#@..#\n#####", "u", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MovementStep, DiagonalBlockedJudgesTheTwoCornersNotTheEnds) {
    Scenario s("#####\n#.#.#\n#@..#\n#####");
    // The wall is at (2, 1). Going from (1, 2) to (2, 1) the corners are (1, 1) and (2, 2), both
    // floor. Going from (2, 2) to (3, 1) they are (2, 1) and (3, 2), so there the wall counts.
    EXPECT_FALSE(diagonalBlocked(1, 2, 2, 1, false)) << "the wall is the far end, not a corner";
    EXPECT_TRUE(diagonalBlocked(2, 2, 3, 1, false));
    EXPECT_TRUE(diagonalBlocked(3, 1, 2, 2, false)) << "either way round";
    EXPECT_FALSE(diagonalBlocked(1, 2, 3, 2, false)) << "a straight step has no corners";
    // Limited to knowledge, a corner the player remembers as open counts as open.
    pmap[2][1].flags &= ~ANY_KIND_OF_VISIBLE;
    // The real wall still stands; the cell is merely out of sight and remembered without terrain
    // flags. The same two cells therefore give false when the last argument is true and true when
    // it is false.
    pmap[2][1].rememberedTerrainFlags = 0;
    EXPECT_FALSE(diagonalBlocked(2, 2, 3, 1, true));
    EXPECT_TRUE(diagonalBlocked(2, 2, 3, 1, false));
}

TEST(MovementStep, ALockedDoorLetsTheBearerOfItsKeyIn) {
    Scenario s("#######\n#.@L..#\n#######");
    const Pos door = s.find('L');
    Item *key = generateItem(KEY, 0);
    key->flags |= ITEM_IS_KEY;
    // The key is tied to one door by depth and coordinates, so both are taken from the running
    // game and the picture. Without this item in the pack the same step is refused, as the
    // Refusals suite checks.
    key->originDepth = rogue.depth;
    key->keyLoc[0] = KeyLocationProfile{.x = door.x, .y = door.y, .machine = 0, .disposableHere = true};
    addItemToPack(key);
    s.press("l");
    EXPECT_EQ(player.loc.x, door.x);
    EXPECT_EQ(player.loc.y, door.y);
}

TEST(MovementStep, SearchingFindsTheSecretDoorBesideThePlayer) {
    Scenario s("#######\n#..@..#\n###S###\n#.....#\n#######");
    const Pos secret = s.find('S');
    // Stops the test if the door is not hidden at the start; otherwise the later check that the
    // flag is gone could pass without the search doing anything.
    ASSERT_TRUE(cellHasTMFlag(secret.x, secret.y, TM_SECRET));
    EXPECT_TRUE(search(200)) << "one step away the percent is 190 x 2 / 3, always enough";
    EXPECT_FALSE(cellHasTMFlag(secret.x, secret.y, TM_SECRET));
    EXPECT_FALSE(cellHasTerrainFlag(secret.x, secret.y, T_BLOCKS_MOVEMENT));
    EXPECT_TRUE(pmap[secret.x][secret.y].flags & KNOWN_TRAP_FREE);
    // The first step enters the found door and the second leaves it on the far side, which is why
    // the player ends one row below it.
    s.press("jj");
    EXPECT_EQ(player.loc.y, secret.y + 1) << "the way through is open";
}

TEST(MovementStep, SearchMarksTrapFreeOnlyWhereThePercentReachesAHundred) {
    // Strength 200: the percent is 200 - 10 x distance, so cells up to ten
    // steps away are certain; walls count two thirds.
    Scenario s("########################\n#@.....................#\n########################");
    // The player is at (1, 1), so on the floor row the distance is the column minus one. For the
    // wall cells above, the one row of difference adds nothing: (6, 0) is five columns away and
    // counts as distance 5. Each pair of checks below brackets the limit of 100 from both sides.
    search(200);
    EXPECT_TRUE(pmap[11][1].flags & KNOWN_TRAP_FREE);   // distance 10: 100
    EXPECT_FALSE(pmap[12][1].flags & KNOWN_TRAP_FREE);  // distance 11: 90
    EXPECT_TRUE(pmap[2][0].flags & KNOWN_TRAP_FREE);    // wall at distance 1: 190 x 2 / 3 = 126
    EXPECT_TRUE(pmap[6][0].flags & KNOWN_TRAP_FREE);    // wall at distance 5: 150 x 2 / 3 = 100
    EXPECT_FALSE(pmap[7][0].flags & KNOWN_TRAP_FREE);   // wall at distance 6: 140 x 2 / 3 = 93
}

TEST(MovementStep, TheDownStairsTakeThePlayerOneDepthDeeper) {
    Scenario s("######\n#.@>.#\n######");
    s.press("l");
    EXPECT_EQ(rogue.depth, 2);
    EXPECT_EQ(rogue.deepestDepth, 2);
    EXPECT_TRUE(s.messageShown("You descend."));
    // The cursor must be off the map after the change of level, so that no cell chosen on the old
    // level stays selected.
    EXPECT_EQ(rogue.cursorLoc.x, -1);
}

TEST(MovementStep, TheDungeonExitIsSealedWithoutTheAmulet) {
    Scenario s("######\n#.<@.#\n######");
    // Position and turns are compared one by one instead of through expectNothingHappenedSince, so
    // this test does not settle whether the key is recorded.
    const StepTrace before = StepTrace::now();
    s.press("h");
    EXPECT_EQ(rogue.depth, 1);
    EXPECT_EQ(player.loc.x, before.loc.x);
    EXPECT_EQ(rogue.absoluteTurnNumber, before.turns);
    EXPECT_TRUE(s.messageShown("The dungeon exit is magically sealed!"));
    EXPECT_TRUE(s.messageShown("(Only the bearer of the Amulet of Yendor may pass.)"));
}

TEST(MovementStep, TheDungeonExitWithTheAmuletWinsTheGame) {
    Scenario s("######\n#.<@.#\n######");
    Item *amulet = generateItem(AMULET, 0);
    // The amulet in the pack is the only difference from the sealed exit above; the picture and
    // the key are the same.
    addItemToPack(amulet);
    s.press("h");
    EXPECT_EQ(rogue.depth, 0);
    // The end of the game comes in two stages: this flag is already set while the closing screens
    // still wait for keys, and gameEnded() is checked only after those keys are given.
    EXPECT_TRUE(rogue.gameOverStarted);
    EXPECT_TRUE(s.messageShown("You are bathed in sunlight as you throw open the heavy doors."));
    s.press("   {ret}"); // the fade, the treasure, the high scores, the recording's name
    EXPECT_TRUE(s.gameEnded());
}

TEST(MovementStep, TheCrystalArchwayRepelsThePlayerWithoutTheAmulet) {
    Scenario s("######\n#.@>.#\n######");
    // Only the depth number is changed and the map stays as pictured. At depth 1 the same stairs
    // and the same key lead down to depth 2.
    rogue.depth = DEEPEST_LEVEL;
    s.press("l");
    EXPECT_EQ(rogue.depth, DEEPEST_LEVEL);
    EXPECT_TRUE(s.messageShown("The crystal archway repels you with a mysterious force!"));
    EXPECT_TRUE(s.messageShown("(Only the bearer of the Amulet of Yendor may pass.)"));
}

TEST(MovementStep, DeepWaterIsEnteredWithoutAQuestion) {
    Scenario s("#######\n#.@~~.#\n#######");
    captureScreensAtInput();
    s.press("l");
    // Two water cells lie side by side, and the check needs find() to give the left one, a single
    // step from the player.
    EXPECT_EQ(player.loc.x, s.find('~').x);
    EXPECT_FALSE(anyQuestionShowed()) << "no question stands before deep water";
}

TEST(MovementStep, ALevitatingPlayerCrossesKnownLava) {
    Scenario s("#######\n#.@%..#\n#######");
    // The Refusals suite refuses this same step as certain death. The count is well above the one
    // step taken, so the levitation does not run out over the lava.
    player.status[STATUS_LEVITATING] = 10;
    player.maxStatus[STATUS_LEVITATING] = 10;
    s.press("l");
    EXPECT_EQ(player.loc.x, s.find('%').x);
}

// Known harm asks first; "no" leaves everything as it was.
struct HarmCase {
    const char *name;
    // The layer the tile is written to; the cell's other layers keep what the picture put there.
    TerrainLayer layer;
    TileTypeIndex tile;
    const char *question;
};

class MovementHarm : public ::testing::TestWithParam<HarmCase> {};

TEST_P(MovementHarm, AnsweringNoMeansNoMoveNoTimeAndNothingRecorded) {
    Scenario s("#######\n#.@...#\n#######");
    const Pos target = offset(player.loc, 1, 0);
    // Gas, flames and chasm are laid over the existing floor, while the pressure plate replaces
    // the floor tile itself.
    pmap[target.x][target.y].layers[GetParam().layer] = GetParam().tile;
    captureScreensAtInput();
    const StepTrace before = StepTrace::now();
    // The first key tries the step and the second answers the question. On its own, n is the step
    // down and to the right, so it must be taken by the question for nothing to happen.
    s.press("ln");
    expectNothingHappenedSince(before);
    EXPECT_TRUE(anyScreenShowed(GetParam().question)) << GetParam().question;
}

TEST_P(MovementHarm, AnsweringYesTakesTheStep) {
    Scenario s("#######\n#.@...#\n#######");
    const Pos target = offset(player.loc, 1, 0);
    pmap[target.x][target.y].layers[GetParam().layer] = GetParam().tile;
    s.press("ly");
    // Any of the three counts as having stepped. Fire, gas and plate leave the player on the
    // target cell, while over the chasm the player may be marked as falling or have landed on
    // depth 2 already.
    EXPECT_TRUE(player.loc.x == target.x || rogue.depth == 2 || (player.bookkeepingFlags & BK_IS_FALLING))
        << "the player stepped onto the " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, MovementHarm,
    ::testing::Values(HarmCase{"Chasm", LIQUID_LAYER, CHASM, "Dive into the depths?"},
                      HarmCase{"Fire", SURFACE_LAYER, BILLOWING_FLAMES, "Venture into flame?"},
                      HarmCase{"ParalyticGas", GAS_LAYER, PARALYTIC_GAS, "Venture into dangerous gas?"},
                      HarmCase{"PressurePlate", DUNGEON_LAYER, PRESSURE_PLATE, "Step onto the pressure plate?"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MovementStep, AConfusedPlayerNextToKnownLavaIsAskedFirst) {
    // The lava at (3, 2) touches the player diagonally; the one at (4, 1) is two cells away.
    // Confusion can turn the step another way, so the direction pressed does not rule the danger
    // out.
    Scenario s("#######\n#.@.%.#\n#..%..#\n#######");
    player.status[STATUS_CONFUSED] = 5;
    player.maxStatus[STATUS_CONFUSED] = 5;
    captureScreensAtInput();
    const StepTrace before = StepTrace::now();
    s.press("hn"); // away from the lava: asked all the same
    expectNothingHappenedSince(before);
    EXPECT_TRUE(anyScreenShowed("Risk stumbling into lava?"));
}

TEST(MovementStep, AConfusedLevitatingPlayerIsNotAsked) {
    Scenario s("#######\n#.@.%.#\n#..%..#\n#######");
    player.status[STATUS_CONFUSED] = 5;
    player.status[STATUS_LEVITATING] = 5;
    captureScreensAtInput();
    const StepTrace before = StepTrace::now();
    // No answer follows, since no question is expected. The new position is left unchecked because
    // a confused step goes in a drawn direction.
    s.press("h");
    EXPECT_FALSE(anyScreenShowed("Risk stumbling into lava?"));
    EXPECT_GT(recordingLocation, before.recorded) << "the pressed key is recorded";
}

TEST(MovementStep, RunningFollowsTheCorridorToItsEnd) {
    Scenario s("############\n#@.........#\n############");
    // The corridor's floor runs from column 1 to column 10, so one key press has to carry the
    // player nine steps, each taking its turn.
    s.press("{S-l}");
    EXPECT_EQ(player.loc.x, 10);
    EXPECT_GE(rogue.absoluteTurnNumber, 9u);
}

TEST(MovementStep, RunningStopsBesideAnItem) {
    Scenario s("############\n#@.........#\n############");
    placeItem(generateItem(FOOD, 0), 6, 1);
    pmap[6][1].flags |= HAS_ITEM;
    // In the same corridor without an item the run reaches column 10. With the item in column 6 it
    // ends after four steps, in column 5.
    s.press("{S-l}");
    EXPECT_EQ(player.loc.x, 5) << "the item next to the player disturbs the run";
}

// The calls build on each other through rogue.cursorLoc. The first call for (4, 1) only proposes
// it and moves the cursor there; the second finds the cursor already on that cell and confirms it.
// The player's own cell is turned down with a message.
TEST(MovementStep, ProposeOrConfirmLocationNeedsTheSameCellTwice) {
    Scenario s("#######\n#.@...#\n#######");
    EXPECT_FALSE(proposeOrConfirmLocation(player.loc.x, player.loc.y, "unused"));
    EXPECT_TRUE(s.messageShown("You are already there."));
    EXPECT_FALSE(proposeOrConfirmLocation(4, 1, "unused"));
    EXPECT_EQ(rogue.cursorLoc.x, 4);
    EXPECT_TRUE(proposeOrConfirmLocation(4, 1, "unused"));
    // Both flags are cleared because a cell known from a magic map would count as known too. The
    // caller's text is shown for such an unknown cell, while the calls above pass a text that is
    // not needed.
    pmap[40][20].flags &= ~(DISCOVERED | MAGIC_MAPPED);
    EXPECT_FALSE(proposeOrConfirmLocation(40, 20, "I see no way down."));
    EXPECT_TRUE(s.messageShown("I see no way down."));
    EXPECT_FALSE(proposeOrConfirmLocation(-1, -1, "I see no way up.")) << "no staircase at all";
}

} // namespace
