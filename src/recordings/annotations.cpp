// The annotation file beside a recording, and the file-name helpers of the
// recording stream.
#include <cstdio>
#include <cstring>
#include <string>

#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"

namespace {

constexpr uint32_t NO_ANNOTATION = (uint32_t) -1;

// A line "turn<tab>text": the turn, and where the text starts. False for
// lines that do not start that way (and for turns too large to be reached).
bool parseAnnotationLine(const std::string &line, uint32_t *turn, size_t *textStart) {
    size_t i = 0;
    uint64_t number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        number = number * 10 + (uint64_t) (line[i] - '0');
        if (number >= NO_ANNOTATION) {
            return false;
        }
        i++;
    }
    if (i == 0 || i >= line.size() || line[i] != '\t') {
        return false;
    }
    *turn = (uint32_t) number;
    *textStart = i + 1;
    return true;
}

// Reads one line, its line break included; false at the end of the file.
bool readLine(FILE *file, std::string *line) {
    line->clear();
    int c;
    while ((c = fgetc(file)) != EOF) {
        line->push_back((char) c);
        if (c == '\n') {
            break;
        }
    }
    return !line->empty();
}

} // namespace

void loadNextAnnotation() {
    if (rogue.nextAnnotationTurn == NO_ANNOTATION) {
        return;
    }
    // Only a regular file is opened: a named pipe of that name would wait
    // for a writer forever.
    FILE *file = kindOfFile(annotationPathname) == FILE_KIND_REGULAR ? fopen(annotationPathname, "rb") : nullptr;
    if (file == nullptr) {
        rogue.nextAnnotation[0] = '\0';
        rogue.nextAnnotationTurn = NO_ANNOTATION;
        return;
    }
    fseek(file, rogue.locationInAnnotationFile, SEEK_SET);

    const uint32_t currentTurn = rogue.playerTurnNumber;
    std::string line;
    bool found = false;
    while (!found && readLine(file, &line)) {
        uint32_t turn;
        size_t textStart;
        if (!parseAnnotationLine(line, &turn, &textStart)) {
            continue;
        }
        if (turn > currentTurn || (currentTurn < 2 && turn == currentTurn)) {
            found = true;
            rogue.nextAnnotationTurn = turn;
            std::string text = line.substr(textStart);
            // The line break ends the text; a last line may lack one.
            if (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
            if (!text.empty() && text.back() == '\r') {
                text.pop_back();
            }
            if (text.size() > ANNOTATION_LENGTH - 1) {
                text.resize(ANNOTATION_LENGTH - 1);
            }
            for (size_t i = 0; i < text.size(); i++) {
                const unsigned char c = (unsigned char) text[i];
                rogue.nextAnnotation[i] = (c >= 32 && c <= 126) ? (char) c : ' ';
            }
            rogue.nextAnnotation[text.size()] = '\0';
        }
    }
    if (!found) {
        rogue.nextAnnotation[0] = '\0';
        rogue.nextAnnotationTurn = NO_ANNOTATION;
    }
    const long offset = ftell(file);
    rogue.locationInAnnotationFile = offset < 0 ? 0 : (uint32_t) offset;
    fclose(file);
}

void getAvailableFilePath(char *returnPath, const char *defaultPath, const char *suffix) {
    char candidate[PATH_MAX_LENGTH];
    copyPath(candidate, defaultPath, PATH_MAX_LENGTH);
    for (int fileNumber = 2;; fileNumber++) {
        char withSuffix[PATH_MAX_LENGTH + 64];
        snprintf(withSuffix, sizeof(withSuffix), "%s%s", candidate, suffix);
        if (!fileExists(withSuffix)) {
            break;
        }
        // A name too long for its number cannot be made unique; stop rather
        // than try the same cut-off name for ever.
        if (snprintf(candidate, sizeof(candidate), "%s %i", defaultPath, fileNumber)
            >= (int) sizeof(candidate)) {
            copyPath(candidate, defaultPath, PATH_MAX_LENGTH);
            break;
        }
    }
    copyPath(returnPath, candidate, PATH_MAX_LENGTH);
}

bool characterForbiddenInFilename(char theChar) {
    return theChar == '/' || theChar == '\\' || theChar == ':';
}
