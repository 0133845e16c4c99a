// A bolt in a running game: the player's own flame turned back by a creature
// that always reflects kills the player, and the game ends naming it.
#include <gtest/gtest.h>

#include <string>

#include "creatures/creature.h"
#include "data/bolt_catalog.h"
#include "items/bolts.h"
#include "platform/console.h"
#include "shell/game_state.h"
#include "support/scenario.h"
#include "support/scenario_monsters.h"

namespace {

constexpr char ROOM[] = R"(
#########
#.......#
#...@...#
#.......#
#########)";

void (*readEvent)(InputEvent *, bool, bool) = nullptr;
bool zapPending = false;
Pos zapTarget = {-1, -1};

// The player fires a flame the next time the game waits, inside the game's own thread.
void zapThenRead(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    if (zapPending) {
        zapPending = false;
        const int16_t stream = rogue.currentRNG; // a wait runs on the cosmetic stream; the bolt is game
        rogue.currentRNG = RNG_SUBSTANTIVE;
        BoltType theBolt = boltCatalog[BOLT_FIRE];
        zap(player.loc, zapTarget, &theBolt, false);
        rogue.currentRNG = stream;
    }
    readEvent(returnEvent, textInput, colorsDance);
}

struct ZapAtNextWait {
    explicit ZapAtNextWait(Pos target) {
        zapTarget = target;
        zapPending = true;
        readEvent = currentConsole.nextKeyOrMouseEvent;
        currentConsole.nextKeyOrMouseEvent = zapThenRead;
    }
    ~ZapAtNextWait() {
        zapPending = false;
        if (currentConsole.nextKeyOrMouseEvent == zapThenRead) {
            currentConsole.nextKeyOrMouseEvent = readEvent;
        }
    }
    ZapAtNextWait(const ZapAtNextWait &) = delete;
    ZapAtNextWait &operator=(const ZapAtNextWait &) = delete;
};

TEST(ReflectedBolt, ThePlayersOwnFlameTurnedBackEndsTheGameNamingIt) {
    Scenario s(ROOM);
    const Pos mirrorAt = {static_cast<int16_t>(player.loc.x + 2), player.loc.y};
    Creature *mirror = placeMonster(MK_GOBLIN, mirrorAt, STATE_SLEEPING);
    mirror->info.flags |= BEHAVIOR_REFLECTS_SPELLS | BEHAVIOR_ALWAYS_USES_ABILITY;
    player.currentHP = 1;
    ZapAtNextWait flame(mirrorAt);

    s.press("{esc}");
    ASSERT_TRUE(rogue.gameOverStarted) << "the flame came back over the player";
    EXPECT_EQ(mirror->currentHP, mirror->info.maxHP) << "the goblin only turned it";
    EXPECT_TRUE(s.messageShown("deflects the flame")) << s.screenText();
    s.press(" ");
    EXPECT_NE(s.screenText().find("Killed by a reflected flame on depth 1"), std::string::npos) << s.screenText();
}

} // namespace
