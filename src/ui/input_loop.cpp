// The event fetcher, the pauses and waits built on it, and the main input loop
// with its cursor, path preview, details boxes and bottom-row buttons.
#include "ui/input_loop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "actions/location_descriptions.h"
#include "actions/player_moves.h"
#include "actions/travel.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/items.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "ui/buttons.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

namespace {

constexpr int16_t PAUSED_PLAYBACK_SLICE = 50; // milliseconds per wait while a playback is paused

bool samePos(Pos a, Pos b) {
    return a.x == b.x && a.y == b.y;
}

// While a recording plays: wait the delay between turns (or in slices while
// paused), handing the viewer's own input to the playback controls, then take
// the next recorded event.
void nextRecordedEvent(InputEvent *returnEvent) {
    do {
        if ((!rogue.playbackFastForward && rogue.playbackBetweenTurns) || rogue.playbackOutOfSync) {
            const int16_t pauseDuration = rogue.playbackPaused ? PAUSED_PLAYBACK_SLICE : rogue.playbackDelayThisTurn;
            InputEvent viewerInput;
            if (rogue.playbackOutOfSync) {
                // Nothing more can be replayed: wait for the viewer to do something.
                nextQuelmoEvent(&viewerInput, false, false, true);
                executePlaybackInput(&viewerInput);
            } else if (pauseDuration > 0 && pauseQuelmo(pauseDuration)) {
                nextQuelmoEvent(&viewerInput, false, false, true);
                executePlaybackInput(&viewerInput);
            }
        }
    } while (rogue.playbackOutOfSync && !rogue.gameEnded);
    if (rogue.gameEnded) {
        return; // the viewer left; the event stays EVENT_ERROR
    }
    rogue.playbackDelayThisTurn = rogue.playbackDelayPerTurn;
    recallEvent(returnEvent);
    // A recording that ends with the mark of a loaded game gives no event,
    // and none is missing.
    if (returnEvent->eventType == EVENT_ERROR && (recordedEventsRemain() || rogue.playbackOutOfSync)) {
        rogue.playbackPaused = true;
        message("Event error!", REQUIRE_ACKNOWLEDGMENT);
    }
}

// The bottom-row labels: the two %s are the colour escapes around the hotkey.
struct MenuButtonLabel {
    const char *format; // nullptr for the Menu button
    int32_t hotkeys[3];
};

constexpr MenuButtonLabel playingButtons[MENU_BUTTON_COUNT] = {
    {"   E%sx%splore   ", {'x', 'X', 0}},
    {"   Rest (%sz%s)   ", {'z', 0, 0}},
    {"  Search (%ss%s)  ", {'s', 0, 0}},
    {nullptr, {0, 0, 0}},
    {"   %sI%snventory   ", {'i', 'I', 0}},
};

constexpr MenuButtonLabel pausedPlaybackButtons[MENU_BUTTON_COUNT] = {
    {" Unpause (%sspace%s) ", {' ', 0, 0}},
    {"Omniscience (%stab%s)", {KEY_TAB, 0, 0}},
    {" Next Turn (%sl%s) ", {'l', KEY_RIGHT, '6'}},
    {nullptr, {0, 0, 0}},
    {"   %sI%snventory   ", {'i', 'I', 0}},
};

constexpr int MENU_BUTTON_INDEX = 3;
constexpr char MENU_BUTTON_TEXT[] = "    Menu    ";

// Whether the player may simply step onto (x, y), one cell away: orthogonal,
// or a diagonal whose corners are open, or one blocked but leading to a
// creature living in the wall or to a lever-like wall that reacts to the push.
bool canStepOnto(Pos target) {
    const int16_t dx = static_cast<int16_t>(target.x - player.loc.x);
    const int16_t dy = static_cast<int16_t>(target.y - player.loc.y);
    if (dx == 0 || dy == 0) {
        return true;
    }
    if (!diagonalBlocked(player.loc.x, player.loc.y, target.x, target.y, true)) {
        return true;
    }
    const Creature *monst = monsterAtLoc(target.x, target.y);
    if (monst != nullptr && (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        return true;
    }
    return cellHasTerrainFlag(target.x, target.y, T_BLOCKS_MOVEMENT)
        && cellHasTMFlag(target.x, target.y, TM_PROMOTES_ON_PLAYER_ENTRY);
}

// The sidebar as the one looking sees it: the loop runs with isPlayback off,
// but a paused playback's viewer gets the playback's sidebar.
void refreshSideBarAsViewer(int16_t focusX, int16_t focusY, bool playingBack) {
    rogue.isPlayback = playingBack;
    refreshSideBar(focusX, focusY, false);
    rogue.isPlayback = false;
}

// A pointer over a sidebar row points at the thing the row describes: the
// cursor goes to its cell, and a click there confirms that cell.
void followSidebarPointer(const InputEvent &event, bool *doEvent, bool *targetConfirmed) {
    if (event.eventType != EVENT_MOUSE_ENTERED_CELL && event.eventType != EVENT_MOUSE_UP) {
        return;
    }
    Pos loc;
    if (!sidebarLocationAt(event.param1, event.param2, &loc)) {
        return;
    }
    rogue.cursorLoc = loc;
    if (event.eventType == EVENT_MOUSE_UP) {
        *targetConfirmed = true;
        *doEvent = false;
    }
}

int16_t directionToward(Pos from, Pos to) {
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (from.x + nbDirs[dir][0] == to.x && from.y + nbDirs[dir][1] == to.y) {
            return dir;
        }
    }
    return NO_DIRECTION;
}

// The three grids of one run of the loop, released however the loop ends.
struct InputLoopGrids {
    Grid costMap = allocGrid();
    Grid playerPathingMap = allocGrid();
    Grid cursorSnapMap = allocGrid();
    ~InputLoopGrids() {
        freeGrid(costMap);
        freeGrid(playerPathingMap);
        freeGrid(cursorSnapMap);
    }
    InputLoopGrids() = default;
    InputLoopGrids(const InputLoopGrids &) = delete;
    InputLoopGrids &operator=(const InputLoopGrids &) = delete;
};

// What one run of the loop keeps between rounds; large, so it lives on the heap.
struct InputLoopState {
    ButtonState buttonState;
    Button buttons[MENU_BUTTON_COUNT];
    cellDisplayBuffer rbuf; // the screen under a details box
    Pos path[MAP_PATH_CAPACITY];
};

// The walking path from the player to the cursor (or, when the cursor cell
// cannot be reached, to the reachable cell closest to it), highlighted
// unless the player stands one step from the cursor; returns its length,
// the target included, 0 when there is none.
int16_t previewPathToCursor(InputLoopGrids *grids, Pos path[MAP_PATH_CAPACITY]) {
    if (!isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) {
        return 0;
    }
    Pos destination = rogue.cursorLoc;
    const int16_t snap = grids->cursorSnapMap[destination.x][destination.y];
    if (snap < 0 || snap >= PDS_UNREACHABLE) {
        getClosestValidLocationOnMap(&destination, grids->cursorSnapMap, rogue.cursorLoc.x, rogue.cursorLoc.y);
    }
    if (!isInMap(destination.x, destination.y)) {
        return 0;
    }
    fillGrid(grids->playerPathingMap, PDS_UNREACHABLE);
    grids->playerPathingMap[destination.x][destination.y] = 0;
    // The target's own cost is 1 for this scan, so a door or a lever can be it.
    const int16_t backupCost = grids->costMap[destination.x][destination.y];
    grids->costMap[destination.x][destination.y] = 1;
    dijkstraScan(grids->playerPathingMap, grids->costMap, true);
    grids->costMap[destination.x][destination.y] = backupCost;
    int16_t steps = getPlayerPathOnMap(path, grids->playerPathingMap, player.loc);
    if (steps >= 0 && steps < MAP_PATH_CAPACITY) {
        path[steps] = destination;
        steps++;
    }
    if (grids->playerPathingMap[player.loc.x][player.loc.y] != 1 || !samePos(destination, rogue.cursorLoc)) {
        hilitePath(path, steps, false);
    }
    return std::max<int16_t>(steps, 0);
}


} // namespace

