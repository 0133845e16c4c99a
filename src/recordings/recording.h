// The recording stream: events appended to a buffer and flushed to the game's
// file, read back during playback, random-number checks and the file header.
// The file on disk always holds a replayable prefix of the running game: a
// 32-byte header (version, seed, turns, deepest depth, length) and events of
// 1 to 4 bytes. The annotation file beside a recording is read here too.
#pragma once

#include <cstdint>

#include "platform/console.h"

constexpr int RECORDING_HEADER_LENGTH = 32;
constexpr int RECORDING_VERSION_LENGTH = 16;
// The buffer holds 1100 bytes; recording flushes it once it holds 1000 (and
// never lets it overflow), playback fills it 1000 at a time.
constexpr int INPUT_RECORD_BUFFER = 1100;
constexpr int INPUT_RECORD_BUFFER_MAX_SIZE = 1000;

// What `recallChar` returns past the recorded length.
constexpr uint8_t RECORDING_END_OF_FILE = 8;

// Modifier byte of key and mouse events.
constexpr uint8_t RECORDED_CONTROL_BIT = 2;
constexpr uint8_t RECORDED_SHIFT_BIT = 4;

extern uint8_t inputRecordBuffer[INPUT_RECORD_BUFFER];
extern uint16_t locationInRecordingBuffer;
extern uint32_t recordingLocation;     // bytes recorded, or consumed from the file start (header included)
extern int32_t positionInPlaybackFile; // file offset of the next buffer fill
extern int32_t lengthOfPlaybackFile;   // the file's length as written to, or read from, the header
extern int32_t maxLevelChanges;        // playback: the deepest depth from the header

// Key encoding: the arrows, Escape, Return, Enter, Delete, Tab and the digits
// become 128-146; other keys below 256 are their own byte. `compressKeystroke`
// returns -1 for a key that cannot be written.
int16_t compressKeystroke(int32_t keystroke);
int32_t uncompressKeystroke(uint8_t theChar);

// Writing (nothing happens in playback).
void recordChar(uint8_t theChar);
// `n` in `size` bytes, most significant first; a number too large prints an
// error and keeps its low bytes.
void numberToString(uint64_t number, int16_t size, uint8_t *returnString);
void recordNumber(uint64_t number, int16_t size);
void recordEvent(const InputEvent *event);
void recordKeystroke(int32_t keystroke, bool controlKey, bool shiftKey);
void recordKeystrokeSequence(const char *keystrokeSequence); // one key per character, no modifiers
void recordMouseClick(int16_t x, int16_t y, bool controlKey, bool shiftKey); // a left-button release
void flushBufferToFile();
void considerFlushingBufferToFile(); // flushes once the buffer holds 1000 bytes or more
void writeHeaderInfo(const char *path);

// Reading (playback).
void fillBufferFromFile();
uint8_t recallChar();                // RECORDING_END_OF_FILE past the recorded length
uint64_t recallNumber(int16_t size); // most significant byte first
void recallEvent(InputEvent *event);

void RNGCheck(); // one check value from the game stream, recorded or compared
void OOSCheck(uint32_t value, int16_t size);

// The first disagreement met while playing back (reset by `initRecording`),
// kept so a report can name the turn and the two values.
struct PlaybackDivergence {
    bool found;
    uint32_t turn;        // playerTurnNumber when it was met
    uint32_t location;    // offset in the file of the byte that disagreed
    int16_t recordedKind; // the kind byte read (RNG_CHECK when only the values differ)
    int64_t expected;     // the recorded check value; -1 when no check was recorded there
    int64_t actual;       // the value the replay drew; -1 when no check was due
};
extern PlaybackDivergence playbackDivergence;

void initRecording(); // opens the recording (in playback: reads its header and seeds the streams)
// A game that stops without reaching its end (the window closed, another game
// asked for) writes what is still buffered, so its file replays to that point.
// Nothing happens in playback or when the buffer is empty.
void flushPendingRecording();

// The first of `defaultPath`, "`defaultPath` 2", ... for which no file named
// it plus `suffix` exists; written to `returnPath` without the suffix.
void getAvailableFilePath(char *returnPath, const char *defaultPath, const char *suffix);

// True for the characters a file name may not hold.
bool characterForbiddenInFilename(char theChar);

// The next annotation after the current turn into `rogue.nextAnnotation` and
// `rogue.nextAnnotationTurn` (-1 when there is none).
void loadNextAnnotation();
