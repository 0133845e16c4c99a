// Where a recorded game stops in the middle of a command: the window closed
// while a turn waited for an acknowledgement (which a replay never waits
// for), or the player died in the middle of a run. The recording must hold
// exactly what the game did, and its replay must end in sync on the same turn.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "creatures/creature.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/scenario.h"

namespace recording_test {
namespace {

TEST_F(RecordingTest, ACheckAtTheVeryEndOfTheRecordingEndsTheReplayInSync) {
    writeWholeFile("cut.quelmorec", headerWithEvents(3, 1, {0, 'z', 0}));
    startPlayback("cut.quelmorec");
    InputEvent back;
    recallEvent(&back);
    ASSERT_EQ(back.param1, 'z');
    ::testing::internal::CaptureStdout();
    RNGCheck();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(playbackDivergence.found) << "the recorded game stopped before this check";
    EXPECT_FALSE(rogue.playbackOutOfSync);
    EXPECT_FALSE(rogue.gameEnded) << "the turn ends as if acknowledged; the viewer stops at the end of the recording";
    EXPECT_TRUE(rogue.isPlayback) << "only a saved game being loaded goes on live there";
}

TEST_F(RecordingTest, ACheckCutInTheMiddleOfItsBytesIsStillOutOfSync) {
    seedRandomGenerator(3);
    const uint8_t value = (uint8_t) rand_range(0, 255);
    // The kind byte is there but its value is not: a damaged file, not an end.
    writeWholeFile("torn.quelmorec", headerWithEvents(3, 1, {0, 'z', 0, 6}));
    startPlayback("torn.quelmorec");
    InputEvent back;
    recallEvent(&back);
    ::testing::internal::CaptureStdout();
    RNGCheck();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(playbackDivergence.found, value != RECORDING_END_OF_FILE);
}

// Resting until hunger: "you are hungry and have no food." waits for an
// acknowledgement in the middle of the turn, the keys left are not space and
// are refused, and then the window closes, which cuts that turn short before
// its check. Hunger comes after some 1 800 turns, and an unarmed player
// resting among hunting monsters dies long before: here they only wait, in
// the game and in its replay alike.
TEST(RecordingGameEnd, TheWindowClosedAtAnAcknowledgementInsideATurnReplaysInSync) {
    const MonstersOnlyWait harmlessMonsters;
    useInstantHeadlessConsole();
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys(std::string(2100, 'z').c_str(), &error)) << error;
    const std::string recording = playQueuedInput(20);
    const Bytes file = readWholeFile(recording);
    ASSERT_GE(file.size(), 35u);
    ASSERT_EQ(bigEndianAt(file, 28), file.size());
    const uint32_t turnsPlayed = bigEndianAt(file, 20);
    EXPECT_GT(turnsPlayed, 1000u);
    EXPECT_LT(turnsPlayed, 2100u) << "the acknowledgement took the last keys";
    const Bytes tail(file.end() - 3, file.end());
    EXPECT_EQ(tail, (Bytes{0, 'z', 0})) << "the last turn has no check: it was cut short";

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(recording.c_str());
    EXPECT_EQ(result.verdict, RECORDING_IN_SYNC) << result.problem << " divergence at turn " << result.divergence.turn;
    EXPECT_FALSE(result.divergence.found);
    EXPECT_EQ(result.turnsReplayed, turnsPlayed);
    EXPECT_EQ(result.bytesLeft, 0u);
    remove(recording.c_str());
    resetHeadlessConsole();
}

// A starving player who runs dies on the first step; the run stops there
// instead of walking the dead player on, recording steps no replay makes.
TEST(RecordingGameEnd, DeathInTheMiddleOfARunStopsTheRun) {
    Scenario s(R"(
############
#@.........#
############)");
    const Pos start = s.find('@');
    player.status[STATUS_NUTRITION] = 0;
    player.currentHP = 1;
    s.press("{S-l}");
    EXPECT_TRUE(rogue.gameOverStarted);
    EXPECT_EQ(player.loc.x, start.x + 1) << "one step, then death";
    EXPECT_EQ(player.loc.y, start.y);
    s.press("   {ret}"); // the death, the run's line, the high scores, the recording's name
    EXPECT_TRUE(s.gameEnded());
}

} // namespace
} // namespace recording_test
