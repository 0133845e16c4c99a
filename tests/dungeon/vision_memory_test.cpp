// Vision beyond line of sight: light decides what is seen, seen cells are
// discovered and remembered after the player walks away, clairvoyance reveals
// or darkens a disc, and deep water puts the player under.
#include <gtest/gtest.h>

#include <cstring>

#include "dungeon/vision.h"
#include "time/safety_maps.h"
#include "vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;

// Checks what becomes of a cell's flags and memory as light, clairvoyance, telepathy, water and
// scent change. Each test lays a small level, sets the flags, light or player state it needs by
// hand, runs one of the update functions and reads pmap, rogue or scentMap. Several updates keep
// the previous state in a WAS_ flag, so the number and order of calls matter: a second call can
// see what the first one left behind.
class VisionMemoryTest : public PictureLevelTest {};

TEST_F(VisionMemoryTest, ACellOnceSeenIsRememberedAfterWalkingAway) {
    loadPicture({
        "##########",
        "#....#...#",
        "#.+..#...#",
        "#..@.#...#",
        "#........#",
        "##########",
    });
    updateVision(false);
    EXPECT_TRUE(pmap[2][2].flags & VISIBLE) << "the door is seen from across the room";
    // The rest of the test is about remembering the door, so it stops here if the door was never
    // discovered.
    ASSERT_TRUE(pmap[2][2].flags & DISCOVERED);

    // From (8, 1) the line to the door crosses column 5 between rows 1 and 2, where the wall
    // stands; the only gap is in row 4.
    movePlayerTo(8, 1); // behind the dividing wall now
    updateVision(false);
    EXPECT_FALSE(pmap[2][2].flags & VISIBLE);
    // Carried over from the update before the move, when the door was still visible.
    EXPECT_TRUE(pmap[2][2].flags & WAS_VISIBLE);
    EXPECT_TRUE(pmap[2][2].flags & DISCOVERED) << "discovery persists";
    EXPECT_EQ(pmap[2][2].rememberedTerrain, DOOR);
    // The door has not changed since it was seen, so the remembered flags must equal the live
    // ones.
    EXPECT_EQ(pmap[2][2].rememberedTerrainFlags, terrainFlagsAt(2, 2));
    EXPECT_TRUE(pmap[2][2].rememberedCellFlags & DISCOVERED);

    movePlayerTo(3, 3);
    updateVision(false);
    EXPECT_TRUE(pmap[2][2].flags & VISIBLE) << "seen again from the first place";
}

TEST_F(VisionMemoryTest, MemoryKeepsTheTopLayerByDrawPriority) {
    loadPicture({"#####", "#.~.#", "#####"});
    // The cell holds floor and water in separate layers, but memory has room for one tile, so the
    // choice between them is what is tested.
    storeMemories(2, 1);
    // Deep water is drawn over the floor beneath it.
    EXPECT_EQ(pmap[2][1].rememberedTerrain, DEEP_WATER);
    EXPECT_TRUE(pmap[2][1].rememberedTerrainFlags & T_DEEP_WATER);
    storeMemories(1, 1);
    EXPECT_EQ(pmap[1][1].rememberedTerrain, FLOOR);
}

TEST_F(VisionMemoryTest, OnlyCellsLitAboveFiftyAreSeen) {
    loadPicture({"#######", "#.....#", "#######"});
    struct Row {
        const char *name;
        int16_t red, green, blue;
        bool seen;
    };
    // The positive parts are added and the sum must exceed 50: 17 three times gives 51 and is
    // seen, 20 + 20 + 10 gives 50 and is not. With 60 and -40 the sum stays 60, where a net 20
    // would fail; 30 + 20 beside -100 is just 50.
    const Row rows[] = {
        {"bright", 100, 100, 100, true},
        {"just enough", 17, 17, 17, true},
        {"exactly fifty", 20, 20, 10, false},
        {"negative parts count as nothing", 60, -40, 0, true},
        {"darkness cancels nothing", -100, 30, 20, false},
        {"black", 0, 0, 0, false},
    };
    for (const Row &row : rows) {
        // Assigned rather than added, so that VISIBLE and DISCOVERED from the row before are wiped
        // and only the light decides.
        pmap[3][1].flags = IN_FIELD_OF_VIEW;
        tmap[3][1].light[0] = row.red;
        tmap[3][1].light[1] = row.green;
        tmap[3][1].light[2] = row.blue;
        rogue.xpxpThisTurn = 0;
        updateFieldOfViewDisplay(false, false);
        EXPECT_EQ(static_cast<bool>(pmap[3][1].flags & VISIBLE), row.seen) << row.name;
        EXPECT_EQ(static_cast<bool>(pmap[3][1].flags & DISCOVERED), row.seen) << row.name;
        // A cell too dark to be seen is still in line of sight; the two are kept apart.
        EXPECT_TRUE(pmap[3][1].flags & IN_FIELD_OF_VIEW) << row.name;
    }
}

