// The title screen's burning background: a field of heat that rises one row
// per frame from sources along the bottom and inside the letters of the
// title picture, spreads sideways and cools. One field lives for one run of
// the title menu. Every random draw here is on the cosmetic stream (the
// functions select it themselves), so the flames never move a game's draws.
#pragma once

#include <cstdint>

#include "core/dimensions.h"
#include "ui/color.h"

constexpr int FLAME_COLUMNS = SCREEN_WIDTH;
constexpr int FLAME_ROWS = SCREEN_HEIGHT + 2;  // two rows below the screen feed the bottom one
constexpr int FLAME_SOURCE_COUNT = 1136;       // the bottom row's sources and the title's ink, at most
constexpr int FLAME_JITTER_COUNT = 4;          // one shared and three per-component weights per source

constexpr int TITLE_PICTURE_ROWS = 19;
constexpr int TITLE_PICTURE_COLUMNS = 74;
constexpr int TITLE_PICTURE_LEFT = 9;  // screen column of the picture's first column
constexpr int TITLE_PICTURE_TOP = 6;   // screen row of its first row

// The title word in block letters: '#' ink, ' ' background.
extern const char titlePicture[TITLE_PICTURE_ROWS][TITLE_PICTURE_COLUMNS + 1];

// The flame arrays, indexed column first.
using FlameHeat = int16_t[FLAME_COLUMNS][FLAME_ROWS][3];      // tenths of a colour component, red, green, blue
using FlameSources = const Color *[FLAME_COLUMNS][FLAME_ROWS]; // a cell that feeds heat every frame, or nullptr
using FlameSourceColors = Color[FLAME_COLUMNS];                // the bottom row's per-column source colours
using FlameJitter = int16_t[FLAME_SOURCE_COUNT][FLAME_JITTER_COUNT]; // slowly drifting weights, 0-1000
using TitleMask = uint8_t[SCREEN_WIDTH][SCREEN_HEIGHT];        // percent of title ink on each screen cell

// The five arrays of one run, kept together (about 40 kB: on the heap).
struct MenuFlames {
    FlameHeat flameHeat;
    FlameSources heatSources;
    FlameSourceColors bottomSourceColors;
    FlameJitter sourceJitter;
    TitleMask titleMask;
};

// A cold field fed along the bottom (and by the title's ink when asked),
// then burnt for 100 frames so that the screen opens already ablaze.
void initializeMenuFlames(bool includeTitle, FlameSourceColors bottomSourceColors, TitleMask titleMask,
                          FlameSources heatSources, FlameJitter sourceJitter, FlameHeat flameHeat);
void initializeMenuFlames(bool includeTitle, MenuFlames *flames);
// One frame: each row cools, spreads to its neighbours (the columns wrap
// around), takes heat from the row below and from its sources.
void updateMenuFlames(FlameSources heatSources, FlameJitter sourceJitter, FlameHeat flameHeat);
// The whole screen: blanks on the heat's colour, black under the title's
// ink, the version at the bottom right.
void drawMenuFlames(FlameHeat flameHeat, TitleMask titleMask);
// Edge cells beside the ink get part of its shade by how many of their four
// neighbours are ink: 0, 0, 35, 50 or 60 percent for 0 to 4.
void antiAlias(TitleMask titleMask);
