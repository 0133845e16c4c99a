// Key names, the keymap, key rewriting and translation, and font sizes.
#include "platform/keyboard.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/dimensions.h"
#include "platform/font_images.h"

// Turns key readings into game events in stages: libraryKeyFromReading picks at most one press
// from a key-down and its text, rewriteKey applies Caps Lock and the keymap, and decideKeystroke
// picks a window action or fills in an event through gameKeyCodeFor. The keymap is a global chain
// that loadKeymap fills by way of the console's remap operation and rewriteKey searches. The name
// table must stay in the order of LibraryKeyCode, because a name's position is its code. The last
// functions fit the font and the full screen to the desktop.
const char *const tcodkeys[LIBRARY_KEY_NAME_COUNT + 1] = {
    "NONE", "ESCAPE", "BACKSPACE", "TAB", "ENTER", "SHIFT", "CONTROL", "ALT",
    "PAUSE", "CAPSLOCK", "PAGEUP", "PAGEDOWN", "END", "HOME", "UP", "LEFT",
    "RIGHT", "DOWN", "PRINTSCREEN", "INSERT", "DELETE", "LWIN", "RWIN", "APPS",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "KP0", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7", "KP8", "KP9",
    "KPADD", "KPSUB", "KPDIV", "KPMUL", "KPDEC", "KPENTER",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "NUMLOCK", "SCROLLLOCK", "SPACE", "CHAR",
    "",
};

KeymapEntry *keymap = nullptr;

// The match is exact, including case: "UP" gives LK_UP, while "up" gives LK_CHAR and so stands for
// the letter u.
int32_t libraryKeyCodeNamed(const char *token) {
    for (int32_t code = 0; code < LIBRARY_KEY_NAME_COUNT; code++) {
        if (std::strcmp(token, tcodkeys[code]) == 0) {
            return code;
        }
    }
    return LK_CHAR;
}

void addKeymapEntry(const char *sourceKey, const char *targetKey) {
    // The nothrow form yields a null pointer instead of an exception, which is what lets a failed
    // entry be skipped.
    KeymapEntry *entry = new (std::nothrow) KeymapEntry{};
    if (entry == nullptr) {
        return;
    }
    entry->fromKey = libraryKeyCodeNamed(sourceKey);
    // The unsigned cast keeps codes 128-255 positive, matching the comparison in rewriteKey.
    entry->fromChar = entry->fromKey == LK_CHAR ? (unsigned char)sourceKey[0] : 0;
    entry->toKey = libraryKeyCodeNamed(targetKey);
    entry->toChar = entry->toKey == LK_CHAR ? (unsigned char)targetKey[0] : 0;
    // Inserting at the head makes a later pair for the same key win over an earlier one.
    entry->next = keymap;
    keymap = entry;
}

void freeKeymap() {
    while (keymap != nullptr) {
        // The link must be read before the entry is deleted. The loop leaves the head null, so the
        // chain can be filled again afterwards.
        KeymapEntry *next = keymap->next;
        delete keymap;
        keymap = next;
    }
}

// Splits one chunk of the file at white space and registers its first two
// tokens, unless there are fewer than two or the first is a comment.
static void remapFromLine(char *line) {
    const char *delimiters = " \t\r\n\v\f";
    char *save = nullptr;
    char *source = strtok_r(line, delimiters, &save);
    char *target = source == nullptr ? nullptr : strtok_r(nullptr, delimiters, &save);
    // Only a # that opens the first token marks a comment, so # cannot be a source key but can be
    // a target. Tokens after the second are ignored: "a b c" maps a to b.
    if (target == nullptr || source[0] == '#') {
        return;
    }
    // Going through the current console lets each console treat the pair its own way; the headless
    // one merely records it.
    currentConsole.remap(source, target);
}

void loadKeymap() {
    FILE *file = std::fopen("keymap", "r");
    if (file == nullptr) {
        return;
    }
    char chunk[512]; // a longer line is read as several chunks of 511 characters
    while (std::fgets(chunk, sizeof chunk, file) != nullptr) {
        remapFromLine(chunk);
    }
    std::fclose(file);
}

