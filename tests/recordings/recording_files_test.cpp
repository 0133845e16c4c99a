// The files around a recording: annotation lines, free file names, forbidden
// characters, and files that are not (or no longer) good recordings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "recording_support.h"
#include "recordings/playback.h"
#include "shell/game_lifecycle.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"

namespace recording_test {
namespace {

// The value nextAnnotationTurn holds once the annotation file has no further line to offer.
constexpr uint32_t NONE = (uint32_t) -1;

class RecordingAnnotations : public RecordingTest {
  protected:
    // Makes the given text the annotation file and rewinds the reader to its start. Both fields
    // need the reset: loading goes on from locationInAnnotationFile, so a second text in the same
    // test would otherwise be entered in its middle, and a leftover NONE would stand for a file
    // already used up.
    void useAnnotations(const std::string &text) {
        writeTextFile("run.txt", text);
        copyPath(annotationPathname, "run.txt", PATH_MAX_LENGTH);
        rogue.nextAnnotationTurn = 0;
        rogue.locationInAnnotationFile = 0;
    }
};

// The number before the first tab becomes the turn and the rest of the line the text, without its
// line break. Turn 12 lies ahead of turn 3, so the line is taken.
TEST_F(RecordingAnnotations, ALineOfTurnTabTextIsDueAtThatTurn) {
    useAnnotations("12\tA door creaks.\n");
    rogue.playerTurnNumber = 3;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, 12u);
    EXPECT_STREQ(rogue.nextAnnotation, "A door creaks.");
}

TEST_F(RecordingAnnotations, LinesWithoutALeadingNumberAndTabAreSkipped) {
    // Each line but the last breaks the form in its own way: no digit at the start, a tab before
    // the number, a space where the tab belongs, a minus sign. One call has to pass over all four
    // and still reach turn 20.
    useAnnotations("hello\t1\n\t5\tx\n7 no tab\n-3\tneg\n20\tthe real one\n");
    rogue.playerTurnNumber = 0;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, 20u);
    EXPECT_STREQ(rogue.nextAnnotation, "the real one");
}

TEST_F(RecordingAnnotations, TheNextIsTheFirstBeyondTheCurrentTurn) {
    // At turn 9 both 5 and 9 count as past, since a line due at the current turn is no longer
    // ahead, so a single call skips two lines and stops at 30.
    useAnnotations("5\tfive\n9\tnine\n30\tthirty");
    rogue.playerTurnNumber = 9;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, 30u);
    EXPECT_STREQ(rogue.nextAnnotation, "thirty") << "a last line without a line break keeps its text";
    // The turn has not changed, but 30 has been consumed and the file is at its end: the turn
    // becomes NONE and the old text is cleared with it.
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, NONE);
    EXPECT_STREQ(rogue.nextAnnotation, "");
    loadNextAnnotation(); // exhausted: nothing more happens
    EXPECT_EQ(rogue.nextAnnotationTurn, NONE);
}

TEST_F(RecordingAnnotations, TheFileIsReadOnWhereTheLastOneEnded) {
    useAnnotations("5\tfive\n9\tnine\n");
    rogue.playerTurnNumber = 0;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, 5u);
    // The first call stopped behind the line for turn 5. With the turn moved on to 5, the next
    // call finds 9, the first line left that lies ahead.
    rogue.playerTurnNumber = 5;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, 9u);
    EXPECT_STREQ(rogue.nextAnnotation, "nine");
}

struct EarlyTurnCase {
    uint32_t currentTurn;
    uint32_t lineTurn;
    // Whether the file's single line is accepted; if not, the search runs out and leaves NONE.
    bool taken;
};

class RecordingEarlyAnnotations : public RecordingAnnotations,
                                  public ::testing::WithParamInterface<EarlyTurnCase> {};

TEST_P(RecordingEarlyAnnotations, AtTheFirstTurnsAnEqualTurnCounts) {
    const EarlyTurnCase &row = GetParam();
    useAnnotations(std::to_string(row.lineTurn) + "\tnote\n");
    rogue.playerTurnNumber = row.currentTurn;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, row.taken ? row.lineTurn : NONE);
}

// A line is taken when its turn is later than the current one, or equal to it while the current
// turn is 0 or 1. So 1 at turn 1 is taken but 2 at turn 2 is not, and 0 at turn 1 is already past.
INSTANTIATE_TEST_SUITE_P(Turns, RecordingEarlyAnnotations,
                         ::testing::Values(EarlyTurnCase{0, 0, true}, EarlyTurnCase{1, 1, true},
                                           EarlyTurnCase{0, 1, true}, EarlyTurnCase{1, 0, false},
                                           EarlyTurnCase{2, 2, false}, EarlyTurnCase{7, 7, false},
                                           EarlyTurnCase{7, 8, true}));

