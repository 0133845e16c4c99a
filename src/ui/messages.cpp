// The message log and the text routines shared by every screen: colour
// escapes, word wrapping, printing, the three displayed lines, the archive,
// "--MORE--", combat text and the flavour line.
#include "ui/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/input_loop.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

// Takes text from the game, colours, wraps and stores it, and draws it in the message area, the
// flavour row or the archive view. message() is the main path: it shows pending combat text first,
// wraps, and hands each line to messageWithoutCaps, which pushes it into displayedMessage and the
// archive ring and redraws. combatMessage only collects text in combatText, which
// displayCombatText sends through message(). Colours travel inside the text as escapes of a marker
// and three component bytes, so code that measures, cuts or draws text must step over them whole.
// Index 0 of displayedMessage and messageConfirmed is the newest line.
char displayedMessage[MESSAGE_LINES][MESSAGE_LINE_LENGTH];
bool messageConfirmed[MESSAGE_LINES];
char messageArchive[MESSAGE_ARCHIVE_ENTRIES][MESSAGE_ARCHIVE_LINE_LENGTH];
int16_t messageArchivePosition;
char combatText[COMBAT_TEXT_LENGTH];
char flavorText[FLAVOR_TEXT_LENGTH + 1];

namespace {

constexpr int MESSAGE_LEFT = MAP_LEFT;  // the message area starts above the map
constexpr int MORE_SIGN_COLUMN = SCREEN_WIDTH - 8;
const char *const MORE_SIGN = "--MORE--";

// Copies src into dest of destSize bytes, never overrunning it and never
// cutting an escape in half.
void copyText(char *dest, const char *src, size_t destSize) {
    // With no room even for the terminator nothing can be written, and destSize - 1 below would
    // wrap round to a huge number.
    if (destSize == 0) {
        return;
    }
    size_t i = 0;
    while (src[i] != '\0') {
        size_t step = src[i] == COLOR_ESCAPE ? COLOR_ESCAPE_LENGTH : 1;
        if (src[i] == COLOR_ESCAPE && !colorEscapeAt(src, i)) {
            break;
        }
        // The last byte is kept for the terminator. With destSize 5 one escape of four bytes just
        // fits, and any character after it is dropped.
        if (i + step > destSize - 1) {
            break;
        }
        std::memcpy(dest + i, src + i, step);
        i += step;
    }
    dest[i] = '\0';
}

// Inserts breaks into words longer than width, so that the wrap has only words that fit on a line.
// Escapes are copied without counting towards the width, and the text ends at an escape that is
// cut short, so the result holds whole escapes only.
void breakUpLongWords(std::string &text, int16_t width, bool useHyphens) {
    std::string result;
    result.reserve(text.size() + text.size() / 8 + 8);
    const char *source = text.c_str();
    int wordWidth = 0;
    for (size_t i = 0; source[i] != '\0';) {
        if (source[i] == COLOR_ESCAPE) {
            if (!colorEscapeAt(source, i)) {
                break;
            }
            result.append(source + i, COLOR_ESCAPE_LENGTH);
            i += COLOR_ESCAPE_LENGTH;
            continue;
        }
        char c = source[i];
        if (c == ' ' || c == '\n') {
            wordWidth = 0;
        } else if (useHyphens) {
            // One column is kept for the hyphen. At width 10 a word of 12 letters becomes 9
            // letters and a hyphen, then 3 letters, while a word of exactly 10 stays whole because
            // nothing follows its tenth letter.
            if (wordWidth >= width - 1) {
                size_t next = i + 1;
                // Escapes between this letter and the next are skipped, so a colour change at the
                // end of a word is not mistaken for more of the word.
                while (colorEscapeAt(source, next)) {
                    next += COLOR_ESCAPE_LENGTH;
                }
                char following = source[next];
                if (following != ' ' && following != '\n' && following != '\0') {
                    result += "-\n";
                    wordWidth = 0;
                }
            }
            wordWidth++;
        } else {
            if (wordWidth >= width) {
                result += '\n';
                wordWidth = 0;
            }
            wordWidth++;
        }
        result += c;
        i++;
    }
    text = result;
}

// The greedy wrap behind wrapText; returns the number of lines.
int16_t wrapInPlace(std::string &text, int16_t width) {
    breakUpLongWords(text, width, true);
    size_t length = text.size();
    size_t i = 0;
    // Leading escapes are stepped over so that i starts on the first visible character.
    // breakUpLongWords has left no partial escapes, so the fixed stride cannot land inside one.
    while (i < length && text[i] == COLOR_ESCAPE) {
        i += COLOR_ESCAPE_LENGTH;
    }
    int16_t lineCount = 1;
    int spaceLeftOnLine = width;
    while (i < length) {
        // From here i stands on the separator before a word, and wordWidth counts the visible
        // characters after it. In the first round i is usually the first letter itself, so the
        // count is one short, and the + 1 below makes up for it.
        int wordWidth = 0;
        size_t w = i + 1;
        while (w < length && text[w] != ' ' && text[w] != '\n') {
            if (text[w] == COLOR_ESCAPE) {
                w += COLOR_ESCAPE_LENGTH;
            } else {
                w++;
                wordWidth++;
            }
        }
        // A word needs its own width plus the space before it. At width 10, "hello" leaves 5
        // columns, and "world" with its 5 letters no longer fits, so the space between them
        // becomes the line break. Replacing the space keeps the length of the text, which is why
        // length need not be read again.
        if (wordWidth >= spaceLeftOnLine || text[i] == '\n') {
            text[i] = '\n';
            lineCount++;
            spaceLeftOnLine = width - wordWidth;
        } else {
            spaceLeftOnLine -= wordWidth + 1;
        }
        i = w;
    }
    return lineCount;
}

void dimForSeenLine(Color *color, int lineIndex) {
    applyColorAverage(color, &black, 50);
    applyColorAverage(color, &black, static_cast<int16_t>(25 * lineIndex));
}

void blankCell(int16_t x, int16_t y) {
    plotCharWithColor(' ', x, y, &black, &black);
}

} // namespace

