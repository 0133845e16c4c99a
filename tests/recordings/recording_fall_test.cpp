// A game whose window closes on the "--MORE--" of a fall into a chasm. The
// live game unwinds the rest of that turn with the game over, digging the
// level below without its features' follow-ups, while a replay, which never
// waits for an acknowledgement, digs it whole: the recording must end before
// anything of that unwinding, so that the game replays in sync to its turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "shell/files.h"
#include "shell/game_state.h"

namespace recording_test {
namespace {

// Walking keys with some resting and exploring, no space: the first
// "--MORE--" refuses every key left, and the window closes there.
constexpr const char *WANDERING_KEYS[] = {"h", "j", "k", "l", "y", "u", "b", "n", "{S-h}", "{S-l}",
                                          "{C-j}", "{C-k}", "z", "s", "x", "x", ">"};

TEST(RecordingFall, AGameClosedOnTheMessageOfAFallReplaysInSync) {
    int falls = 0;
    for (uint32_t seed = 1; seed <= 60 && falls < 3; seed++) {
        const std::string recording = playKeys(seed, randomKeysFrom(WANDERING_KEYS, seed * 31337, 400));
        const std::string screen = headlessScreenText();
        const bool fellAtTheEnd = screen.find("You plunge downward") != std::string::npos
            && screen.find("--MORE--") != std::string::npos;
        if (!fellAtTheEnd) {
            remove(recording.c_str());
            continue;
        }
        falls++;
        const Bytes file = readWholeFile(recording);
        ASSERT_GE(file.size(), (size_t) RECORDING_HEADER_LENGTH) << "seed " << seed;
        const uint32_t turnsPlayed = bigEndianAt(file, 20);

        resetHeadlessConsole();
        currentConsole = headlessConsole;
        const RecordingVerification result = verifyRecording(recording.c_str());
        EXPECT_EQ(result.verdict, RECORDING_IN_SYNC)
            << "seed " << seed << ": " << result.problem << " at turn " << result.divergence.turn;
        EXPECT_EQ(result.turnsReplayed, turnsPlayed) << "seed " << seed;
        EXPECT_EQ(result.bytesLeft, 0u) << "seed " << seed;
        remove(recording.c_str());
    }
    EXPECT_GE(falls, 1) << "no game ended on the message of a fall into a chasm";
    memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    resetHeadlessConsole();
}

} // namespace
} // namespace recording_test

namespace recording_test {
namespace {

RecordingVerification verifyQuietly(const std::string &path) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    ::testing::internal::CaptureStdout();
    const RecordingVerification result = verifyRecording(path.c_str());
    ::testing::internal::GetCapturedStdout();
    return result;
}

// A window closed while the game waited for an answer: the recording holds
// the command that asked (here the inventory, whose window waits for a key)
// and nothing after it. Its replay asks too and finds the recording ended;
// with every byte replayed and the header's turn reached, that is where the
// game ended, in sync. A header that promises a later turn is not.
TEST(RecordingClosedAtAQuestion, AReplayThatWaitsAfterTheLastByteIsInSync) {
    const std::string recording = playKeys(4242, "zzzzz");
    Bytes file = readWholeFile(recording);
    remove(recording.c_str());
    ASSERT_EQ(bigEndianAt(file, 20), 5u);
    file.insert(file.end(), {0, 'i', 0}); // the inventory, asked for after the last turn
    putBigEndian(&file, 28, (uint32_t) file.size());
    writeWholeFile("closed-at-a-question.quelmosave", file);
    const RecordingVerification closed = verifyQuietly("closed-at-a-question.quelmosave");
    EXPECT_TRUE(closed.divergence.found) << "the replay did ask past the end";
    EXPECT_EQ(closed.verdict, RECORDING_IN_SYNC) << closed.problem;
    EXPECT_EQ(closed.turnsReplayed, 5u);

    putBigEndian(&file, 20, 6); // a turn the recording never reaches
    writeWholeFile("promises-more.quelmosave", file);
    const RecordingVerification promised = verifyQuietly("promises-more.quelmosave");
    EXPECT_NE(promised.verdict, RECORDING_IN_SYNC);
    remove("closed-at-a-question.quelmosave");
    remove("promises-more.quelmosave");
    resetHeadlessConsole();
}

} // namespace
} // namespace recording_test
