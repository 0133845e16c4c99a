// The message log on screen: folding, "--MORE--" and its wait, the archive,
// colour escapes, combat text and the flavour line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/colors.h"
#include "data/tile_catalog.h"
#include "messages_screen_support.h"
#include "support/message_escapes.h"
#include "ui/messages.h"

namespace {

using MessageLogTest = UiScreenTest;

// Drives the message log on a headless console and checks what it leaves in three places:
// displayedMessage, whose index 0 is the newest line, drawn on row 2; the messageArchive ring with
// its write position; and the screen cells. The fixture resets all of this before a test. Keys are
// queued before the call that waits for them, and the number of events left over tells how many it
// took. Tests that read single cells call commitDraws first, while screenRow commits by itself.
// The helper joins its words with single blanks, so n words of w letters take n * (w + 1) - 1
// columns.
std::string repeatedWords(int count, const char *word) {
    std::string text;
    for (int i = 0; i < count; i++) {
        if (i > 0) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

TEST_F(MessageLogTest, LongMessageFoldsAtTheLastWordThatFitsInSeventyNineColumns) {
    // Fifteen nine-letter words: the first eight fill exactly 79 columns.
    std::string text = repeatedWords(15, "abcdefghi");
    // Eight words take 8 * 10 - 1 = 79 columns and a ninth would need 89, so seven words are left
    // for the second line.
    message(text.c_str(), false);

    // The first part has moved up to index 1 and the remainder is the newest line. The capital is
    // given to the message once, not to each folded line.
    EXPECT_EQ(std::string(displayedMessage[1]), "A" + repeatedWords(8, "abcdefghi").substr(1));
    EXPECT_EQ(std::string(displayedMessage[0]), repeatedWords(7, "abcdefghi"));
    // Row text comes without trailing blanks, so equality also shows that nothing else stands to
    // the right.
    EXPECT_EQ(screenRow(1).substr(MAP_LEFT), "Abcdefghi" + repeatedWords(8, "abcdefghi").substr(9));
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), repeatedWords(7, "abcdefghi"));
    // Each folded line takes an archive entry of its own.
    EXPECT_EQ(messageArchivePosition, 2);
}

TEST_F(MessageLogTest, OnlyTheLastFoldedLineWaitsForAcknowledgment) {
    // Two spaces are queued so that a second wait would show: it would leave no event behind
    // instead of one.
    queueKeys("  ");
    std::string text = repeatedWords(15, "abcdefghi");
    message(text.c_str(), REQUIRE_ACKNOWLEDGMENT);
    EXPECT_EQ(headlessEventsQueued(), 1u) << "one --MORE-- for two lines";
    // The single key press marks both lines as seen, including the first, which had no prompt of
    // its own.
    EXPECT_TRUE(messageConfirmed[0]);
    EXPECT_TRUE(messageConfirmed[1]);
}

TEST_F(MessageLogTest, MoreSignShowsAndWaitsForSpaceIgnoringOtherKeys) {
    queueKeys("xq ");
    message("the door is locked", REQUIRE_ACKNOWLEDGMENT);

    EXPECT_EQ(headlessEventsQueued(), 0u);
    ASSERT_EQ(screensAtInput.size(), 3u) << "x and q do not acknowledge";
    // A screen is captured after the event is fetched but before the game acts on it, so even the
    // capture for the space still shows the sign.
    for (const std::string &screen : screensAtInput) {
        std::string row = rowOf(screen, 2);
        EXPECT_EQ(columnOf(row, "The door is locked"), MAP_LEFT);
        EXPECT_EQ(columnOf(row, "--MORE--"), SCREEN_WIDTH - 8);
    }
    EXPECT_EQ(columnOf(screenRow(2), "--MORE--"), -1) << "erased after the wait";
}

TEST_F(MessageLogTest, EscapeAndAClickAlsoAcknowledge) {
    queueKeys("{esc}");
    message("first", REQUIRE_ACKNOWLEDGMENT);
    EXPECT_EQ(headlessEventsQueued(), 0u);
    // A click arrives as two events. If the release stayed queued, the next request for input
    // would receive it.
    queueKeys("{click 50 20}");
    message("second", REQUIRE_ACKNOWLEDGMENT);
    EXPECT_EQ(headlessEventsQueued(), 0u) << "press and release both consumed";
    EXPECT_EQ(headlessWindowClosings(), 0);
}

TEST_F(MessageLogTest, MoreSignMovesOverTheMapForLongNewestLineAndTheMapIsRedrawn) {
    // Gives the top map row a known look, so that the cells under the sign have something definite
    // to come back to.
    for (int16_t x = 0; x < MAP_WIDTH; x++) {
        pmap[x][0].layers[DUNGEON_LAYER] = FLOOR;
        pmap[x][0].flags = DISCOVERED;
    }
    queueKeys(" ");
    // 71 letters and the eight of the sign would fill the 79 columns with no gap between them, and
    // that already counts as too long.
    std::string text(71, 'a');
    message(text.c_str(), REQUIRE_ACKNOWLEDGMENT);

    ASSERT_EQ(screensAtInput.size(), 1u);
    EXPECT_NE(rowOf(screensAtInput[0], MAP_TOP).find("--MORE--"), std::string::npos) << "over the map";
    EXPECT_EQ(rowOf(screensAtInput[0], MESSAGE_LINES - 1).find("--MORE--"), std::string::npos);
    // The cells are read straight from the console, so the redrawing of the map must have been
    // sent first.
    commitDraws();
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(headlessCell(static_cast<int16_t>(SCREEN_WIDTH - 8 + i), MAP_TOP).character, 183)
            << "map cell " << 71 + i << " of row 0 redrawn";
    }
}

