// The text routines every screen uses: colour escapes, measuring, breaking
// long words and wrapping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/random.h"
#include "data/colors.h"
#include "shell/game_state.h"
#include "support/message_escapes.h"
#include "ui/messages.h"

namespace {

// Checks the text routines on plain character buffers, without a console. A colour escape is a
// marker byte and three component bytes, each raised by 25; these four bytes take space in the
// buffer but no column, so the tests tell byte positions from visible length. The helper wraps
// into a local buffer and returns the text, with the line count going out through a pointer that
// may be null.
std::string wrapped(const std::string &text, int16_t width, int16_t *lines = nullptr) {
    char out[1000];
    int16_t count = wrapText(out, text.c_str(), width, sizeof(out));
    if (lines != nullptr) {
        *lines = count;
    }
    return out;
}

TEST(ColorEscapes, EncodeWritesTheMarkerAndComponentsPlusTwentyFive) {
    char text[8] = "abcdefg";
    const Color overbright{150, -20, 40, 0, 0, 0, 0, false};
    // The escape overwrites b to e at indices 1 to 4, and the result, 5, is the index just after
    // it.
    EXPECT_EQ(encodeMessageColor(text, 1, &overbright), 5);
    EXPECT_EQ(text[0], 'a');
    EXPECT_EQ(text[1], COLOR_ESCAPE);
    EXPECT_EQ(text[2], 100 + 25) << "clamped to 100";
    EXPECT_EQ(text[3], 0 + 25) << "clamped to 0";
    EXPECT_EQ(text[4], 40 + 25);
    EXPECT_EQ(text[5], 'f') << "the text went on: no terminator";
}

TEST(ColorEscapes, EncodeTerminatesATextThatEndedWithinTheEscape) {
    char text[8] = "ab";
    // The escape also covers the old terminator at index 2, so the text has to end at index 5,
    // with only the a still visible.
    encodeMessageColor(text, 1, &red);
    EXPECT_EQ(text[5], '\0');
    EXPECT_EQ(strLenWithoutEscapes(text), 1);
}

TEST(ColorEscapes, EncodeRollsTheSpreadsOnTheCosmeticStreamOnly) {
    seedRandomGenerator(77);
    rogue.currentRNG = RNG_SUBSTANTIVE;
    int32_t expected = rand_range(0, 1000000);
    seedRandomGenerator(77);
    char text[5];
    for (int i = 0; i < 50; i++) {
        // A single draw from the substantive stream here would shift it, and the number drawn
        // afterwards would differ from the expected one.
        encodeMessageColor(text, 0, &rainbow);
    }
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
    EXPECT_EQ(rand_range(0, 1000000), expected);
}

TEST(ColorEscapes, DecodeReadsBackWhatWasEncoded) {
    std::string text = "x" + escapeFor(Color{12, 34, 56, 0, 0, 0, 0, false});
    Color decoded;
    EXPECT_EQ(decodeMessageColor(text.c_str(), 1, &decoded), 5);
    EXPECT_EQ(decoded.red, 12);
    EXPECT_EQ(decoded.green, 34);
    EXPECT_EQ(decoded.blue, 56);
    // The escape carries three finished components, so a decoded colour has no random spread.
    EXPECT_EQ(decoded.sharedRandom, 0);
}

TEST(ColorEscapes, DecodeOfAMissingEscapeGivesWhiteAndStays) {
    // Starts as black, so the white found afterwards must come from the call. The index comes back
    // unchanged because no escape was passed over.
    Color decoded = black;
    testing::internal::CaptureStdout();
    EXPECT_EQ(decodeMessageColor("abc", 1, &decoded), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nAsked to decode a color escape that didn't exist!");
    EXPECT_EQ(decoded.red, 100);
    EXPECT_EQ(decoded.blue, 100);
}

TEST(ColorEscapes, LengthsSkipEscapes) {
    EXPECT_EQ(strLenWithoutEscapes(""), 0);
    EXPECT_EQ(strLenWithoutEscapes("plain"), 5);
    EXPECT_EQ(strLenWithoutEscapes((escapeFor(red) + "ab" + escapeFor(blue) + "c").c_str()), 3);
}

TEST(TextCase, UpperCaseTouchesOnlyLowerCaseLetters) {
    char a[] = "abc";
    upperCase(a);
    EXPECT_STREQ(a, "Abc");
    char digit[] = "1x";
    upperCase(digit);
    EXPECT_STREQ(digit, "1x");
    std::string escaped = escapeFor(red) + "goblin";
    // Component bytes run from 25 to 125 and can equal the code of a lower-case letter (97 to
    // 122), so the escape must be stepped over whole.
    capitalizeFirstVisible(escaped.data());
    EXPECT_EQ(escaped.substr(COLOR_ESCAPE_LENGTH), "Goblin");
}

TEST(LongWords, AHundredLetterWordIsHyphenatedAfterSeventyEightLetters) {
    std::string word(100, 'w');
    int16_t lines = 0;
    // The hyphen needs a column too: 78 letters and the hyphen fill 79, which leaves 22 letters.
    std::string out = wrapped(word, 79, &lines);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(out, std::string(78, 'w') + "-\n" + std::string(22, 'w'));
}

TEST(LongWords, AWordThatFitsExactlyIsLeftWhole) {
    std::string word(79, 'w');
    int16_t lines = 0;
    EXPECT_EQ(wrapped(word, 79, &lines), word);
    EXPECT_EQ(lines, 1);
}

TEST(LongWords, WithoutHyphensABreakComesBeforeTheCharacterPastTheWidth) {
    char text[64] = "abcdefghij kl";
    // The count starts again after each break, and the blank ends the word, so "ij kl" stays on
    // one line although it is wider than 4.
    breakUpLongWordsIn(text, 4, false, sizeof(text));
    EXPECT_STREQ(text, "abcd\nefgh\nij kl");
}

TEST(LongWords, EscapesInsideAWordAreNotCounted) {
    std::string word = std::string(5, 'a') + escapeFor(red) + std::string(5, 'b');
    std::string out = wrapped(word, 10);
    EXPECT_EQ(out, word) << "ten visible letters fit in ten columns";
}

TEST(LongWords, BreakingNeverOverrunsTheBuffer) {
    char text[12] = "aaaaaaaaaaa";  // eleven letters, full buffer
    // Eleven letters and the terminator fill all twelve bytes, so there is no room to insert a
    // break.
    breakUpLongWordsIn(text, 2, true, sizeof(text));
    EXPECT_LT(std::strlen(text), sizeof(text));
    EXPECT_EQ(text[0], 'a');
}

TEST(Wrapping, GreedyLinesNeverPassTheWidth) {
    struct Row {
        const char *text;
        int16_t width;
        const char *expected;
        int16_t lines;
    };
    // "one two" fits 7 exactly, and 8 gains nothing because "three" would need 13. A newline in
    // the text is kept and counted, and empty text still counts as one line.
    const Row rows[] = {
        {"one two three", 7, "one two\nthree", 2},
        {"one two three", 8, "one two\nthree", 2},
        {"one two three", 13, "one two three", 1},
        {"a\nb c", 10, "a\nb c", 2},
        {"", 10, "", 1},
        {"abc defgh", 4, "abc\ndef-\ngh", 3},
    };
    for (const Row &row : rows) {
        int16_t lines = 0;
        EXPECT_EQ(wrapped(row.text, row.width, &lines), row.expected) << row.text << " @" << row.width;
        EXPECT_EQ(lines, row.lines) << row.text << " @" << row.width;
    }
}

TEST(Wrapping, EscapesTakeNoColumn) {
    std::string text = escapeFor(red) + "one " + escapeFor(blue) + "two three";
    std::string out = wrapped(text, 7);
    EXPECT_EQ(out, escapeFor(red) + "one " + escapeFor(blue) + "two\nthree");
}

TEST(Wrapping, CountingOnlyLeavesNoText) {
    // With no output buffer the lines are only counted.
    EXPECT_EQ(wrapText(nullptr, "aa bb cc", 2, 0), 3);
}

TEST(Wrapping, OutputIsCutAtItsBufferWithoutSplittingAnEscape) {
    std::string text = "ab" + escapeFor(red) + "cd";
    char out[5];
    // After "ab" only two bytes are free before the terminator. Output ends there, and "cd" is not
    // moved up although it would fit.
    wrapText(out, text.c_str(), 79, sizeof(out));
    EXPECT_STREQ(out, "ab") << "the escape did not fit whole";
}

} // namespace
