// The shell's small file helpers: whether a file exists, asking for a file
// name, making a file the current one (with its annotation file beside it),
// suffix tests and bounded path copies. Saved files live in the working
// directory, so the two platform hooks do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// The endings of the game's two kinds of file.
constexpr char SAVED_GAME_SUFFIX[] = ".quelmosave";
constexpr char RECORDING_SUFFIX[] = ".quelmorec";

bool fileExists(const char *pathname); // it can be opened for binary reading
// Asks for a file name (without a dialog box); true when a non-empty name was
// entered, which is then written to `path` (PATH_MAX_LENGTH bytes) with `suffix` appended.
bool chooseFile(char *path, const char *prompt, const char *defaultName, const char *suffix);
// True when the file exists; it then becomes `currentFilePath` and its
// annotation file (the path up to its last dot, plus ".txt") `annotationPathname`.
bool openFile(const char *path);
bool endswith(const char *str, const char *ending); // false when `str` is shorter

// Copies at most `capacity` - 1 characters of `source` and terminates the copy.
void copyPath(char *destination, const char *source, size_t capacity);
// Appends `extension` to the string in `path` only when the whole result fits
// in `capacity` bytes (NUL included); returns whether it did.
bool appendExtension(char *path, const char *extension, size_t capacity);

// Platform hooks: this platform pre-sets nothing and keeps files in the
// working directory.
void initializeLaunchArguments(int32_t *nextGame, char *path, uint32_t *seed);
void initializeQuelmoSaveLocation();
