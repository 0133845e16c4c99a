// The runics that show themselves before they act: a slaying blade and
// armour of immunity seen near a monster of their class hint at their runic
// once, at the end of the turn in which the player first sees it.
#include <gtest/gtest.h>

#include "runics_fixture.h"
#include "time/turns.h"

namespace combattest {
namespace {

class RunicHintTest : public RunicTest {
protected:
    void SetUp() override {
        RunicTest::SetUp();
        monstersTurnScript = [](Creature *monst) { monst->ticksUntilTurn = monst->movementDuration; };
    }

    void endTurn() {
        player.ticksUntilTurn = 100;
        playerTurnEnded();
    }
};

TEST_F(RunicHintTest, TheRunesSpeakOnceWhenAMonsterOfTheirClassIsFirstSeen) {
    struct Row {
        const char *name;
        bool weaponHints;
        int16_t runic;
        int16_t enemyClass;
        uint32_t alreadyKnown;
        const char *format; // "%s" the item's name; nullptr: nothing said
    };
    const Row rows[] = {
        {"a blade that slays goblins", true, W_SLAYING, MC_GOBLIN, 0, "the runes on your %s gleam balefully."},
        {"a blade that slays jellies", true, W_SLAYING, MC_JELLY, 0, nullptr},
        {"a blade already hinted", true, W_SLAYING, MC_GOBLIN, ITEM_RUNIC_HINTED, nullptr},
        {"a blade of quietus", true, W_QUIETUS, MC_GOBLIN, 0, nullptr},
        {"armour immune to goblins", false, A_IMMUNITY, MC_GOBLIN, 0, "the runes on your %s glow protectively."},
        {"armour immune to jellies", false, A_IMMUNITY, MC_JELLY, 0, nullptr},
        {"armour of reflection", false, A_REFLECTION, MC_GOBLIN, 0, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearLevelOfMonsters();
        clearMessageArchive();
        rogue.weapon = nullptr;
        rogue.armor = nullptr;
        Item &item = row.weaponHints ? weapon : armor;
        if (row.weaponHints) {
            wieldRunic(row.runic);
        } else {
            wearRunic(row.runic);
        }
        item.vorpalEnemy = row.enemyClass;
        item.flags |= row.alreadyKnown;
        const std::string name = nameOf(item);
        Creature *goblin = monsterAt(6, 3, "goblin", MK_GOBLIN);

        endTurn();
        ASSERT_TRUE(goblin->bookkeepingFlags & BK_WAS_VISIBLE) << "seen this turn";
        if (row.format != nullptr) {
            char expected[200];
            std::snprintf(expected, sizeof(expected), row.format, name.c_str());
            EXPECT_TRUE(messagePosted(expected)) << expected;
            EXPECT_TRUE(item.flags & ITEM_RUNIC_HINTED);
            EXPECT_FALSE(item.flags & ITEM_RUNIC_IDENTIFIED) << "a hint, not the runic itself";
        } else {
            EXPECT_FALSE(messagePosted("the runes on your"));
            EXPECT_EQ(item.flags & ITEM_RUNIC_HINTED, row.alreadyKnown & ITEM_RUNIC_HINTED);
        }

        // A second goblin, first seen a turn later: the runes have said their piece.
        clearMessageArchive();
        monsterAt(2, 1, "goblin", MK_GOBLIN);
        endTurn();
        EXPECT_FALSE(messagePosted("the runes on your"));
    }
}

} // namespace
} // namespace combattest
