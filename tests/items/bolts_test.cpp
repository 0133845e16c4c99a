// Bolts on small picture levels: fire along the path, lightning through a
// line of creatures, reflection by a creature, tunnelling through walls and
// the map's edge, the blink, slowing, polymorph, teleporting and the crystal
// of obstruction; and the perimeter that random reflections aim at.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/monster_catalog.h"
#include "core/random.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolt_room_fixture.h"
#include "items/bolts.h"

namespace {

// Adds the waypoint grids that digging needs to the bolt room. They hang off the global rogue, so
// SetUp allocates them after the base has built the level, and TearDown frees them before the base
// cleans up.
class Bolts : public itemtest::BoltRoomTest {
protected:
    void SetUp() override {
        BoltRoomTest::SetUp();
        // As a game has them: digging sets the level's waypoints up again.
        for (Grid &grid : rogue.wpDistance) {
            grid = allocGrid();
        }
        rogue.wpCosts = allocGrid();
    }

    void TearDown() override {
        for (Grid &grid : rogue.wpDistance) {
            freeGrid(grid);
            grid = nullptr;
        }
        // The grids are gone, so a count left over from digging would promise waypoints that no
        // longer have any distances behind them.
        rogue.wpCount = 0;
        freeGrid(rogue.wpCosts);
        rogue.wpCosts = nullptr;
        BoltRoomTest::TearDown();
    }

    // Returned by value: zap takes a pointer and can spend the bolt's magnitude as it flies, and
    // the catalog row must stay whole for the next shot.
    static BoltType bolt(BoltKind kind) { return boltCatalog[kind]; }

    // Fires a copy of the row from the cell toward the target; true when it identified itself.
    static bool fire(BoltKind kind, Pos from, Pos to) {
        BoltType theBolt = bolt(kind);
        return zap(from, to, &theBolt, false);
    }

