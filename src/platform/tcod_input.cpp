// Window-system events for the libtcod console, read with SDL2.
#include "platform/tcod_input.h"

#include <SDL.h>

#include <array>

namespace {

// Kept between polls because a key-down and its text arrive as separate SDL events;
// libraryKeyFromReading gets its address with every reading.
KeyPairing keyPairing = {};
// SDL text events carry no modifiers, so a press completed by text takes those of the latest
// key-down.
ModifierState lastKeyDownModifiers = {};
// Position and held buttons last until another event changes them; the released flags pile up
// until takePointerState clears them.
PointerState pointer = {};
// Nothing here sets this back to false, so a close seen during a pause is still there for the
// event wait that follows.
bool closeRequested = false;
bool needsPresent = false;

// The click that brings the window to the front is for the desktop, not for
// the game: a press that follows the window's getting focus at once is
// swallowed together with its release.
constexpr uint32_t FOCUS_CLICK_MS = 150;
// Set by a focus gain and used up by the next press of any button, however late that press comes.
bool focusJustGained = false;
uint32_t focusGainedAt = 0;
// SDL button whose release is still to be dropped; 0 means none, as SDL numbers buttons from 1.
uint8_t swallowedButton = 0;

// Changes state as well as answering, so call it exactly once per press. With focus gained at
// 1000, a press at 1150 is swallowed and one at 1151 reaches the game.
bool isFocusClick(const SDL_MouseButtonEvent &button) {
    // Both times are unsigned milliseconds, so the difference stays right when the SDL clock wraps
    // round.
    const bool focusClick = focusJustGained && button.timestamp - focusGainedAt <= FOCUS_CLICK_MS;
    focusJustGained = false;
    if (focusClick) {
        swallowedButton = button.button;
    }
    return focusClick;
}

ModifierState modifiersFrom(uint16_t keyModifiers) {
    return ModifierState{
        .shift = (keyModifiers & KMOD_SHIFT) != 0,
        .control = (keyModifiers & KMOD_CTRL) != 0,
        .alt = (keyModifiers & KMOD_ALT) != 0,
        .capsLock = (keyModifiers & KMOD_CAPS) != 0,
    };
}

// The keypad is named by position, so that its digits stay digits whether or
// not Num Lock is on.
int32_t keypadKeyCode(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_KP_0: return LK_KP0;
    case SDL_SCANCODE_KP_1: return LK_KP1;
    case SDL_SCANCODE_KP_2: return LK_KP2;
    case SDL_SCANCODE_KP_3: return LK_KP3;
    case SDL_SCANCODE_KP_4: return LK_KP4;
    case SDL_SCANCODE_KP_5: return LK_KP5;
    case SDL_SCANCODE_KP_6: return LK_KP6;
    case SDL_SCANCODE_KP_7: return LK_KP7;
    case SDL_SCANCODE_KP_8: return LK_KP8;
    case SDL_SCANCODE_KP_9: return LK_KP9;
    case SDL_SCANCODE_KP_PLUS: return LK_KPADD;
    case SDL_SCANCODE_KP_MINUS: return LK_KPSUB;
    case SDL_SCANCODE_KP_DIVIDE: return LK_KPDIV;
    case SDL_SCANCODE_KP_MULTIPLY: return LK_KPMUL;
    case SDL_SCANCODE_KP_PERIOD: return LK_KPDEC;
    case SDL_SCANCODE_KP_ENTER: return LK_KPENTER;
    default: return LK_NONE;
    }
}

