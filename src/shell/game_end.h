// The end of a game (death, victory, quitting) and the high-score list kept in
// "QuelmoHighScores.txt".
#pragma once

void printHighScores(bool hiliteMostRecent); // the high-score screen
void dumpScores();                           // the list on standard output

// Ends the game by death or quitting: killedBy names the killer, or with
// useCustomPhrasing is the whole phrase ("Starved to death").
void gameOver(const char *killedBy, bool useCustomPhrasing);

void enableEasyMode(); // the easy-mode command (asks first)

// Ends the game in triumph; superVictory: left through the portal below the deepest depth.
void victory(bool superVictory);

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
