// The recording stream byte for byte: the header of a new file, the encoding
// of keys and clicks, the checks, the saved-game marker, the buffer that never
// overflows, and reading it all back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/random.h"
#include "recording_support.h"
#include "recordings/recording.h"
#include "shell/game_state.h"

namespace recording_test {
namespace {

// Pins the stream down from both sides: events are recorded and their raw bytes compared, or a
// hand-made file is played back. Recorded events gather in a memory buffer, which buffered()
// shows, and flushBufferToFile moves them to the file and rewrites the 32-byte header. In
// playback, startPlayback takes the seed, turn count and length from that header; recallEvent then
// reads input events and RNGCheck reads checks. The two directions share rogue and
// recordingLocation, so a test that reads back its own recording must flush before startPlayback.
// Check values come from the random generator, so they can be predicted by seeding it first.
TEST_F(RecordingTest, NewFileIsAHeaderWithLengthOneThenTheTrueLength) {
    rogue.playerTurnNumber = 0;
    rogue.deepestDepth = 1;
    startRecording("fresh.quelmosave", 0xA1B2C3D4u);
    Bytes file = readWholeFile("fresh.quelmosave");
    ASSERT_EQ(file.size(), 32u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), std::string("1.7.5\0", 6));
    // Starts at the string's terminator, so the rest of the 16-byte version field must be zero up
    // to the seed at byte 16.
    for (int i = 5; i < 16; i++) {
        EXPECT_EQ(file[i], 0) << "version padding at " << i;
    }
    EXPECT_EQ(bigEndianAt(file, 16), 0xA1B2C3D4u);
    EXPECT_EQ(bigEndianAt(file, 20), 0u);
    EXPECT_EQ(bigEndianAt(file, 24), 1u);
    EXPECT_EQ(bigEndianAt(file, 28), 1u) << "the first header carries the length 1";
    EXPECT_EQ(lengthOfPlaybackFile, 32);

