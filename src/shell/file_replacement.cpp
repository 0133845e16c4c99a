// Replacing a text file in one step: write, sync, rename.
#include "shell/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool beginReplacingFile(ReplacementFile *file, const char *path) {
    file->path = path;
    // The neighbour shares the target's directory, so the rename stays within one file system. The
    // process id keeps two running games from writing to the same neighbour.
    file->temporaryPath = file->path + "." + std::to_string(getpid()) + ".part";
    const int descriptor = open(file->temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        file->stream = nullptr;
        return false;
    }
    file->stream = fdopen(descriptor, "w");
    if (file->stream == nullptr) {
        // Saved because close and unlink may overwrite the reason fdopen failed.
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
    // The order matters: fflush hands the stream's buffer to the system, fsync can only sync what
    // has arrived there, and the rename comes last.
    bool written = fflush(file->stream) == 0;
    if (written && ferror(file->stream)) {
        written = false; // an earlier write failed; its cause is gone with it
        errno = EIO;
    }
    written = written && fsync(fileno(file->stream)) == 0;
    int error = errno;
    // Closed even after a failure, so the stream is not leaked; its error counts only when nothing
    // failed earlier.
    if (fclose(file->stream) != 0 && written) {
        written = false;
        error = errno;
    }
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
    // Does nothing after a failed begin or a completed finish, since both leave the stream null.
    if (file->stream != nullptr) {
        fclose(file->stream);
        file->stream = nullptr;
        unlink(file->temporaryPath.c_str());
    }
}
