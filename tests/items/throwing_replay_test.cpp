// A game with throws replays in sync: each throw records its key, the item's
// letter and the target as a Control-click on the map, so the replay asks
// nothing and flies the same object to the same cell; cancelled aims record
// nothing at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless_console.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "recordings/recording_support.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"
#include "support/scenario.h"
#include "ui/display_buffer.h"

namespace {

struct RecordedEvent {
    uint8_t kind;
    uint8_t a; // the key, or the window column
    uint8_t b; // the modifiers of a key, or the window row
    uint8_t c; // the modifiers of a click
};

std::vector<RecordedEvent> recordedEvents(const testfiles::Bytes &file) {
    std::vector<RecordedEvent> events;
    for (size_t i = RECORDING_HEADER_LENGTH; i < file.size();) {
        const uint8_t kind = file[i];
        if (kind == EVENT_KEY && i + 2 < file.size()) {
            events.push_back({kind, file[i + 1], file[i + 2], 0});
            i += 3;
        } else if (kind >= EVENT_MOUSE_UP && kind <= EVENT_MOUSE_ENTERED_CELL && i + 3 < file.size()) {
            events.push_back({kind, file[i + 1], file[i + 2], file[i + 3]});
            i += 4;
        } else {
            i += kind == RNG_CHECK ? 2 : 1;
        }
    }
    return events;
}

TEST(ThrowingReplay, ThrowsReplayInSync) {
    const MonstersOnlyWait harmlessMonsters;
    // The kit: a ration (a), the dagger (b), darts (c), the armour (d).
    const char *keys =
        "tc{esc}"        // an aim given up records nothing
        "t{esc}"         // nor a question left unanswered
        "tcllll{ret}"    // darts along the corridor or into the wall
        "zz"
        "taLj{ret}"      // the ration, farther off
        "tcjj{tab}{ret}" // darts again, Tab first
        "tbykkh{ret}"    // the dagger, after the question
        "zzzz";
    const std::string recording = recording_test::playKeys(7, keys);
    ASSERT_FALSE(recording.empty());
    const testfiles::Bytes file = testfiles::readWholeFile(recording);
    ASSERT_GE(file.size(), size_t{RECORDING_HEADER_LENGTH});
    const uint32_t turns = testfiles::bigEndianAt(file, 20);

    // Every throw that went ahead is 't', the letter and a Control-click on the map.
    const std::vector<RecordedEvent> events = recordedEvents(file);
    int throws = 0;
    for (size_t i = 0; i < events.size(); i++) {
        if (events[i].kind != EVENT_KEY || events[i].a != 't') {
            continue;
        }
        ASSERT_LT(i + 2, events.size());
        EXPECT_EQ(events[i + 1].kind, EVENT_KEY);
        const RecordedEvent &click = events[i + 2];
        EXPECT_EQ(click.kind, EVENT_MOUSE_UP) << "the target follows the letter";
        EXPECT_TRUE(click.c & RECORDED_CONTROL_BIT);
        EXPECT_GE(click.a, MAP_LEFT);
        EXPECT_GE(click.b, MAP_TOP);
        EXPECT_LT(click.b, MAP_TOP + MAP_HEIGHT);
        throws++;
    }
    EXPECT_GE(throws, 3) << "the darts twice and the ration at least (the dagger may find its own cell)";
    EXPECT_LE(throws, 4);
    EXPECT_GE(turns, static_cast<uint32_t>(throws + 6));

    recording_test::expectReplaysInSync(recording, turns);
}

} // namespace
