// Games full of blows and explosions, played live on the headless console
// (every flare animated, every hit flashed) and replayed without drawing:
// the screen effects read only the cosmetic stream, so the replay stays in
// sync to the last turn. The explosions are set off by a monster-turn script
// that both the live game and the replay run: after a monster near the
// player has taken its turn, every fifth turn, it explodes where it stands.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/dungeon_feature_ids.h"
#include "dungeon/features.h"
#include "platform/headless_console.h"
#include "recording_support.h"
#include "recordings/playback.h"
#include "shell/files.h"
#include "shell/game_state.h"

namespace {

uint32_t lastExplosionTurn = 0;
int explosionsSetOff = 0;
int explosionsInView = 0;

bool stillOnTheLevel(const Creature *monst) {
    for (const Creature *other = firstMonster(); other != nullptr; other = other->nextCreature) {
        if (other == monst) {
            return true;
        }
    }
    return false;
}

void explodeBesideThePlayer(Creature *monst);

// The monster's own turn (the script stands in for it), then the explosion.
void explodeBesideThePlayer(Creature *monst) {
    monstersTurnScript = nullptr;
    monstersTurn(monst);
    monstersTurnScript = explodeBesideThePlayer;
    const uint32_t turn = rogue.playerTurnNumber;
    if (rogue.gameEnded || turn == 0 || turn % 5 != 0 || turn == lastExplosionTurn || !stillOnTheLevel(monst)
        || kingMoveDistance(monst->loc, player.loc) > 7) {
        return;
    }
    lastExplosionTurn = turn;
    explosionsSetOff++;
    if (pmap[monst->loc.x][monst->loc.y].flags & VISIBLE) {
        explosionsInView++;
    }
    spawnDungeonFeature(monst->loc.x, monst->loc.y, DF_BLOAT_EXPLOSION, true, false);
}

std::string randomKeys(uint32_t seed, int count) {
    static const char *const keys[] = {"h", "j", "k", "l", "y", "u", "b", "n", "z", "s", "x", " ", " ", ">"};
    return recording_test::randomKeysFrom(keys, seed, count);
}

TEST(RecordingExplosions, GamesWithHitsAndExplosionsReplayInSync) {
    int gamesWithExplosionsInView = 0;
    for (uint32_t seed = 1; seed <= 6; seed++) {
        recording_test::useInstantHeadlessConsole();
        std::string error;
        ASSERT_TRUE(queueHeadlessKeys(randomKeys(seed * 104729, 400), &error)) << error;

        lastExplosionTurn = 0;
        explosionsSetOff = 0;
        explosionsInView = 0;
        monstersTurnScript = explodeBesideThePlayer;
        ::testing::internal::CaptureStdout();
        const std::string recording = recording_test::playQueuedInput(seed);
        ::testing::internal::GetCapturedStdout();
        const int setOffLive = explosionsSetOff;
        if (explosionsInView > 0) {
            gamesWithExplosionsInView++;
        }

        // The replay runs the same script and must meet the same monsters.
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        lastExplosionTurn = 0;
        explosionsSetOff = 0;
        ::testing::internal::CaptureStdout();
        const RecordingVerification result = verifyRecording(recording.c_str());
        ::testing::internal::GetCapturedStdout();
        monstersTurnScript = nullptr;
        EXPECT_EQ(result.verdict, RECORDING_IN_SYNC)
            << "seed " << seed << ": " << result.problem << " at turn " << result.divergence.turn;
        EXPECT_EQ(explosionsSetOff, setOffLive) << "seed " << seed;
        remove(recording.c_str());
    }
    resetHeadlessConsole();
    EXPECT_GT(gamesWithExplosionsInView, 0) << "no explosion went off where the player could see it";
}

} // namespace