// ---------------------------------------------------------------------------
// Colour escapes and measuring.

bool colorEscapeAt(const char *text, size_t i) {
    // Tested from left to right, so the check stops at the terminator and reads nothing behind it.
    // It is true only for a complete escape.
    return text[i] == COLOR_ESCAPE && text[i + 1] != '\0' && text[i + 2] != '\0' && text[i + 3] != '\0';
}

// Overwrites the four bytes from i, so msg needs room for them, and for a terminator as well when
// the text ends within them. Returns the index behind the escape.
int16_t encodeMessageColor(char *msg, int16_t i, const Color *theColor) {
    CosmeticRNG cosmetic;
    Color color = *theColor;
    // Baking and clamping work on a copy. After clamping, each component is 0 to 100 and fits the
    // single byte it is stored in.
    bakeColor(&color);
    color.red = std::clamp<int16_t>(color.red, 0, 100);
    color.green = std::clamp<int16_t>(color.green, 0, 100);
    color.blue = std::clamp<int16_t>(color.blue, 0, 100);
    // Looks for the end of the text before the bytes are replaced. If the terminator is among them
    // it would be lost, so a new one is written behind the escape; otherwise the text that follows
    // stays joined on.
    bool endedHere = false;
    for (int k = 0; k < COLOR_ESCAPE_LENGTH; k++) {
        if (msg[i + k] == '\0') {
            endedHere = true;
            break;
        }
    }
    msg[i] = COLOR_ESCAPE;
    msg[i + 1] = static_cast<char>(color.red + COLOR_VALUE_INTERCEPT);
    msg[i + 2] = static_cast<char>(color.green + COLOR_VALUE_INTERCEPT);
    msg[i + 3] = static_cast<char>(color.blue + COLOR_VALUE_INTERCEPT);
    if (endedHere) {
        msg[i + 4] = '\0';
    }
    return static_cast<int16_t>(i + COLOR_ESCAPE_LENGTH);
}

// Returns the index behind the escape, or i unchanged and white when there is none. It does not
// test whether the escape is complete, so callers check colorEscapeAt first.
int16_t decodeMessageColor(const char *msg, int16_t i, Color *returnColor) {
    if (msg[i] != COLOR_ESCAPE) {
        printf("\nAsked to decode a color escape that didn't exist!");
        *returnColor = white;
        return i;
    }
    auto component = [&](int k) {
        // Where char is signed, a byte above 127 would read as negative without this cast.
        int value = static_cast<unsigned char>(msg[i + k]) - COLOR_VALUE_INTERCEPT;
        return static_cast<int16_t>(std::clamp(value, 0, 100));
    };
    *returnColor = Color{component(1), component(2), component(3), 0, 0, 0, 0, false};
    return static_cast<int16_t>(i + COLOR_ESCAPE_LENGTH);
}

