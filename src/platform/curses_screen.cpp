// The terminal console's screen on ncurses (its wide-character build).
#define NCURSES_WIDECHAR 1
#include "platform/curses_screen.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "core/dimensions.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_diff.h"

namespace {

// Mouse reporting asked of the terminal: every movement, in SGR coordinates
// (which the console's key reading also understands in the older form).
constexpr char TERMINAL_MOUSE_ON[] = "\x1b[?1003h\x1b[?1006h";
constexpr char TERMINAL_MOUSE_OFF[] = "\x1b[?1006l\x1b[?1003l";

SCREEN *session = nullptr;
TerminalColorMode colorMode = TerminalColorMode::none;
TerminalScreen cells;
std::vector<TerminalCellChange> changes;
// The colour pair each console cell was drawn with, and how many cells use
// each pair: a pair no cell uses any more is given back, so that the pairs in
// use never run out (at most one per cell).
std::array<std::array<int, SCREEN_HEIGHT>, SCREEN_WIDTH> pairOfCell;
std::vector<int> cellsUsingPair;
int terminalRows = 0;
int terminalColumns = 0;
std::string restoreBytes;
std::string keypadOn;
std::string savedCtype;

void writeAll(const char *bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, length);
        if (written <= 0) {
            return; // the terminal is gone: nothing more to do
        }
        bytes += written;
        length -= (size_t) written;
    }
}

void writeAll(const std::string &bytes) {
    writeAll(bytes.data(), bytes.size());
}

// A terminfo string of the terminal in use, or "" when it has none.
std::string capability(const char *name) {
    const char *value = tigetstr(name);
    if (value == nullptr || value == (const char *) -1) {
        return "";
    }
    return value;
}

// Whether the terminal type `name` is described, and the colours it offers.
bool describes(const char *name, int *colors) {
    int error = 0;
    if (setupterm(name, STDOUT_FILENO, &error) != OK) {
        return false;
    }
    const bool canPlace = !capability("cup").empty();
    *colors = tigetnum("colors");
    del_curterm(cur_term);
    cur_term = nullptr;
    return canPlace;
}

// The terminal type to start with: the one in TERM, unless it declares 24-bit
// colour in COLORTERM while its description cannot send it and a description
// of the same terminal with direct colour is there (xterm-direct for
// xterm-256color, tmux-direct for tmux-256color).
std::string terminalType() {
    const char *term = std::getenv("TERM");
    const std::string type = term == nullptr ? "" : term;
    int colors = 0;
    if (type.empty() || !colorTermDeclaresDirect(std::getenv("COLORTERM"))
        || !describes(type.c_str(), &colors) || colorModeFor(colors) == TerminalColorMode::direct) {
        return type;
    }
    std::vector<std::string> candidates;
    const size_t suffix = type.rfind("-256color");
    if (suffix != std::string::npos) {
        candidates.push_back(type.substr(0, suffix) + "-direct");
    }
    candidates.push_back(type + "-direct");
    for (const std::string &candidate : candidates) {
        int candidateColors = 0;
        if (describes(candidate.c_str(), &candidateColors)
            && colorModeFor(candidateColors) == TerminalColorMode::direct) {
            return candidate;
        }
    }
    return type;
}

// Glyphs go out as UTF-8 whatever the locale: a locale without it gets C.UTF-8
// for its character types only, so that numbers and texts stay as they were.
void useUtf8Characters() {
    const char *before = std::setlocale(LC_CTYPE, nullptr);
    savedCtype = before == nullptr ? "C" : before;
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

void giveCellsPairsBack() {
    for (auto &column : pairOfCell) {
        column.fill(0);
    }
    cellsUsingPair.assign((size_t) std::max(COLOR_PAIRS, 1), 0);
}

int pairFor(uint32_t fore, uint32_t back) {
    if (colorMode == TerminalColorMode::none) {
        return 0;
    }
    const int pair = alloc_pair((int) fore, (int) back);
    return pair < 0 || (size_t) pair >= cellsUsingPair.size() ? 0 : pair;
}

void drawCell(const TerminalCellChange &change) {
    uint32_t fore = change.cell.foreColor;
    attr_t attributes = A_NORMAL;
    if (colorMode == TerminalColorMode::basic8 && fore >= 8) {
        fore -= 8;
        attributes |= A_BOLD;
    }
    int pair = pairFor(fore, change.cell.backColor);
    int &previous = pairOfCell[change.x][change.y];
    if (pair != 0) {
        cellsUsingPair[pair]++;
    }
    if (previous != 0 && --cellsUsingPair[previous] == 0 && previous != pair) {
        free_pair(previous);
    }
    previous = pair;

    wchar_t text[2] = {(wchar_t) change.cell.codePoint, 0};
    if (wcwidth(text[0]) != 1) {
        text[0] = L'?'; // a character the terminal would not show in one cell
    }
    cchar_t cell;
    setcchar(&cell, text, attributes, 0, &pair);
    mvadd_wch(terminalOriginRow() + change.y, terminalOriginColumn() + change.x, &cell);
}

// Centred lines on an empty screen, cut to its width.
void drawSizeMessage() {
    char sizeLine[80];
    std::snprintf(sizeLine, sizeof sizeLine, "This terminal is %i x %i.", terminalColumns, terminalRows);
    char needLine[80];
    std::snprintf(needLine, sizeof needLine, "Quelmo needs %i x %i: please make it larger.",
                  SCREEN_WIDTH, SCREEN_HEIGHT);
    const char *messageLines[] = {needLine, sizeLine, "The game goes on as soon as it fits."};
    const int count = (int) (sizeof messageLines / sizeof messageLines[0]);
    const int top = std::max(0, (terminalRows - count) / 2);
    for (int i = 0; i < count && top + i < terminalRows; i++) {
        const int length = (int) std::strlen(messageLines[i]);
        const int left = std::max(0, (terminalColumns - length) / 2);
        mvaddnstr(top + i, left, messageLines[i], std::max(0, terminalColumns - left));
    }
}

} // namespace