// Goes by keycode, so it follows the keyboard layout. Left and right Shift, Control and Alt each
// fold into one code. LK_NONE leaves the key to the character ranges in readingFromKeyDown.
int32_t namedKeyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: return LK_ESCAPE;
    case SDLK_BACKSPACE: return LK_BACKSPACE;
    case SDLK_TAB: return LK_TAB;
    case SDLK_RETURN: return LK_ENTER;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return LK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return LK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return LK_ALT;
    case SDLK_PAUSE: return LK_PAUSE;
    case SDLK_CAPSLOCK: return LK_CAPSLOCK;
    case SDLK_PAGEUP: return LK_PAGEUP;
    case SDLK_PAGEDOWN: return LK_PAGEDOWN;
    case SDLK_END: return LK_END;
    case SDLK_HOME: return LK_HOME;
    case SDLK_UP: return LK_UP;
    case SDLK_LEFT: return LK_LEFT;
    case SDLK_RIGHT: return LK_RIGHT;
    case SDLK_DOWN: return LK_DOWN;
    case SDLK_PRINTSCREEN: return LK_PRINTSCREEN;
    case SDLK_INSERT: return LK_INSERT;
    case SDLK_DELETE: return LK_DELETE;
    case SDLK_LGUI: return LK_LWIN;
    case SDLK_RGUI: return LK_RWIN;
    case SDLK_APPLICATION: return LK_APPS;
    case SDLK_F1: return LK_F1;
    case SDLK_F2: return LK_F2;
    case SDLK_F3: return LK_F3;
    case SDLK_F4: return LK_F4;
    case SDLK_F5: return LK_F5;
    case SDLK_F6: return LK_F6;
    case SDLK_F7: return LK_F7;
    case SDLK_F8: return LK_F8;
    case SDLK_F9: return LK_F9;
    case SDLK_F10: return LK_F10;
    case SDLK_F11: return LK_F11;
    case SDLK_F12: return LK_F12;
    case SDLK_NUMLOCKCLEAR: return LK_NUMLOCK;
    case SDLK_SCROLLLOCK: return LK_SCROLLLOCK;
    // Space must be named here, because the character range in readingFromKeyDown starts above 32;
    // Delete, code 127, is likewise left out there.
    case SDLK_SPACE: return LK_SPACE;
    default: return LK_NONE;
    }
}

// A key-down made by key repeat is stale when the same key was released or
// repeated again later in the queue: the game would lag behind the keyboard.
bool isStaleRepeat(const SDL_KeyboardEvent &keyEvent) {
    if (!keyEvent.repeat) {
        return false;
    }
    std::array<SDL_Event, 64> queued;
    // Peeking leaves the queue as it was. The event being judged has already been taken off, so
    // any match is a later one. An SDL error gives -1, the loop does not run, and the repeat
    // counts as fresh.
    const int count = SDL_PeepEvents(queued.data(), (int)queued.size(), SDL_PEEKEVENT,
                                     SDL_KEYDOWN, SDL_KEYUP);
    for (int i = 0; i < count; i++) {
        if (queued[i].key.keysym.scancode == keyEvent.keysym.scancode) {
            return true;
        }
    }
    return false;
}

KeyboardReading readingFromKeyDown(const SDL_KeyboardEvent &keyEvent) {
    const SDL_Keysym &keysym = keyEvent.keysym;
    // The keypad is tried first, by position; the keycode decides only when that finds nothing.
    int32_t keyCode = keypadKeyCode(keysym.scancode);
    char character = 0;
    if (keyCode == LK_NONE) {
        keyCode = namedKeyCode(keysym.sym);
    }
    // Printable Latin-1 keycodes are their own character: the A key gives 97, stored as 'a'.
    if (keyCode == LK_NONE && keysym.sym > 32 && keysym.sym <= 255 && keysym.sym != 127) {
        keyCode = LK_CHAR;
        character = (char)keysym.sym;
    } else if (keyCode == LK_NONE && keysym.sym > 255 && (keysym.sym & SDLK_SCANCODE_MASK) == 0) {
        // Keycodes with the scancode bit set stand for keys without a character, so they do not
        // get here and stay LK_NONE unless named above.
        keyCode = LK_CHAR; // a character beyond Latin-1: only its text can tell
    }
    return KeyboardReading{
        .isText = false,
        .keyCode = keyCode,
        .character = character,
        .staleRepeat = isStaleRepeat(keyEvent),
        .controlHeld = (keysym.mod & KMOD_CTRL) != 0,
    };
}

// The first character of a piece of UTF-8 text, if it lies within Latin-1.
char latin1CharacterOf(const char *text) {
    const unsigned char first = (unsigned char)text[0];
    if (first < 0x80) {
        return (char)first;
    }
    // Safe to read even for one-byte text: the first byte is not zero here, so this is at worst
    // the terminator.
    const unsigned char second = (unsigned char)text[1];
    if ((first == 0xC2 || first == 0xC3) && (second & 0xC0) == 0x80) {
        // For é the bytes C3 A9 give 3 << 6 = C0, joined with 29 to make E9. Lead bytes C2 and C3
        // cover exactly 80 to FF.
        return (char)(((first & 0x1F) << 6) | (second & 0x3F));
    }
    return 0;
}