// Stops at a cut escape just as printString does, so the count matches the columns that the text
// takes up on the screen.
int16_t strLenWithoutEscapes(const char *str) {
    int16_t count = 0;
    for (size_t i = 0; str[i] != '\0';) {
        if (str[i] == COLOR_ESCAPE) {
            if (!colorEscapeAt(str, i)) {
                break;
            }
            i += COLOR_ESCAPE_LENGTH;
        } else {
            count++;
            i++;
        }
    }
    return count;
}

void upperCase(char *theChar) {
    if (*theChar >= 'a' && *theChar <= 'z') {
        *theChar = static_cast<char>(*theChar - 'a' + 'A');
    }
}

void capitalizeFirstVisible(char *text) {
    size_t i = 0;
    while (colorEscapeAt(text, i)) {
        i += COLOR_ESCAPE_LENGTH;
    }
    // The loop above can stop at a cut escape, which is left alone. On an empty text upperCase
    // sees the terminator and changes nothing.
    if (text[i] != COLOR_ESCAPE) {
        upperCase(&text[i]);
    }
}

// ---------------------------------------------------------------------------
// Wrapping and printing.

void breakUpLongWordsIn(char *sourceText, int16_t width, bool useHyphens, size_t textSize) {
    std::string text(sourceText);
    breakUpLongWords(text, width, useHyphens);
    // Inserted breaks make the text longer, so textSize has to be the capacity of the buffer and
    // not the length of the text; what does not fit is cut.
    copyText(sourceText, text.c_str(), textSize);
}

int16_t wrapText(char *to, const char *sourceText, int16_t width, size_t toSize) {
    // Wrapping works on a copy, so sourceText is left alone and to may be the same buffer. A null
    // to only counts the lines, and an empty text counts as one.
    std::string text(sourceText);
    int16_t lineCount = wrapInPlace(text, width);
    if (to != nullptr) {
        copyText(to, text.c_str(), toSize);
    }
    return lineCount;
}

int16_t printString(const char *theString, int16_t x, int16_t y,
                    const Color *foreColor, const Color *backColor, cellDisplayBuffer dbuf) {
    // A local copy, since each escape in the text replaces the colour for the characters after it.
    Color fore = *foreColor;
    int16_t i = 0;
    // Text left of the screen is skipped but still advances x, while the right edge ends the loop.
    // The returned index therefore tells the caller how far the text got.
    while (theString[i] != '\0' && x < SCREEN_WIDTH) {
        if (theString[i] == COLOR_ESCAPE) {
            if (!colorEscapeAt(theString, i)) {
                break;
            }
            i = decodeMessageColor(theString, i, &fore);
            continue;
        }
        if (x >= 0 && y >= 0 && y < SCREEN_HEIGHT) {
            plotCharToBuffer(static_cast<unsigned char>(theString[i]), x, y, &fore, backColor, dbuf);
        }
        x++;
        i++;
    }
    return i;
}

int16_t printStringWithWrapping(const char *theString, int16_t x, int16_t y, int16_t width,
                                const Color *foreColor, const Color *backColor,
                                cellDisplayBuffer dbuf) {
    std::string text(theString);
    wrapInPlace(text, width);
    Color fore = *foreColor;
    int16_t px = x;
    int16_t py = y;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == COLOR_ESCAPE) {
            if (!colorEscapeAt(text.c_str(), i)) {
                break;
            }
            decodeMessageColor(text.c_str(), static_cast<int16_t>(i), &fore);
            i += COLOR_ESCAPE_LENGTH;
            continue;
        }
        if (text[i] == '\n') {
            if (py + 1 > SCREEN_HEIGHT - 2) {
                break;  // nothing is drawn below row 32
            }
            px = x;
            py++;
        } else {
            if (px >= 0 && px < SCREEN_WIDTH && py >= 0 && py < SCREEN_HEIGHT) {
                plotCharToBuffer(static_cast<unsigned char>(text[i]), px, py, &fore, backColor, dbuf);
            }
            px++;
        }
        i++;
    }
    // The row of the last line reached, not the one below it; a caller that goes on writing
    // underneath must add one.
    return py;
}

// ---------------------------------------------------------------------------
// The message area.

