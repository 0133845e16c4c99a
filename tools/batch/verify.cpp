// quelmo-batch verify: replays a recording at full speed on the headless
// console, without drawing, and says whether the replay stayed in step with
// the recorded checks.
#include <cstdio>
#include <cstring>

#include "batch.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"

namespace {

int runVerify(int argc, char **argv);

} // namespace

const BatchSubcommand verifySubcommand = {
    .name = "verify",
    .synopsis = "FILE",
    .summary = "replays a recording or saved game without drawing and reports whether it stays in sync "
               "(exit 0 in sync, 1 out of sync, 2 unreadable)",
    .run = runVerify,
};

namespace {

void printDivergence(const RecordingVerification &result) {
    const PlaybackDivergence &divergence = result.divergence;
    if (divergence.recordedKind == RNG_CHECK) {
        printf("out of sync at turn %u: expected check value %lld, got %lld (byte %u)\n", divergence.turn,
               (long long) divergence.expected, (long long) divergence.actual, divergence.location);
    } else if (divergence.actual >= 0) {
        printf("out of sync at turn %u: expected check value (event kind %i recorded instead), got %lld (byte %u)\n",
               divergence.turn, (int) divergence.recordedKind, (long long) divergence.actual,
               divergence.location);
    } else if (divergence.recordedKind == RECORDING_END_OF_FILE && divergence.location + 1 >= result.header.length) {
        printf("out of sync at turn %u: the replay asked for more events than the recording holds\n",
               divergence.turn);
    } else {
        printf("out of sync at turn %u: unknown event kind %i (byte %u)\n", divergence.turn,
               (int) divergence.recordedKind, divergence.location);
    }
}

int runVerify(int argc, char **argv) {
    if (batchHelpRequested(verifySubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    if (argc != 2) {
        return batchUsageError(verifySubcommand, argc < 2 ? "no file given" : "one file only");
    }
    const char *path = argv[1];

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(path);
    fflush(stdout);
    if (result.verdict == RECORDING_UNREADABLE) {
        fprintf(stderr, "quelmo-batch verify: %s: %s\n", path, result.problem);
        return BATCH_EXIT_USAGE;
    }
    // The replay's own reports end without a line break.
    printf("%sseed %u\n", result.divergence.found ? "\n" : "", result.header.seed);
    printf("turns replayed %u (the header gives %u)\n", result.turnsReplayed, result.header.turns);
    if (result.verdict == RECORDING_IN_SYNC) {
        printf("in sync\n");
        return BATCH_EXIT_OK;
    }
    if (result.divergence.found) {
        printDivergence(result);
    } else if (result.gameEndedEarly) {
        printf("out of sync at turn %u: the game ended with %u recorded bytes unplayed\n", result.turnsReplayed,
               result.bytesLeft);
    } else {
        printf("out of sync at turn %u\n", result.turnsReplayed);
    }
    return BATCH_EXIT_FAILED;
}

} // namespace
