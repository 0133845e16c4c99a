// A game of seed 1 played through the input loop as a player would: the
// welcome, walking and running, opening a door, exploring until nothing is left, the
// stairs down and up again, down to depth 3; then the turn counter and the
// recording's header agree with what was done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "ui/display_buffer.h"

namespace {

using testfiles::Bytes;
using testfiles::bigEndianAt;
using testfiles::readWholeFile;

bool isOpen(int16_t x, int16_t y) {
    return isInMap(x, y) && !cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) && !(pmap[x][y].flags & (HAS_MONSTER | HAS_STAIRS));
}

// Seed 1 played without its monsters: until they fight and move, one that
// stood beside the way would stop exploring for good.
class SeedOne : public ::testing::Test {
  protected:
    Scenario game{GeneratedGame{1}};
    SeedOne() { removeLevelMonsters(); }
    uint32_t expectedTurns = 0; // turns this test accounts for step by step

    // One key that must step the player in `dir` (the way being open).
    void step(const char *keys, int16_t dir) {
        const Pos start = player.loc;
        const uint32_t turns = rogue.playerTurnNumber;
        ASSERT_TRUE(game.press(keys));
        EXPECT_EQ(player.loc.x, start.x + nbDirs[dir][0]) << keys;
        EXPECT_EQ(player.loc.y, start.y + nbDirs[dir][1]) << keys;
        EXPECT_EQ(rogue.playerTurnNumber, turns + 1) << keys;
    }

    // Presses "x" until exploring has nothing left to do.
    void exploreUntilDone() {
        for (int presses = 0; presses < 200; presses++) {
            removeLevelMonsters(); // and the wanderers that arrived meanwhile
            ASSERT_TRUE(game.press("x"));
            ASSERT_FALSE(game.gameEnded());
            if (displayedMessageContains("I see no path for further exploration.")) {
                return;
            }
        }
        FAIL() << "exploring never ended";
    }

