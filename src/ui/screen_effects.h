// Short animations over the map and the screen: creature and cell flashes,
// coloured bursts, fading messages, wipes and the fade that ends a game. All
// run on the cosmetic stream and can be cut short by input.
#pragma once

#include <cstdint>

// A message that appears and dissolves, centred on row 17 in teal on black.
void flashTemporaryAlert(const char *message, int16_t time);
