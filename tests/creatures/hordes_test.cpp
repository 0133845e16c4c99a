// Hordes: choosing a row (and drawing nothing when none is eligible), the
// depth a horde comes from, placing a horde at a given cell or a chosen one,
// its members and the members that find no room, a new level's hordes, and
// the wanderers that arrive out of sight.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "data/tile_catalog.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/level_test_map.h"
#include "dungeon/map.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"

namespace {

// The next number the game stream gives after a reseed and the draws made
// by `draws`.
template <typename Draws>
int32_t nextDrawAfter(uint32_t seed, Draws draws) {
    seedRandomGenerator(seed);
    draws();
    return rand_range(0, 1 << 30);
}

std::vector<Creature *> levelMonsters() {
    std::vector<Creature *> list;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        list.push_back(monst);
    }
    return list;
}

int cellsMarkedWithMonsters() {
    int count = 0;
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            count += (pmap[x][y].flags & HAS_MONSTER) != 0;
        }
    }
    return count;
}

// A game's chains and hopper over a map drawn for each test; the player
// stands at (1, 1) unless a test moves it.
class Hordes : public ::testing::Test {
  protected:
    void SetUp() override { initializeRogue(1); }
    void TearDown() override { freeEverything(); }

    // A room of floor walled in, its corners at (left, top) and (right, bottom).
    static void loadRoom(int left, int top, int right, int bottom) {
        std::vector<std::string> rows(bottom - top + 1, "W" + std::string(right - left - 1, '.') + "W");
        rows.front() = rows.back() = std::string(right - left + 1, 'W');
        leveltest::loadLevelMap(rows, left, top);
    }

    static void putPlayer(Pos at) {
        player.loc = at;
        pmap[at.x][at.y].flags |= HAS_PLAYER;
    }

    static void clearMonsters() {
        while (Creature *monst = firstMonster()) {
            monsters->nextCreature = monst->nextCreature;
            pmap[monst->loc.x][monst->loc.y].flags &= ~HAS_MONSTER;
            freeCreature(monst);
        }
    }
};

TEST_F(Hordes, NoEligibleRowMeansMinusOneAndNoDraw) {
    const struct {
        const char *name;
        int16_t depth;
        int32_t summoner;
        uint32_t forbidden, required;
    } cases[] = {
        {"a summoner without hordes", 5, MK_RAT, 0, 0},
        {"a summoner whose hordes are all forbidden", 5, MK_ELDRITCH_TOTEM, HORDE_MEMBERS_BOUND_TO_LEADER, 0},
        {"two machine flags no row has together", 5, 0, 0, HORDE_MACHINE_BOSS | HORDE_MACHINE_WATER},
        {"summoned rows without their summoner", 5, 0, 0, HORDE_SUMMONED_ONLY},
        {"a required flag also forbidden", 5, 0, HORDE_MACHINE_BOSS, HORDE_MACHINE_BOSS},
        {"past the deepest depth", 41, 0, 0, 0},
    };
    for (const auto &c : cases) {
        int16_t picked = 0;
        const int32_t after = nextDrawAfter(99, [&] { picked = pickHordeType(c.depth, c.summoner, c.forbidden, c.required); });
        EXPECT_EQ(picked, -1) << c.name;
        EXPECT_EQ(after, nextDrawAfter(99, [] {})) << c.name << ": drew a number";
    }
}

TEST_F(Hordes, RowsAreDrawnByFrequencyAmongTheEligible) {
    // Depth 1 for an ordinary spawn: rats 15, kobolds 15, jackals 10 and the
    // monkey held by kobolds 3.
    rogue.depth = 1;
    seedRandomGenerator(5);
    std::map<int16_t, int> counts;
    constexpr int draws = 43000;
    for (int i = 0; i < draws; i++) {
        counts[pickHordeType(0, 0, HORDE_ORDINARY_SPAWN_EXCLUSIONS, 0)]++;
    }
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_NEAR(counts[0], 15000, 600);
    EXPECT_NEAR(counts[1], 15000, 600);
    EXPECT_NEAR(counts[2], 10000, 500);
    EXPECT_NEAR(counts[75], 3000, 300);

    // A summoner's own rows, whatever the depth.
    std::set<int16_t> lichRows;
    for (int i = 0; i < 200; i++) {
        lichRows.insert(pickHordeType(0, MK_LICH, 0, 0));
    }
    EXPECT_EQ(lichRows, (std::set<int16_t>{68, 69}));
    // A required flag picks out the machine rows at their depths.
    std::set<int16_t> bossRows;
    for (int i = 0; i < 200; i++) {
        bossRows.insert(pickHordeType(5, 0, 0, HORDE_MACHINE_BOSS));
    }
    EXPECT_EQ(bossRows, (std::set<int16_t>{95, 96}));
}

