// The file chooser over the working directory (`dialogChooseFile`, declared
// with the title menu) and what it is built from: the directory listing and
// the label each file is shown by. Labels are bounded and printable whatever
// the name holds; the file is always opened by its real name.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct FileEntry {
    std::string path;      // the name in the working directory, as it is
    std::string date;      // its modification day, "%m/%d/%y" in local time
    timespec modified;     // for ordering, newest first
};

// The regular files of the working directory ("./"); empty when it cannot
// be read. An entry whose status cannot be read is left out.
std::vector<FileEntry> listFiles();

constexpr int CHOOSER_PAGE_LENGTH = 26;    // files per page, one letter each
constexpr int CHOOSER_LABEL_LENGTH = 53;   // "a) " and the name, at most
// How a name reads on screen: each printable ASCII character as it is, each
// other character (a UTF-8 sequence, or a byte that is none) as one "?".
std::string printableFileName(const std::string &name);
// The label of the file at `letter` ('a' + its place on the page): "a) " and
// its printable name without `suffix`, shortened with "..." to
// CHOOSER_LABEL_LENGTH characters when it is longer.
std::string fileChooserLabel(char letter, const std::string &name, const char *suffix);
