// Whether the player sees a creature and whether one creature is hidden
// from another: submersion against a swimming observer, invisibility against
// gas, dormancy, teammates, telepathy, bonds and the kinds of visible cell.
#include <gtest/gtest.h>

#include <vector>

#include "creatures/monsters.h"
#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;

// Asks the visibility questions straight after flags are set by hand; no turn is played. SetUp
// puts the whole level in view, so a creature reported as unseen is hidden by its own state unless
// the test takes its cell out of view. The pool covers columns 4 to 6.
class MonsterVisibility : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadPicture({
            "#########",
            "#@..~~~.#",
            "#...~~~.#",
            "#########",
        });
        seeEverything();
    }

    // Puts an eel in the pool at (5, 1), marked as submerged at once, so no turn is needed to make
    // it dive.
    Creature *submergedEel() {
        Creature *eel = monster(5, 1, "eel");
        eel->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES | BEHAVIOR_AT_HOME_IN_WATER;
        eel->bookkeepingFlags |= BK_SUBMERGED;
        return eel;
    }
};

TEST_F(MonsterVisibility, ASubmergedEelShowsOnlyToAPlayerSwimmingBesideIt) {
    Creature *eel = submergedEel();
    EXPECT_TRUE(monsterHiddenBySubmersion(eel, &player)) << "the player stands on dry floor";
    EXPECT_TRUE(monsterIsHidden(eel, &player));
    EXPECT_FALSE(canSeeMonster(eel)) << "its cell is in plain view, yet it is under the surface";
    EXPECT_FALSE(canDirectlySeeMonster(eel));

    movePlayerTo(4, 2); // swimming in the deep water
    EXPECT_FALSE(monsterHiddenBySubmersion(eel, &player));
    EXPECT_TRUE(canSeeMonster(eel));
    EXPECT_TRUE(canDirectlySeeMonster(eel));

    player.status[STATUS_LEVITATING] = 10; // above the water, not in it
    EXPECT_TRUE(monsterHiddenBySubmersion(eel, &player));
    EXPECT_FALSE(canSeeMonster(eel));

    // Back in the water, where the player could see the eel, so the next answer hangs on the
    // missing observer alone.
    player.status[STATUS_LEVITATING] = 0;
    EXPECT_TRUE(monsterHiddenBySubmersion(eel, nullptr)) << "with no observer it stays hidden";
    eel->bookkeepingFlags &= ~BK_SUBMERGED;
    EXPECT_FALSE(monsterHiddenBySubmersion(eel, nullptr)) << "surfaced, nothing hides it";
    movePlayerTo(1, 1);
    EXPECT_TRUE(canSeeMonster(eel));
}

TEST_F(MonsterVisibility, AnInvisibleMonsterShowsInGas) {
    Creature *ghost = monster(3, 2, "phantom");
    ghost->status[STATUS_INVISIBLE] = 1000;
    EXPECT_TRUE(monsterIsHidden(ghost, &player));
    EXPECT_FALSE(canSeeMonster(ghost));

    // The gas goes into the ghost's own cell and nothing about the ghost changes, so the gas alone
    // turns the answers.
    pmap[3][2].layers[GAS_LAYER] = METHANE_GAS;
    pmap[3][2].volume = 10;
    EXPECT_FALSE(monsterIsHidden(ghost, &player)) << "the gas outlines it";
    EXPECT_TRUE(canSeeMonster(ghost));
    EXPECT_TRUE(canDirectlySeeMonster(ghost));
}

