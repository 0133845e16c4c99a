// The end of a game on the headless console: death by a monster with the
// inventory offer, the run's line, its feats and the high-score screen;
// starvation; quitting, live and in playback; easy mode and its tax; the feat
// records a game starts with; and the run's line for every kind of end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/feat_table.h"
#include "items/item.h"
#include "items/items.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "shell/high_scores.h"
#include "shell/junction.h"
#include "support/file_bytes.h"
#include "support/pauses_between_games.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

namespace {

using testfiles::Bytes;
using testfiles::readWholeFile;

// The player stands in the middle of seven by three floor cells, so the cell to the right is free
// for a monster.
constexpr char ROOM[] = R"(
#########
#.......#
#...@...#
#.......#
#########)";

// A row outside the screen counts as not showing the text, so the -1 of rowShowing may be passed
// on without a check.
bool lineShows(const std::vector<std::string> &screen, int row, const char *text) {
    return row >= 0 && row < (int) screen.size() && screen[row].find(text) != std::string::npos;
}

// The row of the screen that shows the text, or -1.
int rowShowing(const std::vector<std::string> &screen, const char *text) {
    // The search runs from the top, so a text that appears twice is reported at its upper row.
    for (int row = 0; row < (int) screen.size(); row++) {
        if (lineShows(screen, row, text)) {
            return row;
        }
    }
    return -1;
}

// The foreground of the first cell of the row that is not blank.
std::vector<int16_t> rowTextColor(int row) {
    for (int16_t x = 0; x < SCREEN_WIDTH; x++) {
        // This reads the console as it is now, not a saved copy of the screen, so the colours must
        // be checked before the next key is pressed.
        const HeadlessCell &cell = headlessCell(x, (int16_t) row);
        if (cell.character > ' ') {
            return {cell.foreColor[0], cell.foreColor[1], cell.foreColor[2]};
        }
    }
    // A blank row gives an empty vector, which equals no colour triple.
    return {};
}

// Each line of the text is one entry with tabs between its three fields, the score first and the
// description last.
void writeScores(const std::string &text) {
    testfiles::writeWholeFile(HIGH_SCORES_FILENAME, Bytes(text.begin(), text.end()));
}

// How many entries of the list on disk have the score and description.
int entriesInTheList(int32_t score, const char *description) {
    // Loading fills the global scoreBuffer anew, so the count reflects the file and not what the
    // game left in memory. Callers expect exactly 1, which catches an entry made twice as well as
    // one not made.
    loadScoreBuffer();
    int found = 0;
    for (const HighScoreEntry &entry : scoreBuffer) {
        found += entry.score == score && strcmp(entry.description, description) == 0;
    }
    return found;
}

// The score list and the recording have fixed names in the working directory, so they are removed
// on both sides of each test. An old list would shift the ranks, and an old recording would
// satisfy the checks that one was saved.
class GameEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(HIGH_SCORES_FILENAME);
        std::filesystem::remove("Recording.quelmorec");
    }
    void TearDown() override {
        // An arranged blow must not reach into the next test, whose monsters and player are
        // others.
        stopStriking();
        std::filesystem::remove(HIGH_SCORES_FILENAME);
        std::filesystem::remove("Recording.quelmorec");
    }
};

