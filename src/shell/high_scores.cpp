// The high-score file and its list: reading a file of any state without
// trusting it, sorting, entering a score, writing the list whole, the list
// on standard output (--scores) and the high-score screen.
#include "shell/high_scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "data/colors.h"
#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

HighScoreEntry scoreBuffer[HIGH_SCORES_COUNT];

namespace {

// Longer lines than this are no line the game wrote; the rest of one is skipped.
constexpr size_t LONGEST_SCORE_LINE = 400;

void tellOnStandardErrorAndScreen(const char *text) {
    fprintf(stderr, "%s\n", text);
    messageWithColor(text, &badMessageColor, REQUIRE_ACKNOWLEDGMENT);
}

void emptyEntry(HighScoreEntry *entry) {
    *entry = HighScoreEntry{};
    strcpy(entry->description, EMPTY_HIGH_SCORE_DESCRIPTION);
}

// A number of decimal digits only, within 0 ... INT32_MAX, at text[*i]; the
// position moves past it. False for anything else (a sign, no digits, too large).
bool readCount(const std::string &text, size_t *i, int32_t *value) {
    int64_t number = 0;
    const size_t start = *i;
    while (*i < text.size() && text[*i] >= '0' && text[*i] <= '9') {
        number = number * 10 + (text[*i] - '0');
        if (number > INT32_MAX) {
            return false;
        }
        (*i)++;
    }
    *value = (int32_t) number;
    return *i > start;
}

// One line of the file (its line break gone) as an entry; false when it is
// not "score<tab>date<tab>description" with both numbers in range.
bool parseScoreLine(const std::string &line, HighScoreEntry *entry) {
    size_t i = 0;
    int32_t score = 0;
    int32_t date = 0;
    if (!readCount(line, &i, &score) || i >= line.size() || line[i] != '\t') {
        return false;
    }
    i++;
    if (!readCount(line, &i, &date) || i >= line.size() || line[i] != '\t') {
        return false;
    }
    i++;
    *entry = HighScoreEntry{};
    entry->score = score;
    entry->dateNumber = date;
    size_t length = 0;
    for (; i < line.size() && length < HIGH_SCORE_TEXT_LENGTH - 1; i++) {
        const unsigned char c = (unsigned char) line[i];
        if (c == '\r' && i + 1 == line.size()) {
            break; // a line ended the other platform's way
        }
        // Only plain printable text reaches the screen: no escapes, no tabs, no junk.
        entry->description[length++] = (c >= 32 && c <= 126) ? (char) c : '?';
    }
    entry->description[length] = '\0';
    return true;
}

// The next line, without its line break, cut at LONGEST_SCORE_LINE; false at
// the end of the file (or when reading fails).
bool readScoreLine(FILE *file, std::string *line) {
    line->clear();
    int c;
    bool any = false;
    while ((c = getc(file)) != EOF) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line->size() < LONGEST_SCORE_LINE) {
            line->push_back((char) c);
        }
    }
    return any;
}

void fillDateText(HighScoreEntry *entry) {
    const time_t date = entry->dateNumber;
    struct tm local;
    if (localtime_r(&date, &local) == nullptr
        || strftime(entry->dateText, sizeof(entry->dateText), "%m/%d/%y", &local) == 0) {
        strcpy(entry->dateText, "--/--/--");
    }
}

// The file as it can be read: every entry it holds in order, empty ones for
// lines it lacks or that are damaged. Whether a file was there at all goes to
// *missing; a file that is there but cannot be read is never replaced here.
void readScoreFile(bool *missing) {
    for (HighScoreEntry &entry : scoreBuffer) {
        emptyEntry(&entry);
    }
    *missing = false;
    // Opened without waiting, so that a named pipe in its place is told apart
    // at once instead of waiting for a writer.
    const int descriptor = open(HIGH_SCORES_FILENAME, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *missing = errno == ENOENT;
        return;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return;
    }
    FILE *file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        return;
    }
    std::string line;
    for (HighScoreEntry &entry : scoreBuffer) {
        if (!readScoreLine(file, &line)) {
            break;
        }
        if (!parseScoreLine(line, &entry)) {
            emptyEntry(&entry);
        }
    }
    fclose(file);
}

// The list as the file holds it, one "%li\t%li\t%s\n" line per entry.
std::string scoreFileText(const HighScoreEntry entries[HIGH_SCORES_COUNT]) {
    std::string text;
    for (int i = 0; i < HIGH_SCORES_COUNT; i++) {
        char description[HIGH_SCORE_TEXT_LENGTH];
        copyPath(description, entries[i].description, sizeof(description));
        for (char &c : description) {
            if (c != '\0' && ((unsigned char) c < 32 || (unsigned char) c > 126)) {
                c = '?'; // a line break or tab inside would cut the entry in two
            }
        }
        char line[HIGH_SCORE_TEXT_LENGTH + 50];
        snprintf(line, sizeof(line), "%li\t%li\t%s\n", (long) entries[i].score, (long) entries[i].dateNumber,
                 description);
        text += line;
    }
    return text;
}

bool writeScoreFile(const HighScoreEntry entries[HIGH_SCORES_COUNT]) {
    const std::string text = scoreFileText(entries);
    if (replaceFileWhole(HIGH_SCORES_FILENAME, text.data(), text.size())) {
        return true;
    }
    char report[300];
    snprintf(report, sizeof(report), "The high scores could not be saved in %s (%s); the old list is kept.",
             HIGH_SCORES_FILENAME, strerror(errno));
    reportHighScoreTrouble(report);
    return false;
}

} // namespace

