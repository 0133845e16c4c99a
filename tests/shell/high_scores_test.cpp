// The high-score list: sorting, entering a score, and files in every state a
// disk can leave them in. Loading never changes the file; only entering a
// score writes it, whole, in one step.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/high_scores.h"
#include "support/file_bytes.h"
#include "support/run_program.h"

namespace {

using testfiles::Bytes;
using testfiles::readWholeFile;
using testfiles::writeWholeFile;

// Puts the high-score list through loading, sorting and saving against a real file in the working
// directory. A test writes the file byte for byte, or leaves it missing, calls loadScoreBuffer or
// saveHighScore, then looks at both sides: the entries in scoreBuffer and the bytes on disk. Two
// hooks are shared by the tests: reportHighScoreTrouble collects messages in troubleReported, and
// writeFileBytes can be swapped for a write that fails. The fixture sets the first before each
// test and restores the second after it. The last test instead runs the built program in a
// directory of its own.
std::vector<std::string> troubleReported;

void rememberTrouble(const char *text) {
    troubleReported.emplace_back(text);
}

// Copies by iterator range, so NUL bytes inside the text survive; the binary junk below contains
// some.
Bytes bytesOf(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

// The file's text of 30 lines: the given ones, then empty entries.
std::string scoreFile(const std::vector<std::string> &lines) {
    std::string text;
    // The loop ends at the list's size, so lines given beyond it would be dropped. A file with a
    // 31st line has to be made by appending to the result.
    for (int i = 0; i < HIGH_SCORES_COUNT; i++) {
        text += i < (int) lines.size() ? lines[i] : "0\t0\t(empty entry)";
        text += "\n";
    }
    return text;
}

std::vector<std::string> fileLines() {
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t c : readWholeFile(HIGH_SCORES_FILENAME)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back((char) c);
        }
    }
    // A last line without its line break gets a marker, so a file cut off at the very end does not
    // compare equal to a complete one.
    if (!line.empty()) {
        lines.push_back(line + "<no line break>");
    }
    return lines;
}

// Nothing beside the list but the list: no temporary file left behind.
void expectNoStrayFiles() {
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches at the start of the name alone, which makes it a prefix
        // test. The added dot keeps the list itself from counting as left behind.
        EXPECT_FALSE(name.rfind(std::string(HIGH_SCORES_FILENAME) + ".", 0) == 0) << "left behind: " << name;
    }
}

