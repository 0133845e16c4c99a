// The seed catalog: the same text from the game's `scum` and from
// quelmo-batch catalog, in one process or in four; its layout; the scratch
// recording it leaves nowhere; a catalog file it cannot write, told and
// nothing half-written left behind; and the line of a captive or allied
// monster.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/monster_catalog.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "shell/seed_catalog.h"
#include "shell/title_menu.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/screen_spy.h"

namespace {

// Runs the catalog writer in this process through scum, reads the finished file back and checks
// its text, the messages shown and what else lies in the working directory. The batch tool runs as
// a child process and its file is compared with the one scum wrote. The checks with otherFiles
// need a working directory that starts empty. The fixture resets the shared rogue flags and
// installs the screen spy, whose recorded waits show whether a failure was told. A separate
// parameterised suite passes hand-made creatures to scumMonster and reads its line from a
// temporary file.
std::string readText(const std::string &path) {
    const testfiles::Bytes bytes = testfiles::readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The search resumes one character after a hit, so overlapping matches count too: "xxxx" is found
// twice in "xxxxx".
int count(const std::string &text, const std::string &part) {
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        found++;
    }
    return found;
}

// What the working directory holds besides the given names.
std::vector<std::string> otherFiles(const std::vector<std::string> &expected) {
    std::vector<std::string> others;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            others.push_back(name);
        }
    }
    return others;
}

class SeedCatalog : public ::testing::Test {
  protected:
    void SetUp() override {
        screenspy::useScreenSpy();
        rogue.gameEnded = false;
        rogue.isPlayback = false;
        rogue.playbackFastForward = false;
        currentFilePath[0] = '\0';
    }
    void TearDown() override { resetHeadlessConsole(); }
};

TEST_F(SeedCatalog, TheGameAndTheBatchToolWriteTheSameText) {
    testing::internal::CaptureStdout();
    // The arguments are the first seed, the number of seeds and the deepest level: seeds 1 to 5
    // through depth 3, the range the batch tool gets below.
    scum(1, 5, 3);
    const std::string progress = testing::internal::GetCapturedStdout();
    const std::string fromGame = readText(SEED_CATALOG_PATH);
    EXPECT_EQ(progress, "\nScanned seed 1.\nScanned seed 2.\nScanned seed 3.\nScanned seed 4.\nScanned seed 5.");
    // Checked before the loop makes its batch directories, which would show up here as extra
    // files.
    EXPECT_EQ(otherFiles({SEED_CATALOG_PATH}), std::vector<std::string>{}); // no scratch recording left
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_NONE);
    EXPECT_EQ(headlessWindowClosings(), 0); // it never waited for input

    for (const char *jobs : {"", " --jobs 4", " --jobs 2"}) {
        const std::string directory = std::string("batch") + jobs;
        std::filesystem::create_directory(directory);
        const ProgramRun run = runProgram(batchProgramPath(), std::string("catalog --seeds 1-5 --depth 3") + jobs,
                                          {.directory = directory, .keepErrors = true});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "Quelmo seed catalog.txt: seeds 1 to 5 through depth 3\n");
        EXPECT_EQ(readText(directory + "/" + SEED_CATALOG_PATH), fromGame) << jobs;
        // otherFiles looks at the current directory, which belongs to the whole process, so the
        // test steps in and back out. The relative paths of the next round depend on that return,
        // and the check in between is an EXPECT, which does not leave the test early.
        std::filesystem::current_path(directory);
        EXPECT_EQ(otherFiles({SEED_CATALOG_PATH}), std::vector<std::string>{}) << jobs;
        std::filesystem::current_path("..");
    }
}

TEST_F(SeedCatalog, HasAHeaderAndASectionPerSeedWithEachDepth) {
    scum(7, 12, 5);
    const std::string text = readText(SEED_CATALOG_PATH);
    const std::string header =
        "Quelmo seed catalog, seeds 7 to 18, through depth 5.\n\n"
        "To play one of these seeds, press control-N from the title screen and enter the seed number. "
        "Knowing which items will appear on the first 5 depths will, of course, make the game "
        "significantly easier.";
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(count(text, "\n\nSeed "), 12);
    for (int seed = 7; seed <= 18; seed++) {
        const size_t at = text.find("\n\nSeed " + std::to_string(seed) + ":\n    Depth 1:");
        ASSERT_NE(at, std::string::npos) << seed;
        // Starting two characters on skips this section's own newlines, so the hit is the next
        // seed's heading. The last seed has none after it, and its section runs to the end of the
        // text.
        const size_t end = text.find("\n\nSeed ", at + 2);
        const std::string section = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (int depth = 1; depth <= 5; depth++) {
            EXPECT_EQ(count(section, "\n    Depth " + std::to_string(depth) + ":"), 1) << seed << " " << depth;
        }
        EXPECT_EQ(count(section, "\n    Depth 6:"), 0);
        // Every other line names one thing, eight blanks in.
        std::istringstream lines(section.substr(2));
        // With the two leading newlines dropped, the first getline returns the Seed heading, which
        // is thereby left out of the indentation check.
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            EXPECT_TRUE(line.rfind("    Depth ", 0) == 0 || line.rfind("        ", 0) == 0) << line;
        }
    }
    EXPECT_NE(text.back(), '\n');
}

