// The headless console: six operations over a scripted event queue and a
// kept screen.
#include "platform/headless_console.h"

#include <deque>

#include "platform/key_text.h"
#include "shell/junction.h"
#include "ui/display_buffer.h"

namespace {

// Serves the console operations from one shared state record instead of a window. Events enter
// through queueHeadlessEvent or queueHeadlessKeys and leave one at a time through
// headlessNextKeyOrMouseEvent, while plotted cells land in a grid that headlessScreenLines turns
// into text. The closed flag ties the two ends of the queue together: taking the last event or
// waiting on an empty queue sets it, queueing clears it, and a pause reports it as waiting input.
// The state outlives a run, so a caller who needs a fresh start must call resetHeadlessConsole
// first.
struct HeadlessState {
    std::deque<InputEvent> queue;
    HeadlessCell screen[SCREEN_WIDTH][SCREEN_HEIGHT];
    bool shiftHeld;
    bool controlHeld;
    int windowClosings;
    bool windowClosed; // the queue ran dry and nothing was queued since
    std::vector<std::pair<std::string, std::string>> remappings;
};

// Static storage starts zeroed, so before any reset the window already counts as open and each
// cell reads as blank.
HeadlessState headless;

void headlessGameLoop() {
    rogueMain();
}

// Input is waiting when an event is queued, or when the window is closed:
// the next wait reports the close.
bool headlessPauseForMilliseconds(int16_t) {
    return !headless.queue.empty() || headless.windowClosed;
}

void headlessNextKeyOrMouseEvent(InputEvent *returnEvent, bool, bool) {
    commitDraws(); // so the kept screen is what a player would see now
    applyNoMenuToPendingGame();
    if (headless.queue.empty()) {
        // Counts each wait that finds the queue empty, not just the first: two such waits in a row
        // add 2.
        headless.windowClosings++; // the queue ran dry: a closed window
        headless.windowClosed = true;
        reportWindowClosed(returnEvent);
    } else {
        *returnEvent = headless.queue.front();
        headless.queue.pop_front();
        // With two events queued, taking the first leaves the flag false and taking the second
        // sets it, while windowClosings stays as it was until another wait finds nothing.
        headless.windowClosed = headless.queue.empty(); // the last scripted event
    }
    // Done after both branches, so a reported close also replaces what holdHeadlessModifiers set.
    headless.shiftHeld = returnEvent->shiftKey;
    headless.controlHeld = returnEvent->controlKey;
}

void headlessPlotChar(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                      int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
                      int16_t backRed, int16_t backGreen, int16_t backBlue) {
    // A plot outside the grid is dropped; without this check it would write past the array.
    if (xLoc < 0 || xLoc >= SCREEN_WIDTH || yLoc < 0 || yLoc >= SCREEN_HEIGHT) {
        return;
    }
    headless.screen[xLoc][yLoc] = HeadlessCell{
        .character = inputChar,
        .foreColor = {foreRed, foreGreen, foreBlue},
        .backColor = {backRed, backGreen, backBlue},
    };
}

void headlessRemap(const char *inputKey, const char *outputKey) {
    // Both texts are copied into strings, so the caller's pointers need not outlive the call; a
    // repeated pair is kept twice.
    headless.remappings.emplace_back(inputKey, outputKey);
}

bool headlessModifierHeld(int modifier) {
    if (modifier == 0) {
        return headless.shiftHeld;
    }
    if (modifier == 1) {
        return headless.controlHeld;
    }
    return false;
}

} // namespace

// The initialisers are matched by position, so their order must follow the members of
// ConsoleOperations.
const ConsoleOperations headlessConsole = {
    headlessGameLoop,
    headlessPauseForMilliseconds,
    headlessNextKeyOrMouseEvent,
    headlessPlotChar,
    headlessRemap,
    headlessModifierHeld,
};

void resetHeadlessConsole() {
    headless.queue.clear();
    for (auto &column : headless.screen) {
        for (HeadlessCell &cell : column) {
            cell = HeadlessCell{};
        }
    }
    headless.shiftHeld = false;
    headless.controlHeld = false;
    headless.windowClosings = 0;
    headless.windowClosed = false;
    headless.remappings.clear();
}

void queueHeadlessEvent(const InputEvent &event) {
    headless.queue.push_back(event);
    headless.windowClosed = false;
}

bool queueHeadlessKeys(std::string_view keyText, std::string *error) {
    // Parsing goes into a local list, so malformed text leaves both the queue and the closed flag
    // untouched.
    std::vector<InputEvent> events;
    if (!parseKeyText(keyText, &events, error)) {
        return false;
    }
    headless.queue.insert(headless.queue.end(), events.begin(), events.end());
    // Empty key text succeeds but queues nothing, so a closed window stays closed.
    if (!events.empty()) {
        headless.windowClosed = false;
    }
    return true;
}

size_t headlessEventsQueued() {
    return headless.queue.size();
}

int headlessWindowClosings() {
    return headless.windowClosings;
}

bool headlessWindowClosed() {
    return headless.windowClosed;
}

void holdHeadlessModifiers(bool shift, bool control) {
    headless.shiftHeld = shift;
    headless.controlHeld = control;
}

// The coordinates must lie on the screen. The reference is to the live cell, so later plots and
// resets show through it.
const HeadlessCell &headlessCell(int16_t x, int16_t y) {
    return headless.screen[x][y];
}

// The lead byte carries the top bits and each following byte six more: 0xE9 becomes 0xC3 (0xC0 |
// 3) and 0xA9 (0x80 | 0x29). Surrogate halves are not filtered here; headlessScreenLines replaces
// them beforehand.
void appendUtf8(std::string *text, uint32_t codePoint) {
    if (codePoint < 0x80) {
        text->push_back((char) codePoint);
    } else if (codePoint < 0x800) {
        text->push_back((char) (0xC0 | (codePoint >> 6)));
        text->push_back((char) (0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text->push_back((char) (0xE0 | (codePoint >> 12)));
        text->push_back((char) (0x80 | ((codePoint >> 6) & 0x3F)));
        text->push_back((char) (0x80 | (codePoint & 0x3F)));
    } else {
        text->push_back((char) (0xF0 | (codePoint >> 18)));
        text->push_back((char) (0x80 | ((codePoint >> 12) & 0x3F)));
        text->push_back((char) (0x80 | ((codePoint >> 6) & 0x3F)));
        text->push_back((char) (0x80 | (codePoint & 0x3F)));
    }
}

std::vector<std::string> headlessScreenLines() {
    std::vector<std::string> lines;
    for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
        std::string line;
        size_t lengthWithoutTrailingBlanks = 0;
        for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
            uint16_t character = headless.screen[i][j].character;
            if (character < 32 || character == 127) {
                character = ' ';
            } else if (character >= 0xD800 && character <= 0xDFFF) {
                character = '?'; // half of a surrogate pair has no UTF-8 form
            }
            appendUtf8(&line, character);
            if (character != ' ') {
                // Measured in bytes rather than columns, since a character may take up to three; a
                // cut by column could split one.
                lengthWithoutTrailingBlanks = line.size();
            }
        }
        line.resize(lengthWithoutTrailingBlanks);
        lines.push_back(line);
    }
    return lines;
}

std::string headlessScreenText() {
    std::string text;
    for (const std::string &line : headlessScreenLines()) {
        text += line;
        text += '\n';
    }
    return text;
}

const std::vector<std::pair<std::string, std::string>> &headlessRemappings() {
    return headless.remappings;
}