    // A key takes three bytes and a click four, so the file grows to 32 + 3 + 4 = 39. Turn and
    // depth change before the flush because the flush is what copies them into the header.
    recordKeystroke('a', false, false);
    recordMouseClick(10, 5, true, false);
    rogue.playerTurnNumber = 17;
    rogue.deepestDepth = 3;
    flushBufferToFile();
    file = readWholeFile("fresh.quelmosave");
    ASSERT_EQ(file.size(), 39u);
    EXPECT_EQ(bigEndianAt(file, 28), 39u) << "after a flush the length field is the file's size";
    EXPECT_EQ(bigEndianAt(file, 20), 17u);
    EXPECT_EQ(bigEndianAt(file, 24), 3u);
    EXPECT_EQ(locationInRecordingBuffer, 0);
}

// The old file is longer than a header, so anything short of truncating it would leave stale bytes
// after byte 32 and a size of 500.
TEST_F(RecordingTest, StartingOverReplacesAnOldFile) {
    writeTextFile("old.quelmosave", std::string(500, 'x'));
    startRecording("old.quelmosave");
    EXPECT_EQ(readWholeFile("old.quelmosave").size(), 32u);
}

// One row of the table: the name becomes the test's suffix, the event is what gets recorded and
// later expected back, and the bytes are its exact form in the stream.
struct EncodingCase {
    const char *name;
    InputEvent event;
    Bytes bytes;
};

class RecordingEncoding : public RecordingTest, public ::testing::WithParamInterface<EncodingCase> {};

// The buffer is compared before the flush, since flushing empties it. The final location shows
// that reading consumed exactly the event: a key ends at 32 + 3 = 35, a click at 32 + 4 = 36.
TEST_P(RecordingEncoding, WritesTheDesignedBytesAndReadsTheEventBack) {
    const EncodingCase &row = GetParam();
    startRecording("enc.quelmosave");
    recordEvent(&row.event);
    EXPECT_EQ(buffered(), row.bytes);
    flushBufferToFile();

    startPlayback("enc.quelmosave");
    InputEvent back;
    recallEvent(&back);
    EXPECT_EQ(back.eventType, row.event.eventType);
    EXPECT_EQ(back.param1, row.event.param1);
    EXPECT_EQ(back.param2, row.event.param2);
    EXPECT_EQ(back.controlKey, row.event.controlKey);
    EXPECT_EQ(back.shiftKey, row.event.shiftKey);
    EXPECT_EQ(recordingLocation, 32u + row.bytes.size());
}

// Keys are kind 0, code, modifiers; clicks are kind, x, y, modifiers. Control adds 2 and shift 4,
// so both give 6. Keys in the compression table get a code from 128 up instead of their own value:
// '7' is character 55 but is written as 144, while 'a' stays 97.
INSTANTIATE_TEST_SUITE_P(
    Events, RecordingEncoding,
    ::testing::Values(
        EncodingCase{"Seven", {EVENT_KEY, '7', 0, false, false}, {0, 144, 0}},
        EncodingCase{"ShiftUp", {EVENT_KEY, KEY_UP, 0, false, true}, {0, 128, 4}},
        EncodingCase{"ControlClick", {EVENT_MOUSE_UP, 10, 5, true, false}, {1, 10, 5, 2}},
        EncodingCase{"LowerCaseA", {EVENT_KEY, 'a', 0, false, false}, {0, 97, 0}},
        EncodingCase{"ControlShiftTab", {EVENT_KEY, KEY_TAB, 0, true, true}, {0, 136, 6}},
        EncodingCase{"Escape", {EVENT_KEY, KEY_ESCAPE, 0, false, false}, {0, 132, 0}},
        EncodingCase{"RightClick", {EVENT_RIGHT_MOUSE_UP, 99, 33, false, true}, {4, 99, 33, 4}},
        EncodingCase{"HighLatin1", {EVENT_KEY, 233, 0, false, false}, {0, 233, 0}}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

// Compression must be reversible for whatever it accepts, or a replay would be given a different
// key than the player pressed. The named keys must land in the table's range of 128 to 146; the
// other accepted codes are checked by the round trip alone.
TEST(RecordingKeys, EveryWritableKeyReadsBackAsItself) {
    const int32_t specials[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ESCAPE, KEY_RETURN,
                                KEY_ENTER, KEY_DELETE, KEY_TAB};
    for (int32_t key : specials) {
        const int16_t byte = compressKeystroke(key);
        ASSERT_GE(byte, 128) << key;
        ASSERT_LE(byte, 146) << key;
        EXPECT_EQ(uncompressKeystroke((uint8_t) byte), key);
    }
    int writable = 0;
    // A negative result means refused and is skipped here, so the final count is what catches a
    // code refused by mistake.
    for (int32_t key = 0; key < 256; key++) {
        const int16_t byte = compressKeystroke(key);
        if (byte >= 0) {
            writable++;
            EXPECT_EQ(uncompressKeystroke((uint8_t) byte), key) << key;
        }
    }
    // Bytes 128-146 read back as the table's keys, so those 19 codes alone are refused.
    EXPECT_EQ(writable, 256 - 19);
}

// Refusal is the result -1, for codes that fit no byte and for codes that would be mistaken for a
// table key. 147 is the first code past the table and is written as itself.
TEST(RecordingKeys, KeysThatCannotBeWrittenAreRefused) {
    EXPECT_EQ(compressKeystroke(0xF704), -1);  // beyond the table
    EXPECT_EQ(compressKeystroke(300), -1);
    EXPECT_EQ(compressKeystroke(-5), -1);
    EXPECT_EQ(compressKeystroke(130), -1) << "130 would read back as the down arrow";
    EXPECT_EQ(compressKeystroke(147), 147);
}

// 140 fits a byte but lies inside the table's range, so it is refused like the special key that is
// too large. Neither may leave a kind byte or a modifier byte behind, since a partial event would
// shift the reading of what follows.
TEST_F(RecordingTest, AKeyThatCannotBeWrittenIsNotRecordedAtAll) {
    startRecording("k.quelmosave");
    recordKeystroke(0xF710, true, true);
    recordKeystroke(140, false, false);
    EXPECT_TRUE(buffered().empty());
    EXPECT_EQ(recordingLocation, 0u);
}

TEST_F(RecordingTest, NothingIsRecordedDuringPlayback) {
    startRecording("p.quelmosave");
    // Set after startRecording so that the file and its header exist; the unchanged size of 32
    // then shows that the flush wrote no events either.
    rogue.isPlayback = true;
    recordKeystroke('z', false, false);
    recordMouseClick(3, 4, false, false);
    recordKeystrokeSequence("hello");
    flushBufferToFile();
    EXPECT_TRUE(buffered().empty());
    EXPECT_EQ(readWholeFile("p.quelmosave").size(), 32u);
}

TEST_F(RecordingTest, KeystrokeSequenceIsOneKeyPerCharacter) {
    startRecording("s.quelmosave");
    recordKeystrokeSequence("Ab1\r");
    // The '1' and the carriage return are table keys, written as 138 and 133, while the letters
    // keep their character codes. Each key carries a modifier byte of 0.
    EXPECT_EQ(buffered(), (Bytes{0, 'A', 0, 0, 'b', 0, 0, 138, 0, 0, 133, 0}));
}

TEST(RecordingNumbers, BigEndianInTheGivenSize) {
    uint8_t out[4] = {};
    numberToString(0x01020304u, 4, out);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 3, 4}));
    numberToString(7, 2, out);
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 7}));
}

