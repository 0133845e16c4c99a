// quelmo-batch play where its file cannot be written: a working directory no
// one may write in, a disk that fills up during the game (a file-size limit
// on the process, which binds root as well) and one full from the start. The
// game is played to its end, the player hears of it on standard error, the
// exit code says so, and whatever reached the disk replays. Also the header
// of a game that ends right after going down the stairs.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "recording_support.h"
#include "recordings/recording.h"

namespace recording_test {
namespace {

const std::string &batchProgram = batchProgramPath();

ProgramRun runBatchIn(const std::string &directory, const std::string &arguments, const std::string &before = "") {
    return runProgram(batchProgram, arguments, {.directory = directory, .environment = before, .keepErrors = true});
}

// Shell words that give the program a file-size limit of `blocks` (the
// shell's blocks of 512 or 1024 bytes): a write past it fails as on a full
// disk, and the signal that would end the program is ignored.
std::string fileSizeLimit(int blocks) {
    return "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";";
}

// Whether anything in `directory` is named "<name>." and more: the neighbour
// a file grows under (its name holds the writing process's id) before it is
// renamed over the real one.
bool anyNeighbourOf(const std::string &directory, const std::string &name) {
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().filename().string().rfind(name + ".", 0) == 0) {
            return true;
        }
    }
    return false;
}

class RecordingUnwritable : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

TEST_F(RecordingUnwritable, ADirectoryNoOneMayWriteInIsSaidAndTheGameIsPlayed) {
    // Root writes in any directory whatever its permissions; /proc takes no
    // new file from anyone.
    std::string directory = "/proc";
    if (geteuid() != 0) {
        directory = "locked";
        mkdir(directory.c_str(), 0755);
        ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
    }
    const ProgramRun run = runBatchIn(directory, "play --seed 5 --keys zzzzzzzzzz --screen");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("quelmo-batch play: This game is not being recorded: LastGame.quelmosave cannot be made"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("its recording stops short of it"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Hello and welcome, adventurer"), std::string::npos)
        << "the game was played, and its last screen printed:\n" << run.output;
    EXPECT_EQ(access((directory + "/LastGame.quelmosave").c_str(), F_OK), -1);
    EXPECT_FALSE(anyNeighbourOf(directory, "LastGame.quelmosave"));
    if (directory == "locked") {
        chmod(directory.c_str(), 0755);
        rmdir(directory.c_str());
    }
}

TEST_F(RecordingUnwritable, ADiskFillingUpLeavesAReplayableRecordingAndSaysSo) {
    // The autopilot's game of seed 25 lasts some 1 500 turns, one of the few
    // games that outlive the monsters that long; its recording (over 7 KiB)
    // outgrows a limit of 4 blocks (2 or 4 KiB).
    const std::string keys = "A";
    mkdir("roomy", 0755);
    writeTextFile("roomy/keys.txt", keys);
    ASSERT_EQ(runBatchIn("roomy", "play --seed 25 --keys-file keys.txt").exitCode, 0);
    const size_t wholeSize = readWholeFile("roomy/LastGame.quelmosave").size();
    ASSERT_GT(wholeSize, 4096u) << "the game must outgrow the limit";

    mkdir("cramped", 0755);
    writeTextFile("cramped/keys.txt", keys);
    const ProgramRun play = runBatchIn("cramped", "play --seed 25 --keys-file keys.txt", fileSizeLimit(4));
    EXPECT_EQ(play.exitCode, 1) << play.output;
    EXPECT_NE(play.output.find("The recording LastGame.quelmosave cannot be written"), std::string::npos)
        << play.output;
    EXPECT_NE(play.output.find("Play goes on"), std::string::npos) << play.output;

    const Bytes file = readWholeFile("cramped/LastGame.quelmosave");
    ASSERT_GE(file.size(), 35u);
    EXPECT_LT(file.size(), wholeSize);
    EXPECT_LE(file.size(), 4096u);
    EXPECT_EQ(bigEndianAt(file, 28), file.size()) << "the length field claims only what is there";
    const ProgramRun verify = runBatchIn("cramped", "verify LastGame.quelmosave");
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    EXPECT_NE(verify.output.find("turns replayed " + std::to_string(bigEndianAt(file, 20)) + " "),
              std::string::npos)
        << verify.output;
    EXPECT_NE(verify.output.find("in sync"), std::string::npos) << verify.output;
}

TEST_F(RecordingUnwritable, ADiskFullFromTheStartLeavesNoEmptyFile) {
    mkdir("full", 0755);
    const ProgramRun play = runBatchIn("full", "play --seed 20 --keys zzzz", fileSizeLimit(0));
    EXPECT_EQ(play.exitCode, 1) << play.output;
    EXPECT_NE(play.output.find("This game is not being recorded"), std::string::npos) << play.output;
    EXPECT_EQ(access("full/LastGame.quelmosave", F_OK), -1) << "a 0-byte file is no recording";
    EXPECT_FALSE(anyNeighbourOf("full", "LastGame.quelmosave"));
}

TEST_F(RecordingUnwritable, AGameEndingRightAfterTheStairsDownKeepsItsDeepestDepth) {
    mkdir("stairs", 0755);
    // Exploring finds the stairs, the first '>' travels there and the last
    // one goes down.
    const ProgramRun play = runBatchIn("stairs", "play --seed 4 --keys 'xxxxxxxxxxxxxxxx>>'");
    ASSERT_EQ(play.exitCode, 0) << play.output;
    const Bytes file = readWholeFile("stairs/LastGame.quelmosave");
    ASSERT_GE(file.size(), 35u);
    EXPECT_EQ(bigEndianAt(file, 24), 2u) << "the game ended on depth 2";
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
    const ProgramRun verify = runBatchIn("stairs", "verify LastGame.quelmosave");
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    EXPECT_NE(verify.output.find("deepest depth 2 (the header gives 2)"), std::string::npos) << verify.output;
}

} // namespace
} // namespace recording_test
