// The walk that places a horde's members one distance at a time must choose
// what a fresh getQualifyingPathLocNear would choose for each of them, with
// the same draws, on real levels: with and without hallways, around terrain
// that does or does not obstruct corners, down to the ring search when
// nothing reachable is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/random.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/nearest_cells.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "support/depths.h"

namespace {

struct Placement {
    bool found;
    int16_t x, y;
    int32_t nextDraw; // the draw after it: the same unless the draws differ
    bool operator==(const Placement &) const = default;
};

// What a member walks around to its leader.
constexpr uint32_t SPAWN_PATH_BLOCKERS =
    T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER;

struct Case {
    const char *name;
    bool hallwaysAllowed;
    uint32_t blocking;
    uint32_t forbidden;
};

const Case CASES[] = {
    {"members of a new level", false, SPAWN_PATH_BLOCKERS, T_PATH_BLOCKERS},
    {"summoned members", true, SPAWN_PATH_BLOCKERS, T_PATH_BLOCKERS},
    {"walls that do not obstruct", false, T_LAVA_KILLS | T_DEEP_WATER, T_PATH_BLOCKERS},
    {"nothing blocks the walk", true, 0, T_BLOCKS_MOVEMENT | T_DEEP_WATER},
};

constexpr uint32_t FORBIDDEN_CELLS = HAS_PLAYER | HAS_STAIRS | HAS_MONSTER;

// Places `count` things around (x, y), marking each cell taken, once by fresh
// searches and once by the walk; the map's cell flags are restored after each.
void placeBothWays(const Case &c, int16_t x, int16_t y, int count, uint32_t seed, std::vector<Placement> *fresh,
                   std::vector<Placement> *walked) {
    static uint32_t savedFlags[MAP_WIDTH][MAP_HEIGHT];
    for (int i = 0; i < MAP_WIDTH; i++) {
        for (int j = 0; j < MAP_HEIGHT; j++) {
            savedFlags[i][j] = pmap[i][j].flags;
        }
    }
    const auto restore = [&]() {
        for (int i = 0; i < MAP_WIDTH; i++) {
            for (int j = 0; j < MAP_HEIGHT; j++) {
                pmap[i][j].flags = savedFlags[i][j];
            }
        }
    };
    const auto record = [](std::vector<Placement> *list, bool found, int16_t px, int16_t py) {
        list->push_back(Placement{found, px, py, rand_range(0, 1 << 30)});
        if (found) {
            pmap[px][py].flags |= HAS_MONSTER;
        }
    };

    seedRandomGenerator(seed);
    for (int n = 0; n < count; n++) {
        int16_t px = -1, py = -1;
        const bool found =
            getQualifyingPathLocNear(&px, &py, x, y, c.hallwaysAllowed, c.blocking, 0, c.forbidden, FORBIDDEN_CELLS, false);
        record(fresh, found, px, py);
    }
    restore();

    seedRandomGenerator(seed);
    static NearestCellSearch search;
    startNearestCellSearch(&search, x, y, c.hallwaysAllowed, c.blocking, c.forbidden, FORBIDDEN_CELLS);
    for (int n = 0; n < count; n++) {
        int16_t px = -1, py = -1;
        const bool found = nearestQualifyingCell(&search, &px, &py);
        record(walked, found, px, py);
        if (found) {
            strikeOffNearestCell(&search, px, py);
        }
    }
    restore();
}

TEST(NearestCells, ChoosesAsAFreshSearchWouldOnGeneratedLevels) {
    int compared = 0;
    for (uint32_t seed = 3; seed <= 4; seed++) {
        initializeRogue(seed);
        startLevel(rogue.depth, 1);
        for (int16_t depth : {1, 2, 6, 13, 26}) {
            if (depth > 1) {
                testdepths::goToDepth(depth);
            }
            for (const Case &c : CASES) {
                // Origins in open ground, in walls and in liquid alike.
                for (int16_t x = 1; x < MAP_WIDTH - 1; x += 9) {
                    for (int16_t y = 1; y < MAP_HEIGHT - 1; y += 5) {
                        std::vector<Placement> fresh, walked;
                        placeBothWays(c, x, y, 14, seed * 1000 + x * 31 + y, &fresh, &walked);
                        ASSERT_EQ(fresh, walked) << c.name << ", seed " << seed << ", depth " << depth << ", from ("
                                                 << x << ", " << y << ")";
                        compared++;
                    }
                }
            }
        }
        freeEverything();
    }
    EXPECT_GT(compared, 0);
}

// In a pocket with room for fewer than are placed, the walk runs out and the
// rest go to the ring search, as the fresh searches do.
TEST(NearestCells, FallsBackToTheRingSearchWhenTheWalkIsSpent) {
    initializeRogue(5);
    startLevel(rogue.depth, 1);
    // A pocket of three floor cells walled in, in the middle of the level.
    for (int16_t x = 30; x <= 36; x++) {
        for (int16_t y = 10; y <= 14; y++) {
            const bool inside = y == 12 && x >= 32 && x <= 34;
            pmap[x][y].layers = {inside ? FLOOR : GRANITE, NOTHING, NOTHING, NOTHING};
            pmap[x][y].flags &= ~(HAS_MONSTER | HAS_PLAYER | HAS_STAIRS | HAS_ITEM);
        }
    }
    const Case c = {"pocket", true, T_PATH_BLOCKERS, T_PATH_BLOCKERS};
    std::vector<Placement> fresh, walked;
    placeBothWays(c, 33, 12, 6, 77, &fresh, &walked);
    EXPECT_EQ(fresh, walked);
    ASSERT_EQ(walked.size(), 6u);
    // The first two take the pocket's free cells beside the origin, which
    // itself qualifies first; what follows lies outside the pocket.
    EXPECT_EQ(walked[0].x, 33);
    EXPECT_EQ(walked[0].y, 12);
    for (int n = 3; n < 6; n++) {
        EXPECT_TRUE(walked[n].x < 32 || walked[n].x > 34 || walked[n].y != 12) << "placement " << n;
    }
    freeEverything();
}

} // namespace
