// Keeping a finished game's recording: the proposed name is the first free
// "Recording" name, a taken name gets the next free number, Escape keeps the
// proposal, nothing is ever replaced, and a move that fails says so and
// leaves the game's own file where it was. Also the two file helpers beneath.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/headless_console.h"
#include "recordings/saved_games.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"
#include "ui/messages.h"

namespace {

using testfiles::Bytes;
using testfiles::readWholeFile;
using testfiles::writeWholeFile;

const Bytes gameBytes = {'t', 'h', 'e', ' ', 'g', 'a', 'm', 'e'};

class SavedRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto &entry : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(entry.path());
        }
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        rogue = GameState{};
        clearMessageArchive();
        writeWholeFile("LastGame.quelmosave", gameBytes);
        snprintf(currentFilePath, PATH_MAX_LENGTH, "LastGame.quelmosave");
    }
    void TearDown() override {
        resetHeadlessConsole();
        rogue = GameState{};
        currentFilePath[0] = '\0';
    }

    // saveRecording with the keys typed at its question.
    static void saveWithKeys(const char *keys) {
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
        saveRecording();
        EXPECT_EQ(headlessEventsQueued(), 0u);
    }

    static bool messageArchived(const char *text) {
        for (const auto &entry : messageArchive) {
            if (strstr(entry, text) != nullptr) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SavedRecording, TheProposalIsTheFirstFreeRecordingName) {
    writeWholeFile("Recording.quelmorec", {1});
    writeWholeFile("Recording 2.quelmorec", {2});
    saveWithKeys("{ret}");
    EXPECT_EQ(readWholeFile("Recording 3.quelmorec"), gameBytes);
    EXPECT_STREQ(currentFilePath, "Recording 3.quelmorec");
    EXPECT_FALSE(std::filesystem::exists("LastGame.quelmosave"));
    EXPECT_EQ(readWholeFile("Recording.quelmorec"), (Bytes{1}));
    EXPECT_EQ(readWholeFile("Recording 2.quelmorec"), (Bytes{2}));
}

TEST_F(SavedRecording, EscapeAndAnEmptyAnswerKeepTheProposal) {
    saveWithKeys("{esc}");
    EXPECT_EQ(readWholeFile("Recording.quelmorec"), gameBytes);

    writeWholeFile("LastGame.quelmosave", gameBytes);
    snprintf(currentFilePath, PATH_MAX_LENGTH, "LastGame.quelmosave");
    // Backspace over the whole proposal, then Return.
    saveWithKeys("{del}{del}{del}{del}{del}{del}{del}{del}{del}{del}{del}{del}{ret}");
    EXPECT_EQ(readWholeFile("Recording 2.quelmorec"), gameBytes);
}

TEST_F(SavedRecording, ATakenNameGetsTheNextFreeNumberAndNothingIsReplaced) {
    writeWholeFile("deep dive.quelmorec", {7});
    saveWithKeys("{del}{del}{del}{del}{del}{del}{del}{del}{del}deep dive{ret}");
    EXPECT_EQ(readWholeFile("deep dive.quelmorec"), (Bytes{7})) << "the file of that name is left alone";
    EXPECT_EQ(readWholeFile("deep dive 2.quelmorec"), gameBytes);
    EXPECT_STREQ(currentFilePath, "deep dive 2.quelmorec");

    // A name that is free is taken as typed; characters a name may not hold become "-".
    writeWholeFile("LastGame.quelmosave", gameBytes);
    snprintf(currentFilePath, PATH_MAX_LENGTH, "LastGame.quelmosave");
    saveWithKeys("{del}{del}{del}{del}{del}{del}{del}{del}{del}a/b{ret}");
    EXPECT_EQ(readWholeFile("a-b.quelmorec"), gameBytes);
}

TEST_F(SavedRecording, AFailedMoveSaysSoAndLeavesTheRecordingInPlace) {
    // What the game recorded into cannot be linked (a directory) nor copied
    // (it reads as no file): the move cannot be made.
    std::filesystem::remove("LastGame.quelmosave");
    std::filesystem::create_directory("LastGame.quelmosave");
    saveWithKeys("{ret}");
    // The message wraps over two lines.
    EXPECT_TRUE(messageArchived("The recording could not be saved as"));
    EXPECT_TRUE(messageArchived("Recording.quelmorec"));
    EXPECT_TRUE(messageArchived("kept as LastGame.quelmosave."));
    EXPECT_STREQ(currentFilePath, "LastGame.quelmosave");
    EXPECT_TRUE(std::filesystem::is_directory("LastGame.quelmosave"));
    EXPECT_FALSE(std::filesystem::exists("Recording.quelmorec")) << "no half-made copy is left";
}

TEST_F(SavedRecording, NothingIsKeptDuringPlayback) {
    rogue.isPlayback = true;
    saveRecording();
    EXPECT_TRUE(std::filesystem::exists("LastGame.quelmosave"));
    EXPECT_FALSE(std::filesystem::exists("Recording.quelmorec"));
}

TEST(FileHelpers, MovingNeverReplacesAFile) {
    writeWholeFile("from", {1, 2, 3});
    writeWholeFile("taken", {9});
    EXPECT_FALSE(moveFileWithoutReplacing("from", "taken"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readWholeFile("from"), (Bytes{1, 2, 3}));
    EXPECT_EQ(readWholeFile("taken"), (Bytes{9}));
    EXPECT_TRUE(moveFileWithoutReplacing("from", "free"));
    EXPECT_EQ(readWholeFile("free"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists("from"));
    EXPECT_FALSE(moveFileWithoutReplacing("absent", "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
    remove("taken");
    remove("free");
}

TEST(FileHelpers, ReplacingAFileWholeOrNotAtAll) {
    writeWholeFile("list", {1, 2, 3});
    const char text[] = "new list";
    EXPECT_TRUE(replaceFileWhole("list", text, strlen(text)));
    EXPECT_EQ(readWholeFile("list"), (Bytes{'n', 'e', 'w', ' ', 'l', 'i', 's', 't'}));

    writeFileBytes = [](int file, const void *bytes, size_t count) -> ssize_t {
        return write(file, bytes, count < 3 ? count : 3) == 3 && count > 3 ? 0 : -1; // the disk fills after 3 bytes
    };
    EXPECT_FALSE(replaceFileWhole("list", text, strlen(text)));
    writeFileBytes = [](int file, const void *bytes, size_t count) { return write(file, bytes, count); };
    EXPECT_EQ(readWholeFile("list"), (Bytes{'n', 'e', 'w', ' ', 'l', 'i', 's', 't'})) << "the old file stays";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        files += entry.path().filename().string().rfind("list", 0) == 0;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left";
    remove("list");
}

} // namespace
