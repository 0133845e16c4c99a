// Games that use the pack replay in sync: every pack command records its
// keys (the command, the item letters, a typed name and its carriage return)
// so that the replay asks the same questions and gets the same answers,
// while browsing the inventory and cancelled commands record nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "creatures/creature.h"
#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"
#include "support/scenario.h"

namespace recording_test {
namespace {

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

    expectReplaysInSync(recording, turns);
}

} // namespace
} // namespace recording_test
