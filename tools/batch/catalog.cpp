// quelmo-batch catalog: writes the seed catalog "Quelmo seed catalog.txt"
// into the working directory, as the game does, for a range of seeds; with
// --jobs the seeds are scanned by several processes at once (the game's
// state is global, so each process plays its own share of the seeds) and
// their sections are joined in seed order into the same text.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "batch.h"
#include "core/dimensions.h"
#include "platform/headless_console.h"
#include "shell/files.h"
#include "shell/seed_catalog.h"

namespace {

int runCatalog(int argc, char **argv);

} // namespace

const BatchSubcommand catalogSubcommand = {
    .name = "catalog",
    .synopsis = "--seeds A-B [--depth N] [--jobs J]",
    .summary = "writes \"Quelmo seed catalog.txt\" for seeds A to B through depth N (default 5), in J processes",
    .run = runCatalog,
};

namespace {

constexpr unsigned long MOST_JOBS = 256;
// Shares handed out to the processes: several per process, so that one slow
// share does not leave the others idle at the end.
constexpr uint64_t SHARES_PER_JOB = 8;

struct CatalogRequest {
    uint32_t firstSeed = 0;
    uint32_t lastSeed = 0;
    int16_t lastDepth = 5;
    int jobs = 1;
};

// A run of consecutive seeds scanned by one process into its own unnamed file.
struct SeedShare {
    uint32_t firstSeed;
    uint32_t lastSeed;
    FILE *sections = nullptr;
    pid_t process = -1;
    bool done = false;
};

bool parseSeedRange(const char *text, uint32_t *first, uint32_t *last) {
    const char *dash = strchr(text, '-');
    if (dash == nullptr || dash - text >= 16) {
        return false;
    }
    char firstText[16];
    memcpy(firstText, text, (size_t) (dash - text));
    firstText[dash - text] = '\0';
    unsigned long a, b;
    if (!batchParseNumber(firstText, 0xFFFFFFFFul, &a) || !batchParseNumber(dash + 1, 0xFFFFFFFFul, &b)
        || a < 1 || b < a) {
        return false;
    }
    *first = (uint32_t) a;
    *last = (uint32_t) b;
    return true;
}

// Scans the share's seeds in this process, writing their sections to `file`;
// false when the game waited for input (it never should without a player) or
// the file failed.
bool scanSeeds(FILE *file, uint32_t firstSeed, uint32_t lastSeed, int16_t lastDepth) {
    for (uint64_t seed = firstSeed; seed <= lastSeed; seed++) {
        writeSeedCatalogSection(file, (uint32_t) seed, lastDepth, "");
        if (headlessWindowClosings() > 0) {
            fprintf(stderr, "quelmo-batch catalog: seed %lu waited for input\n", (unsigned long) seed);
            return false;
        }
    }
    return fflush(file) == 0 && !ferror(file);
}

std::vector<SeedShare> shareOut(const CatalogRequest &request) {
    const uint64_t count = (uint64_t) request.lastSeed - request.firstSeed + 1;
    const uint64_t shareCount = std::min<uint64_t>(count, (uint64_t) request.jobs * SHARES_PER_JOB);
    std::vector<SeedShare> shares;
    uint64_t next = request.firstSeed;
    for (uint64_t i = 0; i < shareCount; i++) {
        const uint64_t size = count / shareCount + (i < count % shareCount ? 1 : 0);
        shares.push_back(SeedShare{.firstSeed = (uint32_t) next, .lastSeed = (uint32_t) (next + size - 1)});
        next += size;
    }
    return shares;
}

// Starts a process for the share; false when it could not be started.
bool startShare(SeedShare *share, int16_t lastDepth) {
    share->sections = tmpfile();
    if (share->sections == nullptr) {
        fprintf(stderr, "quelmo-batch catalog: no temporary file for seeds %lu to %lu: %s\n",
                (unsigned long) share->firstSeed, (unsigned long) share->lastSeed, strerror(errno));
        return false;
    }
    fflush(stdout);
    fflush(stderr);
    share->process = fork();
    if (share->process < 0) {
        fprintf(stderr, "quelmo-batch catalog: cannot start a process: %s\n", strerror(errno));
        return false;
    }
    if (share->process == 0) {
        const bool scanned = scanSeeds(share->sections, share->firstSeed, share->lastSeed, lastDepth);
        _exit(scanned ? 0 : 1);
    }
    return true;
}

// Waits for one started process; false when it failed.
bool finishOneShare(std::vector<SeedShare> &shares) {
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(-1, &status, 0);
    } while (ended < 0 && errno == EINTR);
    for (SeedShare &share : shares) {
        if (share.process == ended && ended > 0) {
            share.done = true;
            share.process = -1;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                fprintf(stderr, "quelmo-batch catalog: the process scanning seeds %lu to %lu failed\n",
                        (unsigned long) share.firstSeed, (unsigned long) share.lastSeed);
                return false;
            }
            return true;
        }
    }
    return ended > 0;
}

