// The key-text parser.
#include "platform/key_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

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

InputEvent mouseEvent(int32_t eventType, int32_t x, int32_t y) {
    return InputEvent{.eventType = eventType, .param1 = x, .param2 = y,
                      .controlKey = false, .shiftKey = false};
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

// A click: "click X Y" or "rclick X Y" between the braces.
bool parseClick(const char *inside, size_t length, bool right, std::vector<InputEvent> *events) {
    const char *p = inside + (right ? 6 : 5);
    const char *end = inside + length;
    int32_t x = 0;
    int32_t y = 0;
    if (*p++ != ' ' || !readCoordinate(&p, SCREEN_WIDTH, &x) || *p++ != ' '
        || !readCoordinate(&p, SCREEN_HEIGHT, &y) || p != end) {
        return false;
    }
    events->push_back(mouseEvent(right ? EVENT_RIGHT_MOUSE_DOWN : EVENT_MOUSE_DOWN, x, y));
    events->push_back(mouseEvent(right ? EVENT_RIGHT_MOUSE_UP : EVENT_MOUSE_UP, x, y));
    return true;
}

// A named key, or a character or named key after C- and S- prefixes.
bool parseKey(const char *inside, size_t length, std::vector<InputEvent> *events) {
    bool control = false;
    bool shift = false;
    bool prefixed = false;
    while (length > 2 && inside[1] == '-' && (inside[0] == 'C' || inside[0] == 'S')) {
        (inside[0] == 'C' ? control : shift) = true;
        prefixed = true;
        inside += 2;
        length -= 2;
    }
    if (prefixed && length == 1) {
        int32_t key = (unsigned char) inside[0];
        if (shift && key >= 'a' && key <= 'z') {
            key += 'A' - 'a'; // Shift delivers the capital, as the window does
        }
        events->push_back(keyEvent(key, control, shift));
        return true;
    }
    for (const KeyName &keyName : keyNames) {
        if (strlen(keyName.name) == length && strncmp(keyName.name, inside, length) == 0) {
            events->push_back(keyEvent(keyName.key, control, shift));
            return true;
        }
    }
    return false;
}

} // namespace

bool parseKeyText(const char *text, std::vector<InputEvent> *events, std::string *error) {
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
        bool understood;
        if (strncmp(inside, "click", 5) == 0 && length > 5 && inside[5] == ' ') {
            understood = parseClick(inside, length, false, &parsed);
            if (!understood) {
                return fail(error, "bad click (columns 0-99, rows 0-33)", p, length + 2);
            }
        } else if (strncmp(inside, "rclick", 6) == 0 && length > 6 && inside[6] == ' ') {
            understood = parseClick(inside, length, true, &parsed);
            if (!understood) {
                return fail(error, "bad click (columns 0-99, rows 0-33)", p, length + 2);
            }
        } else if (!parseKey(inside, length, &parsed)) {
            return fail(error, "unknown key name", p, length + 2);
        }
        p = close + 1;
    }
    events->insert(events->end(), parsed.begin(), parsed.end());
    return true;
}
