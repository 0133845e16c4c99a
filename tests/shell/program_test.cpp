// The window program from outside: the options that end before any window
// opens, their output and their exit codes.
#include <gtest/gtest.h>

#include "support/expected_help.h"

#include "support/run_program.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Starts the built window program as a child process and compares its exit code and standard
// output with fixed text. Tests pass a shell-ready argument string to runQuelmo and inspect the
// ProgramRun it returns. The fixture skips a test when the executable is absent, so a build
// without it does not fail here.
const std::string &quelmoProgram = quelmoProgramPath();

// Runs the program with the arguments (already quoted for the shell), after
// the environment settings given; only standard output is kept.
ProgramRun runQuelmo(const std::string &arguments, const std::string &environment = "") {
    return runProgram(quelmoProgram, arguments, {.environment = environment});
}

class QuelmoProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access(quelmoProgram.c_str(), X_OK) != 0) {
            GTEST_SKIP() << "the window program is not built: " << quelmoProgram;
        }
    }
};

const std::string helpText = expectedHelpText;

TEST_F(QuelmoProgram, PrintsItsHelp) {
    // The option goes in single quotes because the shell would otherwise treat the ? in -? as a
    // filename pattern.
    for (const char *option : {"--help", "-h", "-?"}) {
        ProgramRun run = runQuelmo(std::string("'") + option + "'");
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.output, helpText) << option;
    }
}

TEST_F(QuelmoProgram, PrintsItsVersionAndTarget) {
    ProgramRun version = runQuelmo("-V");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "1.7.5\n");
    ProgramRun target = runQuelmo("--target");
    EXPECT_EQ(target.exitCode, 0);
    EXPECT_EQ(target.output, "tcod\n");
}

TEST_F(QuelmoProgram, ScoresEndAtOnceWithoutAWindow) {
    ProgramRun run = runQuelmo("--scores -n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(QuelmoProgram, WithoutADisplayEndsNormally) {
    // Removing both display variables and naming the x11 driver leaves SDL no display to reach and
    // no other driver to fall back on, so its start fails; that still counts as exit code 0.
    ProgramRun run = runQuelmo("-n", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Could not start SDL.\n");
}

struct BadLine {
    const char *arguments;
    const char *named;
};

void PrintTo(const BadLine &c, std::ostream *os) { *os << c.arguments; }

class QuelmoProgramBadArguments : public QuelmoProgram, public ::testing::WithParamInterface<BadLine> {};

TEST_P(QuelmoProgramBadArguments, EndWithCodeOne) {
    ProgramRun run = runQuelmo(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 1);
    // For "-n -s" the message names -s, which lacks its value; for "-s 0" it names the option, not
    // the 0.
    EXPECT_EQ(run.output, std::string("Bad argument: ") + GetParam().named + "\n\n" + helpText);
}

INSTANTIATE_TEST_SUITE_P(Lines, QuelmoProgramBadArguments, ::testing::Values(
    BadLine{"-s 0", "-s"},
    BadLine{"-s abc", "-s"},
    BadLine{"-n -s", "-s"},
    BadLine{"--size 0", "--size"},
    BadLine{"--size", "--size"},
    BadLine{"-o", "-o"},
    BadLine{"-n frobnicate", "frobnicate"}));

} // namespace
