// quelmo-batch verify on odd files: paths longer than the game's buffers,
// named pipes, directories, headers whose length or turns do not match what
// the file holds, and damage that puts a check where an event belongs or the
// reverse. Each gets a verdict that says what it is, with its numbers. The
// viewer refuses the same odd files at once.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"

namespace recording_test {
namespace {

const std::string &batchProgram = batchProgramPath();

// The verdict of quelmo-batch verify, standard error included; a named pipe
// that is waited on instead of refused ends in the time limit (exit 124).
ProgramRun verifyFile(const std::string &path) {
    return runProgram(batchProgram, "verify '" + path + "'", {.environment = "timeout 20", .keepErrors = true});
}

// The offsets where the events of a recording start, and their kinds.
struct RecordedEvent {
    size_t offset;
    uint8_t kind;
};

std::vector<RecordedEvent> recordedEvents(const Bytes &file) {
    std::vector<RecordedEvent> events;
    size_t i = RECORDING_HEADER_LENGTH;
    while (i < file.size()) {
        const uint8_t kind = file[i];
        events.push_back(RecordedEvent{i, kind});
        if (kind == EVENT_KEY) {
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            i += 4;
        } else if (kind == RNG_CHECK) {
            i += 2;
        } else {
            i += 1;
        }
    }
    return events;
}

class RecordingVerifyOddFiles : public ::testing::Test {
  protected:
    // One real game of a few hundred turns, recorded by quelmo-batch play
    // (on a seed whose monsters let the player rest that long).
    static const Bytes &realGame() {
        static const Bytes game = [] {
            mkdir("real", 0755);
            writeTextFile("real/keys.txt", std::string(300, 'z') + "jjjlllkkkhhh" + std::string(100, 's'));
            runProgram(batchProgram, "play --seed 4 --keys-file keys.txt", {.directory = "real"});
            return readWholeFile("real/LastGame.quelmosave");
        }();
        return game;
    }

    void SetUp() override {
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
        ASSERT_GT(realGame().size(), 1000u);
        ASSERT_EQ(bigEndianAt(realGame(), 28), realGame().size());
    }
};

TEST_F(RecordingVerifyOddFiles, TheRealGameItselfIsInSync) {
    writeWholeFile("whole.quelmorec", realGame());
    const ProgramRun run = verifyFile("whole.quelmorec");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("in sync"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bytes replayed " + std::to_string(realGame().size()) + " of "
                              + std::to_string(realGame().size())),
              std::string::npos)
        << run.output;
}

// A path of `length` characters (the directories made) through nested
// directories of 100 characters each, for a file beside the real game.
std::string longPath(size_t length) {
    const std::string suffix = ".quelmorec";
    std::string path;
    while (length - path.size() > 101 + 20) {
        path += std::string(100, 'd') + "/";
        mkdir(path.c_str(), 0755);
    }
    return path + std::string(length - path.size() - suffix.size(), 'g') + suffix;
}

TEST_F(RecordingVerifyOddFiles, APathTooLongForTheGameIsRefusedAndOneThatFitsIsReplayed) {
    const std::string fits = longPath(PATH_MAX_LENGTH - 1);
    ASSERT_EQ(fits.size(), (size_t) PATH_MAX_LENGTH - 1);
    writeWholeFile(fits, realGame());
    ProgramRun run = verifyFile(fits);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("in sync"), std::string::npos) << run.output;

    for (size_t length : {(size_t) PATH_MAX_LENGTH, (size_t) PATH_MAX_LENGTH + 40}) {
        const std::string tooLong = longPath(length);
        ASSERT_EQ(tooLong.size(), length);
        writeWholeFile(tooLong, realGame());
        run = verifyFile(tooLong);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("the path has " + std::to_string(length)
                                  + " characters; the game opens files by paths of at most 259"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("out of sync"), std::string::npos) << run.output;
    }
}

struct OddKind {
    const char *name;
    const char *says;
};