TEST(RecordingNumbers, ANumberTooLargeSaysSoAndKeepsItsLowBytes) {
    uint8_t out[2] = {};
    ::testing::internal::CaptureStdout();
    // 0x12345 is 74565, above the 65535 that two bytes can hold. The top digit is dropped and
    // 0x23, 0x45 remain.
    numberToString(0x12345, 2, out);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "\nError: the number 74565 does not fit in 2 bytes.");
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0x23, 0x45}));
}

TEST_F(RecordingTest, ACheckWritesSixAndTheDrawnByte) {
    startRecording("c.quelmosave");
    seedRandomGenerator(42);
    const uint32_t expected = (uint32_t) rand_range(0, 255);
    // Seeding again rewinds the generator, so the check draws the same first value as the
    // prediction above. Without it the check would write the second draw. The cosmetic stream is
    // then selected to show that a check puts the caller's selection back.
    seedRandomGenerator(42);
    rogue.currentRNG = RNG_COSMETIC;
    RNGCheck();
    EXPECT_EQ(buffered(), (Bytes{6, (uint8_t) expected}));
    EXPECT_EQ(rogue.currentRNG, RNG_COSMETIC) << "the selected stream is restored";
}

TEST_F(RecordingTest, ACheckThatFindsAThousandBytesFlushesAfterWritingItself) {
    startRecording("f.quelmosave");
    for (int i = 0; i < 333; i++) {
        recordKeystroke('h', false, false); // 999 bytes
    }
    EXPECT_EQ(readWholeFile("f.quelmosave").size(), 32u) << "keys alone do not flush below the buffer's size";
    // The check adds its two bytes to the 999 waiting and then flushes all 1001, so its kind byte
    // is at 32 + 999 and the length field says 32 + 1001 = 1033.
    RNGCheck();
    EXPECT_EQ(locationInRecordingBuffer, 0);
    const Bytes file = readWholeFile("f.quelmosave");
    ASSERT_EQ(file.size(), 32u + 1001u);
    EXPECT_EQ(file[32 + 999], 6);
    EXPECT_EQ(bigEndianAt(file, 28), 1033u);
}

TEST_F(RecordingTest, ALongSeriesOfKeysWithoutChecksNeverOverrunsTheBuffer) {
    startRecording("long.quelmosave");
    // Naming an item many times takes no turn: keys pile up with no check.
    Bytes expected;
    // 5000 keys make 15000 bytes. The bound is tested after each one, because an overrun could be
    // hidden by a later flush that resets the position.
    for (int i = 0; i < 5000; i++) {
        const int32_t key = 'a' + i % 26;
        recordKeystroke(key, false, false);
        expected.insert(expected.end(), {0, (uint8_t) key, 0});
        ASSERT_LE(locationInRecordingBuffer, INPUT_RECORD_BUFFER);
    }
    for (int i = 0; i < 300; i++) {
        recordMouseClick((int16_t) i, (int16_t) (i / 3), i % 2 == 0, false);
        // A coordinate keeps its low byte: 256 is written as 0 and 299 as 43.
        expected.insert(expected.end(), {1, (uint8_t) i, (uint8_t) (i / 3), (uint8_t) (i % 2 == 0 ? 2 : 0)});
        ASSERT_LE(locationInRecordingBuffer, INPUT_RECORD_BUFFER);
    }
    flushBufferToFile();
    const Bytes file = readWholeFile("long.quelmosave");
    ASSERT_EQ(file.size(), 32u + expected.size());
    EXPECT_EQ(Bytes(file.begin() + 32, file.end()), expected);
    EXPECT_EQ(bigEndianAt(file, 28), file.size());
}

