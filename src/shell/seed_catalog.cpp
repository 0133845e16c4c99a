// The seed catalog: each seed's game played through its first depths, its
// items and notable monsters written down, the file replaced whole at the end.
#include "shell/seed_catalog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/files.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/title_menu.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

namespace {

// Replays seeds without a player: scum opens the replacement file, writes the header, then has
// writeSeedCatalogSection start, walk and free one game per seed before it commits the file. All
// of them work through the global game state (rogue, the level's item and monster chains,
// currentFilePath), so seeds run strictly one after another and each level must be written out
// before the next one is started.
constexpr int CATALOG_NAME_LENGTH = 512;

// The machine a cell belongs to, 0 for none.
int machineAt(Pos loc) {
    // The bounds test comes first because pmap is indexed directly; a location off the map counts
    // as no machine.
    return isInMap(loc.x, loc.y) ? pmap[loc.x][loc.y].machineNumber : 0;
}

void writeFloorItems(FILE *file) {
    // The chain starts with a head node that is no item, so the walk begins at its next; an empty
    // floor prints nothing.
    for (Item *theItem = floorItems->next; theItem != nullptr; theItem = theItem->next) {
        char name[CATALOG_NAME_LENGTH] = "";
        itemName(theItem, name, sizeof(name), true, true, nullptr);
        upperCase(name);
        fprintf(file, "\n        %s", name);
        if (machineAt(theItem->loc) != 0) {
            fprintf(file, " (vault %i)", machineAt(theItem->loc));
        }
    }
}

void writeNotableMonsters(FILE *file, Creature *chain) {
    // Skips the head node as writeFloorItems does. Every monster is passed on, and scumMonster
    // decides which ones get a line.
    for (Creature *monst = chain->nextCreature; monst != nullptr; monst = monst->nextCreature) {
        scumMonster(monst, file);
    }
}

} // namespace

void writeSeedCatalogHeader(FILE *file, uint32_t firstSeed, uint32_t lastSeed, int16_t lastDepth) {
    fprintf(file,
            "Quelmo seed catalog, seeds %lu to %lu, through depth %i.\n\n"
            "To play one of these seeds, press control-N from the title screen and enter the seed number. "
            "Knowing which items will appear on the first %i depths will, of course, make the game "
            "significantly easier.",
            (unsigned long) firstSeed, (unsigned long) lastSeed, lastDepth, lastDepth);
}

void writeSeedCatalogSection(FILE *file, uint32_t seed, int16_t lastDepth, const char *scratchRecordingPath) {
    fprintf(file, "\n\nSeed %lu:", (unsigned long) seed);
    rogue.pendingGamePath[0] = '\0';
    rogue.isPlayback = false;
    rogue.playbackFastForward = false;
    rogue.playbackBetweenTurns = false;
    // The recording path has to be in place before initializeRogue, since the game started there
    // records into it.
    copyPath(currentFilePath, scratchRecordingPath, PATH_MAX_LENGTH);
    initializeRogue(seed);
    rogue.playbackOmniscient = true; // the true names of what lies there
    rogue.depth = 1;
    for (int16_t depth = 1; depth <= lastDepth; depth++) {
        // Depth 1 has no level above it, so it names itself as the one left behind: the calls go
        // (1, 1), (2, 1), (3, 2) as depth and previous depth.
        const int16_t previousDepth = depth == 1 ? 1 : static_cast<int16_t>(depth - 1);
        rogue.depth = depth;
        rogue.deepestDepth = std::max(rogue.deepestDepth, depth); // as the stairs down would
        startLevel(previousDepth, 1);
        fprintf(file, "\n    Depth %i:", depth);
        writeFloorItems(file);
        writeNotableMonsters(file, monsters);
        // Dormant monsters sit in a chain of their own and would be missed by the walk over
        // monsters alone.
        writeNotableMonsters(file, dormantMonsters);
    }
    freeEverything();
    // An empty path means that nothing was recorded, so there is no file to remove.
    if (scratchRecordingPath[0] != '\0') {
        remove(scratchRecordingPath);
    }
    currentFilePath[0] = '\0';
}

void scumMonster(Creature *monst, FILE *file) {
    char name[CATALOG_NAME_LENGTH];
    // Captivity is tested first, so a captive that also counts as an ally gets one line, marked
    // captive.
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        monsterName(name, monst, false);
        upperCase(name);
        fprintf(file, "\n        %s (captive)", name);
        if (monst->machineHome > 0) {
            fprintf(file, " (vault %i)", monst->machineHome);
        }
    } else if (monst->creatureState == STATE_ALLY) {
        monsterName(name, monst, false);
        upperCase(name);
        fprintf(file, "\n        %s (allied)", name);
        if (monst->machineHome != 0) {
            fprintf(file, " (vault %i)", monst->machineHome);
        }
    }
}

void scum(uint32_t startingSeed, int16_t numberOfSeedsToScan, int16_t scanThroughDepth) {
    rogue.pendingGameMode = NEXT_GAME_NONE;
    ReplacementFile catalog;
    // Opened before any game is played, so an unwritable folder is reported at once and not after
    // a long scan.
    if (!beginReplacingFile(&catalog, SEED_CATALOG_PATH)) {
        char text[300];
        snprintf(text, sizeof(text), "The seed catalog could not be written: %s cannot be created (%s).",
                 SEED_CATALOG_PATH, strerror(errno));
        fprintf(stderr, "%s\n", text);
        dialogAlert(text);
        return;
    }

    char scratchPath[PATH_MAX_LENGTH];
    getAvailableFilePath(scratchPath, "LastGame", SAVED_GAME_SUFFIX);
    appendExtension(scratchPath, SAVED_GAME_SUFFIX, PATH_MAX_LENGTH);

    // The games draw their levels as they are made; the screen is given back as it was.
    auto screen = std::make_unique<ScreenCopy>();
    // Must precede the first section, because the games overwrite displayBuffer.
    copyDisplayBuffer(screen->cells, displayBuffer);
    // The sum is 64 bits wide so that a range reaching the top of the seeds still runs: 4294967295
    // plus 2 would wrap to 1 in 32 bits and the loop would end before its first seed. A negative
    // count is taken as 0.
    const uint64_t endSeed = (uint64_t) startingSeed + (uint64_t) std::max<int16_t>(numberOfSeedsToScan, 0);
    // The header names the last seed inclusively: start 5 with 3 seeds gives endSeed 8 and the
    // text "5 to 7".
    writeSeedCatalogHeader(catalog.stream, startingSeed, (uint32_t) (endSeed - 1), scanThroughDepth);
    for (uint64_t seed = startingSeed; seed < endSeed; seed++) {
        writeSeedCatalogSection(catalog.stream, (uint32_t) seed, scanThroughDepth, scratchPath);
        printf("\nScanned seed %lu.", (unsigned long) seed);
    }
    fflush(stdout);
    // Comes before the closing step so that a failure message appears over the caller's screen,
    // not over the last level drawn.
    restoreScreen(screen->cells);

    if (!finishReplacingFile(&catalog)) {
        char text[300];
        snprintf(text, sizeof(text), "The seed catalog could not be written to %s (%s).", SEED_CATALOG_PATH,
                 strerror(errno));
        fprintf(stderr, "%s\n", text);
        dialogAlert(text);
    }
}