TEST_F(RecordingAnnotations, UnprintableCharactersBecomeSpacesAndLongTextsAreCut) {
    useAnnotations("4\tcol\x01or\tand \xc3\xa9\r\n");
    loadNextAnnotation();
    // The control byte, the inner tab and each of the two bytes of the accented letter turn into
    // one space apiece. With the space already typed after "and" that makes three at the end; the
    // carriage return adds none.
    EXPECT_STREQ(rogue.nextAnnotation, "col or and   ");
    useAnnotations("6\t" + std::string(9000, 'w') + "\n");
    loadNextAnnotation();
    // One place of the buffer is kept for the terminating zero, so 9000 letters shrink to
    // ANNOTATION_LENGTH - 1.
    EXPECT_EQ(std::string(rogue.nextAnnotation), std::string(ANNOTATION_LENGTH - 1, 'w'));
}

TEST_F(RecordingAnnotations, AMissingFileMeansNoAnnotations) {
    copyPath(annotationPathname, "absent.txt", PATH_MAX_LENGTH);
    // Set to something other than NONE first, so that the NONE expected below can only come from
    // the call.
    rogue.nextAnnotationTurn = 0;
    loadNextAnnotation();
    EXPECT_EQ(rogue.nextAnnotationTurn, NONE);
}

TEST_F(RecordingAnnotations, PlaybackLoadsTheFirstAnnotationOfItsFile) {
    writeWholeFile("run.quelmorec", headerWithEvents(9, 50, {}));
    // Playback finds this file by the recording's name with the extension changed to .txt, so it
    // must exist before startPlayback. The junk line is skipped as in any other load.
    writeTextFile("run.txt", "junk\n12\tLook here.\n");
    startPlayback("run.quelmorec");
    EXPECT_EQ(rogue.nextAnnotationTurn, 12u);
    EXPECT_STREQ(rogue.nextAnnotation, "Look here.");
}

// The path comes back without its extension, though the extension decides which names are taken.
// Numbering starts at 2 after the bare name, and the first gap wins: with the bare name, 2 and 4
// in use, the answer is 3.
TEST(RecordingFileNames, TheFirstFreeNameSkipsExistingOnes) {
    char path[PATH_MAX_LENGTH];
    getAvailableFilePath(path, "Recording", ".quelmorec");
    EXPECT_STREQ(path, "Recording");
    writeTextFile("Recording.quelmorec", "x");
    writeTextFile("Recording 2.quelmorec", "x");
    writeTextFile("Recording 4.quelmorec", "x");
    getAvailableFilePath(path, "Recording", ".quelmorec");
    EXPECT_STREQ(path, "Recording 3");
    getAvailableFilePath(path, "Recording", ".quelmosave");
    EXPECT_STREQ(path, "Recording") << "only names with the same extension count";
    remove("Recording.quelmorec");
    remove("Recording 2.quelmorec");
    remove("Recording 4.quelmorec");
}

TEST(RecordingFileNames, ANameTooLongToNumberStillEnds) {
    // Leaves so little room below PATH_MAX_LENGTH that numbering cannot go on for long. As the
    // plain name is taken, the function has to try numbers; the test asks that it returns and that
    // the result still begins with the base.
    const std::string base(PATH_MAX_LENGTH - 12, 'n');
    writeTextFile(base + ".x", "x");
    char path[PATH_MAX_LENGTH];
    getAvailableFilePath(path, base.c_str(), ".x");
    EXPECT_EQ(std::string(path).rfind(base, 0), 0u);
    remove((base + ".x").c_str());
}

TEST(RecordingFileNames, SlashBackslashAndColonAreForbidden) {
    for (char c : {'/', '\\', ':'}) {
        EXPECT_TRUE(characterForbiddenInFilename(c)) << c;
    }
    for (char c : {'a', ' ', '.', '-', '_', '7', '*'}) {
        EXPECT_FALSE(characterForbiddenInFilename(c)) << c;
    }
}

// Files that cannot be played: the game refuses them at once; the header
// reader names the reason.
struct BadFileCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    Bytes contents;
    bool gameRefusesIt;      // initRecording ends the game
    const char *problemText; // part of readRecordingHeader's reason
};

