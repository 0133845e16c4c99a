// A fixture for the dungeon-feature tests: a fresh game state on the headless
// console and a small level drawn as text. '#' wall, '.' floor, '"' grass on
// floor, 'b' red blood on floor, '~' deep water on floor, '+' door; outside
// the picture, granite. Rows are y, columns x, the picture's corner at (0, 0).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/random.h"
#include "creatures/creature.h"
#include "dungeon/features.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "picture_map.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/game_state.h"
#include "ui/display_buffer.h"
#include "ui/messages.h"

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        rogue = GameState{};
        player = Creature{};
        player.loc = Pos{MAP_WIDTH - 1, MAP_HEIGHT - 1}; // out of the way, in granite
        resetHeadlessConsole();
        currentConsole = headlessConsole;
        clearDisplayBuffer(displayBuffer);
        clearMessageArchive();
        resetDFMessageEligibility();
        seedRandomGenerator(12345);
        draw({});
    }

    void TearDown() override {
        resetDFMessageEligibility();
        for (auto &column : pmap) {
            for (MapCell &cell : column) {
                cell = MapCell{};
            }
        }
        player = Creature{};
        deleteAllFlares(); // flares made during the test and never animated
        std::free(rogue.flares);
        rogue = GameState{};
    }

    static void layFeatureTile(char symbol, int16_t x, int16_t y) {
        auto &layers = pmap[x][y].layers;
        switch (symbol) {
        case '#': layers[DUNGEON_LAYER] = WALL; break;
        case '.': layers[DUNGEON_LAYER] = FLOOR; break;
        case '+': layers[DUNGEON_LAYER] = DOOR; break;
        case '"': layers[DUNGEON_LAYER] = FLOOR; layers[SURFACE_LAYER] = GRASS; break;
        case 'b': layers[DUNGEON_LAYER] = FLOOR; layers[SURFACE_LAYER] = RED_BLOOD; break;
        case '~': layers[DUNGEON_LAYER] = FLOOR; layers[LIQUID_LAYER] = DEEP_WATER; break;
        default: break;
        }
    }

    static void draw(const std::vector<std::string> &rows) { picturemap::loadPictureMap(rows, layFeatureTile); }

    // The terrain of every cell, for comparing the whole map before and after.
    static std::vector<TileTypeIndex> terrain() {
        std::vector<TileTypeIndex> all;
        for (int16_t x = 0; x < MAP_WIDTH; x++) {
            for (int16_t y = 0; y < MAP_HEIGHT; y++) {
                for (TileTypeIndex tile : pmap[x][y].layers) {
                    all.push_back(tile);
                }
            }
        }
        return all;
    }
};