    static bool burning(int16_t x, int16_t y) { return cellHasTerrainFlag(x, y, T_FIRE); }
    static void wallAt(int16_t x, int16_t y) { pmap[x][y].layers[DUNGEON_LAYER] = WALL; }
};

TEST_F(Bolts, AFireboltSetsTheGrassAlightAlongItsPath) {
    for (int16_t x = 3; x <= 8; x++) {
        pmap[x][2].layers[SURFACE_LAYER] = GRASS;
    }
    pmap[5][3].layers[SURFACE_LAYER] = GRASS; // beside the path, not on it
    // No turn is run between the shot and the checks, so fire at (5, 3) would have to come from
    // the shot itself and not from later burning.
    EXPECT_TRUE(fire(BOLT_FIRE, player.loc, Pos{12, 2})) << "a bolt that lights fire is known by it";
    for (int16_t x = 3; x <= 8; x++) {
        EXPECT_TRUE(burning(x, 2)) << "grass on the path at x = " << x;
    }
    EXPECT_FALSE(burning(5, 3)) << "the bolt lights only what it passes over";
}

TEST_F(Bolts, LightningHitsEveryCreatureOnItsLineAndStopsAtAWall) {
    Creature *first = monster(4, 2);
    Creature *second = monster(7, 2);
    wallAt(9, 2);
    Creature *beyondTheWall = monster(11, 2);
    // Aimed at x 5, between the two monsters, so harm to the one at x 7 shows that the bolt flies
    // on past its target.
    EXPECT_TRUE(fire(BOLT_LIGHTNING, player.loc, Pos{5, 2}));
    EXPECT_LT(first->currentHP, creaturetest::MONSTER_MAX_HP);
    EXPECT_LT(second->currentHP, creaturetest::MONSTER_MAX_HP) << "past the target and through the first";
    EXPECT_EQ(beyondTheWall->currentHP, creaturetest::MONSTER_MAX_HP) << "the wall stops it";
}

TEST_F(Bolts, AFireboltStopsAtTheFirstCreature) {
    Creature *first = monster(4, 2);
    Creature *second = monster(7, 2);
    // Aimed beyond both monsters, so the second is spared because the first ends the flight, not
    // because the target was reached.
    fire(BOLT_FIRE, player.loc, Pos{8, 2});
    EXPECT_LT(first->currentHP, creaturetest::MONSTER_MAX_HP);
    EXPECT_EQ(second->currentHP, creaturetest::MONSTER_MAX_HP);
}

TEST_F(Bolts, ACreatureThatAlwaysReflectsSendsTheBoltBackAtItsCaster) {
    Creature *caster = monster(3, 2, "goblin conjurer");
    Creature *mirror = monster(8, 2, "mirrored totem");
    // The second flag makes the reflection certain instead of a matter of chance, so the outcome
    // does not hang on the random numbers.
    mirror->info.flags |= BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY;
    fire(BOLT_FIRE, caster->loc, mirror->loc);
    EXPECT_EQ(mirror->currentHP, creaturetest::MONSTER_MAX_HP);
    EXPECT_LT(caster->currentHP, creaturetest::MONSTER_MAX_HP) << "the first reflection retraces the path";
    EXPECT_TRUE(messagePosted("the mirrored totem deflects the flame"));
}

TEST_F(Bolts, ABoltNeverReflectedPassesAReflectingCreatureBy) {
    Creature *archer = monster(3, 2, "archer");
    // The huge accuracy and a damage range from 3 to 3 leave nothing to the dice, so a loss of
    // exactly 3 can be checked.
    archer->info.accuracy = 10000;
    archer->info.damage = {3, 3, 1};
    Creature *mirror = monster(6, 2, "mirrored totem");
    mirror->info.flags |= BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY;
    fire(BOLT_DISTANCE_ATTACK, archer->loc, mirror->loc);
    EXPECT_EQ(mirror->currentHP, creaturetest::MONSTER_MAX_HP - 3) << "an arrow is not turned";
    EXPECT_EQ(archer->currentHP, creaturetest::MONSTER_MAX_HP);
}

TEST_F(Bolts, TunnelingOpensAWallAndTheMapsEdgeTurnsToCrystal) {
    wallAt(6, 2);
    wallAt(7, 2);
    BoltType theBolt = bolt(BOLT_TUNNELING);
    EXPECT_TRUE(zap(player.loc, Pos{12, 2}, &theBolt, false));
    EXPECT_EQ(pmap[6][2].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[7][2].layers[DUNGEON_LAYER], FLOOR);
    // Each cell dug costs one of its ten: on through the room's wall and the rock behind.
    EXPECT_EQ(theBolt.magnitude, 0);
    EXPECT_EQ(pmap[13][2].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[20][2].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[21][2].layers[DUNGEON_LAYER], GRANITE);

    // Westward the first wall is the map's border, which gives way only to crystal.
    movePlayerTo(2, 2);
    wallAt(1, 2);
    // A fresh copy, because the shot above has spent the magnitude of the last one down to 0.
    theBolt = bolt(BOLT_TUNNELING);
    zap(player.loc, Pos{0, 2}, &theBolt, false);
    EXPECT_EQ(pmap[1][2].layers[DUNGEON_LAYER], FLOOR);
    EXPECT_EQ(pmap[0][2].layers[DUNGEON_LAYER], CRYSTAL_WALL);
    EXPECT_TRUE(cellHasTerrainFlag(0, 2, T_BLOCKS_MOVEMENT)) << "crystal still stops the bolt";
}

TEST_F(Bolts, TunnelizeRefusesImpregnableRock) {
    wallAt(6, 2);
    // The bolt in the tunnelling test opens the same kind of wall at the same cell, so the flag
    // alone makes the difference here.
    pmap[6][2].flags |= IMPREGNABLE;
    EXPECT_FALSE(tunnelize(6, 2));
    EXPECT_EQ(pmap[6][2].layers[DUNGEON_LAYER], WALL);
    EXPECT_FALSE(tunnelize(3, 2)) << "nothing to dig on open floor";
}

TEST_F(Bolts, ASlowingBoltDoublesAMonstersDurations) {
    Creature *monst = monster(6, 2);
    EXPECT_TRUE(fire(BOLT_SLOW, player.loc, monst->loc));
    EXPECT_EQ(monst->status[STATUS_SLOWED], 50) << "magnitude 10, five turns apiece";
    EXPECT_EQ(monst->maxStatus[STATUS_SLOWED], 50);
    EXPECT_EQ(monst->movementDuration, 200);
    EXPECT_EQ(monst->attackDuration, 200);
}

TEST_F(Bolts, ABlinkCarriesThePlayerToTheTarget) {
    const Pos start = player.loc;
    BoltType theBolt = bolt(BOLT_BLINKING);
    theBolt.magnitude = 2; // five cells of flight beyond the first
    // One cell plus five makes six, so x 7 is as far as this bolt goes. The sum is an int, which
    // the braces would not narrow to int16_t without the cast.
    const Pos target = {static_cast<int16_t>(start.x + 6), start.y};
    EXPECT_TRUE(zap(start, target, &theBolt, false));
    EXPECT_TRUE(at(player.loc, target));
    EXPECT_TRUE(pmap[target.x][target.y].flags & HAS_PLAYER);
    EXPECT_FALSE(pmap[start.x][start.y].flags & HAS_PLAYER);
}

TEST_F(Bolts, ABlinkIntoAWallOrAVisibleCreatureDoesNothing) {
    const Pos start = player.loc;
    BoltType theBolt = bolt(BOLT_BLINKING);
    EXPECT_FALSE(zap(start, Pos{0, 2}, &theBolt, false)) << "the wall is the first cell";
    monster(2, 2);
    EXPECT_FALSE(zap(start, Pos{8, 2}, &theBolt, false)) << "a creature is the first cell";
    EXPECT_TRUE(at(player.loc, start));
    EXPECT_TRUE(pmap[start.x][start.y].flags & HAS_PLAYER);
}

TEST_F(Bolts, PolymorphGivesAnotherKind) {
    Creature *monst = monster(6, 2);
    // A real catalog row with its own ID, so that the comparison after the change has a known kind
    // to differ from.
    monst->info = monsterCatalog[MK_GOBLIN];
    monst->info.monsterID = MK_GOBLIN;
    monst->currentHP = monst->info.maxHP / 2;
    EXPECT_TRUE(fire(BOLT_POLYMORPH, player.loc, monst->loc));
    EXPECT_NE(monst->info.monsterID, MK_GOBLIN);
    EXPECT_FALSE(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_CANNOT_BE_POLYMORPHED));
    // The new kind is not fixed, so health is checked by its bounds: alive, and no more than the
    // new kind's maximum.
    EXPECT_GE(monst->currentHP, 1);
    EXPECT_LE(monst->currentHP, monst->info.maxHP);
    EXPECT_GE(monst->ticksUntilTurn, 101);
    EXPECT_FALSE(polymorph(&player)) << "the player keeps the own body";
}

