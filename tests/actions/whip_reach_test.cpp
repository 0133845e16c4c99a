// The whip's reach follows the bolt line: up to five cells, stopped by a
// wall or by a creature the attacker can see, passing over one that is
// submerged or hidden from it.
#include <gtest/gtest.h>

#include "actions/player_moves.h"
#include "creatures/monsters.h"
#include "creatures/creature_fixture.h"

namespace {

class WhipReach : public creaturetest::CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "############",
            "#..........#",
            "#..~~......#",
            "#..........#",
            "############",
        });
        seeEverything();
        whipper = monster(1, 2, "whipper");
        whipper->info.abilityFlags |= ABILITY_WHIP_ATTACK;
    }

    bool lashEast() { return handleWhipAttacks(whipper, RIGHT, nullptr); }

    Creature *whipper = nullptr;
};

TEST_F(WhipReach, AnEnemyWithinFiveCellsIsLashed) {
    movePlayerTo(6, 2);
    EXPECT_TRUE(lashEast());
    movePlayerTo(7, 2);
    EXPECT_FALSE(lashEast()) << "six cells is beyond the whip";
}

TEST_F(WhipReach, TheLashPassesASubmergedCreatureButNotASurfacedOne) {
    movePlayerTo(5, 2);
    Creature *eel = monster(3, 2, "eel");
    eel->bookkeepingFlags |= BK_SUBMERGED;
    EXPECT_TRUE(lashEast()) << "over the eel to the player";
    eel->bookkeepingFlags &= ~BK_SUBMERGED;
    EXPECT_FALSE(lashEast()) << "the eel takes the lash, and the whipper will not strike its own side";
}

TEST_F(WhipReach, AWallStopsTheLash) {
    pmap[3][2].layers[LIQUID_LAYER] = NOTHING;
    pmap[3][2].layers[DUNGEON_LAYER] = WALL;
    movePlayerTo(5, 2);
    EXPECT_FALSE(lashEast());
}

} // namespace