TEST_F(GameEnd, DeathByAMonsterShowsTheDeathTheFeatsAndTheNewHighScore) {
    // The two scores enclose the 120 gold of this game, so the new entry must come second, between
    // them.
    writeScores("500\t1000\tAn earlier and better run.\n50\t1000\tAn earlier and poorer run.\n");
    Scenario s(ROOM);
    Creature *ogre = placeMonster(MK_OGRE, Pos{(int16_t) (player.loc.x + 1), player.loc.y}, STATE_HUNTING);
    rogue.gold = 120;
    rogue.featRecord[FEAT_DRAGONSLAYER] = true; // earned
    ASSERT_TRUE(rogue.featRecord[FEAT_PACIFIST]); // kept so far, but a death earns nothing by restraint
    // The path is kept now because saving moves the file at the end, and the last checks need the
    // old place.
    const std::string runningFile = s.recordingPath();

    // The blow has to be arranged before the key is pressed, as it falls at the next wait for
    // input that the press leads to.
    strikeAtNextWait(ogre, 50);
    s.press("{esc}");
    ASSERT_TRUE(rogue.gameOverStarted) << "the ogre's blow killed the player";
    EXPECT_FALSE(s.gameEnded()) << "the death screen waits";
    std::vector<std::string> screen = s.screen();
    EXPECT_TRUE(lineShows(screen, 2, "You die... (press 'i' to view your inventory)")) << s.screenText();
    EXPECT_TRUE(lineShows(screen, 2, "--MORE--"));
    EXPECT_EQ(player.currentHP, 0);

    s.press("i"); // the pack, every item named for what it is
    // packItems is the head of the list and no item itself, so the walk begins at its successor.
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        EXPECT_TRUE(theItem->flags & ITEM_IDENTIFIED);
    }
    EXPECT_NE(s.screenText().find("-- press (a-z) for more info --"), std::string::npos) << s.screenText();
    s.press("{esc}"); // the inventory closes
    s.press("k"); // any other key only reminds
    EXPECT_FALSE(rogue.gameEnded);
    EXPECT_EQ(rowShowing(s.screen(), "Killed by"), -1) << "still the death screen";

    s.press(" ");
    screen = s.screen();
    EXPECT_TRUE(lineShows(screen, 17, "Killed by an ogre on depth 1 with 120 gold.")) << s.screenText();
    const size_t column = screen[17].find("Killed");
    // The line is 43 characters long, so half of the remaining width lies to its left. The
    // tolerance of one allows for rounding either way when that remainder is odd.
    EXPECT_NEAR((double) column, (SCREEN_WIDTH - strlen("Killed by an ogre on depth 1 with 120 gold.")) / 2.0, 1)
        << "centred";
    EXPECT_TRUE(lineShows(screen, 20, "Dragonslayer: Slew a dragon in single combat.")) << s.screenText();
    EXPECT_EQ(rowShowing(screen, "Pacifist"), -1);
    EXPECT_EQ(rowShowing(screen, "Mystic"), -1);

    s.press(" ");
    screen = s.screen();
    EXPECT_TRUE(lineShows(screen, 0, "-- HIGH SCORES --")) << s.screenText();
    EXPECT_TRUE(lineShows(screen, 2, "An earlier and better run."));
    EXPECT_TRUE(lineShows(screen, 3, "Killed by an ogre on depth 1 with 120 gold."));
    // Entries begin at row 2, so the second place is on row 3: 120 lies below 500 and above 50.
    EXPECT_TRUE(lineShows(screen, 3, " 2)"));
    EXPECT_TRUE(lineShows(screen, 3, "120"));
    EXPECT_TRUE(lineShows(screen, 4, "An earlier and poorer run."));
    EXPECT_EQ(rowTextColor(3), (std::vector<int16_t>{100, 100, 50})) << "the new entry is highlighted";
    EXPECT_NE(rowTextColor(2), rowTextColor(3));
    EXPECT_TRUE(lineShows(screen, 33, "Press space to continue."));

    s.press(" ");
    EXPECT_TRUE(s.messageShown("Save recording as (<esc> to cancel): "));
    // Return accepts the proposed name, "Recording", to which the extension is added.
    s.press("{ret}");
    EXPECT_TRUE(rogue.gameEnded);
    EXPECT_STREQ(currentFilePath, "Recording.quelmorec");
    EXPECT_TRUE(std::filesystem::exists("Recording.quelmorec"));
    EXPECT_FALSE(std::filesystem::exists(runningFile)) << "the running recording moved, not copied";

    // The list is read back from the file at the end, which shows that the entry was stored and
    // not just drawn.
    EXPECT_EQ(entriesInTheList(120, "Killed by an ogre on depth 1 with 120 gold."), 1);
}

