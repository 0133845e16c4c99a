// The command keys and clicks of a running game: what each key does, the
// explore command, the action menu behind the Menu button, and the seed line.
// Each command records its own keys; nothing here records for them, except
// the rest and quit keys, which have no command of their own to do it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "actions/explore.h"
#include "actions/player_moves.h"
#include "actions/travel.h"
#include "creatures/creature.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "time/turns.h"
#include "ui/buttons.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/input_loop.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// Turns after which leaving the game for another asks first.
constexpr uint32_t TURNS_BEFORE_ASKING_TO_LEAVE = 50;

// Keys and the directions they move in (nbDirs order: up, down, left,
// right, up-left, down-left, up-right, down-right).
struct MovementKey {
    // Printable characters and the KEY_ constants share this one number space, so a single
    // comparison serves both.
    int32_t key;
    int16_t direction;
};

// Only lower-case letters are listed: a capital must pass through stripShiftFromMovementKeystroke
// before it is looked up here. '5' is left out because executeKeystroke rests on it. No key
// appears twice, so the order of the rows does not matter.
constexpr MovementKey movementKeys[] = {
    {'k', UP},       {'j', DOWN},      {'h', LEFT},     {'l', RIGHT},
    {'y', UP_LEFT},  {'b', DOWN_LEFT}, {'u', UP_RIGHT}, {'n', DOWN_RIGHT},
    {KEY_UP, UP},    {KEY_DOWN, DOWN}, {KEY_LEFT, LEFT}, {KEY_RIGHT, RIGHT},
    {'8', UP},       {'2', DOWN},      {'4', LEFT},     {'6', RIGHT},
    {'7', UP_LEFT},  {'1', DOWN_LEFT}, {'9', UP_RIGHT}, {'3', DOWN_RIGHT},
};

void movePlayerByKey(int16_t direction, bool run) {
    hideCursor();
    if (run) {
        playerRuns(direction);
    } else {
        playerMoves(direction);
    }
    refreshSideBar(-1, -1, false);
}

// Travel starts only when proposeOrConfirmLocation returns true; on false the key press moves
// nobody.
void travelToStairs(Pos stairs, const char *failureMessage) {
    if (proposeOrConfirmLocation(stairs.x, stairs.y, failureMessage)) {
        travel(stairs.x, stairs.y, true);
    }
}

// O and V: leave this game for a file chosen now.
void leaveGameForFile(const char *question, const char *suffix, const char *prompt, NGCommand mode) {
    // This test has to come first: during playback confirm answers yes without asking, so the
    // question below would not hold the command back.
    if (rogue.isPlayback) {
        return;
    }
    confirmMessages();
    // The turn count is tested first, so a young game is left without a question: at turn 49 the
    // file chooser opens at once, at turn 50 confirm is asked first.
    if (rogue.playerTurnNumber >= TURNS_BEFORE_ASKING_TO_LEAVE && !confirm(question, false)) {
        return;
    }
    char path[PATH_MAX_LENGTH];
    if (dialogChooseFile(path, suffix, prompt)) {
        if (fileExists(path)) {
            // The path is copied into rogue because the local buffer is gone once this function
            // returns. The game is marked as ended only after the file is known to exist, so a
            // cancelled chooser or a missing file leaves the current game running.
            copyPath(rogue.pendingGamePath, path, PATH_MAX_LENGTH);
            rogue.gameEnded = true;
            rogue.pendingGameMode = mode;
        } else {
            message("File not found.", false);
        }
    }
}

// \ and ]: flip a display option, redraw the map and the sidebar, and say which way it went.
void toggleDisplayOption(bool *option, const char *nowOnText, const char *nowOffText) {
    *option = !*option;
    displayLevel();
    refreshSideBar(-1, -1, false);
    messageWithColor(*option ? nowOnText : nowOffText, &teal, false);
}

// ---------------------------------------------------------------------------
// The action menu.

constexpr int ACTION_MENU_MAX_ENTRIES = 19;

