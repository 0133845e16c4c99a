// A text file replaced in one step: written under a neighbouring name,
// synced, then renamed over the real one, so that a reader finds either the
// old file or the whole new one, never a part. A failure at any step leaves
// the old file as it was and removes the neighbour.
#pragma once

#include <cstdio>
#include <string>

struct ReplacementFile {
    FILE *stream = nullptr;   // write the new text here
    std::string path;         // the file being replaced
    std::string temporaryPath; // where the new text grows until it is whole
};

// Creates the neighbour "<path>.<process id>.part"; false (errno set) when
// it cannot be made.
bool beginReplacingFile(ReplacementFile *file, const char *path);
// Flushes, syncs and closes the new text and renames it over the path;
// false (errno set) when any of that failed, the old file then untouched.
bool finishReplacingFile(ReplacementFile *file);
// Gives the new text up: closed and removed, the old file untouched.
void abandonReplacingFile(ReplacementFile *file);
