// A small level for the creature tests, on the picture-level fixture of the
// vision tests: the player's scent trail laid by hand, the cells the player
// sees marked by hand, monsters of a few plain kinds, and the level's
// waypoints with their distance maps. Everything it allocates it frees.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/dijkstra.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/vision_fixture.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"

namespace creaturetest {

constexpr int16_t MONSTER_MAX_HP = 40;
constexpr Pos NOWHERE = {-1, -1};

class CreatureTest : public visiontest::PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        scentMap = allocGrid();
        fillGrid(scentMap, 0);
        rogue.stealthRange = 14;
    }

    void TearDown() override {
        freeGrid(scentMap);
        scentMap = nullptr;
        for (int16_t i = 0; i < rogue.wpCount; i++) {
            freeGrid(rogue.wpDistance[i]);
            rogue.wpDistance[i] = nullptr;
        }
        rogue.wpCount = 0;
        PictureLevelTest::TearDown();
    }

    // The player's trail reached the cell `age` scent steps ago.
    static void scentAt(int16_t x, int16_t y, int age) {
        scentMap[x][y] = static_cast<int16_t>(static_cast<uint16_t>(rogue.scentTurnNumber - age));
    }

    // The player sees the cell (lit and in the field of view), or does not.
    static void seeCell(int16_t x, int16_t y, bool seen = true) {
        const uint32_t sight = VISIBLE | IN_FIELD_OF_VIEW;
        pmap[x][y].flags = seen ? (pmap[x][y].flags | sight) : (pmap[x][y].flags & ~sight);
    }

    // Every cell of the map in plain view.
    static void seeEverything() {
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                seeCell(x, y);
            }
        }
    }

    // A named monster of full health that never was near the player.
    Creature *monster(int16_t x, int16_t y, const char *name = "goblin", CreatureState state = STATE_HUNTING) {
        Creature *monst = addMonster(x, y, 100);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        monst->info.maxHP = monst->currentHP = MONSTER_MAX_HP;
        monst->creatureState = state;
        monst->lastSeenPlayerAt = NOWHERE;
        monst->targetWaypointIndex = -1;
        monst->mutationIndex = -1;
        return monst;
    }

    // Takes every monster off the level (the fixture still frees them).
    // Frees every monster of the level's chain; a test holds none of them after this.
    static void clearMonsters() {
        while (Creature *monst = visiontest::monsterChainHead.nextCreature) {
            visiontest::monsterChainHead.nextCreature = monst->nextCreature;
            freeCreature(monst);
        }
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell.flags &= ~HAS_MONSTER;
            }
        }
    }

    // Waypoints on the cells given, each with its map of walking distances.
    static void setWaypoints(const std::vector<Pos> &cells) {
        for (const Pos &cell : cells) {
            const int16_t i = rogue.wpCount++;
            rogue.wpCoordinates[i] = cell;
            rogue.wpDistance[i] = allocGrid();
            calculateDistances(rogue.wpDistance[i], cell.x, cell.y, T_PATH_BLOCKERS, nullptr, true, true);
        }
    }

    // Reseeds with the first seed from `from` on whose next rand_percent(percent)
    // comes out as wanted, so a test can ask for a chance to succeed or fail.
    static void seedSoThatPercent(int16_t percent, bool wanted, uint32_t from = 1) {
        for (uint32_t seed = from;; seed++) {
            seedRandomGenerator(seed);
            if (rand_percent(percent) == wanted) {
                seedRandomGenerator(seed);
                return;
            }
        }
    }

    static bool at(Pos p, Pos q) { return p.x == q.x && p.y == q.y; }
};

} // namespace creaturetest
