// The display probe: the video system is started on a real display and, for
// the probe, stopped again; the console's own game loop starts it for good.
#include "platform/tcod_display.h"

#include <SDL.h>

#include <cstring>

bool startVideoOnADisplay() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    const char *requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = driver != nullptr
        && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && (requested == nullptr || requested[0] == '\0')) {
        SDL_Quit();
        return false;
    }
    return true;
}

bool windowDisplayAvailable() {
    if (!startVideoOnADisplay()) {
        return false;
    }
    SDL_Quit();
    return true;
}
