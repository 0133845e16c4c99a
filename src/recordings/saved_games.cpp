// Saving and loading games. A saved game is the running game's recording,
// flushed, synced and renamed to the chosen name; loading replays it without
// drawing and then goes on live, recording into a fresh "LastGame" file that
// starts with what was replayed. Nothing here ever deletes a file before its
// replacement is whole on disk.
#include "recordings/saved_games.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/colors.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/map_drawing.h"
#include "ui/messages.h"
#include "ui/sidebar.h"
#include "ui/text_entry.h"

bool loadingSavedGame = false;

namespace {

constexpr int16_t SAVED_GAME_NAME_LENGTH = 249;
constexpr int COPY_CHUNK = 1000;
constexpr char OVERWRITE_QUESTION[] = "File of that name already exists. Overwrite?";

// The directory part of a path ("." for a bare name), for syncing a rename.
std::string directoryOf(const char *path) {
    const char *slash = strrchr(path, '/');
    if (slash == nullptr) {
        return ".";
    }
    if (slash == path) {
        return "/";
    }
    return std::string(path, (size_t) (slash - path));
}

// A rename is on disk once its directory is: best effort, since some file
// systems refuse to sync a directory and the rename itself has happened.
void syncDirectoryOf(const char *path) {
    const int directory = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        (void) fsync(directory);
        close(directory);
    }
}

bool writeAll(int file, const uint8_t *bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = write(file, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes += written;
        count -= (size_t) written;
    }
    return true;
}

// The running game's file, written out whole and synced, moved to `target`
// in one step; `currentFilePath` follows it. False, with the reason in
// `reason`, when anything failed: the file is then where it was.
bool moveRecordingTo(const char *target, char *reason, size_t reasonSize) {
    flushBufferToFile();
    if (recordingHasUnwrittenBytes() || lengthOfPlaybackFile < RECORDING_HEADER_LENGTH) {
        snprintf(reason, reasonSize, "its recording %s cannot be written", currentFilePath);
        return false;
    }
    if (!syncRecordingFile()) {
        snprintf(reason, reasonSize, "%s cannot be written to the disk: %s", currentFilePath, strerror(errno));
        return false;
    }
    if (strcmp(target, currentFilePath) == 0) {
        return true; // it already has that name
    }
    if (kindOfFile(target) == FILE_KIND_DIRECTORY) {
        snprintf(reason, reasonSize, "%s is a directory", target);
        return false;
    }
    // The typed name has no directory in it (a slash is no character of a
    // file name): the target lies beside the game's file, and the rename
    // replaces it in one step.
    if (rename(currentFilePath, target) != 0) {
        snprintf(reason, reasonSize, "%s cannot be made: %s", target, strerror(errno));
        return false;
    }
    syncDirectoryOf(target);
    copyPath(currentFilePath, target, PATH_MAX_LENGTH);
    return true;
}

// Asks for a name until one is given that is new or may be overwritten;
// false when the player escapes. `path` gets the name with its suffix.
bool askForFileName(char *path, const char *prompt, int16_t maxLength, const char *defaultName,
                    const char *suffix) {
    for (;;) {
        char entry[PATH_MAX_LENGTH] = "";
        if (!getInputTextString(entry, prompt, maxLength, defaultName, suffix, TEXT_INPUT_FILENAME, false)) {
            return false;
        }
        if (entry[0] == '\0') {
            continue; // no name: ask again
        }
        copyPath(path, entry, PATH_MAX_LENGTH);
        appendExtension(path, suffix, PATH_MAX_LENGTH);
        if (!fileExists(path) || strcmp(path, currentFilePath) == 0 || confirm(OVERWRITE_QUESTION, false)) {
            return true;
        }
    }
}

