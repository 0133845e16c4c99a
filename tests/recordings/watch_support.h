// The junction run on the headless console with queued key text, keeping what
// the player saw each time the game waited for input: the turn, the viewer's
// state and the screen. Pauses see no input while a game runs, so a playback
// runs on by itself until it waits (paused, at an acknowledgement, at its
// end), and see it between games, where the title menu takes the next key;
// when the keys run out the window closes and everything unwinds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace watch_test {

// What the game showed as it waited for one event.
struct Wait {
    uint32_t turn;
    int16_t depth;
    bool isPlayback;
    bool paused;
    bool outOfSync;
    bool omniscient;
    int16_t delayPerTurn;
    std::vector<std::string> screen; // 34 lines
};

struct Played {
    std::vector<Wait> waits; // one per event asked for, the last one the closed window's
    uint32_t turn;           // at the end
    int32_t pendingGameMode;
    std::string output;      // the standard output
};

struct RunOptions {
    uint32_t seed = 0;
    const char *path = "";
    // Called before each event is handed over, with its index among the
    // queued events; may change the game's hooks.
    std::function<void(size_t)> beforeEvent;
};

// Runs the junction in `mode` with the key text queued.
Played runJunction(int32_t mode, const std::string &keys, const RunOptions &options);
// A new game of `seed` played with the keys until they run out; its
// recording is renamed to `path`. The waits are those of the live game.
Played recordGame(uint32_t seed, const std::string &keys, const char *path);
// A wandering game (`wanderingKeys`) that stays alive for at least
// `minimumTurns` and waits for input at every one of them: the first of the
// seeds 1, 2, ... that plays so; `seed` and `keys` say what was played.
// Monsters hunt the wanderer, so a seed is not chosen once for all.
struct WanderingGame {
    uint32_t seed;
    std::string keys;
    Played live;
};
WanderingGame recordWanderingGame(const char *path, uint32_t minimumTurns, int keyCount = 300);
// Watches the recording at `path` in the viewer with the keys.
Played watch(const char *path, const std::string &keys);

// The map rows (3-31) of a screen, without the sidebar.
std::vector<std::string> mapRows(const std::vector<std::string> &screen);
// A screen line's characters, one per column (the lines are UTF-8).
std::u32string columnsOf(const std::string &line);
// Whether the text appears anywhere on the screen. A blank of the text
// matches anything: over the map, the blanks of a text box let the dimmed
// map show through.
bool onScreen(const std::vector<std::string> &screen, const std::string &text);
// The first wait of the run at `turn`, or nullptr.
const Wait *firstWaitAt(const Played &run, uint32_t turn);

// The offsets of the check events in a recording's bytes.
std::vector<size_t> checkOffsets(const std::vector<uint8_t> &file);

// Key text of random movement and rest keys (no stairs, no search, which runs
// several turns at once): a game that stays on its first depth, waits for
// input at every turn and passes one turn for most keys.
std::string wanderingKeys(uint32_t seed, int count);

} // namespace watch_test