// A character as the library reports it: digits are keys of their own.
static LibraryKey characterKey(char character) {
    // '7' becomes LK_0 + 7, which is LK_7, the same code the keymap token "7" names. A digit is
    // therefore remapped by key code, even during text input.
    if (character >= '0' && character <= '9') {
        return LibraryKey{.keyCode = LK_0 + (character - '0'), .character = character, .pressed = true};
    }
    return LibraryKey{.keyCode = LK_CHAR, .character = character, .pressed = true};
}

// For a plain "a" the key-down yields nothing and the text yields the key. For Enter, or "a" with
// Control, the key-down yields the key and any text that follows it is dropped.
bool libraryKeyFromReading(const KeyboardReading &reading, KeyPairing *pairing, LibraryKey *key) {
    if (reading.isText) {
        // Read before the pairing is cleared below. The mark covers a single text, so a second
        // text without a new key-down is taken as a key.
        const bool drop = pairing->textBelongsToLastKey && pairing->dropThatText;
        *pairing = KeyPairing{};
        if (drop || reading.character == 0) {
            return false;
        }
        *key = characterKey(reading.character);
        return true;
    }
    const bool printable = reading.keyCode == LK_CHAR;
    const bool deliverNow = !reading.staleRepeat && (!printable || reading.controlHeld);
    // The text of a printable key without Control is the key; any other text
    // that follows a key-down is a duplicate of it.
    const bool textIsTheKey = printable && !reading.controlHeld && !reading.staleRepeat;
    *pairing = KeyPairing{.textBelongsToLastKey = true, .dropThatText = !textIsTheKey};
    // The pairing is already updated here, so a stale repeat or an unnamed key also has its
    // following text dropped.
    if (!deliverNow || reading.keyCode == LK_NONE || (printable && reading.character == 0)) {
        return false;
    }
    *key = printable ? characterKey(reading.character)
                     : LibraryKey{.keyCode = reading.keyCode, .character = 0, .pressed = true};
    return true;
}

void rewriteKey(LibraryKey *key, bool textInput, const ModifierState &modifiers) {
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // signed char can hold.
    if (key->keyCode == LK_CHAR && modifiers.capsLock && !modifiers.shift) {
        key->character = (char)std::tolower((unsigned char)key->character);
    }
    for (const KeymapEntry *entry = keymap; entry != nullptr; entry = entry->next) {
        if (entry->fromKey != key->keyCode) {
            continue;
        }
        // Without the cast a character above 127 could be negative and never equal fromChar, which
        // is stored as 0-255.
        if (entry->fromKey == LK_CHAR
            && (textInput || entry->fromChar != (unsigned char)key->character)) {
            continue;
        }
        // The search ends at the first match and the result is not looked up again: with a to b
        // and b to c registered, a becomes b.
        key->keyCode = entry->toKey;
        key->character = (char)entry->toChar;
        return;
    }
}

int32_t gameKeyCodeFor(const LibraryKey &key, bool shiftHeld) {
    switch (key.keyCode) {
    case LK_CHAR: {
        char character = key.character;
        // Needed for keys taken from their key-down, whose character is unshifted: Control with
        // Shift and q arrives as 'q' and leaves as 'Q'.
        if (shiftHeld && character >= 'a' && character <= 'z') {
            character = (char)(character - 'a' + 'A');
        }
        // The library's character is signed: codes 128-255 arrive as the top
        // of the 16-bit range, as the game has always received them.
        return (uint16_t)(int16_t)(signed char)character;
    }
    case LK_0: case LK_1: case LK_2: case LK_3: case LK_4:
    case LK_5: case LK_6: case LK_7: case LK_8: case LK_9:
        return '0' + (key.keyCode - LK_0);
    case LK_KP0: case LK_KP1: case LK_KP2: case LK_KP3: case LK_KP4:
    case LK_KP5: case LK_KP6: case LK_KP7: case LK_KP8: case LK_KP9:
        // Keypad digits give the same codes as the main row: LK_KP4 becomes '0' + 4, which is '4'.
        return '0' + (key.keyCode - LK_KP0);
    case LK_SPACE: return ' ';
    case LK_ESCAPE: return KEY_ESCAPE;
    case LK_BACKSPACE: return KEY_DELETE;
    case LK_TAB: return KEY_TAB;
    case LK_ENTER: return KEY_RETURN;
    case LK_KPENTER: return KEY_ENTER;
    case LK_UP: return KEY_UP;
    case LK_DOWN: return KEY_DOWN;
    case LK_LEFT: return KEY_LEFT;
    case LK_RIGHT: return KEY_RIGHT;
    // Character codes cannot collide with -1, because the unsigned 16-bit cast above keeps them
    // from being negative.
    default: return -1;
    }
}

