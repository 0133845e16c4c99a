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

// The keys a recording holds, in order, one byte each as recorded.
std::string recordedKeys(const testfiles::Bytes &file) {
    std::string keys;
    for (size_t i = RECORDING_HEADER_LENGTH; i < file.size();) {
        const uint8_t kind = file[i];
        if (kind == EVENT_KEY && i + 1 < file.size()) {
            keys += static_cast<char>(file[i + 1]);
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL) {
            i += 4;
        } else {
            i += kind == RNG_CHECK ? 2 : 1;
        }
    }
    return keys;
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
        "idcworn{ret}"           // the armour's panel, its call button, an inscription
        "iaRc"                   // the ration's panel, its relabel button: the ration and the darts swap
        "dazdcz"                 // drop the darts (now a) and the ration (now c)
        "zzzzzzzz";
    const std::string recording = playKeys(7, keys);
    ASSERT_FALSE(recording.empty());
    const testfiles::Bytes file = testfiles::readWholeFile(recording);
    ASSERT_GE(file.size(), size_t{RECORDING_HEADER_LENGTH});
    const uint32_t turns = testfiles::bigEndianAt(file, 20);
    EXPECT_GE(turns, 14u) << "four equipment changes, two drops and ten rests";
    const std::string recorded = recordedKeys(file);
    const char enter = static_cast<char>(compressKeystroke(KEY_RETURN));
    for (const std::string &command : {std::string("rbebrded"), std::string("RbzRzb"), "cbmy blade" + std::string(1, enter),
                                       "cdworn" + std::string(1, enter), std::string("Racdaz")}) {
        EXPECT_NE(recorded.find(command), std::string::npos) << command << " in " << recorded;
    }
    EXPECT_EQ(recorded.find("Raa"), std::string::npos) << "relabelling to the same letter records nothing";
    EXPECT_EQ(recorded.find('i'), std::string::npos) << "browsing records nothing";

    resetHeadlessConsole();
    currentConsole = headlessConsole;
    const RecordingVerification result = verifyRecording(recording.c_str());
    EXPECT_EQ(result.verdict, RECORDING_IN_SYNC) << result.problem;
    EXPECT_EQ(result.turnsReplayed, turns);
    std::remove(recording.c_str());
    resetHeadlessConsole();
}

} // namespace