TEST_F(Hordes, OutOfDepthHordesComeFromAFewDepthsBelow) {
    // At depth 1 nothing is drawn and nothing comes from deeper.
    rogue.depth = 1;
    for (uint32_t seed = 1; seed <= 100; seed++) {
        uint32_t forbidden = 0;
        int16_t depth = 0;
        EXPECT_EQ(nextDrawAfter(seed, [&] { depth = hordeSpawnDepth(&forbidden); }), nextDrawAfter(seed, [] {}));
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(forbidden, 0u);
    }
    // At depth 2 a horde from below is from depth 3, with no second draw
    // (the raise is drawn from 1 to 1).
    rogue.depth = 2;
    int raised = 0;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        seedRandomGenerator(seed);
        if (!rand_percent(10)) {
            continue;
        }
        raised++;
        uint32_t forbidden = 0;
        int16_t depth = 0;
        EXPECT_EQ(nextDrawAfter(seed, [&] { depth = hordeSpawnDepth(&forbidden); }),
                  nextDrawAfter(seed, [] { rand_percent(10); }));
        EXPECT_EQ(depth, 3);
        EXPECT_EQ(forbidden, static_cast<uint32_t>(HORDE_NEVER_OUT_OF_DEPTH));
    }
    EXPECT_GT(raised, 10);
    // Deeper down the raise is capped at 26, or at the depth itself below it.
    const struct {
        int16_t depth, lowest, highest;
    } cases[] = {{20, 20, 25}, {24, 24, 26}, {30, 30, 30}, {40, 40, 40}};
    for (const auto &c : cases) {
        rogue.depth = c.depth;
        int fromBelow = 0;
        for (uint32_t seed = 1; seed <= 600; seed++) {
            seedRandomGenerator(seed);
            uint32_t forbidden = HORDE_MACHINE_BOSS;
            const int16_t depth = hordeSpawnDepth(&forbidden);
            EXPECT_GE(depth, c.lowest) << c.depth;
            EXPECT_LE(depth, c.highest) << c.depth;
            if (forbidden & HORDE_NEVER_OUT_OF_DEPTH) {
                fromBelow++;
                EXPECT_TRUE(forbidden & HORDE_MACHINE_BOSS) << "the caller's flags stay";
            } else {
                EXPECT_EQ(depth, c.depth);
            }
        }
        EXPECT_NEAR(fromBelow, 60, 25) << c.depth;
    }
}

// A wall cell in the middle of the top wall of a room at depth 5, where only
// the arrow turrets spawn in walls.
class HordeInAWall : public Hordes {
  protected:
    const Pos wall = {20, 5};
    void SetUp() override {
        Hordes::SetUp();
        loadRoom(5, 5, 35, 15);
        putPlayer(Pos{6, 14});
        rogue.depth = 5;
    }
};

TEST_F(HordeInAWall, OnlyARowThatSpawnsInWallsIsPlacedThere) {
    for (uint32_t seed = 1; seed <= 40; seed++) {
        seedRandomGenerator(seed);
        Creature *leader = spawnHorde(0, wall.x, wall.y, HORDE_ORDINARY_SPAWN_EXCLUSIONS, 0);
        ASSERT_NE(leader, nullptr) << "seed " << seed;
        EXPECT_EQ(leader->info.monsterID, MK_ARROW_TURRET) << "seed " << seed;
        EXPECT_EQ(leader->loc.x, wall.x);
        EXPECT_EQ(leader->loc.y, wall.y);
        EXPECT_TRUE(pmap[wall.x][wall.y].flags & HAS_MONSTER);
        clearMonsters();
    }
    EXPECT_TRUE(hordeSuitsLocation(16, wall.x, wall.y));
    EXPECT_FALSE(hordeSuitsLocation(0, wall.x, wall.y)) << "rats need open ground";
    EXPECT_TRUE(hordeSuitsLocation(0, 20, 10));
    EXPECT_FALSE(hordeSuitsLocation(16, 20, 10)) << "a turret needs its wall";
    EXPECT_FALSE(hordeSuitsLocation(4, 20, 10)) << "an eel needs its water";
}

