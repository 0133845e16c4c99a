// Whole games recorded and replayed: random keys from the movement, rest,
// search, explore and stair commands played by quelmo-batch play on many
// seeds, then replayed by quelmo-batch verify, which must stay in sync to the
// same turn; a flipped check byte must be caught at its turn. In process:
// games that go on through hunger to starvation, and the game left
// unfinished when the window closes.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "support/scenario.h"

namespace recording_test {
namespace {

const std::string &batchProgram = batchProgramPath();

ProgramRun runBatchIn(const std::string &directory, const std::string &arguments) {
    return runProgram(batchProgram, arguments, {.directory = directory, .keepErrors = true});
}

// A few hundred keys of the commands that move the player and pass time.
// Without spaces the first "--MORE--" refuses every key left, and the window
// closes there; acknowledging players also answer it (and rest and search
// more), so their games go on through hunger to starvation.
std::string randomKeys(uint32_t seed, int count, bool acknowledging = false) {
    static const char *const keys[] = {
        "h", "j", "k", "l", "y", "u", "b", "n", "{up}", "{down}", "{left}", "{right}",
        "1", "2", "3", "4", "6", "7", "8", "9", "{S-h}", "{S-l}", "{C-j}", "{C-k}",
        "z", ".", "5", "s", "x", "x", ">", ">", "<", "Z",
        " ", " ", "Z", "s", // the acknowledging player's keys
    };
    const std::span<const char *const> all(keys);
    return randomKeysFrom(acknowledging ? all : all.first(all.size() - 4), seed, count);
}

// "turns replayed N" in verify's report, or -1.
long turnsReplayed(const std::string &output) {
    const size_t at = output.find("turns replayed ");
    return at == std::string::npos ? -1 : strtol(output.c_str() + at + 15, nullptr, 10);
}

// The byte offsets of the check events of a recording, parsed from its bytes.
std::vector<size_t> checkOffsets(const Bytes &file) {
    std::vector<size_t> checks;
    const size_t length = bigEndianAt(file, 28);
    size_t i = RECORDING_HEADER_LENGTH;
    while (i < length && i < file.size()) {
        const uint8_t kind = file[i];
        if (kind == EVENT_KEY) {
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            i += 4;
        } else if (kind == RNG_CHECK) {
            checks.push_back(i);
            i += 2;
        } else if (kind == SAVED_GAME_LOADED) {
            i += 1;
        } else {
            ADD_FAILURE() << "unknown event kind " << (int) kind << " at " << i;
            break;
        }
    }
    return checks;
}

// One executed event of a replay: the bytes it consumed and the turn after it.
struct ReplayedEvent {
    uint32_t start;
    uint32_t end;
    uint32_t turnAfter;
};

// Replays a recording in this process, event by event.
std::vector<ReplayedEvent> replayEventByEvent(const std::string &path, uint32_t *levelStartEnd) {
    std::vector<ReplayedEvent> events;
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    EXPECT_TRUE(openFile(path.c_str()));
    rogue.gameEnded = false;
    rogue.isPlayback = true;
    initializeRogue(0);
    rogue.playbackFastForward = true;
    startLevel(rogue.depth, 1);
    *levelStartEnd = recordingLocation;
    while (!rogue.gameEnded && !rogue.playbackOutOfSync
           && (int64_t) recordingLocation < (int64_t) lengthOfPlaybackFile) {
        const uint32_t start = recordingLocation;
        executeNextRecordedEvent();
        events.push_back(ReplayedEvent{start, recordingLocation, rogue.playerTurnNumber});
    }
    EXPECT_FALSE(rogue.playbackOutOfSync);
    freeEverything();
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    rogue.gameEnded = false;
    return events;
}

class RecordingRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
        ASSERT_EQ(runBatchIn(".", "play --help").exitCode, 0) << "quelmo-batch play";
    }
};