// The marker has no parameters, so its kind byte is the whole event. recallEvent does not return
// it: the first event handed back is the key recorded after it.
TEST_F(RecordingTest, TheSavedGameMarkerIsOneByteAndPlaybackReadsOnPastIt) {
    startRecording("m.quelmosave");
    const InputEvent marker{SAVED_GAME_LOADED, 0, 0, false, false};
    recordEvent(&marker);
    EXPECT_EQ(buffered(), (Bytes{7}));
    recordKeystroke('s', false, false);
    flushBufferToFile();

    startPlayback("m.quelmosave");
    InputEvent back;
    recallEvent(&back);
    EXPECT_EQ(back.eventType, EVENT_KEY);
    EXPECT_EQ(back.param1, 's');
    EXPECT_FALSE(rogue.playbackOutOfSync);
}

TEST_F(RecordingTest, PlaybackReadsTheHeaderAndSeedsTheStreams) {
    writeWholeFile("h.quelmorec", headerWithEvents(987654, 321, {0, 'z', 0}));
    startPlayback("h.quelmorec");
    EXPECT_FALSE(rogue.gameEnded);
    EXPECT_EQ(rogue.seed, 987654u);
    EXPECT_EQ(previousGameSeed, 987654u);
    EXPECT_EQ(rogue.playbackTurnsTotal, 321);
    EXPECT_EQ(maxLevelChanges, 1);
    EXPECT_EQ(lengthOfPlaybackFile, 35);
    EXPECT_EQ(recordingLocation, 32u);
    EXPECT_EQ(rogue.playbackDelayPerTurn, 50);
    EXPECT_EQ(rogue.nextAnnotationTurn, (uint32_t) -1) << "no annotation file";
    // The draw must equal the first one after seeding with the header's seed, which also means
    // that startPlayback leaves the stream unused after seeding it.
    const uint32_t drawn = (uint32_t) rand_range(0, 1000000);
    seedRandomGenerator(987654);
    EXPECT_EQ(drawn, (uint32_t) rand_range(0, 1000000));
}

TEST_F(RecordingTest, RecallGivesTheEndMarkerPastTheLengthWithoutReading) {
    writeWholeFile("e.quelmorec", headerWithEvents(5, 1, {0, 'k', 0}));
    startPlayback("e.quelmorec");
    // Zero is an ordinary byte of a key event, so it cannot stand for the end; the end has a
    // marker of its own.
    EXPECT_EQ(recallChar(), 0);
    EXPECT_EQ(recallChar(), 'k');
    EXPECT_EQ(recallChar(), 0);
    EXPECT_EQ(recordingLocation, 35u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(recallChar(), RECORDING_END_OF_FILE);
        EXPECT_EQ(recordingLocation, 35u) << "nothing is consumed past the end";
    }
}

// 2500 keys make 7500 bytes, so an event's three bytes may fall across two fills of the buffer.
// Letter, control and shift repeat with periods 26, 3 and 5, which coincide again only after 390
// events, so a lost or repeated event shows up at once.
TEST_F(RecordingTest, ReadingCrossesBufferFillsIntact) {
    startRecording("x.quelmosave");
    for (int i = 0; i < 2500; i++) {
        recordKeystroke('a' + i % 26, i % 3 == 0, i % 5 == 0);
    }
    flushBufferToFile();
    startPlayback("x.quelmosave");
    for (int i = 0; i < 2500; i++) {
        InputEvent back;
        recallEvent(&back);
        ASSERT_EQ(back.eventType, EVENT_KEY) << i;
        ASSERT_EQ(back.param1, 'a' + i % 26) << i;
        ASSERT_EQ(back.controlKey, i % 3 == 0) << i;
        ASSERT_EQ(back.shiftKey, i % 5 == 0) << i;
    }
    EXPECT_EQ((int32_t) recordingLocation, lengthOfPlaybackFile);
}

