// Key translation: Shift and Caps Lock, the keypad, the font and window keys,
// and the pairing of key-downs with the text they type.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "support/library_keys.h"

namespace {

constexpr ModifierState modifiers(bool shift, bool control, bool alt, bool capsLock) {
    return ModifierState{.shift = shift, .control = control, .alt = alt, .capsLock = capsLock};
}

constexpr ModifierState NO_MODIFIERS = modifiers(false, false, false, false);
constexpr ModifierState SHIFT = modifiers(true, false, false, false);
constexpr ModifierState CONTROL = modifiers(false, true, false, false);
constexpr ModifierState ALT = modifiers(false, false, true, false);
constexpr ModifierState CAPS_LOCK = modifiers(false, false, false, true);
constexpr ModifierState SHIFT_AND_CAPS_LOCK = modifiers(true, false, false, true);

// One row is a key press plus the state it is judged in. The font size matters because the same
// key may change the font at one size and be typed at another. Rows whose action is not
// deliverEvent carry 0 in param1, which the test never reads.
struct KeystrokeCase {
    const char *name;
    LibraryKey key;
    ModifierState modifiers;
    bool textInput;
    int16_t fontSize;
    KeystrokeAction action;
    int32_t param1; // for deliverEvent
};

class KeystrokeTable : public ::testing::TestWithParam<KeystrokeCase> {};

TEST_P(KeystrokeTable, GivesTheActionAndKeyCode) {
    const KeystrokeCase &row = GetParam();
    // The keymap is global and handleKey applies it, so a remapping left in place would change
    // what the rows below give. ASSERT stops the case here instead of reporting a misleading key
    // code.
    ASSERT_EQ(keymap, nullptr);
    // The event starts with values no row expects. That way a field handleKey forgot to write
    // shows up, and so does an event filled in for an action that should deliver none.
    InputEvent event{.eventType = EVENT_ERROR, .param1 = -7, .param2 = -7, .controlKey = false, .shiftKey = false};
    const KeystrokeAction action = handleKey(row.key, row.modifiers, row.textInput, row.fontSize, &event);
    EXPECT_EQ(action, row.action);
    if (row.action == KeystrokeAction::deliverEvent) {
        EXPECT_EQ(event.eventType, EVENT_KEY);
        EXPECT_EQ(event.param1, row.param1);
        EXPECT_EQ(event.param2, 0);
        // Both flags must repeat the modifiers as held, even where Shift has already been used up
        // in turning 'a' into 'A'.
        EXPECT_EQ(event.shiftKey, row.modifiers.shift);
        EXPECT_EQ(event.controlKey, row.modifiers.control);
    } else {
        EXPECT_EQ(event.eventType, EVENT_ERROR) << "no event is filled in";
    }
}

using enum KeystrokeAction;

// The letter rows show that Shift alone decides the case: Caps Lock turns 'A' back into 'a'.
// Character 0xE9 is -23 as a signed char, and the low 16 bits of -23 are 0xFFE9. '+', '=' and '-'
// change the font only outside text entry and while a larger or smaller size remains; otherwise
// they are typed, as '=' is at size 13 with code 61. Page Up and Page Down have no character to
// type, so they work during text entry too and give nothing at the limits.
INSTANTIATE_TEST_SUITE_P(PlatformKeys, KeystrokeTable, ::testing::Values(
    KeystrokeCase{"ShiftUpperCasesALetter", charKey('a'), SHIFT, false, 5, deliverEvent, 'A'},
    KeystrokeCase{"CapsLockAloneGivesLowerCase", charKey('A'), CAPS_LOCK, false, 5, deliverEvent, 'a'},
    KeystrokeCase{"ShiftWithCapsLockGivesUpperCase", charKey('a'), SHIFT_AND_CAPS_LOCK, false, 5, deliverEvent, 'A'},
    KeystrokeCase{"ShiftLeavesPunctuation", charKey('?'), SHIFT, false, 5, deliverEvent, '?'},
    KeystrokeCase{"ControlIsPassedOn", charKey('s'), CONTROL, false, 5, deliverEvent, 's'},
    KeystrokeCase{"KeypadEightIsTheDigit", namedKey(LK_KP8), NO_MODIFIERS, false, 5, deliverEvent, '8'},
    KeystrokeCase{"KeypadZeroIsTheDigit", namedKey(LK_KP0), NO_MODIFIERS, false, 5, deliverEvent, '0'},
    KeystrokeCase{"MainRowDigit", LibraryKey{.keyCode = LK_7, .character = '7', .pressed = true}, NO_MODIFIERS, false, 5, deliverEvent, '7'},
    KeystrokeCase{"UpArrow", namedKey(LK_UP), NO_MODIFIERS, false, 5, deliverEvent, KEY_UP},
    KeystrokeCase{"DownArrow", namedKey(LK_DOWN), NO_MODIFIERS, false, 5, deliverEvent, KEY_DOWN},
    KeystrokeCase{"LeftArrow", namedKey(LK_LEFT), NO_MODIFIERS, false, 5, deliverEvent, KEY_LEFT},
    KeystrokeCase{"RightArrow", namedKey(LK_RIGHT), NO_MODIFIERS, false, 5, deliverEvent, KEY_RIGHT},
    KeystrokeCase{"Escape", namedKey(LK_ESCAPE), NO_MODIFIERS, false, 5, deliverEvent, KEY_ESCAPE},
    KeystrokeCase{"BackspaceIsDelete", namedKey(LK_BACKSPACE), NO_MODIFIERS, false, 5, deliverEvent, KEY_DELETE},
    KeystrokeCase{"Tab", namedKey(LK_TAB), NO_MODIFIERS, false, 5, deliverEvent, KEY_TAB},
    KeystrokeCase{"EnterIsReturn", namedKey(LK_ENTER), NO_MODIFIERS, false, 5, deliverEvent, KEY_RETURN},
    KeystrokeCase{"KeypadEnterIsEnter", namedKey(LK_KPENTER), NO_MODIFIERS, false, 5, deliverEvent, KEY_ENTER},
    KeystrokeCase{"Space", namedKey(LK_SPACE), NO_MODIFIERS, false, 5, deliverEvent, ' '},
    KeystrokeCase{"LatinOneArrivesSignExtended", charKey((char)0xE9), NO_MODIFIERS, false, 5, deliverEvent, 0xFFE9},
    KeystrokeCase{"FunctionKeyGivesNothing", namedKey(LK_F1), NO_MODIFIERS, false, 5, none, 0},
    KeystrokeCase{"HomeGivesNothing", namedKey(LK_HOME), NO_MODIFIERS, false, 5, none, 0},
    KeystrokeCase{"ShiftKeyItselfGivesNothing", namedKey(LK_SHIFT), SHIFT, false, 5, none, 0},
    KeystrokeCase{"KeypadPlusGivesNothing", namedKey(LK_KPADD), NO_MODIFIERS, false, 5, none, 0},
    KeystrokeCase{"PrintScreenSavesAScreenshot", namedKey(LK_PRINTSCREEN), NO_MODIFIERS, false, 5, saveScreenshot, 0},
    KeystrokeCase{"F12TogglesFullScreen", namedKey(LK_F12), NO_MODIFIERS, false, 5, toggleFullScreen, 0},
    KeystrokeCase{"AltEnterTogglesFullScreen", namedKey(LK_ENTER), ALT, false, 5, toggleFullScreen, 0},
    KeystrokeCase{"AltKeypadEnterTogglesFullScreen", namedKey(LK_KPENTER), ALT, true, 5, toggleFullScreen, 0},
    KeystrokeCase{"PlusEnlarges", charKey('+'), SHIFT, false, 5, enlargeFont, 0},
    KeystrokeCase{"EqualsEnlarges", charKey('='), NO_MODIFIERS, false, 12, enlargeFont, 0},
    KeystrokeCase{"EqualsAtTheLargestSizeIsTyped", charKey('='), NO_MODIFIERS, false, 13, deliverEvent, 61},
    KeystrokeCase{"PlusAtTheLargestSizeIsTyped", charKey('+'), SHIFT, false, 13, deliverEvent, 43},
    KeystrokeCase{"PlusDuringTextEntryIsTyped", charKey('+'), SHIFT, true, 5, deliverEvent, 43},
    KeystrokeCase{"PageUpDuringTextEntryStillEnlarges", namedKey(LK_PAGEUP), NO_MODIFIERS, true, 5, enlargeFont, 0},
    KeystrokeCase{"PageUpAtTheLargestSizeGivesNothing", namedKey(LK_PAGEUP), NO_MODIFIERS, false, 13, none, 0},
    KeystrokeCase{"MinusShrinks", charKey('-'), NO_MODIFIERS, false, 2, shrinkFont, 0},
    KeystrokeCase{"MinusAtTheSmallestSizeIsTyped", charKey('-'), NO_MODIFIERS, false, 1, deliverEvent, 45},
    KeystrokeCase{"MinusDuringTextEntryIsTyped", charKey('-'), NO_MODIFIERS, true, 5, deliverEvent, 45},
    KeystrokeCase{"PageDownDuringTextEntryStillShrinks", namedKey(LK_PAGEDOWN), NO_MODIFIERS, true, 5, shrinkFont, 0},
    KeystrokeCase{"PageDownAtTheSmallestSizeGivesNothing", namedKey(LK_PAGEDOWN), NO_MODIFIERS, false, 1, none, 0}),
    [](const ::testing::TestParamInfo<KeystrokeCase> &info) { return std::string(info.param.name); });

// ---- Pairing of key-downs with their text ---------------------------------

KeyboardReading keyDown(int32_t keyCode, char character = 0, bool control = false, bool stale = false) {
    // The defaults describe a fresh key-down without Control. A character of 0 is for keys that
    // type nothing or whose character is not known.
    return KeyboardReading{.isText = false, .keyCode = keyCode, .character = character,
                           .staleRepeat = stale, .controlHeld = control};
}

KeyboardReading text(char character) {
    return KeyboardReading{.isText = true, .keyCode = LK_CHAR, .character = character,
                           .staleRepeat = false, .controlHeld = false};
}

// The keys a sequence of readings gives.
std::vector<LibraryKey> keysFrom(const std::vector<KeyboardReading> &readings) {
    // One pairing serves the whole sequence, because what a key-down leaves in it decides whether
    // the text that follows is used or dropped. A new one for each reading would make every text
    // look as if it had no key-down.
    KeyPairing pairing{};
    std::vector<LibraryKey> keys;
    for (const KeyboardReading &reading : readings) {
        LibraryKey key;
        // The key is used only when the call returns true; a reading that gives no key adds
        // nothing to the result.
        if (libraryKeyFromReading(reading, &pairing, &key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

TEST(PlatformKeyPairing, APrintableKeyActsOnceThroughItsText) {
    // Four readings give two keys. The first key-down reports '/' but its text is '?', as with
    // Shift held, so the character has to come from the text and the key-down must not act as
    // well.
    const auto keys = keysFrom({keyDown(LK_CHAR, '/'), text('?'), keyDown(LK_CHAR, 'a'), text('a')});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyCode, LK_CHAR);
    EXPECT_EQ(keys[0].character, '?');
    EXPECT_EQ(keys[1].character, 'a');
}

TEST(PlatformKeyPairing, KeypadDigitsActOnceAsKeypadKeys) {
    // Here it is the other way round: the key-down acts and the text '8' is swallowed. Taking the
    // text instead would lose the difference between the keypad and the main row, which keymap
    // entries such as "KP8 UP" depend on.
    const auto keys = keysFrom({keyDown(LK_KP8), text('8')});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyCode, LK_KP8);
}

TEST(PlatformKeyPairing, SpaceActsOnceAsTheSpaceKey) {
    const auto keys = keysFrom({keyDown(LK_SPACE), text(' ')});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyCode, LK_SPACE);
}

TEST(PlatformKeyPairing, TypedDigitsBecomeDigitKeys) {
    // A digit gets its own key code instead of LK_CHAR, the same code that the keymap token "5"
    // names, and still keeps its character.
    const auto keys = keysFrom({keyDown(LK_CHAR, '5'), text('5')});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyCode, LK_5);
    EXPECT_EQ(keys[0].character, '5');
}

TEST(PlatformKeyPairing, ControlLettersComeFromTheKeyDown) {
    // With Control held the window system types no text for a letter.
    const auto keys = keysFrom({keyDown(LK_CHAR, 's', true), keyDown(LK_CHAR, '1', true), text('1')});
    // The 's' has to act at its key-down, as no text follows. The '1' does get a text, and the
    // pair must still count once, so three readings give two keys.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].character, 's');
    EXPECT_EQ(keys[1].keyCode, LK_1);
}

TEST(PlatformKeyPairing, StaleRepeatsAreDroppedWithTheirText) {
    // The stale 'j' takes its text with it, and the stale Down arrow vanishes without one. The
    // fresh 'k' that follows must come through, so dropping a repeat may not affect later keys.
    const auto keys = keysFrom({keyDown(LK_CHAR, 'j', false, true), text('j'),
                                keyDown(LK_DOWN, 0, false, true), keyDown(LK_CHAR, 'k'), text('k')});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].character, 'k');
}