TEST_F(VisionMemoryTest, DiscoveringCountsExploredFloorOnce) {
    loadPicture({"#####", "#...#", "#####"});
    rogue.xpxpThisTurn = 0;
    discoverCell(2, 1);
    discoverCell(2, 1);
    EXPECT_EQ(rogue.xpxpThisTurn, 1) << "a second discovery of the same cell adds nothing";
    // A wall becomes discovered like any cell but leaves the count at 1.
    discoverCell(0, 0);
    EXPECT_EQ(rogue.xpxpThisTurn, 1) << "walls are not explored ground";
    EXPECT_TRUE(pmap[0][0].flags & DISCOVERED);
    pmap[3][1].flags |= STABLE_MEMORY;
    discoverCell(3, 1);
    EXPECT_FALSE(pmap[3][1].flags & STABLE_MEMORY);
}

TEST_F(VisionMemoryTest, ClairvoyanceRevealsOrDarkensADisc) {
    std::vector<std::string> open(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    loadPicture(open);
    movePlayerTo(40, 14);
    // The limit is r * r + r for radius r, and the radius is the size of the bonus plus one: bonus
    // 1 gives radius 2 and limit 6, so the offset (2, 1) with 5 is inside and (2, 2) with 8 is
    // outside.
    struct Row {
        int16_t bonus;
        uint32_t flag;
        int radiusProduct; // dx^2 + dy^2 must stay below this
    };
    const Row rows[] = {
        {1, CLAIRVOYANT_VISIBLE, 6},    // radius 2
        {3, CLAIRVOYANT_VISIBLE, 20},   // radius 4
        {-2, CLAIRVOYANT_DARKENED, 12}, // radius 3
    };
    for (const Row &row : rows) {
        rogue.clairvoyance = row.bonus;
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                // Without this, cells discovered by the rows with a positive bonus would fail the
                // check that darkening discovers nothing.
                cell.flags &= ~(DISCOVERED | CLAIRVOYANT_VISIBLE | CLAIRVOYANT_DARKENED);
            }
        }
        updateClairvoyance();
        // Ten cells each way go well past the largest radius, 4, so cells wrongly marked outside
        // the disc are caught too.
        for (int16_t x = 30; x <= 50; x++) {
            for (int16_t y = 4; y <= 24; y++) {
                const int d2 = (x - 40) * (x - 40) + (y - 14) * (y - 14);
                EXPECT_EQ(static_cast<bool>(pmap[x][y].flags & row.flag), d2 < row.radiusProduct)
                    << "bonus " << row.bonus << " at (" << x << ", " << y << ")";
                if (row.bonus > 0) {
                    EXPECT_EQ(static_cast<bool>(pmap[x][y].flags & DISCOVERED), d2 < row.radiusProduct);
                } else {
                    EXPECT_FALSE(pmap[x][y].flags & DISCOVERED) << "darkening discovers nothing";
                }
            }
        }
    }
}

TEST_F(VisionMemoryTest, ClairvoyanceSkipsUndiscoveredGranite) {
    loadPicture({"     ", " ... ", " .@. ", " ... ", "     "});
    rogue.clairvoyance = 1;
    updateClairvoyance();
    // (0, 2) is two cells from the player, 4 against a limit of 6, so it is left out for being
    // unknown granite and not for its distance.
    EXPECT_FALSE(pmap[0][2].flags & CLAIRVOYANT_VISIBLE);
    EXPECT_TRUE(pmap[1][2].flags & CLAIRVOYANT_VISIBLE);
    pmap[0][2].flags |= DISCOVERED;
    updateClairvoyance();
    EXPECT_TRUE(pmap[0][2].flags & CLAIRVOYANT_VISIBLE) << "remembered granite is shown";
    // The second update keeps what the first one had marked.
    EXPECT_TRUE(pmap[1][2].flags & WAS_CLAIRVOYANT_VISIBLE);
}

