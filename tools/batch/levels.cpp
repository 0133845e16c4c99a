// quelmo-batch levels: generates the game of a seed and prints its depths as
// if the whole level were seen, as glyphs or as JSON lines of layer tiles
// (each cell: its four layers, its terrain flags and its machine number).
#include <cstdio>
#include <cstring>
#include <string>

#include "batch.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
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
            printf("%s[%d, %d, %d, %d, %u, %d]", (x || y) ? ", " : "", static_cast<int>(cell.layers[DUNGEON_LAYER]),
                   static_cast<int>(cell.layers[LIQUID_LAYER]), static_cast<int>(cell.layers[GAS_LAYER]),
                   static_cast<int>(cell.layers[SURFACE_LAYER]), terrainFlagsAt(x, y),
                   static_cast<int>(cell.machineNumber));
        }
    }
    printf("]}\n");
}

int runLevels(int argc, char **argv) {
    return batchRunDepthWalk(levelsSubcommand, argc, argv, printPlain, printJson);
}

} // namespace
