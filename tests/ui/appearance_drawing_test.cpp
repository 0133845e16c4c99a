// Drawing the map: whole-level redraws that never touch the game's random
// stream, the shimmer step, the omniscient dump, highlights, the path and
// cursor helpers and the snap map.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/display_buffer.h"
#include "ui/map_drawing.h"

namespace {

// Checks map drawing against a hand-built level. SetUp fills the globals the drawing reads (rogue,
// player, pmap, tmap, terrainRandomValues), and the tests then look for results in the pmap flags,
// in displayBuffer or on the headless console. Drawing writes to displayBuffer, so commitDraws has
// to run before headlessCell can show it. displayLevel also has to come before a shimmer, since it
// sets the COLORS_DANCE flags that the shimmer depends on. TearDown resets rogue and player but
// leaves the map arrays, which SetUp rebuilds cell by cell.
class MapDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        rogue.depth = 3;
        updateColors();
        player = Creature{};
        player.info.displayChar = '@';
        player.info.foreColor = &white;
        player.loc = Pos{20, 12};
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        clearDisplayBuffer(displayBuffer);
        // A walled room with water, grass and a door; the left half in view,
        // the right half remembered.
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                MapCell &cell = pmap[x][y];
                cell = MapCell{};
                bool wall = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
                cell.layers[DUNGEON_LAYER] = wall ? WALL : FLOOR;
                // Water fills the columns 7, 14, 21 and so on, and grass the rows 5, 10, 15. The
                // cells the tests pick depend on this: (7, 3) is water without grass, while (20,
                // 12) and (30, 12) have neither, so nothing competes with the player or the door.
                if (!wall && x % 7 == 0) {
                    cell.layers[LIQUID_LAYER] = DEEP_WATER;
                }
                if (!wall && y % 5 == 0) {
                    cell.layers[SURFACE_LAYER] = GRASS;
                }
                cell.flags = DISCOVERED;
                if (x < MAP_WIDTH / 2) {
                    cell.flags |= VISIBLE | IN_FIELD_OF_VIEW;
                }
                for (int k = 0; k < 3; k++) {
                    // Light varies from 40 to 159, so cells are lit unevenly and some are brighter
                    // than 100.
                    tmap[x][y].light[k] = static_cast<int16_t>(40 + (x * 7 + y * 3) % 120);
                }
                for (int k = 0; k < NUMBER_TERRAIN_RANDOM_VALUES; k++) {
                    // Values stay within 0 to 1000, the range the shimmer test expects to hold
                    // afterwards.
                    terrainRandomValues[x][y][k] = static_cast<int16_t>((x * 31 + y * 17 + k * 101) % 1001);
                }
            }
        }
        pmap[30][12].layers[DUNGEON_LAYER] = DOOR;
        pmap[player.loc.x][player.loc.y].flags |= HAS_PLAYER;
    }

    void TearDown() override {
        rogue = GameState{};
        player = Creature{};
    }
};

TEST_F(MapDrawingTest, DrawingALevelAThousandTimesLeavesTheGameStreamUntouched) {
    // The first eight draws from this seed are recorded, then the same seed is set again before
    // the drawing. If drawing used up even one number of the substantive stream, the later draws
    // would no longer match.
    seedRandomGenerator(31337);
    rogue.currentRNG = RNG_SUBSTANTIVE;
    std::vector<int32_t> expected;
    for (int i = 0; i < 8; i++) {
        expected.push_back(rand_range(0, 1 << 30));
    }

    seedRandomGenerator(31337);
    rogue.currentRNG = RNG_SUBSTANTIVE;
    player.status[STATUS_HALLUCINATING] = 50;  // the busiest drawing: random colours and disguises
    for (int i = 0; i < 1000; i++) {
        // The second half of the run takes the other route, with hallucination over and colour
        // effects disabled, so both settings are covered.
        if (i == 500) {
            player.status[STATUS_HALLUCINATING] = 0;
            rogue.colorEffectsDisabled = true;
        }
        displayLevel();
        shuffleTerrainColors(3, true);
    }
    dumpLevelToScreen();
    // Drawing may switch to another stream while it works, but must leave the substantive one
    // selected.
    EXPECT_EQ(rogue.currentRNG, RNG_SUBSTANTIVE);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(rand_range(0, 1 << 30), expected[i]) << "draw " << i;
    }
}

