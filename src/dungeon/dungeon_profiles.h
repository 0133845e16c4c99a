// Dungeon profiles adjusted by depth: shallow depths favour crosses and
// corridors, deep ones caves; the first room of depth 1 is the entrance hall.
// Both work on a copy of a catalog row.
#pragma once

#include <cstdint>

#include "data/dungeon_profile_catalog.h"

// 0 at depth 1 and above, (depth - 1) x 4 below, at most 100.
int16_t descentPercent(int16_t depth);
void adjustDungeonProfileForDepth(DungeonProfile *theProfile);
void adjustDungeonFirstRoomProfileForDepth(DungeonProfile *theProfile);
