// The player killed in melee in a game run as the window runs one: the blow
// ends the game at once, the keys after it are never played, and the
// recording on disk holds every key that was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "platform/headless_console.h"
#include "recordings/recording.h"
#include "shell/game_state.h"
#include "shell/junction.h"
#include "support/file_bytes.h"
#include "support/pauses_between_games.h"


namespace {

// Runs one whole seeded game through mainQuelmoJunction with two hooks in place: the key reader,
// which sets an ogre beside the player before handing over a key, and the monsters' turn script,
// which makes it strike. The hooks are plain functions, so these globals carry what they did back
// to the test. Once the game returns, the test reads the recording from disk and checks its length
// and its last key.
bool ogrePlaced = false;
bool gameEndedByTheBlow = false;
uint32_t turnOfDeath = 0;

// When the game first asks for a key, an ogre steps up beside a player with one hit point left.
void placeOgreThenRead(InputEvent *returnEvent, bool textInput, bool colorsDance) {
    // While either pointer is null there is no level to put an ogre on; the key is passed on and
    // the next request tries again.
    if (!ogrePlaced && monsters != nullptr && levels != nullptr) {
        for (int dir = 0; dir < DIRECTION_COUNT && !ogrePlaced; dir++) {
            const int16_t x = static_cast<int16_t>(player.loc.x + nbDirs[dir][0]);
            const int16_t y = static_cast<int16_t>(player.loc.y + nbDirs[dir][1]);
            // The bounds test must come first, since the neighbour of a player at the edge could
            // index outside pmap.
            if (!isInMap(x, y) || cellHasTerrainFlag(x, y, T_PATH_BLOCKERS)
                || (pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER | HAS_STAIRS))) {
                continue;
            }
            Creature *ogre = new Creature{};
            std::snprintf(ogre->info.monsterName, MONSTER_NAME_LENGTH, "ogre");
            ogre->info.monsterID = MK_OGRE;
            ogre->info.maxHP = ogre->currentHP = 55;
            ogre->info.accuracy = 125;
            ogre->info.damage = {9, 9, 1};
            ogre->info.movementDuration = ogre->movementDuration = 100;
            ogre->info.attackDuration = ogre->attackDuration = 200;
            ogre->creatureState = STATE_HUNTING;
            ogre->mutationIndex = -1;
            ogre->loc = Pos{x, y};
            pmap[x][y].flags |= HAS_MONSTER;
            // Linked in just behind the list's head node, so monsters itself keeps pointing at the
            // same node.
            ogre->nextCreature = monsters->nextCreature;
            monsters->nextCreature = ogre;
            player.currentHP = 1;
            ogrePlaced = true;
        }
    }
    headlessConsole.nextKeyOrMouseEvent(returnEvent, textInput, colorsDance);
}

void ogreStrikes(Creature *monst) {
    // The turn is paid for before the early return, so the ogre's clock moves on even when the
    // game has already ended.
    monst->ticksUntilTurn = static_cast<int16_t>(monst->ticksUntilTurn + monst->attackDuration);
    if (rogue.gameEnded) {
        return;
    }
    attack(monst, &player, false);
    if (rogue.gameEnded) {
        gameEndedByTheBlow = true;
        turnOfDeath = rogue.playerTurnNumber;
    }
}

TEST(PlayerDeath, AKillingBlowEndsTheGameAndTheRecordingHoldsEveryKeyPlayed) {
    resetHeadlessConsole();
    currentConsole = headlessConsole;
    currentConsole.pauseForMilliseconds = pauseSeeingInputOnlyBetweenGames;
    // Only currentConsole's reader is replaced; placeOgreThenRead still calls headlessConsole's
    // own to fetch the queued keys.
    currentConsole.nextKeyOrMouseEvent = placeOgreThenRead;
    monstersTurnScript = ogreStrikes;
    ogrePlaced = false;
    gameEndedByTheBlow = false;
    std::string error;
    ASSERT_TRUE(queueHeadlessKeys("szzzz", &error)) << error;
    noMenu = false;
    rogue.pendingGameMode = NEXT_GAME_NEW_WITH_SEED;
    rogue.pendingGameSeed = 12;
    rogue.pendingGamePath[0] = '\0';
    mainQuelmoJunction();
    monstersTurnScript = nullptr;

    ASSERT_TRUE(ogrePlaced);
    EXPECT_TRUE(gameEndedByTheBlow) << "the blow itself ended the game";
    EXPECT_EQ(turnOfDeath, 1u) << "on the first turn";
    EXPECT_LE(player.currentHP, 0);

    const std::string recording = currentFilePath;
    const testfiles::Bytes file = testfiles::readWholeFile(recording);
    // Guards the iterator arithmetic below, which needs at least one three-byte key event after
    // the header.
    ASSERT_GE(file.size(), static_cast<size_t>(RECORDING_HEADER_LENGTH + 3));
    EXPECT_EQ(testfiles::bigEndianAt(file, 28), file.size()) << "the header counts every byte written";
    const testfiles::Bytes tail(file.end() - 3, file.end());
    EXPECT_EQ(tail, (testfiles::Bytes{0, 's', 0})) << "the search was the last key played";
    size_t rests = 0;
    // Steps by one byte, not three, so a rest is found at whatever offset it lies.
    for (size_t i = RECORDING_HEADER_LENGTH; i + 2 < file.size(); i++) {
        rests += file[i] == 0 && file[i + 1] == 'z' && file[i + 2] == 0;
    }
    EXPECT_EQ(rests, 0u) << "no key after the death was played";
    remove(recording.c_str());
    resetHeadlessConsole();
}

} // namespace
