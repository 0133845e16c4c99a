#!/bin/sh
# The game in a real window, under a virtual X server:
#  - without any display the program says "Could not start SDL." and ends with 0;
#  - the 13 font images lie beside the program, at their sizes;
#  - at a chosen font size the window is 100 x 34 cells of that font, and every
#    cell on screen is blank or a glyph of that font image;
#  - the window keys work in a game, through the keymap file of the working
#    directory: x remapped to Page Up enlarges the font, minus shrinks it
#    again, Print Screen saves a screenshot of the window;
#  - the title screen burns: its letters black amid moving flames, its buttons
#    legible, the first one the custom game while Control is held; n starts a
#    game there, q quits it (exit code 0);
#  - closing the window ends the program with exit code 0: at the title, in a
#    game, while a recording plays (with and without the viewer's keys first)
#    and while the autopilot plays, whose recording then replays in sync;
#  - a recording opened with -v starts paused and plays once Space is pressed;
#  - waiting at the prompt of a game costs little CPU time;
#  - the sidebar is drawn beside a game with monsters in view: the rows
#    quelmo-batch shows after the same keys.
# Needs Xvfb, xdotool, ImageMagick and python3; installs the first two when run
# as root, and otherwise skips (exit code 77).
#   window_test.sh QUELMO-PROGRAM WINDOW-CLOSER QUELMO-BATCH
set -u
program=$(readlink -f "$1")
closer=$(readlink -f "$2")
batch=$(readlink -f "$3")
program_dir=$(dirname "$program")
size=4
cell_width=$((7 + size - 1))
cell_height=$((11 + 2 * (size - 1)))

# In a sanitizer build, leak reports at exit come from the system's libraries
# (the console library keeps its glyph atlas, the desktop bus its buffers);
# memory errors are still reported.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*"
    [ -s "${work:-/nonexistent}/game.log" ] && { echo "-- the game's output:"; tail -n 40 "$work/game.log"; }
    exit 1
}

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "installing xvfb and xdotool"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q xvfb xdotool >/dev/null 2>&1 \
            || skip "could not install xvfb and xdotool with apt-get"
    else
        skip "Xvfb and xdotool are missing and this is not root, so they cannot be installed"
    fi
fi
for tool in Xvfb xdotool import convert identify python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quelmo-window-XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then
        sleep 1
        kill -9 "$game_pid" 2>/dev/null # a game that ignores the request to end
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The game runs in an empty working directory, so it must find its font and
# icon beside the program.
cd "$work" || fail "no working directory"

# Waits up to $2 tenths of a second for process $1 to end; its exit code in $status.
wait_for_exit() {
    tries=0
    while kill -0 "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt "$2" ] && return 1
        sleep 0.1
    done
    wait "$1"
    status=$?
    return 0
}

echo "== without a display"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    "$program" --size "$size" 2>/dev/null)
code=$?
[ "$code" = 0 ] || fail "exit code $code without a display"
[ "$output" = "Could not start SDL." ] || fail "printed '$output' without a display"

echo "== font images"
for font_size in 1 2 3 4 5 6 7 8 9 10 11 12 13; do
    image="$program_dir/fonts/font-$font_size.png"
    [ -r "$image" ] || fail "$image is missing"
    width=$((112 + 16 * (font_size - 1)))
    height=$((176 + 32 * (font_size - 1)))
    [ "$font_size" = 13 ] && height=528
    actual=$(identify -format '%wx%h' "$image")
    [ "$actual" = "${width}x${height}" ] || fail "$image is $actual, not ${width}x${height}"
done
[ -r "$program_dir/icon.bmp" ] || fail "icon.bmp is missing beside the program"

echo "== starting a virtual display"
# The server picks a free display number itself and writes it once it accepts
# connections, so that tests run at the same time never share a display.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    [ "$tries" -gt 100 ] && fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb on $DISPLAY accepts no connection"

