// The weapon of force on a long corridor: the victim thrown its full flight
// takes nothing, one stopped short by a wall or a creature takes a point a
// cell and so does the creature it hits; deaths on impact, a victim no blow
// can wound, and a victim already against the wall.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "combat/runics.h"
#include "core/fixed_point.h"
#include "dungeon/vision.h"
#include "data/tile_catalog.h"
#include "runics_fixture.h"

namespace combattest {
namespace {

class ForceWeaponTest : public RunicTest {
protected:
    void SetUp() override {
        RunicTest::SetUp();
        clearLevelOfMonsters();
        pmap[player.loc.x][player.loc.y].flags &= ~HAS_PLAYER;
        loadPicture({
            "################",
            "#..............#",
            "#..............#",
            "#.@............#",
            "#..............#",
            "################",
        });
        updateVision(true); // the bolt's flight recomputes what is seen; the corridor is lit and in view
        wieldRunic(W_FORCE);
    }

    // The goblin at (3, 3), struck from the player's (2, 3), and where it comes to rest.
    Creature *goblinBesidePlayer() {
        return monsterAt(3, 3, "goblin", MK_GOBLIN);
    }

    // Every message posted and the combat text waiting, in lower case.
    static std::string said() {
        std::string all;
        for (const auto &entry : messageArchive) {
            all += withoutEscapes(entry) + "|";
        }
        all += combatTextNow();
        for (char &c : all) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return all;
    }
};

TEST_F(ForceWeaponTest, AFullFlightHurtsNothing) {
    Creature *goblin = goblinBesidePlayer();
    const int16_t flight = fp_weaponForceDistance(fp_netEnchant(&weapon));
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon)) << "the launch was seen";
    EXPECT_EQ(goblin->loc.x, 3 + flight);
    EXPECT_EQ(goblin->loc.y, 3);
    EXPECT_EQ(goblin->currentHP, 20);
    EXPECT_TRUE(messagePosted("you launch the goblin backward with the force of your blow"));
    EXPECT_EQ(said().find("slams"), std::string::npos) << said();
}

TEST_F(ForceWeaponTest, AWallTwoCellsAwayDealsTwo) {
    pmap[6][3].layers[DUNGEON_LAYER] = WALL;
    Creature *goblin = goblinBesidePlayer();
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon));
    EXPECT_EQ(goblin->loc.x, 5);
    EXPECT_EQ(goblin->currentHP, 20 - 2);
    EXPECT_NE(said().find("the goblin slams against "), std::string::npos) << said();
    EXPECT_NE(said().find(tileCatalog[WALL].description), std::string::npos) << said();
}

TEST_F(ForceWeaponTest, AMonsterTwoCellsAwayTakesTwoAsWell) {
    Creature *goblin = goblinBesidePlayer();
    Creature *kobold = monsterAt(6, 3, "kobold", MK_KOBOLD);
    kobold->creatureState = STATE_SLEEPING;
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon));
    EXPECT_EQ(goblin->loc.x, 5);
    EXPECT_EQ(goblin->currentHP, 20 - 2);
    EXPECT_EQ(kobold->currentHP, 20 - 2);
    EXPECT_NE(said().find("the goblin slams against the kobold"), std::string::npos) << said();
    EXPECT_EQ(kobold->creatureState, STATE_HUNTING) << "the player's throw is an attack on it too";
}

TEST_F(ForceWeaponTest, DeathsOnImpactAreToldInTurn) {
    Creature *goblin = goblinBesidePlayer();
    goblin->currentHP = 2;
    Creature *kobold = monsterAt(6, 3, "kobold", MK_KOBOLD);
    kobold->info.flags |= BEHAVIOR_MALE;
    kobold->currentHP = 2;
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon));
    EXPECT_TRUE(goblin->bookkeepingFlags & BK_IS_DYING);
    EXPECT_TRUE(kobold->bookkeepingFlags & BK_IS_DYING);
    const std::string text = said();
    EXPECT_NE(text.find("the goblin dies on impact with the kobold"), std::string::npos) << text;
    EXPECT_NE(text.find("the kobold also dies when the goblin slams into him"), std::string::npos) << text;
}

TEST_F(ForceWeaponTest, AVictimNoBlowCanWoundSlamsButHurtsNoOne) {
    Creature *goblin = goblinBesidePlayer();
    goblin->info.flags |= BEHAVIOR_IMMUNE_TO_WEAPONS;
    Creature *kobold = monsterAt(6, 3, "kobold", MK_KOBOLD);
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon));
    EXPECT_EQ(goblin->currentHP, 20);
    EXPECT_EQ(kobold->currentHP, 20);
    EXPECT_NE(said().find("the goblin slams against the kobold"), std::string::npos) << said();
}

TEST_F(ForceWeaponTest, AVictimAgainstTheWallGoesNowhereAndTeachesNothing) {
    pmap[4][3].layers[DUNGEON_LAYER] = WALL;
    Creature *goblin = goblinBesidePlayer();
    EXPECT_FALSE(forceWeaponHit(goblin, &weapon));
    EXPECT_EQ(goblin->loc.x, 3);
    EXPECT_EQ(goblin->currentHP, 20);
    EXPECT_EQ(said().find("goblin"), std::string::npos) << said();
}

TEST_F(ForceWeaponTest, ThrowingADiagonalVictimFollowsTheDiagonal) {
    Creature *goblin = monsterAt(3, 2, "goblin", MK_GOBLIN); // up and to the right of the player
    EXPECT_TRUE(forceWeaponHit(goblin, &weapon));
    EXPECT_EQ(goblin->loc.x, 4) << "stopped by the top wall after one cell";
    EXPECT_EQ(goblin->loc.y, 1);
    EXPECT_EQ(goblin->currentHP, 20 - 1);
}

} // namespace
} // namespace combattest
