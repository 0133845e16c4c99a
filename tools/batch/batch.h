// quelmo-batch, the headless companion program: a table of subcommands, each
// in its own file tools/batch/<name>.cpp. A file adds its subcommand by
// defining the matching `...Subcommand` record declared below (include this
// header so the definition is visible to the table); a subcommand whose file
// is absent is simply not offered.
#pragma once

#include <cstdint>

#include "core/dimensions.h"

struct BatchSubcommand {
    const char *name;     // as typed after quelmo-batch
    const char *synopsis; // the arguments, for the usage lines
    const char *summary;  // one line saying what it does
    // Runs it with its own arguments (argv[0] is the subcommand's name);
    // returns the exit code: 0 done, 1 the work failed, 2 bad arguments.
    int (*run)(int argc, char **argv);
};

// The subcommands, in the order the help lists them. Weak, so that a missing
// one reads as null.
[[gnu::weak]] extern const BatchSubcommand playSubcommand;
[[gnu::weak]] extern const BatchSubcommand levelsSubcommand;
[[gnu::weak]] extern const BatchSubcommand verifySubcommand;
[[gnu::weak]] extern const BatchSubcommand catalogSubcommand;
[[gnu::weak]] extern const BatchSubcommand monstersSubcommand;
[[gnu::weak]] extern const BatchSubcommand censusSubcommand;
[[gnu::weak]] extern const BatchSubcommand itemsSubcommand;

// Exit codes shared by every subcommand.
constexpr int BATCH_EXIT_OK = 0;
constexpr int BATCH_EXIT_FAILED = 1;
constexpr int BATCH_EXIT_USAGE = 2;

// Prints "quelmo-batch <name>: <message>" and the subcommand's usage line to
// standard error; returns BATCH_EXIT_USAGE.
int batchUsageError(const BatchSubcommand &subcommand, const char *message);
// Reads a plain decimal number (no sign, nothing after it) no larger than
// `maximum` into *result; false, leaving *result alone, when it is not one.
bool batchParseNumber(const char *text, unsigned long maximum, unsigned long *result);
// Whether argv[1..] asks for the subcommand's help ("--help" or "-h"); then
// prints its usage line to standard output.
bool batchHelpRequested(const BatchSubcommand &subcommand, int argc, char **argv);

// What a subcommand that prints depths of a seed's game was asked for:
// "--seed N [--depth A[-B]] [--json]", depths 1-40 by default.
struct BatchDepthWalk {
    uint32_t seed = 0;
    int firstDepth = 1;
    int lastDepth = DEEPEST_LEVEL;
    bool json = false;
};
// Reads those arguments (argv[0] is the subcommand's name); BATCH_EXIT_OK, or
// the usage answer's code after printing it.
int batchParseDepthWalk(const BatchSubcommand &subcommand, int argc, char **argv, BatchDepthWalk *walk);
// Generates the seed's game depth after depth, as the stairs down would, and
// prints each asked-for depth right after it is generated (as JSON when asked
// so); frees the game.
void batchWalkDepths(const BatchDepthWalk &walk, void (*printPlain)(int depth), void (*printJson)(int depth));
// The whole of such a subcommand: its help, its arguments, then the walk;
// the exit code.
int batchRunDepthWalk(const BatchSubcommand &subcommand, int argc, char **argv, void (*printPlain)(int depth),
                      void (*printJson)(int depth));
