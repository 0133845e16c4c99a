// The console table in use and the thin wrappers through which the game calls
// it.
#include "platform/console.h"

#include "shell/game_state.h"

// Passes each screen, wait and input call straight to the function table held here, so the game
// need not know which console is running. The table starts out all null and the wrappers do not
// check it, so a console must fill it in before the first call.
ConsoleOperations currentConsole;
bool consoleHasWindowKeys = true;

void plotChar(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
              int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
              int16_t backRed, int16_t backGreen, int16_t backBlue) {
    currentConsole.plotChar(inputChar, xLoc, yLoc, foreRed, foreGreen, foreBlue,
                            backRed, backGreen, backBlue);
}

bool pauseForMilliseconds(int16_t milliseconds) {
    return currentConsole.pauseForMilliseconds(milliseconds);
}

void nextKeyOrMouseEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    currentConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
}

bool shiftKeyIsDown() {
    // The modifier number is a contract with each console: 0 asks for Shift, 1 for Control.
    return currentConsole.modifierHeld(0);
}

bool controlKeyIsDown() {
    return currentConsole.modifierHeld(1);
}

void pausingTimerStartsNow() {}

void applyNoMenuToPendingGame() {
    if (noMenu && rogue.pendingGameMode == NEXT_GAME_NONE) {
        rogue.pendingGameMode = NEXT_GAME_NEW;
    }
}

void reportWindowClosed(InputEvent *returnEvent) {
    // Both fields are set before Escape is handed back, so a loop that wakes on the key already
    // sees the game as over.
    rogue.gameEnded = true;
    rogue.pendingGameMode = NEXT_GAME_QUIT;
    *returnEvent = InputEvent{.eventType = EVENT_KEY, .param1 = KEY_ESCAPE, .param2 = 0,
                              .controlKey = false, .shiftKey = false};
}
