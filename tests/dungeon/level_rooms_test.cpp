// The room plan: depth-adjusted profiles, the designers, door sites,
// corridors and the attachment of rooms.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/random.h"
#include "data/dungeon_profile_catalog.h"
#include "dungeon/dungeon_profiles.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/rooms.h"
#include "picture_map.h"
#include "shell/game_state.h"

namespace {

// A profile of the catalog as one of its adjustments leaves it at a depth.
struct ProfileCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // characters allowed in an identifier.
    const char *name;
    DungeonProfileType profile;
    void (*adjust)(DungeonProfile *);
    int16_t depth;
    // Expected frequencies after the adjustment, indexed by room type in the same order as the
    // profile's own array.
    std::array<int16_t, ROOM_TYPE_COUNT> rooms;
    int16_t corridorChance;
};

class LevelRoomProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(LevelRoomProfile, AdjustsTheRoomsOfEveryDepth) {
    const ProfileCase &c = GetParam();
    // The adjusting functions receive only the profile, so the depth has to reach them through the
    // global game state.
    rogue.depth = c.depth;
    // Works on a copy, because the adjustment writes through its pointer and the catalog entry
    // must stay unchanged for the other cases.
    DungeonProfile profile = dungeonProfileCatalog[c.profile];
    c.adjust(&profile);
    for (int i = 0; i < ROOM_TYPE_COUNT; i++) {
        EXPECT_EQ(profile.roomFrequencies[i], c.rooms[i]) << "room type " << i;
    }
    EXPECT_EQ(profile.corridorChance, c.corridorChance);
}

// The ends of the scale follow the same sums as the worked case: with p = 0 at depth 1, cross is 2
// + 100/5 = 22 and corridor 10 + 8000/100 = 90; with p = 100 at depth 26 only the 2 and the 10
// remain. Depth 40 repeats depth 26 because p is capped. The first room at depth 1 has a single
// nonzero frequency, leaving one choice.
INSTANTIATE_TEST_SUITE_P(
    ByDepth, LevelRoomProfile,
    ::testing::Values(
        ProfileCase{"roomsAtDepth1", DP_ROOMS, adjustDungeonProfileForDepth, 1, {22, 11, 1, 8, 7, 1, 0, 0}, 90},
        // p = 4: cross 2 + 96/5, circular 1 + 672/100, corridor 10 + 7680/100
        ProfileCase{"roomsAtDepth2", DP_ROOMS, adjustDungeonProfileForDepth, 2, {21, 10, 1, 7, 7, 1, 0, 0}, 86},
        ProfileCase{"roomsAtDepth26", DP_ROOMS, adjustDungeonProfileForDepth, 26, {2, 1, 1, 1, 7, 11, 0, 0}, 10},
        ProfileCase{"roomsAtDepth40", DP_ROOMS, adjustDungeonProfileForDepth, 40, {2, 1, 1, 1, 7, 11, 0, 0}, 10},
        ProfileCase{"firstRoomAtDepth1", DP_FIRST_ROOM, adjustDungeonFirstRoomProfileForDepth, 1,
                    {0, 0, 0, 0, 0, 0, 0, 1}, 0},
        ProfileCase{"firstRoomAtDepth2", DP_FIRST_ROOM, adjustDungeonFirstRoomProfileForDepth, 2,
                    {10, 0, 0, 3, 7, 10, 12, 0}, 0},
        ProfileCase{"firstRoomAtDepth26", DP_FIRST_ROOM, adjustDungeonFirstRoomProfileForDepth, 26,
                    {10, 0, 0, 3, 7, 10, 60, 0}, 0},
        ProfileCase{"firstRoomAtDepth40", DP_FIRST_ROOM, adjustDungeonFirstRoomProfileForDepth, 40,
                    {10, 0, 0, 3, 7, 10, 60, 0}, 0}),
    [](const ::testing::TestParamInfo<ProfileCase> &info) { return std::string(info.param.name); });

