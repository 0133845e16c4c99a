// The light catalog: one light source per row of LightKind (data/light_ids.h).
// Tiles, creatures, mutations and flares name their light by that index; the
// miner's light row is the template of rogue.minersLight, whose radius and
// fade are set at run time.
#pragma once

#include <array>

#include "data/light_ids.h"
#include "dungeon/light.h"

// Indexed by LightKind; row 0 is no light.
extern const std::array<LightSource, NUMBER_LIGHT_KINDS> lightCatalog;