KeystrokeAction decideKeystroke(const LibraryKey &key, bool textInput, int16_t fontSize,
                                const ModifierState &modifiers, InputEvent *event) {
    const bool isChar = key.keyCode == LK_CHAR;
    if (key.keyCode == LK_PRINTSCREEN) {
        return KeystrokeAction::saveScreenshot;
    }
    // Enter without Alt goes on to the translation below and reaches the game as a key.
    if (key.keyCode == LK_F12
        || ((key.keyCode == LK_ENTER || key.keyCode == LK_KPENTER) && modifiers.alt)) {
        return KeystrokeAction::toggleFullScreen;
    }
    const bool enlargeKey = key.keyCode == LK_PAGEUP
        || (!textInput && isChar && (key.character == '+' || key.character == '='));
    // At size 13 Page Up is used up with no effect, while + or = fails this test and goes to the
    // game as an ordinary key.
    if (enlargeKey && (fontSize < LARGEST_FONT_SIZE || key.keyCode == LK_PAGEUP)) {
        return fontSize < LARGEST_FONT_SIZE ? KeystrokeAction::enlargeFont : KeystrokeAction::none;
    }
    const bool shrinkKey = key.keyCode == LK_PAGEDOWN
        || (!textInput && isChar && key.character == '-');
    // The mirror case at size 1: Page Down does nothing and - is delivered to the game.
    if (shrinkKey && (fontSize > SMALLEST_FONT_SIZE || key.keyCode == LK_PAGEDOWN)) {
        return fontSize > SMALLEST_FONT_SIZE ? KeystrokeAction::shrinkFont : KeystrokeAction::none;
    }
    const int32_t code = gameKeyCodeFor(key, modifiers.shift);
    if (code < 0) {
        return KeystrokeAction::none;
    }
    *event = InputEvent{
        .eventType = EVENT_KEY,
        .param1 = code,
        .param2 = 0,
        .controlKey = modifiers.control,
        .shiftKey = modifiers.shift,
    };
    return KeystrokeAction::deliverEvent;
}

int16_t chooseFontSize(int16_t requestedSize, int32_t desktopWidth, int32_t desktopHeight) {
    if (requestedSize >= SMALLEST_FONT_SIZE && requestedSize <= LARGEST_FONT_SIZE) {
        return requestedSize;
    }
    // Searching downwards makes the first fit the largest. On a 1920 x 1080 desktop a cell may be
    // at most 19 wide (1900 < 1914) and 30 high (1020 < 1032). Size 1 is not tested, being the
    // fallback even when it does not fit.
    for (int16_t size = LARGEST_FONT_SIZE; size >= 2; size--) {
        if (SCREEN_WIDTH * fontCellWidth(size) < desktopWidth - 6
            && SCREEN_HEIGHT * fontCellHeight(size) < desktopHeight - 48) {
            return size;
        }
    }
    return SMALLEST_FONT_SIZE;
}

bool fullScreenFits(int cellWidth, int cellHeight, int32_t desktopWidth, int32_t desktopHeight) {
    // No frame margin is taken off and an exact fit counts, so 1080 rows of pixels allow cells 31
    // high (1054).
    return SCREEN_WIDTH * cellWidth <= desktopWidth
        && SCREEN_HEIGHT * cellHeight <= desktopHeight;
}