TEST_F(VisionMemoryTest, DarkenedCellsInViewAreNotSeen) {
    loadPicture({"#########", "#...@...#", "#########"});
    rogue.clairvoyance = -1; // radius 2: dx^2 + dy^2 below 6
    updateVision(false);
    // Darkening leaves the line of sight alone and takes away only the seeing.
    EXPECT_TRUE(pmap[2][1].flags & IN_FIELD_OF_VIEW);
    EXPECT_FALSE(pmap[2][1].flags & VISIBLE) << "darkened, two cells away";
    EXPECT_FALSE(pmap[2][1].flags & DISCOVERED);
    // Three cells away gives 9, past the limit of 6.
    EXPECT_TRUE(pmap[1][1].flags & VISIBLE) << "beyond the darkened disc";
    EXPECT_TRUE(pmap[7][1].flags & VISIBLE);
    // At distance 0 the cell lies inside the darkened disc, yet it stays visible.
    EXPECT_TRUE(pmap[4][1].flags & VISIBLE) << "the player's own cell";
}

TEST_F(VisionMemoryTest, DeepWaterPutsThePlayerUnderAndClimbingOutLiftsThem) {
    loadPicture({"#######", "#.@~~.#", "#######"});
    updatePlayerUnderwaterness();
    EXPECT_FALSE(rogue.inWater);
    movePlayerTo(3, 1);
    updatePlayerUnderwaterness();
    EXPECT_TRUE(rogue.inWater);
    // The test never calls updateVision, so this flag can only come from the change of state
    // itself.
    EXPECT_TRUE(pmap[4][1].flags & VISIBLE) << "the view was recomputed";
    // The player stays on the water cell (3, 1); only the status changes, and that alone must lift
    // them out and later put them back.
    player.status[STATUS_LEVITATING] = 5;
    updatePlayerUnderwaterness();
    EXPECT_FALSE(rogue.inWater) << "levitating above the water";
    player.status[STATUS_LEVITATING] = 0;
    updatePlayerUnderwaterness();
    EXPECT_TRUE(rogue.inWater);
    movePlayerTo(5, 1);
    updatePlayerUnderwaterness();
    EXPECT_FALSE(rogue.inWater);
}

TEST_F(VisionMemoryTest, ACellLeavingTelepathicSightIsRemembered) {
    loadPicture({"#######", "#@#.+.#", "#######"});
    // The wall at (2, 1) hides the door from the player, so these flags set by hand are its only
    // source of sight.
    pmap[4][1].flags |= TELEPATHIC_VISIBLE | DISCOVERED;
    updateTelepathy(); // no creature is revealed: the telepathic view ends
    EXPECT_FALSE(pmap[4][1].flags & TELEPATHIC_VISIBLE);
    EXPECT_TRUE(pmap[4][1].flags & WAS_TELEPATHIC_VISIBLE);
    // Has to run between the two telepathy updates: the second one drops the WAS_ flag that marks
    // the cell as having just left view.
    updateFieldOfViewDisplay(false, false);
    EXPECT_EQ(pmap[4][1].rememberedTerrain, DOOR);
    updateTelepathy();
    EXPECT_FALSE(pmap[4][1].flags & WAS_TELEPATHIC_VISIBLE) << "only for one update";
}

TEST_F(VisionMemoryTest, ScentRisesToTheFreshestStampAndSkipsWalls) {
    loadPicture({"#####", "#...#", "#####"});
    ScopedGrid scent;
    fillGrid(scent, 0);
    scentMap = scent;
    // In signed 16 bits 39997 would read as -25539, below the 0 the grid starts with, so a signed
    // comparison would never store the first stamp.
    rogue.scentTurnNumber = 40000; // above the signed range: stamps read as unsigned
    addScentToCell(1, 1, 3);
    EXPECT_EQ(static_cast<uint16_t>(scentMap[1][1]), 39997);
    // 40000 - 10 = 39990 is older than the 39997 already there, so the cell keeps the higher
    // stamp.
    addScentToCell(1, 1, 10);
    EXPECT_EQ(static_cast<uint16_t>(scentMap[1][1]), 39997) << "an older stamp does not lower it";
    // At distance 0 the stamp would be 40000, so the 0 that remains shows the wall was skipped.
    addScentToCell(0, 1, 0);
    EXPECT_EQ(scentMap[0][1], 0);
    // The grid is local to this test, so the global pointer must not outlive it.
    scentMap = nullptr;
}

} // namespace