void updateMessageDisplay() {
    for (int i = 0; i < MESSAGE_LINES; i++) {
        int16_t row = static_cast<int16_t>(MESSAGE_LINES - 1 - i);
        Color messageColor = white;
        if (messageConfirmed[i]) {
            dimForSeenLine(&messageColor, i);
        }
        int16_t column = MESSAGE_LEFT;
        const char *line = displayedMessage[i];
        for (int16_t j = 0; line[j] != '\0' && column < SCREEN_WIDTH;) {
            if (line[j] == COLOR_ESCAPE) {
                if (!colorEscapeAt(line, j)) {
                    break;
                }
                j = decodeMessageColor(line, j, &messageColor);
                // Decoding replaces the whole colour, so the dimming of a seen line has to be
                // applied again after every escape.
                if (messageConfirmed[i]) {
                    dimForSeenLine(&messageColor, i);
                }
                continue;
            }
            plotCharWithColor(static_cast<unsigned char>(line[j]), column, row, &messageColor, &black);
            column++;
            j++;
        }
        // Clears what a longer line may have left behind on this row.
        for (; column < SCREEN_WIDTH; column++) {
            blankCell(column, row);
        }
    }
}

void confirmMessages() {
    for (int i = 0; i < MESSAGE_LINES; i++) {
        messageConfirmed[i] = true;
    }
    updateMessageDisplay();
}

// Empties the shown lines but leaves the archive alone; confirmMessages then does the redraw.
void deleteMessages() {
    for (int i = 0; i < MESSAGE_LINES; i++) {
        displayedMessage[i][0] = '\0';
    }
    confirmMessages();
}

// Resets the stored text only and draws nothing. Zeroed entries also matter to
// displayMessageArchive, which counts messages up to the first empty one.
void clearMessageArchive() {
    std::memset(displayedMessage, 0, sizeof(displayedMessage));
    std::memset(messageConfirmed, 0, sizeof(messageConfirmed));
    std::memset(messageArchive, 0, sizeof(messageArchive));
    messageArchivePosition = 0;
    combatText[0] = '\0';
    flavorText[0] = '\0';
}

void waitForAcknowledgment() {
    // Nobody is asked during automatic play or an ordinary playback, but a playback that is out of
    // sync does wait.
    if (rogue.autoPlayingLevel || (rogue.isPlayback && !rogue.playbackOutOfSync)) {
        return;
    }
    InputEvent theEvent;
    for (;;) {
        nextQuelmoEvent(&theEvent, false, false, false);
        if (theEvent.eventType == EVENT_KEY
            && (theEvent.param1 == ' ' || theEvent.param1 == KEY_ESCAPE)) {
            return;
        }
        if (theEvent.eventType == EVENT_MOUSE_UP) {
            return;
        }
        // Space and escape have returned above, so only other keys bring up the hint.
        if (theEvent.eventType == EVENT_KEY) {
            flashTemporaryAlert(" -- Press space or click to continue -- ", 500);
        }
        if (rogue.gameEnded && theEvent.eventType == EVENT_ERROR) {
            return;  // the console has closed: nothing more will come
        }
    }
}

// "--MORE--" goes on the newest line when it leaves room, else over the map's first row.
static bool moreSignFitsOnMessageLine() {
    // Nine columns are the eight of the sign and a blank before it. A line already confirmed may
    // be covered, as it has been seen.
    return strLenWithoutEscapes(displayedMessage[0]) <= MESSAGE_WRAP_WIDTH - 9 || messageConfirmed[0];
}

void displayMoreSignWithoutWaitingForAcknowledgment() {
    int16_t row = moreSignFitsOnMessageLine() ? MESSAGE_LINES - 1 : MESSAGE_LINES;
    printString(MORE_SIGN, MORE_SIGN_COLUMN, row, &black, &white, nullptr);
}

void displayMoreSign() {
    if (rogue.autoPlayingLevel) {
        return;
    }
    // Settled before the wait, so that the clean-up below goes to the place where the sign was
    // drawn even if the message lines change meanwhile.
    const bool onMessageLine = moreSignFitsOnMessageLine();
    displayMoreSignWithoutWaitingForAcknowledgment();
    waitForAcknowledgment();
    if (onMessageLine) {
        printString("        ", MORE_SIGN_COLUMN, MESSAGE_LINES - 1, &black, &black, nullptr);
    } else {
        // Here the sign lies over the first map row, so its columns are turned into map columns
        // and those cells are redrawn.
        for (int16_t x = MORE_SIGN_COLUMN - MAP_LEFT; x < MAP_WIDTH; x++) {
            refreshDungeonCell(x, 0);
        }
    }
}

