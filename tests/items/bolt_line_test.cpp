// The bolt line: known lines cell by cell (to the map edge, steep and
// shallow, in every quadrant), lines through every nearby target, and where a
// bolt along the line stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "creatures/monsters.h"
#include "items/bolt_line.h"
#include "creatures/creature_fixture.h"

// Cells compare and print as coordinates here (found beside Pos by lookup).
static bool operator==(Pos a, Pos b) {
    return a.x == b.x && a.y == b.y;
}

static std::ostream &operator<<(std::ostream &out, Pos p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

namespace {

// The count leaves out the (-1, -1) that ends the list, so list[count] is the terminator. The
// buffer must hold the whole line plus that entry; checking it here spares the tests that use this
// helper.
std::vector<Pos> lineCells(Pos origin, Pos target) {
    Pos list[MAX_BOLT_LENGTH];
    const int16_t count = getLineCoordinates(list, origin, target);
    EXPECT_EQ(list[count].x, -1) << "terminated";
    EXPECT_EQ(list[count].y, -1);
    return std::vector<Pos>(list, list + count);
}

std::vector<Pos> firstCells(const std::vector<Pos> &line, size_t n) {
    // Clamped to the line's length, so a line that came out too short compares unequal instead of
    // being read past its end.
    return std::vector<Pos>(line.begin(), line.begin() + static_cast<long>(std::min(n, line.size())));
}

TEST(BoltLine, OriginIsTargetGivesNoCells) {
    Pos list[MAX_BOLT_LENGTH];
    // Neither a cell nor the terminator, so the check below proves that the call wrote (-1, -1)
    // even with no cells to give.
    list[0] = Pos{7, 7};
    EXPECT_EQ(getLineCoordinates(list, Pos{10, 10}, Pos{10, 10}), 0);
    EXPECT_EQ(list[0], (Pos{-1, -1}));
}

TEST(BoltLine, KnownLines) {
    struct Case {
        const char *name;
        Pos origin;
        Pos target;
        std::vector<Pos> start; // the first cells
        size_t count;
        Pos last;
    };
    // The count runs to the map's edge, not to the target: east from x 10 gives x 11 to 78, 68
    // cells. Halves round away from the origin: from (10, 10) toward (14, 11) y rises a quarter
    // per step, so x 12 has y 10.5 and takes (12, 11), while the line up and left has 9.5 at x 18
    // and takes (18, 9).
    const std::vector<Case> cases = {
        {"east to the map edge", {10, 5}, {12, 5}, {{11, 5}, {12, 5}, {13, 5}}, 68, {78, 5}},
        {"west, three cells to the edge", {3, 3}, {0, 3}, {{2, 3}, {1, 3}, {0, 3}}, 3, {0, 3}},
        {"from the edge off the map", {0, 3}, {-4, 3}, {}, 0, {-1, -1}},
        {"the diagonal", {0, 0}, {2, 2}, {{1, 1}, {2, 2}}, 28, {28, 28}},
        {"shallow, down and right", {10, 10}, {14, 11}, {{11, 10}, {12, 11}, {13, 11}, {14, 11}, {15, 11}, {16, 12}},
         68, {78, 27}},
        {"shallow, up and left", {20, 10}, {16, 9}, {{19, 10}, {18, 9}, {17, 9}, {16, 9}, {15, 9}, {14, 8}}, 20,
         {0, 5}},
        {"steep, down", {5, 5}, {6, 9}, {{5, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {7, 11}}, 23, {11, 28}},
        {"north to the top row", {40, 3}, {40, 1}, {{40, 2}, {40, 1}, {40, 0}}, 3, {40, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Pos> line = lineCells(c.origin, c.target);
        EXPECT_EQ(firstCells(line, c.start.size()), c.start);
        EXPECT_EQ(line.size(), c.count);
        // The line aimed off the map is empty, and back() on an empty vector is undefined. The
        // (-1, -1) in that row is a filler that is not compared.
        if (!line.empty()) {
            EXPECT_EQ(line.back(), c.last);
        }
    }
}

// Every line from a cell passes through its target, a king's step at a
// time, and stays on the map.
TEST(BoltLine, EveryLineStepsThroughItsTarget) {
    // Targets lie up to 12 cells away, x 27 to 51 and y 2 to 26, so they are all on the map with
    // room for the line to run on.
    const Pos origin = {39, 14};
    for (int dx = -12; dx <= 12; dx++) {
        for (int dy = -12; dy <= 12; dy++) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const Pos target = {static_cast<int16_t>(origin.x + dx), static_cast<int16_t>(origin.y + dy)};
            const std::vector<Pos> line = lineCells(origin, target);
            SCOPED_TRACE(testing::Message() << "toward " << target);
            ASSERT_FALSE(line.empty());
            Pos previous = origin;
            bool passed = false;
            for (const Pos &cell : line) {
                ASSERT_TRUE(isInMap(cell.x, cell.y));
                ASSERT_EQ(kingMoveDistance(previous, cell), 1) << "from " << previous << " to " << cell;
                passed = passed || cell == target;
                previous = cell;
            }
            EXPECT_TRUE(passed);
            const bool atEdge = previous.x == 0 || previous.x == MAP_WIDTH - 1 || previous.y == 0
                || previous.y == MAP_HEIGHT - 1;
            EXPECT_TRUE(atEdge) << "the line runs on to the edge, ending at " << previous;
        }
    }
}

class ImpactLoc : public creaturetest::CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "#############",
            "#@..........#",
            "#...........#",
            "#.......#...#",
            "#############",
        });
        seeEverything();
    }

    // Starts from an off-map value, so a result left unwritten matches no expectation. When an
    // obstacle ends the flight, lastEmpty false gives the obstacle's own cell and true the cell
    // before it: x 8 and x 7 for the wall in row 3.
    static Pos impact(Pos origin, Pos target, int16_t maxDistance, bool lastEmpty) {
        Pos result = {-7, -7};
        getImpactLoc(&result, origin, target, maxDistance, lastEmpty);
        return result;
    }
};