class HighScores : public ::testing::Test {
  protected:
    void SetUp() override {
        // remove_all and not remove, because one test puts a directory under this name.
        std::filesystem::remove_all(HIGH_SCORES_FILENAME);
        troubleReported.clear();
        reportHighScoreTrouble = rememberTrouble;
    }
    void TearDown() override {
        // The error_code overloads do not throw, which matters when a test has already removed the
        // file.
        std::error_code ignored;
        std::filesystem::permissions(HIGH_SCORES_FILENAME, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(HIGH_SCORES_FILENAME, ignored);
        // Puts the plain write back here, where it happens even if an assertion ended the test
        // early; otherwise the failing write would carry over into the next test.
        writeFileBytes = [](int file, const void *bytes, size_t count) { return write(file, bytes, count); };
    }
};

TEST_F(HighScores, AMissingFileIsMadeWithThirtyEmptyEntries) {
    loadScoreBuffer();
    const std::vector<std::string> lines = fileLines();
    ASSERT_EQ(lines.size(), 30u);
    for (const std::string &line : lines) {
        EXPECT_EQ(line, "0\t0\t(empty entry)");
    }
    for (const HighScoreEntry &entry : scoreBuffer) {
        EXPECT_EQ(entry.score, 0);
        EXPECT_STREQ(entry.description, "(empty entry)");
    }
    expectNoStrayFiles();
}

// 0 is not lower than the lowest 0, so it is entered, but the screen and
// --scores show only positive scores.
TEST_F(HighScores, AScoreOfZeroIsEnteredIntoAnEmptyListButNotListed) {
    EXPECT_TRUE(saveHighScore(0, "Quit on depth 1."));
    int found = 0;
    for (const std::string &line : fileLines()) {
        // The comparison adds 1 for a line that holds the description, so found counts entries and
        // also catches one entered twice.
        found += line.find("\tQuit on depth 1.") != std::string::npos;
    }
    EXPECT_EQ(found, 1);
    testing::internal::CaptureStdout();
    dumpScores();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(HighScores, SortingPutsTheHighestFirstAndEqualScoresLaterEntryFirst) {
    writeWholeFile(HIGH_SCORES_FILENAME, bytesOf(scoreFile({
                                             "10\t1000\tfirst ten",
                                             "30\t500\tthirty",
                                             "10\t3000\tsecond ten",
                                             "20\t2000\ttwenty",
                                         })));
    // The scores 10, 30, 10, 20 sort to 30, 20, 10, 10. The returned index refers to the sorted
    // buffer: the greatest date, 3000, belongs to "second ten", which ends up at index 2.
    const int16_t mostRecent = loadScoreBuffer();
    EXPECT_EQ(scoreBuffer[0].score, 30);
    EXPECT_EQ(scoreBuffer[1].score, 20);
    EXPECT_STREQ(scoreBuffer[2].description, "second ten") << "the later of two equal scores is taken first";
    EXPECT_STREQ(scoreBuffer[3].description, "first ten");
    EXPECT_EQ(mostRecent, 2) << "the most recent entry, wherever it sorted to";
    EXPECT_EQ(scoreBuffer[29].score, 0);
}

TEST_F(HighScores, AScoreLowerThanTheLowestIsNotEntered) {
    std::vector<std::string> lines;
    for (int i = 0; i < HIGH_SCORES_COUNT; i++) {
        // Scores run from 100 to 129, so the list is full and "entry 0" is the lowest. A 99 falls
        // below it and is refused, while a 100 ties with it and takes its place.
        lines.push_back(std::to_string(100 + i) + "\t" + std::to_string(1000 + i) + "\tentry " + std::to_string(i));
    }
    writeWholeFile(HIGH_SCORES_FILENAME, bytesOf(scoreFile(lines)));
    const Bytes before = readWholeFile(HIGH_SCORES_FILENAME);
    EXPECT_FALSE(saveHighScore(99, "too little"));
    EXPECT_EQ(readWholeFile(HIGH_SCORES_FILENAME), before) << "the file is untouched";

    EXPECT_TRUE(saveHighScore(100, "as little as the lowest"));
    const std::vector<std::string> after = fileLines();
    ASSERT_EQ(after.size(), 30u);
    EXPECT_NE(readWholeFile(HIGH_SCORES_FILENAME), before);
    int replaced = 0;
    for (const std::string &line : after) {
        replaced += line.find("\tas little as the lowest") != std::string::npos;
        // "entry 0" cannot match by accident, as no other number from 1 to 29 begins with a 0.
        EXPECT_EQ(line.find("\tentry 0"), std::string::npos) << "the lowest entry made room";
    }
    EXPECT_EQ(replaced, 1);
}

// Files the game did not write: each is read as far as it can be, never
// crashes, is left as it is by reading, and is rewritten whole (30 good
// lines) once a score is entered.
TEST_F(HighScores, DamagedFilesAreReadAsFarAsTheyCanBe) {
    std::string junk;
    for (int i = 0; i < 5000; i++) {
        // 7919 is odd, so 256 consecutive steps give each byte value once, including NUL, line
        // breaks and control bytes. The bytes are the same on every run, so a failure can be
        // repeated.
        junk.push_back((char) ((i * 7919 + 13) % 256));
    }
    const std::string longDescription(5000, 'x');
    const struct {
        const char *name;
        std::string text;
        // Entries not named here are expected to be 0. A line with a negative or oversized score
        // or date gives a 0 for the whole entry: "40\t-3" does not keep its 40.
        std::vector<int32_t> scores; // what is read, in file order, before sorting
        // nullptr skips the search for a description. In the control-byte row the bell and the
        // inner tab turn into question marks, while the carriage return before the line break
        // disappears.
        const char *description;     // the first entry's description, when it is kept
    } rows[] = {
        {"binary junk", junk, {}, nullptr},
        {"an over-long line", "70\t100\t" + longDescription + "\n20\t200\tsecond\n", {70, 20},
         nullptr},
        {"negative numbers", "-50\t100\tnegative score\n40\t-3\tnegative date\n30\t300\tfine\n", {0, 0, 30},
         "(empty entry)"},
        {"huge numbers", "99999999999999999999\t100\thuge\n25\t99999999999\thuge date\n15\t150\tfine\n",
         {0, 0, 15}, "(empty entry)"},
        {"fewer lines", "60\t100\tonly one\n", {60}, "only one"},
        {"no line breaks at all", "45\t100\tno break", {45}, "no break"},
        {"more lines", scoreFile({"80\t100\teighty"}) + "90\t100\tthe 31st line\n", {80}, "eighty"},
        {"control bytes in a description", std::string("35\t100\tbell\x07tab\tend\r\n"), {35}, "bell?tab?end"},
        {"text where numbers go", "many\tmore\tthings\n12\t100\ttwelve\n", {0, 12}, "(empty entry)"},
        {"an empty file", "", {}, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one file name, so this also overwrites the 30 lines that the previous row's
        // save left behind.
        writeWholeFile(HIGH_SCORES_FILENAME, bytesOf(row.text));
        const Bytes before = readWholeFile(HIGH_SCORES_FILENAME);
        loadScoreBuffer();
        EXPECT_EQ(readWholeFile(HIGH_SCORES_FILENAME), before) << "reading leaves the file as it was";
        std::vector<int32_t> scores;
        for (const HighScoreEntry &entry : scoreBuffer) {
            scores.push_back(entry.score);
            // Strictly less, which leaves room for the closing NUL.
            EXPECT_LT(strlen(entry.description), (size_t) HIGH_SCORE_TEXT_LENGTH);
            for (const char *c = entry.description; *c != '\0'; c++) {
                EXPECT_TRUE(*c >= 32 && *c <= 126) << "only plain text reaches the screen";
            }
        }
        std::vector<int32_t> expected = row.scores;
        expected.resize(HIGH_SCORES_COUNT, 0);
        // Sorting through reverse iterators gives descending order: {0, 0, 30} padded to 30 values
        // becomes 30 followed by 29 zeros.
        std::sort(expected.rbegin(), expected.rend());
        EXPECT_EQ(scores, expected);
        if (row.description != nullptr) {
            bool found = false;
            for (const HighScoreEntry &entry : scoreBuffer) {
                found = found || strcmp(entry.description, row.description) == 0;
            }
            EXPECT_TRUE(found) << row.description;
        }
        if (std::string(row.name) == "an over-long line") {
            // The 70 sorts first, and its 5000 letters are cut to the buffer's length less the
            // NUL. The rest of that line must be skipped, or it would be read as the next entry.
            EXPECT_EQ(strlen(scoreBuffer[0].description), (size_t) HIGH_SCORE_TEXT_LENGTH - 1);
            EXPECT_STREQ(scoreBuffer[1].description, "second") << "the next line is still a line of its own";
        }
        testing::internal::CaptureStdout();
        dumpScores();
        const std::string dumped = testing::internal::GetCapturedStdout();
        EXPECT_EQ(dumped.find("\n-"), std::string::npos);

        // No row fills the list with positive scores, so the lowest is 0 and a 5 is entered. That
        // forces the rewrite which the checks below depend on.
        ASSERT_TRUE(saveHighScore(5, "a new score"));
        const std::vector<std::string> lines = fileLines();
        ASSERT_EQ(lines.size(), 30u) << "rewritten whole";
        for (const std::string &line : lines) {
            int score = -1;
            long date = -1;
            char text[200] = "";
            // Three conversions mean score, date and description were all present. The width 199
            // leaves a byte for the NUL in text, and the starting values of -1 fail the checks
            // below if a number was not read.
            EXPECT_EQ(sscanf(line.c_str(), "%d\t%ld\t%199[^\n]", &score, &date, text), 3) << line;
            EXPECT_GE(score, 0);
            EXPECT_GE(date, 0);
        }
        expectNoStrayFiles();
    }
    EXPECT_TRUE(troubleReported.empty());
}

// What cannot be opened as a file (a directory, no permission to read) reads
// as an empty list; nothing replaces it on reading, and a score that cannot
// be saved says so and leaves what was there.
TEST_F(HighScores, AListThatCannotBeReadIsEmptyAndKept) {
    ASSERT_EQ(mkdir(HIGH_SCORES_FILENAME, 0755), 0);
    loadScoreBuffer();
    for (const HighScoreEntry &entry : scoreBuffer) {
        EXPECT_EQ(entry.score, 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(HIGH_SCORES_FILENAME));
    EXPECT_FALSE(saveHighScore(10, "nowhere to go"));
    // Exactly one message, from the save: the load before it must stay silent about the directory.
    ASSERT_EQ(troubleReported.size(), 1u);
    EXPECT_NE(troubleReported[0].find("The high scores could not be saved"), std::string::npos) << troubleReported[0];
    EXPECT_TRUE(std::filesystem::is_directory(HIGH_SCORES_FILENAME)) << "what was there stays";
    expectNoStrayFiles();
    // The directory has to go before a regular file can be written under the same name.
    rmdir(HIGH_SCORES_FILENAME);

    writeWholeFile(HIGH_SCORES_FILENAME, bytesOf(scoreFile({"50\t100\tsecret"})));
    chmod(HIGH_SCORES_FILENAME, 0);
    // The superuser reads anything: take another user's rights for the look.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Only the effective user changes, so the process can return to user 0 afterwards. The way
        // back is asserted too, since the steps that follow need the original rights.
        ASSERT_EQ(seteuid(65534), 0);
    }
    loadScoreBuffer();
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_EQ(scoreBuffer[0].score, 0) << "an unreadable list counts as empty";
    // Reading is allowed again so that fileLines can show what the load left in place.
    chmod(HIGH_SCORES_FILENAME, 0644);
    EXPECT_EQ(fileLines()[0], "50\t100\tsecret") << "and is not replaced by reading it";
}

TEST_F(HighScores, AFailedWriteKeepsTheOldListAndSaysSo) {
    writeWholeFile(HIGH_SCORES_FILENAME, bytesOf(scoreFile({"50\t100\tbefore"})));
    const Bytes before = readWholeFile(HIGH_SCORES_FILENAME);
    writeFileBytes = [](int, const void *, size_t) -> ssize_t {
        // The message is expected to contain the text for this errno, so the cause must survive
        // until the report is made.
        errno = ENOSPC;
        return -1;
    };
    EXPECT_FALSE(saveHighScore(60, "after"));
    EXPECT_EQ(readWholeFile(HIGH_SCORES_FILENAME), before);
    ASSERT_EQ(troubleReported.size(), 1u);
    EXPECT_NE(troubleReported[0].find(strerror(ENOSPC)), std::string::npos) << troubleReported[0];
    expectNoStrayFiles();

    // A write that stops half-way is no better.
    writeFileBytes = [](int file, const void *bytes, size_t count) -> ssize_t {
        // Passes on 10 bytes at a time and then reports 0. With 25 bytes to write, a caller that
        // continues gets 10, 10 and, for the last 5, 0; that 0 must count as failure and not be
        // retried for ever.
        return count > 10 ? write(file, bytes, 10) : 0;
    };
    EXPECT_FALSE(saveHighScore(60, "after"));
    EXPECT_EQ(readWholeFile(HIGH_SCORES_FILENAME), before);
    expectNoStrayFiles();
}

TEST(HighScoresProgram, ScoresOptionPrintsOnlyPositiveEntries) {
    if (access(quelmoProgramPath().c_str(), X_OK) != 0) {
        GTEST_SKIP() << "the window program is not built: " << quelmoProgramPath();
    }
    const std::string directory = "scores-option";
    // create_directory accepts a directory that already exists, so a repeated run works.
    std::filesystem::create_directory(directory);
    writeWholeFile(directory + "/" + HIGH_SCORES_FILENAME,
                   bytesOf(scoreFile({"0\t100\tnothing", "-5\t100\tnegative", "42\t0\tKilled by a rat on depth 2.",
                                      "7\t0\tStarved to death on depth 1."})));
    // The zone is fixed because date 0 is 01/01/70 in UTC but still the last day of 1969 further
    // west.
    const ProgramRun run = runProgram(quelmoProgramPath(), "--scores", {.directory = directory, .environment = "env TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "42\t01/01/70\tKilled by a rat on depth 2.\n7\t01/01/70\tStarved to death on depth 1.\n");
}

} // namespace