TEST_F(MonsterVisibility, TeammatesSeeEachOtherButNobodySeesTheDormant) {
    Creature *ghost = monster(3, 2, "phantom");
    ghost->status[STATUS_INVISIBLE] = 1000;
    ghost->creatureState = STATE_ALLY;
    EXPECT_FALSE(monsterIsHidden(ghost, &player)) << "an invisible ally is no secret to the player";
    EXPECT_TRUE(monsterIsHidden(ghost, nullptr)) << "without an observer invisibility counts";

    Creature *leader = monster(7, 1, "goblin conjurer");
    Creature *follower = monster(7, 2, "goblin");
    follower->bookkeepingFlags |= BK_FOLLOWER;
    follower->leader = leader;
    // The follower stands on dry floor at (7, 2); the flag by itself hides it from the player, who
    // is not in the water either.
    follower->bookkeepingFlags |= BK_SUBMERGED;
    EXPECT_FALSE(monsterIsHidden(follower, leader)) << "its leader knows where it is";
    EXPECT_TRUE(monsterIsHidden(follower, &player));

    // Assigned and not added, which drops BK_SUBMERGED: being hidden from its leader can now come
    // from dormancy alone.
    follower->bookkeepingFlags = BK_FOLLOWER | BK_IS_DORMANT;
    EXPECT_TRUE(monsterIsHidden(follower, leader)) << "dormant comes before teammates";
}

TEST_F(MonsterVisibility, TelepathyBondsAndEntrancementReveal) {
    Creature *goblin = monster(7, 2, "goblin");
    Creature *totem = monster(7, 1, "goblin totem");
    totem->info.flags |= BEHAVIOR_INANIMATE;
    // Undoes the full view for these two cells, so what is seen from here on has to be sensed.
    seeCell(7, 1, false);
    seeCell(7, 2, false);
    EXPECT_FALSE(monsterRevealed(goblin));
    EXPECT_FALSE(canSeeMonster(goblin));

    player.status[STATUS_TELEPATHIC] = 10;
    EXPECT_TRUE(monsterRevealed(goblin));
    EXPECT_TRUE(canSeeMonster(goblin)) << "sensed, though its cell is out of sight";
    EXPECT_FALSE(canDirectlySeeMonster(goblin));
    EXPECT_FALSE(monsterRevealed(totem)) << "telepathy finds no mind in a totem";
    // Ended so that the reveals below have to come from the creature's own flag or status.
    player.status[STATUS_TELEPATHIC] = 0;

    totem->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
    EXPECT_TRUE(monsterRevealed(totem));
    goblin->status[STATUS_ENTRANCED] = 5;
    EXPECT_TRUE(monsterRevealed(goblin));
    // The player does not count as revealed, yet both sight questions answer yes for it.
    EXPECT_FALSE(monsterRevealed(&player));
    EXPECT_TRUE(canSeeMonster(&player));
    EXPECT_TRUE(canDirectlySeeMonster(&player));
}

// Being in the field of view is not enough: a dark cell shows nothing, and the lit case carries
// both flags. Clairvoyant and telepathic cells show the goblin without its being directly seen.
TEST_F(MonsterVisibility, EveryKindOfVisibleCellShowsAMonsterButOnlyLightShowsItDirectly) {
    struct Case {
        const char *name;
        uint32_t cellFlags;
        bool seen;
        bool directly;
    };
    const std::vector<Case> cases = {
        {"lit and in view", VISIBLE | IN_FIELD_OF_VIEW, true, true},
        {"clairvoyance", CLAIRVOYANT_VISIBLE, true, false},
        {"telepathy's cells", TELEPATHIC_VISIBLE, true, false},
        {"in view but dark", IN_FIELD_OF_VIEW, false, false},
        {"nothing", 0, false, false},
    };
    Creature *goblin = monster(7, 2, "goblin");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the visibility bits left by SetUp or the row before, then sets this row's. The
        // cell's other flags, such as the mark of the monster on it, are kept.
        pmap[7][2].flags = (pmap[7][2].flags & ~(ANY_KIND_OF_VISIBLE | IN_FIELD_OF_VIEW)) | c.cellFlags;
        EXPECT_EQ(canSeeMonster(goblin), c.seen);
        EXPECT_EQ(canDirectlySeeMonster(goblin), c.directly);
    }
}

} // namespace
