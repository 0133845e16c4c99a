# shellcheck shell=sh disable=SC2034
# Shared by scripts/play and scripts/test: the Debian 12 packages the game
# needs, and installing the missing ones. Sourced, not run.

# Building and running the game in its window (cmake/window.cmake draws the
# font images from DejaVu Sans Mono with FreeType and libpng) and in a terminal
# (ncurses; ncurses-term holds the descriptions of terminals with 24-bit colour).
QUELMO_PLAY_PACKAGES="build-essential cmake pkg-config libtcod-dev libsdl2-dev libfreetype-dev libpng-dev fonts-dejavu-core libncurses-dev ncurses-term"
# The tests and benchmarks, the window test under a virtual X server (it
# reads the window's cells back with a python3 script, and is skipped without
# one), and the terminal test in tmux.
QUELMO_TEST_PACKAGES="$QUELMO_PLAY_PACKAGES libgtest-dev libbenchmark-dev xvfb xdotool imagemagick python3 tmux"

# Installs whichever of the given packages are missing. Does nothing when all
# are present; when not root, says what is missing and goes on (the build will
# tell whether it matters).
quelmo_install_packages() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    if [ -z "$missing" ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Not root, so not installing:$missing" >&2
        return 0
    fi
    echo "Installing:$missing"
    apt-get update
    # shellcheck disable=SC2086 # one word per package
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}