TEST_F(SeedCatalog, ARecordingOfThePlayersKeepsItsNameAndItsBytes) {
    testfiles::writeTextFile("LastGame.quelmosave", "a game of someone's");
    scum(3, 2, 2);
    EXPECT_EQ(readText("LastGame.quelmosave"), "a game of someone's");
    EXPECT_EQ(otherFiles({SEED_CATALOG_PATH, "LastGame.quelmosave"}), std::vector<std::string>{});
}

TEST_F(SeedCatalog, AFileItCannotCreateIsToldAndNothingIsLeftBehind) {
    const std::string temporary = std::string(SEED_CATALOG_PATH) + "." + std::to_string(getpid()) + ".part";
    // A directory under the temporary name makes opening that file for writing fail. The name
    // contains the process id, which matches because scum runs in this process.
    ASSERT_EQ(mkdir(temporary.c_str(), 0755), 0); // where the new text would grow
    scum(1, 2, 1);
    EXPECT_FALSE(std::filesystem::exists(SEED_CATALOG_PATH));
    ASSERT_FALSE(screenspy::screensAtWaits.empty());
    EXPECT_TRUE(screenspy::screenShows(screenspy::screensAtWaits[0], "The seed catalog could not be"))
        << headlessScreenText();
    EXPECT_EQ(otherFiles({temporary}), std::vector<std::string>{});
}

TEST_F(SeedCatalog, AFileItCannotReplaceIsToldAndTheOldOneStays) {
    // Here the temporary file can be written, but a plain file cannot take the place of a
    // directory. The failure comes at the last step, so the finished temporary file has to be
    // removed too.
    ASSERT_EQ(mkdir(SEED_CATALOG_PATH, 0755), 0); // a directory holds the name
    scum(1, 2, 1);
    EXPECT_TRUE(std::filesystem::is_directory(SEED_CATALOG_PATH));
    ASSERT_FALSE(screenspy::screensAtWaits.empty());
    EXPECT_TRUE(screenspy::screenShows(screenspy::screensAtWaits[0], "The seed catalog could not be"))
        << testing::PrintToString(screenspy::screensAtWaits[0]);
    EXPECT_EQ(otherFiles({SEED_CATALOG_PATH}), std::vector<std::string>{});
}

TEST_F(SeedCatalog, AnEarlierCatalogIsReplacedWhole) {
    // The old file is far longer than a one-seed catalog, so overwriting it without truncation
    // would leave a tail of x characters for the count below to find.
    testfiles::writeTextFile(SEED_CATALOG_PATH, std::string(100000, 'x'));
    scum(2, 1, 1);
    const std::string text = readText(SEED_CATALOG_PATH);
    EXPECT_EQ(text.rfind("Quelmo seed catalog, seeds 2 to 2, through depth 1.", 0), 0u);
    EXPECT_EQ(count(text, "xxxx"), 0);
}

// A creature's settings and the exact text scumMonster writes for it; an empty line means it
// writes nothing. A machineHome of 0 leaves out the vault part.
struct NotableCase {
    const char *name;
    uint32_t bookkeeping;
    CreatureState state;
    int16_t machineHome;
    const char *line;
};

void PrintTo(const NotableCase &c, std::ostream *os) { *os << c.name; }

class SeedCatalogMonster : public ::testing::TestWithParam<NotableCase> {};

TEST_P(SeedCatalogMonster, WritesCaptivesAndAlliesOnly) {
    rogue.playbackOmniscient = true;
    Creature monst{};
    monst.info = monsterCatalog[MK_GOBLIN];
    monst.bookkeepingFlags = GetParam().bookkeeping;
    monst.creatureState = GetParam().state;
    monst.machineHome = GetParam().machineHome;
    FILE *file = tmpfile();
    ASSERT_NE(file, nullptr);
    scumMonster(&monst, file);
    // A stream opened for update needs a repositioning call between writing and reading, and this
    // one also goes back to the start.
    rewind(file);
    char text[200] = "";
    const size_t length = fread(text, 1, sizeof(text) - 1, file);
    fclose(file);
    EXPECT_EQ(std::string(text, length), GetParam().line);
    rogue.playbackOmniscient = false;
}

// The captive flag wins over the ally state when a creature has both. The hunting goblin has
// machineHome 4 and still writes nothing: a vault alone does not earn a monster its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedCatalogMonster,
    ::testing::Values(NotableCase{"captive_in_a_vault", BK_CAPTIVE, STATE_WANDERING, 3,
                                  "\n        Goblin (captive) (vault 3)"},
                      NotableCase{"captive_outside", BK_CAPTIVE, STATE_WANDERING, 0, "\n        Goblin (captive)"},
                      NotableCase{"captive_and_allied_counts_as_captive", BK_CAPTIVE, STATE_ALLY, 0,
                                  "\n        Goblin (captive)"},
                      NotableCase{"ally_in_a_vault", 0, STATE_ALLY, 2, "\n        Goblin (allied) (vault 2)"},
                      NotableCase{"ally", 0, STATE_ALLY, 0, "\n        Goblin (allied)"},
                      NotableCase{"hunting", 0, STATE_HUNTING, 4, ""},
                      NotableCase{"sleeping", 0, STATE_SLEEPING, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
