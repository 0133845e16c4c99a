// Field of view: walls hide what lies behind them, doorways open a cone, a
// diagonal crack between walls lets no sight through, and the radius limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dungeon/fov.h"
#include "dungeon/vision.h"
#include "vision_fixture.h"

namespace {

using visiontest::PictureLevelTest;

// Checks the field-of-view code on small drawn levels, at two depths. Some tests load a picture,
// run updateVision and read the outcome from the flags in pmap, telling cells in line of sight
// (IN_FIELD_OF_VIEW) from cells actually seen (VISIBLE). Others cast straight into a local grid,
// where the origin, radius and cautious rule can be chosen freely. The two meet in the cautious
// casts, which judge walls by the player's current field of view, so updateVision has to run
// before them and again after each move of the player.
class FieldOfViewTest : public PictureLevelTest {
protected:
    bool inView(int16_t x, int16_t y) const { return pmap[x][y].flags & IN_FIELD_OF_VIEW; }
    bool visible(int16_t x, int16_t y) const { return pmap[x][y].flags & VISIBLE; }
};

TEST_F(FieldOfViewTest, AWallHidesTheCellsBehindIt) {
    loadPicture({
        "###########",
        "#.........#",
        "#.........#",
        "#....#....#",
        "#.........#",
        "#....@....#",
        "###########",
    });
    updateVision(false);
    EXPECT_TRUE(visible(5, 3)) << "the pillar itself is seen";
    EXPECT_FALSE(inView(5, 2)) << "right behind the pillar";
    EXPECT_FALSE(inView(5, 1));
    EXPECT_FALSE(pmap[5][1].flags & DISCOVERED);
    // The line from (5, 5) to (3, 1) crosses the pillar's row at x = 4, one column to its left, so
    // nothing stands in the way.
    EXPECT_TRUE(visible(3, 1)) << "beside the shadow";
    EXPECT_TRUE(visible(7, 1));
    EXPECT_TRUE(visible(1, 5));
    EXPECT_TRUE(pmap[3][1].flags & DISCOVERED);
}

TEST_F(FieldOfViewTest, AnOpenDoorwayShowsAConeThatWidensWithDistance) {
    loadPicture({
        "#############",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...........#",
        "######.######",
        "      .      ",
        "      @      ",
    });
    updateVision(false);
    // Counts over x = 1 to 11, the full width of the room inside its walls, so 11 would mean a
    // whole row in sight.
    auto visibleInRow = [&](int16_t y) {
        int count = 0;
        for (int16_t x = 1; x <= 11; x++) {
            count += visible(x, y) ? 1 : 0;
        }
        return count;
    };
    for (int16_t y = 1; y <= 8; y++) {
        EXPECT_TRUE(visible(6, y)) << "straight through the doorway, row " << y;
        // Row y - 1 is the next one away from the doorway. Row 1 has none beyond it inside the
        // room, so it is compared with itself.
        EXPECT_GE(visibleInRow(y - 1 > 0 ? y - 1 : 1), visibleInRow(y)) << "never narrower farther away, row " << y;
    }
    EXPECT_GT(visibleInRow(1), visibleInRow(8)) << "the far row shows more than the near one";
    EXPECT_LT(visibleInRow(1), 11) << "but not the whole room";
    EXPECT_FALSE(inView(1, 8)) << "the near corners are out of sight";
    EXPECT_FALSE(inView(11, 8));
    EXPECT_FALSE(inView(1, 1));
    EXPECT_FALSE(inView(11, 1));
    // The cone is symmetric about the doorway.
    for (int16_t y = 1; y <= 8; y++) {
        // Offsets 1 to 5 from the doorway's column 6 reach both side columns, 1 and 11.
        for (int16_t dx = 1; dx <= 5; dx++) {
            EXPECT_EQ(inView(6 - dx, y), inView(6 + dx, y)) << "row " << y << " offset " << dx;
        }
    }
}

TEST_F(FieldOfViewTest, ADiagonalCrackBetweenTwoWallsLetsNoSightThrough) {
    // The walls run along x + y == 9; the player stands on the near side.
    loadPicture({
        "############",
        "#.......#..#",
        "#......#...#",
        "#.....#....#",
        "#....#.....#",
        "#...#......#",
        "#..#.......#",
        "#@#........#",
        "############",
    });
    updateVision(false);
    for (int16_t x = 1; x <= 10; x++) {
        for (int16_t y = 1; y <= 7; y++) {
            // The wall cells sum to 9 and the player at (1, 7) to 8, so a sum above 9 is the far
            // side. A leak between two walls touching only at their corners would show up here.
            if (x + y > 9 && pmap[x][y].layers[DUNGEON_LAYER] == FLOOR) {
                EXPECT_FALSE(inView(x, y)) << "(" << x << ", " << y << ") lies beyond the diagonal wall";
            }
        }
    }
    // Sums to 8 like the player's cell, so it lies on the diagonal running right along the wall,
    // as does (7, 1) at its far end.
    EXPECT_TRUE(visible(4, 4)) << "the near side is open";
    EXPECT_TRUE(visible(7, 1));
    EXPECT_TRUE(visible(2, 7)) << "the wall beside the player";
}

TEST_F(FieldOfViewTest, ARadiusOfTwoCellsMarksExactlyTheEightNeighbours) {
    loadPicture({
        "#######",
        "#.....#",
        "#.....#",
        "#..@..#",
        "#.....#",
        "#.....#",
        "#######",
    });
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    // A local array starts with arbitrary contents, and the loop below counts every nonzero cell,
    // so it must be zeroed before the cast.
    std::memset(grid, 0, sizeof(grid));
    // The radius is in fixed point and its limit is exclusive: a diagonal neighbour at about 1.41
    // is marked, while (5, 3), at exactly 2, is not.
    getFOVMask(grid, 3, 3, 2 * FP_ONE, T_BLOCKS_VISION, 0, false);
    int marked = 0;
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y]) {
                marked++;
                EXPECT_LE(std::abs(x - 3), 1);
                EXPECT_LE(std::abs(y - 3), 1);
            }
        }
    }
    EXPECT_EQ(marked, 8);
    EXPECT_EQ(grid[3][3], 0) << "the origin is not marked";
}

