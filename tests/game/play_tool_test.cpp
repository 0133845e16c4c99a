// quelmo-batch play from outside: a seeded game played with key text, the
// last screen, the recording it leaves in the working directory, and the
// answers to bad arguments.
#include <gtest/gtest.h>

#include "core/dimensions.h"
#include "support/file_bytes.h"
#include "support/run_program.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testfiles::Bytes;
using testfiles::bigEndianAt;
using testfiles::readWholeFile;

const std::string &batchProgram = batchProgramPath();

// Runs the tool in its own fresh directory, so its recording can be found.
ProgramRun runPlay(const std::string &arguments, const std::filesystem::path &directory, bool keepErrors = false) {
    return runProgram(batchProgram, "play " + arguments, {.directory = directory.string(), .keepErrors = keepErrors});
}

class PlayTool : public ::testing::Test {
  protected:
    std::filesystem::path directory;

    void SetUp() override {
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::current_path() / (std::string("play-") + info->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
};

TEST_F(PlayTool, PrintsTheLastScreenAsThirtyFourLines) {
    // A key that spends no turn: a turn would put the ground underfoot on the flavour line.
    const ProgramRun run = runPlay("--seed 1 --keys '{esc}' --screen", directory);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> screen = outputLines(run.output);
    ASSERT_EQ(screen.size(), 34u) << run.output;
    EXPECT_NE(run.output.find("Press <?> for help at any time."), std::string::npos) << run.output;
    EXPECT_NE(screen[32].find("The doors to the dungeon slam shut behind you."), std::string::npos) << screen[32];
    EXPECT_NE(screen[33].find("Explore"), std::string::npos) << screen[33];
    for (const std::string &line : screen) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blanks are trimmed: \"" << line << "\"";
    }
}

TEST_F(PlayTool, RecordsIntoLastGameWithTheTurnsPlayed) {
    const ProgramRun run = runPlay("--seed 7 --keys 'zzz'", directory);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "") << "without --screen nothing is printed";
    const Bytes bytes = readWholeFile((directory / "LastGame.quelmosave").string());
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "1.7.5");
    EXPECT_EQ(bigEndianAt(bytes, 16), 7u) << "seed";
    EXPECT_EQ(bigEndianAt(bytes, 20), 3u) << "three rests";
    EXPECT_EQ(bigEndianAt(bytes, 24), 1u) << "deepest depth";
    EXPECT_EQ(bigEndianAt(bytes, 28), bytes.size());

    // A second game takes the next free name, as the window game does.
    EXPECT_EQ(runPlay("--seed 7 --keys 'z'", directory).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(directory / "LastGame 2.quelmosave"));
}

TEST_F(PlayTool, SameSeedAndKeysGiveTheSameGame) {
    const std::string keys = "--seed 3 --keys 'hjklyubnzzs{S-l}xx{esc}' --screen";
    const ProgramRun first = runPlay(keys, directory);
    std::filesystem::rename(directory / "LastGame.quelmosave", directory / "first.quelmosave");
    const ProgramRun second = runPlay(keys, directory);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(readWholeFile((directory / "first.quelmosave").string()),
              readWholeFile((directory / "LastGame.quelmosave").string()));
}

TEST_F(PlayTool, KeysFromAFileWithoutItsFinalLineBreak) {
    {
        std::ofstream file(directory / "keys.txt");
        file << "zz\n";
    }
    const ProgramRun fromFile = runPlay("--seed 2 --keys-file keys.txt --screen", directory);
    std::filesystem::rename(directory / "LastGame.quelmosave", directory / "file.quelmosave");
    const ProgramRun fromText = runPlay("--seed 2 --keys 'zz' --screen", directory);
    EXPECT_EQ(fromFile.exitCode, 0);
    EXPECT_EQ(fromFile.output, fromText.output);
    EXPECT_EQ(bigEndianAt(readWholeFile((directory / "file.quelmosave").string()), 20), 2u);
}

