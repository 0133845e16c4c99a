// The shell's file helpers: existence, the current file and its annotation
// path, suffix tests and bounded copies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/headless_console.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"

namespace {

// The tests in this file look at names, kinds and paths, never at what a file holds, so one
// character of content is enough.
void makeFile(const std::string &path) {
    testfiles::writeTextFile(path, "x");
}

TEST(ShellFiles, FileExistsOnlyForReadableFiles) {
    makeFile("present.quelmorec");
    EXPECT_TRUE(fileExists("present.quelmorec"));
    EXPECT_FALSE(fileExists("absent.quelmorec"));
    remove("present.quelmorec");
}

// What a name stands for is found without opening it: opening a named pipe
// would wait for a writer.
TEST(ShellFiles, KindsOfFileAreToldApartWithoutOpeningThem) {
    makeFile("plain.quelmorec");
    mkdir("shelf", 0755);
    // A pipe left over from a run that stopped early makes mkfifo fail and ends the test here,
    // while the mkdir above may find its directory already there without harm.
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    const struct {
        const char *path;
        FileKind kind;
        const char *name;
        // Whether the name is taken, which is also so for a directory, a pipe or a device; of the
        // five rows only the missing path gives false.
        bool exists;
    } rows[] = {
        {"plain.quelmorec", FILE_KIND_REGULAR, "a file", true},
        {"shelf", FILE_KIND_DIRECTORY, "a directory", true},
        {"pipe", FILE_KIND_NAMED_PIPE, "a named pipe", true},
        {"/dev/null", FILE_KIND_DEVICE, "a device", true},
        {"absent", FILE_KIND_MISSING, "nothing", false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(kindOfFile(row.path), row.kind) << row.path;
        EXPECT_STREQ(fileKindName(kindOfFile(row.path)), row.name) << row.path;
        EXPECT_EQ(fileExists(row.path), row.exists) << row.path << ": the name is taken";
    }
    remove("plain.quelmorec");
    rmdir("shelf");
    remove("pipe");
}

TEST(ShellFiles, OpenFileRefusesAPathTooLongToKeepWhole) {
    // The directory and its slash take 201 characters, so a file name of length - 201 makes the
    // whole path exactly `length` long. The path is split in two because file systems commonly
    // limit a single name to 255 bytes.
    const std::string directory(200, 'p');
    ASSERT_EQ(system(("mkdir -p " + directory).c_str()), 0);
    strcpy(currentFilePath, "before.quelmosave");
    for (size_t length : {size_t(PATH_MAX_LENGTH - 1), size_t(PATH_MAX_LENGTH), size_t(PATH_MAX_LENGTH + 30)}) {
        const std::string path = directory + "/" + std::string(length - 201, 'f');
        makeFile(path);
        // The terminator needs a place too: PATH_MAX_LENGTH - 1 characters are taken, and
        // PATH_MAX_LENGTH characters are already refused.
        EXPECT_EQ(openFile(path.c_str()), length < PATH_MAX_LENGTH) << length;
        if (length >= PATH_MAX_LENGTH) {
            EXPECT_STREQ(currentFilePath, "before.quelmosave") << "a cut path would name another file";
        } else {
            EXPECT_EQ(std::string(currentFilePath), path);
            // The known value is put back so that the refusals in the next rounds are compared
            // with it and not with the path just opened.
            strcpy(currentFilePath, "before.quelmosave");
        }
        remove(path.c_str());
    }
    // On POSIX, remove also deletes a directory, but only an empty one, so the files must be gone
    // first.
    remove(directory.c_str());
}

TEST(ShellFiles, OpenFileRefusesAMissingFileAndKeepsTheCurrentOne) {
    // Both globals get known values, so a refusal that changed either of them would be noticed.
    strcpy(currentFilePath, "before.quelmosave");
    strcpy(annotationPathname, "before.txt");
    EXPECT_FALSE(openFile("nowhere.quelmosave"));
    EXPECT_STREQ(currentFilePath, "before.quelmosave");
    EXPECT_STREQ(annotationPathname, "before.txt");
}

struct AnnotationCase {
    const char *path;
    const char *annotation;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes, pointers included.
void PrintTo(const AnnotationCase &c, std::ostream *os) { *os << c.path; }

class ShellOpenFile : public ::testing::TestWithParam<AnnotationCase> {};

TEST_P(ShellOpenFile, MakesTheFileCurrentWithItsAnnotationPath) {
    const char *path = GetParam().path;
    makeFile(path);
    // With an old value in place, an openFile that left the annotation path alone would fail the
    // comparison below.
    strcpy(annotationPathname, "stale.txt");
    EXPECT_TRUE(openFile(path));
    EXPECT_STREQ(currentFilePath, path);
    EXPECT_STREQ(annotationPathname, GetParam().annotation);
    remove(path);
}

// The extension is what follows the last dot: "two.dots.quelmorec" keeps its first dot and becomes
// "two.dots.txt".
INSTANTIATE_TEST_SUITE_P(Paths, ShellOpenFile, ::testing::Values(
    AnnotationCase{"run.quelmorec", "run.txt"},
    AnnotationCase{"withoutdot", ""},
    AnnotationCase{"two.dots.quelmorec", "two.dots.txt"},
    AnnotationCase{"./relative", ".txt"}));

TEST(ShellFiles, AnnotationPathInASubdirectory) {
    ASSERT_EQ(system("mkdir -p games"), 0);
    makeFile("games/run.quelmorec");
    EXPECT_TRUE(openFile("games/run.quelmorec"));
    // The directory part is kept, so the annotation file lies beside the recording.
    EXPECT_STREQ(annotationPathname, "games/run.txt");
    remove("games/run.quelmorec");
    remove("games");
}

TEST(ShellFiles, NoAnnotationPathWhenItWouldNotFit) {
    // With the dot at 255 the annotation path takes 259 characters and fits;
    // one further and it would not.
    const std::string directory(200, 'd');
    ASSERT_EQ(system(("mkdir -p " + directory).c_str()), 0);
    // The dot's index is 200 + 1 + (dotPosition - 201), which is dotPosition itself. The ".q"
    // keeps the opened path short, 257 or 258 characters, so that only the longer ".txt" decides
    // the outcome.
    for (size_t dotPosition : {size_t(255), size_t(256)}) {
        const std::string path = directory + "/" + std::string(dotPosition - 201, 'f') + ".q";
        makeFile(path);
        EXPECT_TRUE(openFile(path.c_str()));
        // Having no annotation path is not a failure: the file is opened and made current in both
        // rounds.
        EXPECT_EQ(std::string(currentFilePath), path);
        if (dotPosition == 255) {
            EXPECT_EQ(std::string(annotationPathname), path.substr(0, dotPosition) + ".txt");
        } else {
            EXPECT_STREQ(annotationPathname, "");
        }
        remove(path.c_str());
    }
    remove(directory.c_str());
}

struct SuffixCase {
    const char *text;
    const char *suffix;
    bool ends;
};

void PrintTo(const SuffixCase &c, std::ostream *os) { *os << c.text << " " << c.suffix; }

class ShellEndswith : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(ShellEndswith, ComparesTheTail) {
    EXPECT_EQ(endswith(GetParam().text, GetParam().suffix), GetParam().ends);
}

// A text shorter than its suffix must give false without a look before its start: "quelmosave"
// lacks just the dot.
INSTANTIATE_TEST_SUITE_P(Cases, ShellEndswith, ::testing::Values(
    SuffixCase{"run.quelmosave", ".quelmosave", true},
    SuffixCase{".quelmosave", ".quelmosave", true},
    SuffixCase{"quelmosave", ".quelmosave", false},
    SuffixCase{"run.quelmosave.txt", ".quelmosave", false},
    SuffixCase{"", ".quelmorec", false},
    SuffixCase{"anything", "", true}));

TEST(ShellFiles, CopyPathIsBounded) {
    char path[8];
    // Filling the buffer leaves no zero byte in it by chance, so copyPath has to write the
    // terminator itself: of ten characters, seven fit into eight bytes with it.
    memset(path, 'z', sizeof(path));
    copyPath(path, "0123456789", sizeof(path));
    EXPECT_STREQ(path, "0123456");
    copyPath(path, "ab", sizeof(path));
    EXPECT_STREQ(path, "ab");
}

TEST(ShellFiles, AppendExtensionOnlyWhenTheResultFits) {
    // Five characters, the five of ".txtx" and the terminator need 11 bytes, one too many, and the
    // path stays as it was. With ".txt" the sum is exactly 10.
    char path[10] = "abcde";
    EXPECT_FALSE(appendExtension(path, ".txtx", sizeof(path)));
    EXPECT_STREQ(path, "abcde");
    EXPECT_TRUE(appendExtension(path, ".txt", sizeof(path)));
    EXPECT_STREQ(path, "abcde.txt");
}

} // namespace

namespace {

// chooseFile asks on the message line; the headless console types for it.
class ShellChooseFile : public ::testing::Test {
  protected:
    void SetUp() override {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
    }
    void TearDown() override { resetHeadlessConsole(); }

    // The keys are queued before the call because chooseFile returns only once it has its answer.
    // The check is an EXPECT since ASSERT cannot be used in a function that returns a value.
    bool choose(const char *keys, const char *defaultName, char *path) {
        std::string error;
        EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
        return chooseFile(path, "Save recording as:", defaultName, ".quelmorec");
    }
};

TEST_F(ShellChooseFile, AppendsTheExtensionToTheTypedName) {
    char path[PATH_MAX_LENGTH] = "";
    EXPECT_TRUE(choose("run{ret}", "", path));
    EXPECT_STREQ(path, "run.quelmorec");
}

TEST_F(ShellChooseFile, OffersTheDefaultName) {
    char path[PATH_MAX_LENGTH] = "";
    EXPECT_TRUE(choose("{enter}", "Recording 3", path));
    EXPECT_STREQ(path, "Recording 3.quelmorec");
}

TEST_F(ShellChooseFile, ForbiddenCharactersBecomeDashes) {
    char path[PATH_MAX_LENGTH] = "";
    // A slash that was kept would make the name point into another directory.
    EXPECT_TRUE(choose("a/b:c{ret}", "", path));
    EXPECT_STREQ(path, "a-b-c.quelmorec");
}

TEST_F(ShellChooseFile, EmptyOrCancelledChoosesNothing) {
    char path[PATH_MAX_LENGTH] = "";
    // The default name is text the player can edit: two deletes remove "ab", and Return then finds
    // nothing to accept.
    EXPECT_FALSE(choose("{del}{del}{ret}", "ab", path));
    EXPECT_FALSE(choose("name{esc}", "", path));
}

TEST_F(ShellChooseFile, NamesAreAtMostFiftyFourCharacters) {
    char path[PATH_MAX_LENGTH] = "";
    EXPECT_TRUE(choose((std::string(70, 'n') + "{ret}").c_str(), "", path));
    // The limit counts the typed name only: 54 of the 70 characters stay, and the extension's 10
    // come on top, 64 in total.
    EXPECT_EQ(std::string(path), std::string(54, 'n') + ".quelmorec");
}

} // namespace
