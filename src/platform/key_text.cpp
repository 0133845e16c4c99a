// The key-text parser.
#include "platform/key_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dimensions.h"

namespace {

struct KeyName {
    const char *name;
    int32_t key;
};

constexpr KeyName keyNames[] = {
    {"esc", KEY_ESCAPE}, {"ret", KEY_RETURN}, {"enter", KEY_ENTER}, {"tab", KEY_TAB},
    {"del", KEY_DELETE}, {"up", KEY_UP},      {"down", KEY_DOWN},   {"left", KEY_LEFT},
    {"right", KEY_RIGHT},
};

InputEvent keyEvent(int32_t key, bool control, bool shift) {
    return InputEvent{.eventType = EVENT_KEY, .param1 = key, .param2 = 0,
                      .controlKey = control, .shiftKey = shift};
}

InputEvent mouseEvent(int32_t eventType, int32_t x, int32_t y, bool control, bool shift) {
    return InputEvent{.eventType = eventType, .param1 = x, .param2 = y,
                      .controlKey = control, .shiftKey = shift};
}

bool fail(std::string *error, const std::string &what, const char *start, size_t length) {
    if (error != nullptr) {
        *error = what + " \"" + std::string(start, length) + "\"";
    }
    return false;
}

// Reads a whole non-negative number below `limit` at *p, moving past it.
bool readCoordinate(const char **p, int32_t limit, int32_t *value) {
    if (!isdigit((unsigned char) **p)) {
        return false;
    }
    long number = 0;
    while (isdigit((unsigned char) **p)) {
        number = number * 10 + (**p - '0');
        if (number >= limit) {
            return false;
        }
        (*p)++;
    }
    *value = (int32_t) number;
    return true;
}

// A click: "click X Y" or "rclick X Y", with the modifiers held.
bool parseClick(const char *inside, size_t length, bool control, bool shift, std::vector<InputEvent> *events) {
    const bool right = inside[0] == 'r';
    const char *p = inside + (right ? 6 : 5);
    const char *end = inside + length;
    int32_t x = 0;
    int32_t y = 0;
    if (*p++ != ' ' || !readCoordinate(&p, SCREEN_WIDTH, &x) || *p++ != ' '
        || !readCoordinate(&p, SCREEN_HEIGHT, &y) || p != end) {
        return false;
    }
    events->push_back(mouseEvent(right ? EVENT_RIGHT_MOUSE_DOWN : EVENT_MOUSE_DOWN, x, y, control, shift));
    events->push_back(mouseEvent(right ? EVENT_RIGHT_MOUSE_UP : EVENT_MOUSE_UP, x, y, control, shift));
    return true;
}

bool startsClick(const char *inside, size_t length) {
    return (length > 5 && strncmp(inside, "click ", 6) == 0) || (length > 6 && strncmp(inside, "rclick ", 7) == 0);
}

// A named key or a click, or a character, named key or click after C- and
// S- prefixes. Returns 0 when understood, else the mistake.
const char *parseBraced(const char *inside, size_t length, std::vector<InputEvent> *events) {
    bool control = false;
    bool shift = false;
    bool prefixed = false;
    while (length > 2 && inside[1] == '-' && (inside[0] == 'C' || inside[0] == 'S')) {
        (inside[0] == 'C' ? control : shift) = true;
        prefixed = true;
        inside += 2;
        length -= 2;
    }
    if (startsClick(inside, length)) {
        return parseClick(inside, length, control, shift, events) ? nullptr : "bad click (columns 0-99, rows 0-33)";
    }
    if (prefixed && length == 1) {
        int32_t key = (unsigned char) inside[0];
        if (shift && key >= 'a' && key <= 'z') {
            key += 'A' - 'a'; // Shift delivers the capital, as the window does
        }
        events->push_back(keyEvent(key, control, shift));
        return nullptr;
    }
    for (const KeyName &keyName : keyNames) {
        if (strlen(keyName.name) == length && strncmp(keyName.name, inside, length) == 0) {
            events->push_back(keyEvent(keyName.key, control, shift));
            return nullptr;
        }
    }
    return "unknown key name";
}

} // namespace

bool parseKeyText(std::string_view keyText, std::vector<InputEvent> *events, std::string *error) {
    // As C text a NUL would quietly end the keys; it is no key.
    if (const size_t nul = keyText.find('\0'); nul != std::string_view::npos) {
        if (error != nullptr) {
            *error = "a NUL byte at byte " + std::to_string(nul + 1);
        }
        return false;
    }
    const std::string whole(keyText);
    const char *text = whole.c_str();
    std::vector<InputEvent> parsed;
    for (const char *p = text; *p != '\0';) {
        if (*p != '{') {
            parsed.push_back(keyEvent((unsigned char) *p, false, false));
            p++;
            continue;
        }
        if (p[1] == '{') {
            parsed.push_back(keyEvent('{', false, false));
            p += 2;
            continue;
        }
        // The name runs to the next closing brace; a brace right after a
        // modifier prefix is the key itself, as in {C-}}.
        const char *inside = p + 1;
        const char *close = inside;
        while (*close != '\0' && *close != '}') {
            close++;
        }
        if (*close == '}' && close[1] == '}' && close - inside >= 2 && close[-1] == '-') {
            close++;
        }
        if (*close != '}') {
            return fail(error, "unterminated key name", p, strlen(p));
        }
        const size_t length = (size_t) (close - inside);
        if (const char *mistake = parseBraced(inside, length, &parsed)) {
            return fail(error, mistake, p, length + 2);
        }
        p = close + 1;
    }
    events->insert(events->end(), parsed.begin(), parsed.end());
    return true;
}