TEST_F(ImpactLoc, TheBoltStopsAtWallsAndAtCreaturesItMeets) {
    // Row 3 has a wall at x 8; row 2 is open to the wall at x 12.
    EXPECT_EQ(impact({1, 3}, {2, 3}, 79, false), (Pos{8, 3})) << "past the target to the wall";
    EXPECT_EQ(impact({1, 3}, {2, 3}, 79, true), (Pos{7, 3})) << "the last open cell before it";
    EXPECT_EQ(impact({1, 3}, {2, 3}, 4, false), (Pos{5, 3})) << "at the end of its reach";
    EXPECT_EQ(impact({1, 3}, {2, 3}, 4, true), (Pos{5, 3}));
    EXPECT_EQ(impact({1, 3}, {1, 3}, 10, false), (Pos{1, 3})) << "origin is target";
    EXPECT_EQ(impact({1, 3}, {1, 4}, 10, false), (Pos{1, 4})) << "the first cell a wall";
    EXPECT_EQ(impact({1, 3}, {1, 4}, 10, true), (Pos{1, 3})) << "no open cell before it: the origin";
    EXPECT_EQ(impact({1, 3}, {1, 4}, 0, false), (Pos{1, 3})) << "no reach at all";

    Creature *goblin = monster(5, 2, "goblin");
    EXPECT_EQ(impact({1, 2}, {2, 2}, 79, false), (Pos{5, 2}));
    EXPECT_EQ(impact({1, 2}, {2, 2}, 79, true), (Pos{4, 2}));
    goblin->bookkeepingFlags |= BK_SUBMERGED;
    EXPECT_EQ(impact({1, 2}, {2, 2}, 79, false), (Pos{12, 2})) << "over a submerged one";
    goblin->bookkeepingFlags &= ~BK_SUBMERGED;
    goblin->status[STATUS_INVISIBLE] = 1000;
    // Whether an invisible creature stops the bolt depends on who shoots, so the player is moved
    // onto the line's origin.
    movePlayerTo(1, 2);
    EXPECT_EQ(impact({1, 2}, {2, 2}, 79, false), (Pos{12, 2})) << "past one the shooter cannot see";
    goblin->creatureState = STATE_ALLY;
    EXPECT_EQ(impact({1, 2}, {2, 2}, 79, false), (Pos{5, 2})) << "the player knows where an ally stands";
    // The goblin at (5, 2) is still invisible and this line starts where no one stands, so the
    // bolt crosses it, ally or not, and ends at the player.
    EXPECT_EQ(impact({6, 2}, {5, 2}, 79, false), (Pos{1, 2})) << "the player takes a bolt like anyone";
}

TEST_F(ImpactLoc, ALineLeavingTheMapEndsOnItsLastCell) {
    // Nothing but floor to the map's right edge on row 1.
    for (int16_t x = 12; x < MAP_WIDTH; x++) {
        pmap[x][1].layers[DUNGEON_LAYER] = FLOOR;
    }
    // A reach of 79 outruns the 8 cells left, so the end of the line decides. The answer must be
    // its last real cell, not the terminator behind it.
    EXPECT_EQ(impact({70, 1}, {71, 1}, 79, false), (Pos{78, 1}));
    EXPECT_EQ(impact({70, 1}, {71, 1}, 79, true), (Pos{78, 1}));
}

} // namespace