TEST_F(HordeInAWall, AfterFiftyUnsuitablePicksTheLastIsPlaced) {
    // No vault boss spawns in a wall: fifty picks are made and the fiftieth
    // is placed. Find a seed whose fiftieth pick differs from the 49th and
    // the 51st, so that the leader tells which was used.
    for (uint32_t seed = 1; seed <= 2000; seed++) {
        seedRandomGenerator(seed);
        uint32_t forbidden = 0;
        const int16_t depth = hordeSpawnDepth(&forbidden);
        std::vector<int32_t> leaders;
        for (int pick = 0; pick < 51; pick++) {
            const int16_t row = pickHordeType(depth, 0, forbidden, HORDE_MACHINE_BOSS);
            ASSERT_GE(row, 0);
            ASSERT_FALSE(hordeSuitsLocation(row, wall.x, wall.y));
            leaders.push_back(hordeCatalog[row].leaderType);
        }
        if (leaders[49] == leaders[48] || leaders[49] == leaders[50]) {
            continue;
        }
        seedRandomGenerator(seed);
        Creature *leader = spawnHorde(0, wall.x, wall.y, 0, HORDE_MACHINE_BOSS);
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->info.monsterID, leaders[49]) << "seed " << seed;
        EXPECT_EQ(leader->loc.x, wall.x);
        EXPECT_EQ(leader->loc.y, wall.y);
        return;
    }
    FAIL() << "no seed told the fiftieth pick from its neighbours";
}

TEST_F(Hordes, AMemberWhoseTileIsNowhereNearIsDiscardedWithTheRestOfItsKind) {
    // An eel in a pond of one cell; its band's eels find floor but no water.
    loadRoom(5, 5, 35, 15);
    putPlayer(Pos{6, 6});
    pmap[20][10].layers[LIQUID_LAYER] = DEEP_WATER;
    rogue.depth = 9;
    constexpr int16_t EEL_BAND = 100;
    ASSERT_EQ(hordeCatalog[EEL_BAND].spawnsIn, DEEP_WATER);
    ASSERT_EQ(hordeCatalog[EEL_BAND].memberType[0], MK_EEL);
    Creature *leader = generateMonster(MK_EEL, false, false);
    leader->loc = Pos{20, 10};
    pmap[20][10].flags |= HAS_MONSTER;

    constexpr uint32_t seed = 4321;
    bool placedAny = true;
    const int32_t after = nextDrawAfter(seed, [&] { placedAny = spawnMinions(EEL_BAND, leader, false); });
    EXPECT_FALSE(placedAny);
    EXPECT_EQ(levelMonsters(), std::vector<Creature *>{leader}) << "the member left no trace";
    EXPECT_FALSE(leader->bookkeepingFlags & BK_LEADER);
    EXPECT_EQ(cellsMarkedWithMonsters(), 1);

    // The draws of one member and twenty searches for its cell; the rest of
    // its kind are never made.
    const uint32_t forbidden = forbiddenFlagsForMonster(&monsterCatalog[MK_EEL]) & ~tileCatalog[DEEP_WATER].flags;
    const int32_t expected = nextDrawAfter(seed, [&] {
        randClump(hordeCatalog[EEL_BAND].memberCount[0]);
        Creature *member = generateMonster(MK_EEL, true, true);
        for (int attempt = 0; attempt < 20; attempt++) {
            int16_t x, y;
            ASSERT_TRUE(getQualifyingPathLocNear(&x, &y, 20, 10, false, forbidden & 0x82181, 0, forbidden,
                                                 HAS_PLAYER | HAS_STAIRS | HAS_MONSTER, false));
            ASSERT_FALSE(cellHasTerrainType(x, y, DEEP_WATER));
        }
        monsters->nextCreature = member->nextCreature;
        freeCreature(member);
    });
    EXPECT_EQ(after, expected);
}