TEST_F(MapDrawingTest, DisplayLevelPutsEachCellAtItsScreenPosition) {
    displayLevel();
    commitDraws();
    EXPECT_EQ(headlessCell(mapToWindowX(20), mapToWindowY(12)).character, '@');
    EXPECT_EQ(headlessCell(mapToWindowX(30), mapToWindowY(12)).character, '+');
    EXPECT_EQ(headlessCell(mapToWindowX(0), mapToWindowY(0)).character, tileCatalog[WALL].displayChar);
    EXPECT_EQ(headlessCell(mapToWindowX(7), mapToWindowY(3)).character, tileCatalog[DEEP_WATER].displayChar);
}

TEST_F(MapDrawingTest, ShimmerMovesOnlyDancingCellsInViewAndNeverTheCursor) {
    displayLevel();  // sets COLORS_DANCE where the colours dance
    int16_t before[MAP_WIDTH][MAP_HEIGHT][NUMBER_TERRAIN_RANDOM_VALUES];
    std::memcpy(before, terrainRandomValues, sizeof(before));
    // The cursor is put on a cell that would otherwise qualify, being water and in view, so its
    // staying still can only be put down to the cursor.
    rogue.cursorLoc = Pos{7, 3};
    ASSERT_TRUE(pmap[7][3].flags & COLORS_DANCE) << "deep water dances";
    shuffleTerrainColors(100, false);
    int moved = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            bool changed = std::memcmp(before[x][y], terrainRandomValues[x][y], sizeof(before[x][y])) != 0;
            bool eligible = (pmap[x][y].flags & COLORS_DANCE) && (pmap[x][y].flags & VISIBLE)
                && !(x == 7 && y == 3);
            // The check runs one way: an ineligible cell must not change, but an eligible one may
            // keep its values without failing.
            if (!eligible) {
                EXPECT_FALSE(changed) << x << "," << y;
            }
            moved += changed;
            for (int k = 0; k < NUMBER_TERRAIN_RANDOM_VALUES; k++) {
                EXPECT_GE(terrainRandomValues[x][y][k], 0);
                EXPECT_LE(terrainRandomValues[x][y][k], 1000);
            }
        }
    }
    // Without this, a shuffle that did nothing would pass the checks above.
    EXPECT_GT(moved, 0);
}

TEST_F(MapDrawingTest, ShimmerWaitsForEveryFifthTurnDuringAutomation) {
    displayLevel();
    int16_t before[MAP_WIDTH][MAP_HEIGHT][NUMBER_TERRAIN_RANDOM_VALUES];
    std::memcpy(before, terrainRandomValues, sizeof(before));
    rogue.automationActive = true;
    // Turn 7 is not a multiple of 5, so nothing may move; turn 10 is, so the same call must change
    // something.
    rogue.playerTurnNumber = 7;
    shuffleTerrainColors(100, false);
    EXPECT_EQ(std::memcmp(before, terrainRandomValues, sizeof(before)), 0);
    rogue.playerTurnNumber = 10;
    shuffleTerrainColors(100, false);
    EXPECT_NE(std::memcmp(before, terrainRandomValues, sizeof(before)), 0);
}

TEST_F(MapDrawingTest, DumpShowsUndiscoveredCellsAndRestoresThem) {
    // Clearing the flags leaves the floor layer in place, so the dump has terrain to show although
    // the player never saw it.
    pmap[50][21].flags = 0;  // an undiscovered floor
    pmap[60][21] = MapCell{};
    pmap[60][21].layers[DUNGEON_LAYER] = GRANITE;  // undiscovered granite
    const MapCell before = pmap[50][21];
    dumpLevelToScreen();
    commitDraws();
    EXPECT_EQ(headlessCell(mapToWindowX(50), mapToWindowY(21)).character, 183);
    EXPECT_EQ(headlessCell(mapToWindowX(60), mapToWindowY(21)).character, ' ');
    EXPECT_EQ(pmap[50][21].flags, before.flags);
    // The flags are put back but the light is not. SetUp gave this cell 40 + (50 * 7 + 21 * 3) %
    // 120 = 93, so a value of 100 shows that the dump lit it and left it so.
    EXPECT_EQ(tmap[50][21].light[0], 100);
}