TEST_F(MessageLogTest, MoreSignPlacementFollowsTheNewestLinesLength) {
    // Row 2 is the newest line's own row and row 3 the one below it. A line already seen does not
    // push the sign down, even at 79 columns, where the sign covers its end.
    struct Row {
        int length;
        bool seen;
        int expectedRow;
    };
    const Row rows[] = {
        {70, false, 2},
        {71, false, 3},
        {79, false, 3},
        {79, true, 2},
    };
    for (const Row &row : rows) {
        // Called again for each row because a sign left by the row before could otherwise satisfy
        // the check.
        SetUp();
        std::string text(row.length, 'b');
        // Written past message(), so that length and seen mark can be set independently and
        // nothing waits for a key.
        std::strcpy(displayedMessage[0], text.c_str());
        messageConfirmed[0] = row.seen;
        displayMoreSignWithoutWaitingForAcknowledgment();
        commitDraws();
        std::string shown;
        for (int i = 0; i < 8; i++) {
            shown += static_cast<char>(headlessCell(static_cast<int16_t>(SCREEN_WIDTH - 8 + i),
                                                    static_cast<int16_t>(row.expectedRow)).character);
        }
        EXPECT_EQ(shown, "--MORE--") << "length " << row.length << (row.seen ? " seen" : " unseen");
    }
}

TEST_F(MessageLogTest, FourthMessageScrollsTheFirstOutButTheArchiveKeepsIt) {
    message("one", false);
    message("two", false);
    message("three", false);
    message("four", false);
    EXPECT_EQ(std::string(displayedMessage[0]), "Four");
    EXPECT_EQ(std::string(displayedMessage[2]), "Two");
    EXPECT_EQ(screenRow(0).substr(MAP_LEFT), "Two");
    // The archive fills upwards from entry 0, the reverse of displayedMessage, and its position is
    // the slot the next message will take.
    EXPECT_EQ(std::string(messageArchive[0]), "One");
    EXPECT_EQ(messageArchivePosition, 4);
}

TEST_F(MessageLogTest, ArchiveKeepsTheLastThirtyFour) {
    // Message i goes to slot i - 1 until the 34 slots are full. The 35th wraps to slot 0, which
    // leaves the position at 35 - 34 = 1 and Message 2 as the oldest.
    for (int i = 1; i <= 35; i++) {
        message(("message " + std::to_string(i)).c_str(), false);
    }
    EXPECT_EQ(messageArchivePosition, 1);
    EXPECT_EQ(std::string(messageArchive[0]), "Message 35") << "the oldest entry was overwritten";
    EXPECT_EQ(std::string(messageArchive[1]), "Message 2");
    EXPECT_EQ(std::string(messageArchive[33]), "Message 34");
}

