// The arguments and the walk shared by the subcommands that generate a
// seed's game and print some of its depths (levels, census).
#include <algorithm>
#include <cstring>

#include "batch.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

// A lone number gives a range of one depth: "7" yields 7 to 7, "3-9" yields 3 to 9. The outputs
// are written only after both ends have passed, so a refused text leaves the caller's values
// alone.
bool parseDepthRange(const char *text, int *first, int *last) {
    char buf[32];
    // The text is copied because the dash is overwritten below to end the first number, and argv
    // should stay intact. At most 31 characters fit beside the terminator.
    if (strlen(text) >= sizeof(buf)) {
        return false;
    }
    strcpy(buf, text);
    char *dash = strchr(buf, '-');
    unsigned long a, b;
    if (dash) {
        *dash = '\0';
        if (!batchParseNumber(buf, DEEPEST_LEVEL, &a) || !batchParseNumber(dash + 1, DEEPEST_LEVEL, &b)) {
            return false;
        }
    } else {
        if (!batchParseNumber(buf, DEEPEST_LEVEL, &a)) {
            return false;
        }
        b = a;
    }
    // The parser has already held both numbers to DEEPEST_LEVEL, so only a zero or a reversed
    // range such as 9-3 is left to refuse.
    if (a < 1 || b < a) {
        return false;
    }
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
    return true;
}

} // namespace

int batchParseDepthWalk(const BatchSubcommand &subcommand, int argc, char **argv, BatchDepthWalk *walk) {
    bool haveSeed = false;
    unsigned long seed = 0;
    *walk = BatchDepthWalk{};
    for (int i = 1; i < argc; i++) {
        // An option given last, without its value, fails the i + 1 test and falls through to the
        // "incomplete argument" answer.
        if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!batchParseNumber(argv[++i], 0xFFFFFFFFul, &seed) || seed == 0) {
                return batchUsageError(subcommand, "the seed must be a number from 1 to 4294967295");
            }
            haveSeed = true;
        } else if (strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            if (!parseDepthRange(argv[++i], &walk->firstDepth, &walk->lastDepth)) {
                return batchUsageError(subcommand, "the depth must be A or A-B with 1 <= A <= B <= 40");
            }
        } else if (strcmp(argv[i], "--json") == 0) {
            walk->json = true;
        } else {
            return batchUsageError(subcommand, "unknown or incomplete argument");
        }
    }
    if (!haveSeed) {
        return batchUsageError(subcommand, "--seed is required");
    }
    walk->seed = static_cast<uint32_t>(seed);
    return BATCH_EXIT_OK;
}

void batchWalkDepths(const BatchDepthWalk &walk, void (*printPlain)(int depth), void (*printJson)(int depth)) {
    // Depths are generated in order, so that each one's stairs meet the last.
    initializeRogue(walk.seed);
    startLevel(rogue.depth, 1);
    // The walk starts at 1 even when earlier depths are not wanted: "--depth 5-6" generates 1 to 6
    // and prints 5 and 6.
    for (int depth = 1; depth <= walk.lastDepth; depth++) {
        if (depth > 1) {
            // The new depth must be in place before startLevel, whose first argument is the depth
            // being left.
            rogue.depth = static_cast<int16_t>(depth);
            rogue.deepestDepth = std::max(rogue.deepestDepth, rogue.depth);
            startLevel(static_cast<int16_t>(depth - 1), 1);
        }
        if (depth >= walk.firstDepth) {
            (walk.json ? printJson : printPlain)(depth);
        }
    }
    freeEverything();
}

int batchRunDepthWalk(const BatchSubcommand &subcommand, int argc, char **argv, void (*printPlain)(int depth),
                      void (*printJson)(int depth)) {
    if (batchHelpRequested(subcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    BatchDepthWalk walk;
    if (const int code = batchParseDepthWalk(subcommand, argc, argv, &walk); code != BATCH_EXIT_OK) {
        return code;
    }
    batchWalkDepths(walk, printPlain, printJson);
    return BATCH_EXIT_OK;
}
