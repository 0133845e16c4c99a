// A small level drawn as a picture, with monsters built by hand, for the
// monster turn, movement and safety map tests: the picture-level fixture of
// the vision tests (fresh game state, empty chains, headless console) plus
// the movement grids, a scent map and the stairs.
//
// Legend, as in the scenario tests: ' ' granite, '#' wall, '.' floor, '+'
// door, "'" open door, 'S' secret door, 'L' locked door, '>' down stairs,
// '<' up stairs, '~' deep water, '-' shallow water, ':' chasm, '%' lava, '"'
// grass, '@' the player on floor; besides, '^' flames on floor, '&' a
// spider web on floor, and any other letter marks a floor cell that
// `spot` finds (where a test puts a monster).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "../dungeon/vision_fixture.h"

namespace monstertest {

class MonsterLevelTest : public visiontest::PictureLevelTest {
protected:
    void SetUp() override {
        PictureLevelTest::SetUp();
        spots().clear();
        for (Grid *grid : {&scentMap, &safetyMap, &allySafetyMap, &rogue.mapToSafeTerrain}) {
            *grid = allocGrid();
            fillGrid(*grid, 0);
        }
    }

    void TearDown() override {
        for (Creature *monst : created) {
            freeGridAndForget(&monst->mapToMe);
            freeGridAndForget(&monst->safetyMap);
        }
        freeGridAndForget(&player.mapToMe);
        freeGridAndForget(&scentMap);
        freeGridAndForget(&safetyMap);
        freeGridAndForget(&allySafetyMap);
        freeGridAndForget(&rogue.mapToSafeTerrain);
        PictureLevelTest::TearDown();
    }

    static void freeGridAndForget(Grid *grid) {
        if (*grid != nullptr) {
            freeGrid(*grid);
            *grid = nullptr;
        }
    }

    static std::map<char, Pos> &spots() {
        static std::map<char, Pos> where;
        return where;
    }

    static void layTile(char symbol, int16_t x, int16_t y) {
        auto &layers = pmap[x][y].layers;
        layers[DUNGEON_LAYER] = FLOOR;
        switch (symbol) {
        case ' ': layers[DUNGEON_LAYER] = GRANITE; break;
        case '#': layers[DUNGEON_LAYER] = WALL; break;
        case '.': break;
        case '+': layers[DUNGEON_LAYER] = DOOR; break;
        case '\'': layers[DUNGEON_LAYER] = OPEN_DOOR; break;
        case 'S': layers[DUNGEON_LAYER] = SECRET_DOOR; break;
        case 'L': layers[DUNGEON_LAYER] = LOCKED_DOOR; break;
        case '>':
            layers[DUNGEON_LAYER] = DOWN_STAIRS;
            pmap[x][y].flags |= HAS_STAIRS;
            rogue.downLoc = Pos{x, y};
            break;
        case '<':
            layers[DUNGEON_LAYER] = UP_STAIRS;
            pmap[x][y].flags |= HAS_STAIRS;
            rogue.upLoc = Pos{x, y};
            break;
        case '~': layers[LIQUID_LAYER] = DEEP_WATER; break;
        case '-': layers[LIQUID_LAYER] = SHALLOW_WATER; break;
        case ':': layers[LIQUID_LAYER] = CHASM; break;
        case '%': layers[LIQUID_LAYER] = LAVA; break;
        case '"': layers[SURFACE_LAYER] = GRASS; break;
        case '^': layers[SURFACE_LAYER] = BILLOWING_FLAMES; break;
        case '&': layers[SURFACE_LAYER] = SPIDERWEB; break;
        case '@': player.loc = Pos{x, y}; break;
        default: spots()[symbol] = Pos{x, y}; break;
        }
    }

    // Lays the picture from map cell (0, 0), with no monsters on it (those of
    // an earlier picture are freed: a test holds none of them across this),
    // and sees from the player's cell.
    void loadLevel(const std::vector<std::string> &picture) {
        while (Creature *monst = visiontest::monsterChainHead.nextCreature) {
            visiontest::monsterChainHead.nextCreature = monst->nextCreature;
            freeGridAndForget(&monst->mapToMe);
            freeGridAndForget(&monst->safetyMap);
            delete monst;
        }
        rogue.upLoc = Pos{-1, -1};
        rogue.downLoc = Pos{-1, -1};
        picturemap::loadPictureMap(picture, layTile);
        pmap[player.loc.x][player.loc.y].flags |= HAS_PLAYER;
        updateVision(false);
    }

    static Pos spot(char letter) {
        const auto found = spots().find(letter);
        EXPECT_NE(found, spots().end()) << "no '" << letter << "' in the picture";
        return found != spots().end() ? found->second : Pos{-1, -1};
    }

    // A plain monster of 20 hit points that moves and attacks in 100 ticks,
    // due to act, in the given state.
    Creature *placeMonster(Pos at, CreatureState state, const char *name = "goblin") {
        Creature *monst = addMonster(at.x, at.y, 0);
        monst->creatureState = state;
        monst->info.maxHP = monst->currentHP = 20;
        monst->targetWaypointIndex = -1;
        monst->lastSeenPlayerAt = Pos{-1, -1};
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", name);
        return monst;
    }
    Creature *placeMonster(char letter, CreatureState state, const char *name = "goblin") {
        return placeMonster(spot(letter), state, name);
    }

    // A creature that lives in deep water and hides under it.
    Creature *placeEel(Pos at) {
        Creature *eel = placeMonster(at, STATE_HUNTING, "eel");
        eel->info.flags |= BEHAVIOR_RESTRICTED_TO_LIQUID | BEHAVIOR_SUBMERGES | BEHAVIOR_AT_HOME_IN_WATER
            | BEHAVIOR_NEVER_SLEEPS;
        eel->info.movementDuration = eel->movementDuration = 50;
        return eel;
    }

    // The player's step without the rest of the turn.
    void walkPlayerTo(Pos to) {
        movePlayerTo(to.x, to.y);
        updateVision(false);
    }

    // What the start of a player turn does for the maps: a fresher stamp laid
    // over the view, and the downhill maps stale again.
    void beginTurn() {
        rogue.scentTurnNumber = static_cast<uint16_t>(rogue.scentTurnNumber + 3);
        updateScent();
        rogue.updatedSafetyMapThisTurn = false;
        rogue.updatedAllySafetyMapThisTurn = false;
        rogue.updatedMapToSafeTerrainThisTurn = false;
    }

    static uint16_t scentAt(Pos p) {
        return static_cast<uint16_t>(scentMap[p.x][p.y]);
    }

    static bool samePos(Pos a, Pos b) {
        return a.x == b.x && a.y == b.y;
    }
};

// The awareness rules (teams, enemies) are stand-ins until they are built;
// tests that depend on teams check this first.
inline bool teamRulesInPlace() {
    Creature leader{};
    Creature first{};
    Creature second{};
    first.leader = second.leader = &leader;
    first.bookkeepingFlags = second.bookkeepingFlags = BK_FOLLOWER;
    return monstersAreTeammates(&first, &second);
}

} // namespace monstertest
