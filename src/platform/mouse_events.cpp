// Pointer readings into mouse events, and clicks kept across pauses.
#include "platform/mouse_events.h"

// Turns pointer readings into at most one mouse event each by comparing every reading with the
// state last reported. Clicks completed during a pause, and releases whose press had to be
// reported first, wait in missedMouse until takeMissedClick hands them out one event per call. All
// of this lives in globals shared by the functions here, so resetMouseState is needed to start
// afresh.
MissedMouse missedMouse = {.x = -1, .y = -1, .leftState = NO_MISSED_CLICK, .rightState = NO_MISSED_CLICK};
ReportedMouse quelmoMouse = {};
bool hasMouseMoved = false;

void resetMouseState() {
    missedMouse = {.x = -1, .y = -1, .leftState = NO_MISSED_CLICK, .rightState = NO_MISSED_CLICK};
    quelmoMouse = {};
    hasMouseMoved = false;
}

bool missedClickPending() {
    return missedMouse.leftState != NO_MISSED_CLICK || missedMouse.rightState != NO_MISSED_CLICK;
}

// Only releases are noted, since a button still held shows up in a later reading. Both buttons
// share one position and keep one click each, so a newer click replaces the older place.
void noteClickDuringPause(const MouseReading &reading) {
    if (reading.leftReleased) {
        missedMouse.x = reading.cellX;
        missedMouse.y = reading.cellY;
        missedMouse.leftState = MISSED_PRESS_AND_RELEASE;
        if (reading.rightReleased) {
            missedMouse.rightState = MISSED_PRESS_AND_RELEASE;
        }
    } else if (reading.rightReleased) {
        missedMouse.x = reading.cellX;
        missedMouse.y = reading.cellY;
        missedMouse.rightState = MISSED_PRESS_AND_RELEASE;
    }
}

// One step of a pending click: the press first, then the release.
static int32_t advanceMissedClick(int32_t *state, int32_t downEvent, int32_t upEvent) {
    // The state doubles as a count of events still owed, so the decrement below needs the three
    // state values to be consecutive.
    const int32_t eventType = *state == MISSED_PRESS_AND_RELEASE ? downEvent : upEvent;
    (*state)--;
    return eventType;
}

bool takeMissedClick(InputEvent *event, bool controlHeld, bool shiftHeld) {
    int32_t eventType;
    // The left button is emptied first: with both clicks pending, four calls give left down, left
    // up, right down, right up.
    if (missedMouse.leftState != NO_MISSED_CLICK) {
        eventType = advanceMissedClick(&missedMouse.leftState, EVENT_MOUSE_DOWN, EVENT_MOUSE_UP);
    } else if (missedMouse.rightState != NO_MISSED_CLICK) {
        eventType = advanceMissedClick(&missedMouse.rightState, EVENT_RIGHT_MOUSE_DOWN,
                                       EVENT_RIGHT_MOUSE_UP);
    } else {
        return false;
    }
    *event = InputEvent{
        .eventType = eventType,
        .param1 = missedMouse.x,
        .param2 = missedMouse.y,
        .controlKey = controlHeld,
        .shiftKey = shiftHeld,
    };
    return true;
}

bool mouseEventFromReading(const MouseReading &reading, bool controlHeld, bool shiftHeld,
                           InputEvent *event) {
    // A release must pass even when nothing else differs, because a quick click between two
    // readings leaves the held state and the cell unchanged.
    if (!reading.leftReleased && !reading.rightReleased
        && (int32_t)reading.leftHeld == quelmoMouse.leftHeld
        && (int32_t)reading.rightHeld == quelmoMouse.rightHeld
        && reading.cellX == quelmoMouse.x && reading.cellY == quelmoMouse.y) {
        return false;
    }
    int32_t eventType;
    if (reading.leftReleased) {
        if (quelmoMouse.leftHeld) {
            eventType = EVENT_MOUSE_UP;
        } else {
            // The press was never reported: report it now, the release next time.
            eventType = EVENT_MOUSE_DOWN;
            missedMouse.x = reading.cellX;
            missedMouse.y = reading.cellY;
            missedMouse.leftState = MISSED_RELEASE;
        }
    } else if (reading.leftHeld && !quelmoMouse.leftHeld) {
        eventType = EVENT_MOUSE_DOWN;
    } else {
        // The fallback for any other difference, such as a new cell.
        eventType = EVENT_MOUSE_ENTERED_CELL;
    }
    if (reading.rightReleased) {
        if (quelmoMouse.rightHeld) {
            eventType = EVENT_RIGHT_MOUSE_UP;
        } else {
            eventType = EVENT_RIGHT_MOUSE_DOWN;
            // Keeps the cell of the click, so the release still owed is delivered where the press
            // was, even if the pointer moves on.
            missedMouse.x = reading.cellX;
            missedMouse.y = reading.cellY;
            missedMouse.rightState = MISSED_RELEASE;
        }
    } else if (reading.rightHeld && !quelmoMouse.rightHeld) {
        eventType = EVENT_RIGHT_MOUSE_DOWN;
    }
    // Stored before the early return below; otherwise the swallowed first position would look like
    // a change again at the next reading.
    quelmoMouse = ReportedMouse{
        .x = reading.cellX,
        .y = reading.cellY,
        .leftHeld = reading.leftHeld,
        .rightHeld = reading.rightHeld,
    };
    // Only a move is swallowed this way; a click that comes first is still reported.
    if (eventType == EVENT_MOUSE_ENTERED_CELL && !hasMouseMoved) {
        hasMouseMoved = true; // the pointer's first position is not a movement
        return false;
    }
    *event = InputEvent{
        .eventType = eventType,
        .param1 = reading.cellX,
        .param2 = reading.cellY,
        .controlKey = controlHeld,
        .shiftKey = shiftHeld,
    };
    return true;
}