void sayWhyNotSaved(const char *what, const char *reason) {
    char text[3 * PATH_MAX_LENGTH + 300];
    snprintf(text, sizeof(text), "%s could not be saved: %s. It is still recorded in %s.", what, reason,
             currentFilePath);
    messageWithColor(text, &badMessageColor, REQUIRE_ACKNOWLEDGMENT);
}

// The first free name of `base` with the suffix, suffix included.
void availablePath(char *path, const char *base, const char *suffix) {
    getAvailableFilePath(path, base, suffix);
    appendExtension(path, suffix, PATH_MAX_LENGTH);
}

// The replayed events of the loaded file: its bytes after the header, up to
// `length`. False when they cannot all be read back.
bool readReplayedEvents(const char *path, uint32_t length, std::vector<uint8_t> *events) {
    events->clear();
    if (length <= (uint32_t) RECORDING_HEADER_LENGTH) {
        return true;
    }
    FILE *file = kindOfFile(path) == FILE_KIND_REGULAR ? fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        return false;
    }
    events->resize(length - RECORDING_HEADER_LENGTH);
    const bool read = fseek(file, RECORDING_HEADER_LENGTH, SEEK_SET) == 0
                   && fread(events->data(), 1, events->size(), file) == events->size();
    fclose(file);
    return read;
}

void redrawWholeScreen() {
    blackOutScreen();
    refreshSideBar(-1, -1, false);
    updateMessageDisplay();
    displayLevel();
}

// A saved game whose file ends before its header says: its end is lost, and
// resuming it would silently drop turns. Said, and the file left as it is.
bool refuseCutSavedGame() {
    RecordingHeader header;
    char problem[200];
    if (!readRecordingHeader(currentFilePath, &header, problem, sizeof(problem))
        || (int64_t) header.length <= header.fileSize) {
        return false;
    }
    char text[PATH_MAX_LENGTH + 200];
    snprintf(text, sizeof(text),
             "This saved game is damaged: its header gives %u bytes, but the file ends after %lld. "
             "It is left as it is.",
             header.length, (long long) header.fileSize);
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    dialogAlert(text);
    rogue.isPlayback = true;
    rogue.gameEnded = true;
    return true;
}

} // namespace

bool copyFile(const char *fromPath, const char *toPath, int64_t length) {
    const FileKind kind = kindOfFile(fromPath);
    if (kind != FILE_KIND_REGULAR) {
        errno = kind == FILE_KIND_DIRECTORY ? EISDIR : kind == FILE_KIND_MISSING ? ENOENT : EINVAL;
        return false;
    }
    const int from = open(fromPath, O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    const std::string temporaryPath = std::string(toPath) + ".part";
    const int to = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (to < 0) {
        const int error = errno;
        close(from);
        errno = error;
        return false;
    }
    bool copied = true;
    uint8_t chunk[COPY_CHUNK];
    for (int64_t left = length; copied && left > 0;) {
        const ssize_t got = read(from, chunk, (size_t) (left < COPY_CHUNK ? left : COPY_CHUNK));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (got == 0) {
                errno = EIO; // the file is shorter than what was to be copied
            }
            copied = false;
            break;
        }
        copied = writeAll(to, chunk, (size_t) got);
        left -= got;
    }
    copied = copied && fsync(to) == 0;
    int error = errno;
    if (close(to) != 0 && copied) {
        copied = false;
        error = errno;
    }
    close(from);
    if (copied && rename(temporaryPath.c_str(), toPath) != 0) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        unlink(temporaryPath.c_str());
        errno = error;
        return false;
    }
    syncDirectoryOf(toPath);
    return true;
}

void saveGame() {
    if (rogue.isPlayback) {
        return;
    }
    char defaultName[PATH_MAX_LENGTH];
    getAvailableFilePath(defaultName, "Saved game", SAVED_GAME_SUFFIX);
    deleteMessages();
    char target[PATH_MAX_LENGTH];
    if (!askForFileName(target, "Save game as (<esc> to cancel): ", SAVED_GAME_NAME_LENGTH, defaultName,
                        SAVED_GAME_SUFFIX)) {
        deleteMessages();
        return;
    }
    char reason[PATH_MAX_LENGTH + 200];
    if (!moveRecordingTo(target, reason, sizeof(reason))) {
        sayWhyNotSaved("The game", reason); // and play goes on
        return;
    }
    message("Saved.", REQUIRE_ACKNOWLEDGMENT);
    rogue.gameEnded = true;
    deleteMessages();
}

