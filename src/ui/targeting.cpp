// Targeting: the cursor moved by keys and the mouse (shared with the map
// cursor of the input loop), Tab cycling through what the sidebar lists, the
// aiming dialogue with its highlighted trajectory, and the recorded click
// that stands in for all of it during playback. Everything here runs on the
// cosmetic stream and changes nothing in the game.
#include <algorithm>

#include "actions/location_descriptions.h"
#include "core/random.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolts.h"
#include "items/items.h"
#include "items/throwing.h"
#include "shell/game_state.h"
#include "ui/buttons.h"
#include "ui/cell_appearance.h"
#include "ui/color.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

bool sameCell(Pos a, Pos b) {
    return a.x == b.x && a.y == b.y;
}

// Whether the sidebar should single out what lies on the cell.
bool cellDeservesFocus(Pos loc) {
    // This must come first: the cursor can rest outside the map, and pmap below is indexed with
    // these coordinates.
    if (!isInMap(loc.x, loc.y)) {
        return false;
    }
    Creature *monst = monsterAtLoc(loc.x, loc.y);
    // The player, or a monster out of sight, does not end the search: the item or terrain on the
    // same cell can still earn the focus.
    if (monst != nullptr && monst != &player && canSeeMonster(monst)) {
        return true;
    }
    const uint32_t flags = pmap[loc.x][loc.y].flags;
    // An item on a cell that is merely remembered does not count in ordinary play; omniscient
    // playback also accepts discovered and magic-mapped cells.
    if (itemAtLoc(loc.x, loc.y) != nullptr
        && ((flags & ANY_KIND_OF_VISIBLE) || (rogue.playbackOmniscient && (flags & (DISCOVERED | MAGIC_MAPPED))))) {
        return true;
    }
    return cellHasTMFlag(loc.x, loc.y, TM_LIST_IN_SIDEBAR);
}

// The sidebar focused on the cell, or on nothing; redrawn only when that
// changes (*focused holds the cell it focuses now, (-1, -1) for none).
void focusSidebarOn(Pos loc, Pos *focused) {
    // Plain cells all become (-1, -1), so moving from bare floor at (3, 3) to bare floor at (4, 3)
    // compares equal and redraws nothing.
    const Pos wanted = cellDeservesFocus(loc) ? loc : Pos{-1, -1};
    if (!sameCell(wanted, *focused)) {
        refreshSideBar(wanted.x, wanted.y, false);
        *focused = wanted;
    }
}

void clampCursor(Pos *cursor, bool targetCanLeaveMap) {
    // A cursor allowed to leave may stand one cell beyond each edge, from -1 to MAP_WIDTH across.
    // Those positions fail isInMap, which is how callers tell that no cell is meant.
    const int16_t low = targetCanLeaveMap ? -1 : 0;
    const int16_t highX = targetCanLeaveMap ? MAP_WIDTH : MAP_WIDTH - 1;
    const int16_t highY = targetCanLeaveMap ? MAP_HEIGHT : MAP_HEIGHT - 1;
    cursor->x = std::clamp<int16_t>(cursor->x, low, highX);
    cursor->y = std::clamp<int16_t>(cursor->y, low, highY);
}

bool overMap(int32_t windowX, int32_t windowY) {
    // These are window coordinates as mouse events carry them; subtract MAP_LEFT and MAP_TOP to
    // get the map cell.
    return windowX >= MAP_LEFT && windowX < SCREEN_WIDTH && windowY >= MAP_TOP && windowY < MAP_TOP + MAP_HEIGHT;
}

// The cells of the line from the player toward the target that a throw or
// bolt would cover.
int16_t aimedPath(Pos path[], Pos target, int16_t maxDistance, bool stopAtTarget) {
    int16_t numCells = getLineCoordinates(path, player.loc, target);
    // A maxDistance of zero or less means no limit. With a line of 20 cells, a limit of 10 and a
    // target 4 away, the count goes from 20 to 10, and then to 4 if stopAtTarget is set.
    if (maxDistance > 0) {
        numCells = std::min(numCells, maxDistance);
    }
    if (stopAtTarget) {
        numCells = std::min(numCells, distanceBetween(player.loc.x, player.loc.y, target.x, target.y));
    }
    return std::max<int16_t>(numCells, 0);
}

// Whether the drawn part of the path reaches the target cell.
bool trajectoryReaches(const Pos path[], int16_t drawnCells, Pos target) {
    for (int16_t i = 0; i < drawnCells; i++) {
        if (sameCell(path[i], target)) {
            return true;
        }
    }
    return false;
}