TEST_F(RecordingVerifyOddFiles, WhatIsNotARegularFileIsRefusedAtOnceForWhatItIs) {
    mkdir("folder.quelmorec", 0755);
    ASSERT_EQ(mkfifo("pipe.quelmorec", 0644), 0);
    for (const OddKind &row : {OddKind{"folder.quelmorec", "this is a directory, not a regular file"},
                               OddKind{"pipe.quelmorec", "this is a named pipe, not a regular file"},
                               OddKind{"/dev/null", "this is a device, not a regular file"}}) {
        const ProgramRun run = verifyFile(row.name);
        EXPECT_EQ(run.exitCode, 2) << row.name << ":\n" << run.output;
        EXPECT_NE(run.output.find(row.says), std::string::npos) << row.name << ":\n" << run.output;
    }
    remove("pipe.quelmorec");
    rmdir("folder.quelmorec");
}

// The game's own refusal, which the viewer shows, for the same files.
TEST_F(RecordingVerifyOddFiles, TheViewerRefusesADirectoryForWhatItIs) {
    mkdir("shelf.quelmorec", 0755);
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
    copyPath(rogue.pendingGamePath, "shelf.quelmorec", PATH_MAX_LENGTH);
    ::testing::internal::CaptureStderr();
    mainQuelmoJunction();
    ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(playbackRefusalReason, "This is a directory, not a recording.");
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT) << "back to the menu, which the closed window quits";
    rmdir("shelf.quelmorec");
    resetHeadlessConsole();
}

