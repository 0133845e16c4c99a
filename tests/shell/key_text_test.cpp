// The key-text syntax shared by the tests and quelmo-batch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/key_text.h"

namespace {

// Checks parseKeyText by comparing the events it produces with events built by hand. Accepted
// texts are compared event by event, and refused ones must return false with a message that points
// at the mistake. The parser appends to the caller's list, so refusals start with one event in it
// and expect that count to stay the same. A shared text table drives each of the two groups, and
// separate tests cover NUL bytes and repeated calls.
InputEvent key(int32_t code, bool control = false, bool shift = false) {
    return InputEvent{.eventType = EVENT_KEY, .param1 = code, .param2 = 0, .controlKey = control, .shiftKey = shift};
}

InputEvent mouse(int32_t type, int32_t x, int32_t y, bool control = false, bool shift = false) {
    return InputEvent{.eventType = type, .param1 = x, .param2 = y, .controlKey = control, .shiftKey = shift};
}

// Compared member by member, since the struct has no equality operator of its own to rely on.
bool same(const InputEvent &a, const InputEvent &b) {
    return a.eventType == b.eventType && a.param1 == b.param1 && a.param2 == b.param2
        && a.controlKey == b.controlKey && a.shiftKey == b.shiftKey;
}

std::string describe(const std::vector<InputEvent> &events) {
    std::string text;
    for (const InputEvent &e : events) {
        // A Control-click at 40 12 appears as its type number followed by "40 12 C", which makes a
        // mismatch readable in the failure message.
        text += "(" + std::to_string(e.eventType) + " " + std::to_string(e.param1) + " " + std::to_string(e.param2)
              + (e.controlKey ? " C" : "") + (e.shiftKey ? " S" : "") + ")";
    }
    return text;
}

struct GoodCase {
    const char *text;
    std::vector<InputEvent> events;
};

void PrintTo(const GoodCase &c, std::ostream *os) { *os << c.text; }

class KeyTextParses : public ::testing::TestWithParam<GoodCase> {};

TEST_P(KeyTextParses, IntoEvents) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseKeyText(GetParam().text, &events, &error)) << error;
    // Asserted, not just expected, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(events.size(), GetParam().events.size()) << describe(events);
    for (size_t i = 0; i < events.size(); i++) {
        EXPECT_TRUE(same(events[i], GetParam().events[i])) << GetParam().text << ": " << describe(events);
    }
}

// Shift turns a letter into its capital and also sets the flag, while "{S-7}" keeps the 7. A
// doubled opening brace stands for one brace, so "{{}" gives an opening and a closing one. After
// "C-" or "S-" a brace is the key itself, as in "{C-}}". A click yields a press and then a release
// at the same cell.
INSTANTIATE_TEST_SUITE_P(Syntax, KeyTextParses, ::testing::Values(
    GoodCase{"", {}},
    GoodCase{"hj Z?", {key('h'), key('j'), key(' '), key('Z'), key('?')}},
    GoodCase{"{esc}{ret}{enter}{tab}{del}", {key(27), key(13), key(10), key(9), key(127)}},
    GoodCase{"{up}{down}{left}{right}", {key(0xF700), key(0xF701), key(0xF702), key(0xF703)}},
    GoodCase{"{C-x}{S-x}{S-7}", {key('x', true, false), key('X', false, true), key('7', false, true)}},
    GoodCase{"{S-up}{C-esc}", {key(KEY_UP, false, true), key(KEY_ESCAPE, true, false)}},
    GoodCase{"{C-S-a}", {key('A', true, true)}},
    GoodCase{"{{}", {key('{'), key('}')}},
    GoodCase{"a{{b", {key('a'), key('{'), key('b')}},
    GoodCase{"{C-}}{S-{}", {key('}', true, false), key('{', false, true)}},
    GoodCase{"{click 0 0}", {mouse(EVENT_MOUSE_DOWN, 0, 0), mouse(EVENT_MOUSE_UP, 0, 0)}},
    GoodCase{"{rclick 99 33}x",
             {mouse(EVENT_RIGHT_MOUSE_DOWN, 99, 33), mouse(EVENT_RIGHT_MOUSE_UP, 99, 33), key('x')}},
    // A Control-click holds Control through the press and the release, as the window reports it.
    GoodCase{"{C-click 40 12}",
             {mouse(EVENT_MOUSE_DOWN, 40, 12, true, false), mouse(EVENT_MOUSE_UP, 40, 12, true, false)}},
    GoodCase{"{S-rclick 3 30}",
             {mouse(EVENT_RIGHT_MOUSE_DOWN, 3, 30, false, true), mouse(EVENT_RIGHT_MOUSE_UP, 3, 30, false, true)}},
    GoodCase{"{C-S-click 0 33}",
             {mouse(EVENT_MOUSE_DOWN, 0, 33, true, true), mouse(EVENT_MOUSE_UP, 0, 33, true, true)}}));