// Collects the rows of one menu from top to bottom; a button's index is also its row. The longest
// menu built below has 16 rows, separators included, which fits the 19 slots.
struct ActionMenuBuilder {
    Button buttons[ACTION_MENU_MAX_ENTRIES];
    int16_t count = 0;
    // The escapes are encoded once in the constructor and pasted into each row's text. Each array
    // has one char more than an escape needs, for the terminator.
    char keyEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    char textEscape[COLOR_ESCAPE_LENGTH + 1] = "";
    char separatorEscape[COLOR_ESCAPE_LENGTH + 1] = "";

    ActionMenuBuilder() {
        encodeMessageColor(keyEscape, 0, &itemMessageColor);
        encodeMessageColor(textEscape, 0, &white);
        encodeMessageColor(separatorEscape, 0, &black);
    }

    // Hands out the next slot with default button settings. It does not check the capacity, so
    // whoever adds rows to buildActionMenu must keep the total within ACTION_MENU_MAX_ENTRIES.
    Button *next() {
        Button *button = &buttons[count++];
        initializeButton(button);
        return button;
    }

    // "  K: Text  " with the key in the item colour and the text in white.
    void entry(const char *keyText, const char *text, int32_t hotkey, int32_t hotkey2 = 0, int32_t hotkey3 = 0) {
        Button *button = next();
        snprintf(button->text, sizeof(button->text), "  %s%s: %s%s  ", keyEscape, keyText, textEscape, text);
        // The first hotkey is special: actionMenu returns it when the row is chosen, however it
        // was chosen, so it must be the key that carries out the command. The other two are only
        // further ways to pick the row.
        button->hotkey[0] = hotkey;
        button->hotkey[1] = hotkey2;
        button->hotkey[2] = hotkey3;
    }

    void separator() {
        Button *button = next();
        snprintf(button->text, sizeof(button->text), "    %s---", separatorEscape);
        // A separator is a real button that takes up a row, but with the enabled flag cleared it
        // is not offered as a choice.
        button->flags &= ~BUTTON_ENABLED;
    }
};

// Two whole screens of cells, which is why actionMenu keeps them on the heap and not on the stack.
struct MenuBuffers {
    cellDisplayBuffer shading;
    cellDisplayBuffer underneath; // the screen before the menu
};

// Reads the current options while building, so the [X] marks are right only for a freshly built
// menu; actionMenu builds a new one on each pass for that reason.
void buildActionMenu(ActionMenuBuilder *menu, bool playbackMode) {
    if (playbackMode) {
        menu->entry("k", "Faster playback", 'k', KEY_UP, '8');
        menu->entry("j", "Slower playback", 'j', KEY_DOWN, '2');
        menu->separator();
        menu->entry("0-9", "Fast forward to turn", '0');
        menu->entry(">", "Next Level", '>');
        menu->separator();
    } else {
        menu->entry("Z", "Rest until better", 'Z');
        menu->entry("A", "Autopilot", 'A');
        // The row disappears once easy mode is on, so the number of rows varies and the menu's
        // position has to be worked out from count.
        if (!rogue.easyMode) {
            menu->entry("&", "Easy mode", '&');
        }
        menu->separator();
        menu->entry("S", "Suspend game and quit", 'S');
        menu->entry("O", "Open suspended game", 'O');
    }
    menu->entry("V", "View saved recording", 'V');
    menu->separator();
    menu->entry("\\", rogue.colorEffectsDisabled ? "[X] Hide color effects" : "[ ] Hide color effects", '\\');
    menu->entry("]", rogue.displayStealthRangeMode ? "[X] Display stealth range" : "[ ] Display stealth range", ']');
    menu->separator();
    menu->entry("D", "Discovered items", 'D');
    menu->entry("~", "View dungeon seed", '~');
    menu->entry("?", "Help", '?');
    menu->separator();
    menu->entry("Q", playbackMode ? "Quit to title screen" : "Quit without saving", 'Q');
}

} // namespace

void stripShiftFromMovementKeystroke(int32_t *keystroke) {
    static constexpr char shifted[] = "BHJKLNUY";
    // The range test does two jobs. Zero must be kept out because strchr would match it to the
    // string's terminator, and codes of 128 and up must be kept out because the cast to char could
    // turn them into one of the letters. 'K' (75) becomes 75 - 65 + 97 = 107, which is 'k'.
    if (*keystroke > 0 && *keystroke < 128 && strchr(shifted, static_cast<char>(*keystroke)) != nullptr) {
        *keystroke = *keystroke - 'A' + 'a';
    }
}

