// quelmo-batch's entry point: the global options and the dispatch to a
// subcommand.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "batch.h"
#include "shell/launch_options.h"

namespace {

// Routes the command line to one subcommand and supplies helpers for help requests, number parsing
// and usage errors. main settles the global options first, then looks the first argument up by
// name in this table, which also feeds the usage text, and returns the result of the chosen run
// function as the exit code. Usage errors go to standard error with BATCH_EXIT_USAGE, while help
// that was asked for goes to standard output.
const BatchSubcommand *const subcommandTable[] = {
    &playSubcommand,
    &levelsSubcommand,
    &verifySubcommand,
    &catalogSubcommand,
    &monstersSubcommand,
    &censusSubcommand,
    &itemsSubcommand,
};

void printUsage(FILE *stream) {
    fprintf(stream, "usage: quelmo-batch <subcommand> [arguments]\n"
                    "       quelmo-batch --help | --version\n"
                    "\n"
                    "Runs the game without a window.\n"
                    "\n"
                    "subcommands:\n");
    int offered = 0;
    for (const BatchSubcommand *subcommand : subcommandTable) {
        if (subcommand != nullptr) {
            fprintf(stream, "  %-8s %s\n           %s\n", subcommand->name, subcommand->synopsis,
                    subcommand->summary);
            offered++;
        }
    }
    if (offered == 0) {
        fprintf(stream, "  (none yet)\n");
    }
    fprintf(stream, "\n\"quelmo-batch <subcommand> --help\" describes one subcommand.\n");
}

// The format goes to fprintf as it stands, so a caller must pass one with exactly one %s for the
// argument.
int usageError(const char *format, const char *argument) {
    fprintf(stderr, "quelmo-batch: ");
    fprintf(stderr, format, argument);
    fprintf(stderr, "\n\n");
    printUsage(stderr);
    return BATCH_EXIT_USAGE;
}

} // namespace

int batchUsageError(const BatchSubcommand &subcommand, const char *message) {
    fprintf(stderr, "quelmo-batch %s: %s\nusage: quelmo-batch %s %s\n", subcommand.name, message,
            subcommand.name, subcommand.synopsis);
    return BATCH_EXIT_USAGE;
}

// Accepts decimal text up to and including maximum. On false, *result keeps its old value; "12x"
// fails because the parse stops at the x.
bool batchParseNumber(const char *text, unsigned long maximum, unsigned long *result) {
    // strtoul accepts a sign and turns "-1" into a huge unsigned value, so signs are refused
    // before it runs.
    if (*text == '\0' || *text == '-' || *text == '+') {
        return false;
    }
    char *end = nullptr;
    // strtoul reports overflow through errno and leaves errno alone on success, so an older error
    // must be cleared first.
    errno = 0;
    const unsigned long value = strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > maximum) {
        return false;
    }
    *result = value;
    return true;
}

bool batchHelpRequested(const BatchSubcommand &subcommand, int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            printf("usage: quelmo-batch %s %s\n%s\n", subcommand.name, subcommand.synopsis,
                   subcommand.summary);
            return true;
        }
    }
    return false;
}

int main(int argc, char **argv) {
    if (argc < 2) {
        return usageError("%s", "no subcommand given");
    }
    const char *first = argv[1];
    if (strcmp(first, "--help") == 0 || strcmp(first, "-h") == 0) {
        printUsage(stdout);
        return BATCH_EXIT_OK;
    }
    if (strcmp(first, "--version") == 0 || strcmp(first, "-V") == 0) {
        printf("%s\n", QUELMO_VERSION_STRING);
        return BATCH_EXIT_OK;
    }
    if (first[0] == '-') {
        return usageError("unknown option \"%s\"", first);
    }
    for (const BatchSubcommand *subcommand : subcommandTable) {
        if (subcommand != nullptr && strcmp(subcommand->name, first) == 0) {
            // Shifted by one, so the subcommand finds its own name in argv[0] and its arguments
            // from index 1.
            return subcommand->run(argc - 1, argv + 1);
        }
    }
    return usageError("unknown subcommand \"%s\"", first);
}