TEST_F(GameEnd, StarvationEndsTheGameWithItsOwnLine) {
    Scenario s(ROOM);
    // With no food left and a single point of health, the one turn rested by the z key is enough
    // to kill.
    player.status[STATUS_NUTRITION] = 0;
    player.currentHP = 1;
    s.press("z");
    ASSERT_TRUE(rogue.gameOverStarted);
    EXPECT_TRUE(s.messageShown("You die..."));
    s.press(" ");
    EXPECT_TRUE(lineShows(s.screen(), 17, "Starved to death on depth 1.")) << s.screenText();
    s.press(" ");
    // A score of 0 is entered in an empty list, but the screen lists only positive scores.
    const std::vector<std::string> screen = s.screen();
    EXPECT_TRUE(lineShows(screen, 0, "-- HIGH SCORES --")) << s.screenText();
    EXPECT_EQ(rowShowing(screen, "Starved"), -1);
    s.press(" ");
    EXPECT_FALSE(rogue.gameEnded) << "the recording's name is asked for";
    s.press("{esc}"); // Escape keeps the proposed name
    EXPECT_TRUE(rogue.gameEnded);
    EXPECT_TRUE(std::filesystem::exists("Recording.quelmorec"));
    // Although the screen left it out, the entry with score 0 is in the file.
    EXPECT_EQ(entriesInTheList(0, "Starved to death on depth 1."), 1);
}

// The window closed at the death screen: nobody is left to read the list or
// name the recording, so the score is entered and the recording stays put.
TEST_F(GameEnd, AWindowClosedAtTheDeathScreenEntersTheScoreAndKeepsTheRecordingInPlace) {
    {
        // The inner braces matter: the scenario has to be over before the checks, because closing
        // the window is what makes the waiting death screen return and the score be entered.
        Scenario s(ROOM);
        rogue.gold = 33;
        player.status[STATUS_NUTRITION] = 0;
        player.currentHP = 1;
        s.press("z");
        ASSERT_TRUE(s.messageShown("You die..."));
    } // the scenario's end closes the window
    EXPECT_EQ(entriesInTheList(33, "Starved to death on depth 1 with 33 gold."), 1);
    EXPECT_FALSE(std::filesystem::exists("Recording.quelmorec"));
}

// Out of the dungeon with the amulet: the banner, the treasure and its total
// as the score, the feats kept by restraint as well as those earned, and the
// run's line on the list.
TEST_F(GameEnd, AVictoryShowsTheTreasureTheFeatsAndTheEscape) {
    // The player stands just right of the way up, so the single step of the h key leaves the
    // dungeon.
    Scenario s("######\n#.<@.#\n######");
    // The amulet has to be in the pack before that step, since it is what turns leaving into a
    // victory.
    addItemToPack(generateItem(AMULET, 0));
    rogue.gold = 240;
    // Companion has to be earned and is set by hand. Pacifist is not touched, because a game
    // starts with it true and a victory counts it as kept.
    rogue.featRecord[FEAT_COMPANION] = true;
    s.press("h");
    ASSERT_TRUE(rogue.gameOverStarted);
    EXPECT_TRUE(s.messageShown("You are bathed in sunlight as you throw open the heavy doors."));
    s.press(" ");
    std::vector<std::string> screen = s.screen();
    EXPECT_TRUE(lineShows(screen, 2, "Congratulations; you have escaped from the Dungeons of Doom!")) << s.screenText();
    const int goldRow = rowShowing(screen, "Gold");
    // The banner is on row 2 and the treasure must come below it. As a missing text gives -1, this
    // also fails when there is no such line.
    ASSERT_GT(goldRow, 2) << s.screenText();
    EXPECT_TRUE(lineShows(screen, goldRow, "240"));
    // The amulet is worth 35000 on top of the gold.
    const int amuletRow = rowShowing(screen, "The Birthright of Yendor");
    ASSERT_GT(amuletRow, 2) << s.screenText();
    EXPECT_TRUE(lineShows(screen, amuletRow, "35000"));
    const int totalRow = rowShowing(screen, "TOTAL:");
    ASSERT_GT(totalRow, goldRow);
    // 240 for the gold and 35000 for the amulet make 35240, which is also the score entered in the
    // list below.
    EXPECT_TRUE(lineShows(screen, totalRow, "35240")) << "the gold and the amulet's 35000";
    EXPECT_GT(rowShowing(screen, "Companion: Walked a long road beside a bonded ally."), totalRow);
    EXPECT_GT(rowShowing(screen, "Pacifist: Won without harming a creature you could see."), totalRow);
    EXPECT_EQ(rowShowing(screen, "Dragonslayer"), -1) << "not earned";
    s.press(" ");
    // The list was removed before the test, so this game takes the first place, on row 2.
    EXPECT_TRUE(lineShows(s.screen(), 2, "Escaped the Dungeons of Doom with 0 lumenstones!")) << s.screenText();
    EXPECT_TRUE(lineShows(s.screen(), 2, "35240"));
    // The space leaves the high scores, and Return accepts the proposed name of the recording.
    s.press(" {ret}");
    EXPECT_TRUE(rogue.gameEnded);
    EXPECT_EQ(entriesInTheList(35240, "Escaped the Dungeons of Doom with 0 lumenstones!"), 1);
    EXPECT_TRUE(std::filesystem::exists("Recording.quelmorec"));
}

