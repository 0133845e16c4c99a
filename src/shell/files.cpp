// The shell's file helpers.
#include "shell/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/game_state.h"
#include "ui/text_entry.h"

FileKind kindOfFile(const char *pathname) {
    struct stat status;
    // Links are followed, so a link whose target is gone counts as missing.
    if (stat(pathname, &status) != 0) {
        return FILE_KIND_MISSING;
    }
    if (S_ISREG(status.st_mode)) {
        return FILE_KIND_REGULAR;
    }
    if (S_ISDIR(status.st_mode)) {
        return FILE_KIND_DIRECTORY;
    }
    if (S_ISFIFO(status.st_mode)) {
        return FILE_KIND_NAMED_PIPE;
    }
    if (S_ISSOCK(status.st_mode)) {
        return FILE_KIND_SOCKET;
    }
    // What remains is a character or block device.
    return FILE_KIND_DEVICE;
}

const char *fileKindName(FileKind kind) {
    switch (kind) {
        case FILE_KIND_MISSING:
            return "nothing";
        case FILE_KIND_REGULAR:
            return "a file";
        case FILE_KIND_DIRECTORY:
            return "a directory";
        case FILE_KIND_NAMED_PIPE:
            return "a named pipe";
        case FILE_KIND_SOCKET:
            return "a socket";
        case FILE_KIND_DEVICE:
            // Shares the final return, which also answers a value outside the enum.
            break;
    }
    return "a device";
}

bool fileExists(const char *pathname) {
    const FileKind kind = kindOfFile(pathname);
    if (kind != FILE_KIND_REGULAR) {
        return kind != FILE_KIND_MISSING;
    }
    // Opening tests readability as well: a regular file that may not be read is reported as not
    // existing.
    FILE *openedFile = fopen(pathname, "rb");
    if (openedFile == nullptr) {
        return false;
    }
    fclose(openedFile);
    return true;
}

bool chooseFile(char *path, const char *prompt, const char *defaultName, const char *suffix) {
    const size_t suffixLength = strlen(suffix);
    // The test comes first because the sizes are unsigned: with a suffix longer than
    // PATH_MAX_LENGTH the subtraction would wrap to a huge number, and the minimum would come out
    // as 54.
    const int16_t maxLength = (int16_t) (suffixLength >= PATH_MAX_LENGTH ? 0
                                         : std::min<size_t>(54, PATH_MAX_LENGTH - suffixLength));
    if (!getInputTextString(path, prompt, maxLength, defaultName, suffix, TEXT_INPUT_FILENAME, false)
        || path[0] == '\0') {
        return false;
    }
    appendExtension(path, suffix, PATH_MAX_LENGTH);
    return true;
}

bool openFile(const char *path) {
    // Both tests come before any change, so a refused path leaves the current file and its
    // annotation path as they were.
    if (strlen(path) >= PATH_MAX_LENGTH || !fileExists(path)) {
        return false;
    }
    copyPath(currentFilePath, path, PATH_MAX_LENGTH);
    // Cleared first, so that the early returns below do not leave the previous file's annotation
    // path in place.
    annotationPathname[0] = '\0';

    const char *lastDot = strrchr(currentFilePath, '.');
    if (lastDot == nullptr) {
        return true;
    }
    const size_t dotPosition = (size_t) (lastDot - currentFilePath);
    if (dotPosition + 4 > PATH_MAX_LENGTH - 1) {
        return true; // the annotation path would not fit
    }
    // Copies no terminator; the strcpy that follows supplies it. "hero.quelmosave" has its last
    // dot at 4 and gives "hero.txt".
    memcpy(annotationPathname, currentFilePath, dotPosition);
    strcpy(annotationPathname + dotPosition, ".txt");
    return true;
}

bool endswith(const char *str, const char *ending) {
    const size_t length = strlen(str);
    const size_t endingLength = strlen(ending);
    // The length test must come first, or the pointer would start before the string. An empty
    // ending matches every string.
    return length >= endingLength && strcmp(str + length - endingLength, ending) == 0;
}

void copyPath(char *destination, const char *source, size_t capacity) {
    if (capacity == 0) {
        return;
    }
    size_t length = strlen(source);
    if (length > capacity - 1) {
        length = capacity - 1;
    }
    // memmove allows source and destination to overlap. With capacity 10, a 12-character source
    // gives 9 characters and the terminator at index 9.
    memmove(destination, source, length);
    destination[length] = '\0';
}

bool appendExtension(char *path, const char *extension, size_t capacity) {
    const size_t length = strlen(path);
    const size_t extensionLength = strlen(extension);
    // "hero" with ".quelmosave" needs 4 + 11 + 1 = 16 bytes. When it does not fit, `path` is left
    // unchanged.
    if (length + extensionLength + 1 > capacity) {
        return false;
    }
    memcpy(path + length, extension, extensionLength + 1);
    return true;
}

