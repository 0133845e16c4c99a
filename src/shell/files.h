// The shell's small file helpers: whether a file exists and what kind of
// file it is, asking for a file name, making a file the current one (with its
// annotation file beside it), suffix tests, bounded path copies, and the
// ways the game puts a file in place without ever leaving a half-written one.
// Saved files live in the working directory, so the two platform hooks do
// nothing.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The endings of the game's two kinds of file.
constexpr char SAVED_GAME_SUFFIX[] = ".quelmosave";
constexpr char RECORDING_SUFFIX[] = ".quelmorec";

// What a path names, found without opening it: opening a named pipe waits for
// a writer, so anything but a regular file is told apart before any open.
enum FileKind : int8_t {
    FILE_KIND_MISSING, // nothing of that name, or no way to look
    FILE_KIND_REGULAR,
    FILE_KIND_DIRECTORY,
    FILE_KIND_NAMED_PIPE,
    FILE_KIND_DEVICE,
    FILE_KIND_SOCKET,
};
FileKind kindOfFile(const char *pathname);
// "a directory", "a named pipe", ... for the messages that refuse one.
const char *fileKindName(FileKind kind);

// True when a regular file of that name can be opened for binary reading, or
// when something else (a directory, a pipe) already takes the name; such a
// thing is never opened here.
bool fileExists(const char *pathname);
// Asks for a file name (without a dialog box); true when a non-empty name was
// entered, which is then written to `path` (PATH_MAX_LENGTH bytes) with `suffix` appended.
bool chooseFile(char *path, const char *prompt, const char *defaultName, const char *suffix);
// True when the file exists and its path fits `currentFilePath` whole; it then
// becomes `currentFilePath` and its annotation file (the path up to its last
// dot, plus ".txt") `annotationPathname`. A longer path is refused rather
// than cut, since the cut one would name another file.
bool openFile(const char *path);
bool endswith(const char *str, const char *ending); // false when `str` is shorter

// Copies at most `capacity` - 1 characters of `source` and terminates the copy.
void copyPath(char *destination, const char *source, size_t capacity);
// Appends `extension` to the string in `path` only when the whole result fits
// in `capacity` bytes (NUL included); returns whether it did.
bool appendExtension(char *path, const char *extension, size_t capacity);

// A file replaced in one step: written under a neighbouring name, synced,
// then renamed over the real one, so that a reader (or a crash, or a full
// disk) finds either the old file or the whole new one, never a part. A
// failure at any step leaves the old file as it was and removes the neighbour.
struct ReplacementFile {
    FILE *stream = nullptr;    // write the new contents here (or through fileno)
    std::string path;          // the file being replaced
    std::string temporaryPath; // where the new contents grow until they are whole
};
// Creates the neighbour "<path>.<process id>.part"; false (errno set) when
// it cannot be made.
bool beginReplacingFile(ReplacementFile *file, const char *path);
// Flushes, syncs and closes the new contents and renames them over the path;
// false (errno set) when any of that failed, the old file then untouched.
bool finishReplacingFile(ReplacementFile *file);
// Gives the new contents up: closed and removed, the old file untouched,
// errno kept.
void abandonReplacingFile(ReplacementFile *file);

// Replaces the file at `path` with exactly these bytes in one step (as
// above). False (errno set, the old file untouched, the temporary name gone)
// when any step fails.
bool replaceFileWhole(const char *path, const void *bytes, size_t count);
// Gives the file at `from` the name `to` without ever replacing a file of that
// name: hard-linked and unlinked, or where links are refused copied (synced)
// into a newly made file and then removed. False (errno set; EEXIST when the
// name is taken) with `from` left as it was when that cannot be done.
bool moveFileWithoutReplacing(const char *from, const char *to);
// The one call by which these two put bytes into a file, as write does; tests
// put a failing one in place to play a full disk.
extern ssize_t (*writeFileBytes)(int file, const void *bytes, size_t count);

// A call that puts down some of `count` bytes at `offset`, as pwrite does
// (one that writes in sequence may ignore the offset).
using WriteSomeBytes = ssize_t (*)(int file, const void *bytes, size_t count, off_t offset);
// All `count` bytes, from `offset` on, through `writeSome`, or false with
// errno set; a write that puts nothing down and gives no reason counts as a
// full disk.
bool writeAllBytes(int file, const void *bytes, size_t count, off_t offset, WriteSomeBytes writeSome);

// Platform hooks: this platform pre-sets nothing and keeps files in the
// working directory.
void initializeLaunchArguments(int32_t *nextGame, char *path, uint32_t *seed);
void initializeQuelmoSaveLocation();