// A named pipe would hold the viewer forever: the child is given a time
// limit, and must end with the refusal before it.
TEST_F(RecordingVerifyOddFiles, TheViewerRefusesANamedPipeWithoutWaitingOnIt) {
    ASSERT_EQ(mkfifo("stream.quelmorec", 0644), 0);
    EXPECT_EXIT(
        {
            alarm(20);
            resetHeadlessConsole();
            currentConsole = headlessConsole;
            rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
            copyPath(rogue.pendingGamePath, "stream.quelmorec", PATH_MAX_LENGTH);
            mainQuelmoJunction();
            fprintf(stderr, "refused: %s\n", playbackRefusalReason);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "refused: This is a named pipe, not a recording.");
    remove("stream.quelmorec");
}

// Headers that give more (or less) than the file holds: what was checked is
// said, with the numbers, and the verdict is "incomplete" (exit 1).
TEST_F(RecordingVerifyOddFiles, AHeaderGivingOtherThanTheFileHoldsIsIncomplete) {
    const Bytes &game = realGame();
    const std::vector<RecordedEvent> events = recordedEvents(game);
    const size_t middle = events[events.size() / 2].offset;

    Bytes shortLength = game;
    putBigEndian(&shortLength, 28, (uint32_t) middle);
    writeWholeFile("short-length.quelmorec", shortLength);

    Bytes cutTurns(game.begin(), game.begin() + (long) middle);
    putBigEndian(&cutTurns, 28, (uint32_t) middle);
    writeWholeFile("cut-turns.quelmorec", cutTurns);

    Bytes cutFile(game.begin(), game.begin() + (long) middle);
    writeWholeFile("cut-file.quelmorec", cutFile); // the length field still gives the whole game

    Bytes emptyWithTurns = headerWithEvents(12, 2177, {});
    writeWholeFile("empty-turns.quelmorec", emptyWithTurns);

    const uint32_t turns = bigEndianAt(game, 20);
    const std::string size = std::to_string(game.size());
    const std::string cut = std::to_string(middle);
    const struct {
        const char *file;
        std::string says;
    } rows[] = {
        {"short-length.quelmorec", "incomplete: the header gives a length of " + cut + " bytes but the file has "
                                       + size + ": the " + std::to_string(game.size() - middle)
                                       + " bytes after it were not replayed"},
        {"cut-turns.quelmorec", "incomplete: the recorded turns end at turn "},
        {"cut-turns.quelmorec", " but the header gives " + std::to_string(turns) + " turns"},
        {"cut-file.quelmorec", "incomplete: the header gives a length of " + size + " bytes but the file ends after "
                                   + cut},
        {"empty-turns.quelmorec", "incomplete: the recorded turns end at turn 0 but the header gives 2177 turns"},
    };
    for (const auto &row : rows) {
        const ProgramRun run = verifyFile(row.file);
        EXPECT_EQ(run.exitCode, 1) << row.file << ":\n" << run.output;
        EXPECT_NE(run.output.find(row.says), std::string::npos) << row.file << ":\n" << run.output;
        EXPECT_EQ(run.output.find("in sync"), std::string::npos) << row.file << ":\n" << run.output;
    }
}

// A cut in the middle of an event is damage at the cut; the file's end
// before its header's length is said as well.
TEST_F(RecordingVerifyOddFiles, AFileCutAnywhereIsNeverInSync) {
    const Bytes &game = realGame();
    for (size_t cut : {game.size() / 3, game.size() / 3 + 1, game.size() / 2 + 1, game.size() - 1}) {
        writeWholeFile("cut.quelmorec", Bytes(game.begin(), game.begin() + (long) cut));
        const ProgramRun run = verifyFile("cut.quelmorec");
        EXPECT_EQ(run.exitCode, 1) << "cut at " << cut << ":\n" << run.output;
        EXPECT_NE(run.output.find("ends after " + std::to_string(cut)), std::string::npos)
            << "cut at " << cut << ":\n" << run.output;
    }
}

// Damage that swaps what the replay and the recording hold at one place: the
// verdict names it, never "expected check value -1, got -1".
TEST_F(RecordingVerifyOddFiles, AMisplacedOrMissingCheckIsNamedForWhatItIs) {
    const Bytes &game = realGame();
    const std::vector<RecordedEvent> events = recordedEvents(game);
    ASSERT_EQ(events[0].kind, RNG_CHECK) << "the first level's check opens the events";
    ASSERT_EQ(events[1].kind, EVENT_KEY);

    // A check where the first key belongs.
    Bytes extraCheck = game;
    extraCheck.insert(extraCheck.begin() + (long) events[1].offset, {RNG_CHECK, 77});
    putBigEndian(&extraCheck, 28, (uint32_t) extraCheck.size());
    writeWholeFile("extra-check.quelmorec", extraCheck);

    // The first key's turn without its check: a key where the check belongs.
    size_t firstTurnCheck = 0;
    for (size_t i = 2; i < events.size() && firstTurnCheck == 0; i++) {
        if (events[i].kind == RNG_CHECK && events[i - 1].kind == EVENT_KEY) {
            firstTurnCheck = events[i].offset;
        }
    }
    ASSERT_NE(firstTurnCheck, 0u);
    Bytes missingCheck = game;
    missingCheck.erase(missingCheck.begin() + (long) firstTurnCheck, missingCheck.begin() + (long) firstTurnCheck + 2);
    putBigEndian(&missingCheck, 28, (uint32_t) missingCheck.size());
    writeWholeFile("missing-check.quelmorec", missingCheck);

    const struct {
        const char *file;
        const char *says;
    } rows[] = {
        {"extra-check.quelmorec",
         "out of sync at turn 0: the replay waited for an input event, but the recording holds a check value there"},
        {"missing-check.quelmorec", "but the recording holds a key event there, not a check"},
    };
    for (const auto &row : rows) {
        const ProgramRun run = verifyFile(row.file);
        EXPECT_EQ(run.exitCode, 1) << row.file << ":\n" << run.output;
        EXPECT_NE(run.output.find(row.says), std::string::npos) << row.file << ":\n" << run.output;
        EXPECT_EQ(run.output.find("-1"), std::string::npos) << row.file << ":\n" << run.output;
    }
}

} // namespace
} // namespace recording_test