TEST_F(Bolts, TeleportingAnotherCreatureDoesNotIdentifyTheBolt) {
    // Replaces the single room with a larger level, so the monster has floor outside the room to
    // land on. The new cells must then be put in view again.
    loadPicture({
        "##############",
        "#............#",
        "#@...........#",
        "#............#",
        "#############.#",
        "            #.#",
        "#############.#",
        "#.............#",
        "###############",
    });
    seeEverything();
    Creature *monst = monster(6, 2);
    EXPECT_FALSE(fire(BOLT_TELEPORT, player.loc, monst->loc));
    EXPECT_FALSE(at(monst->loc, Pos{6, 2})) << "it went somewhere";
}

TEST_F(Bolts, ObstructionLeavesCrystalBeforeTheWall) {
    wallAt(8, 2);
    BoltType theBolt = bolt(BOLT_OBSTRUCTION);
    EXPECT_TRUE(zap(player.loc, Pos{12, 2}, &theBolt, false));
    // This crystal lies in the surface layer, unlike the CRYSTAL_WALL that tunnelling leaves in
    // the dungeon layer at the map's edge.
    EXPECT_EQ(pmap[7][2].layers[SURFACE_LAYER], GREEN_CRYSTAL) << "it halts in the cell before the wall";
}

TEST_F(Bolts, TheHighlightedPathEndsAtAWallAVisibleMonsterOrTheUnknown) {
    for (int16_t x = 0; x < 14; x++) {
        for (int16_t y = 0; y < 5; y++) {
            // The highlight ends at an undiscovered cell, so the whole picture is marked known
            // first; the last check takes one cell away again.
            pmap[x][y].flags |= DISCOVERED;
        }
    }
    Pos path[MAX_BOLT_LENGTH];
    const int16_t numCells = getLineCoordinates(path, player.loc, Pos{12, 2});
    EXPECT_EQ(hiliteTrajectory(path, numCells, false, false, &white), 12) << "x = 2 ... 12, and the wall at 13";
    monster(5, 2);
    // The cells x 2 to 5: the monster's own cell counts, as the wall's did above.
    EXPECT_EQ(hiliteTrajectory(path, numCells, false, false, &white), 4) << "up to the monster, counted";
    EXPECT_EQ(hiliteTrajectory(path, numCells, true, true, &white), 12) << "a thrown item's path passes it";
    pmap[4][2].flags &= ~DISCOVERED;
    // The cells x 2 and 3. Unlike a wall or a monster, the unknown cell at x 4 is left out of the
    // count.
    EXPECT_EQ(hiliteTrajectory(path, numCells, false, true, &white), 2) << "stops before an unknown cell";
}

