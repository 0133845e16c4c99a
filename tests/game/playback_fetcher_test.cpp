// A recorded game played back through the junction: the event fetcher hands
// the recorded events to the same commands, and the map ends as it did live.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "dungeon/map.h"
#include "shell/junction.h"
#include "support/pauses_between_games.h"

namespace {

struct GameEnd {
    std::vector<std::string> screen;
    Pos playerLoc;
    uint32_t turns;
};

GameEnd runJunction(int32_t mode, const char *keys, uint32_t seed, const char *path) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
    std::string error;
    EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    noMenu = false;
    rogue.pendingGameMode = mode;
    rogue.pendingGameSeed = seed;
    snprintf(rogue.pendingGamePath, sizeof(rogue.pendingGamePath), "%s", path);
    mainQuelmoJunction();
    return GameEnd{headlessScreenLines(), player.loc, rogue.playerTurnNumber};
}

TEST(PlaybackThroughTheFetcher, ReplaysToTheSameMapAndTurn) {
    remove("LastGame.quelmosave");
    const GameEnd live = runJunction(NEXT_GAME_NEW_WITH_SEED, "hjklyubnzz{S-l}s{ret}lll{ret}", 5, "");
    ASSERT_GT(live.turns, 5u);
    ASSERT_GT(live.playerLoc.x, 0) << "the player's place survives the end of the game";
    ASSERT_NE(live.screen[20] + live.screen[25], "") << "the map was drawn";
    const GameEnd replayed = runJunction(NEXT_GAME_VIEW_RECORDING, " ", 0, "LastGame.quelmosave"); // Space: play
    EXPECT_EQ(replayed.playerLoc.x, live.playerLoc.x);
    EXPECT_EQ(replayed.playerLoc.y, live.playerLoc.y);
    EXPECT_EQ(replayed.turns, live.turns);
    // The map rows, cell for cell (the message rows and the buttons differ).
    for (int row = 3; row < 32; row++) {
        const std::string liveRow = live.screen[row].size() > 21 ? live.screen[row].substr(21) : "";
        const std::string replayedRow = replayed.screen[row].size() > 21 ? replayed.screen[row].substr(21) : "";
        EXPECT_EQ(replayedRow, liveRow) << "row " << row;
    }
    remove("LastGame.quelmosave");
    resetHeadlessConsole();
    rogue = GameState{};
}

} // namespace
