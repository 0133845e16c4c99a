#!/bin/sh
# The game in a terminal, under tmux, read back with capture-pane:
#  - in a 100 x 34 pane `quelmo --terminal -s 7` shows the welcome message and
#    the @ in the 256 colours of its terminal type; a key walks, a click
#    travels, ? shows the help with the terminal's note, Q and y quit (exit
#    code 0), and the terminal is as it was: the same tty modes, the normal
#    screen, the cursor shown, mouse and keypad modes off; the recording
#    verifies;
#  - in an 80 x 24 pane the size message shows; the game appears when the
#    pane grows to 100 x 34 and the message again when it shrinks;
#  - killing the pane (SIGHUP, as when an SSH link drops) ends the game with
#    its recording written: `quelmo-batch verify` passes, and the file is byte
#    for byte the recording quelmo-batch makes from the same keys, whose last
#    screen the pane showed (but for the narrow stand-ins of wide characters);
#  - with COLORTERM=truecolor the colours are sent in 24 bits (when the
#    terminal descriptions with direct colour are installed), and Control-C
#    ends the game the same way, the terminal put back;
#  - without a display (and without --terminal) the game says so in one line
#    and plays in the terminal; a crash (a SIGSEGV sent to it) puts the
#    terminal back too.
# Needs tmux and perl; installs tmux when run as root, and otherwise skips
# (exit code 77), as it does where tmux cannot start a server at all.
#   terminal_test.sh QUELMO-PROGRAM QUELMO-BATCH-PROGRAM
set -u
program=$(readlink -f "$1")
batch=$(readlink -f "$2")

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*"
    if [ -n "${session:-}" ]; then
        echo "-- the pane:"
        tm capture-pane -p -t "$session" 2>/dev/null
    fi
    for log in "${work:-/nonexistent}"/*/errors.txt; do
        [ -s "$log" ] && { echo "-- $log:"; tail -n 40 "$log"; }
    done
    exit 1
}

if ! command -v tmux >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "installing tmux"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q tmux >/dev/null 2>&1 \
            || skip "could not install tmux with apt-get"
    else
        skip "tmux is missing and this is not root, so it cannot be installed"
    fi
fi
command -v perl >/dev/null 2>&1 || skip "perl is missing"

LANG=C.UTF-8
export LANG
unset LC_ALL COLORTERM

work=$(mktemp -d "${TMPDIR:-/tmp}/quelmo-terminal-XXXXXX")
socket="quelmo-test-$$"
session=""
tm() { tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
    tm kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

terminal_type=tmux-256color
infocmp "$terminal_type" >/dev/null 2>&1 || terminal_type=screen-256color
# No status line: the pane is the whole window. The server stays up when its
# last session is killed (each part of the test kills its own): otherwise the
# next new-session can reach a server that is on its way out and fail with
# "server exited unexpectedly". The probe session stays until cleanup.
printf 'set -g default-terminal %s\nset -g status off\nset -g history-limit 0\nset -g exit-empty off\n' "$terminal_type" >"$work/tmux.conf"
tm new-session -d -s probe -x 20 -y 5 "exec sleep 3600" >"$work/probe.log" 2>&1 \
    || skip "tmux cannot start a server here: $(cat "$work/probe.log")"

pane() { tm capture-pane -p -t "$session"; }

# Waits up to $2 tenths of a second (default 150) for the pane to show $1.
wait_for() {
    tries=0
    until pane 2>/dev/null | grep -qF -- "$1"; do
        tries=$((tries + 1))
        [ "$tries" -gt "${2:-150}" ] && return 1
        sleep 0.1
    done
}

# The words of $1 as a pattern for text laid over the screen, whose blanks
# let the dimmed cells beneath show through as characters of their own.
overlaid() {
    printf '%s' "$1" | sed 's/ /./g'
}

# Waits up to $2 tenths of a second (default 150) for the pane to show the
# overlaid text $1.
wait_for_overlaid() {
    tries=0
    until pane 2>/dev/null | grep -q -- "$(overlaid "$1")"; do
        tries=$((tries + 1))
        [ "$tries" -gt "${2:-150}" ] && return 1
        sleep 0.1
    done
}

# Waits for the pane no longer to show the overlaid text $1.
wait_for_no_overlaid() {
    tries=0
    while pane 2>/dev/null | grep -q -- "$(overlaid "$1")"; do
        tries=$((tries + 1))
        [ "$tries" -gt 150 ] && return 1
        sleep 0.1
    done
}

# The @ on the map as "row column" (from 0), in characters: the map starts at
# column 21 and row 3, left of it the sidebar names the player with an @ too.
player_position() {
    pane | perl -CSD -ne 'if ($. > 3 && ($i = index($_, "@", 21)) >= 0) { print $. - 1, " $i\n"; exit }'
}

# Waits for the @ to stand somewhere other than $1.
wait_for_move() {
    tries=0
    while [ "$(player_position)" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt "${2:-30}" ] && return 1
        sleep 0.1
    done
}

# Sends the bytes of $1 to the pane as typed input.
send_bytes() {
    # shellcheck disable=SC2046 # one word per byte
    tm send-keys -t "$session" -H $(printf '%s' "$1" | od -An -tx1)
}

# Starts the game with seed 7 in a new pane of $2 x $3 cells in its own
# directory $1, its tty modes noted before and after, its process number and
# exit code kept; $4 goes before the program (environment settings), $5
# replaces its option --terminal.
start_game() {
    dir="$work/$1"
    mkdir -p "$dir"
    session=$1
    tm new-session -d -s "$session" -x "$2" -y "$3" -c "$dir" \
        "trap : INT; stty -g >stty-before; $4 sh -c 'echo \$\$ >game-pid; exec \"\$0\" ${5:---terminal} -s 7' '$program' 2>errors.txt; echo \$? >exit-code; stty -g >stty-after; exec sleep 600" \
        || fail "tmux did not start the game"
}

# The game has ended with exit code $1 ("crash": any but 0, the sanitizers'
# reports allowed) and left the terminal as it found it.
check_put_back() {
    tries=0
    until [ -s "$dir/exit-code" ] && [ -s "$dir/stty-after" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && fail "the game did not end"
        sleep 0.1
    done
    code=$(cat "$dir/exit-code")
    if [ "$1" = crash ]; then
        [ "$code" != 0 ] || fail "exit code 0 after a crash"
    else
        [ "$code" = "$1" ] || fail "exit code $code, not $1"
    fi
    cmp -s "$dir/stty-before" "$dir/stty-after" \
        || fail "the tty modes were not put back: $(cat "$dir/stty-before") became $(cat "$dir/stty-after")"
    flags=$(tm display-message -p -t "$session" \
        'alternate #{alternate_on} mouse #{mouse_any_flag} keypad #{keypad_flag} cursor keys #{keypad_cursor_flag} cursor shown #{cursor_flag}')
    [ "$flags" = "alternate 0 mouse 0 keypad 0 cursor keys 0 cursor shown 1" ] \
        || fail "the terminal was not put back: $flags"
    if [ "$1" != crash ] && grep -q "Sanitizer\|runtime error" "$dir/errors.txt"; then
        fail "the sanitizers found something"
    fi
}

# The recording in $1 verifies.
check_recording() {
    (cd "$1" && "$batch" verify LastGame.quelmosave) >"$1/verify.txt" 2>&1 \
        || fail "the recording does not verify: $(cat "$1/verify.txt")"
    grep -q "in sync" "$1/verify.txt" || fail "the recording is not in sync: $(cat "$1/verify.txt")"
}

# A game that ended keeps its recording under the name the end proposed.
check_kept_recording() {
    kept=$(cd "$1" && ls -- *.quelmorec *.quelmosave 2>/dev/null | head -n 1)
    [ -n "$kept" ] || fail "the game kept no recording in $1"
    (cd "$1" && "$batch" verify "$kept") >"$1/verify.txt" 2>&1 \
        || fail "the recording $kept does not verify: $(cat "$1/verify.txt")"
    grep -q "in sync" "$1/verify.txt" || fail "the recording is not in sync: $(cat "$1/verify.txt")"
}

echo "== playing in a 100 x 34 pane"
start_game play 100 34 ""
wait_for "Hello and welcome, adventurer" 300 || fail "no welcome message"
start=$(player_position)
[ -n "$start" ] || fail "no @ on the screen"
tm capture-pane -p -e -t "$session" | grep -q '38;5;' || fail "no 256-colour output for $terminal_type"

echo "== walking"
walked=""
for key in k j h l; do
    before=$(player_position)
    tm send-keys -t "$session" "$key"
    if wait_for_move "$before" 20; then
        walked=$key
        break
    fi
done
[ -n "$walked" ] || fail "no movement key moved the @ from $start"

echo "== travelling by a click"
# The nearest floor cell at least two cells away on the @'s row.
target=$(pane | perl -CSD -ne 'if ($. > 3 && ($at = index($_, "@", 21)) >= 0) {
    for $d (2 .. 20) { for $x ($at - $d, $at + $d) {
        if ($x >= 0 && substr($_, $x, 1) eq "\x{b7}") { print $. - 1, " $x\n"; exit } } } exit }')
[ -n "$target" ] || fail "no floor cell beside the @"
row=${target% *}
column=${target#* }
# The pointer's first position of a run is no movement: it arrives first
# beside the target, then on it, then clicks.
send_bytes "$(printf '\033[<35;%d;%dM' $((column + 1)) $((row + 2)))"
sleep 0.2
send_bytes "$(printf '\033[<35;%d;%dM' $((column + 1)) $((row + 1)))"
sleep 0.2
send_bytes "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' $((column + 1)) $((row + 1)) $((column + 1)) $((row + 1)))"
tries=0
until [ "$(player_position)" = "$target" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the click at $target did not bring the @ there (it is at $(player_position))"
    sleep 0.1
done

echo "== the help"
tm send-keys -t "$session" "?"
wait_for_overlaid "press space or click to continue" || fail "? showed no help"
wait_for_overlaid "in a terminal the font size, full screen and Print Screen keys do nothing" 5 \
    || fail "the help does not say the window's keys do nothing here"
tm send-keys -t "$session" Space
wait_for_no_overlaid "press space or click to continue" || fail "the help did not go away"

echo "== quitting with Q"
tm send-keys -t "$session" Q
wait_for_overlaid "Quit this game without saving?" || fail "Q asked nothing"
tm send-keys -t "$session" y
# Then the end of the game (Escape keeps the recording's proposed name and
# leaves its screens) and the title screen, which q leaves.
tries=0
while [ ! -s "$dir/exit-code" ] && [ "$tries" -lt 10 ]; do
    sleep 1
    tm send-keys -t "$session" Escape
    sleep 0.5
    tm send-keys -t "$session" Escape q
    tries=$((tries + 1))
done
check_put_back 0
check_kept_recording "$dir"
tm kill-session -t "$session"

echo "== an 80 x 24 pane, then resized"
dir="$work/small"
mkdir -p "$dir"
session=small
tm new-session -d -s "$session" -x 80 -y 24 -c "$dir" "exec '$program' --terminal -s 7 2>errors.txt" \
    || fail "tmux did not start the game"
wait_for "Quelmo needs 100 x 34" 300 || fail "no size message in 80 x 24"
wait_for "This terminal is 80 x 24." 5 || fail "the size message does not give the terminal's size"
tm resize-window -t "$session" -x 100 -y 34
wait_for "Hello and welcome, adventurer" || fail "the game did not appear at 100 x 34"
tm resize-window -t "$session" -x 90 -y 30
wait_for "This terminal is 90 x 30." || fail "no size message after shrinking to 90 x 30"
tm resize-window -t "$session" -x 100 -y 34
wait_for "Hello and welcome, adventurer" || fail "the game did not come back at 100 x 34"

echo "== SIGHUP"
keys=kkhhjjll
batch_dir="$work/batch"
mkdir -p "$batch_dir"
(cd "$batch_dir" && "$batch" play --seed 7 --keys "$keys" --screen) >"$batch_dir/screen.txt" 2>&1 \
    || fail "quelmo-batch could not play the keys: $(cat "$batch_dir/screen.txt")"
# The terminal shows the two characters Unicode makes two cells wide by
# narrow stand-ins (foliage's ram as a psi, the medium white circle as a
# white circle); quelmo-batch prints the game's own.
sed 's/ *$//; s/\xe2\x99\x88/\xcf\x88/g; s/\xe2\x9a\xaa/\xe2\x97\x8b/g' "$batch_dir/screen.txt" >"$batch_dir/expected.txt"
tm send-keys -t "$session" "$keys"
tries=0
until pane | sed 's/ *$//' | cmp -s - "$batch_dir/expected.txt"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        pane | sed 's/ *$//' | diff "$batch_dir/expected.txt" - | head -n 20
        fail "the pane does not show the screen quelmo-batch ends on with the same keys"
    fi
    sleep 0.1
done
pid=$(tm display-message -p -t "$session" '#{pane_pid}')
tm kill-session -t "$session"
tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the game did not end on SIGHUP"
    sleep 0.1
done
session=""
check_recording "$dir"
cmp "$dir/LastGame.quelmosave" "$batch_dir/LastGame.quelmosave" \
    || fail "the recording differs from the one quelmo-batch makes from the same keys"

echo "== 24-bit colour and Control-C"
start_game interrupt 100 34 "COLORTERM=truecolor"
wait_for "Hello and welcome, adventurer" 300 || fail "no welcome message"
if infocmp "${terminal_type%-256color}-direct" >/dev/null 2>&1; then
    tm capture-pane -p -e -t "$session" | grep -q '38;2;' || fail "no 24-bit colour output with COLORTERM=truecolor"
else
    echo "(no ${terminal_type%-256color}-direct terminal description: 24-bit colour not checked)"
fi
before=$(player_position)
tm send-keys -t "$session" "$walked"
wait_for_move "$before" 50 || fail "the walk did not happen"
tm send-keys -t "$session" C-c
check_put_back 130
check_recording "$dir"
tm kill-session -t "$session"

echo "== without a display, then a crash"
start_game crash 100 34 "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11" "-n"
wait_for "Hello and welcome, adventurer" 300 || fail "without a display the game did not start in the terminal"
kill -SEGV "$(cat "$dir/game-pid")" || fail "the game's process was not found"
check_put_back crash
wait_for "No display could be opened: playing in this terminal." 10 \
    || fail "the game did not say it plays in the terminal for want of a display"

echo "PASSED"
