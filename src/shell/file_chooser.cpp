// The file chooser: the working directory's files of one extension, newest
// first, a page of 26 at a time, each on a lettered button with its date;
// and the message box with its OK button.
#include "shell/file_chooser.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/colors.h"
#include "shell/files.h"
#include "core/dimensions.h"
#include "shell/title_menu.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

namespace {

constexpr int DATE_LENGTH = 8;                  // "%m/%d/%y"
// Comes to 50, since the letter, the bracket and the space take 3 of the 53 characters.
constexpr int CHOOSER_NAME_ROOM = CHOOSER_LABEL_LENGTH - 3; // after "a) "
constexpr int16_t ARROW_BUTTON_WIDTH = 11;
constexpr uint16_t UP_ARROW = 0x2191;
constexpr uint16_t DOWN_ARROW = 0x2193;
constexpr int ALERT_NAME_ROOM = 30;             // a name in a message box, which is 33 wide

// The length of the UTF-8 sequence starting at text[i], or 0 when none does.
size_t utf8SequenceLength(const std::string &text, size_t i) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and match none of
    // the ranges below.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong encodings, and leads above
    // 0xF4 because they would pass the last Unicode code point.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // An ASCII byte, a stray continuation byte and a sequence cut off by the end of the text all
    // end here. The size test also keeps the loop below inside the string.
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; k++) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Cut to `room` characters, the last three of them "..." when anything was cut.
std::string shortened(const std::string &text, size_t room) {
    // Counts bytes, which equal screen characters only because callers pass text from
    // printableFileName. `room` must be at least 3, or the subtraction below wraps. With room 50,
    // a 60-character name keeps 47 characters and gains the three dots.
    if (text.size() <= room) {
        return text;
    }
    return text.substr(0, room - 3) + "...";
}

// The files that end in the suffix and whose names a path can hold, newest first.
std::vector<FileEntry> matchingFiles(const char *suffix) {
    std::vector<FileEntry> files = listFiles();
    // A name of PATH_MAX_LENGTH bytes or more is dropped rather than cut, so the copy in
    // dialogChooseFile has room for the whole name and its terminator.
    std::erase_if(files, [suffix](const FileEntry &file) {
        return !endswith(file.path.c_str(), suffix) || file.path.size() >= PATH_MAX_LENGTH;
    });
    // Seconds decide first, then nanoseconds, both newest first. Equal times fall back to the name
    // in ascending order, so the list does not depend on the order in which readdir gave the
    // entries.
    std::stable_sort(files.begin(), files.end(), [](const FileEntry &a, const FileEntry &b) {
        if (a.modified.tv_sec != b.modified.tv_sec) {
            return a.modified.tv_sec > b.modified.tv_sec;
        }
        if (a.modified.tv_nsec != b.modified.tv_nsec) {
            return a.modified.tv_nsec > b.modified.tv_nsec;
        }
        return a.path < b.path;
    });
    return files;
}

void makeFileButton(Button *button, const FileEntry &file, char letter, const char *suffix, int16_t x, int16_t y,
                    int16_t width) {
    initializeButton(button);
    std::string text = fileChooserLabel(letter, file.path, suffix);
    // The column where the date starts, so that dates line up on the right. At width 25 it is 17:
    // "a) hero" takes 7 characters, 10 spaces follow, and the 8 of the date end at 25. A label
    // that already reaches the column gets no padding.
    const size_t dateColumn = width > DATE_LENGTH ? static_cast<size_t>(width - DATE_LENGTH) : 0;
    if (text.size() < dateColumn) {
        text.append(dateColumn - text.size(), ' ');
    }
    text += file.date;
    // The name goes in as an argument, never as the format, so a percent sign in it stays plain
    // text.
    snprintf(button->text, sizeof(button->text), "%s", text.c_str());
    button->x = x;
    button->y = y;
    button->hotkey[0] = letter;
    // The same letter in upper case, so 'c' and 'C' both choose the third file.
    button->hotkey[1] = letter - 'a' + 'A';
    button->buttonColor = interfaceBoxColor;
    button->flags &= ~BUTTON_GRADIENT;
}

void makeArrowButton(Button *button, uint16_t arrow, int32_t arrowKey, int32_t digitKey, bool enabled, int16_t x,
                     int16_t y) {
    initializeButton(button);
    // Exactly ARROW_BUTTON_WIDTH characters, 5 spaces on each side of the asterisk; the centring
    // in chooseAmongFiles counts on that width.
    snprintf(button->text, sizeof(button->text), "     *     ");
    button->symbol[0] = arrow;
    button->hotkey[0] = arrowKey;
    button->hotkey[1] = digitKey;
    button->x = x;
    button->y = y;
    if (!enabled) {
        button->flags &= ~BUTTON_ENABLED;
    }
}

