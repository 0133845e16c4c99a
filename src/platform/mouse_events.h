// The pointer side of the console layer: clicks noticed while the game
// paused, the last pointer state reported to the game, and the rules that turn
// successive pointer readings into mouse events. No library calls here: the
// adapter feeds in plain readings.
#pragma once

#include <cstdint>

#include "platform/console.h"

// One reading of the pointer, as the library reports it after a poll.
struct MouseReading {
    int32_t cellX;       // console column under the pointer
    int32_t cellY;       // console row under the pointer
    bool leftHeld;
    bool rightHeld;
    bool leftReleased;   // the left button went up since the last reading
    bool rightReleased;
};

// Click states of `missedMouse`.
constexpr int32_t NO_MISSED_CLICK = 0;
constexpr int32_t MISSED_RELEASE = 1;            // a release still to deliver
constexpr int32_t MISSED_PRESS_AND_RELEASE = 2;  // a press and a release still to deliver

// A click the game has not been told about yet, and where it happened.
struct MissedMouse {
    int32_t x;
    int32_t y;
    int32_t leftState;   // one of the click states above
    int32_t rightState;
};

// The pointer state last reported to the game.
struct ReportedMouse {
    int32_t x;
    int32_t y;
    int32_t leftHeld;
    int32_t rightHeld;
};

extern MissedMouse missedMouse;   // starts at cell (-1, -1) with no clicks
extern ReportedMouse quelmoMouse;
extern bool hasMouseMoved;        // false until the first pointer movement was seen

// Back to the state at program start.
void resetMouseState();

// While pausing: true when a left or right click is already pending.
bool missedClickPending();
// While pausing: remembers a click whose press and release both happened.
void noteClickDuringPause(const MouseReading &reading);

// Hands out the next part of a pending click (down, then up) as an event with
// the given modifiers; false when no click is pending.
bool takeMissedClick(InputEvent *event, bool controlHeld, bool shiftHeld);

// Compares a reading with what was last reported. True, with the event filled
// in, when the game should be told; false when nothing changed, or when this is
// the first pointer movement of the run (which is swallowed).
bool mouseEventFromReading(const MouseReading &reading, bool controlHeld, bool shiftHeld,
                           InputEvent *event);
