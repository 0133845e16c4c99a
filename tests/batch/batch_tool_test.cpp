// quelmo-batch from outside: its help, its version, and the usage answer to
// anything it does not understand.
#include <gtest/gtest.h>

#include "support/run_program.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts the built program as a separate process and judges it only by exit code and printed text.
// Good requests must end with code 0, and lines it cannot parse with code 2 and the usage. The
// subcommand names are read out of the help itself, so a newly listed one is tested without a
// change here.
const std::string &batchProgram = batchProgramPath();

// With keepErrors false the output leaves out standard error, so an empty string shows that a
// complaint went there. With true the complaint can be read.
ProgramRun runBatch(const std::string &arguments, bool keepErrors) {
    return runProgram(batchProgram, arguments, {.keepErrors = keepErrors});
}

// A fatal failure in SetUp keeps the test body from running.
class BatchTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build always makes quelmo-batch: its absence is a broken build, not a reason to skip.
        ASSERT_EQ(access(batchProgram.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batchProgram;
    }
};

TEST_F(BatchTool, HelpGoesToStandardOutput) {
    for (const char *option : {"--help", "-h"}) {
        ProgramRun run = runBatch(option, false);
        EXPECT_EQ(run.exitCode, 0) << option;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the text begins this way.
        EXPECT_EQ(run.output.rfind("usage: quelmo-batch <subcommand>", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("subcommands:"), std::string::npos);
    }
}

TEST_F(BatchTool, PrintsTheGameVersion) {
    ProgramRun run = runBatch("--version", false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "1.7.5\n");
}

// The names listed under "subcommands:" in the help.
std::vector<std::string> listedSubcommands(const std::string &help) {
    std::vector<std::string> names;
    std::istringstream lines(help.substr(help.find("subcommands:")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty()) {
        // Names are indented by exactly two blanks; deeper lines and notes in parentheses are
        // passed over.
        if (line.rfind("  ", 0) == 0 && line[2] != ' ' && line[2] != '(') {
            // For a line starting "  census " the next blank is at 8, and 8 - 2 = 6 letters are
            // taken.
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

TEST_F(BatchTool, EveryListedSubcommandAnswersItsOwnHelp) {
    const std::vector<std::string> names = listedSubcommands(runBatch("--help", false).output);
    // An empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(names.empty());
    for (const std::string &name : names) {
        ProgramRun run = runBatch(name + " --help", false);
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.output.rfind("usage: quelmo-batch " + name, 0), 0u) << run.output;
    }
}

struct BadLine {
    const char *arguments;
    const char *complaint;
};

// GoogleTest finds this by argument lookup and prints the line in failures instead of raw bytes.
void PrintTo(const BadLine &c, std::ostream *os) { *os << c.arguments; }

class BatchToolRefuses : public BatchTool, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BatchToolRefuses, WithUsageAndCodeTwo) {
    ProgramRun quiet = runBatch(GetParam().arguments, false);
    EXPECT_EQ(quiet.exitCode, 2);
    EXPECT_EQ(quiet.output, ""); // complaints go to standard error
    ProgramRun run = runBatch(GetParam().arguments, true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(GetParam().complaint), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: quelmo-batch"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Lines, BatchToolRefuses, ::testing::Values(
    BadLine{"", "no subcommand given"},
    BadLine{"frobnicate", "unknown subcommand \"frobnicate\""},
    BadLine{"--frobnicate", "unknown option \"--frobnicate\""},
    BadLine{"-x levels", "unknown option \"-x\""}));

} // namespace
