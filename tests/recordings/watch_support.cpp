// The junction on the headless console, with a look at every wait for input.
#include "recordings/watch_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "creatures/creature.h"
#include "platform/headless_console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "support/pauses_between_games.h"
#include "ui/display_buffer.h"

namespace watch_test {
namespace {

// The console callback takes no context argument, so runJunction lends it the current run through
// these pointers. They point at that call's locals, are set before the junction starts and cleared
// after it, and are used without a null check, so runs cannot nest.
Played *currentRun;
const RunOptions *currentOptions;
size_t eventsHanded;

void nextEventWatched(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    // Pending drawing is committed first, so that the screen captured below is the one shown at
    // this wait.
    commitDraws();
    currentRun->waits.push_back(Wait{
        .turn = rogue.playerTurnNumber,
        .depth = rogue.depth,
        .isPlayback = rogue.isPlayback,
        .paused = rogue.playbackPaused,
        .outOfSync = rogue.playbackOutOfSync,
        .omniscient = rogue.playbackOmniscient,
        .delayPerTurn = rogue.playbackDelayPerTurn,
        .screen = headlessScreenLines(),
    });
    // The hook gets the zero-based index of the wait, and only while a scripted key is still
    // queued. The wait is already recorded by then, so whatever the hook changes shows at the next
    // one.
    if (currentOptions->beforeEvent && headlessEventsQueued() > 0) {
        currentOptions->beforeEvent(eventsHanded);
    }
    eventsHanded++;
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
}

} // namespace

Played runJunction(int32_t mode, const std::string &keys, const RunOptions &options) {
    Played run{};
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
    // Only currentConsole is altered. nextEventWatched forwards to headlessConsole's own function,
    // so it does not call itself.
    currentConsole.nextKeyOrMouseEvent = nextEventWatched;
    std::string error;
    EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    currentRun = &run;
    currentOptions = &options;
    eventsHanded = 0;
    noMenu = false;
    rogue.pendingGameMode = mode;
    rogue.pendingGameSeed = options.seed;
    snprintf(rogue.pendingGamePath, sizeof(rogue.pendingGamePath), "%s", options.path);
    ::testing::internal::CaptureStdout();
    mainQuelmoJunction();
    run.output = ::testing::internal::GetCapturedStdout();
    run.turn = rogue.playerTurnNumber;
    run.pendingGameMode = rogue.pendingGameMode;
    currentRun = nullptr;
    currentOptions = nullptr;
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    return run;
}

Played recordGame(uint32_t seed, const std::string &keys, const char *path) {
    remove("LastGame.quelmosave");
    RunOptions options;
    options.seed = seed;
    const Played run = runJunction(NEXT_GAME_NEW_WITH_SEED, keys, options);
    // The junction leaves currentFilePath naming the file just recorded. On POSIX, rename replaces
    // an earlier file at path, so callers can try seed after seed with one name.
    EXPECT_EQ(rename(currentFilePath, path), 0) << currentFilePath << " to " << path;
    return run;
}

WanderingGame recordWanderingGame(const char *path, uint32_t minimumTurns, int keyCount) {
    for (uint32_t seed = 1; seed <= 100; seed++) {
        WanderingGame game{seed, wanderingKeys(seed, keyCount), {}};
        game.live = recordGame(seed, game.keys, path);
        // The game must reach minimumTurns with the player alive, and the loop below also wants a
        // wait at each turn from 0 to minimumTurns inclusive. A seed where one action passes
        // several turns without a wait is rejected, since callers compare screens turn by turn.
        bool waitedEveryTurn = game.live.turn >= minimumTurns && player.currentHP > 0;
        for (uint32_t turn = 0; waitedEveryTurn && turn <= minimumTurns; turn++) {
            waitedEveryTurn = firstWaitAt(game.live, turn) != nullptr;
        }
        if (waitedEveryTurn) {
            return game;
        }
        remove(path);
    }
    // This failure does not stop the caller, which receives a game with no waits and no file at
    // path.
    ADD_FAILURE() << "no seed up to 100 gives a wandering game of " << minimumTurns << " turns";
    return WanderingGame{};
}

Played watch(const char *path, const std::string &keys) {
    RunOptions options;
    options.path = path;
    return runJunction(NEXT_GAME_VIEW_RECORDING, keys, options);
}

// The map's columns of each map row: cut by column, not by byte, since the
// sidebar beside the map holds glyphs of several bytes.
std::vector<std::string> mapRows(const std::vector<std::string> &screen) {
    std::vector<std::string> rows;
    for (int row = MAP_TOP; row < MAP_TOP + MAP_HEIGHT; row++) {
        size_t byte = 0;
        // Steps over MAP_LEFT glyphs, taking each one's byte length from its first byte: 0xE2
        // moves three bytes but counts as one column. A line that ends before the map yields an
        // empty row.
        for (int column = 0; column < MAP_LEFT && byte < screen[row].size(); column++) {
            const unsigned char lead = (unsigned char) screen[row][byte];
            byte += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        }
        rows.push_back(byte < screen[row].size() ? screen[row].substr(byte) : "");
    }
    return rows;
}

std::u32string columnsOf(const std::string &line) {
    std::u32string columns;
    for (size_t i = 0; i < line.size();) {
        const unsigned char lead = (unsigned char) line[i];
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For C3 A9, 0xC3 gives 3, then 3 << 6 | 0x29 is 0xE9.
        char32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < line.size(); k++) {
            codePoint = (codePoint << 6) | ((unsigned char) line[i + k] & 0x3F);
        }
        columns.push_back(codePoint);
        i += length;
    }
    return columns;
}

