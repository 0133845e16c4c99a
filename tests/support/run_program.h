// Running the built programs from outside, as a player's shell would: the
// command line, what the program printed and its exit code. Tests that check
// quelmo and quelmo-batch end to end share this one runner.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    std::string output; // standard output (and standard error when kept)
    int exitCode;       // -1 when the program did not exit normally
};

struct ProgramOptions {
    std::string directory{};   // run there; empty: the test's working directory
    std::string environment{}; // shell words put before the program, e.g. "env -u DISPLAY"
    bool keepErrors = false; // mix standard error into the output
};

// Runs the program with the arguments (already quoted for the shell), with no
// input.
ProgramRun runProgram(const std::string &program, const std::string &arguments,
                      const ProgramOptions &options = {});

// Where the build put the two programs.
const std::string &quelmoProgramPath();
const std::string &batchProgramPath();

// The output's lines, without their line breaks.
std::vector<std::string> outputLines(const std::string &output);