// Shows the pages until a file is chosen (its index) or the chooser is
// cancelled (-1).
int chooseAmongFiles(const std::vector<FileEntry> &files, const char *suffix, const char *prompt) {
    // The widest of the prompt and the file rows sets the width of the whole box.
    int16_t width = static_cast<int16_t>(std::min<size_t>(strlen(prompt), SCREEN_WIDTH));
    for (const FileEntry &file : files) {
        // Measured with the suffix still on and capped at 53. The 10 added are the 8 of the date
        // and 2 more, so even a full 53-character label keeps two spaces before its date: 53 + 2 +
        // 8 = 63.
        const size_t shown = std::min<size_t>(printableFileName(file.path).size(), CHOOSER_LABEL_LENGTH);
        width = std::max<int16_t>(width, static_cast<int16_t>(shown + 10));
    }
    const int16_t x = static_cast<int16_t>((SCREEN_WIDTH - width) / 2);
    const int count = static_cast<int>(files.size());

    auto saved = std::make_unique<ScreenCopy>();
    auto dbuf = std::make_unique<ScreenCopy>();
    // Taken once, before any page is drawn, and put back after each one, so every page is laid
    // over the same original screen.
    copyDisplayBuffer(saved->cells, displayBuffer);
    int offset = 0;
    for (;;) {
        // The last page may be short: with 60 files and offset 52, n is 8.
        const int n = std::min(CHOOSER_PAGE_LENGTH, count - offset);
        // One row above the files and one below, which hold the arrows when there are several
        // pages and stay blank otherwise.
        const int rows = n + 2;
        // Short pages are centred vertically; from 25 files on (27 rows) the top is fixed at row
        // 4.
        const int16_t top = static_cast<int16_t>(rows < 27 ? (SCREEN_HEIGHT - rows) / 2 : 4);

        Button buttons[CHOOSER_PAGE_LENGTH + 2];
        // File buttons must come before the arrows, so that a chosen index below n is also the
        // file's place on the page.
        int16_t buttonCount = 0;
        for (int i = 0; i < n; i++) {
            makeFileButton(&buttons[buttonCount++], files[offset + i], static_cast<char>('a' + i), suffix, x,
                           static_cast<int16_t>(top + 1 + i), width);
        }
        int16_t upButton = -1;
        int16_t downButton = -1;
        if (count > CHOOSER_PAGE_LENGTH) {
            const int16_t arrowX = static_cast<int16_t>(x + (width - ARROW_BUTTON_WIDTH) / 2);
            upButton = buttonCount;
            makeArrowButton(&buttons[buttonCount++], UP_ARROW, KEY_UP, '8', offset > 0, arrowX, top);
            downButton = buttonCount;
            makeArrowButton(&buttons[buttonCount++], DOWN_ARROW, KEY_DOWN, '2', offset + n < count, arrowX,
                            static_cast<int16_t>(top + 1 + n));
        }

        clearDisplayBuffer(dbuf->cells);
        printString(prompt, x, static_cast<int16_t>(top - 1), &itemMessageColor, &interfaceBoxColor, dbuf->cells);
        // The n + 3 rows run from the prompt at top - 1, through the upper arrow row and the n
        // files, to the lower arrow row at top + 1 + n. buttonInputLoop is given the same
        // rectangle.
        rectangularShading(static_cast<int16_t>(x - 1), static_cast<int16_t>(top - 1),
                           static_cast<int16_t>(width + 1), static_cast<int16_t>(n + 3), &interfaceBoxColor, 95,
                           dbuf->cells);
        overlayDisplayBuffer(dbuf->cells, nullptr);
        const int16_t chosen = buttonInputLoop(buttons, buttonCount, static_cast<int16_t>(x - 1),
                                               static_cast<int16_t>(top - 1), static_cast<int16_t>(width + 1),
                                               static_cast<int16_t>(n + 3), nullptr);
        // Done before the answer is looked at, so neither a return nor the next page finds this
        // one still on screen.
        restoreScreen(saved->cells);

        // On a single page both arrow indices are -1. Without the test for chosen >= 0, a cancel
        // of -1 would match upButton and the chooser would open again instead of closing.
        if (chosen == upButton && chosen >= 0) {
            offset = std::max(0, offset - CHOOSER_PAGE_LENGTH); // its key works even when it is gray
        } else if (chosen == downButton && chosen >= 0) {
            // Offsets move by whole pages and stay below count. With 60 files they are 0, 26 and
            // 52; from 52 the next would be 78, so the page stays.
            if (offset + CHOOSER_PAGE_LENGTH < count) {
                offset += CHOOSER_PAGE_LENGTH;
            }
        } else if (chosen >= 0) {
            // Turns the place on the page into an index in `files`: 'c' on the second page is 26 +
            // 2 = 28.
            return offset + chosen;
        } else {
            return -1;
        }
    }
}

} // namespace

