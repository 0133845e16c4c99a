// Single monsters: what a new creature starts with, mutations and their
// chance by depth, the terrain rules each kind lives by, submerging, clones
// (of a captive, of a monster, of the player) and empowerment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "dungeon/level_test_map.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "shell/game_lifecycle.h"
#include "shell/game_end.h"
#include "shell/game_state.h"

namespace {

// A game's chains, numbered catalog and item hopper, on a walled room of
// floor from (5, 5) to (34, 16) with the player in its corner.
class MonsterGeneration : public ::testing::Test {
  protected:
    // The order matters: initializeRogue builds the chains and game state that the map loader and
    // the tests then write to, and the depth is set last, over whatever the new game chose. Depth
    // 5 lies where the mutation chance is 0, so a test that wants mutants must raise rogue.depth
    // itself.
    void SetUp() override {
        initializeRogue(1);
        // Twelve rows of 30 cells laid from (5, 5) cover x 5 to 34 and y 5 to 16. The outer ring
        // is wall, so the open floor runs from (6, 6) to (33, 15), and cells used by the tests
        // must stay inside that.
        std::vector<std::string> rows(12, "W" + std::string(28, '.') + "W");
        rows.front() = rows.back() = std::string(30, 'W');
        leveltest::loadLevelMap(rows, 5, 5);
        // The player's position is kept twice, in player.loc and as a flag on the cell. Assigning
        // loc does not touch the map, so the two are set together.
        player.loc = Pos{6, 6};
        pmap[6][6].flags |= HAS_PLAYER;
        rogue.depth = 5;
    }
    void TearDown() override { freeEverything(); }

    // Puts a new monster on the map without an item or a mutation, which are what the two false
    // arguments turn off. A generated monster starts at (0, 0), so its loc and the HAS_MONSTER
    // flag of its cell are both set here and have to agree. The cell is not checked: the caller
    // picks a free one.
    static Creature *placed(int32_t kind, Pos at) {
        Creature *monst = generateMonster(kind, false, false);
        monst->loc = at;
        pmap[at.x][at.y].flags |= HAS_MONSTER;
        return monst;
    }