TEST_F(MessageLogTest, ArchiveScreenShowsOlderMessagesOldestAtTheTop) {
    for (int i = 1; i <= 10; i++) {
        message(("message " + std::to_string(i)).c_str(), false);
    }
    queueKeys(" ");
    displayMessageArchive();

    ASSERT_FALSE(screensAtInput.empty());
    const std::string &shown = screensAtInput.back();
    // Ten messages fill rows 0 to 9 in order of arrival, which puts the sign on row 10.
    for (int row = 0; row < 10; row++) {
        EXPECT_EQ(columnOf(rowOf(shown, row), "Message " + std::to_string(row + 1)), MAP_LEFT) << "row " << row;
    }
    EXPECT_NE(columnOf(rowOf(shown, 10), "--MORE--"), -1);
    // Row 9 lies outside the three message rows, so text left there would mean that the archive
    // was not taken off the screen.
    EXPECT_EQ(columnOf(screenRow(9), "Message"), -1) << "the screen is restored afterwards";
    EXPECT_TRUE(messageConfirmed[0]);
}

TEST_F(MessageLogTest, ArchiveOfThreeOrFewerShowsNothing) {
    message("one", false);
    message("two", false);
    // Two messages are already in view. The space must stay in the queue, which shows that the
    // call returned without asking for input.
    queueKeys(" ");
    displayMessageArchive();
    EXPECT_EQ(headlessEventsQueued(), 1u);
}

TEST_F(MessageLogTest, ColourEscapeChangesColourMidLineAndIsNeverPrinted) {
    std::string text = "the " + escapeFor(red) + "goblin" + escapeFor(white) + " hits";
    message(text.c_str(), false);
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), "The goblin hits");
    commitDraws();
    // Offsets count visible characters: "The " puts the g at 4 and "goblin " puts the h at 4 + 7 =
    // 11. The escapes take no column.
    const HeadlessCell &t = headlessCell(MAP_LEFT, 2);
    const HeadlessCell &g = headlessCell(MAP_LEFT + 4, 2);
    const HeadlessCell &h = headlessCell(MAP_LEFT + 11, 2);
    EXPECT_EQ(t.foreColor[1], 100);
    EXPECT_EQ(g.foreColor[0], 100);
    EXPECT_EQ(g.foreColor[1], 0) << "red from the escape on";
    EXPECT_EQ(h.foreColor[1], 100) << "white again after the second escape";
}

TEST_F(MessageLogTest, SeenLinesAreDimmedOlderOnesDarker) {
    message("one", false);
    message("two", false);
    message("three", false);
    confirmMessages();
    commitDraws();
    // White's 100 is first halved for a seen line. Both further steps start from that 50: a
    // quarter off gives 37.5, cut to 37, and half off gives 25. They do not build on each other,
    // which would give 18 for the oldest line.
    EXPECT_EQ(headlessCell(MAP_LEFT, 2).foreColor[0], 50);  // newest: 50 % toward black
    EXPECT_EQ(headlessCell(MAP_LEFT, 1).foreColor[0], 37);  // then 25 % more
    EXPECT_EQ(headlessCell(MAP_LEFT, 0).foreColor[0], 25);  // then 50 % more
}

TEST_F(MessageLogTest, MessageWithColorStartsWithTheColour) {
    // The capital must reach the first visible letter although a colour comes before the text.
    messageWithColor("you feel sick", &badMessageColor, false);
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), "You feel sick");
    commitDraws();
    EXPECT_EQ(headlessCell(MAP_LEFT, 2).foreColor[0], badMessageColor.red);
    EXPECT_EQ(headlessCell(MAP_LEFT, 2).foreColor[1], badMessageColor.green);
}