TEST_F(Hordes, AMemberWithNoRoomAtAllEndsItsKind) {
    // A vampire alone in a cell walled in on every side calls three bats:
    // the first finds nowhere, and the other two are not made.
    leveltest::loadLevelMap({"WWW", "W.W", "WWW"}, 20, 10);
    putPlayer(Pos{1, 1});
    pmap[1][1].layers[DUNGEON_LAYER] = FLOOR;
    constexpr int16_t VAMPIRE_BATS = 67;
    ASSERT_EQ(hordeCatalog[VAMPIRE_BATS].memberType[0], MK_VAMPIRE_BAT);
    Creature *vampire = generateMonster(MK_VAMPIRE, false, false);
    vampire->loc = Pos{21, 11};
    pmap[21][11].flags |= HAS_MONSTER;
    bool placedAny = true;
    const int32_t after = nextDrawAfter(7, [&] { placedAny = spawnMinions(VAMPIRE_BATS, vampire, true); });
    EXPECT_FALSE(placedAny);
    EXPECT_EQ(levelMonsters(), std::vector<Creature *>{vampire});
    EXPECT_EQ(after, nextDrawAfter(7, [] {
                  randClump(hordeCatalog[VAMPIRE_BATS].memberCount[0]);
                  Creature *bat = generateMonster(MK_VAMPIRE_BAT, true, false);
                  monsters->nextCreature = bat->nextCreature;
                  freeCreature(bat);
              }));
}

TEST_F(Hordes, MembersGatherAroundTheirLeaderAndFollowIt) {
    loadRoom(5, 5, 35, 15);
    putPlayer(Pos{6, 6});
    rogue.depth = 8;
    constexpr int16_t GOBLIN_WAR_BAND = 21;
    seedRandomGenerator(11);
    Creature *leader = spawnHorde(GOBLIN_WAR_BAND, 20, 10, 0, 0);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->info.monsterID, MK_GOBLIN);
    EXPECT_TRUE(leader->bookkeepingFlags & BK_LEADER);
    const std::vector<Creature *> all = levelMonsters();
    EXPECT_GE(all.size(), 1u + 2 + 1 + 1);
    EXPECT_LE(all.size(), 1u + 3 + 2 + 2);
    std::set<std::pair<int, int>> cells;
    for (Creature *monst : all) {
        cells.insert({monst->loc.x, monst->loc.y});
        EXPECT_TRUE(pmap[monst->loc.x][monst->loc.y].flags & HAS_MONSTER);
        if (monst == leader) {
            continue;
        }
        EXPECT_EQ(monst->leader, leader);
        EXPECT_EQ(monst->creatureState, leader->creatureState);
        EXPECT_EQ(monst->bookkeepingFlags & (BK_FOLLOWER | BK_JUST_SUMMONED), BK_FOLLOWER | BK_JUST_SUMMONED);
        EXPECT_FALSE(monst->bookkeepingFlags & BK_BOUND_TO_LEADER);
        EXPECT_LE(kingMoveDistance(monst->loc, leader->loc), 3);
    }
    EXPECT_EQ(cells.size(), all.size()) << "one creature per cell";
    EXPECT_EQ(cellsMarkedWithMonsters(), static_cast<int>(all.size()));

    // Summoned blades are bound to their conjurer, which is no leader then.
    clearMonsters();
    Creature *conjurer = generateMonster(MK_GOBLIN_CONJURER, false, false);
    conjurer->loc = Pos{25, 12};
    pmap[25][12].flags |= HAS_MONSTER;
    EXPECT_TRUE(spawnMinions(65, conjurer, true));
    EXPECT_FALSE(conjurer->bookkeepingFlags & BK_LEADER);
    for (Creature *monst : levelMonsters()) {
        if (monst != conjurer) {
            EXPECT_EQ(monst->info.monsterID, MK_SPECTRAL_BLADE);
            EXPECT_TRUE(monst->bookkeepingFlags & BK_BOUND_TO_LEADER);
        }
    }
}

TEST_F(Hordes, ACaptiveIsShackledWeakAndWandering) {
    loadRoom(5, 5, 35, 15);
    putPlayer(Pos{6, 6});
    rogue.depth = 9;
    constexpr int16_t OGRE_HELD_BY_GOBLINS = 77;
    seedRandomGenerator(3);
    Creature *captive = spawnHorde(OGRE_HELD_BY_GOBLINS, 20, 10, 0, 0);
    ASSERT_NE(captive, nullptr);
    EXPECT_EQ(captive->info.monsterID, MK_OGRE);
    EXPECT_TRUE(captive->bookkeepingFlags & BK_CAPTIVE);
    EXPECT_EQ(captive->creatureState, STATE_WANDERING);
    ASSERT_GT(captive->info.turnsBetweenRegen, 0);
    EXPECT_EQ(captive->currentHP, captive->info.maxHP / 4 + 1);
    for (Creature *monst : levelMonsters()) {
        if (monst != captive) {
            EXPECT_EQ(monst->info.monsterID, MK_GOBLIN);
            EXPECT_EQ(monst->leader, captive);
            EXPECT_FALSE(monst->bookkeepingFlags & BK_CAPTIVE);
        }
    }
}

