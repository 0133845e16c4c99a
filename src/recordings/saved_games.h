// Saving a game (moving the running recording to a chosen name), saving a
// finished game's recording, and loading a saved game by replaying it silently.
#pragma once

void loadSavedGame(); // the current file was accepted by `openFile`
void saveGame();      // the save command: moves the running recording to a chosen name
// At the end of a game: keeps the running recording under a name the player
// chooses (Escape or an empty answer keeps the name proposed, the first free
// "Recording", "Recording 2", ...). No file is ever replaced: a name already
// taken gets the next free number. Should the move fail, the player is told
// and the recording stays where it was; it stays too when the window closes
// at the question. The recording's new path becomes `currentFilePath`.
// Nothing happens in playback.
void saveRecording();