// The values climb by 4 per depth, so the 25 steps from depth 1 to 26 make 100. Continued in a
// straight line, depth 0 would give -4 and depth 27 would give 104; both are held to the range 0
// to 100.
TEST(LevelRooms, DescentPercentIsCappedAtOneHundred) {
    EXPECT_EQ(descentPercent(0), 0);
    EXPECT_EQ(descentPercent(1), 0);
    EXPECT_EQ(descentPercent(2), 4);
    EXPECT_EQ(descentPercent(26), 100);
    EXPECT_EQ(descentPercent(27), 100);
}

TEST(LevelRooms, EntranceHallIsAtTheBottomCentre) {
    ScopedGrid grid;
    designEntranceRoom(grid);
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            // The hall is an upside-down T: an 8 by 10 upright and a 20 by 5 bar that share their
            // bottom row, y = 26. Cells outside both must be 0.
            const bool tall = x >= 34 && x < 42 && y >= 17 && y < 27;
            const bool wide = x >= 28 && x < 48 && y >= 22 && y < 27;
            EXPECT_EQ(grid[x][y], (tall || wide) ? 1 : 0) << x << "," << y;
        }
    }
}

// Number of 4- or 8-connected components of the cells holding 1.
int countComponents(Grid grid, bool eightWays) {
    ScopedGrid seen;
    fillGrid(seen, 0);
    int components = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (grid[x][y] != 1 || seen[x][y]) {
                continue;
            }
            components++;
            std::vector<Pos> stack{Pos{static_cast<int16_t>(x), static_cast<int16_t>(y)}};
            // Cells are marked when pushed, not when popped, so a cell with several neighbours in
            // the piece enters the stack once.
            seen[x][y] = 1;
            while (!stack.empty()) {
                const Pos p = stack.back();
                stack.pop_back();
                // The first four entries of nbDirs are the orthogonal steps and the next four the
                // diagonals, so the loop bound alone selects the kind of connection.
                for (int dir = 0; dir < (eightWays ? 8 : 4); dir++) {
                    const int nx = p.x + nbDirs[dir][0];
                    const int ny = p.y + nbDirs[dir][1];
                    if (isInMap(nx, ny) && grid[nx][ny] == 1 && !seen[nx][ny]) {
                        seen[nx][ny] = 1;
                        stack.push_back(Pos{static_cast<int16_t>(nx), static_cast<int16_t>(ny)});
                    }
                }
            }
        }
    }
    return components;
}

TEST(LevelRooms, EveryDesignerDrawsOneConnectedRoomInsideTheMap) {
    using Designer = void (*)(Grid);
    // Lambdas without captures convert to plain function pointers, which lets the cavern designer,
    // with its extra size arguments, share a table with the others.
    const Designer designers[] = {
        designCrossRoom, designSymmetricalCrossRoom, designSmallRoom, designCircularRoom, designChunkyRoom,
        [](Grid g) { designCavern(g, 3, 12, 4, 8); }, [](Grid g) { designCavern(g, 3, 12, 15, 27); },
        [](Grid g) { designCavern(g, 20, 27, 4, 8); }, [](Grid g) { designCavern(g, 50, 77, 20, 27); },
    };
    ScopedGrid grid;
    for (uint32_t seed = 1; seed <= 30; seed++) {
        seedRandomGenerator(seed);
        for (const Designer design : designers) {
            // The value 7 is neither floor nor empty. A designer that fails to overwrite the whole
            // grid leaves some behind, and the counts of 1 and 0 then fall short of the map's
            // area.
            fillGrid(grid, 7);
            design(grid);
            EXPECT_GT(validLocationCount(grid, 1), 0);
            EXPECT_EQ(validLocationCount(grid, 1) + validLocationCount(grid, 0), MAP_WIDTH * MAP_HEIGHT);
            // Counted without diagonals, so two parts of a room touching only at a corner would
            // fail.
            EXPECT_EQ(countComponents(grid, false), 1) << "seed " << seed;
        }
    }
}

