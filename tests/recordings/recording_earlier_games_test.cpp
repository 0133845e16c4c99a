// Games recorded by earlier builds (tests/recordings/earlier-games: the keys
// of seed-N.keys, random movement, rest, search, explore, stair and
// acknowledging keys, played on seed N by `quelmo-batch play`) must still
// replay in sync: a change that alters what a game draws shows here. Such a
// change needs its reason; when it has one, scripts/record-earlier-games
// records the games again with the new build.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "shell/game_state.h"

namespace {

TEST(RecordingEarlierGames, EveryOneReplaysInSyncToItsEnd) {
    const std::filesystem::path folder =
        std::filesystem::path(QUELMO_SOURCE_DIR) / "tests" / "recordings" / "earlier-games";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int games = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".quelmosave") {
            continue;
        }
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        const RecordingVerification result = verifyRecording(entry.path().c_str());
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(result.verdict, RECORDING_IN_SYNC)
            << name << " diverges at turn " << result.divergence.turn << ": " << result.problem;
        EXPECT_EQ(result.turnsReplayed, result.header.turns) << name;
        // Monsters hunt the unarmed player of random keys, who dies within
        // some 150 to 250 turns: that is as long as these games get.
        EXPECT_GT(result.turnsReplayed, 100u) << name << " is too short to tell much";
        games++;
    }
    EXPECT_EQ(games, 3) << "a recording is missing from " << folder;
    memset(static_cast<void *>(&rogue), 0, sizeof(rogue));
    resetHeadlessConsole();
}

} // namespace
