// When the game's file will not take the game: writes that fail past a
// capacity (a full disk, put in place of the real write) or now and then.
// Whatever reached the file replays, its header never claiming a byte it
// lacks; the player is told once and plays on; bytes a failed write kept are
// written when the file takes them again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "support/message_escapes.h"
#include "ui/messages.h"

namespace recording_test {
namespace {

// How large a file may grow; -1 for no limit. A write reaching past it puts
// down what fits and then fails, as a disk filling up does.
int64_t diskCapacity = -1;
// When set, every second write of events fails outright (headers still go).
bool failEverySecondEventWrite = false;
int eventWritesTried = 0;
ssize_t (*gameWriter)(int, const void *, size_t, off_t); // the real write

ssize_t writeOnALimitedDisk(int file, const void *bytes, size_t count, off_t offset) {
    if (failEverySecondEventWrite && offset >= RECORDING_HEADER_LENGTH && eventWritesTried++ % 2 == 0) {
        errno = EIO;
        return -1;
    }
    if (diskCapacity >= 0 && offset + (int64_t) count > diskCapacity) {
        const int64_t room = diskCapacity - offset;
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        count = (size_t) room;
    }
    return gameWriter(file, bytes, count, offset);
}

struct Telling {
    std::string text;
    bool trouble;
};
std::vector<Telling> told;
void (*gameReporter)(const char *, bool);
bool passOnToTheGame = false; // also show it as the game does (needs a level)
bool roomAfterTrouble = false;  // the player frees room once told

void rememberTelling(const char *text, bool trouble) {
    told.push_back(Telling{text, trouble});
    if (passOnToTheGame) {
        gameReporter(text, trouble);
    }
    if (trouble && roomAfterTrouble) {
        diskCapacity = -1;
    }
}

class RecordingWriteFailure : public RecordingTest {
  protected:
    void SetUp() override {
        RecordingTest::SetUp();
        gameReporter = reportRecordingTrouble;
        reportRecordingTrouble = rememberTelling;
        gameWriter = writeRecordingBytes;
        writeRecordingBytes = writeOnALimitedDisk;
        diskCapacity = -1;
        failEverySecondEventWrite = false;
        eventWritesTried = 0;
        passOnToTheGame = false;
        roomAfterTrouble = false;
        told.clear();
    }
    void TearDown() override {
        reportRecordingTrouble = gameReporter;
        writeRecordingBytes = gameWriter;
        RecordingTest::TearDown();
    }
};

// The file's promise: absent, or a header whose length field is its size
// (1 while it holds no event yet), followed by a prefix of what was recorded.
void expectAReplayablePrefix(const std::string &path, const Bytes &recorded, const std::string &context) {
    const Bytes file = readWholeFile(path);
    if (file.empty()) {
        EXPECT_FALSE(fileExists(path.c_str())) << context << ": no empty file is left behind";
        return;
    }
    ASSERT_GE(file.size(), (size_t) RECORDING_HEADER_LENGTH) << context;
    const uint32_t lengthField = bigEndianAt(file, 28);
    if (file.size() == (size_t) RECORDING_HEADER_LENGTH && lengthField == 1) {
        return; // made, and nothing could be added since
    }
    EXPECT_EQ(lengthField, file.size()) << context;
    ASSERT_LE(file.size() - RECORDING_HEADER_LENGTH, recorded.size()) << context;
    EXPECT_EQ(Bytes(file.begin() + RECORDING_HEADER_LENGTH, file.end()),
              Bytes(recorded.begin(), recorded.begin() + (long) (file.size() - RECORDING_HEADER_LENGTH)))
        << context << ": the file holds the recorded bytes in order, none lost in between";
}

TEST_F(RecordingWriteFailure, AFullDiskNeverLeavesALengthClaimingMoreThanTheFile) {
    for (int64_t capacity : {0, 20, 32, 33, 500, 1033, 2000}) {
        const std::string context = "a disk of " + std::to_string(capacity) + " bytes";
        diskCapacity = capacity;
        told.clear();
        startRecording("full.quelmosave");
        Bytes recorded;
        for (int flush = 0; flush < 6; flush++) {
            for (int i = 0; i < 150; i++) {
                const uint8_t key = (uint8_t) ('a' + (flush * 150 + i) % 26);
                recordKeystroke(key, false, false);
                recorded.insert(recorded.end(), {0, key, 0});
            }
            rogue.playerTurnNumber += 10;
            flushBufferToFile();
            expectAReplayablePrefix("full.quelmosave", recorded, context + ", flush " + std::to_string(flush));
            EXPECT_LE((int64_t) readWholeFile("full.quelmosave").size(), capacity) << context;
        }
        EXPECT_EQ(told.size(), 1u) << context << ": told once, however many flushes fail";
        if (!told.empty()) {
            EXPECT_TRUE(told[0].trouble);
            EXPECT_NE(told[0].text.find("full.quelmosave"), std::string::npos) << told[0].text;
        }
        EXPECT_TRUE(recordingHasUnwrittenBytes()) << context;
        EXPECT_FALSE(fileExists(("full.quelmosave." + std::to_string(getpid()) + ".part").c_str()))
            << context << ": nothing half made is left";
        remove("full.quelmosave");
    }
}

TEST_F(RecordingWriteFailure, ADiskFullFromTheStartLeavesNoFileAndSaysSoOnceTheLevelCanShowIt) {
    diskCapacity = 0;
    startRecording("none.quelmosave");
    EXPECT_TRUE(told.empty()) << "while the game is set up there is nothing to show a message on";
    EXPECT_FALSE(fileExists("none.quelmosave"));
    recordKeystroke('a', false, false);
    flushBufferToFile(); // as the first level's start does
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find("not being recorded"), std::string::npos) << told[0].text;
    EXPECT_FALSE(fileExists("none.quelmosave")) << "no 0-byte file";
    EXPECT_FALSE(fileExists(("none.quelmosave." + std::to_string(getpid()) + ".part").c_str()));

