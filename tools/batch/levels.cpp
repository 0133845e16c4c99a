// quelmo-batch levels: generates the game of a seed and prints its depths as
// if the whole level were seen, as glyphs or as JSON lines of layer tiles.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

int runLevels(int argc, char **argv);

} // namespace

const BatchSubcommand levelsSubcommand = {
    .name = "levels",
    .synopsis = "--seed N [--depth A[-B]] [--json]",
    .summary = "generates the game of seed N and prints each depth (default 1-40) as if wholly seen",
    .run = runLevels,
};

namespace {

bool parseDepthRange(const char *text, int *first, int *last) {
    char buf[32];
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
    if (a < 1 || b < a) {
        return false;
    }
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
    return true;
}

// The glyph of the cell's highest-priority layer; a tile that draws nothing
// of its own shows the dungeon layer beneath.
uint32_t cellGlyph(int16_t x, int16_t y) {
    const TerrainLayer layer = highestPriorityLayer(x, y, false);
    uint32_t glyph = tileCatalog[pmap[x][y].layers[layer]].displayChar;
    if (glyph == 0) {
        glyph = tileCatalog[pmap[x][y].layers[DUNGEON_LAYER]].displayChar;
    }
    return glyph ? glyph : ' ';
}

void printPlain(int depth) {
    printf("Depth %d\n", depth);
    for (int16_t y = 0; y < MAP_HEIGHT; y++) {
        std::string line;
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            appendUtf8(&line, cellGlyph(x, y));
        }
        line.push_back('\n');
        fputs(line.c_str(), stdout);
    }
}

void printJson(int depth) {
    printf("{\"depth\": %d, \"seed\": %u, \"upLoc\": [%d, %d], \"downLoc\": [%d, %d], \"cells\": [", depth,
           rogue.seed, rogue.upLoc.x, rogue.upLoc.y, rogue.downLoc.x, rogue.downLoc.y);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const MapCell &cell = pmap[x][y];
            printf("%s[%d, %d, %d, %d, %u]", (x || y) ? ", " : "", static_cast<int>(cell.layers[DUNGEON_LAYER]),
                   static_cast<int>(cell.layers[LIQUID_LAYER]), static_cast<int>(cell.layers[GAS_LAYER]),
                   static_cast<int>(cell.layers[SURFACE_LAYER]), terrainFlagsAt(x, y));
        }
    }
    printf("]}\n");
}

int runLevels(int argc, char **argv) {
    if (batchHelpRequested(levelsSubcommand, argc, argv)) {
        return BATCH_EXIT_OK;
    }
    bool haveSeed = false;
    unsigned long seed = 0;
    int firstDepth = 1;
    int lastDepth = DEEPEST_LEVEL;
    bool json = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!batchParseNumber(argv[++i], 0xFFFFFFFFul, &seed) || seed == 0) {
                return batchUsageError(levelsSubcommand, "the seed must be a number from 1 to 4294967295");
            }
            haveSeed = true;
        } else if (strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            if (!parseDepthRange(argv[++i], &firstDepth, &lastDepth)) {
                return batchUsageError(levelsSubcommand, "the depth must be A or A-B with 1 <= A <= B <= 40");
            }
        } else if (strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            return batchUsageError(levelsSubcommand, "unknown or incomplete argument");
        }
    }
    if (!haveSeed) {
        return batchUsageError(levelsSubcommand, "--seed is required");
    }

    // Depths are generated in order, so that each one's stairs meet the last.
    initializeRogue(static_cast<uint32_t>(seed));
    startLevel(rogue.depth, 1);
    for (int depth = 1; depth <= lastDepth; depth++) {
        if (depth > 1) {
            rogue.depth = static_cast<int16_t>(depth);
            rogue.deepestDepth = std::max(rogue.deepestDepth, rogue.depth);
            startLevel(static_cast<int16_t>(depth - 1), 1);
        }
        if (depth >= firstDepth) {
            if (json) {
                printJson(depth);
            } else {
                printPlain(depth);
            }
        }
    }
    freeEverything();
    return BATCH_EXIT_OK;
}

} // namespace