TEST(PlatformKeyPairing, TextWithoutAKeyDownIsTyped) {
    // Text can arrive with no key-down before it, and must then act by itself. The expected 0xE9
    // is cast to char like the input, since a signed char holds -23 and would not equal 233.
    const auto keys = keysFrom({text('x'), text((char)0xE9)});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].character, (char)0xE9);
}

TEST(PlatformKeyPairing, TextBeyondLatinOneGivesNothing) {
    // Character 0 marks text that has no Latin-1 code. Neither the pair nor a lone key-down with
    // Control held may turn it into a key with an empty character.
    EXPECT_TRUE(keysFrom({keyDown(LK_CHAR, 0), text(0)}).empty());
    EXPECT_TRUE(keysFrom({keyDown(LK_CHAR, 0, true)}).empty());
}

TEST(PlatformKeyPairing, NamedKeysComeFromTheKeyDown) {
    // These keys type no text, so they act at once. LK_NONE stands for no key and is dropped,
    // which leaves two keys from three readings.
    const auto keys = keysFrom({keyDown(LK_ESCAPE), keyDown(LK_UP), keyDown(LK_NONE)});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyCode, LK_ESCAPE);
    EXPECT_EQ(keys[1].keyCode, LK_UP);
}

// ---- Font sizes from the desktop ---------------------------------------