bool terminalDescribed() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        return false;
    }
    const char *term = std::getenv("TERM");
    int colors = 0;
    return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0 && describes(term, &colors);
}

bool openTerminalScreen() {
    if (session != nullptr) {
        return true;
    }
    if (!terminalDescribed()) {
        return false;
    }
    useUtf8Characters();
    const std::string type = terminalType();
    session = newterm(type.c_str(), stdout, stdin);
    if (session == nullptr) {
        std::setlocale(LC_CTYPE, savedCtype.c_str());
        return false;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE); // the console reads and translates the bytes itself
    leaveok(stdscr, TRUE);
    curs_set(0);
    // Control-S and Control-Q are keys of the game, not flow control.
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~(tcflag_t) (IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    colorMode = TerminalColorMode::none;
    if (has_colors() && start_color() == OK) {
        colorMode = colorModeFor(COLORS);
    }
    giveCellsPairsBack();
    resetTerminalScreen(&cells);

    keypadOn = capability("smkx");
    restoreBytes = std::string(TERMINAL_MOUSE_OFF) + capability("rmkx") + capability("sgr0")
        + capability("cnorm") + capability("rmcup");
    refresh();
    writeAll(keypadOn);
    writeAll(TERMINAL_MOUSE_ON, std::strlen(TERMINAL_MOUSE_ON));
    noteTerminalResized();
    return true;
}

void closeTerminalScreen() {
    if (session == nullptr) {
        return;
    }
    writeAll(TERMINAL_MOUSE_OFF, std::strlen(TERMINAL_MOUSE_OFF));
    writeAll(capability("rmkx"));
    endwin();
    delscreen(session);
    session = nullptr;
    std::setlocale(LC_CTYPE, savedCtype.c_str());
}

void leaveTerminalScreen() {
    if (session == nullptr) {
        return;
    }
    writeAll(TERMINAL_MOUSE_OFF, std::strlen(TERMINAL_MOUSE_OFF));
    writeAll(capability("rmkx"));
    endwin();
}

void returnToTerminalScreen() {
    if (session == nullptr) {
        return;
    }
    refresh(); // takes the terminal back from the shell
    writeAll(keypadOn);
    writeAll(TERMINAL_MOUSE_ON, std::strlen(TERMINAL_MOUSE_ON));
    noteTerminalResized();
}

void plotTerminalCell(uint16_t inputChar, int16_t xLoc, int16_t yLoc, int16_t foreRed,
                      int16_t foreGreen, int16_t foreBlue, int16_t backRed, int16_t backGreen,
                      int16_t backBlue) {
    TerminalCell cell{.codePoint = terminalCodePoint(inputChar), .foreColor = 0, .backColor = 0};
    terminalColorsForCell(rgbFromGameColor(foreRed, foreGreen, foreBlue),
                          rgbFromGameColor(backRed, backGreen, backBlue), colorMode, &cell.foreColor,
                          &cell.backColor);
    setTerminalCell(&cells, xLoc, yLoc, cell);
}

void presentTerminalScreen() {
    if (session == nullptr || !terminalScreenFits()) {
        return;
    }
    changes.clear();
    takeTerminalChanges(&cells, &changes);
    if (changes.empty()) {
        return;
    }
    for (const TerminalCellChange &change : changes) {
        drawCell(change);
    }
    refresh();
}

void noteTerminalResized() {
    if (session == nullptr) {
        return;
    }
    struct winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resize_term(size.ws_row, size.ws_col);
    }
    getmaxyx(stdscr, terminalRows, terminalColumns);
    erase();
    clearok(curscr, TRUE); // the whole terminal is drawn anew
    forgetSentCells(&cells);
    if (terminalScreenFits()) {
        presentTerminalScreen();
    } else {
        drawSizeMessage();
    }
    refresh();
}

bool terminalScreenFits() {
    return terminalColumns >= SCREEN_WIDTH && terminalRows >= SCREEN_HEIGHT;
}

int terminalOriginColumn() {
    return std::max(0, (terminalColumns - SCREEN_WIDTH) / 2);
}

int terminalOriginRow() {
    return std::max(0, (terminalRows - SCREEN_HEIGHT) / 2);
}

const char *terminalRestoreBytes(size_t *length) {
    *length = restoreBytes.size();
    return restoreBytes.c_str();
}
