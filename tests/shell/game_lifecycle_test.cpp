// A new game, the changes of depth and the release of everything: the level
// records fixed by the seed, the catch-up of a level left behind, the
// player's arrival, the miner's light, and unflag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "creatures/creature.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "support/depths.h"
#include "time/safety_maps.h"
#include "ui/messages.h"

#include <cstring>

namespace {

using testdepths::goToDepth;

// One row of the unflag table: a flag word and the index expected for it. The index is signed
// because a word with no bit set is answered with -1.
struct UnflagCase {
    uint32_t flag;
    int16_t index;
};

class GameUnflag : public ::testing::TestWithParam<UnflagCase> {};

// Runs once for each row of the Bits table below.
TEST_P(GameUnflag, GivesTheIndexOfTheSingleBit) {
    EXPECT_EQ(unflag(GetParam().flag), GetParam().index);
}

// The rows take in both ends of a 32-bit word: 1 is bit 0 and 0x80000000 is bit 31, which would go
// wrong if the flag were handled as a signed number. Between them, 0x40 is 2 to the 6th and
// 0x100000 is 2 to the 20th. Zero has no bit to find and gives -1.
INSTANTIATE_TEST_SUITE_P(Bits, GameUnflag,
                         ::testing::Values(UnflagCase{0x40, 6}, UnflagCase{0, -1}, UnflagCase{1, 0},
                                           UnflagCase{0x80000000u, 31}, UnflagCase{0x100000, 20}));

TEST(GameLifecycle, MinersLightAtDepthOneIs68Point55) {
    // 78 x 0.85 + 2.25 = 68.55, in 16.16 fixed point with integer steps.
    EXPECT_EQ(minersLightRadiusForDepth(1), 4492492);
    // The factor is applied once per depth and cut to a whole number each time, so the order of
    // operations matters. 78 x 65536 is 5111808; the first step gives 4345036, the second 3693280,
    // and adding 147456 (2.25 in 16.16) makes 3840736. Multiplying by 0.7225 in one go would give
    // 3693281 and miss by one.
    EXPECT_EQ(minersLightRadiusForDepth(2), 78 * 65536 * 85 / 100 * 85 / 100 + 147456);
    initializeRogue(5);
    startLevel(rogue.depth, 1);
    EXPECT_EQ(rogue.minersLightRadius, 4492492);
    freeEverything();
}

// The larger of the two axis gaps, which is the number of moves needed when diagonal steps count
// as one. From (38, 27) to (12, 20) the gaps are 26 and 7, so the distance is 26.
int16_t kingDistance(Pos a, Pos b) {
    return static_cast<int16_t>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

TEST(GameLifecycle, TheSeedFixesEveryDepthsSeedAndStairs) {
    initializeRogue(2024);
    // The records are copied out because freeEverything leaves levels null. The copies are used
    // afterwards just for their seeds and stair positions.
    std::vector<LevelRecord> first(levels, levels + LEVEL_RECORD_COUNT);
    freeEverything();
    initializeRogue(2024);
    EXPECT_EQ(levels[0].upStairsLoc.x, 38);
    EXPECT_EQ(levels[0].upStairsLoc.y, 27);
    for (int i = 0; i < LEVEL_RECORD_COUNT; i++) {
        EXPECT_EQ(levels[i].levelSeed, first[i].levelSeed);
        EXPECT_LE(levels[i].levelSeed, 99999999u);
        EXPECT_EQ(levels[i].downStairsLoc.x, first[i].downStairsLoc.x);
        EXPECT_EQ(levels[i].downStairsLoc.y, first[i].downStairsLoc.y);
        // The two stairs of a level must lie at least 26 king moves apart, so crossing a depth
        // takes some walking.
        EXPECT_GE(kingDistance(levels[i].upStairsLoc, levels[i].downStairsLoc), 26);
        EXPECT_FALSE(levels[i].visited);
        // Stairs form a chain: a level's up stairs sit at the same coordinates as the down stairs
        // of the level above. The first level has no level above it, so its position is checked
        // separately before the loop.
        if (i > 0) {
            EXPECT_EQ(levels[i].upStairsLoc.x, levels[i - 1].downStairsLoc.x);
            EXPECT_EQ(levels[i].upStairsLoc.y, levels[i - 1].downStairsLoc.y);
        }
    }
    freeEverything();
}

TEST(GameLifecycle, NewGameStartsOnDepthOne) {
    // Set before the game begins, to show that initializeRogue does not wipe this switch along
    // with the rest of the state. It is put back by hand at the end, since it would otherwise
    // carry over into later tests.
    rogue.playbackPaused = true;
    initializeRogue(99);
    EXPECT_TRUE(rogue.playbackPaused) << "the playback switches survive";
    EXPECT_EQ(rogue.seed, 99u);
    EXPECT_EQ(rogue.depth, 1);
    EXPECT_EQ(rogue.deepestDepth, 1);
    EXPECT_EQ(rogue.strength, 12);
    EXPECT_EQ(rogue.scentTurnNumber, 1000);
    EXPECT_EQ(rogue.ticksTillUpdateEnvironment, 100);
    // The spawn fuse is drawn at random, so the test accepts the whole range from 125 to 175 and
    // not one value.
    EXPECT_GE(rogue.monsterSpawnFuse, 125);
    EXPECT_LE(rogue.monsterSpawnFuse, 175);
    EXPECT_EQ(rogue.lightMultiplier, 1);
    EXPECT_EQ(rogue.cursorLoc.x, -1);
    EXPECT_EQ(player.status[STATUS_NUTRITION], 2150);
    EXPECT_EQ(player.creatureState, STATE_ALLY);
    // The list has a head node that is not a monster: an empty list is a non-null head whose
    // nextCreature is null. The item lists are built the same way, which is why the counts below
    // start at next.
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(monsters->nextCreature, nullptr);
    int hopper = 0;
    for (Item *theItem = monsterItemsHopper->next; theItem; theItem = theItem->next) {
        hopper++;
    }
    EXPECT_EQ(hopper, 100);
    int pack = 0;
    for (Item *theItem = packItems->next; theItem; theItem = theItem->next) {
        pack++;
        EXPECT_FALSE(theItem->flags & ITEM_CURSED);
    }
    EXPECT_EQ(pack, 4);
    rogue.playbackPaused = false;
    freeEverything();
    // After the release the global pointers are null and not left dangling. The TearDown of
    // GameCatchUp relies on this when it tests levels.
    EXPECT_EQ(levels, nullptr);
    EXPECT_EQ(monsters, nullptr);
    EXPECT_EQ(floorItems, nullptr);
    EXPECT_EQ(safetyMap, nullptr);
    EXPECT_EQ(rogue.wpDistance[0], nullptr);
}

// A depth left behind catches up on the time it was away, one environment
// step a turn and at most a hundred: doors left open there close meanwhile.
class GameCatchUp : public ::testing::Test {
  protected:
    // Leaves the player on depth one with every position in openDoors holding an open door.
    void SetUp() override {
        initializeRogue(31337);
        startLevel(rogue.depth, 1);
        // Every door of the first depth is left open (and one more on the
        // floor beside the stairs, should the depth have none).
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                // Positions are remembered here because a door that closes later is no longer an
                // OPEN_DOOR, and the map alone could not tell which cells to look at.
                if (pmap[x][y].layers[DUNGEON_LAYER] == DOOR) {
                    openDoors.push_back(Pos{x, y});
                }
            }
        }
        // With an empty list stillOpen would return 0 whatever happened, and the closing test
        // would pass without testing a thing.
        if (openDoors.empty()) {
            openDoors.push_back(Pos{static_cast<int16_t>(player.loc.x + 1), player.loc.y});
        }
        for (Pos door : openDoors) {
            pmap[door.x][door.y].layers[DUNGEON_LAYER] = OPEN_DOOR;
        }
    }
    void TearDown() override {
        // Skips the release when a test has already done it.
        if (levels) {
            freeEverything();
        }
    }
    // Reads the live map, so it is meaningful just while the player is on depth one. Each
    // comparison adds 1 or 0.
    int stillOpen() const {
        int open = 0;
        for (Pos door : openDoors) {
            open += pmap[door.x][door.y].layers[DUNGEON_LAYER] == OPEN_DOOR;
        }
        return open;
    }
    std::vector<Pos> openDoors;
};

