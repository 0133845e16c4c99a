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
// Pending flashes need no clearing beyond what displayMonsterFlashes does.
void clearMonsterFlashes();

// An expanding, fading ring of colour over the cells within maxRadius of
// (x, y) that have any of reqTileFlags (0: any) and any of reqCellFlags (0: any).
void colorFlash(const Color *theColor, uint32_t reqTileFlags, uint32_t reqCellFlags, int16_t frames,
                int16_t maxRadius, int16_t x, int16_t y);

// Fades the glyphs of the listed map cells from their flash colours (at their
// strengths, 0-100) back to their own over the frames; the lists hold count entries.
void flashForeground(const int16_t *xLoc, const int16_t *yLoc, const Color *flashColor,
                     const int16_t *flashStrength, int16_t count, int16_t frames);
// Fades one map cell from the colour back to its own appearance.
void flashCell(const Color *theColor, int16_t frames, int16_t x, int16_t y);

// A message at screen cell (x, y) that starts on backColor and sinks into the
// screen over duration milliseconds, the screen's own cells showing again.
void flashMessage(const char *message, int16_t x, int16_t y, int16_t duration, const Color *foreColor,
                  const Color *backColor);

// A circular wipe from one whole screen to another around screen cell (x, y),
// from the centre outward or (outsideIn) from the edges inward. Both buffers
// are whole, opaque screens; the screen ends as toBuf.
void irisFadeBetweenBuffers(cellDisplayBuffer fromBuf, cellDisplayBuffer toBuf, int16_t x, int16_t y,
                            int16_t frameCount, bool outsideIn);

// The swirling fade of the whole screen (as held in displayBuf) toward
// colorStart (and on toward colorEnd when given), spreading from screen cell
// (x, y); invert runs it backwards. The last messages stay readable.
void funkyFade(cellDisplayBuffer displayBuf, const Color *colorStart, const Color *colorEnd, int16_t stepCount,
               int16_t x, int16_t y, bool invert);
