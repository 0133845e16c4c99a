// The terminal's input bytes read as keys and mouse reports: plain and
// control characters, UTF-8, the escape sequences of xterm-like terminals
// (arrows, Home/End/Page keys, function keys, the keypad in both modes, Shift
// and Control where the terminal reports them) and xterm mouse reports (SGR
// and the older byte form). No terminal library here, so the translation can
// be tested as a table of byte sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"

// How long an Escape waits for the rest of a sequence before it counts as the
// Escape key alone.
constexpr int ESCAPE_SEQUENCE_WAIT_MS = 60;

enum class TerminalMouseButton : uint8_t { left, middle, right, none, wheel };

// One mouse report, at a terminal cell counted from 0.
struct TerminalMouseReport {
    int32_t column;
    int32_t row;
    TerminalMouseButton button; // the button pressed or released; none for a plain movement
    bool press;                 // a button went down (false: released, or moved)
    bool motion;                // the pointer moved (possibly with a button held)
    bool shift;
    bool control;
};

enum class TerminalInputKind : uint8_t {
    key,    // `key` and `modifiers` are set
    mouse,  // `mouse` is set
    ignored // a sequence the game has no use for (consumed all the same)
};

struct TerminalInput {
    TerminalInputKind kind;
    LibraryKey key;
    ModifierState modifiers;
    TerminalMouseReport mouse;
};

enum class TerminalParse : uint8_t {
    complete,   // one input read: *input and *length are set
    incomplete, // the bytes may be the start of a longer sequence: wait for more
};

// Reads the first input from the front of `bytes` (which must not be empty).
// With `noMoreComing` (the wait for the rest of a sequence is over) nothing is
// incomplete: a lone Escape is the Escape key and the bytes after it are read
// afresh, and the broken start of a character is dropped.
TerminalParse parseTerminalInput(std::string_view bytes, bool noMoreComing, TerminalInput *input,
                                 size_t *length);

// A key read from the terminal (kind key) as the game's key event, false for
// none: the keymap applies as in the window, and the window's own keys (font
// size, full screen, screenshot) give nothing, as a terminal cannot do them.
bool terminalKeyEvent(TerminalInput input, bool textInput, InputEvent *event);
