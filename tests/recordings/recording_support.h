// Small helpers for the recording tests: reading and writing whole files,
// big-endian fields, a header made by hand, a fixture that starts each test
// from a clean stream on the headless console, and whole games played in
// process and replayed (recording_support.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"

namespace recording_test {

using testfiles::Bytes;
using testfiles::bigEndianAt;
using testfiles::readWholeFile;
using testfiles::writeTextFile;
using testfiles::writeWholeFile;

inline void putBigEndian(Bytes *bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; i++) {
        (*bytes)[offset + i] = (uint8_t) (value >> (24 - 8 * i));
    }
}

// A 32-byte header of version "1.7.5" with the given fields; the length field
// is the header plus `events` unless `length` says otherwise.
inline Bytes headerWithEvents(uint32_t seed, uint32_t turns, const Bytes &events, int64_t length = -1) {
    Bytes bytes(RECORDING_HEADER_LENGTH, 0);
    memcpy(bytes.data(), "1.7.5", 5);
    putBigEndian(&bytes, 16, seed);
    putBigEndian(&bytes, 20, turns);
    putBigEndian(&bytes, 24, 1);
    putBigEndian(&bytes, 28, length >= 0 ? (uint32_t) length : (uint32_t) (RECORDING_HEADER_LENGTH + events.size()));
    for (uint8_t byte : events) {
        bytes.push_back(byte);
    }
    return bytes;
}

// The headless console afresh, its pauses over at once; the game's input is
// queued after this.
void useInstantHeadlessConsole();

// A new game of `seed` played in process through the junction until the
// queued input runs out and the window closes; the path of its recording.
std::string playQueuedInput(uint32_t seed);

// The same, on the instant headless console with `keys` queued.
std::string playKeys(uint32_t seed, const std::string &keys);

// The keys a recording holds, in order, one byte each as recorded.
std::string recordedKeys(const Bytes &file);

// `count` keys drawn evenly from `keys` by a generator of the seed, as key text.
std::string randomKeysFrom(std::span<const char *const> keys, uint32_t seed, int count);

// Replays `recording` on a fresh headless console, expects it in sync to
// `turns` (`context` leads any failure), then removes it.
void expectReplaysInSync(const std::string &recording, uint32_t turns, const std::string &context = "");

// Each test starts from an empty stream, out of playback, on the headless console.
class RecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
        currentFilePath[0] = '\0';
        annotationPathname[0] = '\0';
        locationInRecordingBuffer = 0;
        recordingLocation = 0;
        positionInPlaybackFile = 0;
        lengthOfPlaybackFile = 0;
    }
    void TearDown() override {
        memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
        locationInRecordingBuffer = 0;
        resetHeadlessConsole();
    }

    // Starts recording into `path` as a new game does.
    void startRecording(const char *path, uint32_t seed = 1234) {
        copyPath(currentFilePath, path, PATH_MAX_LENGTH);
        rogue.isPlayback = false;
        rogue.seed = seed;
        initRecording();
    }

    // Opens `path` for playback as the viewer does (header read, streams seeded).
    void startPlayback(const char *path) {
        ASSERT_TRUE(openFile(path)) << path;
        rogue.isPlayback = true;
        rogue.gameEnded = false;
        initRecording();
    }

    // The bytes still in the buffer.
    static Bytes buffered() {
        return Bytes(inputRecordBuffer, inputRecordBuffer + locationInRecordingBuffer);
    }
};

} // namespace recording_test
