// The game-mode junction: `rogueMain` runs `mainQuelmoJunction`, which acts on
// `rogue.pendingGameMode` (title menu, new, daily and seeded games, saved
// games, recordings, high scores, seed catalog) until it names quitting.
// `executeEvent` hands one input event to the command layer.
#pragma once

#include <cstdint>

#include "platform/console.h"

void rogueMain();
void mainQuelmoJunction(); // returns when the mode is NEXT_GAME_QUIT
void executeEvent(InputEvent *theEvent);

// The daily game's seed: year x 10000 + month x 1000 + day x 100 (month 1-12,
// day 1-31), so some dates share a seed.
uint32_t dailySeed(int year, int month, int day);
uint32_t dailySeedForToday(); // from the local calendar date
// The seed prompt of a game from a chosen seed, pre-filled with the previous
// game's seed; false when cancelled or left empty.
bool promptForSeed(uint32_t *seed);
// A seed typed at the seed prompt (digits only): anything beyond 4294967295
// gives 4294967295.
uint32_t seedFromTypedEntry(const char *entry);
