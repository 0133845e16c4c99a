// The headless console with one addition: the screen a player would have
// seen at each wait for input, kept in order, so that a test can look at a
// dialog's pages or a menu's frames after the code under test has returned.
// An optional hook runs at each wait too, before the event is handed over
// (to change the world between a listing and the choice it offers).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"

namespace screenspy {

inline std::vector<std::vector<std::string>> screensAtWaits;
inline std::function<void(int wait)> atEachWait;

inline void spyNextEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    if (atEachWait) {
        atEachWait(static_cast<int>(screensAtWaits.size()));
    }
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
    screensAtWaits.push_back(headlessScreenLines()); // drawn by the wait itself
}

// The headless console, reset, with the spy in place.
inline void useScreenSpy() {
    resetHeadlessConsole();
    screensAtWaits.clear();
    atEachWait = nullptr;
    currentConsole = headlessConsole;
    currentConsole.nextKeyOrMouseEvent = spyNextEvent;
}

// Whether any line of the screen holds the text.
inline bool screenShows(const std::vector<std::string> &screen, const std::string &text) {
    for (const std::string &line : screen) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace screenspy
