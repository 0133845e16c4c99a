// Terminal input bytes into keys and mouse reports.
#include "platform/terminal_keys.h"

#include <array>

namespace {

constexpr uint8_t ESC = 0x1b;
// Window keys are decided as in a window at a middle font size, where the
// font keys are never typed characters.
constexpr int16_t FONT_SIZE_STAND_IN = 7;
// A sequence longer than this without its final byte is not one: it is dropped.
constexpr size_t LONGEST_SEQUENCE = 32;

TerminalInput keyInput(int32_t keyCode, char character, ModifierState modifiers = {}) {
    return TerminalInput{
        .kind = TerminalInputKind::key,
        .key = LibraryKey{.keyCode = keyCode, .character = character, .pressed = true},
        .modifiers = modifiers,
        .mouse = {},
    };
}

TerminalInput ignoredInput() {
    return TerminalInput{.kind = TerminalInputKind::ignored, .key = {}, .modifiers = {}, .mouse = {}};
}

// A character typed, as the window names it: digits are keys of their own,
// Space is a named key, and a capital letter comes with Shift held.
TerminalInput characterInput(unsigned char character, ModifierState modifiers = {}) {
    if (character == ' ') {
        return keyInput(LK_SPACE, 0, modifiers);
    }
    if (character >= '0' && character <= '9') {
        return keyInput(LK_0 + (character - '0'), (char) character, modifiers);
    }
    if (character >= 'A' && character <= 'Z') {
        modifiers.shift = true;
    }
    return keyInput(LK_CHAR, (char) character, modifiers);
}

// The modifier parameter of xterm's sequences: 1 + Shift 1, Alt 2, Control 4.
ModifierState modifiersFromParameter(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return ModifierState{
        .shift = (bits & 1) != 0,
        .control = (bits & 4) != 0,
        .alt = (bits & 2) != 0,
        .capsLock = false,
    };
}

TerminalParse complete(TerminalInput *input, size_t *length, const TerminalInput &value, size_t size) {
    *input = value;
    *length = size;
    return TerminalParse::complete;
}

// The key of a VT220-style "CSI number ~" sequence; LK_NONE for none.
int32_t tildeKey(int number) {
    switch (number) {
    case 1: case 7: return LK_HOME;
    case 2: return LK_INSERT;
    case 3: return LK_DELETE;
    case 4: case 8: return LK_END;
    case 5: return LK_PAGEUP;
    case 6: return LK_PAGEDOWN;
    case 11: return LK_F1;
    case 12: return LK_F2;
    case 13: return LK_F3;
    case 14: return LK_F4;
    case 15: return LK_F5;
    case 17: return LK_F6;
    case 18: return LK_F7;
    case 19: return LK_F8;
    case 20: return LK_F9;
    case 21: return LK_F10;
    case 23: return LK_F11;
    case 24: return LK_F12;
    default: return LK_NONE;
    }
}

// The key of a sequence's final letter, shared by CSI and SS3 forms.
int32_t letterKey(char letter) {
    switch (letter) {
    case 'A': return LK_UP;
    case 'B': return LK_DOWN;
    case 'C': return LK_RIGHT;
    case 'D': return LK_LEFT;
    case 'H': return LK_HOME;
    case 'F': return LK_END;
    case 'E': return LK_KP5; // the keypad's middle key with Num Lock off
    case 'G': return LK_KP5; // the same on the Linux console
    case 'P': return LK_F1;
    case 'Q': return LK_F2;
    case 'R': return LK_F3;
    case 'S': return LK_F4;
    default: return LK_NONE;
    }
}

// The keypad in application mode: "ESC O" and a letter.
int32_t applicationKeypadKey(char letter) {
    if (letter >= 'p' && letter <= 'y') {
        return LK_KP0 + (letter - 'p');
    }
    switch (letter) {
    case 'M': return LK_KPENTER;
    case 'j': return LK_KPMUL;
    case 'k': return LK_KPADD;
    case 'm': return LK_KPSUB;
    case 'n': return LK_KPDEC;
    case 'o': return LK_KPDIV;
    default: return LK_NONE;
    }
}

// rxvt's arrows with a modifier: lower-case letters a-d.
int32_t rxvtArrowKey(char letter) {
    switch (letter) {
    case 'a': return LK_UP;
    case 'b': return LK_DOWN;
    case 'c': return LK_RIGHT;
    case 'd': return LK_LEFT;
    default: return LK_NONE;
    }
}

// A key named by its character code, as "CSI code ; modifiers u" does.
TerminalInput codedKey(int code, ModifierState modifiers) {
    switch (code) {
    case 9: return keyInput(LK_TAB, 0, modifiers);
    case 13: return keyInput(LK_ENTER, 0, modifiers);
    case 27: return keyInput(LK_ESCAPE, 0, modifiers);
    case 127: case 8: return keyInput(LK_BACKSPACE, 0, modifiers);
    default: break;
    }
    if (code >= 32 && code <= 255) {
        return characterInput((unsigned char) code, modifiers);
    }
    return ignoredInput();
}

TerminalInput mouseInput(int buttonCode, int column, int row, bool release) {
    TerminalMouseReport report{
        .column = column,
        .row = row,
        .button = TerminalMouseButton::none,
        .press = false,
        .motion = (buttonCode & 32) != 0,
        .shift = (buttonCode & 4) != 0,
        .control = (buttonCode & 16) != 0,
    };
    const int button = buttonCode & 3;
    if ((buttonCode & 64) != 0 || (buttonCode & 128) != 0) {
        report.button = TerminalMouseButton::wheel; // the wheel and extra buttons
        report.press = !release && !report.motion;
    } else if (button == 3) {
        report.button = TerminalMouseButton::none; // a movement, or a release of any button
    } else {
        report.button = button == 0 ? TerminalMouseButton::left
            : button == 1           ? TerminalMouseButton::middle
                                    : TerminalMouseButton::right;
        report.press = !release && !report.motion;
    }
    return TerminalInput{.kind = TerminalInputKind::mouse, .key = {}, .modifiers = {}, .mouse = report};
}

struct Parameters {
    std::array<int, 4> values;
    int count;
    char privateMarker; // '<', '?', '>' or '=' before the numbers, else 0
};

// The numbers of a CSI sequence's parameter bytes; sub-parameters after a
// colon are skipped.
Parameters readParameters(std::string_view text) {
    Parameters parameters{.values = {0, 0, 0, 0}, .count = 0, .privateMarker = 0};
    size_t i = 0;
    if (!text.empty() && (text[0] == '<' || text[0] == '?' || text[0] == '>' || text[0] == '=')) {
        parameters.privateMarker = text[0];
        i = 1;
    }
    bool inSubParameter = false;
    bool any = false;
    for (; i < text.size(); i++) {
        const char c = text[i];
        if (c == ';') {
            if (parameters.count < (int) parameters.values.size()) {
                parameters.count++;
            }
            inSubParameter = false;
            any = false;
        } else if (c == ':') {
            inSubParameter = true;
        } else if (c >= '0' && c <= '9' && !inSubParameter && parameters.count < (int) parameters.values.size()) {
            int &value = parameters.values[parameters.count];
            if (value < 100000) {
                value = value * 10 + (c - '0');
            }
            any = true;
        }
    }
    if ((any || parameters.count > 0) && parameters.count < (int) parameters.values.size()) {
        parameters.count++;
    }
    return parameters;
}

// "ESC [" followed by the rest of a control sequence.
TerminalParse parseControlSequence(std::string_view bytes, bool noMoreComing, TerminalInput *input,
                                   size_t *length) {
    const auto escapeAlone = [&] { return complete(input, length, keyInput(LK_ESCAPE, 0), 1); };
    if (bytes.size() < 3) {
        return noMoreComing ? escapeAlone() : TerminalParse::incomplete;
    }
    // The older mouse form: three bytes, each 32 more than its value.
    if (bytes[2] == 'M') {
        if (bytes.size() < 6) {
            return noMoreComing ? escapeAlone() : TerminalParse::incomplete;
        }
        const int code = (uint8_t) bytes[3] - 32;
        const int column = (uint8_t) bytes[4] - 33;
        const int row = (uint8_t) bytes[5] - 33;
        return complete(input, length, mouseInput(code, column, row, false), 6);
    }
    // The Linux console's F1-F5: "ESC [ [" and a letter.
    if (bytes[2] == '[') {
        if (bytes.size() < 4) {
            return noMoreComing ? escapeAlone() : TerminalParse::incomplete;
        }
        const char letter = bytes[3];
        const TerminalInput key = letter >= 'A' && letter <= 'E' ? keyInput(LK_F1 + (letter - 'A'), 0)
                                                                 : ignoredInput();
        return complete(input, length, key, 4);
    }
    size_t end = 2;
    while (end < bytes.size() && (uint8_t) bytes[end] >= 0x20 && (uint8_t) bytes[end] <= 0x3f) {
        end++; // parameters and intermediates
    }
    if (end == bytes.size()) {
        if (end >= LONGEST_SEQUENCE) {
            return complete(input, length, ignoredInput(), end);
        }
        return noMoreComing ? escapeAlone() : TerminalParse::incomplete;
    }
    const uint8_t final = (uint8_t) bytes[end];
    if (final < 0x40 || final > 0x7e) {
        // Not a sequence after all: drop what was read of it.
        return complete(input, length, ignoredInput(), end);
    }
    const size_t size = end + 1;
    const Parameters parameters = readParameters(bytes.substr(2, end - 2));
    const int first = parameters.count > 0 ? parameters.values[0] : 0;
    const ModifierState modifiers = modifiersFromParameter(parameters.count > 1 ? parameters.values[1] : 0);

    if (parameters.privateMarker == '<') {
        if ((final == 'M' || final == 'm') && parameters.count >= 3) {
            return complete(input, length,
                            mouseInput(parameters.values[0], parameters.values[1] - 1,
                                       parameters.values[2] - 1, final == 'm'),
                            size);
        }
        return complete(input, length, ignoredInput(), size);
    }
    if (parameters.privateMarker != 0) {
        return complete(input, length, ignoredInput(), size);
    }
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        ModifierState keyModifiers = modifiers;
        keyModifiers.shift |= final == '$' || final == '@'; // rxvt's modified keys
        keyModifiers.control |= final == '^' || final == '@';
        const int32_t key = tildeKey(first);
        return complete(input, length, key == LK_NONE ? ignoredInput() : keyInput(key, 0, keyModifiers),
                        size);
    }
    if (final == 'u') {
        return complete(input, length, codedKey(first, modifiers), size);
    }
    if (final == 'Z') {
        ModifierState backTab = modifiers;
        backTab.shift = true;
        return complete(input, length, keyInput(LK_TAB, 0, backTab), size);
    }
    if (int32_t key = rxvtArrowKey((char) final); key != LK_NONE) {
        ModifierState shifted = modifiers;
        shifted.shift = true;
        return complete(input, length, keyInput(key, 0, shifted), size);
    }
    const int32_t key = letterKey((char) final);
    return complete(input, length, key == LK_NONE ? ignoredInput() : keyInput(key, 0, modifiers), size);
}