TEST_F(MapDrawingTest, CharGridHighlightAddsTheColourByStrength) {
    displayLevel();
    static int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    std::memset(grid, 0, sizeof(grid));
    grid[40][15] = 1;
    // These two are copies, while after, further down, is a reference into displayBuffer and so
    // also shows the second highlight.
    const DisplayCell untouched = displayBuffer[mapToWindowX(41)][mapToWindowY(15)];
    const DisplayCell before = displayBuffer[mapToWindowX(40)][mapToWindowY(15)];
    const Color tint{40, 0, 20, 0, 0, 0, 0, false};
    hiliteCharGrid(grid, &tint, 50);
    const DisplayCell &after = displayBuffer[mapToWindowX(40)][mapToWindowY(15)];
    // The tint counts by its strength: red 40 at 50 percent adds 20 and blue 20 adds 10, each
    // capped at 100. Green is 0 in the tint and stays as it was.
    EXPECT_EQ(after.backColorComponents[0], std::min(100, before.backColorComponents[0] + 20));
    EXPECT_EQ(after.backColorComponents[1], before.backColorComponents[1]);
    EXPECT_EQ(after.foreColorComponents[2], std::min(100, before.foreColorComponents[2] + 10));
    EXPECT_TRUE(after.needsUpdate);
    EXPECT_EQ(std::memcmp(&untouched, &displayBuffer[mapToWindowX(41)][mapToWindowY(15)], sizeof(DisplayCell)), 0);

    hiliteCharGrid(grid, nullptr, 0);  // yellow at 75
    // The highlights add up. Yellow has no blue, so blue keeps just the 10 from the first tint,
    // while green gains 75.
    EXPECT_EQ(after.backColorComponents[2], std::min(100, before.backColorComponents[2] + 10));
    EXPECT_EQ(after.backColorComponents[1], std::min(100, before.backColorComponents[1] + 75));
}

TEST_F(MapDrawingTest, PathHighlightIsSetAndCleared) {
    const Pos path[3] = {{21, 12}, {22, 12}, {23, 13}};
    hilitePath(path, 3, false);
    EXPECT_TRUE(pmap[22][12].flags & IN_PATH);
    // A count of 1 clears the first step alone, so the other two are still marked when
    // clearCursorPath runs.
    hilitePath(path, 1, true);
    EXPECT_FALSE(pmap[21][12].flags & IN_PATH);
    clearCursorPath();
    EXPECT_FALSE(pmap[22][12].flags & IN_PATH);
    EXPECT_FALSE(pmap[23][13].flags & IN_PATH);

    // No mark is left at this point, so the one found at the end was set by hilitePath during
    // playback and survived clearCursorPath.
    rogue.isPlayback = true;
    hilitePath(path, 3, false);
    clearCursorPath();
    EXPECT_TRUE(pmap[22][12].flags & IN_PATH) << "left alone during playback";
}

