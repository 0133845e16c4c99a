// The file chooser on the headless console, in the test's own working
// directory: which files it lists and in what order, its pages, the labels of
// long and odd names (opened by their real names), a file that vanishes
// before it is opened, cancelling; the listing itself; and the message box.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "shell/file_chooser.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "support/file_bytes.h"
#include "ui/display_buffer.h"
#include "data/colors.h"
#include "support/screen_spy.h"

namespace {

using screenspy::screensAtWaits;
using screenspy::screenShows;

constexpr time_t SOME_DAY = 1600000000; // 13 September 2020

// A file of that name, last changed `age` hours before SOME_DAY.
void makeFile(const std::string &name, int age = 0) {
    testfiles::writeTextFile(name, "x");
    const timespec times[2] = {{SOME_DAY - age * 3600, 0}, {SOME_DAY - age * 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

std::string dateOf(time_t when) {
    struct tm local;
    localtime_r(&when, &local);
    char text[16];
    strftime(text, sizeof(text), "%m/%d/%y", &local);
    return text;
}

// The label rows of a screen: every line holding "x) " for a letter x at the
// chooser's left column.
std::vector<std::string> listedLines(const std::vector<std::string> &screen) {
    std::vector<std::string> lines;
    for (const std::string &line : screen) {
        const size_t at = line.find(") ");
        if (at != std::string::npos && at > 0 && std::islower(static_cast<unsigned char>(line[at - 1]))
            && (at < 2 || line[at - 2] == ' ')) {
            lines.push_back(line.substr(at - 1));
        }
    }
    return lines;
}

const char UP_ARROW_TEXT[] = "\xE2\x86\x91";
const char DOWN_ARROW_TEXT[] = "\xE2\x86\x93";

class FileChooser : public ::testing::Test {
  protected:
    void SetUp() override {
        screenspy::useScreenSpy();
        rogue.gameEnded = false;
        rogue.isPlayback = false;
        rogue.playbackFastForward = false;
        rogue.pendingGameMode = NEXT_GAME_NONE;
    }
    void TearDown() override {
        screenspy::atEachWait = nullptr;
        resetHeadlessConsole();
    }
    static void press(const char *keys) {
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    }
    bool choose(const char *keys, const char *suffix = RECORDING_SUFFIX) {
        press(keys);
        return dialogChooseFile(path, suffix, "View recording:");
    }
    char path[PATH_MAX_LENGTH] = "untouched";
};

TEST_F(FileChooser, ListsOnlyItsExtensionNewestFirstWithTheirDates) {
    makeFile("old.quelmorec", 48);
    makeFile("new.quelmorec", 0);
    makeFile("mid.quelmorec", 24);
    makeFile("saved.quelmosave", 1);
    makeFile("notes.txt", 1);
    makeFile("run.quelmorec.txt", 1);
    mkdir("shelf.quelmorec", 0755); // a directory is no recording
    EXPECT_FALSE(choose("{esc}"));
    EXPECT_STREQ(path, "");
    ASSERT_EQ(screensAtWaits.size(), 1u);
    const std::vector<std::string> &screen = screensAtWaits[0];
    // Three files: rows 5 high, the prompt above the first at row 13.
    const std::string pad(9, ' ');
    const std::vector<std::string> expected = {
        "a) new" + pad + dateOf(SOME_DAY),
        "b) mid" + pad + dateOf(SOME_DAY - 24 * 3600),
        "c) old" + pad + dateOf(SOME_DAY - 48 * 3600),
    };
    EXPECT_EQ(listedLines(screen), expected);
    // The box is min(13, 53) + 10 = 23 wide, centred: from column 38.
    EXPECT_EQ(screen[13].find("View recording:"), 38u);
    EXPECT_EQ(screen[15].find("a) new"), 38u);
    EXPECT_EQ(screen[17].find("c) old"), 38u);
}

TEST_F(FileChooser, ALetterOrAClickChoosesThatFile) {
    makeFile("first.quelmorec", 0);
    makeFile("second.quelmorec", 1);
    EXPECT_TRUE(choose("b"));
    EXPECT_STREQ(path, "second.quelmorec");
    EXPECT_TRUE(choose("A"));
    EXPECT_STREQ(path, "first.quelmorec");
    // Two files: rows 4 high from row 15, the first file on row 16.
    EXPECT_TRUE(choose("{click 45 17}"));
    EXPECT_STREQ(path, "second.quelmorec");
    EXPECT_FALSE(choose("c")); // no third file: the key is ignored, then the window closes
}

TEST_F(FileChooser, EscapeOrAClickOutsideCancels) {
    makeFile("only.quelmosave");
    EXPECT_FALSE(choose("{esc}", SAVED_GAME_SUFFIX));
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(choose("{click 2 2}", SAVED_GAME_SUFFIX));
    EXPECT_STREQ(path, "");
}

TEST_F(FileChooser, SaysSoWhenNothingMatches) {
    makeFile("other.quelmosave");
    EXPECT_FALSE(choose("{ret}"));
    EXPECT_STREQ(path, "");
    ASSERT_EQ(screensAtWaits.size(), 1u);
    EXPECT_TRUE(screenShows(screensAtWaits[0], "No applicable files found.")) << headlessScreenText();
    EXPECT_TRUE(screenShows(screensAtWaits[0], "OK"));
}

TEST_F(FileChooser, TwentySixFilesFitOnePage) {
    for (int i = 0; i < 26; i++) {
        makeFile("game " + std::to_string(100 + i) + ".quelmorec", i);
    }
    EXPECT_TRUE(choose("z"));
    EXPECT_STREQ(path, "game 125.quelmorec"); // the oldest is last
    const std::vector<std::string> &screen = screensAtWaits.at(0);
    EXPECT_EQ(listedLines(screen).size(), 26u);
    EXPECT_FALSE(screenShows(screen, UP_ARROW_TEXT));
    EXPECT_FALSE(screenShows(screen, DOWN_ARROW_TEXT));
}

TEST_F(FileChooser, TheTwentySeventhFileIsOnTheSecondPage) {
    for (int i = 0; i < 27; i++) {
        makeFile("game " + std::to_string(100 + i) + ".quelmorec", i);
    }
    // Down to the second page, up again, down by its digit, then its only file.
    EXPECT_TRUE(choose("{down}{up}2a"));
    EXPECT_STREQ(path, "game 126.quelmorec");
    ASSERT_EQ(screensAtWaits.size(), 4u);
    const std::vector<std::string> &first = screensAtWaits[0];
    const std::vector<std::string> &second = screensAtWaits[1];
    EXPECT_EQ(listedLines(first).size(), 26u);
    EXPECT_EQ(listedLines(first).front().substr(0, 11), "a) game 100");
    // Page one: the down arrow below the last file; the up arrow drawn but gray.
    EXPECT_NE(first[4].find(UP_ARROW_TEXT), std::string::npos);
    EXPECT_NE(first[31].find(DOWN_ARROW_TEXT), std::string::npos);
    EXPECT_EQ(listedLines(second).size(), 1u);
    EXPECT_EQ(listedLines(second).front().substr(0, 11), "a) game 126");
    EXPECT_EQ(listedLines(screensAtWaits[2]), listedLines(first));
    EXPECT_EQ(listedLines(screensAtWaits[3]), listedLines(second));
    // The gray up arrow of page one takes its key but stays there.
    EXPECT_TRUE(choose("8{up}b"));
    EXPECT_STREQ(path, "game 101.quelmorec");
}

TEST(FileChooserLabel, KeepsNamesBoundedAndPrintable) {
    const std::string seventy(70, 'r');
    const std::string forty(40, 'f');
    const struct {
        std::string name;
        std::string label;
    } cases[] = {
        {"run.quelmorec", "a) run"},
        {forty + ".quelmorec", "a) " + forty},
        {std::string(50, 'k') + ".quelmorec", "a) " + std::string(50, 'k')},
        {std::string(51, 'k') + ".quelmorec", "a) " + std::string(47, 'k') + "..."},
        {seventy + ".quelmorec", "a) " + std::string(47, 'r') + "..."},
        {std::string(240, 'w') + ".quelmorec", "a) " + std::string(47, 'w') + "..."},
        {".quelmorec", "a) "},
        // A colour escape, control bytes, UTF-8 and a malformed byte each show as one "?".
        {"a\x19" "b\x01\x7f" "c\xC3\xA9" "d\xE2\x86\x91" "e\xFF" "f*.quelmorec", "a) a?b??c?d?e?f*"},
        {"star*name.quelmorec", "a) star*name"},
    };
    for (const auto &c : cases) {
        const std::string label = fileChooserLabel('a', c.name, RECORDING_SUFFIX);
        EXPECT_EQ(label, c.label) << c.name;
        EXPECT_LE(label.size(), static_cast<size_t>(CHOOSER_LABEL_LENGTH));
    }
    EXPECT_EQ(fileChooserLabel('z', "x.quelmosave", RECORDING_SUFFIX), "z) x.quelmosave");
    EXPECT_EQ(printableFileName("\xC3"), "?"); // a cut-off sequence
    EXPECT_EQ(printableFileName("plain name-1.txt"), "plain name-1.txt");
}

TEST_F(FileChooser, LongAndOddNamesAreShortenedOnScreenButOpenedWhole) {
    const std::string longName = std::string(200, 'L') + ".quelmorec";
    const std::string oddName = "odd\x19\x01\xC3\xA9name.quelmorec";
    makeFile(longName, 0);
    makeFile(oddName, 1);
    EXPECT_TRUE(choose("a"));
    EXPECT_EQ(path, longName);
    const std::vector<std::string> lines = listedLines(screensAtWaits.at(0));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 53), "a) " + std::string(47, 'L') + "...");
    EXPECT_EQ(lines[1].substr(0, 13), "b) odd???name");
    // The box is 63 wide at most: the date ends within it.
    EXPECT_EQ(lines[0].size(), 63u);
    EXPECT_TRUE(choose("b"));
    EXPECT_EQ(path, oddName);
}

TEST_F(FileChooser, AFileThatVanishesBeforeItIsOpenedIsToldOf) {
    makeFile("gone.quelmorec", 0);
    makeFile("stays.quelmorec", 1);
    // While the list is shown, the first file is deleted.
    screenspy::atEachWait = [](int wait) {
        if (wait == 0) {
            remove("gone.quelmorec");
        }
    };
    EXPECT_TRUE(choose("a{ret}a"));
    EXPECT_STREQ(path, "stays.quelmorec");
    ASSERT_EQ(screensAtWaits.size(), 3u);
    EXPECT_EQ(listedLines(screensAtWaits[0]).size(), 2u);
    // The box is 33 wide: the sentence takes two lines.
    EXPECT_TRUE(screenShows(screensAtWaits[1], "gone.quelmorec is no longer")) << headlessScreenText();
    EXPECT_TRUE(screenShows(screensAtWaits[1], "there."));
    // Listed again without it.
    ASSERT_EQ(listedLines(screensAtWaits[2]).size(), 1u);
    EXPECT_EQ(listedLines(screensAtWaits[2])[0].substr(0, 8), "a) stays");
}

TEST_F(FileChooser, RestoresTheScreenItCoveredWhenItCloses) {
    makeFile("one.quelmorec");
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            plotCharWithColor('#', x, y, &white, &black);
        }
    }
    cellDisplayBuffer before;
    copyDisplayBuffer(before, displayBuffer);
    EXPECT_FALSE(choose("{esc}"));
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
            ASSERT_EQ(displayBuffer[x][y].character, before[x][y].character) << x << "," << y;
            ASSERT_EQ(std::memcmp(displayBuffer[x][y].backColorComponents, before[x][y].backColorComponents, 3), 0);
        }
    }
}