// The version text at the front stays intact, so the size alone is what is wrong.
Bytes shortHeader() {
    Bytes bytes = headerWithEvents(1, 1, {});
    bytes.resize(20);
    return bytes;
}

Bytes wrongVersion() {
    Bytes bytes = headerWithEvents(1, 1, {0, 'h', 0});
    // Five characters are copied without a terminator; the zero already in the header still ends
    // the text, which therefore reads as a complete but different version.
    memcpy(bytes.data(), "1.7.4", 5);
    return bytes;
}

Bytes versionWithoutItsZero() {
    Bytes bytes = headerWithEvents(1, 1, {});
    // The sixth character lands on the zero that ended the version text. A comparison of the first
    // five characters alone would accept this file.
    memcpy(bytes.data(), "1.7.5x", 6);
    return bytes;
}

class RecordingBadFiles : public RecordingTest, public ::testing::WithParamInterface<BadFileCase> {};

// The same file goes through two readers: readRecordingHeader must always name a problem, while
// startPlayback may still begin the game, as gameRefusesIt says. A game that does begin is then
// read until its first error event.
TEST_P(RecordingBadFiles, AreRefusedWithAReason) {
    const BadFileCase &row = GetParam();
    writeWholeFile("bad.quelmorec", row.contents);
    RecordingHeader header;
    char problem[200];
    EXPECT_FALSE(readRecordingHeader("bad.quelmorec", &header, problem, sizeof(problem)));
    EXPECT_NE(std::string(problem).find(row.problemText), std::string::npos) << problem;

    startPlayback("bad.quelmorec");
    EXPECT_EQ(rogue.gameEnded, row.gameRefusesIt);
    // Whatever happens, reading stays inside the file and ends.
    for (int i = 0; i < 20 && !rogue.gameEnded; i++) {
        InputEvent event;
        recallEvent(&event);
        // An error event ends the loop by way of gameEnded; the limit of 20 keeps the test finite
        // if none comes.
        rogue.gameEnded = rogue.gameEnded || event.eventType == EVENT_ERROR;
    }
    EXPECT_LE((int64_t) recordingLocation, (int64_t) row.contents.size());
}

// The random bytes number 33, one more than a header, so they pass the size check and fail on the
// version. In the last case the length field says 1: the header reader objects, but the game
// starts and soon runs out of events.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordingBadFiles,
    ::testing::Values(
        BadFileCase{"Empty", {}, true, "shorter than the 32-byte header"},
        BadFileCase{"ShortHeader", shortHeader(), true, "has 20 bytes"},
        BadFileCase{"WrongVersion", wrongVersion(), true, "version text reads \"1.7.4\""},
        BadFileCase{"VersionWithoutItsZero", versionWithoutItsZero(), true, "1.7.5x"},
        BadFileCase{"RandomBytes", Bytes{0x9c, 0x00, 0xff, 0x13, 0x37, 0x42, 0x88, 0x01, 0x02, 0x03, 0x04, 0x05,
                                         0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11,
                                         0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a},
                    true, "version text"},
        BadFileCase{"LengthShorterThanTheHeader", headerWithEvents(1, 1, {0, 'h', 0}, 1), false,
                    "shorter than itself"}),
    [](const ::testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.name); });

TEST_F(RecordingTest, ALengthFieldBeyondTheFileIsBelievedOnlyAsFarAsTheFile) {
    // The file holds 32 header bytes and two events of three bytes each, 38 in all, against a
    // promised 100000. The header keeps the promise as written, while playback takes the smaller
    // number as its end.
    writeWholeFile("long.quelmorec", headerWithEvents(1, 1, {0, 'h', 0, 0, 'j', 0}, 100000));
    RecordingHeader header;
    char problem[200];
    EXPECT_TRUE(readRecordingHeader("long.quelmorec", &header, problem, sizeof(problem)))
        << "no reason to refuse it: the replay says how far it got";
    EXPECT_EQ(header.length, 100000u);
    EXPECT_EQ(header.fileSize, 38);
    startPlayback("long.quelmorec");
    EXPECT_FALSE(rogue.gameEnded);
    EXPECT_EQ(lengthOfPlaybackFile, 38);
    InputEvent event;
    recallEvent(&event);
    EXPECT_EQ(event.param1, 'h');
    recallEvent(&event);
    EXPECT_EQ(event.param1, 'j');
    ::testing::internal::CaptureStdout();
    // Both events are used up, so this read yields an error event and leaves the position at 38
    // instead of moving on towards 100000.
    recallEvent(&event);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(event.eventType, EVENT_ERROR);
    EXPECT_EQ(recordingLocation, 38u);
}

