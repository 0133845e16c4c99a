// The terminal's input bytes as the game's events: a table of byte sequences
// to key events (arrows and keypad in both modes, modifiers, control letters,
// UTF-8, the window's own keys doing nothing), Escape alone and sequences
// split across reads, the keymap, and the mouse reports.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_keys.h"

namespace {

// Turns raw terminal bytes into game events in two steps and checks both. parseTerminalInput takes
// one input from the front of the bytes and gives its length, or answers incomplete while more may
// follow; terminalKeyEvent then fills in a key event or returns false. The key table passes one
// whole sequence at a time, readChunks keeps a buffer that grows as pieces arrive, and the mouse
// table looks at the parsed report itself. The keymap is shared by the whole program, so the key
// table needs it null and the keymap test frees what it adds.
constexpr int32_t NO_EVENT = -1;

struct KeyBytesCase {
    const char *name;
    // The view points into a string literal, which lives as long as the program. Built from a
    // plain literal it would end at a zero byte, so a row containing one would need an explicit
    // length.
    std::string_view bytes;
    int32_t param1; // the key code of the event, or NO_EVENT
    bool control;
    bool shift;
};

// GoogleTest finds this function through the type's namespace and prints the row's name when a
// case fails, in place of the struct's raw bytes.
void PrintTo(const KeyBytesCase &c, std::ostream *os) { *os << c.name; }

// Reads one whole input from the bytes (no more are coming) and makes it an
// event as the console does, outside text input.
bool readEvent(std::string_view bytes, InputEvent *event, size_t *length, bool textInput = false) {
    TerminalInput input{};
    // The true says that no more bytes will come, so even a lone Escape must be complete. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(parseTerminalInput(bytes, true, &input, length), TerminalParse::complete);
    return terminalKeyEvent(input, textInput, event);
}

class TerminalKeyBytes : public ::testing::TestWithParam<KeyBytesCase> {};

TEST_P(TerminalKeyBytes, GiveTheEvent) {
    const KeyBytesCase &row = GetParam();
    // Entries left in the keymap would change what the keys give, so the rows make sense only
    // without one.
    ASSERT_EQ(keymap, nullptr);
    // The -7 is neither an expected key code nor the expected param2 of 0, so a field left
    // unfilled fails the checks below.
    InputEvent event{.eventType = EVENT_ERROR, .param1 = -7, .param2 = -7, .controlKey = false, .shiftKey = false};
    size_t length = 0;
    const bool delivered = readEvent(row.bytes, &event, &length);
    // This is checked for rows without an event too: an ignored sequence must still be taken
    // whole, or its last bytes would be read as typed letters.
    EXPECT_EQ(length, row.bytes.size()) << "the whole sequence is one input";
    if (row.param1 == NO_EVENT) {
        EXPECT_FALSE(delivered) << "gave key " << event.param1;
        return;
    }
    ASSERT_TRUE(delivered);
    EXPECT_EQ(event.eventType, EVENT_KEY);
    EXPECT_EQ(event.param1, row.param1);
    EXPECT_EQ(event.param2, 0);
    EXPECT_EQ(event.controlKey, row.control);
    EXPECT_EQ(event.shiftKey, row.shift);
}

// Control letters are the byte's place in the alphabet: 0x18 is 24, giving x, and the newline is
// 10, giving j, which is why only the carriage return is Return. In the cursor sequences the
// number after the semicolon is one more than a sum of 1 for shift and 4 for control: 2 is shift,
// 5 is control, 6 is both.
INSTANTIATE_TEST_SUITE_P(PlatformTerminal, TerminalKeyBytes, ::testing::Values(
    KeyBytesCase{"Letter", "j", 'j', false, false},
    KeyBytesCase{"CapitalComesWithShift", "J", 'J', false, true},
    KeyBytesCase{"Digit", "7", '7', false, false},
    KeyBytesCase{"Space", " ", ' ', false, false},
    KeyBytesCase{"Punctuation", "?", '?', false, false},
    KeyBytesCase{"Return", "\r", KEY_RETURN, false, false},
    KeyBytesCase{"Tab", "\t", KEY_TAB, false, false},
    KeyBytesCase{"ShiftTab", "\x1b[Z", KEY_TAB, false, true},
    KeyBytesCase{"BackspaceAsDelete", "\x7f", KEY_DELETE, false, false},
    KeyBytesCase{"BackspaceAsControlH", "\x08", KEY_DELETE, false, false},
    KeyBytesCase{"ControlLetter", "\x18", 'x', true, false},
    KeyBytesCase{"ControlJIsNotReturn", "\n", 'j', true, false},
    KeyBytesCase{"UpInNormalMode", "\x1b[A", KEY_UP, false, false},
    KeyBytesCase{"DownInApplicationMode", "\x1bOB", KEY_DOWN, false, false},
    KeyBytesCase{"RightInNormalMode", "\x1b[C", KEY_RIGHT, false, false},
    KeyBytesCase{"LeftInApplicationMode", "\x1bOD", KEY_LEFT, false, false},
    KeyBytesCase{"ShiftUp", "\x1b[1;2A", KEY_UP, false, true},
    KeyBytesCase{"ControlLeft", "\x1b[1;5D", KEY_LEFT, true, false},
    KeyBytesCase{"ControlShiftRight", "\x1b[1;6C", KEY_RIGHT, true, true},
    KeyBytesCase{"RxvtShiftDown", "\x1b[b", KEY_DOWN, false, true},
    KeyBytesCase{"RxvtControlUp", "\x1bOa", KEY_UP, true, false},
    // The keypad with Num Lock on in application mode: its own digits.
    KeyBytesCase{"KeypadEightApplication", "\x1bOx", '8', false, false},
    KeyBytesCase{"KeypadZeroApplication", "\x1bOp", '0', false, false},
    KeyBytesCase{"KeypadEnterApplication", "\x1bOM", KEY_ENTER, false, false},
    // With Num Lock off it sends the cursor keys; its middle key is keypad 5.
    KeyBytesCase{"KeypadMiddleNormal", "\x1b[E", '5', false, false},
    KeyBytesCase{"KeypadMiddleApplication", "\x1bOE", '5', false, false},
    KeyBytesCase{"KeypadMiddleLinuxConsole", "\x1b[G", '5', false, false},
    KeyBytesCase{"KeypadOperatorGivesNothing", "\x1bOk", NO_EVENT, false, false},
    // Home, End and the Page keys: no game keys (Page keys are the window's font keys).
    KeyBytesCase{"HomeXterm", "\x1b[H", NO_EVENT, false, false},
    KeyBytesCase{"HomeVt220", "\x1b[1~", NO_EVENT, false, false},
    KeyBytesCase{"EndApplication", "\x1bOF", NO_EVENT, false, false},
    KeyBytesCase{"EndRxvt", "\x1b[8~", NO_EVENT, false, false},
    KeyBytesCase{"PageUpIsAFontKey", "\x1b[5~", NO_EVENT, false, false},
    KeyBytesCase{"PageDownWithControl", "\x1b[6;5~", NO_EVENT, false, false},
    KeyBytesCase{"F12IsFullScreen", "\x1b[24~", NO_EVENT, false, false},
    KeyBytesCase{"AltEnterIsFullScreen", "\x1b\r", NO_EVENT, false, false},
    KeyBytesCase{"PlusIsAFontKey", "+", NO_EVENT, false, false},
    KeyBytesCase{"MinusIsAFontKey", "-", NO_EVENT, false, false},
    KeyBytesCase{"F1", "\x1bOP", NO_EVENT, false, false},
    KeyBytesCase{"LinuxConsoleF1", "\x1b[[A", NO_EVENT, false, false},
    KeyBytesCase{"Insert", "\x1b[2~", NO_EVENT, false, false},
    KeyBytesCase{"FocusReportIsIgnored", "\x1b[I", NO_EVENT, false, false},
    KeyBytesCase{"CodedKeyWithControl", "\x1b[115;5u", 's', true, false},
    KeyBytesCase{"CodedEscape", "\x1b[27u", KEY_ESCAPE, false, false},
    // Latin-1 arrives as the window's signed character, other characters not at all.
    KeyBytesCase{"Latin1Letter", "\xc3\xa9", 0xffe9, false, false},
    KeyBytesCase{"BeyondLatin1", "\xe2\x82\xac", NO_EVENT, false, false}),
    [](const ::testing::TestParamInfo<KeyBytesCase> &info) { return std::string(info.param.name); });

// The console's reading loop in small: bytes come in chunks; after each
// chunk every whole input is taken, and after the last one the wait for the
// rest of a sequence runs out. The events, and the inputs that gave none.
struct Reading {
    std::vector<InputEvent> events;
    // Counts inputs that were read whole but gave no key, which tells a dropped sequence from one
    // that was never completed.
    int withoutEvent = 0;
};

Reading readChunks(const std::vector<std::string_view> &chunks, bool textInput = false) {
    Reading reading;
    std::string pending;
    const auto take = [&](bool noMoreComing) {
        while (!pending.empty()) {
            TerminalInput input{};
            size_t length = 0;
            // An incomplete answer leaves pending as it is, so the next chunk is added behind it
            // and the parse starts again from the first byte.
            if (parseTerminalInput(pending, noMoreComing, &input, &length) == TerminalParse::incomplete) {
                return;
            }
            // The loop ends because each input takes at least one byte away; with a length of zero
            // the same bytes would be parsed again.
            EXPECT_GT(length, 0u);
            pending.erase(0, length);
            InputEvent event{};
            if (terminalKeyEvent(input, textInput, &event)) {
                reading.events.push_back(event);
            } else {
                reading.withoutEvent++;
            }
        }
    };
    for (std::string_view chunk : chunks) {
        pending += chunk;
        // More chunks may follow, even after the last one as far as the parser knows, so an
        // unfinished sequence stays in the buffer.
        take(false);
    }
    // Only this pass settles what is left over, such as a lone Escape or a sequence that was cut
    // short.
    take(true);
    return reading;
}

// Modifiers are lost here, so a test that cares about control or shift has to look at the events
// themselves.
std::vector<int32_t> keysOf(const Reading &reading) {
    std::vector<int32_t> keys;
    for (const InputEvent &event : reading.events) {
        keys.push_back(event.param1);
    }
    return keys;
}

TEST(PlatformTerminalKeys, EscapeAloneWaitsForTheRestThenIsEscape) {
    TerminalInput input{};
    size_t length = 0;
    // The same single byte gets two answers, and only the flag for no more input decides between
    // them.
    EXPECT_EQ(parseTerminalInput("\x1b", false, &input, &length), TerminalParse::incomplete);
    ASSERT_EQ(parseTerminalInput("\x1b", true, &input, &length), TerminalParse::complete);
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(input.key.keyCode, LK_ESCAPE);
    EXPECT_EQ(keysOf(readChunks({"\x1b"})), std::vector<int32_t>{KEY_ESCAPE});
}

TEST(PlatformTerminalKeys, ASplitSequenceIsOneKey) {
    // The buffer grows from ESC to "ESC [" to "ESC [ A". The first two are incomplete and remain,
    // so no Escape is delivered before the arrow.
    EXPECT_EQ(keysOf(readChunks({"\x1b", "[", "A"})), std::vector<int32_t>{KEY_UP});
    const Reading controlUp = readChunks({"\x1b[1", ";5", "A"});
    ASSERT_EQ(controlUp.events.size(), 1u);
    EXPECT_EQ(controlUp.events[0].param1, KEY_UP);
    EXPECT_TRUE(controlUp.events[0].controlKey);
    // The bytes 0xC3 0xA9 carry the bits 3 and 0x29, so the character is 3 * 64 + 0x29 = 0xE9.
    // Taken as a signed 8-bit value and widened to 16 bits it becomes 0xFFE9.
    EXPECT_EQ(keysOf(readChunks({"\xc3", "\xa9"})), std::vector<int32_t>{0xffe9});
    // The report is parsed but is not a key, so it counts as without an event. A count of exactly
    // 1 shows that neither half was taken separately.
    EXPECT_EQ(readChunks({"\x1b[<0;5", ";3M"}).withoutEvent, 1) << "a split mouse report is one input";
}

TEST(PlatformTerminalKeys, EscapeThenAKeyAreTwoKeys) {
    // Escape directly before a letter is not read as Alt with that letter. The table's "ESC,
    // carriage return" differs: those two bytes are one input.
    EXPECT_EQ(keysOf(readChunks({"\x1bj"})), (std::vector<int32_t>{KEY_ESCAPE, 'j'}));
    EXPECT_EQ(keysOf(readChunks({"\x1b\x1b"})), (std::vector<int32_t>{KEY_ESCAPE, KEY_ESCAPE}));
    // One chunk can hold several inputs; the arrow's three bytes are taken together between the
    // letters around it.
    EXPECT_EQ(keysOf(readChunks({"jk\x1b[Bl"})), (std::vector<int32_t>{'j', 'k', KEY_DOWN, 'l'}));
}

TEST(PlatformTerminalKeys, ABrokenSequenceGivesEscapeAndThenItsBytes) {
    // The wait ran out after "ESC [": Escape, then "[" typed on its own.
    EXPECT_EQ(keysOf(readChunks({"\x1b["})), (std::vector<int32_t>{KEY_ESCAPE, '['}));
    // A control character inside a sequence ends it unread.
    const Reading broken = readChunks({"\x1b[1\x18"});
    // "ESC [ 1" is dropped as one input without an event. The 0x18 that broke it off is not part
    // of that input and is read next as control x.
    EXPECT_EQ(keysOf(broken), std::vector<int32_t>{'x'});
    EXPECT_EQ(broken.withoutEvent, 1);
    // A lead byte of UTF-8 with nothing after it is dropped.
    const Reading truncated = readChunks({"\xc3"});
    EXPECT_TRUE(truncated.events.empty());
    EXPECT_EQ(truncated.withoutEvent, 1);
}

TEST(PlatformTerminalKeys, AnOverlongSequenceIsDropped) {
    const std::string overlong = "\x1b[" + std::string(40, '1');
    TerminalInput input{};
    size_t length = 0;
    // All 42 bytes are parameters with no final byte, and the flag says more may come. The answer
    // is still complete, so a sequence that never ends cannot hold back the input behind it.
    ASSERT_EQ(parseTerminalInput(overlong, false, &input, &length), TerminalParse::complete);
    EXPECT_EQ(input.kind, TerminalInputKind::ignored);
    EXPECT_EQ(length, overlong.size());
}

TEST(PlatformTerminalKeys, TheKeymapWorksAsInTheWindow) {
    ASSERT_EQ(keymap, nullptr);
    // The first name is the key pressed, the second what it becomes. Unmapped, keypad 8 would give
    // '8' and Page Up no event at all.
    addKeymapEntry("KP8", "UP");
    addKeymapEntry("h", "LEFT");
    addKeymapEntry("PAGEUP", "x");
    EXPECT_EQ(keysOf(readChunks({"\x1bOx"})), std::vector<int32_t>{KEY_UP});
    EXPECT_EQ(keysOf(readChunks({"h"})), std::vector<int32_t>{KEY_LEFT});
    EXPECT_EQ(keysOf(readChunks({"\x1b[5~"})), std::vector<int32_t>{'x'}) << "a window key remapped is a game key";
    // While typing, character remappings are ignored and named ones still apply.
    EXPECT_EQ(keysOf(readChunks({"h"}, true)), std::vector<int32_t>{'h'});
    EXPECT_EQ(keysOf(readChunks({"\x1bOx"}, true)), std::vector<int32_t>{KEY_UP});
    // The key table asserts that the keymap is null, so entries left here would fail its rows if
    // they ran later in the same process.
    freeKeymap();
}

TEST(PlatformTerminalKeys, TheFontKeysAreTypedWhileTyping) {
    EXPECT_EQ(keysOf(readChunks({"+-="}, true)), (std::vector<int32_t>{'+', '-', '='}));
    // Outside text input all three characters, the equals sign included, give no event.
    EXPECT_TRUE(readChunks({"+-="}).events.empty());
}

struct MouseCase {
    const char *name;
    std::string_view bytes;
    TerminalMouseButton button;
    // False for a release and for motion alike; the motion flag tells the two apart.
    bool press;
    bool motion;
    // Column and row count from 0, while the terminal's reports count from 1: "10;5" becomes 9 and
    // 4.
    int32_t column;
    int32_t row;
    bool shift;
    bool control;
};

void PrintTo(const MouseCase &c, std::ostream *os) { *os << c.name; }

class TerminalMouseBytes : public ::testing::TestWithParam<MouseCase> {};

TEST_P(TerminalMouseBytes, GiveTheReport) {
    const MouseCase &row = GetParam();
    TerminalInput input{};
    size_t length = 0;
    // The flag is false here, so a report must be recognised as complete from its own bytes,
    // without waiting for a pause in the input.
    ASSERT_EQ(parseTerminalInput(row.bytes, false, &input, &length), TerminalParse::complete);
    EXPECT_EQ(length, row.bytes.size());
    ASSERT_EQ(input.kind, TerminalInputKind::mouse);
    EXPECT_EQ(input.mouse.button, row.button);
    EXPECT_EQ(input.mouse.press, row.press);
    EXPECT_EQ(input.mouse.motion, row.motion);
    EXPECT_EQ(input.mouse.column, row.column);
    EXPECT_EQ(input.mouse.row, row.row);
    EXPECT_EQ(input.mouse.shift, row.shift);
    EXPECT_EQ(input.mouse.control, row.control);
    InputEvent event{};
    EXPECT_FALSE(terminalKeyEvent(input, false, &event)) << "a mouse report is no key";
}

using Button = TerminalMouseButton;

// In the button number the low two bits are 0 left, 1 middle, 2 right and 3 none; 4 adds shift, 16
// control, 32 motion and 64 the wheel. So 35 is 32 + 3, movement with no button. A final M is a
// press or motion, m a release. The older form sends three bytes, each raised by 32: 'C' is 67 and
// gives 35, 0x84 is 132 and gives column 100, stored as 99. Its release is button 3, so it cannot
// say which button was let go.
INSTANTIATE_TEST_SUITE_P(PlatformTerminal, TerminalMouseBytes, ::testing::Values(
    MouseCase{"SgrLeftPress", "\x1b[<0;10;5M", Button::left, true, false, 9, 4, false, false},
    MouseCase{"SgrLeftRelease", "\x1b[<0;10;5m", Button::left, false, false, 9, 4, false, false},
    MouseCase{"SgrRightPress", "\x1b[<2;100;34M", Button::right, true, false, 99, 33, false, false},
    MouseCase{"SgrRightRelease", "\x1b[<2;1;1m", Button::right, false, false, 0, 0, false, false},
    MouseCase{"SgrMove", "\x1b[<35;41;12M", Button::none, false, true, 40, 11, false, false},
    MouseCase{"SgrDragWithLeft", "\x1b[<32;41;12M", Button::left, false, true, 40, 11, false, false},
    MouseCase{"SgrControlClick", "\x1b[<16;3;4M", Button::left, true, false, 2, 3, false, true},
    MouseCase{"SgrShiftClick", "\x1b[<4;3;4M", Button::left, true, false, 2, 3, true, false},
    MouseCase{"SgrWheel", "\x1b[<64;3;4M", Button::wheel, true, false, 2, 3, false, false},
    MouseCase{"SgrMiddle", "\x1b[<1;3;4M", Button::middle, true, false, 2, 3, false, false},
    MouseCase{"OlderFormPress", "\x1b[M !!", Button::left, true, false, 0, 0, false, false},
    MouseCase{"OlderFormRelease", "\x1b[M#\x2a\x25", Button::none, false, false, 9, 4, false, false},
    MouseCase{"OlderFormMove", "\x1b[MC\x84\x42", Button::none, false, true, 99, 33, false, false}),
    [](const ::testing::TestParamInfo<MouseCase> &info) { return std::string(info.param.name); });

} // namespace
