// The terminal console's screen on ncurses: starting and ending the terminal
// session, drawing the changed cells in the best colours the terminal offers,
// the terminal's size (a message while it is smaller than 100 x 34), and what
// must be sent to put the terminal back if the program dies. Used only by the
// curses_*.cpp files of the `quelmo` program.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether this process can play in a terminal: standard input and output are
// terminals, and the terminal type in TERM is known and can place the cursor.
bool terminalDescribed();

// Starts the terminal session (alternate screen, no echo, keypad and mouse
// reporting on). False, with nothing changed, when it cannot be had.
bool openTerminalScreen();
// Ends it: the terminal is as it was before.
void closeTerminalScreen();
// Gives the terminal back for a while (the program is being suspended), and
// takes it again afterwards, drawing everything anew.
void leaveTerminalScreen();
void returnToTerminalScreen();

// What the game plotted, as the console's plotChar operation receives it.
void plotTerminalCell(uint16_t inputChar, int16_t xLoc, int16_t yLoc, int16_t foreRed,
                      int16_t foreGreen, int16_t foreBlue, int16_t backRed, int16_t backGreen,
                      int16_t backBlue);
// Sends the changed cells to the terminal (nothing while it is too small).
void presentTerminalScreen();
// Reads the terminal's size again after it changed: the console is centred
// in it, or the size message shown.
void noteTerminalResized();
// The terminal holds the whole 100 x 34 console.
bool terminalScreenFits();
// The terminal cell where console cell (0, 0) is drawn.
int terminalOriginColumn();
int terminalOriginRow();

// The bytes that put the terminal back (mouse reporting and keypad mode off,
// plain colours, the cursor shown, the normal screen), for use where nothing
// but write() may be called. Valid while the session is open.
const char *terminalRestoreBytes(size_t *length);