TEST(FileListing, ListsRegularFilesWithTheirDayAndSkipsWhatCannotBeRead) {
    makeFile("kept.quelmorec", 5);
    ASSERT_EQ(symlink("nowhere", "dangling.quelmorec"), 0);
    ASSERT_EQ(symlink("kept.quelmorec", "link.quelmorec"), 0);
    mkdir("folder", 0755);
    std::vector<FileEntry> files = listFiles();
    std::vector<std::string> names;
    for (const FileEntry &file : files) {
        names.push_back(file.path);
        if (file.path == "kept.quelmorec") {
            EXPECT_EQ(file.date, dateOf(SOME_DAY - 5 * 3600));
            EXPECT_EQ(file.modified.tv_sec, SOME_DAY - 5 * 3600);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept.quelmorec", "link.quelmorec"}));
}

TEST_F(FileChooser, TheMessageBoxWaitsForItsButton) {
    press("x{ret}");
    dialogAlert("Something to say.");
    EXPECT_EQ(headlessEventsQueued(), 0u);
    ASSERT_EQ(screensAtWaits.size(), 2u); // x was not its key
    EXPECT_TRUE(screenShows(screensAtWaits[0], "Something to say."));
    EXPECT_TRUE(screenShows(screensAtWaits[0], "OK"));
    EXPECT_EQ(headlessWindowClosings(), 0);
    for (const char *keys : {" ", "{enter}", "{esc}"}) {
        screensAtWaits.clear();
        press(keys);
        dialogAlert("Again.");
        EXPECT_EQ(screensAtWaits.size(), 1u) << keys;
    }
}

} // namespace