// Before they were refused, a NUL in a keys file silently ended the keys:
// "zz" was played and the rest dropped.
TEST_F(PlayTool, RefusesAKeysFileWithANulByteGivingItsPlace) {
    {
        std::ofstream file(directory / "keys.txt", std::ios::binary);
        file << std::string("zz\0zz", 5);
    }
    const ProgramRun run = runPlay("--seed 2 --keys-file keys.txt", directory, true);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("bad key text: a NUL byte at byte 3"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(directory / "LastGame.quelmosave")) << "no game was played";
}

// A Control-click on a far floor cell of the row the player stands on takes
// one step towards it; a plain click only moves the cursor there.
TEST_F(PlayTool, AControlClickTakesOneStep) {
    const std::vector<std::string> screen = outputLines(runPlay("--seed 2 --keys '' --screen", directory).output);
    std::filesystem::remove(directory / "LastGame.quelmosave");
    // The rows are UTF-8 ("·" is two bytes): count cells, not bytes. The
    // player's '@' is looked for on the map, right of the sidebar (which
    // shows one of its own).
    auto cellsOf = [](const std::string &line) {
        std::vector<std::string> cells;
        for (size_t i = 0; i < line.size();) {
            size_t length = 1;
            while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) {
                length++;
            }
            cells.push_back(line.substr(i, length));
            i += length;
        }
        return cells;
    };
    size_t row = 0;
    size_t player = 0;
    std::vector<std::string> cells;
    for (; row < screen.size(); row++) {
        cells = cellsOf(screen[row]);
        const auto at = std::find(cells.begin() + std::min<size_t>(cells.size(), MAP_LEFT), cells.end(), "@");
        if (at != cells.end()) {
            player = static_cast<size_t>(at - cells.begin());
            break;
        }
    }
    ASSERT_LT(row, screen.size()) << "the player is on the map";
    const std::string &line = screen[row];
    size_t target = player + 1;
    while (target < cells.size() && target < player + 4 && cells[target] == "\u00b7") {
        target++;
    }
    ASSERT_EQ(target, player + 4) << "three floor cells east of the player: " << line;
    target--;

    const std::string click = std::to_string(target) + " " + std::to_string(row) + "}";
    EXPECT_EQ(runPlay("--seed 2 --keys '{C-click " + click + "'", directory).exitCode, 0);
    EXPECT_EQ(bigEndianAt(readWholeFile((directory / "LastGame.quelmosave").string()), 20), 1u) << "one turn";
    std::filesystem::remove(directory / "LastGame.quelmosave");
    EXPECT_EQ(runPlay("--seed 2 --keys '{click " + click + "'", directory).exitCode, 0);
    EXPECT_EQ(bigEndianAt(readWholeFile((directory / "LastGame.quelmosave").string()), 20), 0u) << "no turn";
}

TEST_F(PlayTool, RefusesBadArguments) {
    struct Case {
        const char *arguments;
        int exitCode;
        const char *says;
    };
    const Case cases[] = {
        {"", 2, "--seed is required"},
        {"--seed 0", 2, "the seed must be a number"},
        {"--seed x", 2, "the seed must be a number"},
        {"--seed 4294967296", 2, "the seed must be a number"},
        {"--seed 1 --keys", 2, "unknown or incomplete argument"},
        {"--seed 1 --keys a --keys-file b", 2, "give the keys once"},
        {"--seed 1 --keys '{nonsense}'", 2, "bad key text"},
        {"--seed 1 --frobnicate", 2, "unknown or incomplete argument"},
        {"--seed 1 --keys-file missing.txt", 1, "cannot read the keys file"},
    };
    for (const Case &c : cases) {
        const ProgramRun run = runPlay(c.arguments, directory, true);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
    }
}

TEST_F(PlayTool, AnswersItsHelp) {
    const ProgramRun run = runPlay("--help", directory);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind("usage: quelmo-batch play --seed N", 0), 0u) << run.output;
}

} // namespace
