// The console on libtcod (a context presenting one 100 x 34 console) with SDL2
// beneath it: opening the window at the chosen font size, plotting, pausing,
// waiting for events, and the window keys (font size, full screen, screenshot).
#include "platform/tcod_console.h"

#include <SDL.h>
#include <libtcod/console.h>
#include <libtcod/console_types.h>
#include <libtcod/context.h>
#include <libtcod/context_init.h>
#include <libtcod/tileset.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dimensions.h"
#include "platform/font_images.h"
#include "platform/keyboard.h"
#include "platform/mouse_events.h"
#include "platform/tcod_display.h"
#include "platform/tcod_input.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"

int32_t desktop_width = 0;
int32_t desktop_height = 0;
bool isFullScreen = false;
// A key press taken while pausing, handed out by the next event wait.
PressedKey bufferedKey = {};

namespace {

TCOD_Context *context = nullptr;
TCOD_Console *rootConsole = nullptr;
TCOD_Tileset *fontTileset = nullptr;
// A cell of the console differs from what the window shows. Presenting copies
// the whole window, which costs far more than anything else while the game
// waits, so it is done only when something changed.
bool consoleChanged = false;

constexpr uint32_t EVENT_WAIT_SLICE_MS = 36;

// Font images map glyph n to code n, for all 256 codes.
constexpr std::array<int, 256> identityCharacterMap = [] {
    std::array<int, 256> map{};
    for (int i = 0; i < 256; i++) {
        map[i] = i;
    }
    return map;
}();

// The game's files live beside the program, where it was installed, or in
// the working directory, searched in that order.
std::string findGameFile(const std::string &relativePath) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back(program.parent_path() / ".." / "share" / "quelmo");
    }
#ifdef QUELMO_DATA_DIR
    folders.push_back(QUELMO_DATA_DIR);
#endif
    folders.push_back(".");
    for (const fs::path &folder : folders) {
        const fs::path candidate = folder / relativePath;
        if (access(candidate.c_str(), R_OK) == 0) {
            return candidate.string();
        }
    }
    return relativePath;
}

SDL_Window *gameWindow() {
    return context == nullptr ? nullptr : TCOD_context_get_sdl_window(context);
}

void presentConsole() {
    if (context == nullptr) {
        return;
    }
    TCOD_ViewportOptions viewport = {
        .tcod_version = TCOD_COMPILEDVERSION,
        .keep_aspect = true,
        .integer_scaling = true,
        .clear_color = {0, 0, 0, 255},
        .align_x = 0.5f,
        .align_y = 0.5f,
    };
    TCOD_context_present(context, rootConsole, &viewport);
    consoleChanged = false;
}

// Presents when a cell changed or the window must be drawn again.
void presentIfChanged() {
    if (takeWindowNeedsPresent() || consoleChanged) {
        presentConsole();
    }
}

void setWindowIcon() {
    SDL_Surface *icon = SDL_LoadBMP(findGameFile("icon.bmp").c_str());
    if (icon != nullptr) {
        SDL_SetWindowIcon(gameWindow(), icon);
        SDL_FreeSurface(icon);
    }
}

// The library must never parse our command line or print help on its own.
void ignoreLibraryCommandLineOutput(void *, const char *) {}

// Opens the console at `quelmoFontSize` (chosen from the desktop first when
// `detect` is set), or gives an open one the new font. False when the font
// image or the window could not be had.
bool loadFont(bool detect) {
    if (detect) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0
            || SDL_GetCurrentDisplayMode(0, &desktop) == 0) {
            desktop_width = desktop.w;
            desktop_height = desktop.h;
        }
        quelmoFontSize = chooseFontSize(quelmoFontSize, desktop_width, desktop_height);
    }
    char fontName[32];
    std::snprintf(fontName, sizeof fontName, "fonts/font-%i.png", quelmoFontSize);
    const std::string fontPath = findGameFile(fontName);
    TCOD_Tileset *tileset = TCOD_tileset_load(fontPath.c_str(), FONT_GLYPHS_PER_ROW,
                                              FONT_GLYPH_ROWS, 256, identityCharacterMap.data());
    if (tileset == nullptr) {
        std::fprintf(stderr, "Could not load the font image %s.\n", fontPath.c_str());
        return false;
    }
    if (context != nullptr) {
        TCOD_context_change_tileset(context, tileset);
        SDL_SetWindowSize(gameWindow(), SCREEN_WIDTH * tileset->tile_width,
                          SCREEN_HEIGHT * tileset->tile_height);
        TCOD_tileset_delete(fontTileset);
        fontTileset = tileset;
        return true;
    }
    fontTileset = tileset;
    rootConsole = TCOD_console_new(SCREEN_WIDTH, SCREEN_HEIGHT);
    TCOD_ContextParams params = {};
    params.tcod_version = TCOD_COMPILEDVERSION;
    params.columns = SCREEN_WIDTH;
    params.rows = SCREEN_HEIGHT;
    params.renderer_type = renderer == 1 ? TCOD_RENDERER_OPENGL2 : TCOD_RENDERER_SDL2;
    params.tileset = fontTileset;
    params.vsync = false;
    params.sdl_window_flags = 0;
    params.window_title = "Quelmo";
    params.cli_output = ignoreLibraryCommandLineOutput;
    if (rootConsole == nullptr || TCOD_context_new(&params, &context) != TCOD_E_OK) {
        std::fprintf(stderr, "Could not open the window: %s\n", TCOD_get_error());
        context = nullptr;
        return false;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_StartTextInput();
    setWindowIcon();
    consoleChanged = true;
    return true;
}

