// Stand-ins for environment, terrain-effect and scent functions not built yet;
// each is weak, so the real definition replaces it at link time.
#include <algorithm>
#include <cstdlib>

#include "creatures/creature.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "time/environment.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"

[[gnu::weak]] Grid chokeMap = nullptr;
