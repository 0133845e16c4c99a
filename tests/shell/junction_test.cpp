// The game-mode junction on the headless console: the screen it starts from,
// the file a new game records into, files that do not exist, the seed prompt
// and the daily seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "shell/launch_options.h"

namespace {

// Drives mainQuelmoJunction on the headless console: a test puts its request into
// rogue.pendingGameMode and the fields beside it, queues the keys, runs the junction and then
// checks the globals it leaves. Keys must be queued before the call, since it returns only once
// the game is to quit. Many tests queue no key for quitting and rely on the junction ending by
// itself when input runs out. The remaining tests call the seed functions directly. Started games
// record into files in the working directory, which the tests remove.
class Junction : public ::testing::Test {
  protected:
    void SetUp() override {
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        noMenu = false;
        previousGameSeed = 0;
        // The request fields, the seed and the path are globals that outlive a test, so leftovers
        // from one would steer the next.
        rogue.pendingGameMode = NEXT_GAME_NONE;
        rogue.pendingGamePath[0] = '\0';
        rogue.pendingGameSeed = 0;
        rogue.gameEnded = false;
        rogue.isPlayback = false;
        currentFilePath[0] = '\0';
    }
    void TearDown() override {
        resetHeadlessConsole();
        noMenu = false;
    }
    // The title menu's own key for quitting, for when the junction gets there.
    static void quitAtTheTitle() {
        std::string error;
        // ASSERT_TRUE returns from this helper alone, so the helper must return void, and the
        // calling test carries on after a failure here.
        ASSERT_TRUE(queueHeadlessKeys("q", &error)) << error;
    }
};

TEST_F(Junction, StartsFromABlankBlackScreen) {
    for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
        for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
            // Fills the screen with visible, coloured cells first; on a freshly reset console the
            // check below could pass without any clearing.
            headlessConsole.plotChar('#', i, j, 100, 100, 100, 50, 50, 50);
        }
    }
    rogue.pendingGameMode = NEXT_GAME_QUIT;
    mainQuelmoJunction();
    for (int16_t i = 0; i < SCREEN_WIDTH; i++) {
        for (int16_t j = 0; j < SCREEN_HEIGHT; j++) {
            const HeadlessCell &cell = headlessCell(i, j);
            ASSERT_EQ(cell.character, ' ') << i << "," << j;
            for (int k = 0; k < 3; k++) {
                ASSERT_EQ(cell.foreColor[k], 0);
                ASSERT_EQ(cell.backColor[k], 0);
            }
        }
    }
    EXPECT_EQ(headlessWindowClosings(), 0); // quitting asked for no input
}

TEST_F(Junction, RogueMainForgetsThePreviousSeed) {
    previousGameSeed = 77;
    rogue.pendingGameMode = NEXT_GAME_QUIT;
    // Goes through the console's loop and not straight to the junction, because the previous seed
    // is reset on that outer path.
    headlessConsole.gameLoop(); // runs rogueMain
    EXPECT_EQ(previousGameSeed, 0u);
}

TEST_F(Junction, MissingSavedGameIsSkipped) {
    strcpy(rogue.pendingGamePath, "missing.quelmosave");
    // A marker value: the missing file must be noticed before the current path is replaced or
    // playback begins.
    strcpy(currentFilePath, "untouched");
    rogue.pendingGameMode = NEXT_GAME_OPEN_SAVED;
    quitAtTheTitle();
    mainQuelmoJunction(); // then the title menu, which quits
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_STREQ(rogue.pendingGamePath, "");
    EXPECT_STREQ(currentFilePath, "untouched");
    EXPECT_FALSE(rogue.isPlayback);
}

TEST_F(Junction, MissingRecordingIsSkipped) {
    strcpy(rogue.pendingGamePath, "missing.quelmorec");
    strcpy(currentFilePath, "untouched");
    rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
    quitAtTheTitle();
    mainQuelmoJunction();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_STREQ(rogue.pendingGamePath, "");
    EXPECT_STREQ(currentFilePath, "untouched");
    EXPECT_FALSE(rogue.isPlayback);
}