// A plain search through movementKeys. NO_DIRECTION tells executeKeystroke that the key is not a
// movement key and should be tried as a command.
int16_t directionOfMovementKey(int32_t keystroke) {
    for (const MovementKey &entry : movementKeys) {
        if (entry.key == keystroke) {
            return entry.direction;
        }
    }
    return NO_DIRECTION;
}

void printSeed() {
    char buf[100];
    // The casts make both arguments match %lu whatever integer types the fields have.
    snprintf(buf, sizeof(buf), "Dungeon seed #%lu; turn #%lu", static_cast<unsigned long>(rogue.seed),
             static_cast<unsigned long>(rogue.playerTurnNumber));
    message(buf, false);
}

// Each pass picks a target, proposes it, explores once it is accepted, and then goes round again
// to propose the next one. The loop ends when there is nowhere to go, when the proposal is not
// confirmed, or when the game is over.
void exploreKey(bool controlKey) {
    for (;;) {
        Pos target = player.loc;
        // A fight next to the player takes precedence: the neighbouring cell in that direction
        // becomes the target, and both the darkness test and the explore map are skipped.
        int16_t dir = adjacentFightingDir();
        if (dir != NO_DIRECTION) {
            target = Pos{static_cast<int16_t>(player.loc.x + nbDirs[dir][0]),
                         static_cast<int16_t>(player.loc.y + nbDirs[dir][1])};
        } else {
            for (dir = 0; dir < DIRECTION_COUNT; dir++) {
                const int16_t x = static_cast<int16_t>(player.loc.x + nbDirs[dir][0]);
                const int16_t y = static_cast<int16_t>(player.loc.y + nbDirs[dir][1]);
                // One undiscovered neighbour is enough to refuse. The isInMap test must come
                // first, since at the map's edge a neighbour's coordinates would index outside
                // pmap.
                if (isInMap(x, y) && !(pmap[x][y].flags & DISCOVERED)) {
                    message("It's too dark to explore!", false);
                    return;
                }
            }
            // The grid is released by hand after the walk, so no return may be added between here
            // and freeGrid.
            Grid exploreMap = allocGrid();
            getExploreMap(exploreMap, false);
            Pos here = player.loc;
            // The walk ends where the map stops descending; a map can hold no
            // more downhill steps than it has cells.
            for (int guard = 0; guard < MAP_WIDTH * MAP_HEIGHT; guard++) {
                dir = nextStep(exploreMap, here.x, here.y, nullptr, false);
                if (dir == NO_DIRECTION) {
                    break;
                }
                here.x = static_cast<int16_t>(here.x + nbDirs[dir][0]);
                here.y = static_cast<int16_t>(here.y + nbDirs[dir][1]);
                // The route may run on into unknown cells, but the target stays on the last known
                // one. If the walk crosses two known cells and then three unknown ones, the second
                // cell is proposed. If it meets no known cell, the target is still the player's
                // own position.
                if (pmap[here.x][here.y].flags & (DISCOVERED | MAGIC_MAPPED)) {
                    target = here;
                }
            }
            freeGrid(exploreMap);
        }

        // Only the explore map can leave the target unchanged; a fighting direction always gives a
        // neighbouring cell.
        if (target.x == player.loc.x && target.y == player.loc.y) {
            message("I see no path for further exploration.", false);
            return;
        }
        if (!proposeOrConfirmLocation(target.x, target.y, "I see no path for further exploration.")) {
            return;
        }
        explore(controlKey ? 1 : 20);
        hideCursor();
        // Exploring takes turns, and the game may end during them; without this test the loop
        // would propose another target in a finished game.
        if (rogue.gameEnded) {
            return;
        }
    }
}

