// Making monsters: a single creature of a kind (`generateMonster`), the rare
// mutations, hordes chosen from the horde catalog and placed with their
// members, the hordes of a new level and the wanderers that arrive later,
// clones and empowerment. Every creature made here is linked at the head of
// `monsters` at once. populateMonsters, spawnPeriodicHorde, the terrain rules
// and dormantMonsterAtLoc are declared in creatures/monsters.h.
#pragma once

#include <cstdint>

struct Creature;

// A new creature of the kind at (0, 0), linked at the head of `monsters`;
// it may take an item from the monsters' hopper and may be born mutated.
Creature *generateMonster(int32_t monsterKind, bool itemPossible, bool mutationPossible);
// The statuses the creature's nature keeps up, at 1000 (value and maximum):
// burning for one that burns unceasingly, levitating for a flier, immune to
// fire, and invisible.
void giveIntrinsicStatuses(Creature *monst);
// The percent chance that a monster generated at the depth is mutated.
int16_t mutationChanceForDepth(int16_t depth);
// Gives the monster the mutation's flags, factors and death feature.
void mutateMonster(Creature *monst, int16_t mutationIndex);

// A row of the horde catalog for the depth (0 or less: the current one), or
// for the summoner's kind (0: none): among the rows with every required and
// none of the forbidden flags, drawn by frequency; -1 (and no draw) when none.
int16_t pickHordeType(int16_t depth, int32_t summonerType, uint32_t forbiddenFlags, uint32_t requiredFlags);
// The depth a new horde is drawn for: the current one, or one horde in ten a
// few depths deeper, which then adds HORDE_NEVER_OUT_OF_DEPTH to *forbiddenFlags.
int16_t hordeSpawnDepth(uint32_t *forbiddenFlags);
// Whether a horde of the row may be placed on the cell: in blocking terrain
// only a row that spawns in a tile the cell holds, elsewhere a row that
// spawns on plain ground or in a tile the cell holds.
bool hordeSuitsLocation(int16_t hordeID, int16_t x, int16_t y);
// Places a horde (hordeID 0 or less: draws one) at (x, y) ((-1, -1): finds a
// cell out of the player's sight); returns its leader, or nullptr.
Creature *spawnHorde(int16_t hordeID, int16_t x, int16_t y, uint32_t forbiddenFlags, uint32_t requiredFlags);
// The row's members around their leader; true when at least one was placed.
bool spawnMinions(int16_t hordeID, Creature *leader, bool summoned);

// A cell far from the player and out of sight where a wandering horde may
// arrive; false when there is none.
bool getRandomMonsterSpawnLocation(int16_t *x, int16_t *y);

// Whether the monster can slip under the surface of its cell now.
bool monsterCanSubmergeNow(const Creature *monst);

// A copy of the monster following it (or its leader), placed next to it
// when asked and announced when seen; returns the clone.
Creature *cloneMonster(Creature *monst, bool announce, bool placeClone);
// A lasting gain in defense, accuracy, health and damage.
void empowerMonster(Creature *monst);

