// Scenario tests: a game whose current depth is replaced by a small level
// drawn as an ASCII picture (or a seed's game as generated), played with key
// text through the real input loop and commands on the headless console.
// The game runs one input loop for the whole scenario, as a real game does;
// each press hands it keys and returns once it waits for input with none
// left, so multi-turn commands run to their natural end and pauses see no
// input. One Scenario at a time; its destructor closes the window (the game
// unwinds as it would) and frees the game. A picture scenario's recording
// holds the generated level's start, so it does not replay.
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

#include "platform/console.h"
#include "shell/game_state.h"

struct Creature;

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

    // Hands the key text to the game and waits until it has used every key
    // and waits for more; false (and a test failure) when the text is
    // malformed. Returns early when the game ends by itself (death,
    // quitting, another game asked for); later presses then do nothing.
    bool press(const char *keyText);
    // The same with events made by hand, for what key text cannot say.
    void pressEvents(const std::vector<InputEvent> &events);

    // Where the first occurrence of the character stood in the picture
    // ((-1, -1) when it does not occur). '@' finds the player's start.
    Pos find(char glyph) const;

    // The screen as 34 lines, trailing blanks trimmed.
    std::vector<std::string> screen() const;
    std::string screenText() const;
    // What is wrong with the screen now, or "" when it is consistent: every
    // map cell shows the glyph its appearance gives, and the bottom row
    // holds the five buttons.
    std::string screenInconsistency() const;

    // Whether the text appears on the message rows (0-2) now, or anywhere in
    // the message archive.
    bool messageShown(const char *text) const;

    // The file the game records into (as a new game of the window does:
    // the first free "LastGame" name in the working directory); removed
    // when the scenario ends.
    const char *recordingPath() const { return currentFilePath; }

    // Whether the game has ended by itself.
    bool gameEnded() const { return ended; }

  private:
    void startGame(uint32_t seed);
    void startPlaying();
    std::vector<std::string> rows;
    bool ended = false;
};

// Takes every creature off the current level, leaving its cells free: for
// tests of the player's own moves on generated levels, whose monsters would
// stop travel and exploration.
void removeLevelMonsters();

// A monster turn that only lets the time of a step pass. Set as
// monstersTurnScript (src/creatures/monsters.h), it keeps every monster,
// generated or spawned later, from hunting and fighting: for the few tests
// whose games must outlast hunger, which an unarmed player does not live to
// see among monsters. A recording made with it replays in sync only while it
// is still set. MonstersOnlyWait sets it for its own lifetime.
void monsterOnlyWaits(Creature *monst);
struct MonstersOnlyWait {
    MonstersOnlyWait();
    ~MonstersOnlyWait();
    MonstersOnlyWait(const MonstersOnlyWait &) = delete;
    MonstersOnlyWait &operator=(const MonstersOnlyWait &) = delete;
};

// Key text of a click on a map cell, with Control held when asked.
std::string clickOnMap(Pos cell, bool control = false);
// Key text of a click on the bottom-row button that shows the label now; a
// test failure (and no key text) when none shows it.
std::string clickOnButton(const char *label);
// The steps between two cells when a diagonal step counts as one.
int16_t kingDistance(Pos a, Pos b);
// Whether a step in the direction (an index of nbDirs) from the cell is a
// diagonal one past a corner that blocks diagonal moves.
bool stepCutsACorner(Pos from, int16_t dir);
