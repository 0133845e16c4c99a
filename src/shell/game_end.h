// The end of a game (death, victory, quitting) and the high-score list kept in
// "QuelmoHighScores.txt" (shell/high_scores.h), easy mode, and the feats.
#pragma once

#include <cstddef>
#include <cstdint>

void printHighScores(bool hiliteMostRecent); // the high-score screen
void dumpScores();                           // the list on standard output

// Ends the game by death or quitting: killedBy names the killer, or with
// useCustomPhrasing is the whole phrase ("Starved to death").
void gameOver(const char *killedBy, bool useCustomPhrasing);

void enableEasyMode(); // the easy-mode command (asks first)

// Ends the game in triumph; superVictory: left through the portal below the deepest depth.
void victory(bool superVictory);

// The score of a run that ends with this much treasure: easy mode's income tax keeps a tenth.
int32_t scoreOfTreasure(int32_t treasure);
// The line a death or a quit is remembered by: "Killed by a goblin on depth 3
// with 15 gold." (with "an" before a vowel sound), or with useCustomPhrasing
// "Starved to death on depth 3." Ends with ", amulet in hand" when the pack
// holds the amulet. Cut to fit `size`.
void gameOverDescription(char *text, size_t size, const char *killedBy, bool useCustomPhrasing, int32_t score);

// The feats, indices of `rogue.featRecord`: each stays true while the run may
// still earn it (or, for the ones earned by a deed, becomes true with it).
enum FeatIndex : int16_t {
    FEAT_PURE_MAGE = 0,
    FEAT_PURE_WARRIOR,
    FEAT_PACIFIST,
    FEAT_ARCHIVIST,
    FEAT_COMPANION,
    FEAT_SPECIALIST,
    FEAT_JELLYMANCER,
    FEAT_INDOMITABLE,
    FEAT_MYSTIC,
    FEAT_DRAGONSLAYER,
    FEAT_PALADIN,
    FEAT_COUNT,
};
