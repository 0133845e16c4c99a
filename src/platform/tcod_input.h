// The window system's events for the libtcod console: keys named in the
// library's terms and paired with their text, the pointer's pixel position and
// buttons, and whether the window was closed or needs presenting again.
// Used only by the tcod_*.cpp files of the window program.
#pragma once

#include "platform/keyboard.h"

struct SDL_Window;

// A key press and the modifiers that were held with it.
struct PressedKey {
    LibraryKey key;
    ModifierState modifiers;
};

// The pointer as the window events left it.
struct PointerState {
    int pixelX;
    int pixelY;
    bool leftHeld;
    bool rightHeld;
    bool leftReleased;   // since the last `takePointerState`
    bool rightReleased;
};

// Takes the pending events. Window and pointer events are always taken; key
// events only when `wantKey` is set, up to the first one that makes a key
// press, which goes into `pressed` (true is returned). Other key events wait in
// the queue for a later call.
bool pollWindowEvents(bool wantKey, PressedKey *pressed);
// The pointer now; the released flags are cleared by reading them.
PointerState takePointerState();
bool windowCloseRequested();
// True once after the window was uncovered or resized and must be drawn again.
bool takeWindowNeedsPresent();
// The application is active unless its window is minimised or hidden.
bool applicationIsActive(SDL_Window *window);
// Either Shift (modifier 0) or either Control key (modifier 1) is down.
bool modifier_held(int modifier);