// A site is an empty cell with floor on exactly one orthogonal side, and its direction points away
// from that floor: (13, 11) has floor at (12, 11) on its left, so it faces RIGHT.
TEST(LevelRooms, DirectionOfDoorSiteFacesAwayFromTheRoom) {
    ScopedGrid grid;
    fillGrid(grid, 0);
    drawRectangleOnGrid(grid, 10, 10, 3, 3, 1); // floor x 10-12, y 10-12
    EXPECT_EQ(directionOfDoorSite(grid, 13, 11), RIGHT);
    EXPECT_EQ(directionOfDoorSite(grid, 9, 11), LEFT);
    EXPECT_EQ(directionOfDoorSite(grid, 11, 9), UP);
    EXPECT_EQ(directionOfDoorSite(grid, 11, 13), DOWN);
    EXPECT_EQ(directionOfDoorSite(grid, 11, 11), NO_DIRECTION);  // floor is no site
    EXPECT_EQ(directionOfDoorSite(grid, 14, 11), NO_DIRECTION);  // not beside the room
    // Puts floor on the far side of (13, 11), which then lies between two floor cells and has no
    // single outward direction.
    grid[14][11] = 1;
    EXPECT_EQ(directionOfDoorSite(grid, 13, 11), NO_DIRECTION);  // floor on two sides
    EXPECT_EQ(directionOfDoorSite(grid, 13, 13), NO_DIRECTION);  // only diagonal to the room
}

TEST(LevelRooms, ChosenDoorSitesLookOutOverClearGround) {
    ScopedGrid grid;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        seedRandomGenerator(seed);
        designChunkyRoom(grid);
        DoorSites sites;
        chooseRandomDoorSites(grid, &sites);
        for (int8_t dir = 0; dir < 4; dir++) {
            // The sites are indexed by direction, so entry dir must be a cell from which
            // directionOfDoorSite gives that same dir back.
            const Pos s = sites[dir];
            ASSERT_NE(s.x, -1) << "a chunky room in the middle has a site on every side";
            EXPECT_EQ(directionOfDoorSite(grid, s.x, s.y), dir);
            // Walks up to ten cells straight out from the site. Leaving the map ends the walk
            // without a failure, so a site near the edge may have fewer cells to check.
            for (int k = 1; k <= 10; k++) {
                const int x = s.x + k * nbDirs[dir][0];
                const int y = s.y + k * nbDirs[dir][1];
                if (!isInMap(x, y)) {
                    break;
                }
                EXPECT_EQ(grid[x][y], 0);
            }
        }
    }
}

TEST(LevelRooms, NoCorridorWhenEveryDirectionWouldLeaveTheMap) {
    // A small room in the top left corner: no site has 15 cells across and 9 down to spare.
    ScopedGrid grid;
    fillGrid(grid, 0);
    drawRectangleOnGrid(grid, 2, 2, 2, 2, 1);
    // Entries follow the direction order up, down, left, right, and x = -1 marks a side without a
    // site. The room fills x 2-3 and y 2-3, so the two sites lie just above it and just left of
    // it, facing the nearest edges.
    DoorSites sites = {Pos{2, 1}, Pos{-1, -1}, Pos{1, 2}, Pos{-1, -1}};
    const DoorSites before = sites;
    seedRandomGenerator(5);
    attachHallwayTo(grid, &sites);
    // Both the 2 by 2 floor and the site list must come back unchanged, so a caller can still
    // attach the room by its original doors.
    EXPECT_EQ(validLocationCount(grid, 1), 4);
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(sites[d].x, before[d].x);
        EXPECT_EQ(sites[d].y, before[d].y);
    }
}

TEST(LevelRooms, CorridorMovesTheDoorSitesToItsFarEnd) {
    ScopedGrid grid;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        seedRandomGenerator(seed);
        designSmallRoom(grid);
        DoorSites sites;
        chooseRandomDoorSites(grid, &sites);
        const int before = validLocationCount(grid, 1);
        attachHallwayTo(grid, &sites);
        // Strictly more than one added cell, so a corridor of a single cell would fail.
        EXPECT_GT(validLocationCount(grid, 1), before + 1);
        bool anySite = false;
        for (int d = 0; d < 4; d++) {
            // A corridor's end need not offer a site in every direction; the missing ones are
            // skipped here.
            if (sites[d].x == -1) {
                continue;
            }
            anySite = true;
            EXPECT_EQ(grid[sites[d].x][sites[d].y], 0);
            // Each new site touches the corridor's end cell.
            EXPECT_EQ(grid[sites[d].x - nbDirs[d][0]][sites[d].y - nbDirs[d][1]], 1);
        }
        // Without this, a list in which every entry is -1 would pass the loop with nothing
        // checked.
        EXPECT_TRUE(anySite);
    }
}