// The value is drawn with the seed that goes into the header. startPlayback seeds the generator
// again, so the check's own draw repeats it.
TEST_F(RecordingTest, AMatchingCheckPassesSilently) {
    seedRandomGenerator(77);
    const uint8_t value = (uint8_t) rand_range(0, 255);
    writeWholeFile("ok.quelmorec", headerWithEvents(77, 1, {6, value}));
    startPlayback("ok.quelmorec");
    ::testing::internal::CaptureStdout();
    RNGCheck();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(rogue.playbackOutOfSync);
    EXPECT_FALSE(playbackDivergence.found);
}

TEST_F(RecordingTest, ADifferingCheckIsReportedOnceAndPanicsOnlyWhenInSync) {
    // Both values are drawn in the order in which the two checks will draw them. XOR with 0x55
    // turns each into a different byte, whatever was drawn.
    seedRandomGenerator(77);
    const uint8_t first = (uint8_t) rand_range(0, 255);
    const uint8_t second = (uint8_t) rand_range(0, 255);
    writeWholeFile("bad.quelmorec",
                   headerWithEvents(77, 2, {6, (uint8_t) (first ^ 0x55), 6, (uint8_t) (second ^ 0x55)}));
    startPlayback("bad.quelmorec");
    rogue.playerTurnNumber = 12;

    ::testing::internal::CaptureStdout();
    RNGCheck();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("\nExpected RNG output of " + std::to_string(first ^ 0x55) + "; got "
                           + std::to_string(first) + "."),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Playback panic at location 33!"), std::string::npos) << printed;
    EXPECT_TRUE(rogue.playbackOutOfSync);
    ASSERT_TRUE(playbackDivergence.found);
    EXPECT_EQ(playbackDivergence.what, DIVERGENCE_CHECK_VALUE);
    EXPECT_EQ(playbackDivergence.turn, 12u);
    EXPECT_EQ(playbackDivergence.expected, first ^ 0x55);
    EXPECT_EQ(playbackDivergence.actual, first);
    // The header ends at 32, where the check's kind byte lies, so 33 is the position of the value
    // that differed.
    EXPECT_EQ(playbackDivergence.location, 33u);

    // The panic may have ended the game, so the flag is cleared before the second check. The new
    // turn number tells a kept first divergence from an overwritten one.
    rogue.gameEnded = false;
    rogue.playerTurnNumber = 13;
    ::testing::internal::CaptureStdout();
    RNGCheck();
    printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Expected RNG output of"), std::string::npos) << "each mismatch is printed";
    EXPECT_EQ(printed.find("Playback panic"), std::string::npos) << "already out of sync: no second panic";
    EXPECT_EQ(playbackDivergence.turn, 12u) << "the first divergence is the one kept";
}

// RNGCheck finds kind 0 where it needs kind 6. No check value was recorded there, so expected is
// -1 and the kind that was found is reported instead.
TEST_F(RecordingTest, AKeyWhereACheckIsDueIsAMismatchOfKind) {
    writeWholeFile("kind.quelmorec", headerWithEvents(3, 1, {0, 'h', 0}));
    startPlayback("kind.quelmorec");
    ::testing::internal::CaptureStdout();
    RNGCheck();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(rogue.playbackOutOfSync);
    ASSERT_TRUE(playbackDivergence.found);
    EXPECT_EQ(playbackDivergence.what, DIVERGENCE_CHECK_MISSING);
    EXPECT_EQ(playbackDivergence.recordedKind, EVENT_KEY);
    EXPECT_EQ(playbackDivergence.expected, -1);
}

