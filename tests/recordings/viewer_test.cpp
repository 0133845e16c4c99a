// The playback viewer on the headless console: it starts paused, Space plays,
// the speed keys, stepping and jumping to a turn (which lands on the turn
// with the screen of the game played up to it), the next depth, the help
// screen, annotations, and a recording tampered at one check, which stops
// there with the out-of-sync report and refuses to play on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/watch_support.h"
#include "shell/game_state.h"

namespace watch_test {
namespace {

using recording_test::Bytes;
using recording_test::readWholeFile;
using recording_test::writeTextFile;
using recording_test::writeWholeFile;

constexpr char RECORDING[] = "watched.quelmorec";

// A live game of random wandering that lasts 150 turns at least, and its
// recording.
class Viewer : public ::testing::Test {
  protected:
    void SetUp() override {
        live = recordWanderingGame(RECORDING, 150).live;
        recordedTurns = recording_test::bigEndianAt(readWholeFile(RECORDING), 20);
        ASSERT_GE(recordedTurns, 150u);
    }
    void TearDown() override {
        remove(RECORDING);
        rogue = GameState{};
    }
    Played live;
    uint32_t recordedTurns = 0;
};

TEST_F(Viewer, StartsPausedAndSpacePlaysItToItsEnd) {
    const Played run = watch(RECORDING, " ");
    ASSERT_GE(run.waits.size(), 2u);
    const Wait &start = run.waits[0];
    EXPECT_EQ(start.turn, 0u);
    EXPECT_TRUE(start.isPlayback);
    EXPECT_TRUE(start.paused);
    EXPECT_TRUE(onScreen(start.screen, "Recording paused. Press space to play."));
    EXPECT_EQ(mapRows(start.screen), mapRows(live.waits[0].screen)) << "the first level, as the game began";

    const Wait &end = run.waits[1];
    EXPECT_EQ(end.turn, recordedTurns) << "played to the last recorded turn without another key";
    EXPECT_TRUE(end.paused) << "and it waits there";
    EXPECT_FALSE(end.outOfSync);
    EXPECT_TRUE(onScreen(end.screen, "The recording ends here."));
    EXPECT_EQ(mapRows(end.screen), mapRows(live.waits.back().screen));
    EXPECT_EQ(run.output.find("panic"), std::string::npos) << "the end of a recording is no divergence";
}

TEST_F(Viewer, WithoutSpaceNothingPlays) {
    const Played run = watch(RECORDING, "");
    EXPECT_EQ(run.turn, 0u);
}

// Each row: the keys pressed while paused, and the delay seen at each wait
// after the first (at which it is 50).
struct SpeedCase {
    const char *name;
    const char *keys;
    std::vector<int16_t> delays;
};

TEST_F(Viewer, SpeedKeysChangeTheDelayBetweenTurns) {
    const SpeedCase cases[] = {
        {"faster down to one", "kkkkkkkkk", {33, 22, 14, 9, 6, 4, 2, 1, 1}},
        {"the up arrow is faster", "{up}{up}", {33, 22}},
        {"slower up to three seconds", "jjjjjjjjjjjj", {75, 112, 168, 252, 378, 567, 850, 1275, 1912, 2868, 3000, 3000}},
        {"the down arrow is slower", "{down}", {75}},
        {"from one, slower is two", "kkkkkkkkj", {33, 22, 14, 9, 6, 4, 2, 1, 2}},
    };
    for (const SpeedCase &c : cases) {
        const Played run = watch(RECORDING, c.keys);
        ASSERT_EQ(run.waits.size(), c.delays.size() + 1) << c.name;
        EXPECT_EQ(run.waits[0].delayPerTurn, PLAYBACK_DELAY_AT_START) << c.name;
        for (size_t i = 0; i < c.delays.size(); i++) {
            EXPECT_EQ(run.waits[i + 1].delayPerTurn, c.delays[i]) << c.name << ", key " << i;
            EXPECT_TRUE(run.waits[i + 1].paused) << c.name;
            EXPECT_EQ(run.waits[i + 1].turn, 0u) << c.name << ": speed alone plays nothing";
        }
    }
}

// Jumps forward and back, single steps and steps of five land on their turn
// showing the map the game showed at that turn.
TEST_F(Viewer, JumpsAndStepsLandOnTheirTurnWithItsScreen) {
    struct Step {
        const char *keys;
        uint32_t turn;
    };
    const Step steps[] = {
        {"50{ret}", 50}, {"l", 51}, {"{S-l}", 56}, {"{right}", 57}, {"h", 56},
        {"3{ret}", 3},   {"{left}", 2}, {"110{ret}", 110}, {"{C-l}", 130},
    };
    std::string keys;
    for (const Step &step : steps) {
        keys += step.keys;
    }
    const Played run = watch(RECORDING, keys);
    // The waits in order: each step's turn is reached, paused, before the next.
    std::vector<const Wait *> landed;
    size_t step = 0;
    for (size_t i = 1; i < run.waits.size() && step < std::size(steps); i++) {
        if (run.waits[i].turn == steps[step].turn && run.waits[i].paused) {
            landed.push_back(&run.waits[i]);
            step++;
        }
    }
    ASSERT_EQ(step, std::size(steps)) << "a step did not land on its turn; the run ended at turn " << run.turn;
    for (size_t i = 0; i < landed.size(); i++) {
        const Wait *played = firstWaitAt(live, steps[i].turn);
        ASSERT_NE(played, nullptr) << steps[i].turn;
        EXPECT_EQ(mapRows(landed[i]->screen), mapRows(played->screen)) << "after " << steps[i].keys;
    }
}

TEST_F(Viewer, StepsStopAtTheEndsOfTheRecording) {
    // Back at turn 0 and forward at the end change nothing.
    const Played atStart = watch(RECORDING, "h{left}");
    ASSERT_EQ(atStart.waits.size(), 3u);
    EXPECT_EQ(atStart.waits[1].turn, 0u);
    EXPECT_EQ(atStart.waits[2].turn, 0u);

    const Played atEnd = watch(RECORDING, " l{C-l}");
    ASSERT_EQ(atEnd.waits.size(), 4u);
    EXPECT_EQ(atEnd.waits[1].turn, recordedTurns);
    EXPECT_EQ(atEnd.waits[2].turn, recordedTurns);
    EXPECT_EQ(atEnd.waits[3].turn, recordedTurns);

    // A turn past the end is refused.
    const Played pastEnd = watch(RECORDING, "99999{ret}");
    EXPECT_EQ(pastEnd.turn, 0u);
}

TEST_F(Viewer, ADigitOpensTheTurnPromptWithItself) {
    const Played run = watch(RECORDING, "7");
    ASSERT_EQ(run.waits.size(), 2u);
    EXPECT_TRUE(onScreen(run.waits[1].screen, "Go to turn number: 7"));
    EXPECT_EQ(run.turn, 0u) << "the closed window cancels the prompt";
}

TEST_F(Viewer, GoingBackFromTurnHundredAsksFirst) {
    const Played run = watch(RECORDING, "150{ret}hnhy80{ret}h");
    std::vector<uint32_t> pausedTurns;
    bool asked = false;
    for (const Wait &wait : run.waits) {
        asked = asked || onScreen(wait.screen, "Rewind?");
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(run.turn, 79u) << "150, declined, 149, 80, then 79 without a question";
    const Wait *at149 = nullptr;
    for (const Wait &wait : run.waits) {
        if (wait.turn == 149 && wait.paused) {
            at149 = &wait;
            break;
        }
    }
    ASSERT_NE(at149, nullptr);
    EXPECT_EQ(mapRows(at149->screen), mapRows(firstWaitAt(live, 149)->screen));
}

TEST_F(Viewer, TheHelpScreenListsTheViewersKeysAndGoesAway) {
    const Played run = watch(RECORDING, "? ");
    ASSERT_EQ(run.waits.size(), 3u);
    const std::vector<std::string> &help = run.waits[1].screen;
    // From column 26 of row 3; the blanks of a line let the dimmed map through.
    const auto shows = [&](int row, const std::string &text) {
        const std::u32string columns = columnsOf(help[row]);
        for (size_t i = 0; i < text.size(); i++) {
            const size_t column = 26 + i;
            if (text[i] != ' ' && (column >= columns.size() || columns[column] != (char32_t) text[i])) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(shows(3, "Commands:"));
    EXPECT_TRUE(shows(5, "         <space>: pause or unpause playback"));
    EXPECT_TRUE(shows(10, "l or right arrow: advance one turn (shift for 5 turns; control for 20)"));
    EXPECT_TRUE(shows(19, "               Q: quit to title screen"));
    EXPECT_TRUE(shows(21, "        -- press any key to continue --"));
    EXPECT_FALSE(shows(21, "        -- press any key to continue ---")) << "the check itself can fail";
    EXPECT_EQ(mapRows(run.waits[2].screen), mapRows(run.waits[0].screen)) << "the screen is restored";
}

TEST_F(Viewer, TabShowsTheWholeLevel) {
    const Played run = watch(RECORDING, "{tab}{tab}");
    ASSERT_EQ(run.waits.size(), 3u);
    EXPECT_TRUE(run.waits[1].omniscient);
    EXPECT_FALSE(run.waits[2].omniscient);
    EXPECT_TRUE(onScreen(run.waits[1].screen, "Omniscience enabled."));
    EXPECT_NE(mapRows(run.waits[1].screen), mapRows(run.waits[0].screen)) << "more of the level is drawn";
    EXPECT_EQ(mapRows(run.waits[2].screen), mapRows(run.waits[0].screen));
}

TEST_F(Viewer, QuitGoesBackToTheTitle) {
    const Played run = watch(RECORDING, "Q");
    // The title menu's wait follows the viewer's.
    ASSERT_EQ(run.waits.size(), 2u);
    EXPECT_FALSE(run.waits[1].isPlayback);
}

TEST_F(Viewer, NewGameAsksAndStartsOne) {
    const Played run = watch(RECORDING, "Ny");
    ASSERT_GE(run.waits.size(), 3u);
    EXPECT_TRUE(onScreen(run.waits[1].screen, "Close recording and")) << "the question, in its box";
    EXPECT_FALSE(run.waits[2].isPlayback) << "a new game waits for its first key";
    EXPECT_TRUE(onScreen(run.waits[2].screen, "Hello and welcome, adventurer"));
    remove("LastGame.quelmosave");
}

// A recording whose events pass from one depth to the next.
TEST(ViewerDepths, NextDepthStopsWhereTheReplayFirstReachesIt) {
    // The autopilot goes down, on the first seed where it reaches depth 3.
    uint32_t maxDepth = 0;
    for (uint32_t seed = 1; seed <= 60 && maxDepth < 3; seed++) {
        recordGame(seed, "A A A A A A", "deep.quelmorec");
        maxDepth = recording_test::bigEndianAt(readWholeFile("deep.quelmorec"), 24);
    }
    ASSERT_GE(maxDepth, 3u);
    const Played run = watch("deep.quelmorec", ">>");
    ASSERT_EQ(run.waits.size(), 3u);
    EXPECT_EQ(run.waits[1].depth, 2);
    EXPECT_EQ(run.waits[2].depth, 3);
    EXPECT_TRUE(run.waits[1].paused) << "paused before, paused after";
    EXPECT_GT(run.waits[2].turn, run.waits[1].turn);

    // The same turn reached by a jump shows the same screen.
    const std::string jump = std::to_string(run.waits[1].turn) + "{ret}";
    const Played jumped = watch("deep.quelmorec", jump);
    EXPECT_EQ(jumped.turn, run.waits[1].turn);
    EXPECT_EQ(mapRows(jumped.waits.back().screen), mapRows(run.waits[1].screen));

    // At the deepest depth there is nowhere further to skip to.
    std::string keys;
    for (uint32_t depth = 1; depth <= maxDepth; depth++) {
        keys += ">";
    }
    const Played deepest = watch("deep.quelmorec", keys);
    ASSERT_EQ(deepest.waits.size(), maxDepth + 1);
    EXPECT_EQ(deepest.waits[maxDepth].turn, deepest.waits[maxDepth - 1].turn);
    EXPECT_EQ(deepest.waits[maxDepth].depth, (int16_t) maxDepth);
    remove("deep.quelmorec");
    rogue = GameState{};
}

TEST_F(Viewer, AnnotationsAppearAtTheirTurn) {
    writeTextFile("watched.txt", "12\tA note at turn twelve.\nnot a turn\tskipped\n15\tAnother, at fifteen.\n");
    const Played run = watch(RECORDING, "   ");
    remove("watched.txt");
    ASSERT_EQ(run.waits.size(), 4u);
    EXPECT_EQ(run.waits[1].turn, 12u);
    EXPECT_TRUE(onScreen(run.waits[1].screen, "A note at turn twelve."));
    EXPECT_TRUE(onScreen(run.waits[1].screen, "--MORE--"));
    EXPECT_EQ(run.waits[2].turn, 15u);
    EXPECT_TRUE(onScreen(run.waits[2].screen, "Another, at fifteen."));
    EXPECT_FALSE(onScreen(run.waits[2].screen, "skipped"));
    EXPECT_EQ(run.waits[3].turn, recordedTurns);
}

TEST_F(Viewer, ATamperedCheckStopsThePlaybackThereWithTheReport) {
    Bytes file = readWholeFile(RECORDING);
    const std::vector<size_t> checks = checkOffsets(file);
    ASSERT_GT(checks.size(), 30u);
    const size_t tampered = checks[30]; // the 30th turn's (the first is the level start's)
    file[tampered + 1] ^= 0x5A;
    writeWholeFile(RECORDING, file);

    // Space plays; Space acknowledges the report; then the keys that would
    // play on are refused, and the others still work.
    const Played run = watch(RECORDING, "  l>5{tab}Q");
    ASSERT_GE(run.waits.size(), 7u);
    const Wait &report = run.waits[1];
    EXPECT_EQ(report.turn, 30u);
    EXPECT_TRUE(report.outOfSync);
    EXPECT_TRUE(onScreen(report.screen, "Playback of the recording has diverged"));
    EXPECT_TRUE(onScreen(report.screen, "Playback is out of sync."));
    for (size_t i = 2; i < 6; i++) {
        EXPECT_EQ(run.waits[i].turn, 30u) << "wait " << i;
        EXPECT_TRUE(run.waits[i].outOfSync);
        EXPECT_TRUE(run.waits[i].paused);
        EXPECT_FALSE(onScreen(run.waits[i].screen, "Go to turn number:")) << "the digits ask nothing";
    }
    EXPECT_TRUE(run.waits[6].omniscient) << "Tab still works";
    EXPECT_NE(run.output.find("Playback panic at location " + std::to_string(tampered + 1)), std::string::npos)
        << run.output;
    EXPECT_EQ(readWholeFile(RECORDING), file) << "the recording is left as it was";
}

// Verifying has nobody to show the report to: it neither waits for a key nor
// takes the window's close for its own.
TEST_F(Viewer, VerifyingATamperedRecordingWaitsForNothing) {
    Bytes file = readWholeFile(RECORDING);
    file[checkOffsets(file)[30] + 1] ^= 0x5A;
    writeWholeFile(RECORDING, file);
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    rogue.pendingGameMode = NEXT_GAME_NONE;
    ::testing::internal::CaptureStdout();
    const RecordingVerification result = verifyRecording(RECORDING);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.verdict, RECORDING_OUT_OF_SYNC);
    EXPECT_EQ(result.divergence.turn, 30u);
    EXPECT_EQ(headlessWindowClosings(), 0) << "no wait for input";
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NONE);
    EXPECT_NE(printed.find("Playback panic at location"), std::string::npos);
}

// After a divergence, going back starts the recording again.
TEST_F(Viewer, GoingBackAfterADivergencePlaysInSyncAgain) {
    Bytes file = readWholeFile(RECORDING);
    const std::vector<size_t> checks = checkOffsets(file);
    file[checks[40] + 1] ^= 0x11;
    writeWholeFile(RECORDING, file);
    const Played run = watch(RECORDING, "  h");
    ASSERT_GE(run.waits.size(), 3u);
    EXPECT_TRUE(run.waits[1].outOfSync);
    EXPECT_EQ(run.waits.back().turn, 39u);
    EXPECT_FALSE(run.waits.back().outOfSync);
    EXPECT_EQ(mapRows(run.waits.back().screen), mapRows(firstWaitAt(live, 39)->screen));
}

} // namespace
} // namespace watch_test
