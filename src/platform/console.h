// The game's only view of the platform: the input event, the key codes it
// carries, and the table of six console operations in `currentConsole`.
// Everything outside src/platform reaches the screen and the input through the
// thin wrappers declared here and never learns which console is in use.
#pragma once

#include <cstdint>

enum EventTypes : int32_t {
    EVENT_KEY = 0,
    EVENT_MOUSE_UP = 1,           // left button released
    EVENT_MOUSE_DOWN = 2,         // left button pressed
    EVENT_RIGHT_MOUSE_DOWN = 3,
    EVENT_RIGHT_MOUSE_UP = 4,
    EVENT_MOUSE_ENTERED_CELL = 5, // pointer moved to another cell
    RNG_CHECK = 6,                // exists only inside recordings
    SAVED_GAME_LOADED = 7,        // exists only inside recordings
    EVENT_ERROR = 9,              // stored before asking, so an unfilled event is recognisable
};

// Key codes delivered in param1 of an EVENT_KEY event. Printable characters
// and digits (main row and keypad alike) arrive as their character codes.
constexpr int32_t KEY_ESCAPE = 27;
constexpr int32_t KEY_DELETE = 127; // Backspace
constexpr int32_t KEY_TAB = 9;
constexpr int32_t KEY_RETURN = 13;
constexpr int32_t KEY_ENTER = 10;   // keypad Enter
constexpr int32_t KEY_UP = 0xF700;
constexpr int32_t KEY_DOWN = 0xF701;
constexpr int32_t KEY_LEFT = 0xF702;
constexpr int32_t KEY_RIGHT = 0xF703;

struct InputEvent {
    int32_t eventType;
    int32_t param1;  // key code, or the console column of a mouse event
    int32_t param2;  // console row of a mouse event; 0 for keys
    bool controlKey;
    bool shiftKey;
};

// The six operations, in the order of the table.
struct ConsoleOperations {
    void (*gameLoop)();
    bool (*pauseForMilliseconds)(int16_t milliseconds);
    void (*nextKeyOrMouseEvent)(InputEvent *returnEvent, bool textInput, bool colorsDance);
    void (*plotChar)(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                     int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
                     int16_t backRed, int16_t backGreen, int16_t backBlue);
    void (*remap)(const char *inputKey, const char *outputKey);
    bool (*modifierHeld)(int modifier);
};

extern ConsoleOperations currentConsole;

// False on a console without a window (a terminal), where the window's own
// keys (font size, full screen, screenshot) do nothing; the help says so.
extern bool consoleHasWindowKeys;

// Thin wrappers: the game calls the console only through these.
void plotChar(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
              int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
              int16_t backRed, int16_t backGreen, int16_t backBlue);
// Shows what was drawn, waits, and says whether input is waiting. A closed
// window counts as input waiting, so that a multi-turn command or a playback
// stops there; the next event wait reports the close.
bool pauseForMilliseconds(int16_t milliseconds);
void nextKeyOrMouseEvent(InputEvent *returnEvent, bool textInput, bool colorsDance);
bool shiftKeyIsDown();
bool controlKeyIsDown();
void pausingTimerStartsNow(); // a hook that does nothing on this platform

// Shared by the consoles' event waits. As a wait begins: with `noMenu` set, a
// pending NEXT_GAME_NONE becomes NEXT_GAME_NEW, so the title menu never shows.
void applyNoMenuToPendingGame();
// The window is gone: the game ends, the junction is told to quit, and Escape
// is handed back so that every input loop unwinds.
void reportWindowClosed(InputEvent *returnEvent);
