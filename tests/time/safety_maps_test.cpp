// The scent trail and the downhill maps: stamps by distance over the
// player's view, nothing on walls or past what hides a trail; the flee map
// never leading a monster over stairs, lava, fire or a chasm, the player's
// reach over lava, a sleeper closing a corridor, hidden passages; the allies'
// flee map; the map to safe terrain; and each map rebuilt at most once a turn.
#include <gtest/gtest.h>

#include <vector>

#include "actions/travel.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/dijkstra.h"
#include "dungeon/map.h"
#include "time/safety_maps.h"
#include "time/turns.h"
#include "../creatures/monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

// Adds nothing to the base fixture; it gives the scent tests a suite name of their own.
class ScentTest : public MonsterLevelTest {};

// A stamp is the scent turn number less a distance of twice the longer axis plus the shorter one.
// Three steps diagonally cost 2 x 3 + 3 = 9, giving 991, and two across and one down cost 2 x 2 +
// 1 = 5, giving 995. A cell that gets no stamp stays at 0.
TEST_F(ScentTest, StampsFallWithDistanceAndSkipWallsAndWhatHidesATrail) {
    loadLevel({
        "###########",
        "#.........#",
        "#.........#",
        "#....#....#",
        "#....@....#",
        "#.........#",
        "#%%%%%%%%%#",
        "#.........#",
        "###########",
    });
    // The number is far larger than the distances in this room, so a stamped cell cannot be
    // mistaken for an unstamped 0.
    rogue.scentTurnNumber = 1000;
    updateScent();
    struct Row {
        const char *name;
        Pos cell;
        uint16_t stamp;
    };
    // The lava spans the room from wall to wall, so the cell beyond it can be seen only across
    // lava. The pillar covers two cases: it is itself in view but holds no scent, and it hides the
    // cell behind it.
    const Row rows[] = {
        {"the player's own cell", {5, 4}, 1000},
        {"three steps diagonally", {8, 1}, 991},
        {"three steps straight to the right", {8, 4}, 994},
        {"three steps straight to the left", {2, 4}, 994},
        {"two across and one down", {7, 5}, 995},
        {"the lava itself, in view", {5, 6}, 996},
        {"beyond the lava", {5, 7}, 0},
        {"a pillar in plain view", {5, 3}, 0},
        {"behind the pillar", {5, 2}, 0},
        {"the outer wall in view", {0, 4}, 0},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(scentAt(row.cell), row.stamp) << row.name;
    }
}

// updateScent writes a stamp just where it is later than the one already there. The cell at (4, 1)
// is followed through several updates to show both outcomes.
TEST_F(ScentTest, ATrailOnlyGetsFresherAndPlayerTurnsLayIt) {
    loadLevel({
        "##########",
        "#@.......#",
        "##########",
    });
    rogue.scentTurnNumber = 1000;
    updateScent();
    EXPECT_EQ(scentAt(Pos{4, 1}), 1000 - 6);
    // From (8, 1) the cell at (4, 1) is four steps off, so it is offered 1003 - 8 = 995, which
    // beats the old 994. The start cell is offered 1003 - 14 = 989 and keeps its 1000.
    walkPlayerTo(Pos{8, 1});
    rogue.scentTurnNumber = 1003;
    updateScent();
    EXPECT_EQ(scentAt(Pos{4, 1}), 1003 - 8) << "farther from the player now, but a later stamp";
    EXPECT_EQ(scentAt(Pos{1, 1}), 1000) << "where the player stood keeps its fresher stamp";

    rogue.scentTurnNumber = 1000; // a stamp older than what lies there changes nothing
    // From here the cell would get 1000 - 8 = 992, less than the 995 it holds.
    updateScent();
    EXPECT_EQ(scentAt(Pos{4, 1}), 1003 - 8);

    // The jump to 2000 puts the new stamp far above the old ones, so a 2003 under the player can
    // come only from this turn. A turn of 100 ticks moves the number on by 3.
    rogue.scentTurnNumber = 2000;
    player.ticksUntilTurn = 100;
    playerTurnEnded();
    EXPECT_EQ(rogue.scentTurnNumber, 2003);
    EXPECT_EQ(scentAt(player.loc), 2003) << "the end of the turn lays the scent";
}

class SafetyMapTest : public MonsterLevelTest {
protected:
    // Judges a cell by its terrain and flags and not by the safety map, so the map can be checked
    // against it. Stairs are found by a cell flag, the other hazards by their terrain.
    static bool isHazard(Pos p) {
        return cellHasTerrainFlag(p.x, p.y, T_LAVA_KILLS | T_FIRE | T_DROPS_TO_NEXT_DEPTH)
            || (pmap[p.x][p.y].flags & HAS_STAIRS);
    }
};

