// Stand-ins for the environment step the level transitions call, and the
// per-game movement grids, until those parts are built.
#include "time/environment.h"
#include "time/safety_maps.h"

[[gnu::weak]] Grid safetyMap = nullptr;
[[gnu::weak]] Grid allySafetyMap = nullptr;
[[gnu::weak]] Grid chokeMap = nullptr;

// Counts the steps taken by this stand-in, so that the catch-up of a level
// left behind can be checked before the real simulation exists.
int32_t environmentStandInSteps = 0;

[[gnu::weak]] void updateEnvironment() {
    // TODO(environment): one step of the terrain simulation
    environmentStandInSteps++;
}
