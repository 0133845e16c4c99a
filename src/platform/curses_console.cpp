// The console in a terminal: the six operations over the ncurses screen, the
// terminal's input bytes read as keys and mouse reports, and the signals that
// end, suspend or resize a terminal program. Whatever ends the program, the
// terminal is put back: after the game's normal end, after a quit signal
// (the game is ended as if its window were closed, so its recording is
// written first), and on a crash by writing the restoring bytes at once.
#include "platform/curses_console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/curses_screen.h"
#include "platform/keyboard.h"
#include "platform/mouse_events.h"
#include "platform/terminal_keys.h"
#include "shell/junction.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int EVENT_WAIT_SLICE_MS = 36;
constexpr int TOO_SMALL_WAIT_MS = 100;

// ---- Signals -------------------------------------------------------------

volatile sig_atomic_t quitSignal = 0;     // the quit signal taken, or 0
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t suspendPending = 0;
volatile sig_atomic_t sessionOpen = 0;    // the terminal is ours and must be put back
bool terminalGone = false;                // the terminal's input ended (the link dropped)

struct termios shellModes;
bool haveShellModes = false;
const char *restoreBytes = nullptr;
size_t restoreLength = 0;

constexpr int quitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int sessionSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                  SIGILL, SIGABRT, SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction previousActions[NSIG];

// Puts the terminal back with nothing but write() and tcsetattr(), which may
// be called from a signal handler.
void restoreTerminalNow() {
    if (!sessionOpen) {
        return;
    }
    sessionOpen = 0;
    const char *bytes = restoreBytes;
    size_t left = restoreLength;
    while (bytes != nullptr && left > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, left);
        if (written <= 0) {
            break;
        }
        bytes += written;
        left -= (size_t) written;
    }
    if (haveShellModes) {
        tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    }
}

void restoreTerminalAtExit() {
    restoreTerminalNow();
}

void dieOf(int signalNumber) {
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    raise(signalNumber);
}

// The first quit signal asks the game to end at its next wait; a second one,
// if the game has not got there, ends the program at once.
void onQuitSignal(int signalNumber) {
    if (quitSignal != 0) {
        restoreTerminalNow();
        dieOf(signalNumber);
        return;
    }
    quitSignal = signalNumber;
}

void onCrash(int signalNumber, siginfo_t *info, void *) {
    restoreTerminalNow();
    sigaction(signalNumber, &previousActions[signalNumber], nullptr);
    // A fault comes back when the handler returns, to the previous handler; a
    // signal that was sent (or an abort) is sent again.
    if (info == nullptr || info->si_code <= 0 || signalNumber == SIGABRT) {
        raise(signalNumber);
    }
}

void onResize(int) {
    resizePending = 1;
}

void onSuspend(int) {
    suspendPending = 1;
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, &previousActions[signalNumber]);
}

// Installed before ncurses starts, so that it keeps its own handlers out. A
// quit signal the program was started ignoring (as under nohup) stays ignored.
void installSignalHandlers() {
    for (int signalNumber : quitSignals) {
        setHandler(signalNumber, onQuitSignal);
        if (previousActions[signalNumber].sa_handler == SIG_IGN) {
            sigaction(signalNumber, &previousActions[signalNumber], nullptr);
        }
    }
    for (int signalNumber : crashSignals) {
        struct sigaction action = {};
        action.sa_sigaction = onCrash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigaction(signalNumber, &action, &previousActions[signalNumber]);
    }
    setHandler(SIGWINCH, onResize);
    setHandler(SIGCONT, onResize); // the terminal may have changed while stopped
    setHandler(SIGTSTP, onSuspend);
}

void removeSignalHandlers() {
    for (int signalNumber : sessionSignals) {
        sigaction(signalNumber, &previousActions[signalNumber], nullptr);
    }
}

bool quitting() {
    return quitSignal != 0 || terminalGone;
}

// Control-Z: the terminal goes back to the shell until the program continues.
void suspendNow() {
    leaveTerminalScreen();
    sessionOpen = 0; // the shell has the terminal as it was
    struct sigaction ours;
    sigaction(SIGTSTP, &previousActions[SIGTSTP], &ours);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    sessionOpen = 1;
    returnToTerminalScreen();
}

