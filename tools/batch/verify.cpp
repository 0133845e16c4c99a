// quelmo-batch verify: replays a recording at full speed on the headless
// console, without drawing, and says whether the replay stayed in step with
// the recorded checks.
#include <cstdio>
#include <cstring>
#include <string>

#include "batch.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"

namespace {

// Replays one recording through verifyRecording on the headless console and turns the result into
// a report and an exit code. An unreadable file ends the run with a message on standard error,
// before any header figures are printed. Otherwise the seed and the replayed and promised amounts
// come first, then the verdict, and for a replay out of step the most exact reason known. Scripts
// can rely on the exit code alone, since each verdict maps to one of three codes.
int runVerify(int argc, char **argv);

} // namespace

const BatchSubcommand verifySubcommand = {
    .name = "verify",
    .synopsis = "FILE",
    .summary = "replays a recording or saved game without drawing and reports whether it stays in sync and "
               "reaches what its header gives (exit 0 in sync, 1 out of sync or incomplete, 2 unreadable)",
    .run = runVerify,
};

namespace {

// What a recorded byte is, for the messages: "a key event", "the check".
std::string describeRecordedKind(int16_t kind) {
    if (kind == EVENT_KEY) {
        return "a key event";
    }
    // The range test relies on the mouse event kinds being numbered without a gap between these
    // two constants.
    if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
        return "a mouse event (kind " + std::to_string(kind) + ")";
    }
    if (kind == SAVED_GAME_LOADED) {
        return "the saved-game marker";
    }
    if (kind == RNG_CHECK) {
        return "a check value";
    }
    // The number is printed because the byte matches none of the kinds above, and it is then the
    // only clue to what the recording holds there.
    return "a byte of no event kind (" + std::to_string(kind) + ")";
}

void printDivergence(const PlaybackDivergence &divergence) {
    printf("out of sync at turn %u: ", divergence.turn);
    // Each case prints only the fields that suit its kind of divergence: two values for a
    // mismatch, the recorded kind where something else was found, and no byte position when the
    // recording ran out.
    switch (divergence.what) {
        case DIVERGENCE_CHECK_VALUE:
            printf("expected check value %lld, got %lld (byte %u)\n", (long long) divergence.expected,
                   (long long) divergence.actual, divergence.location);
            break;
        case DIVERGENCE_CHECK_MISSING:
            printf("the replay drew check value %lld, but the recording holds %s there, not a check (byte %u)\n",
                   (long long) divergence.actual, describeRecordedKind(divergence.recordedKind).c_str(),
                   divergence.location);
            break;
        case DIVERGENCE_CHECK_UNEXPECTED:
            printf("the replay waited for an input event, but the recording holds a check value there: "
                   "the recorded game drew a check the replay did not (byte %u)\n",
                   divergence.location);
            break;
        case DIVERGENCE_UNKNOWN_EVENT:
            printf("the replay waited for an input event, but the recording holds %s there (byte %u)\n",
                   describeRecordedKind(divergence.recordedKind).c_str(), divergence.location);
            break;
        case DIVERGENCE_RECORDING_ENDS:
            printf("the replay asked for more events than the recording holds\n");
            break;
    }
}

int runVerify(int argc, char **argv) {
    if (batchHelpRequested(verifySubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    // argv[0] is the subcommand's name, so exactly one file makes argc 2.
    if (argc != 2) {
        return batchUsageError(verifySubcommand, argc < 2 ? "no file given" : "one file only");
    }
    const char *path = argv[1];

    // The console is reset and installed before the replay starts, since the replay runs on
    // whatever currentConsole holds.
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(path);
    // Pushes out what the replay wrote to standard output, so that it comes before a message on
    // standard error when both go to the same place.
    fflush(stdout);
    if (result.verdict == RECORDING_UNREADABLE) {
        fprintf(stderr, "quelmo-batch verify: %s: %s\n", path, result.problem);
        return BATCH_EXIT_USAGE;
    }
    const RecordingHeader &header = result.header;
    // The replay's own reports end without a line break.
    printf("%sseed %u\n", result.divergence.found ? "\n" : "", header.seed);
    printf("turns replayed %u (the header gives %u)\n", result.turnsReplayed, header.turns);
    printf("bytes replayed %u of %u (the header gives %u, the file has %lld)\n", result.bytesReplayed,
           result.bytesPlayable, header.length, (long long) header.fileSize);
    printf("deepest depth %i (the header gives %u)\n", (int) result.deepestDepthReached, header.deepestDepth);
    // The two settled verdicts return here; any other falls through to the out-of-sync report,
    // which ends in failure.
    switch (result.verdict) {
        case RECORDING_IN_SYNC:
            printf("in sync\n");
            return BATCH_EXIT_OK;
        case RECORDING_INCOMPLETE:
            printf("incomplete: %s\n", result.problem);
            return BATCH_EXIT_FAILED;
        default:
            break;
    }
    // A recorded divergence names the exact spot and so goes before the early end of the game; the
    // bare turn number is the last resort.
    if (result.divergence.found) {
        printDivergence(result.divergence);
    } else if (result.gameEndedEarly) {
        printf("out of sync at turn %u: the game ended with %u recorded bytes unplayed\n", result.turnsReplayed,
               result.bytesLeft);
    } else {
        printf("out of sync at turn %u\n", result.turnsReplayed);
    }
    // A shortened file can explain why the replay ran out, so it is reported beside the
    // divergence. The length is widened to a signed 64-bit value to compare it with the file size.
    if ((int64_t) header.length > header.fileSize) {
        printf("the file ends after %lld bytes, before the %u its header gives\n", (long long) header.fileSize,
               header.length);
    }
    return BATCH_EXIT_FAILED;
}

} // namespace