// Stores and shows one line that is already wrapped. Empty lines are dropped, so they take no
// place in the display or the archive.
void messageWithoutCaps(const char *msg, bool requireAcknowledgment) {
    if (msg[0] == '\0') {
        return;
    }
    for (int i = MESSAGE_LINES - 1; i > 0; i--) {
        std::memcpy(displayedMessage[i], displayedMessage[i - 1], MESSAGE_LINE_LENGTH);
        messageConfirmed[i] = messageConfirmed[i - 1];
    }
    copyText(displayedMessage[0], msg, MESSAGE_LINE_LENGTH);
    messageConfirmed[0] = false;

    copyText(messageArchive[messageArchivePosition], msg, MESSAGE_ARCHIVE_LINE_LENGTH);
    // The position is the next entry to write. After the last entry it returns to 0, and from then
    // on the oldest message is replaced.
    messageArchivePosition = static_cast<int16_t>((messageArchivePosition + 1) % MESSAGE_ARCHIVE_ENTRIES);

    updateMessageDisplay();

    // Needs the redraw above, so that the line is readable before the wait. The cautious flag is
    // spent on a single line and has to be set again for another pause.
    if (requireAcknowledgment || rogue.cautiousMode) {
        displayMoreSign();
        confirmMessages();
        rogue.cautiousMode = false;
    }
    if (rogue.isPlayback) {
        // Each line adds five turns' worth of delay: at 50 per turn, a message of two lines adds
        // 500.
        rogue.playbackDelayThisTurn = static_cast<int16_t>(rogue.playbackDelayThisTurn
                                                           + 5 * rogue.playbackDelayPerTurn);
    }
}

void message(const char *msg, bool requireAcknowledgment) {
    rogue.disturbed = true;
    CosmeticRNG cosmetic;
    if (requireAcknowledgment) {
        refreshSideBar(-1, -1, false);
    }
    // Pending combat text happened earlier and must enter the log before this message. The call
    // leads back into message(), but combatText is empty by then, so it goes no deeper.
    displayCombatText();

    std::string text(msg);
    wrapInPlace(text, MESSAGE_WRAP_WIDTH);

    // Punctuation after a closing quote moves inside it.
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == COLOR_ESCAPE) {
            i += COLOR_ESCAPE_LENGTH;  // the character right after an escape is not examined
            continue;
        }
        // Swapping two characters on the same line changes no width, so the wrap done above still
        // holds.
        if (text[i] == '"' && i + 1 < text.size() && (text[i + 1] == ',' || text[i + 1] == '.')) {
            std::swap(text[i], text[i + 1]);
        }
    }
    // Done once for the whole message, so the lines after a wrap do not begin with a capital.
    capitalizeFirstVisible(text.data());

    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            messageWithoutCaps(text.c_str() + start, requireAcknowledgment);
            break;
        }
        std::string line = text.substr(start, end - start);
        // Only the last line passes on the request for acknowledgment, so a long message does not
        // stop at each of its lines for it.
        messageWithoutCaps(line.c_str(), false);
        start = end + 1;
    }
}

void messageWithColor(const char *msg, const Color *theColor, bool requireAcknowledgment) {
    // Five zero bytes make encodeMessageColor find a terminator and write one behind the escape.
    // The resize then removes it, so that msg follows the escape directly.
    std::string text(COLOR_ESCAPE_LENGTH + 1, '\0');
    encodeMessageColor(text.data(), 0, theColor);
    text.resize(COLOR_ESCAPE_LENGTH);
    text += msg;
    message(text.c_str(), requireAcknowledgment);
}

// Draws over the message area without touching displayedMessage or the archive. The stored lines
// are therefore still there to be drawn back after an acknowledgment; without one, the text stays
// until the area is next redrawn.
void temporaryMessage(const char *msg, bool requireAcknowledgment) {
    CosmeticRNG cosmetic;
    refreshSideBar(-1, -1, false);
    for (int16_t row = 0; row < MESSAGE_LINES; row++) {
        for (int16_t column = MESSAGE_LEFT; column < SCREEN_WIDTH; column++) {
            blankCell(column, row);
        }
    }
    printString(msg, MESSAGE_LEFT, MESSAGE_LINES - 1, &white, &black, nullptr);
    if (requireAcknowledgment) {
        waitForAcknowledgment();
        updateMessageDisplay();
    }
}