void nextQuelmoEvent(InputEvent *returnEvent, bool textInput, bool colorsDance, bool realInputEvenInPlayback) {
    returnEvent->eventType = EVENT_ERROR;
    if (rogue.isPlayback && !realInputEvenInPlayback) {
        nextRecordedEvent(returnEvent);
        return;
    }
    commitDraws();
    if (rogue.creaturesWillFlashThisTurn) {
        rogue.creaturesWillFlashThisTurn = false;
        if (!rogue.autoPlayingLevel && !rogue.suppressCombatFeedback) {
            displayMonsterFlashes(true);
        }
    }
    do {
        nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
    } while (returnEvent->eventType == EVENT_MOUSE_UP && !isOnScreen(returnEvent->param1, returnEvent->param2));
}

bool pauseQuelmo(int16_t milliseconds) {
    commitDraws();
    if (rogue.isPlayback && rogue.playbackFastForward) {
        return false;
    }
    return pauseForMilliseconds(milliseconds);
}

int32_t nextKeyPress(bool textInput) {
    InputEvent theEvent;
    do {
        nextQuelmoEvent(&theEvent, textInput, false, false);
    } while (theEvent.eventType != EVENT_KEY);
    return theEvent.param1;
}

void waitForKeystrokeOrMouseClick() {
    InputEvent theEvent;
    do {
        nextQuelmoEvent(&theEvent, false, false, false);
    } while (theEvent.eventType != EVENT_KEY && theEvent.eventType != EVENT_MOUSE_UP);
}

