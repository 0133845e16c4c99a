// The message log: the three newest messages in the message area (rows 0-2),
// the archive of the last 34, "--MORE--" and acknowledgement, batched combat
// text, the flavour line (row 32), and the colour escapes understood by every
// text routine (a COLOR_ESCAPE byte followed by red, green, blue + 25).
// Everything here draws on the cosmetic stream and never changes a game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/dimensions.h"
#include "ui/color.h"
#include "ui/display_buffer.h"

struct Creature;

constexpr char COLOR_ESCAPE = 25;           // marker byte of a colour escape
constexpr int COLOR_VALUE_INTERCEPT = 25;   // added to each component byte
constexpr int COLOR_ESCAPE_LENGTH = 4;      // marker and three components

constexpr bool REQUIRE_ACKNOWLEDGMENT = true;   // the flag argument of message() and kin

constexpr int MESSAGE_LINE_LENGTH = 100;         // bytes of a displayed line, terminator included
constexpr int MESSAGE_ARCHIVE_ENTRIES = 34;
constexpr int MESSAGE_ARCHIVE_LINE_LENGTH = 200; // bytes of an archive entry, terminator included
constexpr int MESSAGE_WRAP_WIDTH = MAP_WIDTH;    // messages wrap to the width of the map
constexpr int COMBAT_TEXT_LENGTH = 1000;
constexpr int FLAVOR_TEXT_ROW = 32;
constexpr int FLAVOR_TEXT_LENGTH = 200;

// Line 0 is the newest, drawn on screen row 2; line 2 on row 0.
extern char displayedMessage[MESSAGE_LINES][MESSAGE_LINE_LENGTH];
extern bool messageConfirmed[MESSAGE_LINES];  // seen by the player: drawn dimmed
extern char messageArchive[MESSAGE_ARCHIVE_ENTRIES][MESSAGE_ARCHIVE_LINE_LENGTH];
extern int16_t messageArchivePosition;        // next entry to write (circular)
extern char combatText[COMBAT_TEXT_LENGTH];   // combat messages waiting to be posted together
extern char flavorText[FLAVOR_TEXT_LENGTH + 1]; // the flavour line as last written

// The normal way to report something: wraps, capitalises and logs it.
void message(const char *msg, bool requireAcknowledgment);
void messageWithColor(const char *msg, const Color *theColor, bool requireAcknowledgment);
// Adds one line that is already wrapped and capitalised.
void messageWithoutCaps(const char *msg, bool requireAcknowledgment);
// A line in the message area that is not logged.
void temporaryMessage(const char *msg, bool requireAcknowledgment);
void confirmMessages();        // all three lines seen, redrawn
void deleteMessages();         // all three lines emptied
void clearMessageArchive();    // empties the lines, their seen-flags, the archive and the combat text
void updateMessageDisplay();
void displayMoreSign();        // "--MORE--" and the wait
void displayMoreSignWithoutWaitingForAcknowledgment();
void waitForAcknowledgment();  // Space, Escape or a left click
void displayMessageArchive();
void flavorMessage(const char *msg);
void displayCenteredAlert(const char *msg);  // teal on black, centred on row 17

// Combat messages collect in `combatText` and are posted as one message.
void combatMessage(const char *msg, const Color *theColor);  // nullptr: white
void displayCombatText();
const Color *messageColorFromVictim(Creature *monst);

// Colour escapes. encode writes four bytes at position i (terminating the text
// when it ended within them); both return i + 4 (decode: i when malformed).
int16_t encodeMessageColor(char *msg, int16_t i, const Color *theColor);
// Whether a complete escape starts at text[i]; every text routine reads a
// cut-off one at the end of a text as the text's end.
bool colorEscapeAt(const char *text, size_t i);
int16_t decodeMessageColor(const char *msg, int16_t i, Color *returnColor);
int16_t strLenWithoutEscapes(const char *str);
// Upper-cases the first character if it is a-z.
void upperCase(char *theChar);
// Upper-cases the first visible character, skipping leading escapes.
void capitalizeFirstVisible(char *text);

// Draws text on one row from column x, applying escapes, stopping at column
// 100; into dbuf when given, else onto the screen. Returns the bytes consumed.
int16_t printString(const char *theString, int16_t x, int16_t y,
                    const Color *foreColor, const Color *backColor, cellDisplayBuffer dbuf);
// Wraps to width and draws from (x, y), one line per row, nothing below row 32.
// Returns the row of the last line.
int16_t printStringWithWrapping(const char *theString, int16_t x, int16_t y, int16_t width,
                                const Color *foreColor, const Color *backColor,
                                cellDisplayBuffer dbuf);
// Inserts line breaks so that no line holds more than width visible
// characters; returns the number of lines. The wrapped text goes to `to`
// (cut, never overrun, at toSize bytes); with to == nullptr only the lines are counted.
int16_t wrapText(char *to, const char *sourceText, int16_t width, size_t toSize);
// Breaks words longer than width, in place (the text never grows past textSize bytes).
void breakUpLongWordsIn(char *sourceText, int16_t width, bool useHyphens, size_t textSize);