void notePointerButton(const SDL_MouseButtonEvent &button, bool down) {
    pointer.pixelX = button.x;
    pointer.pixelY = button.y;
    if (button.button == SDL_BUTTON_LEFT) {
        pointer.leftHeld = down;
        // Or-ed in, so a press and release that both fall between two readings still show as a
        // release, and a later press does not erase it.
        pointer.leftReleased |= !down;
    } else if (button.button == SDL_BUTTON_RIGHT) {
        pointer.rightHeld = down;
        pointer.rightReleased |= !down;
    }
}

// Takes a window or pointer event; false for keyboard events.
bool takeWindowEvent(const SDL_Event &event) {
    switch (event.type) {
    case SDL_QUIT:
        closeRequested = true;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focusJustGained = true;
            focusGainedAt = event.window.timestamp;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED
                   || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED
                   || event.window.event == SDL_WINDOWEVENT_RESTORED) {
            needsPresent = true;
        }
        return true;
    case SDL_MOUSEMOTION:
        pointer.pixelX = event.motion.x;
        pointer.pixelY = event.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (!isFocusClick(event.button)) {
            notePointerButton(event.button, true);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        // Only the release matching the swallowed press is dropped; otherwise the game would see a
        // release without its press.
        if (swallowedButton != 0 && event.button.button == swallowedButton) {
            swallowedButton = 0;
        } else {
            notePointerButton(event.button, false);
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return false;
    default:
        return true; // nothing the game needs
    }
}

// Takes every pending event outside the keyboard range, leaving keys queued.
void takeWindowEventsOnly() {
    SDL_Event event;
    // SDL numbers its keyboard and text events between SDL_KEYDOWN and SDL_MOUSEMOTION, so taking
    // the ranges on either side leaves them queued in order.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_KEYDOWN - 1) > 0) {
        takeWindowEvent(event);
    }
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_LASTEVENT) > 0) {
        takeWindowEvent(event);
    }
}

} // namespace

bool pollWindowEvents(bool wantKey, PressedKey *pressed) {
    // SDL_PeepEvents does not gather new input itself, so without this the branch that leaves keys
    // queued would miss fresh events.
    SDL_PumpEvents();
    if (!wantKey) {
        takeWindowEventsOnly();
        return false;
    }
    SDL_Event event;
    // Stops at the first finished press, leaving later events queued, pointer events included;
    // callers loop until false to drain the queue.
    while (SDL_PollEvent(&event)) {
        if (takeWindowEvent(event)) {
            continue;
        }
        KeyboardReading reading;
        if (event.type == SDL_KEYDOWN) {
            reading = readingFromKeyDown(event.key);
            // Stored before pairing, so a press made from this key-down, or from the text after
            // it, gets these modifiers.
            lastKeyDownModifiers = modifiersFrom(event.key.keysym.mod);
        } else if (event.type == SDL_TEXTINPUT) {
            reading = KeyboardReading{.isText = true, .keyCode = LK_CHAR,
                                      .character = latin1CharacterOf(event.text.text),
                                      .staleRepeat = false, .controlHeld = false};
        } else {
            continue; // key releases and text still being composed
        }
        LibraryKey key;
        // A reading may yield no press yet; the loop then goes on to the next event.
        if (libraryKeyFromReading(reading, &keyPairing, &key)) {
            *pressed = PressedKey{.key = key, .modifiers = lastKeyDownModifiers};
            return true;
        }
    }
    return false;
}

PointerState takePointerState() {
    const PointerState now = pointer;
    pointer.leftReleased = false;
    pointer.rightReleased = false;
    return now;
}

bool windowCloseRequested() {
    return closeRequested;
}

// Reading clears the flag, so presentIfChanged asks this first: tested after consoleChanged, it
// could be skipped and cause a second present.
bool takeWindowNeedsPresent() {
    const bool result = needsPresent;
    needsPresent = false;
    return result;
}

// Keyboard focus plays no part: a visible window behind another still counts as active. A null
// window does not.
bool applicationIsActive(SDL_Window *window) {
    return window != nullptr
        && (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

bool modifier_held(int modifier) {
    // This is the state as of the last event pump, not the modifiers stored with a queued key
    // press.
    const Uint8 *keys = SDL_GetKeyboardState(nullptr);
    if (modifier == 0) {
        return keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
    }
    if (modifier == 1) {
        return keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
    }
    return false;
}