TEST(LevelRooms, RoomWithoutDoorSitesIsNeverAttached) {
    ScopedGrid plan;
    fillGrid(plan, 0);
    drawRectangleOnGrid(plan, 35, 10, 8, 8, 1);
    // With every room frequency and the corridor chance at 0 there is nothing to attach. The 8 by
    // 8 block must remain at 64 floor cells, with no door, marked 2, added.
    const DungeonProfile noRooms = {.roomFrequencies = {0, 0, 0, 0, 0, 0, 0, 0}, .corridorChance = 0};
    seedRandomGenerator(3);
    attachRooms(plan, &noRooms, 10, 10);
    EXPECT_EQ(validLocationCount(plan, 1), 64);
    EXPECT_EQ(validLocationCount(plan, 2), 0);
}

TEST(LevelRooms, RoomFitsOnlyWhereItTouchesNothing) {
    ScopedGrid plan;
    ScopedGrid room;
    fillGrid(plan, 0);
    fillGrid(room, 0);
    plan[20][10] = 1;
    room[5][5] = 1;
    // The last two arguments shift the room onto the plan: (5, 5) moved by (16, 6) lands on (21,
    // 11), a corner neighbour of (20, 10). With (17, 7) it lands on (22, 12), leaving a free cell
    // between.
    EXPECT_FALSE(roomFitsAt(plan, room, 16, 6));   // lands diagonally beside (20, 10)
    EXPECT_TRUE(roomFitsAt(plan, room, 17, 7));    // two cells away
    // The shifted cell (0, 5) is itself inside the map, but its left neighbours would be at x =
    // -1, so the surroundings are tested as well as the cell.
    EXPECT_FALSE(roomFitsAt(plan, room, -5, 0));   // its surroundings leave the map
    plan[20][10] = -1;
    // A shift of (15, 5) puts the room cell exactly on (20, 10), so even a direct overlap with a
    // negative cell is accepted.
    EXPECT_TRUE(roomFitsAt(plan, room, 15, 5));    // negative plan cells do not count
}

void expectRoomsTouchOnlyThroughDoors(Grid plan) {
    // Each room is 4-connected and no two rooms meet even diagonally, so the
    // 8-connected and 4-connected pieces of floor are the same pieces.
    EXPECT_EQ(countComponents(plan, true), countComponents(plan, false));
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (plan[x][y] != 2) {
                continue;
            }
            // A door needs floor on two opposite sides. The bounds are tested before the plan is
            // read, so a door on the map's edge fails the check instead of indexing outside the
            // grid.
            const bool horizontal = isInMap(x - 1, y) && isInMap(x + 1, y) && plan[x - 1][y] == 1
                && plan[x + 1][y] == 1;
            const bool vertical = isInMap(x, y - 1) && isInMap(x, y + 1) && plan[x][y - 1] == 1
                && plan[x][y + 1] == 1;
            EXPECT_TRUE(horizontal || vertical) << "door at " << x << "," << y;
        }
    }
}

TEST(LevelRooms, CarvedPlansJoinRoomsOnlyByDoors) {
    ScopedGrid plan;
    for (int16_t depth : {1, 5, 13, 26, 40}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            rogue.depth = depth;
            // The depths are far smaller than 7919, so each pair of seed and depth gets its own
            // starting value.
            seedRandomGenerator(seed * 7919 + depth);
            fillGrid(plan, 0);
            carveDungeon(plan);
            expectRoomsTouchOnlyThroughDoors(plan);
            const int doors = validLocationCount(plan, 2);
            EXPECT_GT(doors, 0);
            // Doors split the floor in this count, so the pieces are the rooms: the first one plus
            // one per door, such as 21 pieces for 20 doors. A door joining two rooms already in
            // the plan would upset the sum.
            EXPECT_EQ(countComponents(plan, false), doors + 1) << "each door brought one room";
            // The top and bottom rows must stay solid, without floor or doors.
            for (int x = 0; x < MAP_WIDTH; x++) {
                EXPECT_EQ(plan[x][0], 0);
                EXPECT_EQ(plan[x][MAP_HEIGHT - 1], 0);
            }
        }
    }
}

