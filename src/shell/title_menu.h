// The title menu with its flames, the file chooser over the working directory
// and the seed catalog. The menu only ever sets `rogue.pendingGameMode` (and,
// for files, `pendingGamePath`); the game-mode junction acts on it.
#pragma once

#include <cstdint>

void titleMenu();
// Lists the files ending in `suffix`; writes the chosen path to `path`.
bool dialogChooseFile(char *path, const char *suffix, const char *prompt);
// Writes "Quelmo seed catalog.txt" for `numberOfSeedsToScan` seeds from `startingSeed`.
void scum(uint32_t startingSeed, int16_t numberOfSeedsToScan, int16_t scanThroughDepth);
// A message box with an OK button; waits for it.
void dialogAlert(const char *message);