// In the safety map lower is safer, and a fleeing monster walks downhill. The test checks the
// values of hazards and walls first, then the single step chosen from the open cells.
TEST_F(SafetyMapTest, NoRouteCrossesStairsLavaFireOrAChasm) {
    loadLevel({
        "###############",
        "#@............#",
        "#.............#",
        "#.%%%.::.^^...#",
        "#.............#",
        "#>...........<#",
        "###############",
    });
    updateSafetyMap();
    EXPECT_TRUE(rogue.updatedSafetyMapThisTurn);
    // The whole map is scanned, not just the picture, so blocked cells outside the drawn room must
    // be unreachable as well.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        for (int16_t y = 0; y < MAP_HEIGHT; y++) {
            if (isHazard(Pos{x, y}) || cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
                EXPECT_EQ(safetyMap[x][y], PDS_UNREACHABLE) << x << ", " << y;
            }
        }
    }
    // Far is safer: the far corner beats the cells beside the player.
    EXPECT_LT(safetyMap[12][4], safetyMap[2][2]);
    // Downhill from anywhere never steps onto a hazard.
    for (int16_t x = 1; x < 14; x++) {
        for (int16_t y = 1; y < 6; y++) {
            // The hazards and the player's own cell are skipped as starting points, since the
            // question is where a monster standing on open floor would go.
            if (isHazard(Pos{x, y}) || (x == 1 && y == 1)) {
                continue;
            }
            // NO_DIRECTION is a proper answer: a cell with no better neighbour, such as the safest
            // corner, has no step to check.
            const int16_t dir = nextStep(safetyMap, x, y, nullptr, true);
            if (dir != NO_DIRECTION) {
                // The sums are of type int, and braces do not allow narrowing, so both coordinates
                // are cast back to int16_t.
                EXPECT_FALSE(isHazard(Pos{static_cast<int16_t>(x + nbDirs[dir][0]),
                                          static_cast<int16_t>(y + nbDirs[dir][1])}))
                    << "from " << x << ", " << y;
            }
        }
    }
}

// The lava column runs from wall to wall, so the far side can be reached only across it. The cell
// marked 'm' is just a spot to read; no monster is placed there.
TEST_F(SafetyMapTest, ThePlayersReachOverLavaCountsOnlyWithLevitationOrFireImmunity) {
    struct Row {
        const char *name;
        StatusKind status;
        bool playerReachesTheFarSide;
    };
    const Row rows[] = {
        {"on foot", STATUS_SEARCHING, false},
        {"levitating", STATUS_LEVITATING, true},
        {"immune to fire", STATUS_IMMUNE_TO_FIRE, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "###########",
            "#....%....#",
            "#.@..%..m.#",
            "#....%....#",
            "###########",
        });
        // Both statuses are cleared for each row, so the fire immunity row cannot still be
        // levitating from the row before.
        player.status[STATUS_LEVITATING] = player.status[STATUS_IMMUNE_TO_FIRE] = 0;
        // The searching row stands for no special status: its value is set to 0, while the others
        // get 20 turns.
        player.status[row.status] = row.status == STATUS_SEARCHING ? 0 : 20;
        updateSafetyMap();
        const int16_t farSide = safetyMap[spot('m').x][spot('m').y];
        if (row.playerReachesTheFarSide) {
            EXPECT_GT(farSide, -111) << "the player could come across, so it is less safe";
        } else {
            EXPECT_EQ(farSide, -111) << "out of the player's reach: as safe as can be";
        }
        // The two kinds of reach are kept apart: even when the player could cross, the lava cell
        // stays closed to the monsters that follow this map.
        EXPECT_EQ(safetyMap[5][2], PDS_UNREACHABLE) << "a monster never plans over the lava";
    }
}