// Only the hall's own cells are compared, since the rooms attached later add floor elsewhere. They
// must still be 1, so no later step may turn hall floor into a door or rock.
TEST(LevelRooms, DepthOneBeginsWithTheEntranceHall) {
    ScopedGrid plan;
    ScopedGrid hall;
    designEntranceRoom(hall);
    for (uint32_t seed = 1; seed <= 10; seed++) {
        rogue.depth = 1;
        seedRandomGenerator(seed);
        fillGrid(plan, 0);
        carveDungeon(plan);
        for (int x = 0; x < MAP_WIDTH; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                if (hall[x][y]) {
                    EXPECT_EQ(plan[x][y], 1);
                }
            }
        }
    }
}

} // namespace

namespace {

// A walled room (x 30-49, y 8-17) entered from a corridor on the left at row
// 12 and from one below at column 40; the room is a machine interior grown
// from the cell by the left entrance.
void loadInteriorRoom(ByteGrid interior) {
    picturemap::clearToGranite();
    // The test passes in a grid it has not filled, so it is cleared before the room's 20 by 10
    // cells are marked.
    zeroOutGrid(interior);
    for (int x = 30; x < 50; x++) {
        for (int y = 8; y < 18; y++) {
            pmap[x][y].layers[DUNGEON_LAYER] = FLOOR;
            // The grass is there to be removed: the test later expects the surface layer to be
            // empty across the whole old room.
            pmap[x][y].layers[SURFACE_LAYER] = GRASS;
            interior[x][y] = 1;
        }
    }
    // The corridor cells stay outside the interior. This one ends at x 29, against room cell (30,
    // 12); the lower one starts at y 18, under (40, 17).
    for (int x = 20; x < 30; x++) {
        pmap[x][12].layers[DUNGEON_LAYER] = FLOOR;
    }
    for (int y = 18; y < 23; y++) {
        pmap[40][y].layers[DUNGEON_LAYER] = FLOOR;
    }
}

// Reads the live map, corridors included, and counts the walkable pieces without diagonals. An
// entrance cut off from the rooms would leave its corridor as a second piece.
int countOpenComponents() {
    ScopedGrid open;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            open[x][y] = cellHasTerrainFlag(x, y, T_PATH_BLOCKERS) ? 0 : 1;
        }
    }
    return countComponents(open, false);
}

TEST(LevelRooms, RedesignedInteriorsStayJoinedToEveryEntrance) {
    for (int16_t profile : {DP_SMALL_CHAMBER_INTERIOR, DP_CROSS_CHAMBER_INTERIOR}) {
        for (uint32_t seed = 1; seed <= 15; seed++) {
            ByteGrid interior;
            // Reloaded for each seed, because the redesign changes both the map and the interior
            // grid.
            loadInteriorRoom(interior);
            seedRandomGenerator(seed);
            redesignInterior(interior, 30, 12, profile);
            int rock = 0;
            for (int x = 30; x < 50; x++) {
                for (int y = 8; y < 18; y++) {
                    const TileTypeIndex tile = pmap[x][y].layers[DUNGEON_LAYER];
                    // Only floor and rock may remain, so any door tile left from the room plan
                    // would fail here.
                    ASSERT_TRUE(tile == FLOOR || tile == GRANITE);
                    EXPECT_EQ(pmap[x][y].layers[SURFACE_LAYER], NOTHING);
                    // The interior grid and the map must change together: a cell turned to granite
                    // leaves the interior, and one that stays floor keeps its mark.
                    EXPECT_EQ(interior[x][y] != 0, tile == FLOOR) << "rock leaves the interior";
                    rock += tile == GRANITE;
                }
            }
            // If the room had been left as it was, the connection checks below would pass
            // trivially; some rock proves that it was rebuilt.
            EXPECT_GT(rock, 0) << "rooms were built inside, not the old hall kept";
            EXPECT_EQ(pmap[30][12].layers[DUNGEON_LAYER], FLOOR);
            EXPECT_EQ(pmap[40][17].layers[DUNGEON_LAYER], FLOOR) << "the orphaned entrance is joined back";
            EXPECT_EQ(countOpenComponents(), 1) << "profile " << profile << " seed " << seed;
        }
    }
}

} // namespace