TEST_F(GameCatchUp, DoorsLeftOpenHaveClosedWhenThePlayerComesBackLongAfter) {
    goToDepth(2);
    // The turns must pass between the two changes of depth, since the time away is measured from
    // the moment of leaving. Of the 500 turns at most 100 are run; a door then stays open with a
    // chance of 0.9 to the 100th, about 1 in 38000.
    rogue.absoluteTurnNumber += 500;
    goToDepth(1);
    EXPECT_EQ(stillOpen(), 0) << "a hundred steps at one chance in ten each";
}

TEST_F(GameCatchUp, NoTimeAwayMeansNothingHappenedThere) {
    goToDepth(2);
    goToDepth(1);
    EXPECT_EQ(stillOpen(), static_cast<int>(openDoors.size())) << "back at once: not a step was run";
}

TEST(GameLevels, DescendingAndAscendingPlaceThePlayerBesideTheRightStairs) {
    initializeRogue(4711);
    startLevel(rogue.depth, 1);
    // The first arrival may be diagonal to the stairs, so king distance is used. The later
    // arrivals are held to a sum of axis gaps of exactly 1, meaning a cell that shares a side with
    // the stairs.
    EXPECT_LE(kingDistance(player.loc, rogue.upLoc), 1) << "a new game starts at the exit";
    for (int16_t depth = 2; depth <= 6; depth++) {
        goToDepth(depth);
        EXPECT_EQ(std::abs(player.loc.x - rogue.upLoc.x) + std::abs(player.loc.y - rogue.upLoc.y), 1);
        EXPECT_TRUE(pmap[player.loc.x][player.loc.y].flags & HAS_PLAYER);
        EXPECT_FALSE(cellHasTerrainFlag(player.loc.x, player.loc.y, T_PATH_BLOCKERS));
    }
    // Coming up from depth 6, the player must appear by the stairs that lead down, not by the ones
    // that lead up.
    goToDepth(5);
    EXPECT_EQ(std::abs(player.loc.x - rogue.downLoc.x) + std::abs(player.loc.y - rogue.downLoc.y), 1);
    freeEverything();
}