namespace {

ssize_t writeToFile(int file, const void *bytes, size_t count) {
    return write(file, bytes, count);
}

// The replacing and moving calls write in sequence, through the hook.
ssize_t writeInSequence(int file, const void *bytes, size_t count, off_t) {
    // Drops the offset to fit WriteSomeBytes. The hook is read at each call, so a replacement
    // takes effect at once.
    return writeFileBytes(file, bytes, count);
}

// Closes the file, keeping the first error: a close can report a write that failed late.
bool closeKeepingError(int file, bool fine) {
    // A successful or later-failing close must not hide the first error, so errno is put back
    // unless the close itself is the first failure.
    const int error = errno;
    if (close(file) != 0 && fine) {
        return false;
    }
    errno = error;
    return fine;
}

// Copies the whole of `from` into the new file `to` (which must not exist), synced.
bool copyIntoNewFile(const char *from, const char *to) {
    const int source = open(from, O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return false;
    }
    // O_EXCL makes the open fail with EEXIST when the name is taken, which is what keeps a move
    // from replacing a file. Nothing is unlinked on this path, as the file there would be someone
    // else's.
    const int target = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (target < 0) {
        const int error = errno;
        close(source);
        errno = error;
        return false;
    }
    bool fine = true;
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = read(source, chunk, sizeof(chunk));
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fine = false;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!writeAllBytes(target, chunk, (size_t) got, 0, writeInSequence)) {
            fine = false;
            break;
        }
    }
    // Synced before success is reported, because moveFileWithoutReplacing removes the original on
    // the strength of it.
    fine = fine && fsync(target) == 0;
    fine = closeKeepingError(target, fine);
    const int error = errno;
    close(source);
    if (!fine) {
        unlink(to); // the half-made copy is ours: it did not exist before
        errno = error;
    }
    return fine;
}

} // namespace

ssize_t (*writeFileBytes)(int file, const void *bytes, size_t count) = writeToFile;

bool writeAllBytes(int file, const void *bytes, size_t count, off_t offset, WriteSomeBytes writeSome) {
    const uint8_t *next = static_cast<const uint8_t *>(bytes);
    // A write may take only part: of 10000 bytes, 4096 written leaves 5904 to go from the advanced
    // pointer and offset. A count of zero succeeds without a call.
    while (count > 0) {
        const ssize_t written = writeSome(file, next, count, offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Without this test a write that makes no progress would keep the loop running forever.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        next += written;
        count -= (size_t) written;
        offset += written;
    }
    return true;
}

bool beginReplacingFile(ReplacementFile *file, const char *path) {
    file->path = path;
    file->temporaryPath = file->path + "." + std::to_string(getpid()) + ".part";
    // O_TRUNC empties a neighbour left behind by an earlier process that had the same id.
    const int descriptor = open(file->temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        file->stream = nullptr;
        return false;
    }
    file->stream = fdopen(descriptor, "w");
    if (file->stream == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(file->temporaryPath.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool finishReplacingFile(ReplacementFile *file) {
    if (file->stream == nullptr) {
        errno = EBADF;
        return false;
    }
    bool written = fflush(file->stream) == 0;
    if (written && ferror(file->stream)) {
        written = false; // an earlier write failed; its cause is gone with it
        errno = EIO;
    }
    written = written && fsync(fileno(file->stream)) == 0;
    int error = errno;
    if (fclose(file->stream) != 0 && written) {
        written = false;
        error = errno;
    }
    // Cleared once closed, so a later finish fails with EBADF and a later abandon does nothing,
    // instead of touching a closed stream.
    file->stream = nullptr;
    if (written && rename(file->temporaryPath.c_str(), file->path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(file->temporaryPath.c_str());
        errno = error;
    }
    return written;
}

void abandonReplacingFile(ReplacementFile *file) {
    if (file->stream != nullptr) {
        // replaceFileWhole abandons after a failed write and reports that write's errno, so the
        // cleanup must not change it.
        const int error = errno;
        fclose(file->stream);
        file->stream = nullptr;
        unlink(file->temporaryPath.c_str());
        errno = error;
    }
}

bool replaceFileWhole(const char *path, const void *bytes, size_t count) {
    ReplacementFile file;
    if (!beginReplacingFile(&file, path)) {
        return false;
    }
    // Goes to the descriptor directly, past the stream's buffer, so the flush in
    // finishReplacingFile finds nothing waiting.
    if (!writeAllBytes(fileno(file.stream), bytes, count, 0, writeInSequence)) {
        abandonReplacingFile(&file);
        return false;
    }
    return finishReplacingFile(&file);
}

bool moveFileWithoutReplacing(const char *from, const char *to) {
    // link refuses an existing name by itself, so no separate check leaves a gap in which another
    // file could appear.
    if (link(from, to) == 0) {
        unlink(from);
        return true;
    }
    // For these errors the name is taken or a copy is not worth trying. Others, such as EXDEV for
    // another device, go on to the copy.
    if (errno == EEXIST || errno == ENOENT || errno == ENAMETOOLONG || errno == EACCES || errno == ENOSPC) {
        return false;
    }
    // A file system without hard links (or another device): a copy, then the original goes.
    if (!copyIntoNewFile(from, to)) {
        return false;
    }
    unlink(from);
    return true;
}

void initializeLaunchArguments(int32_t *, char *, uint32_t *) {}

void initializeQuelmoSaveLocation() {}
