// Turn processing: the player's turn, the monsters' turns and the clocks.
#pragma once

#include <cstdint>

void synchronizePlayerTimeState();   // brings the player's clock in line before a change of depth
int16_t currentAggroValue();         // the player's stealth range now