TEST_F(Bolts, ABoltDrawsFromTheGameStreamAloneAndAlwaysTheSame) {
    Creature *monst = monster(6, 2);
    // Enough health that the monster outlives the bolt and the health left shows the full damage
    // rolled.
    monst->info.maxHP = 1000;
    // The health left and the game stream's next number after a lightning bolt.
    auto lightningFromSeed = [&](int cosmeticDraws, bool fired) {
        monst->currentHP = 1000;
        seedRandomGenerator(777);
        {
            // Draws go to the cosmetic stream while this guard lives. The block must close before
            // the bolt is fired, or the bolt would run on that stream too.
            CosmeticRNG cosmetic;
            for (int i = 0; i < cosmeticDraws; i++) {
                rand_range(0, 100);
            }
        }
        if (fired) {
            BoltType theBolt = bolt(BOLT_LIGHTNING);
            zap(player.loc, Pos{12, 2}, &theBolt, false);
        }
        // The next number shows how far the game stream has moved. The wide range makes it
        // unlikely that two different positions give the same number.
        return std::pair<int, int32_t>(monst->currentHP, rand_range(0, 1 << 30));
    };
    const auto first = lightningFromSeed(0, true);
    EXPECT_LT(first.first, 1000);
    EXPECT_EQ(lightningFromSeed(0, true), first);
    EXPECT_EQ(lightningFromSeed(37, true), first) << "what the drawing draws is not the game's";
    // The control for the checks above: with no bolt the next number differs, so the bolt does
    // draw from the game stream and the equal results mean something.
    EXPECT_NE(lightningFromSeed(0, false).second, first.second) << "the bolt's damage and light drew";
}

TEST(ObstructionCrystal, SpreadsLessTheStrongerTheBolt) {
    // The values follow 75 x 0.8^magnitude, cut to a whole number and held at 1 or more: magnitude
    // 3 gives 38.4 and so 38. For magnitude 2 the exact product is 48 but 47 is expected, so a
    // change in how the arithmetic rounds shows up here.
    const std::pair<int16_t, int16_t> cases[] = {
        {2, 47}, {3, 38}, {10, 8}, {20, 1} /* 75 x 0.8^20 is below 1 */, {40, 1}, {99, 1},
    };
    for (const auto &[magnitude, decrement] : cases) {
        EXPECT_EQ(obstructionCrystalDecrement(magnitude), decrement) << "magnitude " << magnitude;
    }
}

TEST(PerimeterCoords, WalksTheRingOfTheElevenSquare) {
    std::set<std::pair<int, int>> cells;
    for (int16_t n = 0; n < 40; n++) {
        const Pos p = perimeterCoords(n);
        EXPECT_EQ(std::max(std::abs(p.x), std::abs(p.y)), 5) << "cell " << n << " on the ring";
        cells.insert({p.x, p.y});
    }
    // The set drops duplicates, so 40 entries from 40 calls means that no cell came twice.
    EXPECT_EQ(cells.size(), 40u) << "every ring cell once";
    // The first and last cell of each side: 0 to 10 is the row y = -5, 11 to 21 the row y = 5, 22
    // to 30 the column x = -5 and 31 to 39 the column x = 5. The rows own the corners, so the
    // columns run from y -4 to 4: 11 + 11 + 9 + 9 = 40.
    const struct {
        int16_t n;
        Pos expected;
    } rows[] = {
        {0, {-5, -5}}, {10, {5, -5}}, {11, {-5, 5}}, {21, {5, 5}}, {22, {-5, -4}}, {30, {-5, 4}}, {31, {5, -4}},
        {39, {5, 4}},
    };
    for (const auto &row : rows) {
        const Pos p = perimeterCoords(row.n);
        EXPECT_EQ(p.x, row.expected.x) << "n = " << row.n;
        EXPECT_EQ(p.y, row.expected.y) << "n = " << row.n;
    }
}

} // namespace
