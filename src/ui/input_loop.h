// The input loop of a running game and the command dispatch behind it: the
// event fetcher (live, or from the recording during playback), the main loop
// with cursor, path preview and bottom-row buttons, the key and click
// commands, the action menu and the help screen. Commands record their own
// keys; the fetcher and the loop record nothing.
#pragma once

#include <cstdint>

#include "platform/console.h"

struct Button;
struct ButtonState;

// The next event: live, or during playback (unless realInputEvenInPlayback)
// the next recorded one, after the playback delay.
void nextQuelmoEvent(InputEvent *returnEvent, bool textInput, bool colorsDance, bool realInputEvenInPlayback);
// Runs until the game ends or, entered with isPlayback set (the examine mode
// of a paused playback), until play resumes.
void mainInputLoop();
void executeKeystroke(int32_t keystroke, bool controlKey, bool shiftKey);
void executeMouseClick(InputEvent *theEvent);
// The explore command; controlKey drops the pause between steps.
void exploreKey(bool controlKey);
// Shows the action menu with its left edge at column x (moved left to fit);
// returns the chosen key, or -1 when cancelled.
int32_t actionMenu(int16_t x, bool playbackMode);

constexpr int MENU_BUTTON_COUNT = 5;
// The five bottom-row buttons of row 33, for play or for a paused playback
// (by rogue.isPlayback), ready to run in the state.
void initializeMenuButtons(ButtonState *state, Button buttons[MENU_BUTTON_COUNT]);

// B, H, J, K, L, N, U, Y become b, h, j, k, l, n, u, y.
void stripShiftFromMovementKeystroke(int32_t *keystroke);
// The direction a movement key stands for (letters, arrows, digits), or -1.
int16_t directionOfMovementKey(int32_t keystroke);

int32_t nextKeyPress(bool textInput);  // waits for a key event; its key code
void waitForKeystrokeOrMouseClick();   // a key or a left-button release
void dequeueEvent();                   // consumes one event, even during playback
void printSeed();                      // "Dungeon seed #...; turn #..."
void printHelpScreen();                // the command list over the screen until acknowledged

// Sends the screen and waits; true when input is waiting. During a
// fast-forwarded playback it returns at once with false.
bool pauseQuelmo(int16_t milliseconds);