TEST_F(RecordingRoundTrip, RandomGamesReplayInSyncToTheSameTurn) {
    long totalTurns = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        const std::string directory = "roundtrip-" + std::to_string(seed);
        mkdir(directory.c_str(), 0755);
        writeTextFile(directory + "/keys.txt", randomKeys(seed * 7919, 300));
        const ProgramRun play = runBatchIn(directory, "play --seed " + std::to_string(seed) + " --keys-file keys.txt");
        ASSERT_EQ(play.exitCode, 0) << "seed " << seed << ": " << play.output;

        const std::string recording = directory + "/LastGame.quelmosave";
        const Bytes file = readWholeFile(recording);
        ASSERT_GE(file.size(), (size_t) RECORDING_HEADER_LENGTH) << "seed " << seed;
        EXPECT_EQ(bigEndianAt(file, 28), file.size()) << "seed " << seed << ": the header's length is the file's";
        EXPECT_EQ(bigEndianAt(file, 16), seed);
        const uint32_t turnsPlayed = bigEndianAt(file, 20);

        const ProgramRun verify = runBatchIn(directory, "verify LastGame.quelmosave");
        EXPECT_EQ(verify.exitCode, 0) << "seed " << seed << ":\n" << verify.output;
        EXPECT_NE(verify.output.find("in sync"), std::string::npos) << verify.output;
        EXPECT_NE(verify.output.find("seed " + std::to_string(seed) + "\n"), std::string::npos) << verify.output;
        EXPECT_EQ(turnsReplayed(verify.output), (long) turnsPlayed) << "seed " << seed << ":\n" << verify.output;
        totalTurns += turnsPlayed;
    }
    // Random keys bump into walls, but most of them pass time.
    EXPECT_GT(totalTurns, 20 * 100) << "the games played hardly any turns";
}

TEST_F(RecordingRoundTrip, AFlippedCheckByteIsCaughtAtItsTurn) {
    for (uint32_t seed : {3u, 11u, 17u}) {
        const std::string directory = "flipped-" + std::to_string(seed);
        mkdir(directory.c_str(), 0755);
        writeTextFile(directory + "/keys.txt", randomKeys(seed * 104729, 300));
        ASSERT_EQ(runBatchIn(directory, "play --seed " + std::to_string(seed) + " --keys-file keys.txt").exitCode, 0);
        const std::string recording = directory + "/LastGame.quelmosave";
        Bytes file = readWholeFile(recording);
        const std::vector<size_t> checks = checkOffsets(file);
        ASSERT_GE(checks.size(), 10u) << "seed " << seed;

        uint32_t levelStartEnd = 0;
        const std::vector<ReplayedEvent> events = replayEventByEvent(recording, &levelStartEnd);
        ASSERT_FALSE(events.empty());

        // A check in the middle that is the only one in its event.
        size_t chosen = 0;
        uint32_t expectedTurn = 0;
        for (size_t k = checks.size() / 2; k < checks.size() && chosen == 0; k++) {
            for (const ReplayedEvent &event : events) {
                if (checks[k] >= event.start && checks[k] < event.end && checks[k] >= levelStartEnd) {
                    int checksInEvent = 0;
                    for (size_t offset : checks) {
                        checksInEvent += offset >= event.start && offset < event.end;
                    }
                    if (checksInEvent == 1) {
                        chosen = checks[k];
                        expectedTurn = event.turnAfter;
                    }
                }
            }
        }
        ASSERT_NE(chosen, 0u) << "seed " << seed;
        file[chosen + 1] ^= 0xFF;
        writeWholeFile(directory + "/flipped.quelmosave", file);

        const ProgramRun verify = runBatchIn(directory, "verify flipped.quelmosave");
        EXPECT_EQ(verify.exitCode, 1) << verify.output;
        EXPECT_NE(verify.output.find("out of sync at turn " + std::to_string(expectedTurn) + ": expected check value "
                                     + std::to_string(file[chosen + 1]) + ", got "
                                     + std::to_string(file[chosen + 1] ^ 0xFF)),
                  std::string::npos)
            << "seed " << seed << ", check at byte " << chosen << ":\n" << verify.output;
        EXPECT_EQ(turnsReplayed(verify.output), (long) expectedTurn) << verify.output;
    }
}

TEST_F(RecordingRoundTrip, VerifyRefusesWhatIsNotARecording) {
    writeWholeFile("short.quelmorec", Bytes(20, 0));
    writeTextFile("text.quelmorec", "Just some words written into a file that is long enough.\n");
    const struct {
        const char *file;
        const char *says;
    } rows[] = {
        {"missing.quelmorec", "cannot open"},
        {"short.quelmorec", "shorter than the 32-byte header"},
        {"text.quelmorec", "not a recording of version 1.7.5"},
    };
    for (const auto &row : rows) {
        const ProgramRun verify = runBatchIn(".", std::string("verify ") + row.file);
        EXPECT_EQ(verify.exitCode, 2) << row.file << ": " << verify.output;
        EXPECT_NE(verify.output.find(row.says), std::string::npos) << row.file << ": " << verify.output;
    }
    EXPECT_EQ(runBatchIn(".", "verify").exitCode, 2);
    EXPECT_EQ(runBatchIn(".", "verify a b").exitCode, 2);
}

