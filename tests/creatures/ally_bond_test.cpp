// The bond between the player and an ally, and the groups monsters form:
// the bond forms after a stretch of exploring together and lets the player
// see what the ally sees; a long road beside a bonded ally earns the
// Companion feat; a leader that leaves its group hands it on.
#include <gtest/gtest.h>

#include <string>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/turns.h"
#include "monster_fixture.h"

namespace {

using monstertest::MonsterLevelTest;

class AllyBondTest : public MonsterLevelTest {};

// The bond forms past 1399 cells explored beside the player, on the first 26
// depths; a bonded ally goes on counting the road at any depth, and past
// 30000 the run earns the Companion feat.
TEST_F(AllyBondTest, ALongRoadBesideABondedAllyEarnsTheCompanionFeat) {
    struct Row {
        const char *what;
        int16_t depth;
        bool bonded;
        int16_t before;
        int16_t explored;
        int16_t after;
        bool feat;
    };
    const Row rows[] = {
        {"a bonded ally just short of the road", 20, true, 29980, 20, 30000, false},
        {"a bonded ally past it", 20, true, 29990, 20, 30010, true},
        {"a bonded ally past it below the amulet's depth", 33, true, 29990, 20, 30010, true},
        {"an unbonded ally below the amulet's depth", 27, false, 100, 20, 100, false},
        {"a bonded ally at the top of the count", 20, true, 32760, 20, 32767, true},
    };
    loadLevel({
        "#######",
        "#@..a.#",
        "#######",
    });
    Creature *ally = placeMonster('a', STATE_ALLY, "monkey");
    ally->leader = &player;
    ally->spawnDepth = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        rogue.featRecord[FEAT_COMPANION] = false;
        rogue.depth = row.depth;
        ally->bookkeepingFlags = BK_FOLLOWER | (row.bonded ? static_cast<uint32_t>(BK_TELEPATHICALLY_REVEALED) : 0u);
        ally->xpxp = row.before;
        rogue.xpxpThisTurn = row.explored;
        handleXPXP();
        EXPECT_EQ(ally->xpxp, row.after);
        EXPECT_EQ(rogue.featRecord[FEAT_COMPANION], row.feat);
    }
}

// Once bonded, an ally out of the player's sight is seen through its own
// eyes: it and the cells around it are telepathically visible, and it goes
// by the name it was given, with no article. Turning on the player ends it.
TEST_F(AllyBondTest, TheBondShowsThePlayerWhatABondedAllySees) {
    loadLevel({
        "############",
        "#@.#.......#",
        "#..#...a...#",
        "#..#.......#",
        "############",
    });
    Creature *ally = placeMonster('a', STATE_ALLY, "monkey");
    ally->leader = &player;
    ally->bookkeepingFlags |= BK_FOLLOWER;
    ally->spawnDepth = 1;
    ally->xpxp = 1399;
    updateVision(false);
    ASSERT_FALSE(canSeeMonster(ally)) << "behind the wall";
    ASSERT_FALSE(pmap[8][2].flags & DISCOVERED);

    rogue.xpxpThisTurn = 1;
    handleXPXP();
    EXPECT_TRUE(ally->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED);
    EXPECT_TRUE(canSeeMonster(ally));
    EXPECT_TRUE(pmap[ally->loc.x][ally->loc.y].flags & TELEPATHIC_VISIBLE);
    EXPECT_TRUE(pmap[8][2].flags & TELEPATHIC_VISIBLE) << "what stands beside it";
    EXPECT_TRUE(pmap[8][2].flags & DISCOVERED);
    char name[MONSTER_NAME_LENGTH];
    monsterName(name, ally, true);
    EXPECT_STREQ(name, ally->info.monsterName) << "a given name, no article";
    EXPECT_TRUE(messagePosted((std::string("you have developed a telepathic bond with ") + name + ".").c_str()));

    unAlly(ally);
    updateVision(false);
    EXPECT_FALSE(canSeeMonster(ally)) << "the bond is broken";
    EXPECT_FALSE(pmap[8][2].flags & TELEPATHIC_VISIBLE);
}

// Whoever leaves a group (killed, or won over to the player's side) hands
// it to its first follower that is not bound to it; bound ones are left
// leaderless to dissipate, and the rest follow the new leader.
TEST_F(AllyBondTest, ALeaderWonOverHandsItsGroupToItsFirstFreeFollower) {
    loadLevel({
        "##########",
        "#@.......#",
        "#.kbfgh..#",
        "#........#",
        "##########",
    });
    Creature *leader = placeMonster('k', STATE_HUNTING, "goblin conjurer");
    Creature *bound = placeMonster('b', STATE_HUNTING, "spectral blade");
    Creature *first = placeMonster('f', STATE_HUNTING);
    Creature *second = placeMonster('g', STATE_HUNTING);
    Creature *other = placeMonster('h', STATE_HUNTING);
    leader->bookkeepingFlags |= BK_LEADER;
    leader->targetWaypointIndex = 3;
    for (Creature *follower : {bound, first, second}) {
        follower->leader = leader;
        follower->bookkeepingFlags |= BK_FOLLOWER;
        follower->waypointAlreadyVisited[3] = true;
    }
    bound->bookkeepingFlags |= BK_BOUND_TO_LEADER;
    Creature dormant{};
    dormant.leader = leader;
    dormant.bookkeepingFlags = BK_FOLLOWER | BK_IS_DORMANT;
    dormantMonsters->nextCreature = &dormant;

    becomeAllyWith(leader);
    dormantMonsters->nextCreature = nullptr;
    EXPECT_EQ(leader->creatureState, STATE_ALLY);
    EXPECT_EQ(leader->leader, &player);
    EXPECT_FALSE(leader->bookkeepingFlags & BK_LEADER);
    EXPECT_EQ(bound->leader, nullptr) << "a bound follower is left to dissipate";
    EXPECT_FALSE(bound->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_EQ(first->leader, nullptr);
    EXPECT_TRUE(first->bookkeepingFlags & BK_LEADER);
    EXPECT_FALSE(first->bookkeepingFlags & BK_FOLLOWER);
    EXPECT_EQ(second->leader, first);
    EXPECT_EQ(second->targetWaypointIndex, 3) << "heading where the old leader was";
    EXPECT_FALSE(second->waypointAlreadyVisited[3]);
    EXPECT_EQ(other->leader, nullptr) << "never in the group";
    EXPECT_EQ(dormant.leader, nullptr);
    EXPECT_FALSE(dormant.bookkeepingFlags & BK_FOLLOWER);

    // The new leader's only follower joins the player too: it leads nobody.
    becomeAllyWith(second);
    checkForContinuedLeadership(first);
    EXPECT_FALSE(first->bookkeepingFlags & BK_LEADER);
}

TEST_F(AllyBondTest, ALeaderWithNoFollowerLeftIsNoLeader) {
    loadLevel({
        "#######",
        "#@.kf.#",
        "#######",
    });
    Creature *leader = placeMonster('k', STATE_HUNTING);
    Creature *follower = placeMonster('f', STATE_HUNTING);
    leader->bookkeepingFlags |= BK_LEADER;
    follower->leader = leader;
    follower->bookkeepingFlags |= BK_FOLLOWER;
    checkForContinuedLeadership(leader);
    EXPECT_TRUE(leader->bookkeepingFlags & BK_LEADER);
    follower->leader = nullptr;
    checkForContinuedLeadership(leader);
    EXPECT_FALSE(leader->bookkeepingFlags & BK_LEADER);
}

} // namespace
