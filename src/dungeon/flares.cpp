// Flares: bursts of light made during a turn (an explosion, a trap sprung, a
// scroll read) and animated together at its end, each painted over the
// turn's light at a strength that changes faster and faster until it is
// spent. The flare records are the flare list's own; the list grows ten
// entries at a time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/light_catalog.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_state.h"
#include "ui/color.h"
#include "ui/input_loop.h"

namespace {

constexpr int32_t FULL_STRENGTH = 100000; // a flare's coeff at its making
constexpr int16_t FADING_RATE = -15;
constexpr int16_t FLARE_LIST_GROWTH = 10;
constexpr int16_t FLARE_FRAME_MILLISECONDS = 10;

// Made this turn or the one before, and not yet past its limit.
bool flareIsActive(const Flare *theFlare) {
    const bool recent = theFlare->turnNumber == 0
        || uint64_t{theFlare->turnNumber} + 1 >= uint64_t{rogue.absoluteTurnNumber};
    if (!recent) {
        return false;
    }
    const int32_t percent = theFlare->coeff / 1000;
    return theFlare->coeffChangeRate < 0 ? percent >= theFlare->coeffLimit : percent <= theFlare->coeffLimit;
}

} // namespace

Flare *newFlare(const LightSource *theLight, int16_t x, int16_t y, int16_t changeRate, int16_t limit) {
    Flare *theFlare = new Flare{};
    theFlare->light = theLight;
    theFlare->xLoc = x;
    theFlare->yLoc = y;
    theFlare->coeff = FULL_STRENGTH;
    theFlare->coeffChangeRate = changeRate != 0 ? changeRate : 1;
    theFlare->coeffLimit = limit;
    theFlare->turnNumber = rogue.absoluteTurnNumber;
    return theFlare;
}

void createFlare(int16_t x, int16_t y, int16_t lightIndex) {
    if (lightIndex <= LIGHT_NONE || lightIndex >= NUMBER_LIGHT_KINDS) {
        return;
    }
    if (rogue.flareCount >= rogue.flareCapacity) {
        if (rogue.flareCapacity > INT16_MAX - FLARE_LIST_GROWTH) {
            return; // the list is as long as it can be; this flare is not seen
        }
        const int16_t capacity = static_cast<int16_t>(rogue.flareCapacity + FLARE_LIST_GROWTH);
        Flare **grown = static_cast<Flare **>(std::realloc(rogue.flares, sizeof(Flare *) * capacity));
        if (grown == nullptr) {
            return;
        }
        rogue.flares = grown;
        rogue.flareCapacity = capacity;
    }
    rogue.flares[rogue.flareCount++] = newFlare(&lightCatalog[lightIndex], x, y, FADING_RATE, 0);
}

bool updateFlare(Flare *theFlare) {
    if (!flareIsActive(theFlare)) {
        return false;
    }
    theFlare->coeff += theFlare->coeffChangeRate * 100;
    theFlare->coeffChangeRate = static_cast<int16_t>(
        std::clamp<int32_t>(theFlare->coeffChangeRate * 12 / 10, INT16_MIN, INT16_MAX));
    return flareIsActive(theFlare);
}

bool drawFlareFrame(Flare *theFlare) {
    if (!flareIsActive(theFlare)) {
        return false;
    }
    LightSource scaledLight = *theFlare->light;
    Color scaledColor = *scaledLight.lightColor;
    RandomRange &radius = scaledLight.lightRadius;
    radius.lower = static_cast<int16_t>(int64_t{radius.lower} * theFlare->coeff / FULL_STRENGTH);
    radius.upper = static_cast<int16_t>(int64_t{radius.upper} * theFlare->coeff / FULL_STRENGTH);
    applyColorScalar(&scaledColor, static_cast<int16_t>(theFlare->coeff / 1000));
    scaledLight.lightColor = &scaledColor;
    return paintLight(&scaledLight, theFlare->xLoc, theFlare->yLoc, false, true);
}

void animateFlares(Flare **flares, int16_t count) {
    // Each frame is painted over the turn's own light, shown, then taken away again.
    static_assert(sizeof(LightBackup) == MAP_WIDTH * MAP_HEIGHT * 3 * sizeof(int16_t));
    LightBackup lights;
    backUpLighting(lights);
    bool fastForward = rogue.colorEffectsDisabled || rogue.playbackFastForward;
    bool atLeastOneFlareStillActive;
    do {
        bool inView = false;
        atLeastOneFlareStillActive = false;
        for (int16_t i = 0; i < count; i++) {
            if (flares[i] == nullptr) {
                continue;
            }
            if (updateFlare(flares[i])) {
                atLeastOneFlareStillActive = true;
                if (drawFlareFrame(flares[i])) {
                    inView = true;
                }
            } else {
                delete flares[i];
                flares[i] = nullptr;
            }
        }
        demoteVisibility();
        updateFieldOfViewDisplay(false, true);
        if (!fastForward && (inView || rogue.playbackOmniscient) && atLeastOneFlareStillActive
            && pauseQuelmo(FLARE_FRAME_MILLISECONDS)) {
            fastForward = true; // a key press skips the rest
        }
        recordOldLights();
        restoreLighting(lights);
    } while (atLeastOneFlareStillActive);
    updateFieldOfViewDisplay(false, true);
}

void deleteAllFlares() {
    for (int16_t i = 0; i < rogue.flareCount; i++) {
        delete rogue.flares[i];
        rogue.flares[i] = nullptr;
    }
    rogue.flareCount = 0;
}
