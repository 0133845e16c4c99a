// Allies of every kind a generated level holds, living three hundred turns
// beside the player among the rest of the level's monsters: through their
// fights, flights, spells, corpses and deaths the level stays consistent
// (one creature to a cell, every presence flag where its creature stands,
// nobody inside a wall it cannot live in) and every ally still stands with
// the player, on the depths it followed the player down to.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "actions/player_moves.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "shell/game_state.h"
#include "support/depths.h"
#include "support/scenario.h"

namespace {

// A machine may set its monster in its own terrain (a sentinel in a
// statue); such a monster may stay there, on the cell it was set in.
std::map<const Creature *, std::pair<int16_t, int16_t>> setInTheirMachinesTerrain() {
    std::map<const Creature *, std::pair<int16_t, int16_t>> homes;
    for (const Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (monst->machineHome != 0 && cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT)) {
            homes[monst] = {monst->loc.x, monst->loc.y};
        }
    }
    return homes;
}

// What is wrong with the level's creatures, or "" when nothing is.
std::string inconsistency(const std::map<const Creature *, std::pair<int16_t, int16_t>> &setInTerrain) {
    std::set<std::pair<int16_t, int16_t>> taken = {{player.loc.x, player.loc.y}};
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        const Pos at = monst->loc;
        const std::string who = std::string(monst->info.monsterName) + " at " + std::to_string(at.x) + ", "
            + std::to_string(at.y);
        if (!isInMap(at.x, at.y)) {
            return who + " is off the map";
        }
        if (!taken.insert({at.x, at.y}).second) {
            return who + " shares its cell";
        }
        if (!(pmap[at.x][at.y].flags & HAS_MONSTER)) {
            return who + " stands where no monster is marked";
        }
        // Monsters walk through secret doors (only a seen one gives the door away).
        const auto home = setInTerrain.find(monst);
        const bool whereItsMachineSetIt =
            home != setInTerrain.end() && home->second == std::pair<int16_t, int16_t>{at.x, at.y};
        if (cellHasTerrainFlag(at.x, at.y, T_BLOCKS_MOVEMENT) && !cellHasTMFlag(at.x, at.y, TM_SECRET)
            && !(monst->info.flags & BEHAVIOR_LIVES_IN_WALLS) && !(monst->bookkeepingFlags & BK_CAPTIVE)
            && !whereItsMachineSetIt) {
            return who + " stands inside a wall";
        }
        if (monst->bookkeepingFlags & BK_IS_DYING) {
            return who + " is dead but still on the level";
        }
    }
    return "";
}

int alliesOnLevel() {
    int count = 0;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        count += monst->creatureState == STATE_ALLY;
    }
    return count;
}

// Every other monster of the level (and every captive) joins the player;
// each is kept with its name, because a won-over creature that dies is freed
// at the end of its turn and a monster born later may take its record.
std::map<Creature *, std::string> winOverHalfTheLevel() {
    std::map<Creature *, std::string> wonOver;
    bool join = true;
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (join || (monst->bookkeepingFlags & BK_CAPTIVE)) {
            becomeAllyWith(monst);
            monst->newPowerCount = 1; // ready to learn from what they kill
            wonOver[monst] = monst->info.monsterName;
        }
        join = !join;
    }
    return wonOver;
}

TEST(AlliesOnGeneratedLevels, AlliesOfEveryKindLiveBesideThePlayerAndTheLevelStaysConsistent) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Scenario game(GeneratedGame{seed});
        for (int16_t depth : {3, 9, 17}) {
            SCOPED_TRACE("depth " + std::to_string(depth));
            testdepths::goToDepth(depth);
            player.info.maxHP = player.currentHP = 30000; // the player outlives the fighting
            const auto setInTerrain = setInTheirMachinesTerrain();
            const std::map<Creature *, std::string> wonOver = winOverHalfTheLevel();
            ASSERT_GT(alliesOnLevel(), 0);
            ASSERT_EQ(inconsistency(setInTerrain), "") << "at the start";
            const uint32_t start = rogue.playerTurnNumber;
            while (rogue.playerTurnNumber - start < 300 && !game.gameEnded()) {
                ASSERT_TRUE(game.press("s")); // a five-turn search
                ASSERT_EQ(inconsistency(setInTerrain), "") << "after " << rogue.playerTurnNumber - start << " turns";
            }
            ASSERT_FALSE(game.gameEnded());
            for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
                const auto won = wonOver.find(monst);
                if (won != wonOver.end() && won->second == monst->info.monsterName
                    && !monst->status[STATUS_DISCORDANT]) {
                    EXPECT_EQ(monst->creatureState, STATE_ALLY) << monst->info.monsterName;
                    EXPECT_EQ(monst->leader, &player) << monst->info.monsterName;
                }
            }
        }
    }
}

} // namespace