void loadSavedGame() {
    rogue.isPlayback = true;
    rogue.playbackFastForward = true;
    initializeRogue(0); // reads the header and seeds the game
    if (rogue.gameEnded || refuseCutSavedGame()) {
        return; // the refusal has been shown
    }
    blackOutScreen();
    loadingSavedGame = true;
    startLevel(rogue.depth, 1);

    if (rogue.isPlayback && recordedEventsRemain()) {
        auto shading = std::make_unique<ScreenCopy>();
        clearDisplayBuffer(shading->cells);
        rectangularShading((SCREEN_WIDTH - 20) / 2, SCREEN_HEIGHT / 2, 20, 1, &black, 95, shading->cells);
        rogue.playbackFastForward = false;
        overlayDisplayBuffer(shading->cells, nullptr);
        rogue.playbackFastForward = true;

        const int64_t length = lengthOfPlaybackFile;
        const int64_t progressStep = length < 100 ? 1 : length / 100;
        int64_t nextProgress = recordingLocation + progressStep;
        // Every recorded event is replayed, also those after the last turn
        // (naming an item takes no turn): what the player did is kept.
        while (rogue.isPlayback && recordedEventsRemain() && !rogue.gameEnded && !rogue.playbackOutOfSync) {
            executeNextRecordedEvent();
            if ((int64_t) recordingLocation >= nextProgress && rogue.isPlayback && !rogue.playbackOutOfSync) {
                nextProgress = recordingLocation + progressStep;
                showReplayProgress(recordingLocation, length);
            }
        }
    }
    loadingSavedGame = false;

    if (rogue.gameEnded || rogue.playbackOutOfSync) {
        // The divergence was reported and the viewer examined it; the file
        // is neither copied nor deleted. Going back plays it in the viewer.
        if (rewindPending()) {
            freeEverything();
            rogue.gameEnded = false;
            playRecording();
        }
        return;
    }
    if (rogue.isPlayback) {
        switchToPlaying();
    }
    recordChar(SAVED_GAME_LOADED);
}

void switchToPlaying() {
    char loadedPath[PATH_MAX_LENGTH];
    copyPath(loadedPath, currentFilePath, PATH_MAX_LENGTH);
    const uint32_t replayed = recordingLocation;
    char newPath[PATH_MAX_LENGTH];
    availablePath(newPath, "LastGame", SAVED_GAME_SUFFIX);

    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    rogue.playbackOmniscient = false;
    locationInRecordingBuffer = 0;
    loadingSavedGame = false;

    std::vector<uint8_t> events;
    if (!readReplayedEvents(loadedPath, replayed, &events)) {
        // Without its events the new file would not replay: the game goes on
        // unrecorded, and the saved game stays.
        char text[2 * PATH_MAX_LENGTH + 200];
        snprintf(text, sizeof(text),
                 "%s cannot be read again to go on recording it; it is kept as it was, and this game is not "
                 "recorded.",
                 loadedPath);
        currentFilePath[0] = '\0';
        continueRecordingWith(nullptr, 0);
        redrawWholeScreen();
        messageWithColor(text, &badMessageColor, REQUIRE_ACKNOWLEDGMENT);
        return;
    }
    copyPath(currentFilePath, newPath, PATH_MAX_LENGTH);
    recordingLocation = replayed;
    redrawWholeScreen();
    if (continueRecordingWith(events.data(), events.size())) {
        remove(loadedPath); // its game lives on, whole, in the new file
    }
}