TEST_F(FieldOfViewTest, TheSightRadiusIsACircle) {
    // Floor everywhere leaves nothing to block sight, so only the radius can keep a cell unmarked.
    std::vector<std::string> open(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    loadPicture(open);
    int8_t grid[MAP_WIDTH][MAP_HEIGHT];
    std::memset(grid, 0, sizeof(grid));
    getFOVMask(grid, 39, 14, 5 * FP_ONE, T_BLOCKS_VISION, 0, false);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            const int d2 = (x - 39) * (x - 39) + (y - 14) * (y - 14);
            // Squared distances avoid a root. A cell exactly 5 away, such as (44, 14) with 25,
            // already counts as outside.
            if (d2 >= 25) {
                EXPECT_EQ(grid[x][y], 0) << "(" << x << ", " << y << ") lies outside radius 5";
            }
        }
    }
    EXPECT_EQ(grid[43][14], 1);
    EXPECT_EQ(grid[39][10], 1);
    // 9 + 9 = 18 is below 25, so a diagonal cell is reached too, while (43, 14) and (39, 10) give
    // 16.
    EXPECT_EQ(grid[42][17], 1) << "3, 3 is within 5";
}

TEST_F(FieldOfViewTest, EveryOctantMapsIntoItsOwnEighthOfThePlane) {
    struct Row {
        int16_t octant;
        int16_t x, y; // result for the octant-1 point (x0 + 3, y0 - 1)
    };
    // The offset (3, -1) from (10, 10) appears here in its eight forms, with the signs flipped and
    // the two parts swapped. Octant 1 leaves the point as it was.
    const Row rows[] = {
        {1, 13, 9}, {2, 13, 11}, {3, 11, 13}, {4, 9, 13},
        {5, 7, 11}, {6, 7, 9}, {7, 9, 7}, {8, 11, 7},
    };
    for (const Row &row : rows) {
        // The call rewrites the point through its pointers, so each row has to start again from
        // the octant-1 point.
        int16_t x = 13;
        int16_t y = 9;
        betweenOctant1andN(&x, &y, 10, 10, row.octant);
        EXPECT_EQ(x, row.x) << "octant " << row.octant;
        EXPECT_EQ(y, row.y) << "octant " << row.octant;
    }
}

TEST_F(FieldOfViewTest, AWallSeenOnlyPastItsCornerNeedsTheCautiousRuleToStayHidden) {
    // From (1, 4), the top wall at (2, 0) shows only past the corner of the
    // wall at (1, 2); the cautious rule asks for its face to be in view.
    loadPicture({
        "#######",
        "#.....#",
        "##....#",
        "#.....#",
        "#@#..##",
        "#######",
    });
    // Puts the field of view from the player's cell into the map flags, which the cautious cast
    // below needs to judge the walls.
    updateVision(false);
    int8_t plain[MAP_WIDTH][MAP_HEIGHT];
    int8_t cautious[MAP_WIDTH][MAP_HEIGHT];
    std::memset(plain, 0, sizeof(plain));
    std::memset(cautious, 0, sizeof(cautious));
    // A radius of 20 cells is more than the picture spans, so the two casts can differ only by the
    // cautious rule.
    getFOVMask(plain, 1, 4, 20 * FP_ONE, T_BLOCKS_VISION, 0, false);
    getFOVMask(cautious, 1, 4, 20 * FP_ONE, T_BLOCKS_VISION, 0, true);
    EXPECT_EQ(plain[2][0], 1);
    EXPECT_EQ(cautious[2][0], 0);
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            // Granite around the picture is not WALL either, so it takes this branch and has to
            // match in both casts as well.
            if (pmap[x][y].layers[DUNGEON_LAYER] != WALL) {
                EXPECT_EQ(plain[x][y], cautious[x][y]) << "open cells are alike at (" << x << ", " << y << ")";
            } else if (cautious[x][y]) {
                EXPECT_TRUE(plain[x][y]) << "the cautious rule only removes walls";
            }
        }
    }
    EXPECT_EQ(cautious[0][4], 1) << "a wall next to the origin is always seen";
    // (1, 2) is seen across the open cell (1, 3), so the face it turns to the origin is in view.
    EXPECT_EQ(cautious[1][2], 1) << "a wall facing the origin is seen";
}