struct DesktopCase {
    const char *name;
    // A request from 1 to 13 is taken as it is; other values, such as -1 or 40, leave the choice
    // to the desktop's size.
    int16_t requested;
    int32_t width;
    int32_t height;
    int16_t chosen;
};

class FontSizeTable : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(FontSizeTable, ChoosesTheSize) {
    const DesktopCase &row = GetParam();
    EXPECT_EQ(chooseFontSize(row.requested, row.width, row.height), row.chosen);
}

// The console is 100 x 34 cells. Size 10 has 16 x 29 cells and so needs 1600 x 986, which is below
// 1920 - 6 = 1914 and 1080 - 48 = 1032. One pixel decides the last two rows: 800 is not below 806
// - 6 = 800 but is below 807 - 6 = 801. A requested size is not measured against the desktop, so
// 13 is kept at 640 x 480, and size 1 is the fallback even where it does not fit.
INSTANTIATE_TEST_SUITE_P(PlatformFontSize, FontSizeTable, ::testing::Values(
    // 34 x 31 = 1054 is not below 1032, so size 11 does not fit.
    DesktopCase{"FullHdChoosesTen", -1, 1920, 1080, 10},
    DesktopCase{"OutOfRangeRequestIsChosenFromTheDesktop", 40, 1920, 1080, 10},
    DesktopCase{"RequestedSizeIsKept", 3, 1920, 1080, 3},
    DesktopCase{"LargestRequestIsKept", 13, 640, 480, 13},
    DesktopCase{"HdChoosesFive", -1, 1280, 720, 5},
    DesktopCase{"UltraHdChoosesThirteen", -1, 3840, 2160, 13},
    DesktopCase{"TinyDesktopFallsBackToOne", -1, 640, 480, 1},
    DesktopCase{"UnknownDesktopFallsBackToOne", -1, 0, 0, 1},
    // 100 x 8 = 800 < 806 - 6 is false: the width bound is strict.
    DesktopCase{"WidthBoundIsStrict", -1, 806, 2000, 1},
    DesktopCase{"JustWideEnough", -1, 807, 2000, 2}),
    [](const ::testing::TestParamInfo<DesktopCase> &info) { return std::string(info.param.name); });

// Full screen leaves no margin for a window frame, and an exact fit is enough: 100 * 16 = 1600 and
// 34 * 29 = 986. One pixel less in either direction fails.
TEST(PlatformFontSize, FullScreenNeedsTheWholeConsoleOnTheDesktop) {
    EXPECT_TRUE(fullScreenFits(16, 29, 1600, 986));
    EXPECT_FALSE(fullScreenFits(16, 29, 1599, 986));
    EXPECT_FALSE(fullScreenFits(16, 29, 1600, 985));
}

} // namespace
