// Field of view, vision and map memory: which cells the player sees, through
// which kind of sight (eyes, clairvoyance, telepathy), which cells the player
// thereby discovers, and what is remembered of a cell once it leaves view.
// The visibility flags are recomputed by every `updateVision`.
#pragma once

#include <cstdint>

#include "core/dimensions.h"
#include "dungeon/fov.h"

// Values of displayDetail.
constexpr int8_t DV_LIT = 1;
constexpr int8_t DV_DARK = 2;

// Set by the vision update for each map cell: 0, DV_LIT or DV_DARK.
extern int8_t displayDetail[MAP_WIDTH][MAP_HEIGHT];

// Light (red + green + blue, negative parts as 0) a cell in view needs to be seen.
constexpr int16_t VISIBILITY_THRESHOLD = 50;

// Recomputes every kind of view; with refreshDisplay, redraws what changed.
void updateVision(bool refreshDisplay);
// Line of sight and light into VISIBLE, discoveries and memories.
void updateFieldOfViewDisplay(bool updateDancingTerrain, bool refreshDisplay);
void updateClairvoyance();
void updateTelepathy();
void demoteVisibility();                   // WAS_VISIBLE = VISIBLE, VISIBLE cleared, every cell
void discoverCell(int16_t x, int16_t y);
void storeMemories(int16_t x, int16_t y);  // what the player remembers of a cell leaving view
void updatePlayerUnderwaterness();         // keeps rogue.inWater in step with the player's cell
// Raises the cell's scent to scentTurnNumber - distance, unless it blocks movement.
void addScentToCell(int16_t x, int16_t y, int16_t distance);
