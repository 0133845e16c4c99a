// The recording stream: events appended to a buffer and flushed to the game's
// file, read back during playback, random-number checks and the file header.
#pragma once

// The first of `defaultPath`, "`defaultPath` 2", ... for which no file named
// it plus `suffix` exists; written to `returnPath` without the suffix.
void getAvailableFilePath(char *returnPath, const char *defaultPath, const char *suffix);

void initRecording();      // opens the recording (in playback: reads its seed and seeds the streams)
void RNGCheck();           // one check value from the game stream, recorded or compared
void flushBufferToFile();

// True for the characters a file name may not hold.
bool characterForbiddenInFilename(char theChar);
