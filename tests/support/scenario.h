// Scenario tests: a game whose current depth is replaced by a small level
// drawn as an ASCII picture, played with key text through the real input
// loop and commands on the headless console. Keys are handed over only when
// the game waits for input (pauses see none), so multi-turn commands run to
// their natural end. One Scenario at a time; its destructor frees the game.
//
// Picture legend (row 0 of the picture is map row 0, column 0 map column 0;
// everything outside the picture is granite):
//   ' ' granite   '#' wall   '.' floor   '+' door   "'" open door
//   'S' secret door   'L' locked door   '>' down stairs   '<' up stairs
//   (the dungeon exit on depth 1)   '~' deep water   '-' shallow water
//   ':' chasm   '%' lava   '"' grass   '@' the player, on floor
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_state.h"

// A game left as generated, for tests that play a seed's own levels.
struct GeneratedGame {
    uint32_t seed;
};

struct Scenario {
    // A new game of `seed` (its first depth generated as usual, then
    // replaced by the picture) with the player on '@'.
    explicit Scenario(const char *picture, uint32_t seed = 1);
    // A new game of the seed, its levels as generated.
    explicit Scenario(GeneratedGame game);
    ~Scenario();
    Scenario(const Scenario &) = delete;
    Scenario &operator=(const Scenario &) = delete;

    // Runs the key text through the input loop until every key is used; false
    // (and a test failure) when the text is malformed. Returns early when the
    // game ends by itself (death, quitting, another game asked for).
    bool press(const char *keyText);

    // Where the first occurrence of the character stood in the picture
    // ((-1, -1) when it does not occur). '@' finds the player's start.
    Pos find(char glyph) const;

    // The screen as 34 lines, trailing blanks trimmed.
    std::vector<std::string> screen() const;
    std::string screenText() const;
    // Whether the text appears on the message rows (0-2) now, or anywhere in
    // the message archive.
    bool messageShown(const char *text) const;

    // The file the game records into (as a new game of the window does:
    // the first free "LastGame" name in the working directory).
    const char *recordingPath() const { return currentFilePath; }

    // Whether the game ended by itself during the last press.
    bool gameEnded() const { return ended; }

  private:
    void startGame(uint32_t seed);
    std::vector<std::string> rows;
    bool ended = false;
};
