// quelmo-batch levels from outside: the same seed prints the same levels in
// two runs of the program, both output forms have their shape, and bad
// arguments get the usage answer.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string &batchProgram = batchProgramPath();

ProgramRun runLevels(const std::string &arguments) {
    return runProgram(batchProgram, "levels " + arguments);
}

// Code points in a line of UTF-8.
size_t codePoints(const std::string &line) {
    size_t count = 0;
    for (unsigned char c : line) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

class LevelBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

TEST_F(LevelBatch, TwoRunsPrintTheSameLevels) {
    const ProgramRun first = runLevels("--seed 2718 --json");
    const ProgramRun second = runLevels("--seed 2718 --json");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(outputLines(first.output).size(), 40u);
    EXPECT_NE(first.output, runLevels("--seed 2719 --json").output);
}

TEST_F(LevelBatch, JsonLinesCarryEveryCell) {
    const ProgramRun run = runLevels("--seed 12 --depth 3-4 --json");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("{\"depth\": 3, \"seed\": 12, \"upLoc\": [", 0), 0u);
    EXPECT_EQ(rows[1].rfind("{\"depth\": 4, \"seed\": 12, ", 0), 0u);
    for (const std::string &row : rows) {
        size_t cells = 0;
        for (size_t at = row.find("\"cells\": [") + 10; (at = row.find('[', at)) != std::string::npos; at++) {
            cells++;
        }
        EXPECT_EQ(cells, 79u * 29u);
        EXPECT_EQ(row.substr(row.size() - 3), "]]}");
    }
}

TEST_F(LevelBatch, PlainOutputIsADepthLineAndTwentyNineRows) {
    const ProgramRun run = runLevels("--seed 12 --depth 40");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0], "Depth 40");
    for (size_t i = 1; i < rows.size(); i++) {
        EXPECT_EQ(codePoints(rows[i]), 79u) << "row " << i;
    }
    // The same depth, asked for alone, is the depth 40 of the whole game.
    const auto whole = outputLines(runLevels("--seed 12").output);
    ASSERT_EQ(whole.size(), 40u * 30u);
    EXPECT_EQ(std::vector<std::string>(whole.end() - 30, whole.end()), rows);
}

TEST_F(LevelBatch, BadArgumentsGetTheUsage) {
    for (const char *arguments : {"", "--seed", "--seed x", "--seed 0", "--seed 5 --depth 0", "--seed 5 --depth 41",
                                  "--seed 5 --depth 9-3", "--seed 5 --depth 3-", "--seed 5 --frobnicate",
                                  "--seed 99999999999"}) {
        EXPECT_EQ(runLevels(arguments).exitCode, 2) << arguments;
    }
}

} // namespace