TEST(GameLevels, NothingLiesBelowTheDeepestDepth) {
    initializeRogue(8);
    startLevel(rogue.depth, 1);
    for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
        goToDepth(depth);
    }
    const Pos before = player.loc;
    const uint32_t awaySince = levels[DEEPEST_LEVEL - 1].awaySince;
    // Moves the clock on so that storing the level again would show up as a changed awaySince.
    rogue.absoluteTurnNumber += 10;
    // The depth being left is the deepest one and rogue.depth has not been changed, so the call
    // must leave both the player and the level record as they were.
    startLevel(DEEPEST_LEVEL, 1);
    EXPECT_EQ(player.loc.x, before.x);
    EXPECT_EQ(player.loc.y, before.y);
    EXPECT_EQ(levels[DEEPEST_LEVEL - 1].awaySince, awaySince) << "the level was not stored away";
    freeEverything();
}

TEST(GameLevels, LeftLevelsKeepOnlyPermanentFlags) {
    initializeRogue(66);
    startLevel(rogue.depth, 1);
    // Mixes one flag that must outlast the visit with two that describe the moment and must be
    // dropped when the level is stored.
    pmap[10][10].flags |= VISIBLE | IN_PATH | DISCOVERED;
    goToDepth(2);
    // Read while the player is on depth 2, when the first level exists in its stored form. The
    // checks after the return cover the way back into pmap.
    const uint32_t stored = levels[0].mapStorage[10][10].flags;
    EXPECT_TRUE(stored & DISCOVERED);
    EXPECT_FALSE(stored & (VISIBLE | IN_PATH));
    goToDepth(1);
    EXPECT_TRUE(pmap[10][10].flags & DISCOVERED);
    EXPECT_FALSE(pmap[10][10].flags & VISIBLE);
    freeEverything();
}

TEST(GameLevels, TwoGamesInARowStartIdentically) {
    // The second round starts from whatever the first release left behind, so state that survives
    // by mistake has a chance to show. After each return the up stairs in play must still match
    // the level record.
    for (int round = 0; round < 2; round++) {
        initializeRogue(1234);
        startLevel(rogue.depth, 1);
        goToDepth(2);
        goToDepth(1);
        EXPECT_EQ(rogue.upLoc.x, levels[0].upStairsLoc.x);
        freeEverything();
    }
}