// Leaders are the monsters that follow no one.
int leaderCount() {
    int count = 0;
    for (Creature *monst : levelMonsters()) {
        count += !(monst->bookkeepingFlags & BK_FOLLOWER);
    }
    return count;
}

TEST_F(Hordes, ANewLevelsHordesStayOutOfTheArrivingPlayersSight) {
    const struct {
        int16_t depth, leastHordes;
    } cases[] = {{5, 6}, {25, 6}, {28, 12}, {31, 20}, {40, 20}};
    for (const auto &c : cases) {
        loadRoom(0, 0, MAP_WIDTH - 1, MAP_HEIGHT - 1);
        putPlayer(Pos{2, 2});
        // The western half is in view of the stairs.
        for (int x = 0; x < MAP_WIDTH / 2; x++) {
            for (int y = 0; y < MAP_HEIGHT; y++) {
                pmap[x][y].flags |= IN_FIELD_OF_VIEW;
            }
        }
        rogue.depth = c.depth;
        seedRandomGenerator(c.depth);
        populateMonsters();
        EXPECT_GE(leaderCount(), c.leastHordes) << "depth " << c.depth;
        for (Creature *monst : levelMonsters()) {
            if (!(monst->bookkeepingFlags & BK_FOLLOWER)) {
                EXPECT_FALSE(pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW)
                    << "depth " << c.depth << ": a leader in sight at " << monst->loc.x << "," << monst->loc.y;
                const TileTypeIndex ground = pmap[monst->loc.x][monst->loc.y].layers[DUNGEON_LAYER];
                EXPECT_TRUE(ground == FLOOR || (ground == WALL && (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)))
                    << "depth " << c.depth << ": " << monst->info.monsterName;
            }
        }
        clearMonsters();
    }
}

TEST_F(Hordes, WanderersArriveFarAwayAndOutOfSight) {
    loadRoom(0, 0, MAP_WIDTH - 1, MAP_HEIGHT - 1);
    putPlayer(Pos{2, 2});
    for (int x = 0; x < 10; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            pmap[x][y].flags |= IN_FIELD_OF_VIEW;
        }
    }
    ScopedGrid distances;
    calculateDistances(distances, 2, 2, 0x82181, nullptr, true, true);
    seedRandomGenerator(17);
    for (int i = 0; i < 50; i++) {
        int16_t x = -1, y = -1;
        ASSERT_TRUE(getRandomMonsterSpawnLocation(&x, &y));
        EXPECT_GE(distances[x][y], 39);
        EXPECT_FALSE(pmap[x][y].flags & (IN_FIELD_OF_VIEW | HAS_MONSTER | HAS_PLAYER));
    }

    rogue.depth = 3;
    spawnPeriodicHorde();
    const std::vector<Creature *> arrived = levelMonsters();
    ASSERT_FALSE(arrived.empty());
    for (Creature *monst : arrived) {
        EXPECT_EQ(monst->creatureState, STATE_WANDERING);
        EXPECT_FALSE(monst->bookkeepingFlags & BK_CAPTIVE) << "no captives wander in";
    }

    // In a room too small for the distance, anywhere out of sight will do;
    // with everything in sight, nowhere.
    clearMonsters();
    loadRoom(5, 5, 15, 10);
    putPlayer(Pos{6, 6});
    for (int x = 0; x < MAP_WIDTH; x++) {
        for (int y = 0; y < MAP_HEIGHT; y++) {
            if (x <= 12) {
                pmap[x][y].flags |= IN_FIELD_OF_VIEW;
            }
        }
    }
    for (int i = 0; i < 20; i++) {
        int16_t x = -1, y = -1;
        ASSERT_TRUE(getRandomMonsterSpawnLocation(&x, &y));
        EXPECT_TRUE(x == 13 || x == 14) << x;
        EXPECT_TRUE(y >= 6 && y <= 9) << y;
    }
    for (int x = 13; x <= 14; x++) {
        for (int y = 6; y <= 9; y++) {
            pmap[x][y].flags |= IN_FIELD_OF_VIEW;
        }
    }
    int16_t x = -1, y = -1;
    EXPECT_FALSE(getRandomMonsterSpawnLocation(&x, &y));
}

} // namespace
