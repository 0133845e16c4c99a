// Monster movement and placement: the danger test every path-finder shares,
// finding the creature on a cell, and what hidden terrain would become once
// discovered. Declarations only until the monster turn lands.
#pragma once

#include <cstdint>

struct Creature;

// The creature (the player included) standing on the cell, or nullptr.
Creature *monsterAtLoc(int16_t x, int16_t y);
// Whether the monster would refuse to step onto the cell.
bool monsterAvoids(Creature *monst, int16_t x, int16_t y);
// The terrain flags of what the cell's secret layers would turn into.
uint32_t discoveredTerrainFlagsAtLoc(int16_t x, int16_t y);

// Seen and hidden creatures, and who is whose enemy.
bool canSeeMonster(Creature *monst);
bool monsterRevealed(Creature *monst);
bool monsterIsHidden(const Creature *monst, const Creature *observer);
bool monsterHiddenBySubmersion(const Creature *monst, const Creature *observer);
bool monstersAreEnemies(const Creature *monst1, const Creature *monst2);
// The dormant monster on the cell, or nullptr.
Creature *dormantMonsterAtLoc(int16_t x, int16_t y);

struct MonsterType;

void populateMonsters();                     // the hordes of a new level
// Terrain the kind will not willingly enter (a creature's info or a catalog row).
uint32_t avoidedFlagsForMonster(const MonsterType *monsterType);
void updateMonsterState(Creature *monst);
void initializeGender(Creature *monst);