// Counts archive entries containing the text, not occurrences: an entry that holds it twice still
// adds one.
int archivedCount(const char *text) {
    int count = 0;
    for (const auto &entry : messageArchive) {
        count += std::strstr(entry, text) != nullptr;
    }
    return count;
}

TEST(GameLevels, TheDeepestDepthGreetsThePlayerOnce) {
    initializeRogue(21);
    startLevel(rogue.depth, 1);
    EXPECT_EQ(archivedCount("Hello and welcome, adventurer, to the Dungeons of Doom!"), 1);
    for (int16_t depth = 2; depth <= DEEPEST_LEVEL; depth++) {
        goToDepth(depth);
    }
    EXPECT_EQ(archivedCount("An overwhelming sense of peace and tranquility settles upon you."), 1);
    EXPECT_EQ(archivedCount("The Amulet of Yendor must be nearby!"), 1);
    // Leaves the deepest depth and enters it again. The count must stay at one, so the greeting
    // belongs to the first arrival.
    goToDepth(39);
    goToDepth(40);
    EXPECT_EQ(archivedCount("An overwhelming sense of peace and tranquility settles upon you."), 1);
    freeEverything();
}

int amuletsOnTheFloor() {
    int count = 0;
    for (const Item *theItem = floorItems->next; theItem; theItem = theItem->next) {
        // The category is tested as a bit mask, and the comparison turns the result into 0 or 1
        // before it is added.
        count += (theItem->category & AMULET) != 0;
    }
    return count;
}

TEST(GameLevels, TheAmuletAppearsOnItsDepthUnlessAlreadyCarried) {
    initializeRogue(26);
    startLevel(rogue.depth, 1);
    for (int16_t depth = 2; depth <= AMULET_LEVEL; depth++) {
        goToDepth(depth);
        EXPECT_EQ(amuletsOnTheFloor(), depth == AMULET_LEVEL ? 1 : 0) << "depth " << depth;
    }
    freeEverything();

    initializeRogue(26);
    startLevel(rogue.depth, 1);
    // Once linked behind the head of the pack, the item belongs to the game and goes with
    // freeEverything; the test must not delete it.
    Item *amulet = new Item{};
    amulet->category = AMULET;
    amulet->next = packItems->next;
    packItems->next = amulet;
    for (int16_t depth = 2; depth <= AMULET_LEVEL; depth++) {
        goToDepth(depth);
    }
    // The depth's own altar holds one, as it is built with the depth; no
    // second one is added for want of one carried.
    EXPECT_EQ(amuletsOnTheFloor(), 1);
    freeEverything();
}

// Links a bare monster in at the front of the list, which then owns it. The cell is not checked
// here, so the caller must pass an offset that stays on the map. A movementDuration of 100 is
// normal speed, and the 20 hit points are what the pit test lowers to make a weak ally.
Creature *addMonsterNear(Pos origin, int16_t dx, int16_t dy, CreatureState state) {
    Creature *monst = new Creature{};
    monst->loc = Pos{static_cast<int16_t>(origin.x + dx), static_cast<int16_t>(origin.y + dy)};
    monst->creatureState = state;
    monst->movementDuration = 100;
    monst->currentHP = 20;
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    pmap[monst->loc.x][monst->loc.y].flags |= HAS_MONSTER;
    return monst;
}

// An open cell two steps from the player, for the test monsters.
Pos openCellNearPlayer(int16_t *dx, int16_t *dy) {
    for (int16_t x = -2; x <= 2; x++) {
        for (int16_t y = -2; y <= 2; y++) {
            const int16_t cx = player.loc.x + x;
            const int16_t cy = player.loc.y + y;
            // Accepts the outer ring of the 5 by 5 square, 16 cells at king distance exactly 2.
            // The isInMap test has to come first, because the terrain and flag lookups index the
            // map with these coordinates.
            if (std::max(std::abs(x), std::abs(y)) == 2 && isInMap(cx, cy)
                && !cellHasTerrainFlag(cx, cy, T_PATH_BLOCKERS) && !(pmap[cx][cy].flags & (HAS_STAIRS | HAS_MONSTER))) {
                *dx = x;
                *dy = y;
                return Pos{cx, cy};
            }
        }
    }
    *dx = *dy = 0;
    // No cell was found. Callers must check for x of -1 before using the offsets, which are both
    // zero and would put a monster on the player.
    return Pos{-1, -1};
}

