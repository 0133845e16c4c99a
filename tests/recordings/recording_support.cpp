// Whole games for the recording tests: played in process through the
// junction from queued keys, their recorded keys read back, and replayed.
#include "recording_support.h"

#include <random>

#include "recordings/playback.h"
#include "shell/junction.h"
#include "support/pauses_between_games.h"

namespace recording_test {

// Order matters here because the helpers share the global console, `rogue` and `currentFilePath`:
// the console is reset first, keys are queued next, and only then does the junction run. The path
// that comes back leads to the recording, which the replay check deletes when done.
void useInstantHeadlessConsole() {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    // Set after the assignment above, which would otherwise overwrite it.
    currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
}

std::string playQueuedInput(uint32_t seed) {
    noMenu = false;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    rogue.pendingGameSeed = seed;
    rogue.pendingGamePath[0] = '\0';
    mainQuelmoJunction();
    return currentFilePath;
}

std::string playKeys(uint32_t seed, const std::string &keys) {
    useInstantHeadlessConsole();
    std::string error;
    EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    return playQueuedInput(seed);
}

std::string recordedKeys(const Bytes &file) {
    std::string keys;
    // Steps by event size: with a check at 32 and a key at 34, byte 35 is kept and the walk
    // resumes at 37.
    for (size_t i = RECORDING_HEADER_LENGTH; i < file.size();) {
        const uint8_t kind = file[i];
        // A key kind in the last byte has no key to read, so it falls to the one-byte step and
        // ends the loop.
        if (kind == EVENT_KEY && i + 1 < file.size()) {
            keys += static_cast<char>(file[i + 1]);
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            i += 4;
        } else {
            i += kind == RNG_CHECK ? 2 : 1;
        }
    }
    return keys;
}

std::string randomKeysFrom(std::span<const char *const> keys, uint32_t seed, int count) {
    std::mt19937 generator(seed);
    // Both bounds are inclusive, so `keys` must not be empty.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(keys.size()) - 1);
    std::string text;
    for (int i = 0; i < count; i++) {
        text += keys[pick(generator)];
    }
    return text;
}

void expectReplaysInSync(const std::string &recording, uint32_t turns, const std::string &context) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(recording.c_str());
    // EXPECT rather than ASSERT, so a mismatch still reaches the removal and reset below.
    EXPECT_EQ(result.verdict, RECORDING_IN_SYNC)
        << context << result.problem << " at turn " << result.divergence.turn;
    EXPECT_EQ(result.turnsReplayed, turns) << context;
    std::remove(recording.c_str());
    resetHeadlessConsole();
}

} // namespace recording_test