TEST_F(FieldOfViewTest, ARecordedCastMarksAgainWhatACastMarks) {
    // The record of a cast over a blocking map, marked again, gives what a
    // new cast gives, its walls judged by the field of view as it is when
    // marked: from the player's first place and after the player has moved.
    loadPicture({
        "##########",
        "#....#...#",
        "#.#......#",
        "#....##..#",
        "#.@......#",
        "##########",
    });
    // The casts below take their obstacles from this map and not from the terrain; it is filled
    // once, as the terrain stays the same throughout.
    uint8_t blocking[MAP_WIDTH][MAP_HEIGHT];
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            blocking[x][y] = cellHasTerrainFlag(x, y, T_BLOCKS_VISION) ? 1 : 0;
        }
    }
    struct Cast {
        int16_t x, y;
        FixedPoint radius;
    };
    // None of the origins is the player's cell (2, 4), so the field of view that judges the walls
    // is not the one being cast.
    const Cast casts[] = {{3, 2, 2 * FP_ONE}, {4, 1, 3 * FP_ONE}, {7, 3, 5 * FP_ONE / 2}, {1, 1, 9 * FP_ONE},
                          {8, 4, 4 * FP_ONE}, {6, 2, FP_ONE}};
    updateVision(false);
    for (const Cast &c : casts) {
        int8_t cast[MAP_WIDTH][MAP_HEIGHT] = {};
        int8_t recorded[MAP_WIDTH][MAP_HEIGHT] = {};
        int8_t again[MAP_WIDTH][MAP_HEIGHT] = {};
        FOVRecord record;
        getFOVMaskOverBlockingMap(cast, c.x, c.y, c.radius, blocking, true);
        getRecordedFOVMaskOverBlockingMap(recorded, c.x, c.y, c.radius, blocking, true, &record);
        EXPECT_FALSE(record.overflowed);
        // Only the record and the caution setting go in: the origin, radius and obstacles must all
        // come from the record.
        markRecordedFOV(again, record, true);
        // Comparing the whole arrays also catches cells marked in one and left zero in the other.
        // The first check shows that recording does not alter the result, the second that
        // replaying repeats it.
        EXPECT_EQ(std::memcmp(cast, recorded, sizeof(cast)), 0) << "from " << c.x << "," << c.y;
        EXPECT_EQ(std::memcmp(cast, again, sizeof(cast)), 0) << "from " << c.x << "," << c.y;

        // The player moves: the walls' faces in view change, the record does not.
        const Pos before = player.loc;
        // The flag, the position and the field of view have to change together, or the walls would
        // be judged from the old place.
        pmap[before.x][before.y].flags &= ~HAS_PLAYER;
        player.loc = Pos{8, 1};
        pmap[8][1].flags |= HAS_PLAYER;
        updateVision(false);
        int8_t castAfter[MAP_WIDTH][MAP_HEIGHT] = {};
        int8_t againAfter[MAP_WIDTH][MAP_HEIGHT] = {};
        getFOVMaskOverBlockingMap(castAfter, c.x, c.y, c.radius, blocking, true);
        // The record made before the move is used again, while the cast it is compared with is
        // new.
        markRecordedFOV(againAfter, record, true);
        EXPECT_EQ(std::memcmp(castAfter, againAfter, sizeof(castAfter)), 0) << "from " << c.x << "," << c.y;
        int8_t plain[MAP_WIDTH][MAP_HEIGHT] = {};
        int8_t plainAgain[MAP_WIDTH][MAP_HEIGHT] = {};
        // The record was made with caution on, yet replayed without it must equal a plain cast: it
        // may not have dropped the walls that caution hid.
        getFOVMaskOverBlockingMap(plain, c.x, c.y, c.radius, blocking, false);
        markRecordedFOV(plainAgain, record, false);
        EXPECT_EQ(std::memcmp(plain, plainAgain, sizeof(plain)), 0) << "without caution, from " << c.x << "," << c.y;
        // Puts the player and the view back, so the next cast is again recorded from the first
        // place.
        pmap[8][1].flags &= ~HAS_PLAYER;
        player.loc = before;
        pmap[before.x][before.y].flags |= HAS_PLAYER;
        updateVision(false);
    }
}

} // namespace