// Two runs on the same picture differ in the state of the monster at 's', which stands in the
// one-cell corridor between the rooms. The spot 'f' is read in both, and the lower value is the
// safer.
TEST_F(SafetyMapTest, ASleepingMonsterInACorridorClosesTheWayThroughIt) {
    const std::vector<std::string> picture = {
        "######################",
        "#.....##########.....#",
        "#.@...##########.....#",
        "#...f......s.........#",
        "#.....##########.....#",
        "######################",
    };
    int16_t fugitiveValue[2];
    for (int i = 0; i < 2; i++) {
        loadLevel(picture);
        // A fleeing monster in the same place is the counterpart, because it does not close its
        // cell.
        Creature *sleeper = placeMonster('s', i == 0 ? STATE_SLEEPING : STATE_FLEEING);
        updateSafetyMap();
        fugitiveValue[i] = safetyMap[spot('f').x][spot('f').y];
        if (i == 0) {
            EXPECT_EQ(safetyMap[sleeper->loc.x][sleeper->loc.y], PDS_UNREACHABLE) << "no way through the sleeper";
        }
    }
    EXPECT_GT(fugitiveValue[0], fugitiveValue[1]) << "with the corridor open, the far room makes it safer";
}

// A monster that is likely to stay where it is closes its cell to others, so a flight is not
// planned through it. Standing still counts against a hunter but not against a fugitive.
TEST_F(SafetyMapTest, MonstersThatStandStillOrAreAlliesBlockButFugitivesDoNot) {
    struct Row {
        const char *name;
        CreatureState state;
        int16_t stationary;
        uint32_t flags;
        bool blocks;
    };
    const Row rows[] = {
        {"asleep", STATE_SLEEPING, 0, 0, true},
        {"an ally", STATE_ALLY, 0, 0, true},
        {"hunting, just moved", STATE_HUNTING, 0, 0, false},
        {"hunting, still for three turns", STATE_HUNTING, 3, 0, true},
        {"fleeing, still for three turns", STATE_FLEEING, 3, 0, false},
        {"moves only when activated", STATE_HUNTING, 0, BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        loadLevel({
            "#########",
            "#@..m...#",
            "#########",
        });
        Creature *monst = placeMonster('m', row.state);
        monst->turnsSpentStationary = row.stationary;
        // The flag is added to those the monster already has, so rows with 0 leave it unchanged.
        monst->info.flags |= row.flags;
        updateSafetyMap();
        EXPECT_EQ(safetyMap[4][1] == PDS_UNREACHABLE, row.blocks);
        // The cell beyond the monster keeps a value in every row, even though the corridor is one
        // cell wide: a blocker closes its own cell, not those behind it.
        EXPECT_EQ(safetyMap[7][1] == PDS_UNREACHABLE, false);
    }
}

TEST_F(SafetyMapTest, MonstersFleeThroughAHiddenPassageThePlayerCannotSee) {
    loadLevel({
        "############",
        "#@...#.....#",
        "#....#.....#",
        "#....+.....#",
        "######S#####",
        "#..........#",
        "############",
    });
    const Pos passage = {6, 4};
    // The case depends on the passage being out of the player's sight, so the test stops here if
    // the picture ever lets the player see it.
    ASSERT_FALSE(pmap[passage.x][passage.y].flags & IN_FIELD_OF_VIEW);
    updateSafetyMap();
    EXPECT_LT(safetyMap[passage.x][passage.y], PDS_UNREACHABLE) << "monsters know the way through";
    EXPECT_LT(safetyMap[6][5], safetyMap[8][2]) << "beyond it, where the player would hardly follow, is safer";
    // Together with the check above this gives the order: past the passage is safest, then the
    // room behind the door, then the player's own room.
    EXPECT_LT(safetyMap[8][2], safetyMap[2][2]);
}

// The cell takes the lower of its present value and its best cardinal neighbour plus one. In the
// first row the best of 9, 4, 7 and 30000 is 4, so 100 becomes 5; in the second 1 + 1 = 2 is no
// better than the 0 already there.
TEST_F(SafetyMapTest, ResetDistanceCellTakesOneMoreThanItsBestCardinalNeighbour) {
    ScopedGrid grid;
    struct Row {
        const char *name;
        int16_t up, down, left, right, here, expected;
    };
    const Row rows[] = {
        {"lowered to the best neighbour plus one", 9, 4, 7, 30000, 100, 5},
        {"already lower: kept", 1, 2, 3, 4, 0, 0},
        {"diagonals do not count", 30000, 30000, 30000, 30000, 30000, 30000},
    };
    for (const Row &row : rows) {
        fillGrid(grid, 30000);
        grid[5][5] = row.here;
        grid[5][4] = row.up;
        grid[5][6] = row.down;
        grid[4][5] = row.left;
        grid[6][5] = row.right;
        // It is set to 0 in each row, so if diagonals counted, the last row would give 1 and not
        // 30000.
        grid[4][4] = 0; // a diagonal neighbour
        resetDistanceCellInGrid(grid, 5, 5);
        EXPECT_EQ(grid[5][5], row.expected) << row.name;
    }
    fillGrid(grid, 30000);
    // This is the right-hand neighbour of the corner, the one cell with a low value, so the corner
    // becomes 3 + 1 = 4.
    grid[1][0] = 3;
    resetDistanceCellInGrid(grid, 0, 0); // the corner: off-map neighbours are ignored
    EXPECT_EQ(grid[0][0], 4);
}

// This map is for the player's allies, so the danger is the hunting monster and not the player.
// Lower is safer here too.
TEST_F(SafetyMapTest, TheAlliesFleeMapLeadsAwayFromThePlayersEnemies) {
    loadLevel({
        "#############",
        "#@..........#",
        "#.e.........#",
        "#...........#",
        "#############",
    });
    Creature *enemy = placeMonster('e', STATE_HUNTING);
    updateAllySafetyMap();
    EXPECT_TRUE(rogue.updatedAllySafetyMapThisTurn);
    EXPECT_LT(allySafetyMap[11][3], allySafetyMap[3][2]) << "far from the enemy is safer";
    EXPECT_EQ(allySafetyMap[player.loc.x][player.loc.y], PDS_UNREACHABLE) << "no ally plans through the player";
    EXPECT_LT(allySafetyMap[enemy->loc.x][enemy->loc.y], PDS_UNREACHABLE) << "the threat's own cell is scanned";
    EXPECT_GT(allySafetyMap[enemy->loc.x + 1][enemy->loc.y], allySafetyMap[11][3]);
}

// The map holds the number of steps to the nearest cell fit to rest on: 0 on plain floor, rising
// through cells that can be crossed but not stayed in, and unreachable in walls.
TEST_F(SafetyMapTest, TheMapToSafeTerrainLeadsOutOfFlamesAndPastDoors) {
    loadLevel({
        "##########",
        "#..^^^...#",
        "#..^^^.+.#",
        "#.....@..#",
        "##########",
    });
    updateSafeTerrainMap();
    EXPECT_TRUE(rogue.updatedMapToSafeTerrainThisTurn);
    // This shares its cells with the map in rogue and is no copy, so after the second
    // updateSafeTerrainMap it shows the new values without being fetched again.
    const Grid map = rogue.mapToSafeTerrain;
    EXPECT_EQ(map[1][1], 0) << "plain floor is safe";
    EXPECT_EQ(map[3][1], 1) << "one step from the floor beside it";
    EXPECT_EQ(map[4][1], 2) << "the middle of the flames";
    EXPECT_EQ(map[7][2], 1) << "a closed door is passable but no place to rest";
    EXPECT_EQ(map[0][0], PDS_UNREACHABLE);

    // A monster that has stood still is in the way.
    Creature *rooted = placeMonster(Pos{2, 1}, STATE_WANDERING);
    rooted->turnsSpentStationary = 2;
    updateSafeTerrainMap();
    EXPECT_EQ(map[2][1], PDS_UNREACHABLE);
    // With (2, 1) closed, the way from (3, 1) leads through the flames at (3, 2) and then to the
    // floor, two steps. The floor at (2, 2) touches it just by a corner, which does not count as
    // one step.
    EXPECT_EQ(map[3][1], 2) << "now out by the flames below it";
}

// The map made by hand and a rebuilt one point in opposite directions, so the monster's step tells
// which of them it followed.
TEST_F(SafetyMapTest, FleeingMonstersRebuildTheFleeMapAtMostOnceATurn) {
    loadLevel({
        "############",
        "#@...f.....#",
        "############",
    });
    Creature *fugitive = placeMonster('f', STATE_FLEEING);
    fugitive->creatureMode = MODE_PERM_FLEEING;
    // The map as rebuilt this turn says the way out lies toward the player.
    fillGrid(safetyMap, 50);
    for (int16_t x = 1; x < 11; x++) {
        safetyMap[x][1] = x;
    }
    // The flag says that the map is fresh. monstersTurn therefore leaves the values above alone,
    // and the monster goes from 5 to 4, toward the player.
    rogue.updatedSafetyMapThisTurn = true;
    monstersTurn(fugitive);
    EXPECT_EQ(fugitive->loc.x, 4) << "it went by this turn's map, not a rebuilt one";

    rogue.updatedSafetyMapThisTurn = false; // a new turn
    monstersTurn(fugitive);
    EXPECT_TRUE(rogue.updatedSafetyMapThisTurn);
    EXPECT_EQ(fugitive->loc.x, 5) << "the rebuilt map leads away from the player";
}

} // namespace