void flavorMessage(const char *msg) {
    // Kept in flavorText so that displayMessageArchive can draw the line again after covering it.
    copyText(flavorText, msg, sizeof(flavorText));
    capitalizeFirstVisible(flavorText);
    printString(flavorText, MESSAGE_LEFT, FLAVOR_TEXT_ROW, &flavorTextColor, &black, nullptr);
    int16_t length = strLenWithoutEscapes(flavorText);
    if (length <= MAP_WIDTH - 1) {
        for (int16_t column = static_cast<int16_t>(MESSAGE_LEFT + length); column < SCREEN_WIDTH; column++) {
            blankCell(column, FLAVOR_TEXT_ROW);
        }
    }
}

void displayCenteredAlert(const char *msg) {
    // Only visible characters count for the centring: 20 of them on a screen 100 wide start at
    // column 40.
    printString(msg, static_cast<int16_t>((SCREEN_WIDTH - strLenWithoutEscapes(msg)) / 2),
                SCREEN_HEIGHT / 2, &teal, &black, nullptr);
}

// ---------------------------------------------------------------------------
// Combat text.

void combatMessage(const char *msg, const Color *theColor) {
    if (theColor == nullptr) {
        theColor = &white;
    }
    char newMessage[COMBAT_TEXT_LENGTH];
    // encodeMessageColor looks for the terminator among the bytes it overwrites, so the buffer
    // must be empty and not merely uninitialised.
    newMessage[0] = '\0';
    encodeMessageColor(newMessage, 0, theColor);
    copyText(newMessage + COLOR_ESCAPE_LENGTH, msg, sizeof(newMessage) - COLOR_ESCAPE_LENGTH);

    // The first limit is on visible characters: at 76, the "; " and the closing full stop bring
    // the line to 79. The second is on bytes, which escapes use up much faster. If either is
    // passed, the pending line is shown and this piece starts a new one.
    if (combatText[0] != '\0'
        && (strLenWithoutEscapes(combatText) + strLenWithoutEscapes(newMessage) > 76
            || std::strlen(combatText) + 2 + std::strlen(newMessage) >= sizeof(combatText))) {
        displayCombatText();
    }
    if (combatText[0] != '\0') {
        size_t used = std::strlen(combatText);
        // Three bytes include the terminator, which the next copy overwrites from its position on.
        std::memcpy(combatText + used, "; ", 3);
        copyText(combatText + used + 2, newMessage, sizeof(combatText) - used - 2);
    } else {
        copyText(combatText, newMessage, sizeof(combatText));
    }
}

void displayCombatText() {
    if (combatText[0] == '\0') {
        return;
    }
    std::string text = std::string(combatText) + ".";
    combatText[0] = '\0';  // emptied first: message() shows pending combat text itself
    // The flag is read for this call and cleared afterwards, so the combat line uses up the pause.
    message(text.c_str(), rogue.cautiousMode);
    rogue.cautiousMode = false;
}

// Harm to the player or an ally is bad, harm to an enemy good, and anything else white. The
// hallucination test has to come before the ally and enemy tests, or the colour would give away
// which of them was hit.
const Color *messageColorFromVictim(Creature *monst) {
    if (monst == &player) {
        return &badMessageColor;
    }
    if (player.status[STATUS_HALLUCINATING] && !rogue.playbackOmniscient) {
        return &white;
    }
    if (monst->creatureState == STATE_ALLY) {
        return &badMessageColor;
    }
    if (monstersAreEnemies(&player, monst)) {
        return &goodMessageColor;
    }
    return &white;
}

// ---------------------------------------------------------------------------
// The archive.

