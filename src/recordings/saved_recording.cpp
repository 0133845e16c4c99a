// Keeping a finished game's recording: the name asked for, the numbered name
// when it is taken, and the move that never replaces another file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/colors.h"
#include "recordings/recording.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "ui/text_entry.h"

namespace {

constexpr char RECORDING_BASE_NAME[] = "Recording";
constexpr int16_t LONGEST_RECORDING_NAME = 250;
// A name can be taken between the look and the move (another game ending
// beside this one); so many tries find a free one all the same.
constexpr int MOVE_TRIES = 20;

void tellOfFailedSave(const char *target, int error) {
    char text[2 * PATH_MAX_LENGTH + 120];
    snprintf(text, sizeof(text), "The recording could not be saved as %s (%s); it is kept as %s.", target,
             strerror(error), currentFilePath);
    fprintf(stderr, "%s\n", text);
    messageWithColor(text, &badMessageColor, REQUIRE_ACKNOWLEDGMENT);
}

} // namespace

void saveRecording() {
    if (rogue.isPlayback || currentFilePath[0] == '\0') {
        return;
    }
    flushPendingRecording(); // the file on disk holds the whole game before it moves

    char proposal[PATH_MAX_LENGTH];
    getAvailableFilePath(proposal, RECORDING_BASE_NAME, RECORDING_SUFFIX);
    deleteMessages();
    const int16_t room = (int16_t) (PATH_MAX_LENGTH - 1 - (int) strlen(RECORDING_SUFFIX));
    const int16_t maxLength = room < LONGEST_RECORDING_NAME ? room : LONGEST_RECORDING_NAME;
    char answer[PATH_MAX_LENGTH];
    if (!getInputTextString(answer, "Save recording as (<esc> to cancel): ", maxLength, proposal, RECORDING_SUFFIX,
                            TEXT_INPUT_FILENAME, false)
        || answer[0] == '\0') {
        if (rogue.gameEnded) {
            deleteMessages();
            return; // the window closed at the question: the recording stays where it is
        }
        copyPath(answer, proposal, sizeof(answer));
    }

    char target[PATH_MAX_LENGTH];
    int error = 0;
    for (int attempt = 0; attempt < MOVE_TRIES; attempt++) {
        char name[PATH_MAX_LENGTH];
        getAvailableFilePath(name, answer, RECORDING_SUFFIX);
        copyPath(target, name, sizeof(target));
        if (!appendExtension(target, RECORDING_SUFFIX, sizeof(target))) {
            error = ENAMETOOLONG;
            break;
        }
        if (moveFileWithoutReplacing(currentFilePath, target)) {
            copyPath(currentFilePath, target, PATH_MAX_LENGTH);
            deleteMessages();
            return;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    tellOfFailedSave(target, error);
    deleteMessages();
}