void closeConsole() {
    TCOD_context_delete(context);
    context = nullptr;
    TCOD_console_delete(rootConsole);
    rootConsole = nullptr;
    TCOD_tileset_delete(fontTileset);
    fontTileset = nullptr;
}

void leaveFullScreen() {
    if (isFullScreen) {
        SDL_SetWindowFullscreen(gameWindow(), 0);
        isFullScreen = false;
    }
}

void toggleFullScreen() {
    if (isFullScreen) {
        leaveFullScreen();
    } else if (fontTileset != nullptr
               && fullScreenFits(fontTileset->tile_width, fontTileset->tile_height,
                                 desktop_width, desktop_height)
               && SDL_SetWindowFullscreen(gameWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        isFullScreen = true;
    }
}

void changeFontSize(int16_t step) {
    leaveFullScreen();
    quelmoFontSize = (int16_t)(quelmoFontSize + step);
    if (!loadFont(false)) {
        quelmoFontSize = (int16_t)(quelmoFontSize - step); // keep the font in use
        return;
    }
    refreshScreen();
    presentConsole();
}

// The first free name of the form screenshot-NNN.png in the working directory.
void saveScreenshot() {
    char name[32];
    for (int number = 0; number < 1000; number++) {
        std::snprintf(name, sizeof name, "screenshot-%03i.png", number);
        if (access(name, F_OK) != 0) {
            TCOD_context_save_screenshot(context, name);
            return;
        }
    }
}

// Window keys act at once; every other key becomes a game event or nothing.
bool processKeystroke(PressedKey pressed, InputEvent *event, bool textInput) {
    rewriteKey(&pressed.key, textInput, pressed.modifiers);
    switch (decideKeystroke(pressed.key, textInput, quelmoFontSize, pressed.modifiers, event)) {
    case KeystrokeAction::deliverEvent: return true;
    case KeystrokeAction::saveScreenshot: saveScreenshot(); return false;
    case KeystrokeAction::toggleFullScreen: toggleFullScreen(); return false;
    case KeystrokeAction::enlargeFont: changeFontSize(1); return false;
    case KeystrokeAction::shrinkFont: changeFontSize(-1); return false;
    case KeystrokeAction::none: return false;
    }
    return false;
}

// The pointer reading in console cells.
MouseReading mouseReading(bool windowActive) {
    const PointerState pointer = takePointerState();
    int cellX = pointer.pixelX;
    int cellY = pointer.pixelY;
    if (context != nullptr) {
        TCOD_context_screen_pixel_to_tile_i(context, &cellX, &cellY);
    }
    if (!windowActive && !serverMode) {
        cellX = 0;
        cellY = 0;
    }
    return MouseReading{
        .cellX = cellX,
        .cellY = cellY,
        .leftHeld = pointer.leftHeld,
        .rightHeld = pointer.rightHeld,
        .leftReleased = pointer.leftReleased,
        .rightReleased = pointer.rightReleased,
    };
}

void gameLoop() {
    if (!startVideoOnADisplay()) {
        std::printf("Could not start SDL.\n");
        return;
    }
    if (loadFont(true)) {
        rogueMain();
    }
    closeConsole();
    SDL_Quit();
}

// Sleeps, in slices, watching the window events so that a close is seen at
// once; keys stay queued for the poll that follows.
void sleepWatchingForClose(int16_t milliseconds) {
    const uint32_t start = SDL_GetTicks();
    const uint32_t total = milliseconds > 0 ? (uint32_t)milliseconds : 0;
    for (;;) {
        const uint32_t elapsed = SDL_GetTicks() - start;
        if (elapsed >= total || windowCloseRequested()) {
            return;
        }
        const uint32_t rest = total - elapsed;
        SDL_Delay(rest < EVENT_WAIT_SLICE_MS ? rest : EVENT_WAIT_SLICE_MS);
        if (rest > EVENT_WAIT_SLICE_MS) {
            pollWindowEvents(false, nullptr);
        }
    }
}

// Whether the key acts at all, as a game key or a window key, with text input
// on or off. A modifier alone, or a key of no meaning, does not: it is no
// input waiting, else a pause would stop for nothing, and the title menu,
// which pauses between frames, would stand still while Control is held.
bool keyDoesAnything(const PressedKey &pressed) {
    for (const bool textInput : {false, true}) {
        LibraryKey key = pressed.key;
        rewriteKey(&key, textInput, pressed.modifiers);
        InputEvent ignored;
        if (decideKeystroke(key, textInput, quelmoFontSize, pressed.modifiers, &ignored) != KeystrokeAction::none) {
            return true;
        }
    }
    return false;
}

// A closed window counts as input waiting: whatever paused (a walk, the rest,
// the autopilot, the playback's delay) stops there, and the event wait that
// follows reports the close.
bool tcod_pauseForMilliseconds(int16_t milliseconds) {
    presentIfChanged();
    sleepWatchingForClose(milliseconds);
    if (bufferedKey.key.keyCode == LK_NONE) {
        PressedKey pressed;
        while (pollWindowEvents(true, &pressed)) {
            if (keyDoesAnything(pressed)) {
                bufferedKey = pressed;
                break;
            }
        }
    } else {
        pollWindowEvents(false, nullptr);
    }
    if (windowCloseRequested() || missedClickPending()) {
        return true;
    }
    noteClickDuringPause(mouseReading(true));
    return bufferedKey.key.keyCode != LK_NONE || missedClickPending();
}

void tcod_nextKeyOrMouseEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    presentIfChanged();
    applyNoMenuToPendingGame();
    for (;;) {
        const uint32_t sliceStart = SDL_GetTicks();
        if (windowCloseRequested()) {
            reportWindowClosed(returnEvent);
            return;
        }
        if (bufferedKey.key.keyCode != LK_NONE) {
            const PressedKey pressed = bufferedKey;
            bufferedKey = PressedKey{};
            if (processKeystroke(pressed, returnEvent, textInput)) {
                return;
            }
        }
        if (takeMissedClick(returnEvent, modifier_held(1), modifier_held(0))) {
            return;
        }
        const bool windowActive = serverMode || applicationIsActive(gameWindow());
        if (!windowActive) {
            SDL_Delay(100);
        } else {
            if (colorsDance) {
                shuffleTerrainColors(3, true);
                commitDraws();
            }
            presentIfChanged();
        }
        PressedKey pressed;
        while (pollWindowEvents(true, &pressed)) {
            if (processKeystroke(pressed, returnEvent, textInput)) {
                return;
            }
        }
        if (mouseEventFromReading(mouseReading(windowActive), modifier_held(1), modifier_held(0),
                                  returnEvent)) {
            return;
        }
        const uint32_t elapsed = SDL_GetTicks() - sliceStart;
        if (elapsed < EVENT_WAIT_SLICE_MS) {
            SDL_Delay(EVENT_WAIT_SLICE_MS - elapsed);
        }
    }
}

