// Where bolts go after they bend: the path retraced back over the caster and
// beyond, a random reflection off crystal, a beckoned monster pulled to its
// caster, a blink onto a submerged creature, and conjured blades.
#include <gtest/gtest.h>

#include <cstring>

#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolt_room_fixture.h"
#include "items/bolts.h"
#include "ui/messages.h"

namespace {

class BoltPaths : public itemtest::BoltRoomTest {};

TEST_F(BoltPaths, TheFirstReflectionRetracesThePathOverTheCasterAndBeyond) {
    Pos path[MAX_BOLT_LENGTH];
    getLineCoordinates(path, Pos{2, 2}, Pos{6, 2}); // (3, 2) ... (78, 2)
    // path[3] is (6, 2), where the bolt turns. The four cells up to it stay, and the way back over
    // the caster at (2, 2) to the map's edge adds x 5 down to 0: 4 + 6 = 10 cells.
    const int16_t length = reflectBolt(2, 2, path, 3, true);
    const Pos expected[] = {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {-1, -1}};
    ASSERT_EQ(length, 10);
    // Running to i <= length takes in the terminator as well; the assertion on the length keeps
    // expected[i] within its eleven entries.
    for (int i = 0; i <= length; i++) {
        EXPECT_TRUE(at(path[i], expected[i])) << "cell " << i << " is (" << path[i].x << ", " << path[i].y << ")";
    }
}

TEST_F(BoltPaths, ARandomReflectionLeavesTheKinkForAnOpenNeighbour) {
    Pos path[MAX_BOLT_LENGTH];
    getLineCoordinates(path, Pos{1, 2}, Pos{12, 2});
    for (uint32_t seed = 1; seed <= 20; seed++) {
        // A single seed could hit an open neighbour by luck, so twenty are tried. The (-1, -1)
        // passed below names no cell to return to, unlike the caster's cell in the retraced
        // reflection.
        seedRandomGenerator(seed);
        const int16_t length = reflectBolt(-1, -1, path, 5, false); // the kink is (7, 2)
        // path[6] is the first cell after the kink, so the line must be longer than 6 before that
        // entry can be read as a cell.
        ASSERT_GT(length, 6);
        EXPECT_TRUE(at(path[length], Pos{-1, -1})) << "terminated";
        EXPECT_EQ(distanceBetween(path[6].x, path[6].y, path[5].x, path[5].y), 1) << "the new line starts beside the kink";
        EXPECT_FALSE(cellHasTerrainFlag(path[6].x, path[6].y, T_BLOCKS_MOVEMENT)) << "seed " << seed;
        getLineCoordinates(path, Pos{1, 2}, Pos{12, 2}); // the path before the bend, for the next seed
    }
}

TEST_F(BoltPaths, CrystalTurnsABoltAside) {
    pmap[9][2].layers[DUNGEON_LAYER] = CRYSTAL_WALL;
    Creature *behind = monster(11, 2);
    BoltType theBolt = boltCatalog[BOLT_LIGHTNING];
    zap(player.loc, Pos{12, 2}, &theBolt, false);
    displayCombatText();
    EXPECT_TRUE(messagePosted("the bolt reflects off of a crystal formation"));
    EXPECT_EQ(behind->currentHP, creaturetest::MONSTER_MAX_HP) << "nothing passes the crystal";
}

TEST_F(BoltPaths, BeckoningPullsAMonsterToItsCaster) {
    Creature *monst = monster(10, 2);
    BoltType theBolt = boltCatalog[BOLT_BECKONING];
    EXPECT_TRUE(zap(player.loc, monst->loc, &theBolt, false));
    EXPECT_TRUE(at(monst->loc, Pos{2, 2})) << "beside the player, at (" << monst->loc.x << ", " << monst->loc.y << ")";
    EXPECT_TRUE(pmap[2][2].flags & HAS_MONSTER);
    EXPECT_FALSE(pmap[10][2].flags & HAS_MONSTER);
    EXPECT_GT(monst->ticksUntilTurn, player.attackDuration) << "it loses a moment to the pull";
}

TEST_F(BoltPaths, ABlinkOntoASubmergedCreaturePushesItAside) {
    Creature *eel = monster(7, 2, "eel");
    eel->bookkeepingFlags |= BK_SUBMERGED;
    BoltType theBolt = boltCatalog[BOLT_BLINKING];
    // Magnitude 2 gives a flight of six cells, from x 1 to x 7, so the blink ends exactly on the
    // eel. Being submerged, the eel does not halt the flight in front of it as a visible creature
    // would.
    theBolt.magnitude = 2;
    EXPECT_TRUE(zap(player.loc, Pos{7, 2}, &theBolt, false));
    EXPECT_TRUE(at(player.loc, Pos{7, 2}));
    EXPECT_FALSE(at(eel->loc, Pos{7, 2})) << "the eel made way";
    EXPECT_TRUE(pmap[eel->loc.x][eel->loc.y].flags & HAS_MONSTER);
    EXPECT_TRUE(pmap[7][2].flags & HAS_PLAYER);
    EXPECT_FALSE(pmap[7][2].flags & HAS_MONSTER);
}

TEST_F(BoltPaths, ConjurationCallsBladesToThePlayersSide) {
    BoltType theBolt = boltCatalog[BOLT_CONJURATION];
    theBolt.magnitude = 3;
    EXPECT_TRUE(zap(player.loc, Pos{12, 2}, &theBolt, false));
    int blades = 0;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        // Matched by the catalog's name, so a monster of another kind in the list would be passed
        // over.
        if (std::strcmp(monst->info.monsterName, monsterCatalog[MK_SPECTRAL_BLADE].monsterName) == 0) {
            blades++;
            EXPECT_EQ(monst->creatureState, STATE_ALLY);
            EXPECT_EQ(monst->leader, &player);
            EXPECT_TRUE(monst->bookkeepingFlags & BK_BOUND_TO_LEADER);
            EXPECT_TRUE(pmap[monst->loc.x][monst->loc.y].flags & HAS_MONSTER);
            EXPECT_LE(distanceBetween(monst->loc.x, monst->loc.y, 12, 2), 3) << "near where the bolt stopped";
        }
    }
    // Without this a bolt that conjured nothing would pass, since the checks in the loop would not
    // run. The exact number of blades is left open.
    EXPECT_GE(blades, 1);
}

} // namespace