// Reuses the last target while it is still a sensible one. The null test has to stay first because
// the rest reads the creature. With targetAllies the creature must be an ally, without it any
// creature that is not an ally passes.
bool keepsLastTarget(bool targetAllies) {
    Creature *monst = rogue.lastTarget;
    return monst != nullptr && canSeeMonster(monst) && (monst->creatureState == STATE_ALLY) == targetAllies
           && monst->depth == rogue.depth && !(monst->bookkeepingFlags & BK_IS_DYING)
           && openPathBetween(player.loc.x, player.loc.y, monst->loc.x, monst->loc.y);
}

} // namespace

void pullMouseClickDuringPlayback(Pos *returnLoc) {
    InputEvent theEvent;
    // The last argument is false so that the recorded event is taken; moveCursor passes true to
    // hear the viewer instead. The cell is not range-checked here, which is why chooseTarget tests
    // it with isInMap.
    nextQuelmoEvent(&theEvent, false, false, false);
    returnLoc->x = static_cast<int16_t>(theEvent.param1 - MAP_LEFT);
    returnLoc->y = static_cast<int16_t>(theEvent.param2 - MAP_TOP);
}

// Collects the distinct cells the sidebar lists, then walks them in a circle from the current
// target until one qualifies. On false, *returnX and *returnY are left unwritten, so callers must
// not read them.
bool nextTargetAfter(int16_t *returnX, int16_t *returnY, int16_t targetX, int16_t targetY, bool targetEnemies,
                     bool targetAllies, bool targetItems, bool targetTerrain, bool requireOpenPath,
                     bool reverseDirection) {
    // One slot per sidebar row is enough, since a row adds at most one candidate.
    Pos candidates[SCREEN_HEIGHT];
    int16_t count = 0;
    // Stays 0 when the current target is not listed. With three candidates the forward walk then
    // visits 1, 2, 0 and the reverse walk 2, 1, 0.
    int16_t targetIndex = 0;
    for (int16_t row = 0; row < SCREEN_HEIGHT; row++) {
        const Pos loc = rogue.sidebarLocationList[row];
        if (!isInMap(loc.x, loc.y) || (row > 0 && sameCell(loc, rogue.sidebarLocationList[row - 1]))) {
            continue; // an empty row, or the next row of the same panel
        }
        if (loc.x == targetX && loc.y == targetY) {
            targetIndex = count;
        }
        candidates[count++] = loc;
    }

    // Starting at 1 and ending at count tries each candidate once, with the starting one last. An
    // empty list skips the loop and so never divides by zero.
    for (int16_t step = 1; step <= count; step++) {
        // Adding count keeps the left side of % from going negative: with 4 candidates, index 0
        // and step 1, (0 - 1 + 4) % 4 gives 3.
        const int16_t index = reverseDirection ? static_cast<int16_t>((targetIndex - step + count) % count)
                                               : static_cast<int16_t>((targetIndex + step) % count);
        const Pos loc = candidates[index];
        // The current target is no answer to a request for the next one, so a list holding just
        // that cell and the player's returns false.
        if (sameCell(loc, player.loc) || (loc.x == targetX && loc.y == targetY)) {
            continue;
        }
        if (requireOpenPath && !openPathBetween(player.loc.x, player.loc.y, loc.x, loc.y)) {
            continue;
        }
        bool qualifies;
        // The creature decides first: if it is on the unwanted side the cell is refused, even when
        // an item lies there and targetItems is set.
        if (Creature *monst = monsterAtLoc(loc.x, loc.y)) {
            qualifies = monstersAreEnemies(&player, monst) ? targetEnemies : targetAllies;
        } else if (pmap[loc.x][loc.y].flags & HAS_ITEM) {
            qualifies = targetItems;
        } else {
            qualifies = targetTerrain;
        }
        if (qualifies) {
            *returnX = loc.x;
            *returnY = loc.y;
            return true;
        }
    }
    return false;
}