    // Unlinks a monster from the active chain before freeing it, so that no link is left pointing
    // at freed memory. The walk starts at the chain's head node, which is not itself a monster, so
    // the first monster needs no special case. New monsters are linked at the head, so the search
    // ends at once for one just generated. The HAS_MONSTER flag is not cleared here; the tests
    // pass in monsters that were not put on a cell.
    static void discard(Creature *monst) {
        for (Creature *previous = monsters; previous->nextCreature; previous = previous->nextCreature) {
            if (previous->nextCreature == monst) {
                previous->nextCreature = monst->nextCreature;
                break;
            }
        }
        freeCreature(monst);
    }
};

// Items and mutations are both allowed in this call, yet the record must still equal the catalog
// row, because at depth 5 the mutation chance is 0.
TEST_F(MonsterGeneration, ANewMonsterStartsFromItsCatalogRow) {
    const MonsterType &bat = monsterCatalog[MK_VAMPIRE_BAT];
    // The levitation values expected below depend on this flag, so a change to the catalog row
    // stops the test here instead of failing there.
    ASSERT_TRUE(bat.flags & BEHAVIOR_FLIES);
    Creature *monst = generateMonster(MK_VAMPIRE_BAT, true, true);
    EXPECT_EQ(firstMonster(), monst) << "linked at the head of the chain";
    EXPECT_EQ(monst->info.monsterID, MK_VAMPIRE_BAT);
    EXPECT_EQ(monst->loc.x, 0);
    EXPECT_EQ(monst->loc.y, 0);
    EXPECT_EQ(monst->depth, 5);
    EXPECT_EQ(monst->spawnDepth, 5);
    EXPECT_EQ(monst->currentHP, bat.maxHP);
    EXPECT_EQ(monst->movementDuration, bat.movementDuration);
    EXPECT_EQ(monst->ticksUntilTurn, bat.movementDuration);
    EXPECT_EQ(monst->attackDuration, bat.attackDuration);
    // The creature's own copy counts regeneration in thousandths of a turn, the catalog in whole
    // turns: a row of 20 would become 20000.
    EXPECT_EQ(monst->info.turnsBetweenRegen, bat.turnsBetweenRegen * 1000);
    EXPECT_EQ(monst->turnsUntilRegen, bat.turnsBetweenRegen * 1000);
    EXPECT_EQ(monst->status[STATUS_LEVITATING], 1000);
    EXPECT_EQ(monst->maxStatus[STATUS_LEVITATING], 1000);
    EXPECT_EQ(monst->status[STATUS_NUTRITION], 1000);
    EXPECT_EQ(monst->mutationIndex, -1) << "no mutation at depth 5";
    EXPECT_EQ(monst->lastSeenPlayerAt.x, -1);
    EXPECT_EQ(monst->targetWaypointIndex, -1);
    // A new monster may start in either state, so the test accepts both. The eel below pins the
    // one case that is certain, since its kind cannot start asleep.
    EXPECT_TRUE(monst->creatureState == STATE_SLEEPING || monst->creatureState == STATE_HUNTING);
    // Equality, not a bit test: this also shows that no leader, follower or captive flag is set on
    // a fresh monster.
    EXPECT_EQ(monst->bookkeepingFlags, BK_RESURRECTABLE);

    Creature *eel = generateMonster(MK_EEL, false, false);
    ASSERT_TRUE(eel->info.flags & BEHAVIOR_NEVER_SLEEPS);
    EXPECT_EQ(eel->creatureState, STATE_HUNTING);
    Creature *totem = generateMonster(MK_GOBLIN_TOTEM, false, false);
    ASSERT_TRUE(totem->info.flags & BEHAVIOR_INANIMATE);
    EXPECT_FALSE(totem->bookkeepingFlags & BK_RESURRECTABLE) << "nothing inanimate comes back";

    // Half the waypoints start out visited, drawn one by one.
    int visited = 0;
    // Each rat is freed once counted, so the chain does not grow while the sample is taken.
    for (int16_t i = 0; i < 100; i++) {
        Creature *rat = generateMonster(MK_RAT, false, false);
        visited += static_cast<int>(std::count(std::begin(rat->waypointAlreadyVisited),
                                               std::end(rat->waypointAlreadyVisited), true));
        discard(rat);
    }
    // 100 rats with 40 waypoints each give 4000 draws. The standard deviation of the share is
    // about 0.008, so the margin of 0.05 is some six deviations wide. The 4000 has to change if
    // the length of the array does.
    EXPECT_NEAR(visited / 4000.0, 0.5, 0.05);
}

// The dragon's kind always carries an item, so an empty hand here comes from the argument or the
// depth and not from a failed roll.
TEST_F(MonsterGeneration, ItemsComeFromTheHopperDownToTheAmulet) {
    ASSERT_TRUE(monsterCatalog[MK_DRAGON].flags & BEHAVIOR_ALWAYS_CARRIES_ITEM);
    ASSERT_NE(monsterItemsHopper->next, nullptr);
    // Both pointers are taken before anything is drawn, because drawing an item cuts its link to
    // the rest and the second could no longer be reached through the first.
    Item *first = monsterItemsHopper->next;
    Item *second = first->next;

    Creature *withoutItems = generateMonster(MK_DRAGON, false, false);
    EXPECT_EQ(withoutItems->carriedItem, nullptr);
    EXPECT_EQ(monsterItemsHopper->next, first);

    // Depth 27 is tried before 26 so that the hopper is still untouched when the real draw comes,
    // and that draw must yield the very first item.
    rogue.depth = 27;
    Creature *tooDeep = generateMonster(MK_DRAGON, true, false);
    EXPECT_EQ(tooDeep->carriedItem, nullptr) << "below the amulet the hopper is not drawn from";
    EXPECT_EQ(monsterItemsHopper->next, first);

    rogue.depth = 26;
    Creature *carrier = generateMonster(MK_DRAGON, true, false);
    EXPECT_EQ(carrier->carriedItem, first);
    // The drawn item must be detached: with its old link it would drag the rest of the hopper
    // along with it.
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->originDepth, 26);
    EXPECT_EQ(monsterItemsHopper->next, second);
}

