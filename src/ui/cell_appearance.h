// What the player sees in a map cell: glyph and colours composed from the
// terrain layers, light, gas, the player, creatures, items, memory, magic
// sight and hallucination; and the routines that draw map cells. Every draw
// here is on the cosmetic stream, so drawing never changes a game.
#pragma once

#include <cstdint>

#include "ui/color.h"

// Computes the appearance of map cell (x, y); may update the cell's memory.
void getCellAppearance(int16_t x, int16_t y, uint16_t *returnChar,
                       Color *returnForeColor, Color *returnBackColor);
// getCellAppearance, then plotCharWithColor at the cell's screen position.
void refreshDungeonCell(int16_t x, int16_t y);
// refreshDungeonCell for every map cell, columns outer.
void displayLevel();
// Lets shimmering cells in view move one step; refreshCells redraws them.
void shuffleTerrainColors(int16_t percentOfCells, bool refreshCells);
// The whole level as if every cell were discovered, visible and fully lit.
void dumpLevelToScreen();
