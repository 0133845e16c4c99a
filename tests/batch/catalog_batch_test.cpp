// quelmo-batch catalog from outside: the seed catalog of a range of seeds,
// the same text from any number of processes, a file it cannot write, and
// the usage answer to bad arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "shell/seed_catalog.h"
#include "support/file_bytes.h"
#include "support/run_program.h"

namespace {

// Runs the catalog subcommand in named directories and checks the file it leaves there as well as
// its exit code and messages. The directory is created before the program starts, and each test
// uses names of its own, so that one test's catalog is not taken for another's. Standard error is
// kept in the output, because the complaints are part of what is checked. Code 1 stands for a
// catalog that could not be written and code 2 for arguments that were refused.
ProgramRun runCatalog(const std::string &arguments, const std::string &directory = "") {
    std::filesystem::create_directories(directory.empty() ? "." : directory);
    return runProgram(batchProgramPath(), "catalog " + arguments, {.directory = directory, .keepErrors = true});
}

// The bytes are taken as they are, with no line-end conversion, so comparing two catalogs is
// exact.
std::string catalogIn(const std::string &directory) {
    const testfiles::Bytes bytes = testfiles::readWholeFile(directory + "/" + SEED_CATALOG_PATH);
    return std::string(bytes.begin(), bytes.end());
}

class CatalogBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(batchProgramPath().c_str(), X_OK), 0) << "quelmo-batch is not built";
    }
};

// Shares of unequal size, more processes than some shares hold seeds: the
// sections still come in seed order.
TEST_F(CatalogBatch, AnyNumberOfProcessesWritesTheSameText) {
    ASSERT_EQ(runCatalog("--seeds 20-56 --depth 2", "one").exitCode, 0);
    const std::string one = catalogIn("one");
    EXPECT_EQ(one.rfind("Quelmo seed catalog, seeds 20 to 56, through depth 2.", 0), 0u);
    size_t at = 0;
    for (int seed = 20; seed <= 56; seed++) {
        // Each search starts just after the previous heading, so a section out of seed order is
        // not found. The pattern also demands that depth 1 follows its seed heading directly.
        const size_t next = one.find("\n\nSeed " + std::to_string(seed) + ":\n    Depth 1:", at);
        ASSERT_NE(next, std::string::npos) << seed;
        at = next + 1;
    }
    // The range holds 37 seeds, which is 3 * 12 + 1 and 5 * 7 + 2, so neither 3 nor 5 shares them
    // evenly, and 64 is more than there are seeds.
    for (const char *jobs : {"3", "5", "64"}) {
        const std::string directory = std::string("jobs") + jobs;
        const ProgramRun run = runCatalog(std::string("--seeds 20-56 --depth 2 --jobs ") + jobs, directory);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(catalogIn(directory), one) << jobs;
    }
}

TEST_F(CatalogBatch, ASingleSeedAndTheDefaultDepth) {
    const ProgramRun run = runCatalog("--seeds 9-9 --jobs 4", "single");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The comparison covers both output streams, so a successful run must print this one line and
    // no warning.
    EXPECT_EQ(run.output, "Quelmo seed catalog.txt: seeds 9 to 9 through depth 5\n");
    const std::string text = catalogIn("single");
    EXPECT_NE(text.find("\n\nSeed 9:"), std::string::npos);
    EXPECT_NE(text.find("\n    Depth 5:"), std::string::npos);
    // Finding depth 5 but no depth 6 shows that the default ends exactly there.
    EXPECT_EQ(text.find("\n    Depth 6:"), std::string::npos);
}

TEST_F(CatalogBatch, AFileItCannotWriteFailsAndLeavesWhatWasThere) {
    // A directory standing at the catalog's own path cannot be replaced by a file, whatever rights
    // the user running the tests has.
    std::filesystem::create_directories(std::string("blocked/") + SEED_CATALOG_PATH);
    for (const char *jobs : {"1", "3"}) {
        const ProgramRun run = runCatalog(std::string("--seeds 1-3 --depth 1 --jobs ") + jobs, "blocked");
        EXPECT_EQ(run.exitCode, 1) << jobs;
        EXPECT_NE(run.output.find("Quelmo seed catalog.txt cannot be written"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_directory(std::string("blocked/") + SEED_CATALOG_PATH));
        // The blocking directory is the one entry allowed to remain, after a run in one process
        // and after a run in several.
        int entries = 0;
        for (const auto &entry : std::filesystem::directory_iterator("blocked")) {
            entries += entry.exists();
        }
        EXPECT_EQ(entries, 1) << "a temporary was left behind";
    }
}

struct BadCatalogLine {
    const char *arguments;
    const char *complaint;
};

void PrintTo(const BadCatalogLine &c, std::ostream *os) { *os << c.arguments; }

// Deriving from CatalogBatch keeps its check for the program in front of each case.
class CatalogBatchRefuses : public CatalogBatch, public ::testing::WithParamInterface<BadCatalogLine> {};

TEST_P(CatalogBatchRefuses, WithUsageAndCodeTwo) {
    const ProgramRun run = runCatalog(GetParam().arguments, "refused");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().complaint), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: quelmo-batch catalog --seeds A-B"), std::string::npos);
    // The cases share this directory, so a catalog written by any one of them would show up here.
    EXPECT_FALSE(std::filesystem::exists(std::string("refused/") + SEED_CATALOG_PATH));
}

// Several cases sit at an edge: 4294967296 is 2 to the power 32, one more than 32 unsigned bits
// can hold, and 6-5 is a range that runs backwards. An option that lacks its value, such as a
// final --jobs, gets the same complaint as an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Lines, CatalogBatchRefuses,
    ::testing::Values(BadCatalogLine{"", "--seeds is required"},
                      BadCatalogLine{"--depth 3", "--seeds is required"},
                      BadCatalogLine{"--seeds 5", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds 0-5", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds 6-5", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds 1-4294967296", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds -1-5", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds 1-x", "the seeds must be A-B"},
                      BadCatalogLine{"--seeds 1-5 --depth 0", "the depth must be"},
                      BadCatalogLine{"--seeds 1-5 --depth 41", "the depth must be"},
                      BadCatalogLine{"--seeds 1-5 --jobs 0", "the jobs must be"},
                      BadCatalogLine{"--seeds 1-5 --jobs 257", "the jobs must be"},
                      BadCatalogLine{"--seeds 1-5 --jobs", "unknown or incomplete argument"},
                      BadCatalogLine{"--seeds 1-5 --json", "unknown or incomplete argument"}));

} // namespace