// The table pins the bends of the curve: 0 down to depth 10, then one point a level (depth 15
// gives 5) up to 10 at depth 20, flat to 26, then ever steeper, with 3 points gained from 26 to 27
// and 9 from 36 to 37, and held at 75 from depth 38.
TEST(MutationChance, RisesWithDepth) {
    const struct {
        int16_t depth, chance;
    } cases[] = {{1, 0},   {10, 0},  {11, 1},  {15, 5},  {20, 10}, {21, 10}, {26, 10},
                 {27, 13}, {30, 21}, {36, 56}, {37, 65}, {38, 75}, {40, 75}};
    for (const auto &c : cases) {
        EXPECT_EQ(mutationChanceForDepth(c.depth), c.chance) << "depth " << c.depth;
    }
}

// The share of goblins born mutated at a depth: the depth's chance, times
// the share of the eight mutations a goblin may take.
TEST_F(MonsterGeneration, MutantsAppearAtTheDepthsChance) {
    // Counts the mutations whose forbidden flags and forbidden abilities both miss the goblin's;
    // one match in either set rules a mutation out. The negated tests yield 0 or 1, which is what
    // gets added.
    int allowed = 0;
    for (const Mutation &mutation : mutationCatalog) {
        allowed += !(monsterCatalog[MK_GOBLIN].flags & mutation.forbiddenFlags)
            && !(monsterCatalog[MK_GOBLIN].abilityFlags & mutation.forbiddenAbilityFlags);
    }
    ASSERT_GT(allowed, 0);
    // A fixed seed makes the sample the same on each run, so the statistical margin below cannot
    // fail by chance from one run to the next.
    seedRandomGenerator(2027);
    for (const int16_t depth : {10, 27, 40}) {
        rogue.depth = depth;
        int mutants = 0;
        constexpr int samples = 6000;
        for (int i = 0; i < samples; i++) {
            Creature *goblin = generateMonster(MK_GOBLIN, false, true);
            mutants += goblin->mutationIndex >= 0;
            discard(goblin);
        }
        // Dividing by the full number of mutations, not by the allowed ones, means that a
        // forbidden pick leaves the goblin unmutated instead of being drawn again. With 6 of 8
        // allowed, depth 40 would give 0.75 * 6 / 8 = 0.5625. For 6000 samples the standard
        // deviation is at most about 0.0065, so 0.02 is three deviations.
        const double expected = mutationChanceForDepth(depth) / 100.0 * allowed / NUMBER_MUTATIONS;
        EXPECT_NEAR(static_cast<double>(mutants) / samples, expected, 0.02) << "depth " << depth;
    }
    // What may never mutate does not, however deep.
    rogue.depth = 40;
    // At depth 40 a kind open to just one of the eight mutations would take it about 9 times in
    // 100, so 200 totems without a mutant leave practically no room for luck.
    for (int i = 0; i < 200; i++) {
        Creature *totem = generateMonster(MK_GOBLIN_TOTEM, false, true);
        EXPECT_EQ(totem->mutationIndex, -1);
        discard(totem);
    }
}

// Round values let the factors be read straight off the results: 40 hit points become 20 when
// halved and 120 when tripled. The flags stay 0, so whatever a mutated record shows there was
// added by the mutation, and the blood feature with its chance of 5 shows whether a mutation
// replaces it.
MonsterType testKind(RandomRange damage) {
    MonsterType kind{};
    kind.maxHP = 40;
    kind.defense = 20;
    kind.accuracy = 100;
    kind.damage = damage;
    kind.movementDuration = 100;
    kind.attackDuration = 100;
    kind.DFChance = 5;
    kind.DFType = DF_RED_BLOOD;
    return kind;
}

