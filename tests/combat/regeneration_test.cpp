// The player's pace of regeneration: a full recovery takes the same time
// whatever the maximum, and a fast one comes partly as whole points a turn.
#include <gtest/gtest.h>

#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "time/status_effects.h"

namespace {

struct RegenerationRow {
    const char *name;
    int16_t bonus;
    int16_t maxHP;
    int32_t turnsForFull;      // 2000 + 300000 x 0.75^bonus thousandths
    int16_t regenPerTurn;
    int32_t turnsBetweenRegen; // thousandths per point
};

TEST(PlayerRegeneration, TheDelayFollowsTheBonusAndTheMaximum) {
    const RegenerationRow rows[] = {
        // 302 turns per point exceed the maximum: no whole points, 302000 / hp each.
        {"no ring, 40 hit points", 0, 40, 302000, 0, 7550},
        {"no ring, 30 hit points", 0, 30, 302000, 0, 10066},
        {"a cursed ring of -3", -3, 40, 713108, 0, 17827},
        // 18 turns per point: 40 = 18 + 18 + 4, two whole points a turn and the rest over 4.
        {"a ring of +10", 10, 40, 18891, 2, 4722},
        // 2 turns per point: 40 shrinks by 2 nineteen times, down to 2.
        {"a ring of +20", 20, 40, 2947, 19, 1473},
    };
    for (const RegenerationRow &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(fp_turnsForFullRegenInThousandths(row.bonus * FP_ONE), row.turnsForFull);
        rogue = GameState{};
        player = Creature{};
        rogue.regenerationBonus = row.bonus;
        player.info.maxHP = row.maxHP;
        player.regenPerTurn = 7;
        updatePlayerRegenerationDelay();
        EXPECT_EQ(player.regenPerTurn, row.regenPerTurn);
        EXPECT_EQ(player.info.turnsBetweenRegen, row.turnsBetweenRegen);
    }
    rogue = GameState{};
    player = Creature{};
}

// The catalog's 20 is whole turns; taken as thousandths the player would heal every turn.
TEST(PlayerRegeneration, ANewGameRegeneratesAPointEveryFewTurns) {
    Scenario s(R"(
#######
#.@...#
#######)");
    EXPECT_EQ(player.regenPerTurn, 0);
    EXPECT_EQ(player.info.turnsBetweenRegen, 302000 / player.info.maxHP);
    player.currentHP = static_cast<int16_t>(player.info.maxHP - 5);
    player.turnsUntilRegen = player.info.turnsBetweenRegen;
    const int16_t before = player.currentHP;
    const int turns = (player.info.turnsBetweenRegen + 999) / 1000; // each turn counts down a thousand
    // One step a turn, to and fro.
    for (int i = 0; i < turns - 1; i++) {
        s.press(i % 2 == 0 ? "l" : "h");
    }
    EXPECT_EQ(player.currentHP, before) << "not within " << turns - 1 << " turns";
    s.press("l");
    EXPECT_EQ(player.currentHP, before + 1) << "a point in " << turns << " turns";
}

} // namespace