TEST_F(RecordingRoundTrip, AnUnknownEventKindIsOutOfSyncNotACrash) {
    mkdir("unknown", 0755);
    ASSERT_EQ(runBatchIn("unknown", "play --seed 5 --keys zzzzzzzzzz").exitCode, 0);
    Bytes file = readWholeFile("unknown/LastGame.quelmosave");
    const std::vector<size_t> checks = checkOffsets(file);
    ASSERT_GE(checks.size(), 5u);
    file[checks[4]] = 0x55; // a check's kind byte becomes a kind that does not exist
    writeWholeFile("unknown/bad.quelmosave", file);
    const ProgramRun verify = runBatchIn("unknown", "verify bad.quelmosave");
    EXPECT_EQ(verify.exitCode, 1) << verify.output;
    EXPECT_NE(verify.output.find("out of sync at turn"), std::string::npos) << verify.output;
}

// Plays one acknowledging game per seed in process and replays it there;
// returns the turns of the longest. Hunger and starvation come after some
// 1 800 and 2 150 turns, and an unarmed player among hunting monsters dies
// within a few hundred: here the monsters only wait, in each game and in its
// replay alike. (The games of quelmo-batch, with monsters hunting, are
// verified above.)
uint32_t playAndReplayAmongWaitingMonsters(const std::vector<uint32_t> &seeds, uint32_t keySeedFactor,
                                           int keyCount) {
    const MonstersOnlyWait harmlessMonsters;
    uint32_t longest = 0;
    for (uint32_t seed : seeds) {
        useInstantHeadlessConsole();
        std::string error;
        EXPECT_TRUE(queueHeadlessKeys(randomKeys(seed * keySeedFactor, keyCount, true).c_str(), &error)) << error;
        const std::string recording = playQueuedInput(seed);
        const Bytes file = readWholeFile(recording);
        if (file.size() < (size_t) RECORDING_HEADER_LENGTH) {
            ADD_FAILURE() << "seed " << seed << ": no recording";
            continue;
        }
        EXPECT_EQ(bigEndianAt(file, 28), file.size()) << "seed " << seed;
        const uint32_t turnsPlayed = bigEndianAt(file, 20);
        expectReplaysInSync(recording, turnsPlayed, "seed " + std::to_string(seed) + ": ");
        longest = std::max(longest, turnsPlayed);
    }
    memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    resetHeadlessConsole();
    return longest;
}

// Past the hunger messages that wait for an acknowledgement, to starvation.
TEST_F(RecordingRoundTrip, AcknowledgingGamesReplayInSyncThroughHungerToStarvation) {
    EXPECT_GT(playAndReplayAmongWaitingMonsters({1, 2, 3}, 7919, 2500), 2100u)
        << "no game got past the hunger thresholds";
}

// The long run: many seeds and keys (half a minute or more; run it with
// --gtest_also_run_disabled_tests).
TEST_F(RecordingRoundTrip, DISABLED_ManyLongAcknowledgingGamesReplayInSync) {
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= 50; seed++) {
        seeds.push_back(seed);
    }
    EXPECT_GT(playAndReplayAmongWaitingMonsters(seeds, 104729, 3000), 2100u);
}

// The window closes (the headless console runs out of keys) in the middle of
// a game: the junction writes what the buffer still held.
TEST(RecordingUnfinishedGame, ClosingTheWindowKeepsEveryEventPlayed) {
    useInstantHeadlessConsole();
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("zzzzzzzzzzzzzzzzzzzzzzzzz", &error)) << error;
    const std::string recording = playQueuedInput(4242); // LastGame, or a numbered name when that is taken
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_EQ(recording.rfind("LastGame", 0), 0u) << recording;

    const Bytes file = readWholeFile(recording);
    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
    int rests = 0;
    for (size_t i = 32; i + 2 < file.size(); i++) {
        rests += file[i] == 0 && file[i + 1] == 'z' && file[i + 2] == 0;
    }
    EXPECT_EQ(rests, 25) << "every rest reached the file";
    EXPECT_EQ(bigEndianAt(file, 20), 25u) << "the header carries the turn the game reached";

    expectReplaysInSync(recording, 25);
}

