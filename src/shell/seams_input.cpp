// Stand-in for easy mode, which the command keys call before its own part
// lands; weak, so the real one replaces it.
#include "shell/game_end.h"

// TODO(game-end): the easy-mode question; until then nothing changes.
[[gnu::weak]] void enableEasyMode() {}
