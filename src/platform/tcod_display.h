// Whether the window program can open a window at all, asked before the
// console is chosen, so that a program started without a display can play in
// its terminal instead. Only the window program's entry point includes this.
#pragma once

// The video system starts on a real display (the invisible off-screen and
// dummy drivers count only when asked for by name, as when the window opens).
bool windowDisplayAvailable();
