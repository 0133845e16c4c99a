// Stand-ins for item functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/random.h"
#include "dungeon/map.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/item_effects.h"
#include "items/throwing.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/buttons.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

[[gnu::weak]] void identify(Item *theItem) {
    theItem->flags |= ITEM_IDENTIFIED; // TODO(items): kind identification
}

[[gnu::weak]] void apply(Item *, bool) {
    // TODO(items): using an item; eating food restores nutrition
}

// TODO(item-effects): wake and alert the monsters within the distance, reset the scent.
[[gnu::weak]] void aggravateMonsters(int16_t, int16_t, int16_t, const Color *) {}

// TODO(throwing): the throw command; until then it does nothing.
[[gnu::weak]] void throwCommand(Item *) {}

// TODO(targeting): cycling through the sidebar's targets; until then there is none.
[[gnu::weak]] bool nextTargetAfter(int16_t *, int16_t *, int16_t, int16_t, bool, bool, bool, bool, bool, bool) {
    return false;
}

namespace {

bool isMovementKey(int32_t key) {
    return directionOfMovementKey(key) != -1;
}

void clampCursor(Pos *cursor, bool targetCanLeaveMap) {
    const int16_t low = targetCanLeaveMap ? -1 : 0;
    cursor->x = std::clamp<int16_t>(cursor->x, low, static_cast<int16_t>(targetCanLeaveMap ? MAP_WIDTH : MAP_WIDTH - 1));
    cursor->y = std::clamp<int16_t>(cursor->y, low, static_cast<int16_t>(targetCanLeaveMap ? MAP_HEIGHT : MAP_HEIGHT - 1));
}

} // namespace

// TODO(targeting): the cursor as the targeting part will have it; until then
// the keys, the mouse over the map and the buttons as described for it; the
// sidebar's rows (not listed until the sidebar lands) and its focus are left
// out. The event that ended the wait is copied out in every case, so the
// caller can tell a Control-click confirmation from another.
[[gnu::weak]] bool moveCursor(bool *targetConfirmed, bool *canceled, bool *tabKey, Pos *targetLoc,
                              InputEvent *returnEvent, ButtonState *state, bool colorsDance, bool keysMoveCursor,
                              bool targetCanLeaveMap) {
    *targetConfirmed = false;
    *canceled = false;
    *tabKey = false;
    rogue.cursorLoc = *targetLoc;
    const int16_t oldRNG = rogue.currentRNG;
    rogue.currentRNG = RNG_COSMETIC;

    InputEvent theEvent;
    bool handBack = false;
    bool cursorMoved = false;
    while (!handBack && !cursorMoved && !*targetConfirmed && !*canceled && !*tabKey) {
        if (state != nullptr) {
            overlayDisplayBuffer(state->dbuf, nullptr);
            nextQuelmoEvent(&theEvent, false, colorsDance, true);
            const int16_t chosen = processButtonInput(state, nullptr, &theEvent);
            if (chosen != -1) {
                state->buttonDepressed = -1;
                state->buttonFocused = -1;
                drawButtonsInState(state);
            }
            overlayDisplayBuffer(state->rbuf, nullptr);
            if (chosen != -1) {
                handBack = true; // the caller reads buttonChosen
                break;
            }
        } else {
            nextQuelmoEvent(&theEvent, false, colorsDance, true);
        }

        const int32_t type = theEvent.eventType;
        const int32_t x = theEvent.param1;
        const int32_t y = theEvent.param2;
        if (type == EVENT_MOUSE_UP || type == EVENT_MOUSE_ENTERED_CELL) {
            const bool release = type == EVENT_MOUSE_UP;
            if (x >= MAP_LEFT && x < SCREEN_WIDTH && y >= MAP_TOP && y < MAP_TOP + MAP_HEIGHT) {
                const Pos cell = {static_cast<int16_t>(x - MAP_LEFT), static_cast<int16_t>(y - MAP_TOP)};
                const bool onCursor = cell.x == targetLoc->x && cell.y == targetLoc->y;
                *targetLoc = cell;
                cursorMoved = true;
                if (release && !theEvent.shiftKey && (theEvent.controlKey || onCursor)) {
                    *targetConfirmed = true;
                }
            } else if (targetCanLeaveMap && !release) {
                *targetLoc = Pos{static_cast<int16_t>(x - MAP_LEFT), static_cast<int16_t>(y - MAP_TOP)};
                cursorMoved = true;
            } else {
                handBack = true;
            }
        } else if (type == EVENT_RIGHT_MOUSE_UP) {
            handBack = true;
        } else if (type == EVENT_KEY) {
            int32_t key = theEvent.param1;
            stripShiftFromMovementKeystroke(&key);
            const bool shifted = theEvent.shiftKey || key != theEvent.param1; // a capital is the letter with Shift
            if (key == KEY_TAB || key == 25 || key == '0') {
                *tabKey = true;
            } else if ((key == KEY_RETURN || key == KEY_ENTER) && isInMap(targetLoc->x, targetLoc->y)) {
                *targetConfirmed = true; // with no cursor on the map, Return is the command that shows it
            } else if (key == KEY_ESCAPE || key == ' ') {
                *canceled = true;
            } else if (keysMoveCursor && isMovementKey(key)) {
                const int16_t dir = directionOfMovementKey(key);
                const int16_t distance = shifted ? 5 : 1;
                const int16_t newX = static_cast<int16_t>(targetLoc->x + distance * nbDirs[dir][0]);
                const int16_t newY = static_cast<int16_t>(targetLoc->y + distance * nbDirs[dir][1]);
                if (isInMap(newX, newY)) {
                    *targetLoc = Pos{newX, newY};
                }
                cursorMoved = true;
            } else {
                handBack = true;
            }
        }
        // Other mouse presses are ignored.
        clampCursor(targetLoc, targetCanLeaveMap);
        rogue.cursorLoc = *targetLoc;
    }

    if (returnEvent != nullptr) {
        *returnEvent = theEvent;
    }
    rogue.currentRNG = oldRNG;
    return handBack;
}

// ---------------------------------------------------------------------------
// Using items.

// TODO(item-effects): stripping a creature's magic; until then nothing changes.
[[gnu::weak]] bool negate(Creature *) {
    return false;
}

// ---------------------------------------------------------------------------
// Throwing and targeting.

// TODO(targeting): the targeting cursor; until then no target is chosen.
[[gnu::weak]] bool chooseTarget(Pos *, int16_t, bool, bool, bool, bool, const Color *) {
    return false;
}
// TODO(throwing): the flight of a thrown object; until then it stays in hand.
[[gnu::weak]] void throwItem(Item *, Creature *, Pos, int16_t) {}
// TODO(throwing): a thrown weapon's blow; until then it misses.
[[gnu::weak]] bool hitMonsterWithProjectileWeapon(Creature *, Creature *, Item *) {
    return false;
}