    // Room again: the file is made whole, with everything played meanwhile.
    diskCapacity = -1;
    recordKeystroke('b', false, false);
    rogue.playerTurnNumber = 4;
    flushBufferToFile();
    const Bytes file = readWholeFile("none.quelmosave");
    ASSERT_EQ(file.size(), 38u) << "the header and both keys";
    EXPECT_EQ(Bytes(file.begin() + 32, file.end()), (Bytes{0, 'a', 0, 0, 'b', 0}));
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
    EXPECT_EQ(bigEndianAt(file, 20), 4u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_FALSE(told[1].trouble) << "and the player hears that it is written again";
    EXPECT_FALSE(recordingHasUnwrittenBytes());
}

TEST_F(RecordingWriteFailure, BytesAFailedWriteKeptAreWrittenInOrderOnceThereIsRoom) {
    startRecording("later.quelmosave");
    diskCapacity = 40;
    Bytes recorded;
    for (int round = 0; round < 4; round++) {
        for (int i = 0; i < 20; i++) {
            recordKeystroke('k', false, false);
            recorded.insert(recorded.end(), {0, 'k', 0});
        }
        if (round == 2) {
            diskCapacity = -1;
        }
        flushBufferToFile();
        expectAReplayablePrefix("later.quelmosave", recorded, "round " + std::to_string(round));
    }
    EXPECT_EQ(readWholeFile("later.quelmosave").size(), 32u + recorded.size()) << "nothing is missing in the end";
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].trouble);
    EXPECT_NE(told[0].text.find("cannot be written"), std::string::npos) << told[0].text;
    EXPECT_FALSE(told[1].trouble);
}

TEST_F(RecordingWriteFailure, AGameWithoutAFilePathSaysNothing) {
    startRecording("");
    recordKeystroke('a', false, false);
    flushBufferToFile();
    EXPECT_TRUE(told.empty());
}

TEST_F(RecordingWriteFailure, TheEndOfAGameBringsTheHeadersTurnAndDepthUpToDate) {
    startRecording("end.quelmosave");
    rogue.deepestDepth = 1;
    recordKeystroke('>', false, false);
    flushBufferToFile(); // the new level's start
    rogue.deepestDepth = 2; // raised after the level started
    rogue.playerTurnNumber = 9;
    flushPendingRecording();
    const Bytes file = readWholeFile("end.quelmosave");
    EXPECT_EQ(bigEndianAt(file, 24), 2u);
    EXPECT_EQ(bigEndianAt(file, 20), 9u);
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
}

std::string messageArchiveText() {
    std::string text;
    for (const auto &entry : messageArchive) {
        text += withoutEscapes(entry) + " ";
    }
    return text;
}

