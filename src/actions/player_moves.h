// The player's step in one of the eight directions and everything that hangs
// off it: walking, bump attacks and the special weapon attacks, swapping with
// allies, freeing captives, keys, struggling, the stairs, the confirmations in
// front of known harm, running, searching for secrets, and the small movement
// rules (diagonal corners, a confused creature's random step) others share.
#pragma once

#include <cstdint>

struct Creature;
struct Item;

constexpr int HIT_LIST_SIZE = 16;  // creatures one step may attack

// One step; true when it counted as a move for step-by-step walkers. Every
// path on which time passes ends the player's turn exactly once.
bool playerMoves(int16_t direction);
// Steps in the direction until something disturbs the player.
void playerRuns(int16_t direction);
// delta 1 down, -1 up; false when the sealed exit refuses the player.
bool useStairs(int16_t delta);

// Searches the visible cells around the player; true when a secret was found.
bool search(int16_t searchStrength);
// Turns the secret layers of a cell into what they hide.
void discover(int16_t x, int16_t y);

void vomit(Creature *monst);
// Every entranced monster mirrors the player's step (opposite direction).
void moveEntrancedMonsters(int16_t direction);

void becomeAllyWith(Creature *monst);
void freeCaptive(Creature *monst);
// Applies a key to a cell with a layer that promotes with its key.
void useKeyAt(Item *theItem, int16_t x, int16_t y);

// Weapon attacks shared with monsters that have the matching abilities. The
// aborted flag (may be nullptr) reports a declined acid question.
bool handleWhipAttacks(Creature *attacker, int16_t direction, bool *aborted);
bool handleSpearAttacks(Creature *attacker, int16_t direction, bool *aborted);
// Enemies adjacent to both the old and the new cell go into the free slots.
void buildFlailHitList(int16_t x, int16_t y, int16_t newX, int16_t newY, Creature *hitList[HIT_LIST_SIZE]);
// True when the player declines to corrode the weapon on the list's targets.
bool abortAttackAgainstAcidicTarget(Creature *hitList[HIT_LIST_SIZE]);

// The player or monster on the cell, or nullptr when the cell is marked as holding neither.
Creature *creatureOnCell(int16_t x, int16_t y);
// Whether a diagonal step from (x1, y1) to (x2, y2) cuts a blocking corner;
// limited to knowledge, remembered terrain is judged for unseen cells.
bool diagonalBlocked(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool limitToPlayerKnowledge);
// A uniformly drawn valid direction from (x, y), or NO_DIRECTION.
int16_t randValidDirectionFrom(Creature *monst, int16_t x, int16_t y, bool respectAvoidancePreferences);
// The adjacent enemy exploration should fight, or NO_DIRECTION.
int16_t adjacentFightingDir();

// Something next to (x, y) that should stop a run: an item or a noticed enemy.
bool isDisturbed(int16_t x, int16_t y);
// Whether the player would refuse the neighbour in that direction; off the map
// counts as refused. Running and resting watch the four orthogonal ones change.
bool playerAvoidsNeighbour(int16_t direction);
// The two-request travel confirmation: true when (x, y) is asked for again.
bool proposeOrConfirmLocation(int16_t x, int16_t y, const char *failureMessage);