// A recording is a file anyone can hand the game, and its pointer events carry
// a byte for each coordinate: clicks and moves far beyond the 100 x 34 screen,
// on the map and beyond it, in and out of the examine cursor, must be played
// and replayed inside the screen and the map, and leave the game in sync.
TEST(RecordingUnfinishedGame, PointerEventsBeyondTheScreenReplayInSync) {
    const int32_t kinds[] = {EVENT_MOUSE_DOWN, EVENT_MOUSE_UP, EVENT_RIGHT_MOUSE_DOWN, EVENT_MOUSE_ENTERED_CELL};
    const uint8_t places[][2] = {{255, 255}, {99, 255}, {255, 33}, {0, 200}, {30, 40}, {120, 10}};
    useInstantHeadlessConsole();
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("zzz", &error)) << error;
    for (int32_t kind : kinds) {
        for (const auto &place : places) {
            queueHeadlessEvent(InputEvent{kind, place[0], place[1], false, false});
            queueHeadlessEvent(InputEvent{kind, place[0], place[1], true, true});
        }
    }
    // A click on the map opens the examine cursor; the pointer then leaves the
    // screen by far before Escape lets the cursor go.
    ASSERT_TRUE(queueHeadlessKeys("{click 50 15}", &error)) << error;
    for (const auto &place : places) {
        queueHeadlessEvent(InputEvent{EVENT_MOUSE_ENTERED_CELL, place[0], place[1], false, false});
    }
    ASSERT_TRUE(queueHeadlessKeys("{esc}zzz", &error)) << error;
    const std::string recording = playQueuedInput(9191);
    Bytes file = readWholeFile(recording);
    ASSERT_GE(file.size(), 34u);
    ASSERT_EQ(file[32], RNG_CHECK) << "the first level's check opens the events";
    const uint32_t turnsPlayed = bigEndianAt(file, 20);
    EXPECT_EQ(turnsPlayed, 6u);

    // The same pointer events written into the file after the first check.
    // (A click on the map is not among them: in a replay the examine cursor
    // it opens belongs to the viewer, who answers it with real input.)
    Bytes far;
    for (int32_t kind : kinds) {
        for (const auto &place : places) {
            for (uint8_t modifiers : {0, RECORDED_CONTROL_BIT | RECORDED_SHIFT_BIT}) {
                far.insert(far.end(), {(uint8_t) kind, place[0], place[1], modifiers});
            }
        }
    }
    file.insert(file.begin() + 34, far.begin(), far.end());
    putBigEndian(&file, 28, (uint32_t) file.size());
    const std::string spliced = "far-pointer.quelmosave";
    writeWholeFile(spliced, file);
    remove(recording.c_str());

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    ::testing::internal::CaptureStdout();
    const RecordingVerification result = verifyRecording(spliced.c_str());
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.verdict, RECORDING_IN_SYNC) << result.problem << " at turn " << result.divergence.turn;
    EXPECT_EQ(result.turnsReplayed, turnsPlayed);
    EXPECT_EQ(result.bytesLeft, 0u);
    remove(spliced.c_str());
    resetHeadlessConsole();
}

// The viewer's own loop in the junction feeds the recorded events through the
// event fetcher to the same commands, up to the end of the file.
TEST(RecordingUnfinishedGame, TheViewerReplaysItToItsLastTurn) {
    useInstantHeadlessConsole();
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("zzzzzlllllzzzzzsjjjjj", &error)) << error;
    const std::string recording = playQueuedInput(777);
    const uint32_t turnsPlayed = bigEndianAt(readWholeFile(recording), 20);
    ASSERT_GT(turnsPlayed, 10u);
    const std::string viewed = "viewed.quelmorec";
    ASSERT_EQ(rename(recording.c_str(), viewed.c_str()), 0);

    useInstantHeadlessConsole();
    queueHeadlessEvent(InputEvent{EVENT_KEY, ' ', 0, false, false}); // a playback starts paused: unpause it
    rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
    copyPath(rogue.pendingGamePath, viewed.c_str(), PATH_MAX_LENGTH);
    ::testing::internal::CaptureStdout();
    mainQuelmoJunction();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(rogue.playerTurnNumber, turnsPlayed) << "the replay reached the recorded turn";
    EXPECT_FALSE(playbackDivergence.found) << "the viewer stops at the end instead of reading past it";
    EXPECT_FALSE(rogue.playbackOutOfSync);
    EXPECT_TRUE(rogue.playbackPaused) << "it waits, paused, where the recorded game stopped";
    remove(viewed.c_str());
    resetHeadlessConsole();
}

} // namespace
} // namespace recording_test
