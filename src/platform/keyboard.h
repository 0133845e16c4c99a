// Keyboard and window decisions of the console layer, kept free of the console
// library so they can be tested: the library's key-code names, a plain copy of
// its key record, the keymap chain and its file, key rewriting and translation
// into game key codes, and the choice of font size from the desktop.
#pragma once

#include <cstdint>

#include "platform/console.h"

// The console library's key codes, in its order (the index is the code).
enum LibraryKeyCode : int32_t {
    LK_NONE, LK_ESCAPE, LK_BACKSPACE, LK_TAB, LK_ENTER, LK_SHIFT, LK_CONTROL, LK_ALT,
    LK_PAUSE, LK_CAPSLOCK, LK_PAGEUP, LK_PAGEDOWN, LK_END, LK_HOME, LK_UP, LK_LEFT,
    LK_RIGHT, LK_DOWN, LK_PRINTSCREEN, LK_INSERT, LK_DELETE, LK_LWIN, LK_RWIN, LK_APPS,
    LK_0, LK_1, LK_2, LK_3, LK_4, LK_5, LK_6, LK_7, LK_8, LK_9,
    LK_KP0, LK_KP1, LK_KP2, LK_KP3, LK_KP4, LK_KP5, LK_KP6, LK_KP7, LK_KP8, LK_KP9,
    LK_KPADD, LK_KPSUB, LK_KPDIV, LK_KPMUL, LK_KPDEC, LK_KPENTER,
    LK_F1, LK_F2, LK_F3, LK_F4, LK_F5, LK_F6, LK_F7, LK_F8, LK_F9, LK_F10, LK_F11, LK_F12,
    LK_NUMLOCK, LK_SCROLLLOCK, LK_SPACE,
    LK_CHAR, // a character key; the character is in `LibraryKey::character`
};

constexpr int LIBRARY_KEY_NAME_COUNT = LK_CHAR + 1;
// Names of the library key codes as the keymap file spells them, indexed by
// code, followed by one empty entry that ends the list.
extern const char *const tcodkeys[LIBRARY_KEY_NAME_COUNT + 1];

// A plain copy of the library's key record: what was pressed.
struct LibraryKey {
    int32_t keyCode;  // a LibraryKeyCode; LK_NONE means no key
    char character;   // the character of an LK_CHAR or digit key, else 0
    bool pressed;     // a press (the layer handles only presses)
};

// One keyboard event of the window system, already named in the library's
// terms by the adapter. A printable key is reported twice, as a key-down and
// then as the text it typed; `libraryKeyFromReading` keeps exactly one of them.
struct KeyboardReading {
    bool isText;        // the text typed, rather than a key-down
    int32_t keyCode;    // key-down: the LibraryKeyCode, LK_CHAR for a printable key
    char character;     // key-down of a printable key: its unshifted character;
                        // text: the character typed (Latin-1)
    bool staleRepeat;   // a key-down made by key repeat whose key was released
                        // or repeated again since: acting on it would lag
    bool controlHeld;   // with Control the text of a letter never comes
};

// What the pairing remembers from the last key-down.
struct KeyPairing {
    bool textBelongsToLastKey; // the next text comes from the last key-down
    bool dropThatText;         // ... which was already delivered or dropped
};

// Turns one reading into at most one key press: named keys (and printable keys
// with Control) on their key-down, other printable keys on their text; digits
// become the digit keys. False when the reading gives no key.
bool libraryKeyFromReading(const KeyboardReading &reading, KeyPairing *pairing, LibraryKey *key);

// The modifier state read from the keyboard when a key is handled.
struct ModifierState {
    bool shift;     // either Shift key
    bool control;   // either Control key
    bool alt;       // either Alt key
    bool capsLock;  // Caps Lock is on
};

// One keymap entry; `keymap` is a chain of them, newest first.
struct KeymapEntry {
    int32_t fromKey;   // library key code to match; LK_CHAR means a character key
    int32_t toKey;     // library key code to substitute
    int32_t fromChar;  // with fromKey LK_CHAR: the character to match; else 0
    int32_t toChar;    // with toKey LK_CHAR: the character to substitute; else 0
    KeymapEntry *next;
};

extern KeymapEntry *keymap;

// The library key code named by a keymap token: its index in `tcodkeys`, or
// LK_CHAR for any other token (which then stands for its first character).
int32_t libraryKeyCodeNamed(const char *token);
// Builds the entry for one source/target pair and puts it at the head of the
// chain; an entry that cannot be allocated is skipped. This is what the
// console's `remap` operation does.
void addKeymapEntry(const char *sourceKey, const char *targetKey);
// Releases the whole chain (the game keeps it for the whole run; tests do not).
void freeKeymap();
// Reads "keymap" from the working directory, if there is one, and registers
// each line's pair through `currentConsole.remap`.
void loadKeymap();

// Caps Lock without Shift lower-cases a character key; then the newest
// matching keymap entry replaces the key. During text input, character
// remappings are ignored while named-key remappings still apply.
void rewriteKey(LibraryKey *key, bool textInput, const ModifierState &modifiers);

// What a keystroke asks of the console layer.
enum class KeystrokeAction : int8_t {
    none,              // a key that produces no event
    deliverEvent,      // the filled-in event goes to the game
    saveScreenshot,
    toggleFullScreen,
    enlargeFont,
    shrinkFont,
};

// The decision part of handling one (rewritten) key: window keys first, then
// the translation into a game key event. `event` is filled in only for
// KeystrokeAction::deliverEvent.
KeystrokeAction decideKeystroke(const LibraryKey &key, bool textInput, int16_t fontSize,
                                const ModifierState &modifiers, InputEvent *event);

// The game key code of a library key, or -1 for keys that produce no event.
int32_t gameKeyCodeFor(const LibraryKey &key, bool shiftHeld);

// Font sizes run from 1 to 13 (cell sizes in platform/font_images.h).
constexpr int16_t SMALLEST_FONT_SIZE = 1;
constexpr int16_t LARGEST_FONT_SIZE = 13;
// The size kept when `requestedSize` is 1-13, otherwise the largest size whose
// 100 x 34 console fits the desktop with room for the window frame.
int16_t chooseFontSize(int16_t requestedSize, int32_t desktopWidth, int32_t desktopHeight);
// Whether the console of the current cell size fits the desktop in full screen.
bool fullScreenFits(int cellWidth, int cellHeight, int32_t desktopWidth, int32_t desktopHeight);
