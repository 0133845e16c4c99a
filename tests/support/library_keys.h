// Keys as the console library reports them, and handled as the console layer
// handles them, for the tests of key translation and of the keymap.
#pragma once

#include "platform/keyboard.h"

// A pressed key that types the character.
inline LibraryKey charKey(char character) {
    return LibraryKey{.keyCode = LK_CHAR, .character = character, .pressed = true};
}

// A pressed key known by its code alone (an arrow, the keypad, Escape).
inline LibraryKey namedKey(int32_t keyCode) {
    return LibraryKey{.keyCode = keyCode, .character = 0, .pressed = true};
}

// A key as the console layer handles it: rewritten first (the keymap, Caps
// Lock), then decided.
inline KeystrokeAction handleKey(LibraryKey key, const ModifierState &modifiers, bool textInput,
                                 int16_t fontSize, InputEvent *event) {
    rewriteKey(&key, textInput, modifiers);
    return decideKeystroke(key, textInput, fontSize, modifiers, event);
}