TEST_F(Junction, UnusableRecordingReturnsToTheMenu) {
    FILE *junk = fopen("junk.quelmorec", "wb");
    ASSERT_NE(junk, nullptr);
    fputs("this is not a recording of any game at all", junk);
    fclose(junk);
    rogue.pendingGameMode = NEXT_GAME_VIEW_RECORDING;
    strcpy(rogue.pendingGamePath, "junk.quelmorec");
    mainQuelmoJunction();
    // Unlike a missing file, one that exists gets as far as becoming the current file, and the
    // annotation name is derived from it by exchanging the extension. The playback flags must
    // still be clear after the failure.
    EXPECT_STREQ(currentFilePath, "junk.quelmorec");
    EXPECT_STREQ(annotationPathname, "junk.txt");
    EXPECT_FALSE(rogue.isPlayback);
    EXPECT_FALSE(rogue.playbackOutOfSync);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    remove("junk.quelmorec");
}

TEST_F(Junction, NewGameRecordsIntoTheFirstFreeLastGame) {
    // An empty file is enough to occupy the first name, so the game moves on to "LastGame 2". The
    // leftover pending path must be cleared and must not influence the choice.
    FILE *taken = fopen("LastGame.quelmosave", "wb");
    ASSERT_NE(taken, nullptr);
    fclose(taken);
    strcpy(rogue.pendingGamePath, "left over.quelmosave");
    rogue.pendingGameMode = NEXT_GAME_NEW;
    mainQuelmoJunction();
    EXPECT_STREQ(currentFilePath, "LastGame 2.quelmosave");
    EXPECT_STREQ(rogue.pendingGamePath, "");
    remove("LastGame.quelmosave");
    remove("LastGame 2.quelmosave");
}

TEST_F(Junction, TypedSeedStartsThatGame) {
    std::string error;
    // 4294967296 is 2^32, one more than 32 bits can hold, so the typed seed is clamped to
    // 4294967295 and does not wrap to 0.
    ASSERT_TRUE(queueHeadlessKeys("4294967296{ret}", &error)) << error;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    mainQuelmoJunction();
    EXPECT_EQ(previousGameSeed, 4294967295u);
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    remove("LastGame.quelmosave");
}

TEST_F(Junction, SeedFromTheCommandLineStartsThatGame) {
    const std::vector<std::vector<const char *>> lines = {{"quelmo", "-n", "-s", "7"},
                                                          {"quelmo", "-s", "7", "-n"}};
    for (const std::vector<const char *> &line : lines) {
        // Called again by hand for each command line, since the first game leaves its mode, seed
        // and console state behind.
        SetUp();
        int exitCode = 0;
        ASSERT_TRUE(parseLaunchArguments((int) line.size(), line.data(), headlessConsole, &exitCode));
        mainQuelmoJunction();
        EXPECT_EQ(previousGameSeed, 7u) << line[1];
        remove("LastGame.quelmosave");
    }
}

TEST_F(Junction, DailyGameUsesTheDateSeed) {
    rogue.pendingGameMode = NEXT_GAME_DAILY;
    // The day may change while the junction runs, so the seed is taken before and after and either
    // one is accepted.
    const uint32_t before = dailySeedForToday();
    mainQuelmoJunction();
    const uint32_t after = dailySeedForToday();
    EXPECT_TRUE(previousGameSeed == before || previousGameSeed == after) << previousGameSeed;
    remove("LastGame.quelmosave");
}

TEST_F(Junction, WithoutTheMenuANewGameStartsWhenInputIsAwaited) {
    noMenu = true;
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("x", &error)) << error;
    rogue.pendingGameMode = NEXT_GAME_NONE;
    mainQuelmoJunction();
    // SetUp left this path empty, so the name shows that a game began although none had been
    // requested.
    EXPECT_STREQ(currentFilePath, "LastGame.quelmosave"); // a game was started
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    remove("LastGame.quelmosave");
}