void dequeueEvent() {
    InputEvent theEvent;
    nextQuelmoEvent(&theEvent, false, false, true);
}

void initializeMenuButtons(ButtonState *state, Button buttons[MENU_BUTTON_COUNT]) {
    const MenuButtonLabel *labels = rogue.isPlayback ? pausedPlaybackButtons : playingButtons;
    char yellowEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    char whiteEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    encodeMessageColor(yellowEscape, 0, &yellow);
    encodeMessageColor(whiteEscape, 0, &white);

    int16_t x = MAP_LEFT;
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
        Button *button = &buttons[i];
        initializeButton(button);
        button->y = SCREEN_HEIGHT - 1;
        button->x = x;
        if (labels[i].format == nullptr) {
            strcpy(button->text, MENU_BUTTON_TEXT);
        } else {
            snprintf(button->text, sizeof(button->text), labels[i].format, yellowEscape, whiteEscape);
        }
        for (int k = 0; k < 3 && labels[i].hotkeys[k] != 0; k++) {
            button->hotkey[k] = labels[i].hotkeys[k];
        }
        x = static_cast<int16_t>(x + buttonPrintedLength(button) + 2);
    }

    initializeButtonState(state, buttons, MENU_BUTTON_COUNT, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    // Laying rbuf back after each event restores only the button row, where
    // the buttons stay visible, dimmed, while they are not being run.
    clearDisplayBuffer(state->rbuf);
    for (int i = 0; i < MENU_BUTTON_COUNT; i++) {
        drawButton(&state->buttons[i], BUTTON_NORMAL, state->rbuf);
    }
    for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
        for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
            DisplayCell &cell = state->rbuf[i][j];
            cell.opacity = state->dbuf[i][j].opacity; // 100 where a button is, else 0
            Color dimmed;
            colorFromComponents(&dimmed, cell.backColorComponents);
            desaturate(&dimmed, 60);
            applyColorAverage(&dimmed, &black, 50);
            storeColorComponents(cell.backColorComponents, &dimmed);
            colorFromComponents(&dimmed, cell.foreColorComponents);
            desaturate(&dimmed, 60);
            applyColorAverage(&dimmed, &black, 50);
            storeColorComponents(cell.foreColorComponents, &dimmed);
        }
    }
    overlayDisplayBuffer(state->rbuf, nullptr);
}

