// Saving a game (moving the running recording to a chosen name), saving a
// finished game's recording, and loading a saved game by replaying it silently.
#pragma once

void loadSavedGame(); // the current file was accepted by `openFile`
void saveGame();      // the save command: moves the running recording to a chosen name