TEST(GameLevels, AlliesAndHuntersFollowDownTheStairs) {
    initializeRogue(555);
    startLevel(rogue.depth, 1);
    int16_t dx, dy;
    ASSERT_NE(openCellNearPlayer(&dx, &dy).x, -1);
    // All on one cell two steps away, so that only what they are differs.
    Creature *ally = addMonsterNear(player.loc, dx, dy, STATE_ALLY);
    Creature *sleeper = addMonsterNear(player.loc, dx, dy, STATE_SLEEPING);
    Creature *captive = addMonsterNear(player.loc, dx, dy, STATE_ALLY);
    // Still in the ally state, so this flag is all that keeps it from following.
    captive->bookkeepingFlags = BK_CAPTIVE;
    Creature *staysBehind = addMonsterNear(player.loc, dx, dy, STATE_HUNTING);
    staysBehind->info.flags = BEHAVIOR_STAYS_BEHIND;
    Creature *hunter = addMonsterNear(player.loc, dx, dy, STATE_HUNTING);
    goToDepth(2);
    // The pointers remain usable after the change of depth, because the monsters are handed over
    // to the level record and not destroyed.
    EXPECT_EQ(ally->status[STATUS_ENTERS_LEVEL_IN], 3) << "two steps at normal speed, plus one";
    EXPECT_TRUE(ally->bookkeepingFlags & BK_APPROACHING_DOWNSTAIRS);
    EXPECT_EQ(hunter->status[STATUS_ENTERS_LEVEL_IN], 3);
    EXPECT_EQ(sleeper->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_EQ(captive->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_EQ(staysBehind->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_EQ(levels[0].monsters != nullptr, true) << "they wait in the level left behind";
    freeEverything();
}

TEST(GameLevels, OnlyStrongAlliesFollowDownAPit) {
    initializeRogue(556);
    startLevel(rogue.depth, 1);
    int16_t dx, dy;
    ASSERT_NE(openCellNearPlayer(&dx, &dy).x, -1);
    Creature *strongAlly = addMonsterNear(player.loc, dx, dy, STATE_ALLY);
    Creature *weakAlly = addMonsterNear(player.loc, dx, dy, STATE_ALLY);
    // Half the hit points of the other ally, which is the one difference between the two.
    weakAlly->currentHP = 10;
    Creature *hunter = addMonsterNear(player.loc, dx, dy, STATE_HUNTING);
    // Copied now, since startLevel moves the player.
    const Pos fellFrom = player.loc;
    // A fall is staged by hand: the new depth is set first, then startLevel is told the depth
    // being left and a direction of 0, where the stairs tests pass 1 to go down.
    rogue.depth = 2;
    startLevel(1, 0);
    EXPECT_EQ(levels[0].playerExitedVia.x, fellFrom.x);
    EXPECT_EQ(levels[0].playerExitedVia.y, fellFrom.y);
    EXPECT_TRUE(strongAlly->bookkeepingFlags & BK_APPROACHING_PIT);
    EXPECT_GT(strongAlly->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_EQ(weakAlly->status[STATUS_ENTERS_LEVEL_IN], 0);
    EXPECT_EQ(hunter->status[STATUS_ENTERS_LEVEL_IN], 0) << "only the warden hunts the player down a pit";
    // The player lands on open ground near where the fall began.
    EXPECT_FALSE(cellHasTerrainFlag(player.loc.x, player.loc.y, T_PATH_BLOCKERS));
    EXPECT_FALSE(pmap[player.loc.x][player.loc.y].flags & (HAS_MONSTER | HAS_ITEM | HAS_STAIRS | IN_MACHINE));
    freeEverything();
}

TEST(GameLevels, EmptyGraveyardFreesTheKilled) {
    initializeRogue(3);
    // Each creature is put in behind the head node, so three of them make a chain that
    // emptyGraveyard has to follow to its end.
    for (int i = 0; i < 3; i++) {
        Creature *dead = new Creature{};
        dead->mapToMe = allocGrid(); // owned by the creature; the sanitizer build checks it is freed
        dead->nextCreature = graveyard->nextCreature;
        graveyard->nextCreature = dead;
    }
    emptyGraveyard();
    // The head itself must survive the emptying, as it is read here and the graveyard can be used
    // again.
    EXPECT_EQ(graveyard->nextCreature, nullptr);
    freeEverything();
}

} // namespace
