// quelmo-batch census from outside: the same seed lists the same monsters in
// two runs of the program, the lists have their shape (every leader named by
// its index in the list), and bad arguments get the usage answer.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const std::string &batchProgram = batchProgramPath();

ProgramRun runCensus(const std::string &arguments) {
    return runProgram(batchProgram, "census " + arguments);
}

class CensusBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

TEST_F(CensusBatch, TwoRunsListTheSameMonsters) {
    const ProgramRun first = runCensus("--seed 2718 --json");
    const ProgramRun second = runCensus("--seed 2718 --json");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(outputLines(first.output).size(), 40u);
    EXPECT_NE(first.output, runCensus("--seed 2719 --json").output);
}

TEST_F(CensusBatch, JsonLinesListEveryMonsterWithItsLeader) {
    const ProgramRun run = runCensus("--seed 12 --depth 3-12 --json");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_EQ(rows.size(), 10u);
    const std::regex entry(
        R"re(\{"index": (\d+), "kind": (\d+), "name": "[^"]+", "cell": \[(\d+), (\d+)\], )re"
        R"re("state": "(sleeping|hunting|wandering|fleeing|ally)", "leader": ("none"|"player"|\d+), )re"
        R"re("captive": (true|false), "dormant": (true|false), )re"
        R"re("item": (null|\{"category": \d+, "kind": -?\d+\})\})re");
    int followers = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const std::string &row = rows[i];
        EXPECT_EQ(row.rfind("{\"depth\": " + std::to_string(3 + i) + ", \"seed\": 12, \"monsters\": [", 0), 0u);
        EXPECT_EQ(row.substr(row.size() - 2), "]}");
        size_t count = 0;
        std::vector<int> leaders;
        for (auto it = std::sregex_iterator(row.begin(), row.end(), entry); it != std::sregex_iterator(); ++it) {
            const std::smatch &m = *it;
            EXPECT_EQ(std::stoul(m[1]), count) << "entries in order";
            EXPECT_LT(std::stoi(m[3]), 79);
            EXPECT_LT(std::stoi(m[4]), 29);
            if (m[6].str().front() != '"') {
                leaders.push_back(std::stoi(m[6]));
            }
            count++;
        }
        EXPECT_GT(count, 0u) << "depth " << 3 + i;
        size_t entries = 0;
        for (size_t at = row.find("{\"index\": "); at != std::string::npos; at = row.find("{\"index\": ", at + 1)) {
            entries++;
        }
        EXPECT_EQ(entries, count) << "every entry has its shape: " << row;
        for (int leader : leaders) {
            EXPECT_LT(leader, static_cast<int>(count));
        }
        followers += static_cast<int>(leaders.size());
    }
    EXPECT_GT(followers, 0) << "some horde of depths 3-12 has members";
}

TEST_F(CensusBatch, PlainOutputIsADepthLineAndAMonsterLineEach) {
    const ProgramRun run = runCensus("--seed 12 --depth 40");
    ASSERT_EQ(run.exitCode, 0);
    const auto rows = outputLines(run.output);
    ASSERT_FALSE(rows.empty());
    const std::regex heading(R"(Depth 40: (\d+) monsters)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(rows[0], m, heading)) << rows[0];
    EXPECT_EQ(rows.size(), 1 + std::stoul(m[1]));
    for (size_t i = 1; i < rows.size(); i++) {
        EXPECT_EQ(rows[i].rfind("  " + std::to_string(i - 1) + ": kind ", 0), 0u) << rows[i];
    }
    // The same depth, asked for alone, is the depth 40 of the whole game.
    const auto whole = outputLines(runCensus("--seed 12").output);
    ASSERT_GE(whole.size(), rows.size());
    EXPECT_EQ(std::vector<std::string>(whole.end() - rows.size(), whole.end()), rows);
}

TEST_F(CensusBatch, BadArgumentsGetTheUsage) {
    for (const char *arguments : {"", "--seed", "--seed x", "--seed 0", "--seed 5 --depth 0", "--seed 5 --depth 41",
                                  "--seed 5 --depth 9-3", "--seed 5 --frobnicate"}) {
        EXPECT_EQ(runCensus(arguments).exitCode, 2) << arguments;
    }
}

} // namespace
