// The title menu: six buttons over the burning title, one frame every 50 ms
// until a button, its key or a closed window decides the next game mode.
#include "shell/title_menu.h"

#include <cstdio>
#include <memory>

#include "core/random.h"
#include "data/colors.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "shell/title_flames.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"
#include "ui/messages.h"

namespace {

constexpr int16_t MENU_BUTTON_COLUMN = 77;
constexpr int16_t MENU_TOP_ROW = 21;
constexpr int16_t MENU_WIDTH = 20;
constexpr int16_t MENU_HEIGHT = 11;
constexpr int16_t MENU_FRAME_MILLISECONDS = 50;

struct TitleMenuEntry {
    const char *text;  // "%s" before and after the hot letter
    int32_t hotkeys[2];
    NGCommand mode;
};

constexpr TitleMenuEntry titleMenuEntries[] = {
    {"      %sN%sew Game      ", {'n', 'N'}, NEXT_GAME_NEW},
    {"     %sD%saily Game     ", {'d', 'D'}, NEXT_GAME_DAILY},
    {"     %sO%spen Game      ", {'o', 'O'}, NEXT_GAME_OPEN_SAVED},
    {"   %sV%siew Recording   ", {'v', 'V'}, NEXT_GAME_VIEW_RECORDING},
    {"    %sH%sigh Scores     ", {'h', 'H'}, NEXT_GAME_HIGH_SCORES},
    {"        %sQ%suit        ", {'q', 'Q'}, NEXT_GAME_QUIT},
};
constexpr int16_t TITLE_BUTTON_COUNT = sizeof(titleMenuEntries) / sizeof(titleMenuEntries[0]);
// While Control is held, the first button starts a game from a chosen seed.
constexpr char customNewGameText[] = " %sN%sew Game (custom) ";

struct TitleMenuScreen {
    MenuFlames flames;
    ButtonState state;
    cellDisplayBuffer shading;
};

void setButtonText(Button *button, const char *format) {
    char hotEscape[COLOR_ESCAPE_LENGTH + 1] = {};
    char plainEscape[COLOR_ESCAPE_LENGTH + 1] = {};
    encodeMessageColor(hotEscape, 0, &itemMessageColor);
    encodeMessageColor(plainEscape, 0, &white);
    snprintf(button->text, sizeof(button->text), format, hotEscape, plainEscape);
}

void makeTitleButtons(Button buttons[TITLE_BUTTON_COUNT]) {
    for (int16_t i = 0; i < TITLE_BUTTON_COUNT; i++) {
        initializeButton(&buttons[i]);
        setButtonText(&buttons[i], titleMenuEntries[i].text);
        buttons[i].hotkey[0] = titleMenuEntries[i].hotkeys[0];
        buttons[i].hotkey[1] = titleMenuEntries[i].hotkeys[1];
        buttons[i].buttonColor = titleButtonColor;
        buttons[i].flags |= BUTTON_WIDE_CLICK;
        buttons[i].x = MENU_BUTTON_COLUMN;
        buttons[i].y = static_cast<int16_t>(MENU_TOP_ROW + 2 * i);
    }
}

// The buttons drawn afresh into the state's overlay (the labels differ in length).
void redrawTitleButtons(ButtonState *state) {
    clearDisplayBuffer(state->dbuf);
    drawButtonsInState(state);
}

// One frame: the flames, the shade behind the buttons, the buttons. The
// screen under the buttons is kept, so that a key's flash shows them pressed
// over the burning title.
void drawTitleFrame(TitleMenuScreen *screen) {
    updateMenuFlames(screen->flames.heatSources, screen->flames.sourceJitter, screen->flames.flameHeat);
    drawMenuFlames(screen->flames.flameHeat, screen->flames.titleMask);
    overlayDisplayBuffer(screen->shading, nullptr);
    copyDisplayBuffer(screen->state.rbuf, displayBuffer);
    makeOpaque(screen->state.rbuf);
    overlayDisplayBuffer(screen->state.dbuf, nullptr);
}

} // namespace

void titleMenu() {
    CosmeticRNG cosmetic; // nothing drawn here may move the game's stream
    seedRandomGenerator(0);
    rogue.pendingGamePath[0] = '\0';
    rogue.pendingGameSeed = 0;

    Button buttons[TITLE_BUTTON_COUNT];
    makeTitleButtons(buttons);

    auto screen = std::make_unique<TitleMenuScreen>();
    blackOutScreen();
    clearDisplayBuffer(screen->shading);
    rectangularShading(MENU_BUTTON_COLUMN, MENU_TOP_ROW, MENU_WIDTH, MENU_HEIGHT, &black, 95, screen->shading);
    initializeButtonState(&screen->state, buttons, TITLE_BUTTON_COUNT, MENU_BUTTON_COLUMN, MENU_TOP_ROW,
                          MENU_WIDTH, MENU_HEIGHT);
    initializeMenuFlames(true, &screen->flames);

    bool customShown = false;
    int16_t chosen = -1;
    for (;;) {
        const bool controlHeld = controlKeyIsDown();
        if (controlHeld != customShown) {
            customShown = controlHeld;
            Button *first = &screen->state.buttons[0];
            setButtonText(first, customShown ? customNewGameText : titleMenuEntries[0].text);
            redrawTitleButtons(&screen->state);
        }
        drawTitleFrame(screen.get());

        // A wait for input like any other: with --no-menu a new game begins here.
        applyNoMenuToPendingGame();
        if (rogue.pendingGameMode == NEXT_GAME_NONE && pauseQuelmo(MENU_FRAME_MILLISECONDS)) {
            InputEvent theEvent;
            nextQuelmoEvent(&theEvent, true, false, true);
            chosen = processButtonInput(&screen->state, nullptr, &theEvent);
            if (chosen != -1) {
                break;
            }
        }
        if (rogue.pendingGameMode != NEXT_GAME_NONE) {
            // The window was closed, or --no-menu chose a new game.
            drawMenuFlames(screen->flames.flameHeat, screen->flames.titleMask);
            return;
        }
    }

    drawMenuFlames(screen->flames.flameHeat, screen->flames.titleMask);
    // A hotkey pressed with Control held also asks for the seed.
    if (chosen == 0 && controlKeyIsDown()) {
        rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    } else {
        rogue.pendingGameMode = titleMenuEntries[chosen].mode;
    }
}
