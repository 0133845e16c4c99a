// Short animations over the map and the screen: creature and cell flashes,
// coloured bursts, fading messages, wipes and the fade that ends a game. All
// run on the cosmetic stream and can be cut short by input.
#pragma once

#include <cstdint>

#include "ui/display_buffer.h"

// A message that appears and dissolves, centred on row 17 in teal on black.
void flashTemporaryAlert(const char *message, int16_t time);

struct Creature;
struct Color;
// A short text flashed over a creature.
void flashCreatureAlert(Creature *monst, const char *msg, const Color *foreColor, const Color *backColor);

// Flashes every creature that asked for it this turn, then clears their requests.
void displayMonsterFlashes(bool flashingEnabled);

// An expanding, fading ring of colour over the cells within maxRadius of
// (x, y) that have any of reqTileFlags (0: any) and any of reqCellFlags (0: any).
void colorFlash(const Color *theColor, uint32_t reqTileFlags, uint32_t reqCellFlags, int16_t frames,
                int16_t maxRadius, int16_t x, int16_t y);

// The swirling fade of the whole screen (as held in displayBuf) toward
// colorStart (and on toward colorEnd when given), spreading from screen cell
// (x, y); invert runs it backwards. The last messages stay readable.
void funkyFade(cellDisplayBuffer displayBuf, const Color *colorStart, const Color *colorEnd, int16_t stepCount,
               int16_t x, int16_t y, bool invert);
