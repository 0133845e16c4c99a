// Games that use items replay in sync: each use records the apply key and
// the item's letter, and a scroll's question its answer, in the order the
// questions are asked; a yes to a question, declined and refused uses record
// nothing. Games of a few seeds explore their first depth (picking up what
// they find) and then use everything in the pack, answering every question;
// each recording must replay to the same turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/item_naming.h"
#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "support/file_bytes.h"
#include "support/scenario.h"

namespace recording_test {
namespace {

// Each explore is proposed by one x and confirmed by the next.
const std::string EXPLORING = [] {
    std::string keys;
    for (int i = 0; i < 40; i++) {
        keys += "xx ";
    }
    return keys;
}();

Item *firstPackItemWith(uint32_t flag) {
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (theItem->flags & flag) {
            return theItem;
        }
    }
    return nullptr;
}

// One use: the keys to press (the item, the answers to its questions, an
// acknowledgement) and the keys it must record (the item and the letters
// chosen; a yes to a question is never recorded, the replay is not asked).
struct Use {
    std::string pressed;
    std::string recorded;
};

Use useOf(const Item *theItem) {
    Use use;
    use.pressed = std::string("a") + theItem->inventoryLetter;
    use.recorded = use.pressed;
    const ItemKind *kind = itemKindOf(theItem);
    if ((theItem->category & (POTION | SCROLL)) && magicCharDiscoverySuffix(theItem->category, theItem->kind) == -1
        && (kind->identified || (theItem->flags & ITEM_MAGIC_DETECTED))) {
        use.pressed += "y"; // really
    }
    if (theItem->category & FOOD) {
        use.pressed += "y"; // not hungry yet: eat anyway
    }
    if ((theItem->category & SCROLL) && theItem->kind == SCROLL_ENCHANTING) {
        use.pressed += std::string(" ") + rogue.armor->inventoryLetter;
        use.recorded += rogue.armor->inventoryLetter;
    }
    if ((theItem->category & SCROLL) && theItem->kind == SCROLL_IDENTIFY) {
        use.pressed += " ";
        const Item *unknown = firstPackItemWith(ITEM_CAN_BE_IDENTIFIED);
        if (unknown == theItem && !scrollTable[SCROLL_IDENTIFY].identified) {
            unknown = nullptr; // it will know itself before it asks
            for (const Item *other = packItems->next; other != nullptr; other = other->next) {
                if (other != theItem && (other->flags & ITEM_CAN_BE_IDENTIFIED) && unknown == nullptr) {
                    unknown = other;
                }
            }
        }
        if (unknown != nullptr) {
            use.pressed += unknown->inventoryLetter;
            use.recorded += unknown->inventoryLetter;
        }
    }
    if (theItem->category & (STAFF | WAND)) {
        use.pressed += "{esc}"; // no target: nothing used, nothing recorded
        use.recorded.clear();
    }
    use.pressed += " "; // whatever must be acknowledged
    return use;
}

// What the player would rather not drink with no help at hand.
bool deadly(const Item *theItem) {
    return (theItem->category & POTION)
           && (theItem->kind == POTION_INCINERATION || theItem->kind == POTION_CAUSTIC_GAS
               || theItem->kind == POTION_CREEPING_DEATH);
}

// Plays the seed's game twice: first to learn what the pack holds once
// explored and so which keys use it, then from those keys alone, whose
// recording must replay in sync. Counts the uses and the answered questions.
void useEverythingAndReplay(uint32_t seed, int *usesOut, int *answersOut) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string keys = EXPLORING;
    std::string expected; // the apply keys and answers the game must record, in order
    int uses = 0;
    int answers = 0;
    {
        Scenario s(GeneratedGame{seed});
        for (size_t i = 0; i + 2 < EXPLORING.size(); i += 3) {
            ASSERT_TRUE(s.press(EXPLORING.substr(i, 3).c_str())); // one at a time: each runs to its end
        }
        // Use the pack from its end, so that used-up items leave the letters
        // still to come unchanged; staffs and wands are tried once.
        std::vector<const Item *> tried;
        for (int round = 0; round < 20 && !s.gameEnded() && player.currentHP > 0; round++) {
            Item *next = nullptr;
            for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
                const bool ready = !((theItem->category & CHARM) && theItem->charges > 0);
                const bool triedAlready = std::find(tried.begin(), tried.end(), theItem) != tried.end();
                if ((theItem->category & (FOOD | POTION | SCROLL | STAFF | WAND | CHARM)) && ready && !triedAlready
                    && !deadly(theItem)) {
                    next = theItem;
                }
            }
            if (next == nullptr) {
                break;
            }
            if (next->category & (STAFF | WAND | FOOD)) {
                tried.push_back(next);
            }
            const Use use = useOf(next);
            keys += use.pressed;
            expected += use.recorded;
            uses += !use.recorded.empty();
            answers += static_cast<int>(use.recorded.size()) > 2;
            ASSERT_TRUE(s.press(use.pressed.c_str()));
        }
    }
    *usesOut += uses;
    *answersOut += answers;
    keys += "zzzz";

    const std::string recording = playKeys(seed, keys);
    ASSERT_FALSE(recording.empty());
    const testfiles::Bytes file = testfiles::readWholeFile(recording);
    ASSERT_GE(file.size(), size_t{RECORDING_HEADER_LENGTH});
    const uint32_t turns = testfiles::bigEndianAt(file, 20);
    EXPECT_GT(turns, 100u) << "the replayed game explored as the first did";
    const std::string recorded = recordedKeys(file);
    const std::string tail = recorded.substr(recorded.size() - std::min(recorded.size(), expected.size() + 4));
    EXPECT_EQ(tail, expected + "zzzz") << "every use and answer, in order, and nothing for the refusals";

    expectReplaysInSync(recording, turns, "keys: " + keys + "\n");
}

TEST(RecordingItems, GamesThatUseTheirItemsReplayInSync) {
    const MonstersOnlyWait harmlessMonsters;
    int uses = 0;
    int answers = 0;
    for (uint32_t seed : {1u, 4u, 6u, 9u, 11u}) {
        useEverythingAndReplay(seed, &uses, &answers);
    }
    EXPECT_GE(uses, 25) << "the seeds' first depths give plenty to use";
    EXPECT_GE(answers, 4) << "among them scrolls that ask which item";
}

} // namespace
} // namespace recording_test
