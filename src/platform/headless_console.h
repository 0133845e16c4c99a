// A console without a window, for tests and quelmo-batch: input comes from a
// queue of scripted events, and the cells it is sent are kept so the screen can
// be read back as text. When the queue runs dry it behaves as a closed window:
// the game is told to quit and Escape is delivered, so every input loop unwinds.
// The window counts as closed from the moment the last queued event is taken
// (or a wait finds nothing queued) until more events are queued, so a pause in
// between reports input waiting, as a pause of the real window does once it
// has been closed: multi-turn commands stop there and the game ends at its
// next wait. A console with nothing queued yet is open and its pauses see no
// input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

extern const ConsoleOperations headlessConsole;

// One screen cell as last plotted.
struct HeadlessCell {
    uint16_t character;   // 0 until something is plotted there
    int16_t foreColor[3]; // red, green, blue, 0-100
    int16_t backColor[3];
};

// Back to the start: no queued input, a blank screen, no modifiers held, no remappings.
void resetHeadlessConsole();

void queueHeadlessEvent(const InputEvent &event);
// Queues the events of key text (platform/key_text.h); false with `error` set
// when the text is malformed, queueing nothing.
bool queueHeadlessKeys(std::string_view keyText, std::string *error);
size_t headlessEventsQueued();
// How many times the queue ran dry and a closed window was reported.
int headlessWindowClosings();
// Whether the window counts as closed now (the queue has run dry).
bool headlessWindowClosed();

// The modifiers reported by modifierHeld: those of the event last delivered,
// or what a test sets here (until the next event is delivered).
void holdHeadlessModifiers(bool shift, bool control);

const HeadlessCell &headlessCell(int16_t x, int16_t y);
// The screen as 34 lines of UTF-8 text, trailing blanks trimmed; cells never
// plotted and control codes read as blanks.
std::vector<std::string> headlessScreenLines();
std::string headlessScreenText(); // the same lines joined, each ended by '\n'

// The key pairs registered through the console's remap operation, in order.
const std::vector<std::pair<std::string, std::string>> &headlessRemappings();

// The UTF-8 encoding of one code point (used for the screen text).
void appendUtf8(std::string *text, uint32_t codePoint);