// Needs no game state: mutateMonster works in place on the creature's own info, so a creature on
// the stack will do. The two mutations that act on death swap the blood for their own feature and
// drop its chance to 0, while the others leave both alone.
TEST(MutateMonster, ScalesTheRecordAndAddsTheFlags) {
    const struct {
        const char *title;
        RandomRange damageBefore;
        int16_t maxHP, move, attack, defense, lower, upper, dfChance;
        int32_t dfType;
        uint32_t flags, abilities;
    } cases[] = {
        {"explosive", {3, 9, 1}, 20, 100, 100, 10, 3, 9, 0, DF_MUTATION_EXPLOSION, 0, ABILITY_FEATURE_ON_DEATH},
        {"infested", {3, 9, 1}, 20, 100, 100, 10, 3, 9, 0, DF_MUTATION_LICHEN, 0, ABILITY_FEATURE_ON_DEATH},
        {"agile", {3, 9, 1}, 40, 50, 100, 30, 3, 9, 5, DF_RED_BLOOD, BEHAVIOR_FLEES_AT_LOW_HEALTH, 0},
        {"juggernaut", {3, 9, 1}, 120, 200, 200, 15, 6, 18, 5, DF_RED_BLOOD, 0, ABILITY_KNOCKS_BACK},
        {"grappling", {3, 9, 1}, 60, 100, 100, 10, 3, 9, 5, DF_RED_BLOOD, 0, ABILITY_SEIZES},
        {"vampiric", {3, 9, 1}, 40, 100, 100, 20, 3, 9, 5, DF_RED_BLOOD, 0, ABILITY_DRAINS_HEALTH},
        // A fifth of 3 and 9 is 0 and 1: at least 1, and 2 once it poisons.
        {"toxic", {3, 9, 1}, 40, 100, 200, 20, 1, 2, 5, DF_RED_BLOOD, 0, ABILITY_POISONS | ABILITY_SAPS_STRENGTH},
        {"reflective", {3, 9, 1}, 40, 100, 100, 20, 3, 9, 5, DF_RED_BLOOD, BEHAVIOR_REFLECTS_SPELLS, 0},
        // No blow stays no blow.
        {"juggernaut", {0, 0, 1}, 120, 200, 200, 15, 0, 0, 5, DF_RED_BLOOD, 0, ABILITY_KNOCKS_BACK},
    };
    for (const auto &c : cases) {
        // Mutations are looked up by title, so the table above does not depend on the order of the
        // catalog. A title that is not found leaves -1, and the assertion then stops the test
        // before mutateMonster is given a bad index.
        int16_t index = -1;
        for (int16_t i = 0; i < NUMBER_MUTATIONS; i++) {
            if (std::strcmp(mutationCatalog[i].title, c.title) == 0) {
                index = i;
            }
        }
        ASSERT_GE(index, 0) << c.title;
        Creature monst{};
        monst.info = testKind(c.damageBefore);
        mutateMonster(&monst, index);
        EXPECT_EQ(monst.mutationIndex, index) << c.title;
        EXPECT_EQ(monst.info.maxHP, c.maxHP) << c.title;
        EXPECT_EQ(monst.info.movementDuration, c.move) << c.title;
        EXPECT_EQ(monst.info.attackDuration, c.attack) << c.title;
        EXPECT_EQ(monst.info.defense, c.defense) << c.title;
        EXPECT_EQ(monst.info.damage.lower, c.lower) << c.title;
        EXPECT_EQ(monst.info.damage.upper, c.upper) << c.title;
        EXPECT_EQ(monst.info.DFChance, c.dfChance) << c.title;
        EXPECT_EQ(monst.info.DFType, c.dfType) << c.title;
        EXPECT_EQ(monst.info.flags, c.flags) << c.title;
        EXPECT_EQ(monst.info.abilityFlags, c.abilities) << c.title;
    }
}

// Terrain that hurts without necessarily blocking the way. In the table below, a kind's immunities
// take flags out of this set.
constexpr uint32_t HARMFUL = T_POISONS | T_FIRE | T_DAMAGES | T_PARALYZES | T_CONFUSES | T_EXPLODES;

