// What the README tells of keys and files, held against what the game does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "creatures/creature.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace {

std::string readme() {
    const testfiles::Bytes bytes = testfiles::readWholeFile(std::string(QUELMO_SOURCE_DIR) + "/README.md");
    return std::string(bytes.begin(), bytes.end());
}

// The text from the heading to the next heading of the same level.
std::string section(const std::string &text, const std::string &heading) {
    const size_t start = text.find("\n## " + heading + "\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "the README has no section \"" << heading << "\"";
        return "";
    }
    const size_t end = text.find("\n## ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// `N` is Shift-n: a run down and to the right, not a new game; the README's
// table of keys must not offer it as one.
TEST(Readme, OffersNoKeyForANewGameThatRunsInstead) {
    {
        Scenario game(R"(
#######
#@....#
#.....#
#.....#
#.....#
#######)");
        const Pos start = game.find('@');
        ASSERT_TRUE(game.press("N"));
        EXPECT_FALSE(game.gameEnded());
        EXPECT_NE(rogue.pendingGameMode, NEXT_GAME_NEW);
        EXPECT_EQ(player.loc.x, start.x + 3) << "ran to the corner";
        EXPECT_EQ(player.loc.y, start.y + 3);
    }
    const std::string keys = section(readme(), "How to play");
    EXPECT_EQ(keys.find("| `N` |"), std::string::npos) << "a row of the key table gives `N` a command of its own";
    EXPECT_NE(keys.find("`N` is Shift-`n`"), std::string::npos) << keys;
}

// The README's section on quelmo-batch names the file play records into.
TEST(Readme, NamesTheRecordingThatPlayLeavesBehind) {
    const std::string &batch = batchProgramPath();
    ASSERT_EQ(access(batch.c_str(), X_OK), 0) << "quelmo-batch is not built: " << batch;
    const std::filesystem::path directory = std::filesystem::current_path() / "readme-play";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    ASSERT_EQ(runProgram(batch, "play --seed 5 --keys z", {.directory = directory.string()}).exitCode, 0);

    const std::string text = section(readme(), "quelmo-batch");
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(directory)) {
        files++;
        const std::string name = entry.path().filename().string();
        EXPECT_NE(text.find("`" + name + "`"), std::string::npos) << "the section does not name " << name;
    }
    EXPECT_EQ(files, 1) << "one recording, nothing else";
}

} // namespace
