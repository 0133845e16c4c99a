// The seed catalog: what the first depths of a range of seeds hold (the
// items on their floors, the captive and allied monsters), found by playing
// each seed's game to those depths without drawing or input. `scum` (with
// the title menu's declarations) writes the whole file; the pieces here let
// quelmo-batch write the same text, also from several processes at once.
#pragma once

#include <cstdint>
#include <cstdio>

struct Creature;

constexpr char SEED_CATALOG_PATH[] = "Quelmo seed catalog.txt";

// The catalog's opening paragraph, for seeds firstSeed to lastSeed.
void writeSeedCatalogHeader(FILE *file, uint32_t firstSeed, uint32_t lastSeed, int16_t lastDepth);
// Plays the seed's game through lastDepth and writes its section: "Seed N:"
// and, for each depth, its floor items and notable monsters. The game
// records into scratchRecordingPath, which is removed afterwards, or into no
// file when it is "". The game is freed before this returns.
void writeSeedCatalogSection(FILE *file, uint32_t seed, int16_t lastDepth, const char *scratchRecordingPath);
// One catalog line for a captive or allied monster; nothing for any other.
void scumMonster(Creature *monst, FILE *file);