// Forbidden is what a kind may not enter, avoided what it will not enter by choice. The avoided
// sets are built from the forbidden one plus the harms the kind is open to and T_SACRED. A flag a
// kind is immune to has to be masked out of both parts, as T_FIRE is for the fire-immune walker,
// or the union would bring it back. The invulnerable row also takes T_TRAP_TRIGGER out of its
// avoided set, though not out of the forbidden one.
TEST(TerrainRules, WhatEachKindMayAndWillEnter) {
    const uint32_t flierForbidden = T_PATH_BLOCKERS & ~(T_LAVA_KILLS | T_DEEP_WATER | T_DROPS_TO_NEXT_DEPTH | T_TRAP_TRIGGER);
    const uint32_t fireForbidden = T_PATH_BLOCKERS & ~(T_LAVA_KILLS | T_IGNITES_SPONTANEOUSLY | T_FIRE);
    const struct {
        const char *name;
        uint32_t flags;
        uint32_t forbidden;
        uint32_t avoided;
    } cases[] = {
        {"a walker", 0, T_PATH_BLOCKERS, T_PATH_BLOCKERS | HARMFUL | T_SACRED},
        {"a flier", BEHAVIOR_FLIES, flierForbidden, flierForbidden | (HARMFUL & ~T_POISONS) | T_SACRED},
        {"a fire-immune walker", BEHAVIOR_IMMUNE_TO_FIRE, fireForbidden, fireForbidden | (HARMFUL & ~T_FIRE) | T_SACRED},
        {"a swimmer", BEHAVIOR_AT_HOME_IN_WATER, T_PATH_BLOCKERS & ~T_DEEP_WATER,
         (T_PATH_BLOCKERS & ~T_DEEP_WATER) | HARMFUL | T_SACRED},
        {"an inanimate walker", BEHAVIOR_INANIMATE, T_PATH_BLOCKERS, T_PATH_BLOCKERS | T_FIRE | T_EXPLODES | T_SACRED},
        {"an invulnerable walker", BEHAVIOR_INVULNERABLE, fireForbidden,
         (fireForbidden & ~T_TRAP_TRIGGER) | T_SACRED},
    };
    for (const auto &c : cases) {
        // Both functions take the kind, not a creature, so passing effects such as a temporary
        // fire immunity play no part in these results.
        MonsterType kind{};
        kind.flags = c.flags;
        EXPECT_EQ(forbiddenFlagsForMonster(&kind), c.forbidden) << c.name;
        EXPECT_EQ(avoidedFlagsForMonster(&kind), c.avoided) << c.name;
    }
}

TEST_F(MonsterGeneration, SubmergingNeedsTheRightCellAndFreedom) {
    // Just the liquid layer is changed; the floor beneath stays. The assertions that follow prove
    // that both cells allow submerging, so a refusal on them in the table is due to the monster.
    pmap[20][10].layers[LIQUID_LAYER] = DEEP_WATER;
    pmap[22][10].layers[LIQUID_LAYER] = LAVA;
    ASSERT_TRUE(cellHasTMFlag(20, 10, TM_ALLOWS_SUBMERGING));
    ASSERT_TRUE(cellHasTMFlag(22, 10, TM_ALLOWS_SUBMERGING));
    const struct {
        const char *name;
        Pos at;
        uint32_t flags;
        uint32_t bookkeeping;
        int16_t fireImmunity;
        bool submerges;
    } cases[] = {
        {"in deep water", {20, 10}, BEHAVIOR_SUBMERGES, 0, 0, true},
        {"on the floor", {21, 10}, BEHAVIOR_SUBMERGES, 0, 0, false},
        {"a kind that cannot", {20, 10}, 0, 0, 0, false},
        {"a captive", {20, 10}, BEHAVIOR_SUBMERGES, BK_CAPTIVE, 0, false},
        {"a seized one", {20, 10}, BEHAVIOR_SUBMERGES, BK_SEIZED, 0, false},
        {"one seizing", {20, 10}, BEHAVIOR_SUBMERGES, BK_SEIZING, 0, false},
        {"in lava, not fireproof", {22, 10}, BEHAVIOR_SUBMERGES, 0, 0, false},
        {"in lava, immune by kind", {22, 10}, BEHAVIOR_SUBMERGES | BEHAVIOR_IMMUNE_TO_FIRE, 0, 0, true},
        {"in lava, invulnerable", {22, 10}, BEHAVIOR_SUBMERGES | BEHAVIOR_INVULNERABLE, 0, 0, true},
        {"in lava, immune for now", {22, 10}, BEHAVIOR_SUBMERGES, 0, 10, true},
    };
    for (const auto &c : cases) {
        // The creature is in no chain and its cell carries no HAS_MONSTER flag: the answer rests
        // on its own fields and on the terrain at its loc.
        Creature monst{};
        monst.loc = c.at;
        monst.info.flags = c.flags;
        monst.bookkeepingFlags = c.bookkeeping;
        monst.status[STATUS_IMMUNE_TO_FIRE] = c.fireImmunity;
        EXPECT_EQ(monsterCanSubmergeNow(&monst), c.submerges) << c.name;
    }
    // The deep water is still in the liquid layer, so it is the wall in the dungeon layer that
    // makes the answer no.
    pmap[20][10].layers[DUNGEON_LAYER] = WALL;
    Creature inWall{};
    inWall.loc = Pos{20, 10};
    inWall.info.flags = BEHAVIOR_SUBMERGES;
    EXPECT_FALSE(monsterCanSubmergeNow(&inWall)) << "a cell that blocks movement";
}