    // Where the player can walk from here, by what the player knows, that
    // still borders open ground never seen; (-1, -1) when the level is
    // explored.
    static Pos unexploredEdge() {
        static bool reached[MAP_WIDTH][MAP_HEIGHT];
        std::fill(&reached[0][0], &reached[0][0] + MAP_WIDTH * MAP_HEIGHT, false);
        std::vector<Pos> frontier = {player.loc};
        reached[player.loc.x][player.loc.y] = true;
        while (!frontier.empty()) {
            const Pos here = frontier.back();
            frontier.pop_back();
            for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
                const int16_t x = static_cast<int16_t>(here.x + nbDirs[dir][0]);
                const int16_t y = static_cast<int16_t>(here.y + nbDirs[dir][1]);
                if (!isInMap(x, y) || reached[x][y]) {
                    continue;
                }
                if (!(pmap[x][y].flags & (DISCOVERED | MAGIC_MAPPED))) {
                    if (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
                        return here; // open ground never seen, one step away
                    }
                    continue;
                }
                if (knownToPlayerAsPassableOrSecretDoor(x, y) && !monsterAvoids(&player, x, y)
                    && !stepCutsACorner(here, dir) && !(x == rogue.downLoc.x && y == rogue.downLoc.y)
                    && !(x == rogue.upLoc.x && y == rogue.upLoc.y)) {
                    reached[x][y] = true;
                    frontier.push_back(Pos{x, y});
                }
            }
        }
        return Pos{-1, -1};
    }

    static bool displayedMessageContains(const char *text) {
        commitDraws();
        for (const std::string &line : headlessScreenLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The stairs key twice: the first points the way, the second travels.
    void takeStairs(const char *key, int16_t expectedDepth) {
        const Pos stairs = key[0] == '>' ? rogue.downLoc : rogue.upLoc;
        ASSERT_TRUE(pmap[stairs.x][stairs.y].flags & (DISCOVERED | MAGIC_MAPPED)) << key;
        const uint32_t turns = rogue.playerTurnNumber;
        const int16_t distance = kingDistance(player.loc, stairs);
        ASSERT_TRUE(game.press(key));
        EXPECT_EQ(rogue.playerTurnNumber, turns) << "the first " << key << " only points the way";
        // Travel stops when something new comes into view; the key again goes on.
        for (int presses = 0; presses < 10 && rogue.depth != expectedDepth; presses++) {
            ASSERT_TRUE(game.press(key));
        }
        EXPECT_EQ(rogue.depth, expectedDepth) << key;
        removeLevelMonsters();
        // Each step is a turn, and arriving on a new depth counts one more.
        EXPECT_GE(rogue.playerTurnNumber, turns + distance) << key;
        EXPECT_EQ(game.screenInconsistency(), "") << "after " << key << key;
    }
};

TEST_F(SeedOne, WelcomeWalkExploreAndDescendToDepthThree) {
    // The first screen, as the player sees it when the game first waits.
    EXPECT_EQ(rogue.playerTurnNumber, 0u);
    EXPECT_TRUE(game.messageShown("Hello and welcome, adventurer, to the Dungeons of Doom!"));
    EXPECT_TRUE(game.messageShown("Retrieve the Amulet of Yendor from the 26th floor and escape with it!"));
    EXPECT_TRUE(displayedMessageContains("Press <?> for help at any time."));
    EXPECT_NE(headlessScreenLines()[32].find("The doors to the dungeon slam shut behind you."), std::string::npos);
    EXPECT_EQ(kingDistance(player.loc, rogue.upLoc), 1) << "the player starts beside the exit";
    EXPECT_EQ(pmap[rogue.upLoc.x][rogue.upLoc.y].layers[DUNGEON_LAYER], DUNGEON_EXIT);
    const HeadlessCell &playerCell = headlessCell(mapToWindowX(player.loc.x), mapToWindowY(player.loc.y));
    EXPECT_EQ(playerCell.character, '@');
    EXPECT_EQ(game.screenInconsistency(), "");

    // Walking: every letter, arrow and digit, each where its way is open,
    // going round until each has been used.
    const char *letters[] = {"k", "j", "h", "l", "y", "b", "u", "n"};
    const char *arrowsOrDigits[] = {"{up}", "2", "{left}", "6", "7", "1", "9", "3"};
    bool used[DIRECTION_COUNT][2] = {};
    int steps = 0;
    for (int round = 0; round < 6; round++) {
        for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
            for (int k = 0; k < 2; k++) {
                const int16_t x = static_cast<int16_t>(player.loc.x + nbDirs[dir][0]);
                const int16_t y = static_cast<int16_t>(player.loc.y + nbDirs[dir][1]);
                if (isOpen(x, y) && !stepCutsACorner(player.loc, dir)) {
                    step(k == 0 ? letters[dir] : arrowsOrDigits[dir], dir);
                    used[dir][k] = true;
                    steps++;
                }
            }
        }
    }
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        EXPECT_TRUE(used[dir][0]) << letters[dir] << " never had an open way";
        EXPECT_TRUE(used[dir][1]) << arrowsOrDigits[dir] << " never had an open way";
    }
    expectedTurns += steps;
    EXPECT_EQ(rogue.playerTurnNumber, expectedTurns) << "one turn per step";

    // Running with Shift: along a line with room for at least two steps.
    bool ran = false;
    for (int16_t dir = 0; dir < 4 && !ran; dir++) {
        const Pos start = player.loc;
        if (!isOpen(start.x + nbDirs[dir][0], start.y + nbDirs[dir][1])
            || !isOpen(start.x + 2 * nbDirs[dir][0], start.y + 2 * nbDirs[dir][1])) {
            continue;
        }
        const char *shifted[] = {"{S-k}", "{S-j}", "{S-h}", "{S-l}"};
        ASSERT_TRUE(game.press(shifted[dir]));
        const int16_t moved = kingDistance(start, player.loc);
        EXPECT_GE(moved, 1);
        EXPECT_EQ(player.loc.x, start.x + moved * nbDirs[dir][0]) << "a run keeps to its line";
        EXPECT_EQ(player.loc.y, start.y + moved * nbDirs[dir][1]);
        expectedTurns += moved;
        EXPECT_EQ(rogue.playerTurnNumber, expectedTurns) << "one turn per cell run";
        ran = true;
    }
    EXPECT_TRUE(ran) << "no line to run along near the start";

    // A door in sight: walk to the cell before it (click, click) and into it.
    Pos door = {-1, -1}, before = {-1, -1};
    for (int16_t x = 1; x < MAP_WIDTH - 1 && door.x < 0; x++) {
        for (int16_t y = 1; y < MAP_HEIGHT - 1 && door.x < 0; y++) {
            if (pmap[x][y].layers[DUNGEON_LAYER] != DOOR || !(pmap[x][y].flags & DISCOVERED)) {
                continue;
            }
            for (int16_t dir = 0; dir < 4; dir++) {
                const int16_t nx = static_cast<int16_t>(x - nbDirs[dir][0]);
                const int16_t ny = static_cast<int16_t>(y - nbDirs[dir][1]);
                if (isOpen(nx, ny) && (pmap[nx][ny].flags & DISCOVERED) && kingDistance(player.loc, Pos{nx, ny}) > 1) {
                    door = Pos{x, y};
                    before = Pos{nx, ny};
                    break;
                }
            }
        }
    }
    ASSERT_GE(door.x, 0) << "a closed door is in sight of the start of seed 1";
    const int16_t walk = kingDistance(player.loc, before);
    // Travel stops when something new comes into view (the bloodwort of this
    // depth, say); clicking twice again goes on.
    for (int walks = 0; walks < 5 && (player.loc.x != before.x || player.loc.y != before.y); walks++) {
        ASSERT_TRUE(game.press((clickOnMap(before) + clickOnMap(before)).c_str()));
    }
    ASSERT_EQ(player.loc.x, before.x);
    ASSERT_EQ(player.loc.y, before.y);
    EXPECT_GE(rogue.playerTurnNumber, expectedTurns + walk) << "a turn for every step of the walk";
    for (int16_t dir = 0; dir < 4; dir++) {
        if (before.x + nbDirs[dir][0] == door.x && before.y + nbDirs[dir][1] == door.y) {
            const char *keys[] = {"k", "j", "h", "l"};
            step(keys[dir], dir);
        }
    }
    EXPECT_EQ(player.loc.x, door.x);
    EXPECT_EQ(player.loc.y, door.y);
    EXPECT_EQ(pmap[door.x][door.y].layers[DUNGEON_LAYER], OPEN_DOOR) << "walking into a door opens it";
    expectedTurns = rogue.playerTurnNumber;

    // Exploring until nothing is left: the down stairs are found on the way.
    // Seed 1 has a chasm on its first depth: exploring must go round it.
    ASSERT_NE(unexploredEdge().x, -1) << "the level starts with ground to explore";
    exploreUntilDone();
    EXPECT_EQ(rogue.depth, 1) << "exploring never jumps into the chasm";
    EXPECT_TRUE(pmap[rogue.downLoc.x][rogue.downLoc.y].flags & DISCOVERED);
    const Pos edge = unexploredEdge();
    EXPECT_EQ(edge.x, -1) << "the player could still walk to (" << edge.x << ", " << edge.y
                          << ") and see more";
    EXPECT_GT(rogue.playerTurnNumber, expectedTurns);
    expectedTurns = rogue.playerTurnNumber;
    EXPECT_EQ(game.screenInconsistency(), "");

    // Down, up again, down, and down once more.
    takeStairs(">", 2);
    EXPECT_EQ(rogue.deepestDepth, 2);
    takeStairs("<", 1);
    takeStairs(">", 2);
    for (int presses = 0; presses < 200 && !(pmap[rogue.downLoc.x][rogue.downLoc.y].flags & DISCOVERED); presses++) {
        removeLevelMonsters();
        ASSERT_TRUE(game.press("x"));
        if (displayedMessageContains("I see no path for further exploration.")) {
            break;
        }
    }
    takeStairs(">", 3);
    EXPECT_EQ(rogue.deepestDepth, 3);
    EXPECT_FALSE(game.gameEnded());

    // The recording's header says how far the game went.
    flushBufferToFile();
    const Bytes bytes = readWholeFile(game.recordingPath());
    ASSERT_GE(bytes.size(), 32u) << game.recordingPath();
    EXPECT_EQ(bigEndianAt(bytes, 16), 1u) << "seed";
    EXPECT_EQ(bigEndianAt(bytes, 20), rogue.playerTurnNumber) << "turns";
    EXPECT_EQ(bigEndianAt(bytes, 24), 3u) << "deepest depth";
    EXPECT_EQ(bigEndianAt(bytes, 28), bytes.size()) << "length";
}

} // namespace
