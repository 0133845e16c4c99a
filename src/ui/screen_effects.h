// Short animations over the map and the screen: creature and cell flashes,
// coloured bursts, fading messages, wipes and the fade that ends a game. All
// run on the cosmetic stream and can be cut short by input.
#pragma once

#include <cstdint>

// A message that appears and dissolves, centred on row 17 in teal on black.
void flashTemporaryAlert(const char *message, int16_t time);

struct Creature;
struct Color;
// A short text flashed over a creature.
void flashCreatureAlert(Creature *monst, const char *msg, const Color *foreColor, const Color *backColor);

// Flashes every creature that asked for it this turn, then clears their requests.
void displayMonsterFlashes(bool flashingEnabled);