// Runs one key press from start to finish: pending messages are confirmed, a capital movement
// letter is folded to lower case, movement is tried, and only then the commands in the switch.
void executeKeystroke(int32_t keystroke, bool controlKey, bool shiftKey) {
    confirmMessages();
    // A capital movement letter is the letter with Shift, even when the
    // modifier itself was not reported (caps lock, typed key text).
    const int32_t typedKey = keystroke;
    stripShiftFromMovementKeystroke(&keystroke);
    if (keystroke != typedKey) {
        shiftKey = true;
    }

    const int16_t direction = directionOfMovementKey(keystroke);
    // Movement is decided before the switch, so a key listed in movementKeys never reaches a case
    // below. A new command must not use one of those keys, nor a capital that folds to one of
    // them.
    if (direction != NO_DIRECTION) {
        movePlayerByKey(direction, controlKey || shiftKey);
    } else {
        switch (keystroke) {
            case 'z':
            case '.':
            case '5':
                // The flag is set before the turn ends so that the turn's processing can see it.
                // All three rest keys are recorded as 'z', which gives a recording one form for
                // resting.
                rogue.justRested = true;
                recordKeystroke('z', false, false);
                playerTurnEnded();
                break;
            case 'Z':
                rogue.justRested = true;
                autoRest();
                break;
            case 's':
                manualSearch();
                break;
            case 'x':
                exploreKey(controlKey);
                break;
            case 'A':
                autoPlayLevel(controlKey);
                break;
            case 'i':
                displayInventory(ALL_ITEMS, 0, 0, true, true);
                break;
            case 'a':
                apply(nullptr, true);
                break;
            case 'e':
                equip(nullptr);
                break;
            case 'r':
                unequip(nullptr);
                break;
            case 'd':
                drop(nullptr);
                break;
            case 't':
                throwCommand(nullptr);
                break;
            case 'c':
                call(nullptr);
                break;
            case 'R':
                relabel(nullptr);
                break;
            case '<':
                travelToStairs(rogue.upLoc, "I see no way up.");
                break;
            case '>':
                travelToStairs(rogue.downLoc, "I see no way down.");
                break;
            case KEY_RETURN:
                showCursor();
                break;
            case 'M':
                displayMessageArchive();
                break;
            case 'D':
                printDiscoveriesScreen();
                break;
            case '?':
                printHelpScreen();
                break;
            case '~':
                printSeed();
                break;
            case '\\':
                toggleDisplayOption(&rogue.colorEffectsDisabled,
                                    "Color effects disabled. Press '\\' again to enable.",
                                    "Color effects enabled. Press '\\' again to disable.");
                break;
            case ']':
                toggleDisplayOption(&rogue.displayStealthRangeMode,
                                    "Stealth range displayed. Press ']' again to hide.",
                                    "Stealth range hidden. Press ']' again to display.");
                break;
            case '&':
                enableEasyMode();
                break;
            case 'N':
                // As in leaveGameForFile, a game below the turn limit ends without a question.
                // During playback confirm returns true at once, so N then takes effect without
                // asking.
                if (rogue.playerTurnNumber < TURNS_BEFORE_ASKING_TO_LEAVE
                    || confirm("End this game and begin a new game?", false)) {
                    rogue.pendingGameMode = NEXT_GAME_NEW;
                    rogue.gameEnded = true;
                }
                break;
            case 'O':
                leaveGameForFile("End this game and load a saved game?", SAVED_GAME_SUFFIX, "Open saved game: ",
                                 NEXT_GAME_OPEN_SAVED);
                break;
            case 'V':
                leaveGameForFile("End this game and view a recording?", RECORDING_SUFFIX, "View recording: ",
                                 NEXT_GAME_VIEW_RECORDING);
                break;
            case 'S':
                // The playback test is needed because confirm answers yes during playback, which
                // would lead straight to saveGame.
                if (!rogue.isPlayback && confirm("Suspend this game? (This feature is still in beta.)", false)) {
                    saveGame();
                }
                break;
            case 'Q':
                if (confirm("Quit this game without saving?", false)) {
                    // The key is recorded and playerQuit set before gameOver, which closes the
                    // game and so must come last. During playback confirm returns true by itself,
                    // so a replayed Q needs no answer.
                    recordKeystroke('Q', false, false);
                    rogue.playerQuit = true;
                    gameOver("Quit", true);
                }
                break;
            default: // Tab belongs to the cursor; 0, / and the rest do nothing
                break;
        }
    }

    if (rogue.colorEffectsDisabled) {
        displayLevel();
    }
    // Cleared after every key, even one that does nothing, so the mode never outlasts the key
    // press during which it was set.
    rogue.cautiousMode = false;
}