TEST_F(RecordingTest, EventsBeyondTheLengthFieldAreNotPlayed) {
    // A length of 35 covers the header and the first event only. The bytes of 'j' are in the file
    // but lie past that end, so the second read fails as if they were absent.
    writeWholeFile("cut.quelmorec", headerWithEvents(1, 1, {0, 'h', 0, 0, 'j', 0}, 35));
    startPlayback("cut.quelmorec");
    InputEvent event;
    recallEvent(&event);
    EXPECT_EQ(event.param1, 'h');
    ::testing::internal::CaptureStdout();
    recallEvent(&event);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(event.eventType, EVENT_ERROR);
}

TEST_F(RecordingTest, ATruncatedEventReadsTheEndMarkerForItsMissingBytes) {
    // A mouse event with its kind and first coordinate but no second: the file ends at byte 34.
    // The missing byte is answered with the end marker and the position does not move past 34.
    writeWholeFile("trunc.quelmorec", headerWithEvents(1, 1, {1, 40}));
    startPlayback("trunc.quelmorec");
    InputEvent event;
    recallEvent(&event);
    EXPECT_EQ(event.eventType, EVENT_MOUSE_UP);
    EXPECT_EQ(event.param1, 40);
    EXPECT_EQ(event.param2, RECORDING_END_OF_FILE);
    EXPECT_EQ(recordingLocation, 34u);
}

// Anything but a regular file is refused before it is read: a named pipe
// would wait for a writer, a directory reads as no bytes at all.
TEST_F(RecordingTest, PlaybackRefusesWhatIsNotARegularFileForWhatItIs) {
    mkdir("folder.quelmorec", 0755);
    ASSERT_EQ(mkfifo("pipe.quelmorec", 0644), 0);
    const struct {
        const char *path;
        const char *refusal;
    } rows[] = {
        {"folder.quelmorec", "This is a directory, not a recording."},
        {"pipe.quelmorec", "This is a named pipe, not a recording."},
        {"/dev/null", "This is a device, not a recording."},
    };
    for (const auto &row : rows) {
        ::testing::internal::CaptureStderr();
        startPlayback(row.path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(rogue.gameEnded) << row.path;
        EXPECT_STREQ(playbackRefusalReason, row.refusal);
        EXPECT_EQ(lengthOfPlaybackFile, 0) << row.path << ": nothing of it is played";
    }
    // An annotation file that is a named pipe is no annotation file.
    writeWholeFile("noted.quelmorec", headerWithEvents(9, 50, {}));
    // Takes the very name playback derives for the annotations. Opening it for reading would hang
    // the test; passing it over leaves the game running, because annotations are optional.
    ASSERT_EQ(mkfifo("noted.txt", 0644), 0);
    startPlayback("noted.quelmorec");
    EXPECT_FALSE(rogue.gameEnded);
    EXPECT_EQ(rogue.nextAnnotationTurn, (uint32_t) -1);
    remove("noted.txt");
    remove("pipe.quelmorec");
    rmdir("folder.quelmorec");
}

// Each round puts 3000 junk bytes behind a valid header, so the file is accepted and the mismatch
// has to be found by the replay's own random number check.
TEST_F(RecordingTest, RandomBytesAfterAGoodHeaderAreOutOfSyncAtOnce) {
    uint32_t state = 2463534242u;
    for (int file = 0; file < 5; file++) {
        Bytes junk;
        for (int i = 0; i < 3000; i++) {
            // A xorshift generator with a fixed nonzero start, so every run of the test meets the
            // same junk.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            junk.push_back((uint8_t) state);
        }
        // The replay first expects a check, which starts with this kind byte. Any other value
        // there makes the mismatch certain, whatever byte follows.
        if (junk[0] == RNG_CHECK) {
            junk[0] = 0x55; // no lucky first check
        }
        writeWholeFile("junk.quelmorec", headerWithEvents(1000 + file, 500, junk));
        ::testing::internal::CaptureStdout();
        const RecordingVerification result = verifyRecording("junk.quelmorec");
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(result.verdict, RECORDING_OUT_OF_SYNC) << "file " << file;
        EXPECT_TRUE(result.divergence.found);
        EXPECT_EQ(result.divergence.turn, 0u) << "the level start's check already disagrees";
        // The check fails while the first level is being set up, before the replay has asked for
        // any input.
        EXPECT_EQ(result.eventsReplayed, 0u);
    }
}

} // namespace
} // namespace recording_test
