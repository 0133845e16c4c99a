// The yes/no question and the one-line text entry, driven by scripted keys
// and clicks on the headless console.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/colors.h"
#include "messages_screen_support.h"
#include "ui/dialogs.h"
#include "ui/text_entry.h"

namespace {

using ConfirmTest = UiScreenTest;
using TextEntryTest = UiScreenTest;

// The yes/no box: prompt at column 33 of row 11, one line, buttons two rows
// lower laid out from the right edge (column 66) leftwards.
constexpr int BUTTON_ROW = 13;
// The right button starts at 66 - 15 = 51 and the left one at 36. Labels sit 5 columns into a
// button, so "Yes" is expected at column 56 and "No" at 41.
constexpr int YES_LEFT = 33 + 33 - 15;
constexpr int NO_LEFT = YES_LEFT - 15;

TEST_F(ConfirmTest, ShowsThePromptAndBothButtons) {
    queueKeys("y");
    EXPECT_TRUE(confirm("Really quit?", false));
    ASSERT_EQ(screensAtInput.size(), 1u);
    const std::string &screen = screensAtInput[0];
    EXPECT_EQ(columnOf(rowOf(screen, 11), "Really quit?"), 33);
    EXPECT_EQ(columnOf(rowOf(screen, BUTTON_ROW), "Yes"), YES_LEFT + 5);
    EXPECT_EQ(columnOf(rowOf(screen, BUTTON_ROW), "No"), NO_LEFT + 5);
    EXPECT_EQ(columnOf(screenRow(11), "Really"), -1) << "the screen is restored";
}

TEST_F(ConfirmTest, AnswersByKeyAndByClick) {
    struct Row {
        const char *keys;
        bool answer;
    };
    const Row rows[] = {
        {"y", true},
        {"Y", true},
        {"{enter}", true},
        {"n", false},
        {"N", false},
        {"{esc}", false},
        {" ", false},
        {"{click 57 13}", true},   // inside Yes
        {"{click 57 12}", true},   // a row above still counts
        {"{click 57 14}", true},   // and a row below
        {"{click 41 13}", false},  // inside No
        {"{click 5 30}", false},   // outside the box: cancelled
        {"qzy", true},             // other keys are ignored
    };
    for (const Row &row : rows) {
        // gtest calls SetUp once per test, so it is called again here to give each row a fresh
        // start; the queue count below must speak for that row alone.
        SetUp();
        queueKeys(row.keys);
        EXPECT_EQ(confirm("Proceed?", false), row.answer) << row.keys;
        EXPECT_EQ(headlessEventsQueued(), 0u) << row.keys;
        EXPECT_EQ(headlessWindowClosings(), 0) << row.keys;
    }
}

// The single n serves both calls. The first returns yes without reading it; the second passes
// true, so the question is asked even in playback, takes the n and returns no.
TEST_F(ConfirmTest, DuringPlaybackTheAnswerIsYesUnlessAskedEvenThen) {
    rogue.isPlayback = true;
    queueKeys("n");
    EXPECT_TRUE(confirm("Proceed?", false));
    EXPECT_EQ(headlessEventsQueued(), 1u) << "nothing was asked";
    EXPECT_FALSE(confirm("Proceed?", true));
    EXPECT_EQ(headlessEventsQueued(), 0u);
}

// Unlike playback, automatic play answers yes even when the second argument is true. No captured
// screen means the box never waited for input.
TEST_F(ConfirmTest, AutomaticPlayAnswersYes) {
    rogue.autoPlayingLevel = true;
    EXPECT_TRUE(confirm("Proceed?", true));
    EXPECT_TRUE(screensAtInput.empty());
}

// The text field is what the buffer must hold on return, also when accepted is false: escape after
// "abc" still leaves "abc" there.
struct EntryCase {
    const char *name;
    TextEntryType type;
    int16_t maxLength;
    const char *defaultEntry;
    const char *keys;
    bool accepted;
    const char *text;
};

// A full entry keeps taking characters in its last place. With the limit at 3, "12345" fills up as
// 123, then becomes 124 and finally 125.
TEST_F(TextEntryTest, TypedTextByEntryTypeAndLimit) {
    const EntryCase cases[] = {
        {"digits only", TEXT_INPUT_NUMBERS, 10, "", "12a3{ret}", true, "123"},
        {"digits refuse blanks", TEXT_INPUT_NUMBERS, 10, "", "4 5-6{ret}", true, "456"},
        {"limit replaces the last", TEXT_INPUT_NUMBERS, 3, "", "12345{ret}", true, "125"},
        {"free text", TEXT_INPUT_NORMAL, 20, "", "Hi, you!{ret}", true, "Hi, you!"},
        {"file name", TEXT_INPUT_FILENAME, 20, "", "a/b\\c:d{ret}", true, "a-b-c-d"},
        {"free text keeps slashes", TEXT_INPUT_NORMAL, 20, "", "a/b{ret}", true, "a/b"},
        {"backspace", TEXT_INPUT_NORMAL, 20, "", "ab{del}c{ret}", true, "ac"},
        {"backspace on empty", TEXT_INPUT_NORMAL, 20, "", "{del}{del}x{ret}", true, "x"},
        {"default kept", TEXT_INPUT_NUMBERS, 10, "77", "{ret}", true, "77"},
        {"default edited", TEXT_INPUT_NUMBERS, 10, "77", "{del}9{enter}", true, "79"},
        {"empty accepted", TEXT_INPUT_NORMAL, 10, "", "{ret}", true, ""},
        {"escape cancels", TEXT_INPUT_NORMAL, 10, "", "abc{esc}", false, "abc"},
        {"arrows ignored", TEXT_INPUT_NORMAL, 10, "", "a{left}{up}b{ret}", true, "ab"},
    };
    for (bool dialog : {true, false}) {
        for (const EntryCase &entry : cases) {
            SetUp();
            queueKeys(entry.keys);
            char text[40];
            // The filler makes a write past the end visible. With a limit of 20 the entry may use
            // bytes 0 to 20, terminator included, so byte 21 must still be '#'.
            std::memset(text, '#', sizeof(text));
            bool accepted = getInputTextString(text, "Enter:", entry.maxLength, entry.defaultEntry, "",
                                               entry.type, dialog);
            EXPECT_EQ(accepted, entry.accepted) << entry.name << (dialog ? " (box)" : " (line)");
            EXPECT_STREQ(text, entry.text) << entry.name << (dialog ? " (box)" : " (line)");
            EXPECT_EQ(headlessEventsQueued(), 0u) << entry.name;
            EXPECT_EQ(text[entry.maxLength + 1], '#') << entry.name << ": wrote past maxLength + 1 bytes";
        }
    }
}

TEST_F(TextEntryTest, DigitsEntryNeverShowsARefusedCharacter) {
    queueKeys("1x2{ret}");
    char text[11];
    ASSERT_TRUE(getInputTextString(text, "Seed:", 10, "", "", TEXT_INPUT_NUMBERS, true));
    // One screen is captured before each key is taken: empty, "1", "1" again after the refused x,
    // and "12" before return. Index 3 therefore shows the finished entry.
    ASSERT_EQ(screensAtInput.size(), 4u);
    for (const std::string &screen : screensAtInput) {
        EXPECT_EQ(rowOf(screen, 16).find('x'), std::string::npos);
    }
    // The box is centred on the entry limit, longer here than the prompt: (100 - 10) / 2 = 45.
    // Prompt and entry share that left column.
    int column = (SCREEN_WIDTH - 10) / 2;
    EXPECT_EQ(columnOf(rowOf(screensAtInput[3], 16), "12"), column);
    EXPECT_EQ(columnOf(rowOf(screensAtInput[0], 15), "Seed:"), column);
}

TEST_F(TextEntryTest, OnTheMessageLineTheAnswerJoinsThePrompt) {
    queueKeys("bob{ret}");
    char text[11];
    ASSERT_TRUE(getInputTextString(text, "Name: ", 10, "", "", TEXT_INPUT_NORMAL, false));
    EXPECT_STREQ(text, "bob");
    EXPECT_EQ(columnOf(rowOf(screensAtInput.back(), 2), "Name: bob"), MAP_LEFT);
    EXPECT_STREQ(displayedMessage[0], "Name: bob ");
}

TEST_F(TextEntryTest, SuffixFollowsTheCursor) {
    queueKeys("ab{ret}");
    char text[11];
    ASSERT_TRUE(getInputTextString(text, "Save as: ", 10, "", ".quelmosave", TEXT_INPUT_FILENAME, false));
    EXPECT_EQ(columnOf(rowOf(screensAtInput.back(), 2), "Save as: ab.quelmosave"), MAP_LEFT);
    EXPECT_STREQ(displayedMessage[0], "Save as: ab.quelmosave");
}

// The message line starts at column 21, so 70 characters of prompt end the room at 100 - 91 = 9
// places despite the limit of 20. The letters a to h stay, then i, j, k and l replace one another
// in the ninth place.
TEST_F(TextEntryTest, LengthIsCutToTheRoomLeftOnTheRow) {
    std::string prompt(70, 'p');
    queueKeys("abcdefghijkl{ret}");
    char text[21];
    ASSERT_TRUE(getInputTextString(text, prompt.c_str(), 20, "", "", TEXT_INPUT_NORMAL, false));
    EXPECT_STREQ(text, "abcdefghl") << "nine columns remain after column 91";
}

TEST_F(TextEntryTest, DialogBoxIsRemovedAfterwards) {
    queueKeys("5{ret}");
    char text[11];
    ASSERT_TRUE(getInputTextString(text, "How many?", 10, "", "", TEXT_INPUT_NUMBERS, true));
    // screenRow reads the console after the call has returned, not a screen captured while the box
    // was up.
    EXPECT_EQ(columnOf(screenRow(15), "How many?"), -1);
    EXPECT_EQ(screenRow(16), "");
}

} // namespace