TEST_F(MonsterGeneration, DormantMonstersAreFoundOnTheirCells) {
    Creature *sleeper = new Creature{};
    sleeper->loc = Pos{12, 8};
    // Linked by hand behind the head node of the dormant chain. The new node takes over the old
    // first link before the head is pointed at it; the other way round, the rest of the chain
    // would be lost.
    sleeper->nextCreature = dormantMonsters->nextCreature;
    dormantMonsters->nextCreature = sleeper;
    EXPECT_EQ(dormantMonsterAtLoc(12, 8), sleeper);
    EXPECT_EQ(dormantMonsterAtLoc(12, 9), nullptr);
    placed(MK_RAT, Pos{13, 8});
    EXPECT_EQ(dormantMonsterAtLoc(13, 8), nullptr) << "an active monster is not dormant";
}

TEST_F(MonsterGeneration, ACloneOfACaptiveIsAnAlly) {
    Creature *captive = placed(MK_GOBLIN, Pos{20, 10});
    captive->bookkeepingFlags |= BK_CAPTIVE;
    // Set to something other than STATE_ALLY, so the clone's state below cannot have been simply
    // copied from the captive.
    captive->creatureState = STATE_WANDERING;
    Creature *clone = cloneMonster(captive, false, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, captive);
    EXPECT_EQ(firstMonster(), clone);
    EXPECT_EQ(clone->creatureState, STATE_ALLY);
    EXPECT_EQ(clone->leader, &player);
    EXPECT_FALSE(clone->bookkeepingFlags & BK_CAPTIVE);
    EXPECT_TRUE(clone->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_TRUE(captive->bookkeepingFlags & BK_CAPTIVE) << "the original stays shackled";
    // One king's move means an adjacent cell, diagonals included. The last argument of
    // cloneMonster asks for this placement, and the call itself must flag the new cell.
    EXPECT_EQ(kingMoveDistance(clone->loc, captive->loc), 1);
    EXPECT_TRUE(pmap[clone->loc.x][clone->loc.y].flags & HAS_MONSTER);
}

TEST_F(MonsterGeneration, ACloneFollowsTheMonsterItCopies) {
    Creature *original = placed(MK_OGRE, Pos{20, 10});
    original->creatureState = STATE_HUNTING;
    // Any value below full health would do: a clone rebuilt from the catalog would come out with
    // full hit points instead of 7.
    original->currentHP = 7;
    // Both flags are on the original so that the exact comparison below shows that the clone drops
    // them and keeps the follower flag alone.
    original->bookkeepingFlags |= BK_RESURRECTABLE | BK_TELEPATHICALLY_REVEALED;
    Item *loot = new Item{};
    original->carriedItem = loot;
    Creature *clone = cloneMonster(original, false, true);
    EXPECT_EQ(clone->info.monsterID, MK_OGRE);
    EXPECT_EQ(clone->currentHP, 7) << "the whole record is copied";
    EXPECT_EQ(clone->creatureState, STATE_HUNTING);
    EXPECT_EQ(clone->leader, original);
    EXPECT_TRUE(original->bookkeepingFlags & BK_LEADER);
    EXPECT_EQ(clone->bookkeepingFlags, static_cast<uint32_t>(BK_FOLLOWER));
    EXPECT_EQ(clone->ticksUntilTurn, 101);
    // The item stays with the original alone; two creatures holding the same pointer would both
    // claim to own it.
    EXPECT_EQ(clone->carriedItem, nullptr);
    EXPECT_EQ(original->carriedItem, loot);
    EXPECT_EQ(kingMoveDistance(clone->loc, original->loc), 1);

    // A follower's clone follows the same leader.
    Creature *second = cloneMonster(clone, false, true);
    // Leadership stays one level deep: the copy of a follower joins the original's band, and the
    // follower does not become a leader.
    EXPECT_EQ(second->leader, original);
    EXPECT_FALSE(clone->bookkeepingFlags & BK_LEADER);
    EXPECT_NE(kingMoveDistance(second->loc, clone->loc), 0);
}

TEST_F(MonsterGeneration, ACloneOfThePlayerIsAnAllyNamedClone) {
    // Defense and damage are set well away from the 0 and 1 to 2 expected below, so values merely
    // copied from the player would fail.
    player.info.defense = 70;
    player.info.damage = RandomRange{3, 11, 1};
    Creature *clone = cloneMonster(&player, false, true);
    EXPECT_STREQ(clone->info.monsterName, "clone");
    EXPECT_EQ(clone->creatureState, STATE_ALLY);
    EXPECT_EQ(clone->leader, &player);
    EXPECT_EQ(clone->info.defense, 0);
    EXPECT_EQ(clone->info.damage.lower, 1);
    EXPECT_EQ(clone->info.damage.upper, 2);
    EXPECT_EQ(clone->info.foreColor, &spectralImageColor);
    EXPECT_EQ(kingMoveDistance(clone->loc, player.loc), 1);
}

TEST_F(MonsterGeneration, NinetyAlliedJelliesEarnTheJellymancerFeat) {
    ASSERT_TRUE(monsterCatalog[MK_PINK_JELLY].abilityFlags & ABILITY_SPLITS);
    // 88 allies plus the two clones below bring the count to 89 and then 90, one on each side of
    // the threshold. The clones inherit the allied state, and as each is linked at the head, the
    // second call copies the first clone.
    for (int i = 0; i < 88; i++) {
        generateMonster(MK_PINK_JELLY, false, false)->creatureState = STATE_ALLY;
    }
    rogue.featRecord[FEAT_JELLYMANCER] = false;
    cloneMonster(firstMonster(), false, false);
    EXPECT_FALSE(rogue.featRecord[FEAT_JELLYMANCER]) << "89 allies";
    cloneMonster(firstMonster(), false, false);
    EXPECT_TRUE(rogue.featRecord[FEAT_JELLYMANCER]) << "90 allies";
}

TEST_F(MonsterGeneration, EmpowermentStrengthensAndHeals) {
    Creature *monst = placed(MK_GOBLIN, Pos{30, 14});
    monst->info.maxHP = 40;
    monst->currentHP = 20;
    monst->info.defense = 10;
    monst->info.accuracy = 100;
    // The two bounds show both ways a value can grow: 5 percent of 40 is 2, giving 42, while 5
    // percent of 3 would round down to nothing, so it gains the minimum of 1 and becomes 4.
    monst->info.damage = RandomRange{3, 40, 1};
    monst->info.turnsBetweenRegen = 9000;
    empowerMonster(monst);
    EXPECT_EQ(monst->info.defense, 15);
    EXPECT_EQ(monst->info.accuracy, 105);
    EXPECT_EQ(monst->info.maxHP, 45);
    // Healing goes to the new maximum: from 20 to 45, not to the old 40.
    EXPECT_EQ(monst->currentHP, 45) << "healed in full";
    EXPECT_EQ(monst->info.damage.lower, 4) << "values under 20 gain 1";
    EXPECT_EQ(monst->info.damage.upper, 42);
    EXPECT_EQ(monst->newPowerCount, 1);
    EXPECT_EQ(monst->totalPowerCount, 1);
    EXPECT_EQ(monst->info.turnsBetweenRegen, 6000);
    // Zero stands for a monster that does not regenerate, and shortening the interval must not
    // turn it into some other value. The second call also shows that the total power count adds
    // up.
    monst->info.turnsBetweenRegen = 0;
    empowerMonster(monst);
    EXPECT_EQ(monst->info.turnsBetweenRegen, 0) << "no regeneration stays none";
    EXPECT_EQ(monst->totalPowerCount, 2);
}

} // namespace