# Starts the game (with any extra arguments) and sets $window to its window.
# With many tests running at once, SDL now and then fails to open its first
# connection to a display that has just started; such a start is tried again,
# twice at most, and only for that message.
start_game() {
    starts=0
    while :; do
        starts=$((starts + 1))
        "$program" --size "$size" "$@" >"$work/game.log" 2>&1 &
        game_pid=$!
        sleep 0.3
        if kill -0 "$game_pid" 2>/dev/null || [ "$starts" -ge 3 ] \
            || ! grep -q "Could not start SDL" "$work/game.log"; then
            break
        fi
        wait "$game_pid" 2>/dev/null || true
    done
    window=""
    tries=0
    while [ -z "$window" ]; do
        tries=$((tries + 1))
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/game.log")"
        [ "$tries" -gt 100 ] && fail "no window appeared"
        sleep 0.1
        window=$(xdotool search --all --pid "$game_pid" --name '^Quelmo$' 2>/dev/null | head -n 1)
    done
    sleep 1 # let the first screen be drawn
}

echo "== the window at font size $size"
printf '# the font keys through the keymap\nx PAGEUP\n' >keymap
start_game
eval "$(xdotool getwindowgeometry --shell "$window")"
expected="$((100 * cell_width))x$((34 * cell_height))"
[ "${WIDTH}x${HEIGHT}" = "$expected" ] || fail "window is ${WIDTH}x${HEIGHT}, not $expected"
timeout 30 import -window "$window" "$work/screen.png" || fail "no screenshot"
python3 "$(dirname "$0")/window_glyphs.py" "$work/screen.png" "$program_dir/fonts/font-$size.png" \
    "$cell_width" "$cell_height" >"$work/title-text.txt" || fail "the screen does not show the font's glyphs"

echo "== the title screen"
for label in "New Game" "Daily Game" "Open Game" "View Recording" "High Scores" "Quit" "1.7.5"; do
    grep -q "$label" "$work/title-text.txt" || fail "the title screen shows no \"$label\": $(cat "$work/title-text.txt")"
done
sleep 0.3
timeout 30 import -window "$window" "$work/screen-later.png" || fail "no second screenshot"
python3 "$(dirname "$0")/window_title.py" "$work/screen.png" "$work/screen-later.png" \
    "$(dirname "$0")/../src/shell/title_flames.cpp" "$cell_width" "$cell_height" \
    || fail "the title screen does not show the burning title"

echo "== Control at the title"
# Held, the first button asks for a seed; released, it is the plain new game.
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
read_title() {
    sleep 0.5
    timeout 30 import -window "$window" "$work/title-$1.png" || fail "no screenshot of the title"
    python3 "$(dirname "$0")/window_glyphs.py" "$work/title-$1.png" "$program_dir/fonts/font-$size.png" \
        "$cell_width" "$cell_height" >"$work/title-$1.txt" 2>&1
}
xdotool keydown ctrl
read_title control
xdotool keyup ctrl
grep -q 'New Game (custom)' "$work/title-control.txt" \
    || fail "holding Control does not show the custom game: $(cat "$work/title-control.txt")"
read_title released
grep -q 'New Game' "$work/title-released.txt" && ! grep -q '(custom)' "$work/title-released.txt" \
    || fail "releasing Control does not bring the new game back: $(cat "$work/title-released.txt")"

echo "== n at the title starts a game"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key n
tries=0
while :; do
    sleep 0.3
    timeout 30 import -window "$window" "$work/new-game.png" || fail "no screenshot of the new game"
    python3 "$(dirname "$0")/window_glyphs.py" "$work/new-game.png" "$program_dir/fonts/font-$size.png" \
        "$cell_width" "$cell_height" >"$work/new-game.txt" 2>&1
    grep -q 'Hello and welcome, adventurer' "$work/new-game.txt" && break
    tries=$((tries + 1))
    [ "$tries" -gt 20 ] && fail "n did not start a game: $(head -c 2000 "$work/new-game.txt")"
done

# Waits for the window to become $1 x $2 pixels.
wait_for_window_size() {
    tries=0
    while :; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "${WIDTH}x${HEIGHT}" = "$1x$2" ] && return 0
        tries=$((tries + 1))
        [ "$tries" -gt 30 ] && fail "window is ${WIDTH}x${HEIGHT}, not $1x$2"
        sleep 0.1
    done
}

