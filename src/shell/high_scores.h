// The high-score list: 30 entries kept in "QuelmoHighScores.txt" in the
// working directory, one line each, "%li\t%li\t%s\n" (score, date in seconds
// since the epoch, description). The file is only ever replaced whole (a new
// list written beside it, synced, renamed over it); a damaged one is read as
// far as it can be, its unreadable entries count as empty, and it is left as
// it is until a new score is entered.
#pragma once

#include <cstdint>

constexpr int HIGH_SCORES_COUNT = 30;
constexpr int HIGH_SCORE_TEXT_LENGTH = 100; // bytes of a date text or a description, terminator included
constexpr char HIGH_SCORES_FILENAME[] = "QuelmoHighScores.txt";
constexpr char EMPTY_HIGH_SCORE_DESCRIPTION[] = "(empty entry)";

struct HighScoreEntry {
    int32_t score;
    int32_t dateNumber;                     // seconds since the epoch
    char dateText[HIGH_SCORE_TEXT_LENGTH];  // "%m/%d/%y", local time
    char description[HIGH_SCORE_TEXT_LENGTH];
};

// The list as last loaded; filled by loadScoreBuffer.
extern HighScoreEntry scoreBuffer[HIGH_SCORES_COUNT];

// Writes a list of 30 empty entries; false (and the player told) when it cannot.
bool initScores();
// Reads the file into scoreBuffer (writing an empty list first when there is
// no file at all), dates it and sorts it; returns the index of the most recent entry.
int16_t loadScoreBuffer();
// Highest score first; on equal scores the later entry goes first. Returns
// the index of the most recent entry (the first of equally recent ones).
int16_t sortScoreBuffer();
// Replaces the file with scoreBuffer; false (and the player told, the old file
// kept) when the new list cannot be written whole.
bool saveScoreBuffer();
// Enters the score in place of the lowest one unless it is lower still; true
// when it was entered and the list written.
bool saveHighScore(int32_t score, const char *description);

struct HighScoreListing {
    int32_t score;
    char date[HIGH_SCORE_TEXT_LENGTH];
    char description[HIGH_SCORE_TEXT_LENGTH];
};
// Loads the list and copies it out; returns the index of the most recent entry.
int16_t getHighScoresList(HighScoreListing list[HIGH_SCORES_COUNT]);

// How the player hears that the list could not be read or written: a message
// to acknowledge and a line on standard error. Tests put their own in place.
extern void (*reportHighScoreTrouble)(const char *text);
