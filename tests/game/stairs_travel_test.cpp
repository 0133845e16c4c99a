// The stairs keys through the input loop: > twice travels down, < twice comes
// back up, and so on to depth 3; the turn counter counts every step and each
// arrival, and the recording's header keeps the deepest depth.
#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "creatures/creature.h"
#include "dungeon/map.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "ui/messages.h"

namespace {

using testfiles::Bytes;
using testfiles::bigEndianAt;
using testfiles::readWholeFile;

// What magic mapping would tell the player: every cell mapped and its
// terrain remembered (a cell in view answers for itself anyway).
void mapWholeLevel() {
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            MapCell &cell = pmap[x][y];
            cell.flags |= MAGIC_MAPPED;
            if (!(cell.flags & DISCOVERED)) {
                cell.rememberedTerrainFlags = terrainFlagsAt(x, y);
                cell.rememberedTMFlags = mechFlagsAt(x, y);
                cell.rememberedTerrain = cell.layers[highestPriorityLayer(x, y, false)];
            }
        }
    }
}

// The stairs key twice; returns the turns it took.
uint32_t takeStairs(Scenario &game, char key, int16_t expectedDepth) {
    const Pos stairs = key == '>' ? rogue.downLoc : rogue.upLoc;
    const int16_t distance = kingDistance(player.loc, stairs);
    const uint32_t turns = rogue.playerTurnNumber;
    const char keys[] = {key, '\0'};
    EXPECT_TRUE(game.press(keys));
    EXPECT_EQ(rogue.playerTurnNumber, turns) << "the first " << key << " only points the way";
    EXPECT_EQ(rogue.cursorLoc.x, stairs.x);
    EXPECT_EQ(rogue.cursorLoc.y, stairs.y);
    EXPECT_TRUE(game.press(keys));
    EXPECT_EQ(rogue.depth, expectedDepth) << key << "; the messages: " << game.screen()[0] << " / "
                                          << game.screen()[1] << " / " << game.screen()[2];
    // Every step before the stairs is a turn, and so is the arrival (the
    // step onto the stairs is the way down, not a turn of its own).
    EXPECT_GE(rogue.playerTurnNumber, turns + distance) << key;
    // The generated depths' monsters would stop the next trip's travel.
    removeLevelMonsters();
    return rogue.playerTurnNumber - turns;
}

TEST(StairsTravel, DownUpDownAndDownToDepthThree) {
    Scenario game(R"(
###########
#<.@.....>#
###########)");
    ASSERT_EQ(rogue.depth, 1);

    const uint32_t firstTrip = takeStairs(game, '>', 2);
    EXPECT_EQ(firstTrip, 6u) << "five steps, the step onto the stairs, and the arrival";
    EXPECT_EQ(rogue.deepestDepth, 2);
    EXPECT_EQ(kingDistance(player.loc, rogue.upLoc), 1) << "one arrives beside the way back";

    takeStairs(game, '<', 1);
    EXPECT_EQ(kingDistance(player.loc, rogue.downLoc), 1) << "back beside the drawn level's stairs";
    EXPECT_EQ(game.find('>').x, rogue.downLoc.x) << "the drawn level was kept";

    takeStairs(game, '>', 2);
    mapWholeLevel();
    takeStairs(game, '>', 3);
    EXPECT_EQ(rogue.deepestDepth, 3);
    EXPECT_FALSE(game.gameEnded());
    EXPECT_EQ(game.screenInconsistency(), "");

    flushBufferToFile();
    const Bytes bytes = readWholeFile(game.recordingPath());
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bigEndianAt(bytes, 20), rogue.playerTurnNumber) << "turns";
    EXPECT_EQ(bigEndianAt(bytes, 24), 3u) << "deepest depth";
}

} // namespace
