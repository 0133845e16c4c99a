// Whether a scenario's game said something: the game capitalises the first
// letter of what it says, so a text is looked for as written and capitalised.
#pragma once

#include <cctype>
#include <string>

#include "support/scenario.h"

namespace testmessages {

// The text with its first letter capitalised, as the game says it.
inline std::string capitalised(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// Shown or archived, as written or capitalised.
inline bool said(const Scenario &s, const std::string &text) {
    return s.messageShown(text.c_str()) || s.messageShown(capitalised(text).c_str());
}

} // namespace testmessages
