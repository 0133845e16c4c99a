// Colour escapes for the tests of text: an escape made as the game makes it,
// and a text read as the player sees it, escapes left out.
#pragma once

#include <string>

#include "ui/color.h"
#include "ui/messages.h"

// The four bytes of the escape that turns text `color`.
inline std::string escapeFor(const Color &color) {
    char escape[COLOR_ESCAPE_LENGTH + 1] = {};
    encodeMessageColor(escape, 0, &color);
    return std::string(escape, COLOR_ESCAPE_LENGTH);
}

// The text without its escapes; an escape cut short by the end of the text
// ends it.
inline std::string withoutEscapes(const char *text) {
    std::string plain;
    for (size_t i = 0; text[i] != '\0'; i++) {
        if (text[i] == COLOR_ESCAPE) {
            for (int k = 1; k < COLOR_ESCAPE_LENGTH && text[i + 1] != '\0'; k++) {
                i++;
            }
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}
