// The input loop of a running game and the command dispatch behind it: the
// event fetcher (live, or from the recording during playback), the main loop
// with cursor and path preview, and the key and click commands.
#pragma once

#include <cstdint>

#include "platform/console.h"

void nextQuelmoEvent(InputEvent *returnEvent, bool textInput, bool colorsDance, bool realInputEvenInPlayback);
void mainInputLoop(); // runs until the game ends
void executeKeystroke(int32_t keystroke, bool controlKey, bool shiftKey);
void executeMouseClick(InputEvent *theEvent);

// Sends the screen and waits; true when input is waiting.
bool pauseQuelmo(int16_t milliseconds);