// Acts on button releases only. A right click opens the inventory wherever it lands; a left click
// depends on whether it hits the map or the message lines, and does nothing elsewhere.
void executeMouseClick(InputEvent *theEvent) {
    const int32_t x = theEvent->param1;
    const int32_t y = theEvent->param2;
    if (theEvent->eventType == EVENT_RIGHT_MOUSE_UP) {
        displayInventory(ALL_ITEMS, 0, 0, true, true);
    } else if (theEvent->eventType == EVENT_MOUSE_UP) {
        // Window coordinates have to be tested before MAP_LEFT and MAP_TOP are subtracted, so that
        // the map position passed on does not come from the sidebar or the message lines.
        if (x >= MAP_LEFT && x < SCREEN_WIDTH && y >= MAP_TOP && y < MAP_TOP + MAP_HEIGHT) {
            const int16_t mapX = static_cast<int16_t>(x - MAP_LEFT);
            const int16_t mapY = static_cast<int16_t>(y - MAP_TOP);
            // With Control the first click travels at once, without the selecting step.
            if (theEvent->controlKey) {
                travel(mapX, mapY, true);
            } else {
                rogue.cursorLoc = Pos{mapX, mapY};
                mainInputLoop(); // the first click selected; the next one confirms
            }
        } else if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < MESSAGE_LINES) {
            displayMessageArchive();
        }
    }
}

// Returns the key of the chosen row for the caller to carry out, or -1 if nothing was chosen. Only
// the two display toggles are run here.
int32_t actionMenu(int16_t x, bool playbackMode) {
    for (;;) {
        ActionMenuBuilder menu;
        buildActionMenu(&menu, playbackMode);

        int16_t longest = 0;
        for (int i = 0; i < menu.count; i++) {
            longest = std::max(longest, buttonPrintedLength(&menu.buttons[i]));
        }
        // Shifts a menu that is too wide to the left until its last column is the screen's last
        // column. The printed length is used because the colour escapes take up bytes in the text
        // but no columns.
        if (x + longest > SCREEN_WIDTH) {
            x = static_cast<int16_t>(SCREEN_WIDTH - longest);
        }
        // Puts the last row on SCREEN_HEIGHT - 2, so the bottom line of the screen stays
        // uncovered. With 16 rows the menu starts at SCREEN_HEIGHT - 17.
        const int16_t top = static_cast<int16_t>(SCREEN_HEIGHT - 1 - menu.count);
        for (int i = 0; i < menu.count; i++) {
            Button *button = &menu.buttons[i];
            for (int16_t pad = buttonPrintedLength(button); pad < longest; pad++) {
                const size_t length = strlen(button->text);
                // Each added space needs room for itself and the terminator. When the text is
                // full, the loop runs out without writing, and the row just stays shorter.
                if (length + 1 < sizeof(button->text)) {
                    button->text[length] = ' ';
                    button->text[length + 1] = '\0';
                }
            }
            button->x = x;
            button->y = static_cast<int16_t>(top + i);
        }

        auto buffers = std::make_unique<MenuBuffers>();
        clearDisplayBuffer(buffers->shading);
        // One column wider than the buttons on each side; buttonInputLoop below is given the same
        // rectangle, and the two must stay in step.
        rectangularShading(x - 1, top, longest + 2, menu.count, &black, 47, buffers->shading);
        overlayDisplayBuffer(buffers->shading, buffers->underneath);
        const int16_t chosen = buttonInputLoop(menu.buttons, menu.count, static_cast<int16_t>(x - 1), top,
                                               static_cast<int16_t>(longest + 2), menu.count, nullptr);
        restoreScreen(buffers->underneath);

        if (chosen == -1) {
            return -1;
        }
        const int32_t key = menu.buttons[chosen].hotkey[0];
        if (key == '\\' || key == ']') {
            // The menu has already been taken off the screen here. The toggle therefore redraws
            // the plain map, and the next pass saves that new picture as the one to restore.
            executeKeystroke(key, false, false); // a toggle keeps the menu open
            continue;
        }
        return key;
    }
}