void mainInputLoop() {
    auto loop = std::make_unique<InputLoopState>();
    Pos *path = loop->path;
    ButtonState *state = &loop->buttonState;

    rogue.cursorMode = false;
    rogue.cursorPathIntensity = 20;
    const int16_t oldRNGAtStart = rogue.currentRNG;
    rogue.currentRNG = RNG_COSMETIC;
    initializeMenuButtons(state, loop->buttons);
    rogue.currentRNG = oldRNGAtStart;

    bool playingBack = rogue.isPlayback; // examine mode of a paused playback
    rogue.isPlayback = false;
    InputLoopGrids grids;
    // A click outside this loop may have placed the cursor and entered it to
    // show the path; any other entry starts without a cursor.
    if (!isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) {
        rogue.cursorLoc = Pos{-1, -1};
    }
    Pos oldTargetLoc = {-1, -1};
    int16_t steps = 0;
    Pos pathCursor = {-1, -1}; // the cursor cell the path in `path` leads to

    while (!rogue.gameEnded) {
        const int16_t oldRNG = rogue.currentRNG;
        rogue.currentRNG = RNG_COSMETIC;
        steps = 0;

        if (!playingBack) {
            clearCursorPath();
            if (samePos(player.loc, rogue.cursorLoc) && samePos(oldTargetLoc, rogue.cursorLoc)) {
                hideCursor(); // a cursor left on the player after a step goes away
            }
        } else if (rogue.cursorMode) {
            temporaryMessage("Examine what? (<hjklyubn>, mouse, or <tab>)", false);
        }
        oldTargetLoc = rogue.cursorLoc;

        // The distance map from the player is the snap map's; the pathing map
        // is scanned from the cursor's cell whenever a path is previewed.
        populateCreatureCostMap(grids.costMap, &player);
        snapMapFromCostMap(grids.cursorSnapMap, grids.costMap);

        InputEvent theEvent = {};
        bool targetConfirmed = false;
        bool canceled = false;
        bool tabKey = false;
        bool doEvent = false;
        do {
            bool textDisplayed = false;
            bool focused = false;

            if (isInMap(oldTargetLoc.x, oldTargetLoc.y)) {
                refreshDungeonCell(oldTargetLoc.x, oldTargetLoc.y);
            }
            if (!playingBack) {
                if (steps > 0) {
                    hilitePath(path, steps, true);
                }
                steps = previewPathToCursor(&grids, path);
                pathCursor = rogue.cursorLoc;
            }

            if (isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) {
                int16_t strength;
                if (steps <= 0 || samePos(path[steps - 1], rogue.cursorLoc)) {
                    strength = 100;
                } else if (playingBack) {
                    strength = 25;
                } else {
                    strength = kingMoveDistance(player.loc, rogue.cursorLoc) > 1 ? 25 : 100;
                }
                hiliteCell(rogue.cursorLoc.x, rogue.cursorLoc.y, &white, strength, true);
                oldTargetLoc = rogue.cursorLoc;

                const int16_t cx = rogue.cursorLoc.x;
                const int16_t cy = rogue.cursorLoc.y;
                Creature *monst = monsterAtLoc(cx, cy);
                Item *theItem = itemAtLoc(cx, cy);
                const bool inView = pmap[cx][cy].flags & ANY_KIND_OF_VISIBLE;
                if (monst != nullptr && (canSeeMonster(monst) || rogue.playbackOmniscient)) {
                    refreshSideBarAsViewer(cx, cy, playingBack);
                    focused = true;
                    if (monst != &player && (!player.status[STATUS_HALLUCINATING] || rogue.playbackOmniscient)) {
                        printMonsterDetails(monst, loop->rbuf);
                        textDisplayed = true;
                    }
                } else if (theItem != nullptr && inView) {
                    refreshSideBarAsViewer(cx, cy, playingBack);
                    focused = true;
                    if (!player.status[STATUS_HALLUCINATING] || rogue.playbackOmniscient) {
                        printFloorItemDetails(theItem, loop->rbuf);
                        textDisplayed = true;
                    }
                } else if (cellHasTMFlag(cx, cy, TM_LIST_IN_SIDEBAR)
                           && (inView || (pmap[cx][cy].flags & (DISCOVERED | MAGIC_MAPPED)))) {
                    refreshSideBarAsViewer(cx, cy, playingBack);
                    focused = true;
                }
                printLocationDescription(cx, cy);
            }

            rogue.isPlayback = playingBack;
            doEvent = moveCursor(&targetConfirmed, &canceled, &tabKey, &rogue.cursorLoc, &theEvent,
                                 textDisplayed ? nullptr : state, !textDisplayed, rogue.cursorMode, true);
            rogue.isPlayback = false;
            if (state->buttonChosen == -1) {
                followSidebarPointer(theEvent, &doEvent, &targetConfirmed);
            }

            if (state->buttonChosen == MENU_BUTTON_INDEX) {
                const int32_t chosenKey = actionMenu(static_cast<int16_t>(loop->buttons[MENU_BUTTON_INDEX].x - 4),
                                                     playingBack);
                if (chosenKey == -1) {
                    doEvent = false;
                } else {
                    theEvent = InputEvent{.eventType = EVENT_KEY, .param1 = chosenKey, .param2 = 0,
                                          .controlKey = false, .shiftKey = false};
                    doEvent = true;
                }
            } else if (state->buttonChosen > -1) {
                // The button's first hotkey, with the modifiers the player held.
                theEvent.eventType = EVENT_KEY;
                theEvent.param1 = loop->buttons[state->buttonChosen].hotkey[0];
                theEvent.param2 = 0;
                doEvent = true;
            }
            state->buttonChosen = -1;

            if (playingBack) {
                if (canceled) {
                    rogue.cursorMode = false;
                    rogue.cursorPathIntensity = 20;
                }
                canceled = false;
            }

            if (focused) {
                if (textDisplayed) {
                    overlayDisplayBuffer(loop->rbuf, nullptr); // takes the details box away
                }
                refreshSideBarAsViewer(-1, -1, playingBack);
            }

            if (tabKey && !playingBack) {
                int16_t newX, newY;
                if (nextTargetAfter(&newX, &newY, rogue.cursorLoc.x, rogue.cursorLoc.y, true, true, true, true,
                                    false, theEvent.shiftKey)) {
                    rogue.cursorLoc = Pos{newX, newY};
                }
            }

            if (doEvent && theEvent.eventType == EVENT_KEY
                && ((theEvent.param1 == '<' && samePos(rogue.cursorLoc, rogue.upLoc))
                    || (theEvent.param1 == '>' && samePos(rogue.cursorLoc, rogue.downLoc)))) {
                targetConfirmed = true;
                doEvent = false;
            }
        } while (!targetConfirmed && !canceled && !doEvent && !rogue.gameEnded);

        if (isInMap(oldTargetLoc.x, oldTargetLoc.y)) {
            refreshDungeonCell(oldTargetLoc.x, oldTargetLoc.y);
        }
        rogue.currentRNG = oldRNG;
        recordCurrentCreatureHealths();

        if (canceled && !playingBack) {
            hideCursor();
            confirmMessages();
        } else if (targetConfirmed && !playingBack && isInMap(rogue.cursorLoc.x, rogue.cursorLoc.y)) {
            if (!samePos(rogue.cursorLoc, pathCursor)) {
                // Confirmed by the event that moved the cursor (a Control-click
                // on another cell): the preview is of the old cell.
                rogue.currentRNG = RNG_COSMETIC;
                if (steps > 0) {
                    hilitePath(path, steps, true);
                }
                steps = previewPathToCursor(&grids, path);
                rogue.currentRNG = oldRNG;
            }
            if (theEvent.eventType == EVENT_MOUSE_UP && theEvent.controlKey && steps > 1) {
                const int16_t dir = directionToward(player.loc, path[0]);
                if (dir != NO_DIRECTION) {
                    playerMoves(dir);
                }
            } else {
                confirmMessages();
                if (!samePos(rogue.cursorLoc, player.loc)) {
                    const Pos target = rogue.cursorLoc;
                    const int16_t dir = directionToward(player.loc, target);
                    if (dir != NO_DIRECTION && canStepOnto(target)) {
                        playerMoves(dir);
                    } else if (steps > 0) {
                        travelRoute(path, steps);
                    }
                }
            }
        } else if (doEvent) {
            if (playingBack) {
                rogue.isPlayback = true;
                executePlaybackInput(&theEvent);
                playingBack = rogue.isPlayback;
                rogue.isPlayback = false;
                if (playingBack && !rogue.playbackPaused) {
                    break; // play resumed
                }
            } else {
                executeEvent(&theEvent);
                if (rogue.isPlayback) {
                    // The command started a playback: go on examining it.
                    playingBack = true;
                    rogue.isPlayback = false;
                    confirmMessages();
                }
            }
        }
    }

    rogue.isPlayback = playingBack;
    refreshSideBar(-1, -1, false);
}