// Colour components arrive as 0-100.
uint8_t byteComponent(int16_t component) {
    return (uint8_t)(component * 255 / 100);
}

void tcod_plotChar(uint16_t inputChar, int16_t xLoc, int16_t yLoc,
                   int16_t foreRed, int16_t foreGreen, int16_t foreBlue,
                   int16_t backRed, int16_t backGreen, int16_t backBlue) {
    if (rootConsole == nullptr || xLoc < 0 || xLoc >= SCREEN_WIDTH || yLoc < 0
        || yLoc >= SCREEN_HEIGHT) {
        return;
    }
    const TCOD_color_t fore = {byteComponent(foreRed), byteComponent(foreGreen),
                               byteComponent(foreBlue)};
    const TCOD_color_t back = {byteComponent(backRed), byteComponent(backGreen),
                               byteComponent(backBlue)};
    const int glyph = glyphForCharacter(inputChar);
    const TCOD_ConsoleTile &shown = (*rootConsole)[{xLoc, yLoc}];
    if (shown.ch == glyph && shown.fg.r == fore.r && shown.fg.g == fore.g && shown.fg.b == fore.b
        && shown.bg.r == back.r && shown.bg.g == back.g && shown.bg.b == back.b) {
        return;
    }
    TCOD_console_put_char_ex(rootConsole, xLoc, yLoc, glyph, fore, back);
    consoleChanged = true;
}

void tcod_remap(const char *inputKey, const char *outputKey) {
    addKeymapEntry(inputKey, outputKey);
}

} // namespace

const ConsoleOperations tcodConsole = {
    .gameLoop = gameLoop,
    .pauseForMilliseconds = tcod_pauseForMilliseconds,
    .nextKeyOrMouseEvent = tcod_nextKeyOrMouseEvent,
    .plotChar = tcod_plotChar,
    .remap = tcod_remap,
    .modifierHeld = modifier_held,
};