// "ESC O", an optional modifier digit, and a letter: application cursor keys,
// the application keypad and F1-F4.
TerminalParse parseSingleShift(std::string_view bytes, bool noMoreComing, TerminalInput *input,
                               size_t *length) {
    size_t at = 2;
    ModifierState modifiers{};
    if (at < bytes.size() && bytes[at] >= '1' && bytes[at] <= '9') {
        modifiers = modifiersFromParameter(bytes[at] - '0');
        at++;
    }
    if (at >= bytes.size()) {
        return noMoreComing ? complete(input, length, keyInput(LK_ESCAPE, 0), 1) : TerminalParse::incomplete;
    }
    const char letter = bytes[at];
    const size_t size = at + 1;
    if (int32_t key = applicationKeypadKey(letter); key != LK_NONE) {
        return complete(input, length, keyInput(key, 0, modifiers), size);
    }
    if (int32_t key = rxvtArrowKey(letter); key != LK_NONE) {
        modifiers.control = true; // rxvt's Control-arrows
        return complete(input, length, keyInput(key, 0, modifiers), size);
    }
    const int32_t key = letterKey(letter);
    return complete(input, length, key == LK_NONE ? ignoredInput() : keyInput(key, 0, modifiers), size);
}

TerminalParse parseEscape(std::string_view bytes, bool noMoreComing, TerminalInput *input, size_t *length) {
    if (bytes.size() < 2) {
        return noMoreComing ? complete(input, length, keyInput(LK_ESCAPE, 0), 1) : TerminalParse::incomplete;
    }
    switch (bytes[1]) {
    case '[':
        return parseControlSequence(bytes, noMoreComing, input, length);
    case 'O':
        return parseSingleShift(bytes, noMoreComing, input, length);
    case '\r': {
        // Alt-Enter, which the window takes for full screen.
        const ModifierState alt{.shift = false, .control = false, .alt = true, .capsLock = false};
        return complete(input, length, keyInput(LK_ENTER, 0, alt), 2);
    }
    default:
        // Escape followed by anything else is the Escape key, then that.
        return complete(input, length, keyInput(LK_ESCAPE, 0), 1);
    }
}