// In the game the news waits for the player's acknowledgement: the keys
// pressed before the space are refused, not played.
TEST_F(RecordingWriteFailure, InTheGameThePlayerAcknowledgesTheNewsAndPlaysOn) {
    useInstantHeadlessConsole();
    passOnToTheGame = true;
    roomAfterTrouble = true;
    diskCapacity = RECORDING_HEADER_LENGTH; // the file is made; the first level's events do not fit
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("zzzzz zzzzzzzzzz", &error)) << error;
    ::testing::internal::CaptureStderr();
    const std::string recording = playQueuedInput(31);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messageArchiveText().find("cannot be written"), std::string::npos) << messageArchiveText();
    EXPECT_NE(errors.find("cannot be written"), std::string::npos) << "and on standard error: " << errors;
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].trouble);
    EXPECT_FALSE(told[1].trouble);

    const Bytes file = readWholeFile(recording);
    ASSERT_GE(file.size(), 35u);
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
    int rests = 0;
    for (size_t i = 32; i + 2 < file.size(); i++) {
        rests += file[i] == 0 && file[i + 1] == 'z' && file[i + 2] == 0;
    }
    EXPECT_EQ(rests, 10) << "the five keys before the acknowledgement were refused";
    EXPECT_EQ(bigEndianAt(file, 20), 10u);

    expectReplaysInSync(recording, 10);
}

// The news comes at whatever moment a flush fails, in the middle of an
// exploration or a rest as well. Telling it must not change the game: the
// same keys make the same game, told or not (and a replay, which writes
// nothing, is never told).
TEST_F(RecordingWriteFailure, BeingToldOfFailingWritesLeavesTheGameAsItWould) {
    int toldInAll = 0;
    // Seeds whose player outlives the monsters for well over a hundred turns.
    for (uint32_t seed : {1u, 6u, 8u}) {
        // Exploring and resting, with spaces after each command for the news
        // to be acknowledged with (a space alone does nothing).
        static const char *const commands[] = {"x", "x", "x", "Z", "s", ">", "j", "l", "z"};
        std::mt19937 generator(seed);
        std::string keys = "   "; // the first level's start may bring news too
        for (int i = 0; i < 120; i++) {
            keys += commands[generator() % (sizeof(commands) / sizeof(commands[0]))];
            keys += "   ";
        }
        Bytes games[2];
        for (int failing = 0; failing < 2; failing++) {
            useInstantHeadlessConsole();
            passOnToTheGame = true;
            failEverySecondEventWrite = failing == 1;
            eventWritesTried = 0;
            told.clear();
            std::string error;
            ASSERT_TRUE(queueHeadlessKeys(keys.c_str(), &error)) << error;
            ::testing::internal::CaptureStderr();
            const std::string recording = playQueuedInput(seed);
            ::testing::internal::GetCapturedStderr();
            failEverySecondEventWrite = false;
            if (failing == 1) {
                toldInAll += (int) told.size();
            }
            games[failing] = readWholeFile(recording);
            remove(recording.c_str());
        }
        ASSERT_GE(games[0].size(), 35u) << "seed " << seed;
        EXPECT_GT(bigEndianAt(games[0], 20), 100u) << "seed " << seed << ": the game hardly went on";
        ASSERT_GE(games[1].size(), 35u) << "seed " << seed;
        EXPECT_EQ(bigEndianAt(games[1], 28), games[1].size()) << "seed " << seed;
        // What the failing game's file holds is the untroubled game's, as far
        // as it goes (and all of it when its last writes went through).
        ASSERT_LE(games[1].size(), games[0].size()) << "seed " << seed;
        EXPECT_TRUE(std::equal(games[1].begin() + 32, games[1].end(), games[0].begin() + 32))
            << "seed " << seed << ": the news changed the game at byte "
            << (std::mismatch(games[1].begin() + 32, games[1].end(), games[0].begin() + 32).first - games[1].begin())
            << " of " << games[1].size() << " / " << games[0].size() << ", told " << told.size();

        writeWholeFile("troubled.quelmosave", games[1]);
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        ::testing::internal::CaptureStdout();
        const RecordingVerification result = verifyRecording("troubled.quelmosave");
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(result.verdict, RECORDING_IN_SYNC)
            << "seed " << seed << ": " << result.problem << " at turn " << result.divergence.turn;
        EXPECT_EQ(result.turnsReplayed, bigEndianAt(games[1], 20)) << "seed " << seed;
        remove("troubled.quelmosave");
    }
    EXPECT_GE(toldInAll, 6) << "the writes did fail, and the player heard of it";
    resetHeadlessConsole();
}

} // namespace
} // namespace recording_test
