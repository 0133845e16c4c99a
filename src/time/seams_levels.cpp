// Stand-ins for the turn and environment functions the level transitions
// call, and the per-game movement grids, until those parts are built.
#include "time/environment.h"
#include "time/safety_maps.h"
#include "time/turns.h"

[[gnu::weak]] Grid safetyMap = nullptr;
[[gnu::weak]] Grid allySafetyMap = nullptr;
[[gnu::weak]] Grid chokeMap = nullptr;

[[gnu::weak]] void synchronizePlayerTimeState() {
    // TODO(turns): charge the player's pending ticks before the change of depth
}

[[gnu::weak]] int16_t currentAggroValue() {
    return 14; // TODO(turns): the stealth range from the player's state; 14 is a still player's
}

// Counts the steps taken by this stand-in, so that the catch-up of a level
// left behind can be checked before the real simulation exists.
int32_t environmentStandInSteps = 0;

[[gnu::weak]] void updateEnvironment() {
    // TODO(environment): one step of the terrain simulation
    environmentStandInSteps++;
}
