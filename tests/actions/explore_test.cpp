// Exploration and the autopilot on small pictured levels: every reachable
// cell gets seen, the player is told when nothing is left, items draw the
// explorer, and the autopilot makes for the stairs and descends.
#include <gtest/gtest.h>

#include "actions/explore.h"
#include "actions/player_moves.h"
#include "actions/travel.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "movement_support.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "support/scenario.h"

using namespace movementtest;

namespace {

// Rooms joined by a bent corridor and a door, so most of it is out of sight
// from the start.
const char *smallLevel = R"(
##################
#@...#############
#....#######.....#
#....+.......#...#
######.#######...#
######.....+.....#
##################)";

int undiscoveredFloorCells() {
    int count = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) && !(pmap[x][y].flags & DISCOVERED)) {
                count++;
            }
        }
    }
    return count;
}

TEST(MovementExplore, ExplorationSeesEveryReachableCellAndThenSaysSo) {
    Scenario s(smallLevel);
    ASSERT_GT(undiscoveredFloorCells(), 0) << "the picture must keep something out of sight";
    EXPECT_TRUE(explore(1));
    EXPECT_EQ(undiscoveredFloorCells(), 0);
    EXPECT_FALSE(rogue.automationActive);
    EXPECT_FALSE(explore(1)) << "nothing is left to do";
    s.press("x");
    EXPECT_TRUE(s.messageShown("I see no path for further exploration."));
}

TEST(MovementExplore, TheExploreKeyExploresTheLevel) {
    Scenario s(smallLevel);
    s.press("xxxxxxxxxxxx");
    EXPECT_EQ(undiscoveredFloorCells(), 0);
    EXPECT_TRUE(s.messageShown("I see no path for further exploration."));
}

TEST(MovementExplore, TheExploreMapMakesUnknownGroundAndItemsGoals) {
    Scenario s(smallLevel);
    placeItem(generateItem(FOOD, 0), 3, 3);
    pmap[3][3].flags |= HAS_ITEM;
    ScopedGrid map;
    getExploreMap(map, false);
    EXPECT_LT(map[3][3], map[2][2]) << "the item attracts";
    // Column 3 lies 36 from the middle: -(36 / 3) - (36 / 4) = -21, and an item is 10 below that.
    EXPECT_EQ(map[3][3], -31);
    const Pos player0 = player.loc;
    EXPECT_GT(map[player0.x][player0.y], map[3][3]);
}

TEST(MovementExplore, HeadingToTheStairsMakesThemTheGoal) {
    Scenario s("#########\n#@.....>#\n#########");
    ScopedGrid map;
    getExploreMap(map, true);
    EXPECT_EQ(map[7][1], 0);
    EXPECT_EQ(nextStep(map, player.loc.x, player.loc.y, nullptr, false), RIGHT);
}

TEST(MovementExplore, NotWhileConfused) {
    Scenario s(smallLevel);
    player.status[STATUS_CONFUSED] = 3;
    const StepTrace before = StepTrace::now();
    EXPECT_FALSE(explore(1));
    expectNothingHappenedSince(before);
    EXPECT_TRUE(s.messageShown("Not while you're confused."));
}

// The autopilot stops when a key comes; here the "key" arrives once the
// player is one depth down.
bool keyOnceDeeper(int16_t) {
    return rogue.depth >= 2;
}

TEST(MovementExplore, TheAutopilotDescendsAndStopsAtAKey) {
    Scenario s(R"(
##########
#@...#####
#....+...#
#....###>#
##########)");
    currentConsole.pauseForMilliseconds = keyOnceDeeper;
    autoPlayLevel(true);
    EXPECT_EQ(rogue.depth, 2);
    EXPECT_FALSE(rogue.autoPlayingLevel);
    EXPECT_FALSE(rogue.automationActive);
    EXPECT_TRUE(s.messageShown("Playing... press any key to stop."));
}

// A corridor to the down stairs, with or without a cloud of caustic gas
// across it in plain view. The player shuns the gas, so the autopilot has no
// way on: it must stop at once, no turn spent, and say so, or every key
// pressed for it seems ignored; with the corridor clear it walks down.
TEST(MovementExplore, TheAutopilotCutOffByGasSaysSoAndStaysPut) {
    const struct {
        const char *name;
        bool gas;
    } cases[] = {{"clear corridor", false}, {"gas across the corridor", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s("##########\n#@.....>##\n##########");
        const Pos cloud{4, 1};
        if (c.gas) {
            pmap[cloud.x][cloud.y].layers[GAS_LAYER] = CAUSTIC_GAS;
            pmap[cloud.x][cloud.y].volume = 1;
        }
        ASSERT_TRUE(pmap[cloud.x][cloud.y].flags & VISIBLE) << "the player must see the corridor";
        ASSERT_EQ(monsterAvoids(&player, cloud.x, cloud.y), c.gas);
        const Pos start = player.loc;
        const uint32_t turn = rogue.playerTurnNumber;
        currentConsole.pauseForMilliseconds = keyOnceDeeper;
        autoPlayLevel(true);
        EXPECT_FALSE(rogue.autoPlayingLevel);
        EXPECT_FALSE(rogue.automationActive);
        if (c.gas) {
            EXPECT_EQ(rogue.depth, 1);
            EXPECT_TRUE(player.loc.x == start.x && player.loc.y == start.y);
            EXPECT_EQ(rogue.playerTurnNumber, turn) << "no turn passes";
            EXPECT_TRUE(s.messageShown("I see no path for further exploration."));
        } else {
            EXPECT_EQ(rogue.depth, 2);
            EXPECT_FALSE(s.messageShown("I see no path for further exploration."))
                << "the autopilot does not complain on its way down";
        }
    }
}

} // namespace