// A character of two to four UTF-8 bytes; the window's keys carry Latin-1.
TerminalParse parseUtf8(std::string_view bytes, bool noMoreComing, TerminalInput *input, size_t *length) {
    const uint8_t lead = (uint8_t) bytes[0];
    size_t size;
    uint32_t codePoint;
    if (lead >= 0xc2 && lead <= 0xdf) {
        size = 2;
        codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        size = 3;
        codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        size = 4;
        codePoint = lead & 0x07;
    } else {
        return complete(input, length, ignoredInput(), 1);
    }
    for (size_t i = 1; i < size; i++) {
        if (i >= bytes.size()) {
            return noMoreComing ? complete(input, length, ignoredInput(), i) : TerminalParse::incomplete;
        }
        const uint8_t next = (uint8_t) bytes[i];
        if ((next & 0xc0) != 0x80) {
            return complete(input, length, ignoredInput(), i); // a broken character
        }
        codePoint = codePoint << 6 | (next & 0x3f);
    }
    return complete(input, length, codePoint <= 0xff ? characterInput((unsigned char) codePoint) : ignoredInput(),
                    size);
}

} // namespace

TerminalParse parseTerminalInput(std::string_view bytes, bool noMoreComing, TerminalInput *input,
                                 size_t *length) {
    const uint8_t first = (uint8_t) bytes[0];
    if (first == ESC) {
        return parseEscape(bytes, noMoreComing, input, length);
    }
    if (first == 0x7f || first == 0x08) {
        return complete(input, length, keyInput(LK_BACKSPACE, 0), 1);
    }
    if (first == '\t') {
        return complete(input, length, keyInput(LK_TAB, 0), 1);
    }
    if (first == '\r') {
        return complete(input, length, keyInput(LK_ENTER, 0), 1);
    }
    if (first >= 1 && first <= 26) {
        // Control and a letter (Control-J is the line feed).
        const ModifierState control{.shift = false, .control = true, .alt = false, .capsLock = false};
        return complete(input, length, keyInput(LK_CHAR, (char) ('a' + first - 1), control), 1);
    }
    if (first < 0x20) {
        return complete(input, length, ignoredInput(), 1);
    }
    if (first < 0x80) {
        return complete(input, length, characterInput(first), 1);
    }
    return parseUtf8(bytes, noMoreComing, input, length);
}

bool terminalKeyEvent(TerminalInput input, bool textInput, InputEvent *event) {
    if (input.kind != TerminalInputKind::key) {
        return false;
    }
    rewriteKey(&input.key, textInput, input.modifiers);
    return decideKeystroke(input.key, textInput, FONT_SIZE_STAND_IN, input.modifiers, event)
        == KeystrokeAction::deliverEvent;
}