bool appendShare(FILE *catalog, SeedShare *share) {
    rewind(share->sections);
    char buffer[1 << 16];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), share->sections)) > 0) {
        if (fwrite(buffer, 1, count, catalog) != count) {
            return false;
        }
    }
    return !ferror(share->sections);
}

// Runs the shares, at most `jobs` at a time, and joins their text in seed order.
bool scanInProcesses(FILE *catalog, const CatalogRequest &request) {
    std::vector<SeedShare> shares = shareOut(request);
    bool fine = true;
    int running = 0;
    size_t next = 0;
    while (fine && (next < shares.size() || running > 0)) {
        if (next < shares.size() && running < request.jobs) {
            fine = startShare(&shares[next++], request.lastDepth);
            running += fine ? 1 : 0;
        } else {
            fine = finishOneShare(shares);
            running--;
        }
    }
    while (running-- > 0) {
        finishOneShare(shares); // after a failure: let the others end before giving up
    }
    for (SeedShare &share : shares) {
        fine = fine && share.done && appendShare(catalog, &share);
        if (share.sections != nullptr) {
            fclose(share.sections);
        }
    }
    return fine;
}

int runCatalog(int argc, char **argv) {
    if (batchHelpRequested(catalogSubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    CatalogRequest request;
    bool haveSeeds = false;
    for (int i = 1; i < argc; i++) {
        unsigned long value;
        if (strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            if (!parseSeedRange(argv[++i], &request.firstSeed, &request.lastSeed)) {
                return batchUsageError(catalogSubcommand, "the seeds must be A-B with 1 <= A <= B <= 4294967295");
            }
            haveSeeds = true;
        } else if (strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            if (!batchParseNumber(argv[++i], DEEPEST_LEVEL, &value) || value < 1) {
                return batchUsageError(catalogSubcommand, "the depth must be a number from 1 to 40");
            }
            request.lastDepth = (int16_t) value;
        } else if (strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
            if (!batchParseNumber(argv[++i], MOST_JOBS, &value) || value < 1) {
                return batchUsageError(catalogSubcommand, "the jobs must be a number from 1 to 256");
            }
            request.jobs = (int) value;
        } else {
            return batchUsageError(catalogSubcommand, "unknown or incomplete argument");
        }
    }
    if (!haveSeeds) {
        return batchUsageError(catalogSubcommand, "--seeds is required");
    }

    // Nobody is there to press a key: a wait for one would end the scan.
    resetHeadlessConsole();
    currentConsole = headlessConsole;

    ReplacementFile catalog;
    if (!beginReplacingFile(&catalog, SEED_CATALOG_PATH)) {
        fprintf(stderr, "quelmo-batch catalog: %s cannot be created: %s\n", SEED_CATALOG_PATH, strerror(errno));
        return BATCH_EXIT_FAILED;
    }
    writeSeedCatalogHeader(catalog.stream, request.firstSeed, request.lastSeed, request.lastDepth);
    const bool scanned = request.jobs == 1
        ? scanSeeds(catalog.stream, request.firstSeed, request.lastSeed, request.lastDepth)
        : scanInProcesses(catalog.stream, request);
    if (!scanned) {
        abandonReplacingFile(&catalog);
        fprintf(stderr, "quelmo-batch catalog: %s was left as it was\n", SEED_CATALOG_PATH);
        return BATCH_EXIT_FAILED;
    }
    if (!finishReplacingFile(&catalog)) {
        fprintf(stderr, "quelmo-batch catalog: %s cannot be written: %s\n", SEED_CATALOG_PATH, strerror(errno));
        return BATCH_EXIT_FAILED;
    }
    printf("%s: seeds %lu to %lu through depth %d\n", SEED_CATALOG_PATH, (unsigned long) request.firstSeed,
           (unsigned long) request.lastSeed, request.lastDepth);
    return BATCH_EXIT_OK;
}

} // namespace