TEST_F(RecordingTest, AnUnknownKindIsReportedAndPanics) {
    writeWholeFile("u.quelmorec", headerWithEvents(3, 1, {0, 'h', 0, 42, 0, 'j', 0}));
    startPlayback("u.quelmorec");
    InputEvent back;
    recallEvent(&back);
    EXPECT_EQ(back.param1, 'h');
    ::testing::internal::CaptureStdout();
    recallEvent(&back);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Unrecognized event type in playback: event ID 42"), std::string::npos) << printed;
    EXPECT_TRUE(rogue.playbackOutOfSync);
    EXPECT_EQ(playbackDivergence.what, DIVERGENCE_UNKNOWN_EVENT);
    EXPECT_EQ(playbackDivergence.recordedKind, 42);
    // The first key fills bytes 32 to 34, so 35 is the position of the unknown kind byte itself.
    EXPECT_EQ(playbackDivergence.location, 35u);
}

// Kind 6 is known but is not input, so recallEvent reports it apart from unknown kinds, at the
// position of its kind byte.
TEST_F(RecordingTest, ACheckWhereAnInputEventIsDueIsNamedSo) {
    writeWholeFile("c.quelmorec", headerWithEvents(3, 1, {6, 10, 0, 'h', 0}));
    startPlayback("c.quelmorec");
    InputEvent back;
    ::testing::internal::CaptureStdout();
    recallEvent(&back);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(playbackDivergence.found);
    EXPECT_EQ(playbackDivergence.what, DIVERGENCE_CHECK_UNEXPECTED);
    EXPECT_EQ(playbackDivergence.location, 32u);
}

// An unknown event has no known length, so just its kind byte is passed over; the bytes 0, 'j', 0
// after it then read as a normal key.
TEST_F(RecordingTest, AnUnknownKindWhileOutOfSyncReadsOnToTheNextEvent) {
    writeWholeFile("u2.quelmorec", headerWithEvents(3, 1, {42, 0, 'j', 0}));
    startPlayback("u2.quelmorec");
    rogue.playbackOutOfSync = true;
    // Out of sync, the report waits for the viewer's acknowledgement.
    queueHeadlessEvent(InputEvent{EVENT_KEY, ' ', 0, false, false});
    ::testing::internal::CaptureStdout();
    InputEvent back;
    recallEvent(&back);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("event ID 42"), std::string::npos);
    EXPECT_EQ(printed.find("Playback panic"), std::string::npos) << "no second panic";
    if (!rogue.gameEnded) {
        EXPECT_EQ(back.eventType, EVENT_KEY);
        EXPECT_EQ(back.param1, 'j');
    } else {
        EXPECT_EQ(back.eventType, EVENT_ERROR) << "a viewer who closed the window ends the reading";
    }
}

// The second and third reads find no event left. Both must return, with the location still at 32 +
// 3 = 35.
TEST_F(RecordingTest, ReadingPastTheEndStopsWithAnErrorEventInsteadOfLooping) {
    writeWholeFile("end.quelmorec", headerWithEvents(3, 1, {0, 'h', 0}));
    startPlayback("end.quelmorec");
    InputEvent back;
    recallEvent(&back);
    rogue.playbackOutOfSync = true; // even when the panic has already happened
    ::testing::internal::CaptureStdout();
    recallEvent(&back);
    recallEvent(&back);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(back.eventType, EVENT_ERROR);
    EXPECT_EQ(recordingLocation, 35u);
}

// Unlike a plain flush, this leaves the file alone when the buffer is empty: the length field
// still holds the 1 written at the start, so not even the header was rewritten.
TEST_F(RecordingTest, FlushingWhatIsPendingWritesOnlyWhenThereIsSomething) {
    startRecording("pend.quelmosave");
    flushPendingRecording();
    EXPECT_EQ(readWholeFile("pend.quelmosave").size(), 32u);
    EXPECT_EQ(bigEndianAt(readWholeFile("pend.quelmosave"), 28), 1u) << "an empty buffer writes nothing";
    recordKeystroke('l', false, false);
    flushPendingRecording();
    EXPECT_EQ(readWholeFile("pend.quelmosave").size(), 35u);
    // A file moved away after its last flush is not brought back.
    rename("pend.quelmosave", "kept.quelmorec");
    flushPendingRecording();
    EXPECT_FALSE(fileExists("pend.quelmosave"));
}

} // namespace
} // namespace recording_test