void (*reportHighScoreTrouble)(const char *text) = tellOnStandardErrorAndScreen;

bool initScores() {
    HighScoreEntry entries[HIGH_SCORES_COUNT];
    for (HighScoreEntry &entry : entries) {
        emptyEntry(&entry);
    }
    return writeScoreFile(entries);
}

int16_t loadScoreBuffer() {
    bool missing = false;
    readScoreFile(&missing);
    if (missing) {
        // A first list for the file; should it not be writable, the empty
        // list in memory serves all the same, and only entering a score says so.
        const std::string text = scoreFileText(scoreBuffer);
        replaceFileWhole(HIGH_SCORES_FILENAME, text.data(), text.size());
    }
    for (HighScoreEntry &entry : scoreBuffer) {
        fillDateText(&entry);
    }
    return sortScoreBuffer();
}

int16_t sortScoreBuffer() {
    HighScoreEntry sorted[HIGH_SCORES_COUNT];
    bool taken[HIGH_SCORES_COUNT] = {};
    for (int i = 0; i < HIGH_SCORES_COUNT; i++) {
        int highest = -1;
        for (int j = 0; j < HIGH_SCORES_COUNT; j++) {
            if (!taken[j] && (highest < 0 || scoreBuffer[j].score >= scoreBuffer[highest].score)) {
                highest = j;
            }
        }
        sorted[i] = scoreBuffer[highest];
        taken[highest] = true;
    }
    int16_t mostRecent = 0;
    for (int16_t i = 0; i < HIGH_SCORES_COUNT; i++) {
        scoreBuffer[i] = sorted[i];
        if (scoreBuffer[i].dateNumber > scoreBuffer[mostRecent].dateNumber) {
            mostRecent = i;
        }
    }
    return mostRecent;
}

bool saveScoreBuffer() {
    return writeScoreFile(scoreBuffer);
}

bool saveHighScore(int32_t score, const char *description) {
    loadScoreBuffer();
    int lowest = 0;
    for (int i = 1; i < HIGH_SCORES_COUNT; i++) {
        if (scoreBuffer[i].score < scoreBuffer[lowest].score) {
            lowest = i;
        }
    }
    if (score < scoreBuffer[lowest].score) {
        return false;
    }
    HighScoreEntry &entry = scoreBuffer[lowest];
    entry = HighScoreEntry{};
    entry.score = score;
    const time_t now = time(nullptr);
    entry.dateNumber = (int32_t) std::clamp<int64_t>(now, 0, INT32_MAX);
    copyPath(entry.description, description, sizeof(entry.description));
    fillDateText(&entry);
    return saveScoreBuffer();
}

int16_t getHighScoresList(HighScoreListing list[HIGH_SCORES_COUNT]) {
    const int16_t mostRecent = loadScoreBuffer();
    for (int i = 0; i < HIGH_SCORES_COUNT; i++) {
        list[i].score = scoreBuffer[i].score;
        copyPath(list[i].date, scoreBuffer[i].dateText, sizeof(list[i].date));
        copyPath(list[i].description, scoreBuffer[i].description, sizeof(list[i].description));
    }
    return mostRecent;
}

void dumpScores() {
    HighScoreListing list[HIGH_SCORES_COUNT];
    getHighScoresList(list);
    for (const HighScoreListing &entry : list) {
        if (entry.score > 0) {
            printf("%d\t%s\t%s\n", (int) entry.score, entry.date, entry.description);
        }
    }
}

void printHighScores(bool hiliteMostRecent) {
    HighScoreListing list[HIGH_SCORES_COUNT];
    const int16_t mostRecent = getHighScoresList(list);
    blackOutScreen();

    int16_t longest = 0;
    for (const HighScoreListing &entry : list) {
        if (entry.score > 0) {
            longest = std::max<int16_t>(longest, (int16_t) strlen(entry.description));
        }
    }
    // Rank, score and date take 24 columns before the description; the whole centred.
    const int16_t left = (int16_t) std::max(0, (SCREEN_WIDTH - (longest + 24)) / 2);

    printString("-- HIGH SCORES --", 42, 0, &itemMessageColor, &black, nullptr);
    for (int16_t i = 0; i < HIGH_SCORES_COUNT && list[i].score > 0; i++) {
        Color textColor = white;
        applyColorAverage(&textColor, &black, (int16_t) (i * 50 / 24));
        if (hiliteMostRecent && i == mostRecent) {
            textColor = itemMessageColor;
        }
        const int16_t row = (int16_t) (i + 2);
        char text[HIGH_SCORE_TEXT_LENGTH + 20];
        snprintf(text, sizeof(text), "%s%i)", i + 1 < 10 ? " " : "", i + 1);
        printString(text, left, row, &textColor, &black, nullptr);
        snprintf(text, sizeof(text), "%li", (long) list[i].score);
        printString(text, (int16_t) (left + 5), row, &textColor, &black, nullptr);
        printString(list[i].date, (int16_t) (left + 14), row, &textColor, &black, nullptr);
        printString(list[i].description, (int16_t) (left + 24), row, &textColor, &black, nullptr);
    }
    const char continueText[] = "Press space to continue.";
    printString(continueText, (int16_t) ((SCREEN_WIDTH - strLenWithoutEscapes(continueText)) / 2),
                SCREEN_HEIGHT - 1, &goodMessageColor, &black, nullptr);
    commitDraws();
    waitForAcknowledgment();
}