TEST_F(MessageLogTest, PunctuationAfterAClosingQuoteMovesInside) {
    struct Row {
        const char *given;
        const char *shown;
    };
    // Only the full stop and the comma change places with the quote. An exclamation mark stays
    // outside, and a quote followed by a blank is left alone.
    const Row rows[] = {
        {"it reads \"flee\".", "It reads \"flee.\""},
        {"it reads \"flee\", then fades", "It reads \"flee,\" then fades"},
        {"it reads \"flee\"!", "It reads \"flee\"!"},
        {"a \"b\" c", "A \"b\" c"},
    };
    for (const Row &row : rows) {
        message(row.given, false);
        EXPECT_STREQ(displayedMessage[0], row.shown) << row.given;
    }
}

TEST_F(MessageLogTest, EmptyLineIsIgnored) {
    messageWithoutCaps("", false);
    EXPECT_EQ(messageArchivePosition, 0);
}

TEST_F(MessageLogTest, AutomaticPlayIsNotStoppedByAcknowledgment) {
    // The space must remain queued, yet the message is still logged as usual.
    rogue.autoPlayingLevel = true;
    queueKeys(" ");
    message("a trap clicks", REQUIRE_ACKNOWLEDGMENT);
    EXPECT_EQ(headlessEventsQueued(), 1u);
    EXPECT_EQ(std::string(displayedMessage[0]), "A trap clicks");
}

TEST_F(MessageLogTest, PlaybackInSyncDoesNotWaitButSlowsTheReplay) {
    rogue.isPlayback = true;
    // In playback the longer delay takes the place of the key press, here 50 for this turn instead
    // of 10.
    rogue.playbackDelayPerTurn = 10;
    queueKeys(" ");
    message("the rat bites you", REQUIRE_ACKNOWLEDGMENT);
    EXPECT_EQ(headlessEventsQueued(), 1u);
    EXPECT_EQ(rogue.playbackDelayThisTurn, 50);
}

TEST_F(MessageLogTest, CautiousModeAsksForAcknowledgmentOnceAndEnds) {
    rogue.cautiousMode = true;
    // Neither message asks for acknowledgment itself. The mode makes the first one take a space
    // and then switches itself off, so the second leaves the other space alone.
    queueKeys("  ");
    message("you hear something", false);
    EXPECT_EQ(headlessEventsQueued(), 1u);
    EXPECT_FALSE(rogue.cautiousMode);
    message("again", false);
    EXPECT_EQ(headlessEventsQueued(), 1u);
}

TEST_F(MessageLogTest, AnyMessageDisturbsTheMultiTurnCommand) {
    rogue.disturbed = false;
    message("x", false);
    EXPECT_TRUE(rogue.disturbed);
}

TEST_F(MessageLogTest, CombatMessagesArePostedTogether) {
    // Combat texts are collected in combatText and do not reach the log until it is posted. They
    // are joined by "; ", closed with a full stop, and only the first gets a capital.
    combatMessage("you hit the rat", nullptr);
    combatMessage("the rat dies", nullptr);
    EXPECT_EQ(messageArchivePosition, 0) << "still waiting";
    displayCombatText();
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), "You hit the rat; the rat dies.");
    EXPECT_EQ(combatText[0], '\0');
}

TEST_F(MessageLogTest, CombatTextIsPostedBeforeItWouldPassSeventySixColumns) {
    // Joined, the two would take 40 + 2 + 40 = 82 columns. The first is therefore posted alone, 41
    // long with its full stop, and the second waits in the emptied buffer.
    std::string forty(40, 'a');
    combatMessage(forty.c_str(), nullptr);
    combatMessage(forty.c_str(), nullptr);
    EXPECT_EQ(messageArchivePosition, 1) << "the first was posted when the second came";
    EXPECT_EQ(strLenWithoutEscapes(messageArchive[0]), 41);
    EXPECT_EQ(strLenWithoutEscapes(combatText), 40);
}

TEST_F(MessageLogTest, ManyEmptyCombatMessagesNeverOverrunTheBuffer) {
    // A colour escape takes bytes but no column, so a limit on visible width alone would not bound
    // the buffer.
    for (int i = 0; i < 1000; i++) {
        combatMessage("", &red);
    }
    EXPECT_LT(std::strlen(combatText), sizeof(combatText));
}

