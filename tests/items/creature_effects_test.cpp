// The creature effects bolts share with other magic (haste, healing and the
// panacea, weakness), who reflects a bolt, the whip's lash as a bolt, and the
// lava check before the player blinks.
#include <gtest/gtest.h>

#include "actions/player_moves.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "dungeon/map.h"
#include "items/bolt_room_fixture.h"
#include "items/bolts.h"
#include "items/items.h"
#include "ui/messages.h"

namespace {

// Exercises creature effects and bolt helpers by calling them directly on monsters placed in the
// fixture's room, then reading the creature's fields back. Set-up runs the base fixture first and
// then marks every map cell discovered, so the lava test works on ground the player already knows.
// Status, flags and terrain are arranged by hand, and later checks in a test start from what
// earlier calls left behind, so the order of the calls matters.
class CreatureEffects : public itemtest::BoltRoomTest {
protected:
    void SetUp() override {
        BoltRoomTest::SetUp();
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                pmap[x][y].flags |= DISCOVERED;
            }
        }
    }
};

TEST_F(CreatureEffects, HasteHalvesAndEndsSlowness) {
    Creature *monst = monster(6, 2);
    slow(monst, 10);
    haste(monst, 7);
    EXPECT_EQ(monst->status[STATUS_HASTED], 7);
    EXPECT_EQ(monst->status[STATUS_SLOWED], 0);
    EXPECT_EQ(monst->movementDuration, 50);
    EXPECT_EQ(monst->attackDuration, 50);

    // Haste has already brought the slowness to 0, so a 0 after the next call shows that it added
    // nothing.
    monst->info.flags |= BEHAVIOR_INANIMATE;
    slow(monst, 10);
    EXPECT_EQ(monst->status[STATUS_SLOWED], 0) << "no magic moves a lifeless thing";
}

TEST_F(CreatureEffects, HealingRestoresAShareOfTheMaximumAndThePanaceaCures) {
    Creature *monst = monster(6, 2, "goblin");
    monst->currentHP = 10;
    // The share is taken from the maximum: half of the current 10 would give only 15, not 30.
    heal(monst, 50, false);
    EXPECT_EQ(monst->currentHP, 30);
    displayCombatText();
    EXPECT_TRUE(messagePosted("the goblin looks healthier"));
    heal(monst, 100, false);
    EXPECT_EQ(monst->currentHP, creaturetest::MONSTER_MAX_HP) << "never above the maximum";

    monst->status[STATUS_CONFUSED] = 9;
    monst->status[STATUS_POISONED] = 5;
    monst->poisonAmount = 2;
    monst->status[STATUS_WEAKENED] = 20;
    monst->weaknessAmount = 3;
    // Zero percent restores no hit points, so this call shows the cure alone.
    heal(monst, 0, true);
    EXPECT_EQ(monst->status[STATUS_CONFUSED], 1) << "cut short, to end at the next count";
    EXPECT_EQ(monst->status[STATUS_POISONED], 0);
    EXPECT_EQ(monst->poisonAmount, 0);
    EXPECT_EQ(monst->status[STATUS_WEAKENED], 0);
    EXPECT_EQ(monst->weaknessAmount, 0);
}

TEST_F(CreatureEffects, WeaknessGrowsByOneUpToTenAndLastsAtLeastAsAsked) {
    Creature *monst = monster(6, 2);
    monst->weaknessAmount = 9;
    monst->status[STATUS_WEAKENED] = 300;
    // Strength of weakness goes from 9 to the cap of 10, while the duration is the longer of the
    // two: 300 against 100 stays 300, and 300 against 400 below becomes 400.
    weaken(monst, 100);
    EXPECT_EQ(monst->weaknessAmount, 10);
    EXPECT_EQ(monst->status[STATUS_WEAKENED], 300) << "a longer weakness is kept";
    weaken(monst, 400);
    EXPECT_EQ(monst->weaknessAmount, 10);
    EXPECT_EQ(monst->status[STATUS_WEAKENED], 400);
}

TEST_F(CreatureEffects, OnlySpellReflectorsTurnBoltsAside) {
    Creature *caster = monster(3, 2);
    Creature *plain = monster(6, 2);
    EXPECT_FALSE(projectileReflects(caster, nullptr));
    EXPECT_FALSE(projectileReflects(caster, plain));
    plain->info.flags |= BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY;
    EXPECT_TRUE(projectileReflects(caster, plain));
    plain->info.flags &= ~BEHAVIOR_ALWAYS_USES_ABILITY;
    int reflected = 0;
    // Without the flag that makes reflection certain, each try is left to chance. The bounds ask
    // for at least one reflection and one failure in 400, without fixing the rate.
    for (int i = 0; i < 400; i++) {
        reflected += projectileReflects(caster, plain);
    }
    EXPECT_GT(reflected, 0) << "by the chance of reflection +4";
    EXPECT_LT(reflected, 400);
}

TEST_F(CreatureEffects, TheWhipLashesTheFirstCreatureOnItsLine) {
    Creature *whipper = monster(1, 1, "whipper");
    whipper->info.abilityFlags |= ABILITY_WHIP_ATTACK;
    // Accuracy this high keeps a miss from spoiling the test, and equal damage bounds make the
    // loss exactly 3.
    whipper->info.accuracy = 10000;
    whipper->info.damage = {3, 3, 1};
    movePlayerTo(5, 1);
    ASSERT_TRUE(handleWhipAttacks(whipper, RIGHT, nullptr));
    EXPECT_EQ(player.currentHP, visiontest::PLAYER_MAX_HP - 3);
    EXPECT_EQ(whipper->loc.x, 1) << "the lash reaches; the whipper stays";
}

TEST_F(CreatureEffects, ABlinkIntoKnownLavaIsRefused) {
    // Lava runs from column 5 through the target in column 12, so with the same target in each
    // call the blink distance alone decides whether the landing is deadly.
    for (int16_t x = 5; x <= 12; x++) {
        pmap[x][2].layers[LIQUID_LAYER] = LAVA;
    }
    EXPECT_TRUE(playerCancelsBlinking(player.loc, Pos{12, 2}, 6)) << "six cells lands in the lava";
    EXPECT_TRUE(messagePosted("that would be certain death!"));
    EXPECT_FALSE(playerCancelsBlinking(player.loc, Pos{12, 2}, 3)) << "three cells lands short of it";
    player.status[STATUS_LEVITATING] = 10;
    EXPECT_FALSE(playerCancelsBlinking(player.loc, Pos{12, 2}, 6)) << "no danger while flying";
}

} // namespace
