// Sizes every subsystem shares: the console, the dungeon map inside it, and
// the depths of the dungeon.
#pragma once

constexpr int SCREEN_WIDTH = 100;
constexpr int SCREEN_HEIGHT = 34;
constexpr int MAP_WIDTH = 79;
constexpr int MAP_HEIGHT = 29;
constexpr int STAT_BAR_WIDTH = 20;        // sidebar columns 0-19
constexpr int MESSAGE_LINES = 3;          // message rows 0-2
constexpr int MAP_LEFT = STAT_BAR_WIDTH + 1;  // map cell (x, y) is screen column x + 21 ...
constexpr int MAP_TOP = MESSAGE_LINES;        // ... and screen row y + 3
constexpr int DEEPEST_LEVEL = 40;
constexpr int AMULET_LEVEL = 26;
constexpr int PATH_MAX_LENGTH = 260;      // file paths held by the game state
