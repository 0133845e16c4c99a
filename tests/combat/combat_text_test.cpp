// Combat messages gather in one line of the turn and are posted together
// as a sentence once the next would make it longer than 76 visible characters.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "data/colors.h"

namespace combattest {
namespace {

// Feeds lines to the combat text through combatMessage and attack, then reads both ends of its
// path: combatTextNow gives what still waits, and displayedMessage[0], stripped of its colour
// escapes, gives what was posted last.
std::string newestMessage() {
    return withoutEscapes(displayedMessage[0]);
}

TEST_F(CombatTest, CombatMessagesAccumulateUntil76VisibleCharactersThenPostAsOneSentence) {
    const std::string forty(40, 'a');
    const std::string thirtySix(36, 'b');
    // The letters alone make 40 + 36 = 76. The "; " between them brings the joined line to 78, and
    // it still waits.
    combatMessage(forty.c_str(), nullptr);
    combatMessage(thirtySix.c_str(), &badMessageColor);
    EXPECT_EQ(combatTextNow(), forty + "; " + thirtySix) << "76 visible characters still wait";
    EXPECT_EQ(newestMessage(), "");
    EXPECT_EQ(std::string(combatText).substr(0, COLOR_ESCAPE_LENGTH), escapeFor(white)) << "white by default";
    EXPECT_NE(std::string(combatText).find(escapeFor(badMessageColor) + thirtySix), std::string::npos);

    // One more letter posts the waiting line first, and "c" then starts a new one.
    combatMessage("c", nullptr);
    EXPECT_EQ(newestMessage(), "A" + forty.substr(1) + "; " + thirtySix + ".");
    EXPECT_EQ(combatTextNow(), "c");
    displayCombatText();
    EXPECT_EQ(newestMessage(), "C.");
    EXPECT_EQ(combatTextNow(), "");
    displayCombatText();
    EXPECT_EQ(newestMessage(), "C.") << "nothing more to post";
}

TEST_F(CombatTest, ATurnOfBlowsReadsAsOneSentence) {
    Creature *goblin = monsterAt(5, 3, "goblin");
    // With 100 hit points the goblin outlives both blows of 3, so neither reads as a kill.
    goblin->info.maxHP = goblin->currentHP = 100;
    attack(&player, goblin, false);
    attack(&player, goblin, false);
    EXPECT_EQ(combatTextNow(), "you punch the goblin; you punch the goblin");
    displayCombatText();
    EXPECT_EQ(newestMessage(), "You punch the goblin; you punch the goblin.");
}

TEST_F(CombatTest, ACautiousCombatLineWaitsForAcknowledgement) {
    // Set before the text is shown, since showing it is what clears the flag.
    rogue.cautiousMode = true;
    combatMessage("the goblin hits you", nullptr);
    displayCombatText();
    EXPECT_FALSE(rogue.cautiousMode) << "cleared once shown";
    EXPECT_EQ(newestMessage(), "The goblin hits you.");
}

} // namespace
} // namespace combattest
