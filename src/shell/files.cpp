// The shell's file helpers.
#include "shell/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shell/game_state.h"
#include "ui/text_entry.h"

FileKind kindOfFile(const char *pathname) {
    struct stat status;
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
            break;
    }
    return "a device";
}

bool fileExists(const char *pathname) {
    const FileKind kind = kindOfFile(pathname);
    if (kind != FILE_KIND_REGULAR) {
        return kind != FILE_KIND_MISSING;
    }
    FILE *openedFile = fopen(pathname, "rb");
    if (openedFile == nullptr) {
        return false;
    }
    fclose(openedFile);
    return true;
}

bool chooseFile(char *path, const char *prompt, const char *defaultName, const char *suffix) {
    const size_t suffixLength = strlen(suffix);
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
    if (strlen(path) >= PATH_MAX_LENGTH || !fileExists(path)) {
        return false;
    }
    copyPath(currentFilePath, path, PATH_MAX_LENGTH);
    annotationPathname[0] = '\0';

    const char *lastDot = strrchr(currentFilePath, '.');
    if (lastDot == nullptr) {
        return true;
    }
    const size_t dotPosition = (size_t) (lastDot - currentFilePath);
    if (dotPosition + 4 > PATH_MAX_LENGTH - 1) {
        return true; // the annotation path would not fit
    }
    memcpy(annotationPathname, currentFilePath, dotPosition);
    strcpy(annotationPathname + dotPosition, ".txt");
    return true;
}

bool endswith(const char *str, const char *ending) {
    const size_t length = strlen(str);
    const size_t endingLength = strlen(ending);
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
    memmove(destination, source, length);
    destination[length] = '\0';
}

bool appendExtension(char *path, const char *extension, size_t capacity) {
    const size_t length = strlen(path);
    const size_t extensionLength = strlen(extension);
    if (length + extensionLength + 1 > capacity) {
        return false;
    }
    memcpy(path + length, extension, extensionLength + 1);
    return true;
}

void initializeLaunchArguments(int32_t *, char *, uint32_t *) {}

void initializeQuelmoSaveLocation() {}