struct TypedSeed {
    const char *entry;
    uint32_t seed;
};

// googletest finds this by argument-dependent lookup and prints the typed text for a case instead
// of the struct's raw bytes.
void PrintTo(const TypedSeed &c, std::ostream *os) { *os << c.entry; }

class JunctionTypedSeeds : public ::testing::TestWithParam<TypedSeed> {};

TEST_P(JunctionTypedSeeds, AreClampedTo32Bits) {
    EXPECT_EQ(seedFromTypedEntry(GetParam().entry), GetParam().seed);
}

// Values above 4294967295 end at that limit, however many digits they have, while the limit itself
// and the number below it pass unchanged. Leading zeros do not count: "0000000042" is 42.
INSTANTIATE_TEST_SUITE_P(Entries, JunctionTypedSeeds, ::testing::Values(
    TypedSeed{"12345678901", 4294967295u},
    TypedSeed{"99999999999999999999", 4294967295u},
    TypedSeed{"4294967296", 4294967295u},
    TypedSeed{"5000000000", 4294967295u},
    TypedSeed{"4294967295", 4294967295u},
    TypedSeed{"4294967294", 4294967294u},
    TypedSeed{"0000000042", 42},
    TypedSeed{"1", 1},
    TypedSeed{"0", 0}));

TEST_F(Junction, SeedPromptReadsTheTypedSeed) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("4294967296{ret}", &error)) << error;
    uint32_t seed = 0;
    EXPECT_TRUE(promptForSeed(&seed));
    EXPECT_EQ(seed, 4294967295u);
}

TEST_F(Junction, SeedPromptOffersThePreviousSeed) {
    previousGameSeed = 1234;
    std::string error;
    // Enter alone accepts the offered 1234, with no digit typed.
    ASSERT_TRUE(queueHeadlessKeys("{enter}", &error)) << error;
    uint32_t seed = 0;
    EXPECT_TRUE(promptForSeed(&seed));
    EXPECT_EQ(seed, 1234u);
}

TEST_F(Junction, SeedPromptLeftEmptyOrCancelledChoosesNothing) {
    for (const char *keys : {"{ret}", "12{esc}", "{del}{ret}"}) {
        // Drops keys an earlier round may have left unread, which would otherwise answer this
        // prompt.
        resetHeadlessConsole();
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(keys, &error)) << error;
        // 99 is a marker: when the prompt returns false it must not have written to the seed.
        // SetUp cleared the previous seed, so there is none to offer.
        uint32_t seed = 99;
        EXPECT_FALSE(promptForSeed(&seed)) << keys;
        EXPECT_EQ(seed, 99u) << keys;
    }
}

TEST_F(Junction, CancelledSeedPromptReturnsToTheTitleMenu) {
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("{esc}", &error)) << error;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    mainQuelmoJunction();
    EXPECT_EQ(rogue.pendingGameMode, NEXT_GAME_QUIT);
    EXPECT_GE(headlessWindowClosings(), 1); // the title menu waited after the cancel
    EXPECT_EQ(previousGameSeed, 0u);        // no game was started
}

TEST(JunctionDailySeed, MixesTheDateIntoOneNumber) {
    // Month counts 1000 and day 100, so different dates can share a seed: January 31 adds 1000 +
    // 3100 and February 21 adds 2000 + 2100, both 4100.
    EXPECT_EQ(dailySeed(2026, 1, 31), dailySeed(2026, 2, 21));
    EXPECT_EQ(dailySeed(2026, 12, 31), 20260000u + 12000u + 3100u);
    EXPECT_EQ(dailySeed(2027, 1, 1), 20271100u);
}

TEST(JunctionDailySeed, UsesTheLocalDate) {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, hence the two corrections.
    const uint32_t expected = dailySeed(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const uint32_t seed = dailySeedForToday();
    const time_t later = time(nullptr);
    localtime_r(&later, &local);
    const uint32_t expectedLater = dailySeed(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    EXPECT_TRUE(seed == expected || seed == expectedLater) << seed; // the run may cross midnight
}

} // namespace