TEST_F(MapDrawingTest, ReversePathReversesInPlace) {
    Pos path[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    reversePath(path, 4);
    EXPECT_EQ(path[0].x, 4);
    EXPECT_EQ(path[3].x, 1);
    // A length of 0 must change nothing, so the first element is still 4.
    reversePath(path, 0);
    EXPECT_EQ(path[0].x, 4);
}

TEST_F(MapDrawingTest, CursorShowsAtThePlayerAndHides) {
    // A location of -1, -1 means the cursor is off the map, and showCursor then starts it at the
    // player. hideCursor puts it back to that value and lowers the path intensity from 50 to 20.
    rogue.cursorLoc = Pos{-1, -1};
    showCursor();
    EXPECT_TRUE(rogue.cursorMode);
    EXPECT_EQ(rogue.cursorLoc.x, player.loc.x);
    EXPECT_EQ(rogue.cursorPathIntensity, 50);
    rogue.cursorLoc = Pos{3, 4};
    showCursor();
    EXPECT_EQ(rogue.cursorLoc.x, 3) << "a cursor on the map stays";
    hideCursor();
    EXPECT_FALSE(rogue.cursorMode);
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    EXPECT_EQ(rogue.cursorPathIntensity, 20);
}

TEST_F(MapDrawingTest, ClosestValidLocationPrefersDistanceThenValueThenScanOrder) {
    Grid map = allocGrid();
    // 30000 marks a cell as not valid, so just the cells set below can be chosen.
    fillGrid(map, 30000);
    map[10][10] = 5;
    map[12][10] = 3;   // as near to (11, 10) as (10, 10), smaller value
    map[11][13] = 0;   // farther
    map[0][10] = 0;    // the border is never chosen
    Pos loc;
    getClosestValidLocationOnMap(&loc, map, 11, 10);
    EXPECT_EQ(loc.x, 12);
    EXPECT_EQ(loc.y, 10);
    map[12][10] = 5;   // now a full tie: the first found, columns outer
    getClosestValidLocationOnMap(&loc, map, 11, 10);
    EXPECT_EQ(loc.x, 10);
    // The target itself holds 0 but lies on the border. Of the rest, (10, 10) is 10 columns away,
    // (11, 13) a little over 11 cells and (12, 10) is 12 columns away.
    getClosestValidLocationOnMap(&loc, map, 0, 10);
    EXPECT_EQ(loc.x, 10) << "not the border cell";
    // With no valid cell left, the result is -1 rather than the old location.
    fillGrid(map, 30000);
    getClosestValidLocationOnMap(&loc, map, 11, 10);
    EXPECT_EQ(loc.x, -1);
    freeGrid(map);
}

TEST_F(MapDrawingTest, SnapMapLetsADoorTakeItsNeighboursDistance) {
    for (int16_t y = 1; y < MAP_HEIGHT - 1; y++) {
        pmap[25][y].layers[DUNGEON_LAYER] = WALL;  // a wall with a locked door in it
    }
    pmap[25][12].layers[DUNGEON_LAYER] = LOCKED_DOOR;
    // Column 21 is deep water from top to bottom and lies between the player at 20 and the wall at
    // 25. Without this gap, (24, 12) would stay at 30000 and the door would have no distance to
    // take.
    pmap[21][12].layers[LIQUID_LAYER] = NOTHING;  // a ford: the player will not swim to the door
    ASSERT_TRUE(tileCatalog[LOCKED_DOOR].mechFlags & TM_INVERT_WHEN_HIGHLIGHTED);
    Grid map = allocGrid();
    processSnapMap(map);
    EXPECT_EQ(map[player.loc.x][player.loc.y], 0);
    ASSERT_GT(map[24][12], 0);
    ASSERT_LT(map[24][12], 30000);
    EXPECT_EQ(map[25][12], map[24][12]) << "the door snaps to the cheapest cell beside it";
    EXPECT_EQ(map[25][11], 30000) << "a plain wall does not snap";
    freeGrid(map);
}

TEST_F(MapDrawingTest, CreatureHealthsAreRecorded) {
    Creature head{};
    Creature rat{};
    rat.currentHP = 6;
    // The list starts with a head node that is no monster itself; the first real one hangs from
    // its nextCreature.
    head.nextCreature = &rat;
    monsters = &head;
    player.currentHP = 40;
    recordCurrentCreatureHealths();
    // The list lives on this function's stack and TearDown does not reset monsters, so the pointer
    // must be cleared before the test returns.
    monsters = nullptr;
    EXPECT_EQ(player.previousHealthPoints, 40);
    EXPECT_EQ(rat.previousHealthPoints, 6);
}

} // namespace