TEST_F(MessageLogTest, AMessageShowsPendingCombatTextFirst) {
    // Posting the pending text first keeps the log in the order of events. That line starts with a
    // colour escape, which the check skips.
    combatMessage("the kobold misses", nullptr);
    message("you feel weak", false);
    EXPECT_EQ(std::string(displayedMessage[1]).substr(COLOR_ESCAPE_LENGTH), "The kobold misses.");
    EXPECT_EQ(std::string(displayedMessage[0]), "You feel weak");
}

TEST_F(MessageLogTest, TemporaryMessageIsNotArchived) {
    message("kept", false);
    temporaryMessage("Direction?", false);
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), "Direction?");
    EXPECT_EQ(messageArchivePosition, 1);
    // The temporary text was only drawn on the screen, so redrawing from displayedMessage brings
    // the last real message back.
    updateMessageDisplay();
    EXPECT_EQ(screenRow(2).substr(MAP_LEFT), "Kept");
}

TEST_F(MessageLogTest, FlavourLineOnRowThirtyTwoCapitalisedInItsColour) {
    flavorMessage("you are standing on the ground.");
    EXPECT_EQ(screenRow(FLAVOR_TEXT_ROW).substr(MAP_LEFT), "You are standing on the ground.");
    commitDraws();
    EXPECT_EQ(headlessCell(MAP_LEFT, FLAVOR_TEXT_ROW).foreColor[2], flavorTextColor.blue);
    flavorMessage("short");
    EXPECT_EQ(screenRow(FLAVOR_TEXT_ROW).substr(MAP_LEFT), "Short") << "the rest of the row is blanked";
}

TEST_F(MessageLogTest, DeleteMessagesEmptiesTheArea) {
    message("one", false);
    // Clears the lines on display but leaves the archive and its position alone.
    deleteMessages();
    EXPECT_EQ(screenRow(2), "");
    EXPECT_EQ(messageArchivePosition, 1);
}

TEST_F(MessageLogTest, CenteredAlertOnRowSeventeen) {
    displayCenteredAlert("Hello");
    EXPECT_EQ(columnOf(screenRow(17), "Hello"), (SCREEN_WIDTH - 5) / 2);
}

TEST_F(MessageLogTest, WrappedPrintingStopsAfterRowThirtyTwo) {
    std::string text;
    for (int i = 0; i < 10; i++) {
        text += "line" + std::to_string(i) + "\n";
    }
    // The text starts on row 30, so rows 30 to 32 take three of the ten lines. The result is the
    // last row written, and row 33 stays blank.
    EXPECT_EQ(printStringWithWrapping(text.c_str(), 5, 30, 20, &white, &black, nullptr), 32);
    EXPECT_EQ(screenRow(30).substr(5), "line0");
    EXPECT_EQ(screenRow(32).substr(5), "line2");
    EXPECT_EQ(screenRow(33), "");
}

TEST_F(MessageLogTest, PrintStringStopsAtTheRightEdge) {
    // Columns 96 to 99 hold four letters. The rest is cut, not wrapped, and the result counts what
    // was printed.
    EXPECT_EQ(printString("abcdefgh", 96, 5, &white, &black, nullptr), 4);
    EXPECT_EQ(screenRow(5).substr(96), "abcd");
}

TEST_F(MessageLogTest, HarmIsGoodNewsForEnemiesAndBadForFriends) {
    Creature ally{};
    ally.creatureState = STATE_ALLY;
    Creature goblin{};
    goblin.creatureState = STATE_HUNTING;
    EXPECT_EQ(messageColorFromVictim(&player), &badMessageColor);
    EXPECT_EQ(messageColorFromVictim(&ally), &badMessageColor);
    EXPECT_EQ(messageColorFromVictim(&goblin), &goodMessageColor);
    // Hallucination hides which side a creature is on, so its harm is neutral news. Harm to the
    // player stays bad, and an omniscient playback restores the usual colours.
    player.status[STATUS_HALLUCINATING] = 5;
    EXPECT_EQ(messageColorFromVictim(&goblin), &white) << "who is who is unclear";
    EXPECT_EQ(messageColorFromVictim(&player), &badMessageColor);
    rogue.playbackOmniscient = true;
    EXPECT_EQ(messageColorFromVictim(&goblin), &goodMessageColor);
}

} // namespace