bool onScreen(const std::vector<std::string> &screen, const std::string &text) {
    const std::u32string wanted = columnsOf(text);
    for (const std::string &line : screen) {
        const std::u32string columns = columnsOf(line);
        // Adding to start, rather than subtracting the lengths, keeps the unsigned arithmetic from
        // wrapping when the line is shorter than the text. Text wrapped over two lines is not
        // found.
        for (size_t start = 0; start + wanted.size() <= columns.size(); start++) {
            bool matches = true;
            for (size_t i = 0; matches && i < wanted.size(); i++) {
                // A blank in the wanted text matches any glyph, so words are found even where
                // something shows through between them.
                matches = wanted[i] == U' ' || columns[start + i] == wanted[i];
            }
            if (matches) {
                return true;
            }
        }
    }
    return false;
}

// The result points into run.waits, so it lasts only as long as that run. A turn visited again
// after a rewind gives its earliest wait.
const Wait *firstWaitAt(const Played &run, uint32_t turn) {
    for (const Wait &wait : run.waits) {
        if (wait.turn == turn) {
            return &wait;
        }
    }
    return nullptr;
}

// Each offset is that of the check's kind byte; the checked value is the byte after it, which is
// why tests alter offset + 1.
std::vector<size_t> checkOffsets(const std::vector<uint8_t> &file) {
    std::vector<size_t> checks;
    size_t i = RECORDING_HEADER_LENGTH;
    while (i < file.size()) {
        const uint8_t kind = file[i];
        if (kind == EVENT_KEY) {
            // Events have no length field, so these sizes must match the recording format or every
            // later offset is wrong. A key at i puts the next event at i + 3; if that is a check,
            // the one after starts at i + 5.
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            i += 4;
        } else if (kind == RNG_CHECK) {
            checks.push_back(i);
            i += 2;
        } else {
            i += 1;
        }
    }
    return checks;
}

std::string wanderingKeys(uint32_t seed, int count) {
    // "z" is listed twice, so it is drawn two times in ten and each direction letter once.
    static const char *const keys[] = {"h", "j", "k", "l", "y", "u", "b", "n", "z", "z"};
    std::mt19937 generator(seed);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<int> pick(0, sizeof(keys) / sizeof(keys[0]) - 1);
    std::string text;
    for (int i = 0; i < count; i++) {
        text += keys[pick(generator)];
    }
    return text;
}

} // namespace watch_test
