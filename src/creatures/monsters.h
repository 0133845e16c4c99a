// Monster movement and placement: the danger test every path-finder shares,
// finding the creature on a cell, and what hidden terrain would become once
// discovered (built in monster_avoidance.cpp), and the rest of the monster
// functions, declared here ahead of the monster turn.
#pragma once

#include <cstdint>

#include "ui/display_buffer.h"

struct Creature;

// The creature (the player included) standing on the cell, or nullptr.
Creature *monsterAtLoc(int16_t x, int16_t y);
// Whether the monster would refuse to step onto the cell.
bool monsterAvoids(Creature *monst, int16_t x, int16_t y);
// The terrain flags of what the cell's secret layers would turn into.
uint32_t discoveredTerrainFlagsAtLoc(int16_t x, int16_t y);
// The terrain flags of what the cell's flammable layers would burn into.
uint32_t burnedTerrainFlagsAtLoc(int16_t x, int16_t y);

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

void monstersTurn(Creature *monst);          // one turn of a monster whose clock ran out
// When set, the monster turn is handed to it instead (tests script turn order with it).
extern void (*monstersTurnScript)(Creature *monst);
void decrementMonsterStatus(Creature *monst); // once per 100 ticks
bool canDirectlySeeMonster(Creature *monst);
// The creature's display name into buf (MONSTER_NAME_LENGTH bytes or more).
void monsterName(char *buf, Creature *monst, bool includeArticle);
bool monsterIsInClass(const Creature *monst, int16_t monsterClass);
void spawnPeriodicHorde();

// The creature's details in a box beside it, saving the screen under it into rbuf.
void printMonsterDetails(Creature *monst, cellDisplayBuffer rbuf);

struct Pos;
bool monsterWillAttackTarget(const Creature *attacker, const Creature *defender);
// Whether nothing the attacker could do would hurt the defender.
bool attackWouldBeFutile(const Creature *attacker, const Creature *defender);
bool monstersAreTeammates(const Creature *monst1, const Creature *monst2);
// King-move distance: the larger of the two coordinate differences.
int16_t distanceBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// One step of a monster; true when it acted (moved, swapped or attacked).
bool moveMonster(Creature *monst, int16_t dx, int16_t dy);
bool canPass(Creature *mover, Creature *blocker);  // may the mover swap places with the blocker
// Passable, or secret with nothing blocking behind it, on what the player knows.
bool knownToPlayerAsPassableOrSecretDoor(int16_t x, int16_t y);
// Terrain the kind may not enter at all.
uint32_t forbiddenFlagsForMonster(const MonsterType *monsterType);
void demoteMonsterFromLeadership(Creature *monst);
void makeMonsterDropItem(Creature *monst);
// Wakes a dormant monster into the level, or puts an active one to sleep in the walls.
void toggleMonsterDormancy(Creature *monst);
// Brings the first dead ally of purgatory back near (x, y); false when there is none.
bool resurrectAlly(int16_t x, int16_t y);
// A leader's group holds together: once none of the chain follows it, it is no leader.
void checkForContinuedLeadership(Creature *monst);
// Moves the creature to the cell, keeping the presence flags in step.
void setMonsterLocation(Creature *monst, int16_t x, int16_t y);
// The creature appears on its cell (a flash of its own colour).
void fadeInMonster(Creature *monst);
// A copy of the monster in the chain, following it (placed near it when asked).
Creature *cloneMonster(Creature *monst, bool announce, bool placeClone);
// Awakened or alerted, the monster hunts the player (or flees for good).
void wakeUp(Creature *monst);
void alertMonster(Creature *monst);
// An ally turns on the player.
void unAlly(Creature *monst);
// Rewrites the pronoun escapes ("$HESHE" ...) of the text in place for the creature.
void resolvePronounEscapes(char *text, Creature *monst);