TEST_F(GameEnd, EasyModeAsksThriceAndTaxesTheScore) {
    Scenario s(ROOM);
    s.press("&");
    EXPECT_TRUE(s.messageShown("A dark presence surrounds you, whispering promises of stolen power."));
    s.press(" ");
    EXPECT_NE(rowShowing(s.screen(), "Succumb to demonic temptation"), -1) << s.screenText();
    // Refusing must leave the mode off and the offer open, as the same key is used again below.
    s.press("n");
    EXPECT_TRUE(s.messageShown("The evil dissipates, hissing, from the air around you."));
    EXPECT_FALSE(rogue.easyMode);
    // The position is taken after the refusal, so the three bytes counted later belong to the
    // second, accepted offer alone.
    const uint16_t recordedBefore = locationInRecordingBuffer;

    s.press("&");
    s.press(" ");
    s.press("y");
    EXPECT_TRUE(s.messageShown("An ancient and terrible evil burrows into your willing flesh!"));
    // Answering yes is not enough: the mode changes only after one more acknowledgement, so a
    // check placed after the next key would miss the order.
    EXPECT_FALSE(rogue.easyMode) << "not before the third acknowledgement";
    s.press(" ");
    EXPECT_TRUE(rogue.easyMode);
    EXPECT_TRUE(s.messageShown("Wracked by spasms, your body contorts into an ALL-POWERFUL AMPERSAND!!!"));
    EXPECT_TRUE(s.messageShown("You have a feeling that you will take 20% as much damage from now on."));
    EXPECT_TRUE(s.messageShown("But great power comes at a great price -- specifically, a 90% income tax rate."));
    // The map position is converted to a window position first, as the map does not begin at the
    // window's corner.
    EXPECT_EQ(headlessCell(mapToWindowX(player.loc.x), mapToWindowY(player.loc.y)).character, '&');
    EXPECT_EQ(headlessCell(0, 0).character, '&') << "the sidebar shows the new glyph";
    // Only the accepted bargain is recorded: the & key with Shift.
    ASSERT_EQ(locationInRecordingBuffer, recordedBefore + 3);
    EXPECT_EQ(inputRecordBuffer[recordedBefore], 0);
    EXPECT_EQ(inputRecordBuffer[recordedBefore + 1], '&');
    EXPECT_EQ(inputRecordBuffer[recordedBefore + 2], RECORDED_SHIFT_BIT);

    // Once the mode is on, the key makes no new offer and asks no question; it only shows this
    // message.
    s.press("&");
    EXPECT_TRUE(s.messageShown("Alas, all hope of salvation is lost. You shed scalding tears at your plight."));

    // 155 gold in easy mode scores 15.
    rogue.gold = 155;
    player.status[STATUS_NUTRITION] = 0;
    player.currentHP = 1;
    s.press("z");
    s.press(" ");
    // The line of the run names the taxed amount, 15, and not the 155 gold that were carried.
    EXPECT_TRUE(lineShows(s.screen(), 17, "Starved to death on depth 1 with 15 gold.")) << s.screenText();
    s.press(" ");
    EXPECT_TRUE(lineShows(s.screen(), 2, "15")) << s.screenText();
    s.press(" {esc}");
    loadScoreBuffer();
    // The stored number is compared exactly, since the text "15" on the screen is also part of
    // "155". The list was empty before, so the entry is the first.
    EXPECT_EQ(scoreBuffer[0].score, 15);
}

