// The recording stream: events appended to a buffer and flushed to the game's
// file, read back during playback, random-number checks and the file header.
// The file on disk always holds a replayable prefix of the running game: a
// 32-byte header (version, seed, turns, deepest depth, length) and events of
// 1 to 4 bytes, the length never claiming a byte the file does not hold. A
// file that cannot be written is said once and play goes on; the bytes wait
// in memory and are tried again at each flush. The annotation file beside a
// recording is read here too.
#pragma once

#include <sys/types.h>

#include <cstddef>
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
// Recording: the bytes the file holds (header included), which its header's
// length field claims; 0 before the file is made. Playback: the length read
// from the header, believed only as far as the file reaches.
extern int32_t lengthOfPlaybackFile;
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
// Writes the buffer (after whatever earlier flushes could not write) to the
// end of the game's file, then the header that claims it; a game without a
// file path drops the bytes. The first flush of a game makes the file whole
// in one step: written under another name, synced, renamed over the path.
void flushBufferToFile();
void considerFlushingBufferToFile(); // flushes once the buffer holds 1000 bytes or more
// The 32-byte header with the given length field over the start of the open
// file; false (errno set) when it could not be written whole.
bool writeHeaderInfo(int file, uint32_t lengthField);

// Reading (playback).
void fillBufferFromFile();
uint8_t recallChar();                // RECORDING_END_OF_FILE past the recorded length
uint64_t recallNumber(int16_t size); // most significant byte first
// The next input event; EVENT_ERROR when the game ended meanwhile, after a
// divergence, or when the recording ends with the mark of a loaded game.
void recallEvent(InputEvent *event);

void RNGCheck(); // one check value from the game stream, recorded or compared
void OOSCheck(uint32_t value, int16_t size);

// How a replay and its recording disagreed.
enum DivergenceKind : int8_t {
    DIVERGENCE_CHECK_VALUE,      // a check was due and recorded, with another value
    DIVERGENCE_CHECK_MISSING,    // a check was due; the recording holds another kind of event there
    DIVERGENCE_CHECK_UNEXPECTED, // an input event was due; the recording holds a check there
    DIVERGENCE_UNKNOWN_EVENT,    // an input event was due; the byte there is no event's kind
    DIVERGENCE_RECORDING_ENDS,   // an input event was due after the last recorded byte
};

// The first disagreement met while playing back (reset by `initRecording`),
// kept so a report can name the turn and what disagreed.
struct PlaybackDivergence {
    bool found;
    DivergenceKind what;
    uint32_t turn;        // playerTurnNumber when it was met
    uint32_t location;    // offset in the file of the byte that disagreed
    int16_t recordedKind; // the kind byte read (RECORDING_END_OF_FILE past the end)
    int64_t expected;     // the recorded check value; -1 when no check was recorded there
    int64_t actual;       // the value the replay drew; -1 when no check was due
};
extern PlaybackDivergence playbackDivergence;

// Why the last playback was refused when its header was read, as the viewer
// was told ("" when it was not refused). Reset by `initRecording`.
constexpr size_t PLAYBACK_REFUSAL_LENGTH = 200;
extern char playbackRefusalReason[PLAYBACK_REFUSAL_LENGTH];

void initRecording(); // opens the recording (in playback: reads its header and seeds the streams)
// A game that stops (it ended, the window closed, another game was asked for)
// writes what is still buffered or waiting, and brings the header's turn and
// deepest depth up to date, so its file replays to that point and says so.
// Nothing happens in playback, or when nothing has changed since the last
// flush; a file moved away after that flush is not made again.
void flushPendingRecording();

// Starts the game's file (called by `initRecording`): forgets what an earlier
// game left waiting and, when recording, makes the file with its first header.
void startRecordingFile();
// Whether recorded bytes are still waiting because the file would not take
// them (what the file holds replays, but stops short of the game).
bool recordingHasUnwrittenBytes();
// Recording goes on into a new file at `currentFilePath` that starts with
// `events` (what a loaded game replayed, after its header), made whole in
// one step with the header of the game as it stands. False when it could not
// be made: that is told as any write failure, and the events wait to be
// tried again at each flush.
bool continueRecordingWith(const uint8_t *events, size_t count);
// Everything written to the game's file, header included, down to the disk;
// false (errno set) when that fails.
bool syncRecordingFile();

// How the player is told that the game's file cannot be written (trouble
// true), and later that it is written again (trouble false). The game shows a
// message, to be acknowledged for trouble, and writes the text to standard
// error; quelmo-batch, with nobody to press a key, puts its own in place.
// Telling never changes the game: a replay, which writes nothing, must go the
// same way.
extern void (*reportRecordingTrouble)(const char *text, bool trouble);
// The one call that puts bytes into the game's file, as pwrite does. Tests
// put a failing one in place to play a full disk or a broken device.
extern ssize_t (*writeRecordingBytes)(int file, const void *bytes, size_t count, off_t offset);

// The first of `defaultPath`, "`defaultPath` 2", ... for which no file named
// it plus `suffix` exists; written to `returnPath` without the suffix.
void getAvailableFilePath(char *returnPath, const char *defaultPath, const char *suffix);

// True for the characters a file name may not hold.
bool characterForbiddenInFilename(char theChar);

// The next annotation after the current turn into `rogue.nextAnnotation` and
// `rogue.nextAnnotationTurn` (-1 when there is none).
void loadNextAnnotation();