namespace {

void drawArchiveFrame(cellDisplayBuffer dbuf, cellDisplayBuffer savedScreen, int16_t count, int16_t shown,
                      bool withMoreSign) {
    clearDisplayBuffer(dbuf);
    for (int16_t row = 0; row < shown && row < SCREEN_HEIGHT; row++) {
        // The top row shows the oldest of the shown messages: with position 5 and 3 shown, rows 0
        // to 2 take entries 2, 3 and 4. The added multiple of the ring size keeps the value from
        // going negative, where % would give a negative index.
        int16_t index = static_cast<int16_t>(
            (messageArchivePosition - shown + row + 2 * MESSAGE_ARCHIVE_ENTRIES) % MESSAGE_ARCHIVE_ENTRIES);
        for (int16_t column = MESSAGE_LEFT; column < SCREEN_WIDTH; column++) {
            plotCharToBuffer(' ', column, row, &black, &black, dbuf);
        }
        printString(messageArchive[index], MESSAGE_LEFT, row, &white, &black, dbuf);
        // Depends on the message's place in the whole list and not on its row, so a message keeps
        // its brightness as the list slides. With 10 messages the oldest gets 50 percent and the
        // newest 95, whether 3 or 10 are shown. count must not be zero.
        int percent = 50 + (row + count - shown) * 50 / count;
        for (int16_t column = MESSAGE_LEFT; column < SCREEN_WIDTH; column++) {
            for (int k = 0; k < 3; k++) {
                dbuf[column][row].foreColorComponents[k] =
                    static_cast<int8_t>(dbuf[column][row].foreColorComponents[k] * percent / 100);
            }
            dbuf[column][row].opacity = 95;
        }
    }
    if (withMoreSign) {
        // On the row below the last message, or on the last screen row when the list fills the
        // screen.
        int16_t row = std::min<int16_t>(shown, SCREEN_HEIGHT - 1);
        printString(MORE_SIGN, MORE_SIGN_COLUMN, row, &black, &white, dbuf);
        for (int16_t column = MORE_SIGN_COLUMN; column < SCREEN_WIDTH; column++) {
            dbuf[column][row].opacity = 100;
        }
    }
    // The rows are not fully opaque, so each frame has to be laid over the plain screen; over the
    // previous frame, the old text would show through.
    restoreScreen(savedScreen);
    overlayDisplayBuffer(dbuf, nullptr);
}

} // namespace

void displayMessageArchive() {
    int16_t count = 0;
    // Entries fill from 0 and empty messages are not stored, so the first empty entry ends the
    // count until the ring is full.
    while (count < MESSAGE_ARCHIVE_ENTRIES && messageArchive[count][0] != '\0') {
        count++;
    }
    // So few messages fit in the message area, and there is nothing to unroll.
    if (count <= MESSAGE_LINES) {
        return;
    }
    CosmeticRNG cosmetic;
    struct ArchiveBuffers {
        cellDisplayBuffer overlay, savedScreen, restoreCopy;
    };
    auto buffers = std::make_unique<ArchiveBuffers>();  // three screens: too large for the stack
    DisplayCell (*dbuf)[SCREEN_HEIGHT] = buffers->overlay;
    DisplayCell (*savedScreen)[SCREEN_HEIGHT] = buffers->savedScreen;
    DisplayCell (*restoreCopy)[SCREEN_HEIGHT] = buffers->restoreCopy;
    copyDisplayBuffer(savedScreen, displayBuffer);

    int16_t shown = MESSAGE_LINES;
    for (; shown <= count; shown++) {
        // Each frame passes restoreScreen a fresh copy, so savedScreen stays as it was taken for
        // the later frames and the final restore.
        copyDisplayBuffer(restoreCopy, savedScreen);
        drawArchiveFrame(dbuf, restoreCopy, count, shown, false);
        // When the pause reports an interruption, the rest of the unrolling is skipped and the
        // full list is drawn at once.
        if (shown < count && pauseQuelmo(2)) {
            shown = count;
            copyDisplayBuffer(restoreCopy, savedScreen);
            drawArchiveFrame(dbuf, restoreCopy, count, shown, false);
            break;
        }
    }
    shown = count;
    copyDisplayBuffer(restoreCopy, savedScreen);
    drawArchiveFrame(dbuf, restoreCopy, count, shown, true);
    waitForAcknowledgment();
    // Rolls the list up again one row per frame, down to the height of the message area.
    for (shown = count; shown >= MESSAGE_LINES; shown--) {
        copyDisplayBuffer(restoreCopy, savedScreen);
        drawArchiveFrame(dbuf, restoreCopy, count, shown, false);
        pauseQuelmo(1);
    }
    restoreScreen(savedScreen);
    if (flavorText[0] != '\0') {
        char text[FLAVOR_TEXT_LENGTH + 1];
        // flavorMessage copies its argument into flavorText with memcpy, which must not be given
        // overlapping memory, so it gets a separate copy.
        copyText(text, flavorText, sizeof(text));
        flavorMessage(text);
    }
    // The whole list has just been shown, so the lines in the message area are marked as seen and
    // redrawn dimmed.
    confirmMessages();
}
