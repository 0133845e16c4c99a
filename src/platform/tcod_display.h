// Whether the window program can open a window at all, asked before the
// console is chosen, so that a program started without a display can play in
// its terminal instead; and the start of the video system both that question
// and the window's game loop use. Only the window program includes this.
#pragma once

// Starts the video system on a real display. Without one, SDL would fall back
// to its invisible off-screen driver and the game would run unseen; that
// driver (or the dummy one) is used only when asked for by name. False (the
// video system stopped again) when there is no display to use.
bool startVideoOnADisplay();
// The video system starts on a real display (as above); it is stopped again.
bool windowDisplayAvailable();
