// Closing the window while the game runs by itself: a multi-turn command
// (travel, exploration, rest, search, the autopilot) or a recording being
// played. The close reaches the game only through the console's pause and
// event wait, as it does from the real window; here the headless console's
// queue runs dry, which is its closed window. The game must stop at the next
// pause and end, with its recording flushed and replaying to the same turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "platform/key_text.h"
#include "recordings/playback.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "ui/display_buffer.h"
#include "support/pauses_between_games.h"

namespace {

constexpr char RECORDING_PATH[] = "LastGame.quelmosave";

struct GameRun {
    uint32_t turns;
    int32_t pendingGameMode;
    int windowClosings;
    std::vector<std::string> screen;
};

// Runs the junction in `mode` with the keys, on the headless console; with
// `pausesSeeTheClose` off its pauses never see input while the game runs, so
// the commands run to their own end and only the next wait for a key meets
// the closed window.
GameRun runJunction(int32_t mode, const std::string &keys, uint32_t seed, const char *path,
                    bool pausesSeeTheClose) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    if (!pausesSeeTheClose) {
        currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
    }
    std::string error;
    EXPECT_TRUE(queueHeadlessKeys(keys.c_str(), &error)) << error;
    noMenu = false;
    rogue.pendingGameMode = mode;
    rogue.pendingGameSeed = seed;
    snprintf(rogue.pendingGamePath, sizeof(rogue.pendingGamePath), "%s", path);
    mainQuelmoJunction();
    return GameRun{rogue.playerTurnNumber, rogue.pendingGameMode, headlessWindowClosings(),
                   headlessScreenLines()};
}

GameRun playSeed(uint32_t seed, const std::string &keys, bool pausesSeeTheClose) {
    remove(RECORDING_PATH);
    return runJunction(NEXT_GAME_NEW_WITH_SEED, keys, seed, "", pausesSeeTheClose);
}

// The farthest floor cell the player sees as the game starts, clicked twice
// (the first click puts the cursor there, the second travels).
std::string clickTwiceOnFarthestFloorInView(uint32_t seed) {
    playSeed(seed, "", true); // the window closes at the first wait: the start of the game
    Pos best = player.loc;
    int16_t bestDistance = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const int16_t distance = kingMoveDistance(player.loc, Pos{x, y});
            if ((pmap[x][y].flags & VISIBLE) && pmap[x][y].layers[DUNGEON_LAYER] == FLOOR
                && pmap[x][y].layers[LIQUID_LAYER] == NOTHING && distance > bestDistance) {
                best = Pos{x, y};
                bestDistance = distance;
            }
        }
    }
    char click[40];
    snprintf(click, sizeof(click), "{click %d %d}", best.x + MAP_LEFT, best.y + MAP_TOP);
    return std::string(click) + click;
}

// The map rows of the screen (the message rows and the buttons differ
// between a game and its replay).
std::vector<std::string> mapRows(const std::vector<std::string> &screen) {
    std::vector<std::string> rows;
    for (int row = MAP_TOP; row < MAP_TOP + MAP_HEIGHT; row++) {
        rows.push_back(screen[row].size() > (size_t) MAP_LEFT ? screen[row].substr(MAP_LEFT) : "");
    }
    return rows;
}

struct AutomationCase {
    const char *name;
    uint32_t seed;
    std::string keys;
};

void PrintTo(const AutomationCase &c, std::ostream *out) {
    *out << c.name << " (seed " << c.seed << ", keys \"" << c.keys << "\")";
}

class WindowClosedDuringAutomation : public ::testing::TestWithParam<AutomationCase> {
  protected:
    void TearDown() override {
        remove(RECORDING_PATH);
        resetHeadlessConsole();
        rogue = GameState{};
    }
};

TEST_P(WindowClosedDuringAutomation, StopsAtTheNextPauseAndEndsWithTheRecordingFlushed) {
    const AutomationCase &c = GetParam();
    const std::string keys = c.keys.empty() ? clickTwiceOnFarthestFloorInView(c.seed) : c.keys;

    const GameRun uninterrupted = playSeed(c.seed, keys, false);
    ASSERT_GE(uninterrupted.turns, 5u) << "the command runs several turns when nothing stops it";

    const GameRun closed = playSeed(c.seed, keys, true);
    EXPECT_GE(closed.turns, 1u) << "the command began";
    EXPECT_LE(closed.turns, 2u) << "the close stops the command at its next pause, not when it ends by itself";
    EXPECT_EQ(closed.windowClosings, 1) << "the close is reported once, and the game ends";
    EXPECT_EQ(closed.pendingGameMode, NEXT_GAME_QUIT) << "a closed window ends the program";

    // What the game recorded up to the close is on disk and replays to the
    // same turn, drawing the same map.
    const RecordingVerification verification = verifyRecording(RECORDING_PATH);
    EXPECT_EQ(verification.verdict, RECORDING_IN_SYNC);
    EXPECT_EQ(verification.turnsReplayed, closed.turns);
    const GameRun replayed = runJunction(NEXT_GAME_VIEW_RECORDING, " ", 0, RECORDING_PATH, false); // Space: play
    EXPECT_EQ(replayed.turns, closed.turns);
    EXPECT_EQ(mapRows(replayed.screen), mapRows(closed.screen));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WindowClosedDuringAutomation,
    ::testing::Values(AutomationCase{"autopilot", 7, "A"}, AutomationCase{"fastAutopilot", 7, "{C-A}"},
                      AutomationCase{"explore", 11, "xx"}, AutomationCase{"rest", 7, "Z"},
                      AutomationCase{"search", 7, "s"}, AutomationCase{"travel", 11, ""}),
    [](const ::testing::TestParamInfo<AutomationCase> &info) { return std::string(info.param.name); });

// A recording of a long game, played back: the viewer presses keys (which
// the viewer's controls take) and then the window is closed.
TEST(WindowClosedDuringPlayback, EndsThePlaybackAtOnce) {
    // The autopilot plays seed 29 down to depth 3, some 1 000 turns, until
    // the monsters there kill the unarmed player.
    const GameRun live = playSeed(29, "A", false);
    ASSERT_GE(live.turns, 200u);
    const std::string recording = "long.quelmorec";
    ASSERT_EQ(rename(RECORDING_PATH, recording.c_str()), 0);

    for (const char *viewerKeys : {"k", "kkj ", "{click 50 15}"}) {
        // Each recorded turn waits once for the viewer, who may act then: at
        // most one event of the viewer per turn, and one turn more before the
        // close is seen.
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(parseKeyText(viewerKeys, &events, &error)) << error;
        const GameRun viewed = runJunction(NEXT_GAME_VIEW_RECORDING, viewerKeys, 0, recording.c_str(), true);
        EXPECT_LE(viewed.turns, events.size() + 1) << "with the viewer's keys " << viewerKeys
                                                   << ": the playback went on after the window was closed";
        EXPECT_EQ(viewed.windowClosings, 1) << viewerKeys;
        EXPECT_EQ(viewed.pendingGameMode, NEXT_GAME_QUIT) << viewerKeys;
    }
    // Nothing closes while the viewer watches: once Space has started it
    // (a playback starts paused), the whole game plays.
    const GameRun watched = runJunction(NEXT_GAME_VIEW_RECORDING, " ", 0, recording.c_str(), false);
    EXPECT_EQ(watched.turns, live.turns);

    remove(recording.c_str());
    resetHeadlessConsole();
    rogue = GameState{};
}

} // namespace
