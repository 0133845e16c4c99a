// Games that use the pack replay in sync: every pack command records its
// keys (the command, the item letters, a typed name and its carriage return)
// so that the replay asks the same questions and gets the same answers,
// while browsing the inventory and cancelled commands record nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "creatures/creature.h"
#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "support/file_bytes.h"
#include "support/scenario.h"

namespace {

// A new game of the seed played in process with the keys until they run out
// and the window closes; the path of its recording.
std::string playKeys(uint32_t seed, const char *keys) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = [](int16_t) { return false; };
    std::string error;
    EXPECT_TRUE(queueHeadlessKeys(keys, &error)) << error;
    noMenu = false;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    rogue.pendingGameSeed = seed;
    rogue.pendingGamePath[0] = '\0';
    mainQuelmoJunction();
    return currentFilePath;
}

TEST(RecordingPack, PackCommandsReplayInSync) {
    const MonstersOnlyWait harmlessMonsters;
    const char *keys =
        "i{esc}"                 // browsing records nothing
        "i{S-a}j{esc}{esc}"      // nor do the panels
        "e{esc}d{esc}c{esc}"     // nor cancelled prompts
        "rbebrded"               // unequip and equip the dagger and the armour
        "RbzRzbRaa"              // relabel there and back, and to itself
        "cbmy blade{ret}"        // inscribe the dagger
        "cbabc{esc}"             // a cancelled inscription
        "e{S-b}{esc}{esc}"       // a panel from a prompt
        "dczdaz"                 // drop the darts and the ration
        "zzzzzzzz";
    const std::string recording = playKeys(7, keys);
    ASSERT_FALSE(recording.empty());
    const testfiles::Bytes file = testfiles::readWholeFile(recording);
    ASSERT_GE(file.size(), size_t{RECORDING_HEADER_LENGTH});
    const uint32_t turns = testfiles::bigEndianAt(file, 20);
    EXPECT_GE(turns, 14u) << "four equipment changes, two drops and ten rests";

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(recording.c_str());
    EXPECT_EQ(result.verdict, RECORDING_IN_SYNC) << result.problem;
    EXPECT_EQ(result.turnsReplayed, turns);
    std::remove(recording.c_str());
    resetHeadlessConsole();
}

} // namespace
