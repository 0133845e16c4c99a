// Level population (populateItems and placeItem are declared in items.h) and
// the item spawn heat map it places items by: every cell's heat grows with
// the doors between it and the arrival point, and an item is drawn with a
// chance proportional to its cell's heat.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

struct ItemSpawnHeatMap {
    uint16_t heat[MAP_WIDTH][MAP_HEIGHT]; // 0: no item may be placed here
    uint32_t total;
};

// The pacing of level population at the current depth, with the depth's
// jitter (-2 to 2, 0 on the first two depths). Food is due while the food
// placed so far, plus a third of a ration, falls short of (depth^1.35 +
// jitter) x 202.5 turns of it; a potion of life while 3 + 4 x those placed is
// below depth + jitter, down to the amulet's depth.
bool foodIsDue(int16_t jitter);
bool lifePotionIsDue(int16_t jitter);

// Floods the heat from (x, y): each door on the way adds 10, a secret door
// 3000; hazards and walls stop it.
void fillItemSpawnHeatMap(ItemSpawnHeatMap *heatMap, uint16_t heatLevel, int16_t x, int16_t y);
// The heat of the level for an arrival at (x, y), with the cells no item may
// take at 0 and the total summed. Pockets the flood never reached are walled up.
void buildItemSpawnHeatMap(ItemSpawnHeatMap *heatMap, int16_t x, int16_t y);
// A cell drawn by heat (one draw); false without a draw when no cell has any.
bool getItemSpawnLoc(const ItemSpawnHeatMap *heatMap, int16_t *x, int16_t *y);
// The cell goes cold, and the cells around it of exactly its heat cool to a tenth.
void coolHeatMapAt(ItemSpawnHeatMap *heatMap, int16_t x, int16_t y);