// Waits for one meaningful event and returns, so the caller can redraw between cursor steps. True
// means the event was not used here and is the caller's to handle; otherwise the flags or the
// changed *targetLoc tell what happened. state and returnEvent may be null.
bool moveCursor(bool *targetConfirmed, bool *canceled, bool *tabKey, Pos *targetLoc, InputEvent *returnEvent,
                ButtonState *state, bool colorsDance, bool keysMoveCursor, bool targetCanLeaveMap) {
    *targetConfirmed = false;
    *canceled = false;
    *tabKey = false;
    rogue.cursorLoc = *targetLoc;
    // The stream is put back at the end of the function, so leave the loop by break or by its
    // flags: a return inside it would keep the cosmetic stream selected.
    const int16_t oldRNG = rogue.currentRNG;
    rogue.currentRNG = RNG_COSMETIC;

    // This record lasts for one call. A step from a monster to bare floor looks unchanged here;
    // chooseTarget, which keeps its own record across calls, notices it and clears the focus.
    Pos focused = {-1, -1};
    InputEvent theEvent{};
    bool handBack = false;
    bool cursorMoved = false;
    while (!handBack && !cursorMoved && !*targetConfirmed && !*canceled && !*tabKey) {
        // Real input even in playback: the viewer is the one pointing.
        if (state != nullptr) {
            overlayDisplayBuffer(state->dbuf, nullptr);
            nextQuelmoEvent(&theEvent, false, colorsDance, true);
            const int16_t chosen = processButtonInput(state, nullptr, &theEvent);
            if (chosen != -1) {
                // The button is released and redrawn before leaving, so it does not stay
                // highlighted after the choice.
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
        // For mouse events the two parameters are window coordinates; for a key event param1 is
        // the key code, read again below.
        const int32_t x = theEvent.param1;
        const int32_t y = theEvent.param2;
        if (type == EVENT_MOUSE_UP || type == EVENT_MOUSE_ENTERED_CELL) {
            const bool release = type == EVENT_MOUSE_UP;
            Pos rowLoc;
            if (sidebarLocationAt(x, y, &rowLoc)) {
                // Pointing at a sidebar row points at what it describes.
                *targetLoc = rowLoc;
                cursorMoved = true;
                if (release) {
                    *targetConfirmed = true;
                }
            } else if (overMap(x, y)) {
                const Pos cell = {static_cast<int16_t>(x - MAP_LEFT), static_cast<int16_t>(y - MAP_TOP)};
                // Compared before *targetLoc is overwritten, or every click would seem to land on
                // the cursor.
                const bool onCursor = sameCell(cell, *targetLoc);
                *targetLoc = cell;
                cursorMoved = true;
                // Entering a cell with the mouse moves the cursor there, so a click that follows
                // confirms it. A click elsewhere just moves the cursor unless Control is held, and
                // Shift prevents confirming.
                if (release && !theEvent.shiftKey && (theEvent.controlKey || onCursor)) {
                    *targetConfirmed = true;
                }
            } else if (targetCanLeaveMap && !release) {
                *targetLoc = Pos{static_cast<int16_t>(x - MAP_LEFT), static_cast<int16_t>(y - MAP_TOP)};
                // The position may be far off the map; clampCursor below pulls it in, so a column
                // of -15 becomes -1.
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
            const int16_t dir = directionOfMovementKey(key);
            // Choosing the next target is left to the caller, which can read Shift from the
            // returned event to go backwards.
            if (key == KEY_TAB || key == 25 || key == '0') {
                *tabKey = true;
            } else if ((key == KEY_RETURN || key == KEY_ENTER) && isInMap(targetLoc->x, targetLoc->y)) {
                *targetConfirmed = true;
            } else if (key == KEY_ESCAPE || key == ' ') {
                *canceled = true;
            } else if (keysMoveCursor && dir != -1) {
                const int16_t distance = shifted ? 5 : 1;
                const int16_t newX = static_cast<int16_t>(targetLoc->x + distance * nbDirs[dir][0]);
                const int16_t newY = static_cast<int16_t>(targetLoc->y + distance * nbDirs[dir][1]);
                // A jump that would leave the map is dropped whole, not shortened: Shift and left
                // from column 3 gives -2, and the cursor stays at 3.
                if (isInMap(newX, newY)) {
                    *targetLoc = Pos{newX, newY};
                }
                // Set even when the edge stopped the move, so the key counts as used and is not
                // handed back.
                cursorMoved = true;
            } else {
                // Return with no cursor on the map is the command that shows
                // it, so it goes back to the caller like any other key.
                handBack = true;
            }
        }
        // Other mouse presses are ignored.
        clampCursor(targetLoc, targetCanLeaveMap);
        rogue.cursorLoc = *targetLoc;
        focusSidebarOn(*targetLoc, &focused);
    }

    if (returnEvent != nullptr) {
        *returnEvent = theEvent;
    }
    rogue.currentRNG = oldRNG;
    return handBack;
}

// Alternates between drawing the aim and letting moveCursor make one step, until the target is
// confirmed or cancelled. In interactive use *returnLoc is written only on success; in playback it
// is written even when the result is false.
bool chooseTarget(Pos *returnLoc, int16_t maxDistance, bool stopAtTarget, bool autoTarget, bool targetAllies,
                  bool passThroughCreatures, const Color *trajectoryColor) {
    if (rogue.isPlayback) {
        pullMouseClickDuringPlayback(returnLoc);
        rogue.cursorLoc = Pos{-1, -1};
        // A recording that ends (or went astray) here holds no click on the
        // map: nothing is aimed at a cell that does not exist.
        return isInMap(returnLoc->x, returnLoc->y) && !rogue.gameEnded;
    }

    const int16_t oldRNG = rogue.currentRNG;
    rogue.currentRNG = RNG_COSMETIC;
    // Worked on as a copy, because normColor changes the colour it is given.
    Color trajColor = *trajectoryColor;
    normColor(&trajColor, 100, 10);

    // The player's own cell stands for no target: it remains when auto-targeting finds nothing,
    // and confirming it returns false.
    Pos target = player.loc;
    if (autoTarget) {
        if (keepsLastTarget(targetAllies)) {
            target = rogue.lastTarget->loc;
        } else {
            int16_t newX;
            int16_t newY;
            if (nextTargetAfter(&newX, &newY, target.x, target.y, !targetAllies, targetAllies, false, false, true,
                                false)) {
                target = Pos{newX, newY};
            }
        }
        if (!sameCell(target, player.loc) && monsterAtLoc(target.x, target.y) != nullptr) {
            refreshSideBar(target.x, target.y, false);
        }
    }

    Pos path[MAX_BOLT_LENGTH];
    int16_t numCells = 0;
    Pos drawnTarget = {-1, -1};
    Pos focused = {-1, -1};
    bool targetConfirmed = false;
    bool canceled = false;
    bool tabKey = false;
    InputEvent theEvent{};
    auto eraseTrajectory = [&]() {
        if (numCells > 0) {
            // Relies on path and numCells still describing what was drawn last, so it has to run
            // before aimedPath refills them.
            hiliteTrajectory(path, numCells, true, passThroughCreatures, &trajColor);
        }
        // The target cell is restored separately, since it is highlighted even when the path stops
        // short of it.
        if (isInMap(drawnTarget.x, drawnTarget.y)) {
            refreshDungeonCell(drawnTarget.x, drawnTarget.y);
        }
        drawnTarget = Pos{-1, -1};
    };
    // Needed on every exit after the switch to the cosmetic stream; it also takes back the sidebar
    // focus and the cursor.
    auto finish = [&]() {
        if (!sameCell(focused, Pos{-1, -1})) {
            refreshSideBar(-1, -1, false);
        }
        rogue.cursorLoc = Pos{-1, -1};
        rogue.currentRNG = oldRNG;
    };

    do {
        printLocationDescription(target.x, target.y);
        // A cancel from moveCursor is dealt with here on the next pass, which is why the loop
        // condition goes round again when canceled is set.
        if (canceled) {
            eraseTrajectory();
            confirmMessages();
            finish();
            return false;
        }
        if (tabKey) {
            int16_t newX;
            int16_t newY;
            if (nextTargetAfter(&newX, &newY, target.x, target.y, !targetAllies, targetAllies, false, false, true,
                                theEvent.shiftKey)) {
                target = Pos{newX, newY};
            }
        }
        focusSidebarOn(target, &focused);

        eraseTrajectory();
        numCells = aimedPath(path, target, maxDistance, stopAtTarget);
        // The highlight may end before numCells, so the count it returns decides whether the
        // target is reached.
        const int16_t drawn =
            numCells > 0 ? hiliteTrajectory(path, numCells, false, passThroughCreatures, &trajColor) : 0;
        if (isInMap(target.x, target.y)) {
            // Full strength marks a target the drawn path reaches, 35 one that it does not.
            hiliteCell(target.x, target.y, &trajColor, trajectoryReaches(path, drawn, target) ? 100 : 35, true);
            drawnTarget = target;
        }

        moveCursor(&targetConfirmed, &canceled, &tabKey, &target, &theEvent, nullptr, false, true, false);
        // moveCursor hands a right click back without setting canceled. Testing gameEnded as well
        // keeps the dialogue from waiting on after the game is over.
        if (theEvent.eventType == EVENT_RIGHT_MOUSE_UP || rogue.gameEnded) {
            canceled = true;
        }
    } while (!targetConfirmed || canceled);

    eraseTrajectory();
    if (sameCell(target, player.loc)) {
        finish();
        return false;
    }
    Creature *monst = monsterAtLoc(target.x, target.y);
    // Remembered for the next auto-targeting. Aiming at a bare cell leaves the earlier lastTarget
    // in place.
    if (monst != nullptr && monst != &player && canSeeMonster(monst)) {
        rogue.lastTarget = monst;
    }
    *returnLoc = target;
    finish();
    return true;
}