struct BadCase {
    const char *text;
    // The part of the text that the message must show between double quotes.
    const char *quoted;
};

void PrintTo(const BadCase &c, std::ostream *os) { *os << c.text; }

class KeyTextRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(KeyTextRefuses, QuotingTheOffendingText) {
    std::vector<InputEvent> events = {key('q')};
    std::string error;
    EXPECT_FALSE(parseKeyText(GetParam().text, &events, &error));
    EXPECT_NE(error.find(std::string("\"") + GetParam().quoted + "\""), std::string::npos) << error;
    EXPECT_EQ(events.size(), 1u); // nothing appended
}

// The message names the faulty group and not the text around it: "ab{escape}cd" yields "{escape}",
// and an unclosed group is quoted up to the end, as "{ret". Column 100 and row 34 lie one past the
// largest accepted cell, 99 33.
INSTANTIATE_TEST_SUITE_P(Mistakes, KeyTextRefuses, ::testing::Values(
    BadCase{"ab{escape}cd", "{escape}"},
    BadCase{"{}", "{}"},
    BadCase{"{a}", "{a}"},
    BadCase{"{C-}", "{C-}"},
    BadCase{"{X-a}", "{X-a}"},
    BadCase{"{S-upp}", "{S-upp}"},
    BadCase{"x{ret", "{ret"},
    BadCase{"{click 100 0}", "{click 100 0}"},
    BadCase{"{click 5 34}", "{click 5 34}"},
    BadCase{"{click 5}", "{click 5}"},
    BadCase{"{rclick -1 2}", "{rclick -1 2}"},
    BadCase{"{click 1 2 3}", "{click 1 2 3}"},
    BadCase{"{C-click 100 0}", "{C-click 100 0}"},
    BadCase{"{C-click}", "{C-click}"},
    BadCase{"{X-click 1 2}", "{X-click 1 2}"}));

// A NUL byte is no key: as C text it would end the keys unseen, so it is
// refused wherever it stands, with its place counted from 1.
TEST(KeyText, RefusesANulByteWithItsPlace) {
    struct Case {
        std::string text;
        const char *place;
    };
    // Lengths are given explicitly because a string built from a plain literal would end at the
    // first NUL. In the last case "ab" and "{esc}" take 7 bytes, so the NUL is byte 8.
    const Case cases[] = {
        {std::string("zz\0z", 4), "a NUL byte at byte 3"},
        {std::string("\0", 1), "a NUL byte at byte 1"},
        {std::string("{C-\0}", 5), "a NUL byte at byte 4"},
        {std::string("ab{esc}\0", 8), "a NUL byte at byte 8"},
    };
    for (const Case &c : cases) {
        std::vector<InputEvent> events = {key('q')};
        std::string error;
        EXPECT_FALSE(parseKeyText(c.text, &events, &error)) << c.place;
        EXPECT_EQ(error, c.place);
        EXPECT_EQ(events.size(), 1u) << "nothing appended";
    }
}

TEST(KeyText, AppendsToWhatIsThere) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseKeyText("a", &events, &error));
    ASSERT_TRUE(parseKeyText("{tab}", &events, &error));
    ASSERT_EQ(events.size(), 2u);
    // The second call must leave the first call's event at index 0 and put its own behind it.
    EXPECT_EQ(events[1].param1, KEY_TAB);
}

} // namespace
