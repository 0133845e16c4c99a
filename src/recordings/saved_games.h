// Saving a game (moving the running recording to a chosen name), saving a
// finished game's recording, and loading a saved game by replaying it
// silently, after which play goes on live, recorded into a fresh file. A file
// the game writes is replaced in one step: flushed and synced, then renamed
// over its target, so a crash or a full disk leaves the old file or the new
// one whole. A failure is said on screen and leaves the running game's file.
#pragma once

#include <cstdint>

void saveGame();      // the save command: moves the running recording to a chosen name
// At the end of a game: keeps the running recording under a name the player
// chooses (Escape or an empty answer keeps the name proposed, the first free
// "Recording", "Recording 2", ...). No file is ever replaced: a name already
// taken gets the next free number. Should the move fail, the player is told
// and the recording stays where it was; it stays too when the window closes
// at the question. The recording's new path becomes `currentFilePath`.
// Nothing happens in playback.
void saveRecording();
void loadSavedGame(); // the current file was accepted by `openFile`
// The end of a load: live play from here, recording into the first free
// "LastGame" file, which starts with every event replayed; the loaded file
// is deleted once that file is whole on disk.
void switchToPlaying();
// The first `length` bytes of `fromPath` into `toPath`, replacing it in one
// step (written beside it, synced, renamed); false (errno set) on failure,
// with `toPath` as it was.
bool copyFile(const char *fromPath, const char *toPath, int64_t length);

// Set while `loadSavedGame` replays: a recording that stops inside a turn
// (its window closed at an acknowledgement) goes on live at that turn's check.
extern bool loadingSavedGame;
