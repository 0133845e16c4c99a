// The shared runner of the built programs.
#include "support/run_program.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

// Joins directory, environment, program and arguments into one shell command, reads its output
// through a pipe until it ends, then takes the exit code; the other functions supply program paths
// and split the output into lines.
ProgramRun runProgram(const std::string &program, const std::string &arguments,
                      const ProgramOptions &options) {
    ProgramRun run{"", -1};
    std::string command;
    if (!options.directory.empty()) {
        // The && skips the program when cd fails, and the exit code is then that of cd.
        command = "cd '" + options.directory + "' && ";
    }
    command += options.environment + " '" + program + "' " + arguments
             + (options.keepErrors ? " 2>&1" : " 2>/dev/null") + " </dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        run.output.append(buffer, count);
    }
    // Reading to the end first keeps a full pipe from blocking the program while pclose waits for
    // it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string &quelmoProgramPath() {
    static const std::string path = std::string(QUELMO_BINARY_DIR) + "/quelmo";
    return path;
}

const std::string &batchProgramPath() {
    static const std::string path = std::string(QUELMO_BINARY_DIR) + "/quelmo-batch";
    return path;
}

std::vector<std::string> outputLines(const std::string &output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    // "a\n\nb\n" gives "a", "" and "b": blank lines stay, and a final line break adds none.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}
