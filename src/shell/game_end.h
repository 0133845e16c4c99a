// The end of a game (death, victory, quitting) and the high-score list kept in
// "QuelmoHighScores.txt".
#pragma once

void printHighScores(bool hiliteMostRecent); // the high-score screen
void dumpScores();                           // the list on standard output