// A game that quits is entered with its score and recorded; played back, the
// quit is shown to the viewer, and the high scores are left alone.
TEST_F(GameEnd, AQuitDuringPlaybackIsShownAndLeavesTheScoresAlone) {
    auto runJunction = [](int32_t mode, const char *keys, const char *path) {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        // currentConsole is a copy, so this replaces the pause for the run without altering
        // headlessConsole, and assigning headlessConsole again undoes it. Pauses inside a game
        // then leave the queued keys alone, and they reach the prompts they are meant for.
        currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
        std::string error;
        EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
        noMenu = false;
        // The junction takes its first task from these pending fields instead of from a menu
        // choice, so they must be set before it is called. The seed serves the new game and the
        // path the viewer.
        rogue.pendingGameMode = mode;
        rogue.pendingGameSeed = 5;
        snprintf(rogue.pendingGamePath, sizeof(rogue.pendingGamePath), "%s", path);
        mainQuelmoJunction();
    };
    // Three turns of rest, then Q to quit and y to confirm; the space and Return get past the end
    // screens and accept the proposed name. With the keys used up, the window closes and the
    // junction returns.
    runJunction(NEXT_GAME_NEW_WITH_SEED, "zzzQy {ret}", "");
    ASSERT_TRUE(std::filesystem::exists("Recording.quelmorec"));
    EXPECT_FALSE(std::filesystem::exists("LastGame.quelmosave"));
    EXPECT_EQ(entriesInTheList(0, "Quit on depth 1."), 1);
    const Bytes scores = readWholeFile(HIGH_SCORES_FILENAME);
    // The time of writing is kept besides the bytes, because a list written again with the same
    // content would pass a comparison of bytes alone.
    const auto scoresWritten = std::filesystem::last_write_time(HIGH_SCORES_FILENAME);

    resetHeadlessConsole();
    // Verification runs on the plain console, without the pause that the run above put in place.
    currentConsole = headlessConsole;
    const RecordingVerification check = verifyRecording("Recording.quelmorec");
    EXPECT_EQ(check.verdict, RECORDING_IN_SYNC) << check.problem;
    // The three turns are those of the z keys; the quit itself adds none.
    EXPECT_EQ(check.turnsReplayed, 3u);

    runJunction(NEXT_GAME_VIEW_RECORDING, " ", "Recording.quelmorec");
    bool shown = false;
    // The message is looked up in the archive because the junction has already returned and the
    // screen may show something else by now.
    for (const auto &entry : messageArchive) {
        shown = shown || strstr(entry, "(The player quit at this point.)") != nullptr;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(headlessEventsQueued(), 0u) << "the viewer acknowledged it";
    EXPECT_EQ(readWholeFile(HIGH_SCORES_FILENAME), scores);
    EXPECT_EQ(std::filesystem::last_write_time(HIGH_SCORES_FILENAME), scoresWritten);
    EXPECT_FALSE(std::filesystem::exists("Recording 2.quelmorec")) << "a playback keeps no recording";
    resetHeadlessConsole();
    // The junction was run directly on the global game state, without a Scenario around it, so the
    // state is set back to its defaults for the tests that follow.
    rogue = GameState{};
}

TEST(GameEndFeats, AGameStartsWithEachFeatAtItsInitialValue) {
    // Both records are set to the opposite of their initial values before the game starts, so the
    // loop below passes only if starting a game resets them.
    rogue.featRecord[FEAT_DRAGONSLAYER] = true;
    rogue.featRecord[FEAT_PACIFIST] = false;
    Scenario s(ROOM);
    for (int i = 0; i < FEAT_COUNT; i++) {
        EXPECT_EQ(rogue.featRecord[i], featTable[i].initialValue) << featTable[i].name;
        EXPECT_GT(strlen(featTable[i].name), 0u);
        EXPECT_GT(strlen(featTable[i].description), 0u);
    }
    // A death shows what was earned; a victory also what was kept.
    rogue.featRecord[FEAT_SPECIALIST] = true;
    // The second argument tells whether the game was won. An earned feat counts either way, while
    // Pacifist, true from the start, counts only with a victory, and no longer once it has been
    // broken.
    EXPECT_TRUE(featAchieved(FEAT_SPECIALIST, false));
    EXPECT_FALSE(featAchieved(FEAT_PACIFIST, false));
    EXPECT_TRUE(featAchieved(FEAT_PACIFIST, true));
    EXPECT_FALSE(featAchieved(FEAT_DRAGONSLAYER, true));
    rogue.featRecord[FEAT_PACIFIST] = false;
    EXPECT_FALSE(featAchieved(FEAT_PACIFIST, true));
}

TEST(GameEndDescription, EveryKindOfEndHasItsLine) {
    Scenario s(ROOM);
    const struct {
        // With `custom` false the name is put after "Killed by" with a fitting article, "a goblin"
        // but "an ogre". With `custom` true the text opens the line as it is, as in "Starved to
        // death on depth 2." A score of 0 drops the part about gold, and an amulet in the pack
        // adds its own words at the end.
        const char *killedBy;
        bool custom;
        int16_t depth;
        int32_t score;
        bool amulet;
        const char *line;
    } rows[] = {
        {"goblin", false, 3, 0, false, "Killed by a goblin on depth 3."},
        {"ogre", false, 1, 0, false, "Killed by an ogre on depth 1."},
        {"eel", false, 4, 12, false, "Killed by an eel on depth 4 with 12 gold."},
        {"Starved to death", true, 2, 0, false, "Starved to death on depth 2."},
        {"Quit", true, 9, 7, false, "Quit on depth 9 with 7 gold."},
        {"vampire bat", false, 26, 900, true, "Killed by a vampire bat on depth 26 with 900 gold, amulet in hand."},
    };
    for (const auto &row : rows) {
        // The description takes the depth from the global state and not from an argument, so each
        // row sets it first.
        rogue.depth = row.depth;
        Item *amulet = nullptr;
        if (row.amulet) {
            amulet = addItemToPack(generateItem(AMULET, 0));
        }
        char line[HIGH_SCORE_TEXT_LENGTH];
        gameOverDescription(line, sizeof(line), row.killedBy, row.custom, row.score);
        EXPECT_STREQ(line, row.line);
        if (amulet != nullptr) {
            // The item is unlinked before it is deleted; otherwise the pack would keep a pointer
            // to freed memory. Taking it out also keeps the amulet's words out of the lines made
            // later.
            removeItemFromChain(amulet, packItems);
            deleteItem(amulet);
        }
    }
    // A line too long for the list is cut, not overrun.
    const std::string longName(300, 'x');
    char line[HIGH_SCORE_TEXT_LENGTH];
    gameOverDescription(line, sizeof(line), longName.c_str(), true, 5);
    // The 300 characters are cut to the size of the buffer less one, which is left for the
    // terminator.
    EXPECT_EQ(strlen(line), sizeof(line) - 1);
    // The rows left the depth at 26 although the scenario's level is the first, so it is put back
    // before the scenario ends.
    rogue.depth = 1;

    rogue.easyMode = false;
    EXPECT_EQ(scoreOfTreasure(155), 155);
    rogue.easyMode = true;
    // A tenth remains after the tax, and fractions are dropped: 15.5 becomes 15, and 0.9 becomes
    // 0.
    EXPECT_EQ(scoreOfTreasure(155), 15);
    EXPECT_EQ(scoreOfTreasure(9), 0);
    // The mode lives in the global state, so it is switched off again and does not tax the scores
    // of later tests.
    rogue.easyMode = false;
}

} // namespace