echo "== window keys"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key x
wait_for_window_size $((100 * (cell_width + 1))) $((34 * (cell_height + 2)))
xdotool key minus
wait_for_window_size $((100 * cell_width)) $((34 * cell_height))
xdotool key Print
tries=0
until [ -s screenshot-000.png ] && identify screenshot-000.png >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 30 ] && fail "Print Screen saved no screenshot"
    sleep 0.1
done
actual=$(identify -format '%wx%h' screenshot-000.png)
[ "$actual" = "$expected" ] || fail "the screenshot is $actual, not $expected"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 50 || fail "the game did not end when its window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the new game's window was closed"
rm -f LastGame*.quelmosave

echo "== q at the title quits"
start_game
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key q
wait_for_exit "$game_pid" 50 || fail "q did not end the game at the title"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after quitting"

echo "== closing the window"
start_game
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 50 || fail "the game did not end when its window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the window was closed"

# The CPU time (user and system) process $1 has used, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

echo "== a game's text read back from the screen"
start_game -s 1
timeout 30 import -window "$window" "$work/game.png" || fail "no screenshot of the game"
python3 "$(dirname "$0")/window_glyphs.py" "$work/game.png" "$program_dir/fonts/font-$size.png" \
    "$cell_width" "$cell_height" >"$work/game-text.txt" || fail "the game's screen does not show the font's glyphs"
grep -q 'Hello and welcome, adventurer' "$work/game-text.txt" \
    || fail "the welcome message is not legible on screen: $(head -c 2000 "$work/game-text.txt")"

echo "== idle at the prompt"
# Nothing moves on this first screen: the window need not be drawn again.
seconds=4
ticks_before=$(cpu_ticks "$game_pid")
sleep "$seconds"
ticks_after=$(cpu_ticks "$game_pid")
share=$(( (ticks_after - ticks_before) * 100 / (seconds * $(getconf CLK_TCK)) ))
echo "CPU share while waiting at the prompt: $share %"
[ "$share" -le 10 ] || fail "waiting at the prompt used $share % of a core"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 50 || fail "the game did not end when its window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the game's window was closed"

echo "== the sidebar beside monsters in view"
# The first seed whose player, after five rests, has a monster in view (a row
# of the sidebar followed by its health bar); quelmo-batch plays the same
# keys, and every row of its sidebar written in plain ASCII (the monsters,
# most items) must show in the window's. Picking the seed here keeps the test
# apart from what each level happens to hold.
sidebar_seed=""
for seed in $(seq 1 200); do
    "$batch" play --seed "$seed" --keys zzzzz --screen 2>/dev/null | cut -c1-20 | sed 's/ *$//' >"$work/sidebar-expected.txt"
    if awk 'previous ~ /^[^ @]: [A-Z]/ && /Health/ { found = 1 } { previous = $0 } END { exit !found }' \
        "$work/sidebar-expected.txt"; then
        sidebar_seed=$seed
        break
    fi
done
[ -n "$sidebar_seed" ] || fail "no seed up to 200 has a monster in view after five rests"
echo "seed $sidebar_seed"
start_game -s "$sidebar_seed"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool type --delay 150 zzzzz
sleep 1
timeout 30 import -window "$window" "$work/sidebar.png" || fail "no screenshot of the game with monsters"
python3 "$(dirname "$0")/window_glyphs.py" "$work/sidebar.png" "$program_dir/fonts/font-$size.png" \
    "$cell_width" "$cell_height" >"$work/sidebar-text.txt" || fail "the sidebar does not show the font's glyphs"
grep -E '^[!-~]: [ -~]+$' "$work/sidebar-expected.txt" >"$work/sidebar-rows.txt"
for text in '@: You' 'Health' 'Nutrition' 'Str: 12' '-- Depth: 1 --'; do
    echo "$text" >>"$work/sidebar-rows.txt"
done
# The reader sets each row of the screen after "  |".
sed -n 's/^  |//p' "$work/sidebar-text.txt" | cut -c1-20 >"$work/sidebar-shown.txt"
while IFS= read -r text; do
    grep -qF -- "$text" "$work/sidebar-shown.txt" \
        || fail "the sidebar does not show '$text': $(cat "$work/sidebar-shown.txt")"