std::vector<FileEntry> listFiles() {
    std::vector<FileEntry> files;
    DIR *directory = opendir("./");
    if (directory == nullptr) {
        return files;
    }
    while (const dirent *entry = readdir(directory)) {
        struct stat status;
        // The bare entry name works because the listed directory is the working directory. stat
        // follows symbolic links, so a link to a regular file is listed too.
        if (stat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        FileEntry file{.path = entry->d_name, .date = {}, .modified = status.st_mtim};
        struct tm local;
        char date[100] = "";
        // A time that cannot be converted leaves the date empty, and the file is still listed.
        if (localtime_r(&status.st_mtim.tv_sec, &local) != nullptr) {
            strftime(date, sizeof(date), "%m/%d/%y", &local);
        }
        file.date = date;
        files.push_back(std::move(file));
    }
    closedir(directory);
    return files;
}

std::string printableFileName(const std::string &name) {
    std::string shown;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 32 && c <= 126) {
            shown.push_back(static_cast<char>(c));
            i++;
        } else {
            shown.push_back('?');
            // Steps over a whole sequence at once, so the two bytes 0xC3 0xA9 give one "?", while
            // a lone 0xFF gives one and advances by a single byte.
            const size_t sequence = utf8SequenceLength(name, i);
            i += sequence > 0 ? sequence : 1;
        }
    }
    return shown;
}

std::string fileChooserLabel(char letter, const std::string &name, const char *suffix) {
    std::string stem = printableFileName(name);
    const size_t suffixLength = strlen(suffix);
    // The match guarantees that the stem is at least as long as the suffix, so the subtraction
    // cannot wrap. "hero.quelmosave" at 'a' becomes "a) hero".
    if (endswith(stem.c_str(), suffix)) {
        stem.resize(stem.size() - suffixLength);
    }
    return std::string{letter, ')', ' '} + shortened(stem, CHOOSER_NAME_ROOM);
}

// `path` must hold PATH_MAX_LENGTH bytes. Each false return leaves it empty, and each pass lists
// the directory afresh.
bool dialogChooseFile(char *path, const char *suffix, const char *prompt) {
    for (;;) {
        const std::vector<FileEntry> files = matchingFiles(suffix);
        if (files.empty()) {
            dialogAlert("No applicable files found.");
            path[0] = '\0';
            return false;
        }
        const int chosen = chooseAmongFiles(files, suffix, prompt);
        if (chosen < 0) {
            path[0] = '\0';
            return false;
        }
        const std::string &name = files[chosen].path;
        // Looked up again because the list may have grown old while the chooser waited for an
        // answer.
        if (kindOfFile(name.c_str()) == FILE_KIND_REGULAR) {
            copyPath(path, name.c_str(), PATH_MAX_LENGTH);
            return true;
        }
        // Moved or deleted since the list was made: say so and list again.
        char text[200];
        // At most 30 characters of name and 20 of message, well within the buffer.
        snprintf(text, sizeof(text), "%s is no longer there.",
                 shortened(printableFileName(name), ALERT_NAME_ROOM).c_str());
        dialogAlert(text);
    }
}

void dialogAlert(const char *message) {
    Button okButton;
    initializeButton(&okButton);
    snprintf(okButton.text, sizeof(okButton.text), "     OK     ");
    okButton.hotkey[0] = KEY_RETURN;
    okButton.hotkey[1] = KEY_ENTER;
    okButton.hotkey[2] = ' ';
    auto rbuf = std::make_unique<ScreenCopy>();
    // The box has a single button, so the result is not looked at; the screen is then restored
    // from the copy handed over here.
    printTextBox(message, 33, 11, 33, &white, &interfaceBoxColor, rbuf->cells, &okButton, 1);
    restoreScreen(rbuf->cells);
}