void takeSignals() {
    if (suspendPending) {
        suspendPending = 0;
        suspendNow();
    }
    if (resizePending) {
        resizePending = 0;
        noteTerminalResized();
    }
}

// ---- Input bytes ---------------------------------------------------------

std::string pendingBytes;
Clock::time_point lastArrival;

int millisecondsSince(Clock::time_point start) {
    return (int) std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Waits up to `timeoutMs` for input and reads what has come. The end of the
// input, or an error reading it, means the terminal is gone.
void readBytes(int timeoutMs) {
    if (terminalGone) {
        return;
    }
    struct pollfd input = {.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    const int ready = poll(&input, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (ready <= 0) {
        return; // nothing yet, or a signal came
    }
    if ((input.revents & POLLIN) == 0) {
        terminalGone = (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        return;
    }
    char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        pendingBytes.append(bytes, (size_t) count);
        lastArrival = Clock::now();
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        terminalGone = true;
    }
}

bool noMoreComing() {
    return millisecondsSince(lastArrival) >= ESCAPE_SEQUENCE_WAIT_MS;
}

// The next whole input, taken from the waiting bytes.
bool takeInput(TerminalInput *input) {
    size_t length = 0;
    if (pendingBytes.empty()
        || parseTerminalInput(pendingBytes, noMoreComing(), input, &length) == TerminalParse::incomplete) {
        return false;
    }
    pendingBytes.erase(0, length);
    return true;
}

// ---- The pointer ---------------------------------------------------------

struct Pointer {
    int32_t x;
    int32_t y;
    bool leftHeld;
    bool rightHeld;
    bool leftReleased;
    bool rightReleased;
    bool shift;
    bool control;
};

Pointer pointer = {};
bool lastShift = false;   // the modifiers of the event last delivered
bool lastControl = false;

// A report into the pointer's state; false when the game has no use for it
// (the wheel, the middle button, the pointer outside the console).
bool applyMouseReport(const TerminalMouseReport &report) {
    if (report.button == TerminalMouseButton::wheel || report.button == TerminalMouseButton::middle) {
        return false;
    }
    const int32_t x = report.column - terminalOriginColumn();
    const int32_t y = report.row - terminalOriginRow();
    const bool inside = x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
    const bool release = !report.press && !report.motion;
    if (!inside && !release) {
        return false;
    }
    if (inside) {
        pointer.x = x;
        pointer.y = y;
    }
    pointer.shift = report.shift;
    pointer.control = report.control;
    const bool left = report.button == TerminalMouseButton::left;
    const bool right = report.button == TerminalMouseButton::right;
    if (report.press) {
        pointer.leftHeld |= left;
        pointer.rightHeld |= right;
    } else if (release) {
        // The older report form does not say which button went up.
        const bool any = report.button == TerminalMouseButton::none;
        if (left || (any && pointer.leftHeld)) {
            pointer.leftHeld = false;
            pointer.leftReleased = true;
        }
        if (right || (any && pointer.rightHeld)) {
            pointer.rightHeld = false;
            pointer.rightReleased = true;
        }
    }
    return true;
}

MouseReading takePointerReading() {
    const MouseReading reading{
        .cellX = pointer.x,
        .cellY = pointer.y,
        .leftHeld = pointer.leftHeld,
        .rightHeld = pointer.rightHeld,
        .leftReleased = pointer.leftReleased,
        .rightReleased = pointer.rightReleased,
    };
    pointer.leftReleased = false;
    pointer.rightReleased = false;
    return reading;
}

bool deliver(InputEvent *event) {
    lastShift = event->shiftKey;
    lastControl = event->controlKey;
    return true;
}

bool pointerEvent(InputEvent *event) {
    return mouseEventFromReading(takePointerReading(), pointer.control, pointer.shift, event)
        && deliver(event);
}

// One input into at most one event.
bool eventFromInput(const TerminalInput &input, bool textInput, InputEvent *event) {
    switch (input.kind) {
    case TerminalInputKind::key:
        return terminalKeyEvent(input, textInput, event) && deliver(event);
    case TerminalInputKind::mouse:
        return applyMouseReport(input.mouse) && pointerEvent(event);
    case TerminalInputKind::ignored:
        return false;
    }
    return false;
}

// While pausing: whether a key or a click waits. Pointer movements before it
// are taken now (the next wait reports where the pointer went); the rest stays
// for the next wait.
bool inputWaiting() {
    for (;;) {
        size_t length = 0;
        TerminalInput input;
        if (pendingBytes.empty()
            || parseTerminalInput(pendingBytes, noMoreComing(), &input, &length) == TerminalParse::incomplete) {
            return false;
        }
        if (input.kind == TerminalInputKind::key) {
            return true;
        }
        if (input.kind == TerminalInputKind::mouse && !input.mouse.motion
            && (input.mouse.button == TerminalMouseButton::left
                || input.mouse.button == TerminalMouseButton::right
                || (input.mouse.button == TerminalMouseButton::none && !input.mouse.press))) {
            return true;
        }
        if (input.kind == TerminalInputKind::mouse) {
            applyMouseReport(input.mouse);
        }
        pendingBytes.erase(0, length);
    }
}

// ---- The six operations --------------------------------------------------

bool startSession() {
    haveShellModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
    installSignalHandlers();
    if (!openTerminalScreen()) {
        removeSignalHandlers();
        return false;
    }
    restoreBytes = terminalRestoreBytes(&restoreLength);
    sessionOpen = 1;
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit(restoreTerminalAtExit);
    }
    lastArrival = Clock::now();
    return true;
}

void endSession() {
    closeTerminalScreen();
    sessionOpen = 0;
    removeSignalHandlers();
}

void terminalGameLoop() {
    if (!startSession()) {
        std::printf("Could not start the terminal: standard input and output must be a terminal of a known type.\n");
        return;
    }
    consoleHasWindowKeys = false;
    rogueMain();
    endSession();
    if (quitSignal != 0) {
        std::fflush(nullptr);
        dieOf(quitSignal); // the game has ended and written its file: end as the signal asked
    }
}

bool terminalPauseForMilliseconds(int16_t milliseconds) {
    presentTerminalScreen();
    const Clock::time_point start = Clock::now();
    for (;;) {
        takeSignals();
        if (quitting()) {
            return true;
        }
        readBytes(0);
        if ((terminalScreenFits() && inputWaiting()) || missedClickPending()) {
            return true;
        }
        const int remaining = milliseconds - millisecondsSince(start);
        if (remaining <= 0) {
            return false;
        }
        readBytes(remaining);
    }
}

void terminalNextKeyOrMouseEvent(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    presentTerminalScreen();
    applyNoMenuToPendingGame();
    Clock::time_point lastShimmer = Clock::now() - std::chrono::milliseconds(EVENT_WAIT_SLICE_MS);
    for (;;) {
        const Clock::time_point sliceStart = Clock::now();
        takeSignals();
        if (quitting()) {
            reportWindowClosed(returnEvent);
            return;
        }
        if (!terminalScreenFits()) {
            readBytes(TOO_SMALL_WAIT_MS);
            pendingBytes.clear(); // keys typed at the size message are not for the game
            continue;
        }
        if (takeMissedClick(returnEvent, pointer.control, pointer.shift)) {
            deliver(returnEvent);
            return;
        }
        if (colorsDance && millisecondsSince(lastShimmer) >= EVENT_WAIT_SLICE_MS) {
            lastShimmer = Clock::now();
            shuffleTerrainColors(3, true);
            commitDraws();
        }
        presentTerminalScreen();
        readBytes(0);
        TerminalInput input;
        while (takeInput(&input)) {
            if (eventFromInput(input, textInput, returnEvent)) {
                return;
            }
        }
        if (pointerEvent(returnEvent)) {
            return;
        }
        readBytes(EVENT_WAIT_SLICE_MS - millisecondsSince(sliceStart));
    }
}

bool terminalModifierHeld(int modifier) {
    // A terminal reports no modifier on its own: those of the last event count.
    if (modifier == 0) {
        return lastShift;
    }
    if (modifier == 1) {
        return lastControl;
    }
    return false;
}

} // namespace

bool terminalCanPlay() {
    return terminalDescribed();
}

const ConsoleOperations terminalConsole = {
    .gameLoop = terminalGameLoop,
    .pauseForMilliseconds = terminalPauseForMilliseconds,
    .nextKeyOrMouseEvent = terminalNextKeyOrMouseEvent,
    .plotChar = plotTerminalCell,
    .remap = addKeymapEntry,
    .modifierHeld = terminalModifierHeld,
};
