// The recording stream: events appended to a buffer and flushed to the game's
// file, read back during playback, random-number checks and the file header.
#pragma once

// The first of `defaultPath`, "`defaultPath` 2", ... for which no file named
// it plus `suffix` exists; written to `returnPath` without the suffix.
void getAvailableFilePath(char *returnPath, const char *defaultPath, const char *suffix);
