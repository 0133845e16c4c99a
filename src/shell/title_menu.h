// The title menu with its flames, the file chooser over the working directory
// and the seed catalog. The menu only ever sets `rogue.pendingGameMode` (and
// empties `pendingGamePath` and `pendingGameSeed`); the game-mode junction
// acts on it.
#pragma once

#include <cstdint>

// Burns until a button, its key or a closed window sets the next game mode;
// with Control held the first button asks for a seed.
void titleMenu();
// Lists the working directory's files ending in `suffix`, newest first, 26 to
// a page; false when cancelled or when none exist (which it says). The chosen
// file's full name goes to `path` (PATH_MAX_LENGTH bytes); a file gone
// since the listing is told of and the list shown again.
bool dialogChooseFile(char *path, const char *suffix, const char *prompt);
// Writes "Quelmo seed catalog.txt" for `numberOfSeedsToScan` seeds from
// `startingSeed` through depth `scanThroughDepth`, whole or not at all
// (a file it cannot write is told of).
void scum(uint32_t startingSeed, int16_t numberOfSeedsToScan, int16_t scanThroughDepth);
// A message box with an OK button; waits for it and restores the screen.
void dialogAlert(const char *message);