done <"$work/sidebar-rows.txt"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 50 || fail "the game did not end when its window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the game's window was closed"

echo "== a recording opened with -v plays when Space is pressed"
# Reads the screen of the window as text into $1.
screen_text() {
    timeout 30 import -window "$window" "$work/shot.png" || fail "no screenshot of the viewer"
    python3 "$(dirname "$0")/window_glyphs.py" "$work/shot.png" "$program_dir/fonts/font-$size.png" \
        "$cell_width" "$cell_height" >"$1" || fail "the viewer's screen does not show the font's glyphs"
}
rm -f LastGame*.quelmosave
"$batch" play --seed 20 --keys A >/dev/null 2>&1 || fail "quelmo-batch could not play a game to watch"
mv LastGame.quelmosave watch.quelmorec || fail "quelmo-batch recorded nothing"
# At the first speed, 60 turns play for three seconds.
watch_turns=$("$batch" verify watch.quelmorec | sed -n 's/^turns replayed \([0-9]*\).*/\1/p')
[ "${watch_turns:-0}" -ge 60 ] || fail "the recording to watch holds ${watch_turns:-no} turns"
start_game -v watch.quelmorec
screen_text "$work/paused-1.txt"
grep -q 'Recording paused. Press space to play.' "$work/paused-1.txt" \
    || fail "the playback did not start paused: $(head -c 2000 "$work/paused-1.txt")"
sleep 1
screen_text "$work/paused-2.txt"
cmp -s "$work/paused-1.txt" "$work/paused-2.txt" || fail "the paused playback went on by itself"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key space
sleep 1
screen_text "$work/playing-1.txt"
grep -q 'Recording unpaused.' "$work/playing-1.txt" || fail "Space did not unpause the playback"
sleep 1
screen_text "$work/playing-2.txt"
cmp -s "$work/playing-1.txt" "$work/playing-2.txt" && fail "the playback did not play after Space"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 30 || fail "the viewer did not end when its window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the viewer's window was closed"

echo "== closing the window while a recording plays"
rm -f LastGame*.quelmosave
"$batch" play --seed 29 --keys A >/dev/null 2>&1 || fail "quelmo-batch could not play a game to watch"
mv LastGame.quelmosave long.quelmorec || fail "quelmo-batch recorded nothing"
# At the first speed, a recording this long plays for minutes.
long_turns=$("$batch" verify long.quelmorec | sed -n 's/^turns replayed \([0-9]*\).*/\1/p')
[ "${long_turns:-0}" -ge 500 ] || fail "the recording to watch holds ${long_turns:-no} turns"
for keys in "" "k k j space"; do
    start_game -v long.quelmorec
    if [ -n "$keys" ]; then
        xdotool windowfocus "$window" 2>/dev/null
        sleep 0.2
        xdotool key --delay 100 $keys
    fi
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || fail "the playback ended before its window was closed"
    "$closer" "$window" || fail "could not ask the window to close"
    wait_for_exit "$game_pid" 30 \
        || fail "the playback went on after its window was closed (the viewer's keys: ${keys:-none})"
    game_pid=""
    [ "$status" = 0 ] || fail "exit code $status after the playback's window was closed"
done

echo "== closing the window while the autopilot plays"
# The same game as the recording watched above, which the autopilot played to
# its end in $long_turns turns.
rm -f LastGame*.quelmosave
start_game -s 29
xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool key A
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window was closed"
"$closer" "$window" || fail "could not ask the window to close"
wait_for_exit "$game_pid" 30 || fail "the autopilot went on after the window was closed"
game_pid=""
[ "$status" = 0 ] || fail "exit code $status after the window was closed during the autopilot"
verdict=$("$batch" verify LastGame.quelmosave) \
    || fail "the recording of the game closed during the autopilot does not replay in sync: $verdict"
turns=$(echo "$verdict" | sed -n 's/^turns replayed \([0-9]*\).*/\1/p')
[ "${turns:-0}" -ge 3 ] || fail "the autopilot had not begun: the recording holds ${turns:-no} turns"
[ "$turns" -lt "$long_turns" ] || fail "the autopilot had finished before the window was closed"
echo "the autopilot played $turns turns before the window was closed"

echo "PASSED"
