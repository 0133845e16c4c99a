// Monster magic: summoning minions, choosing a bolt and a target and casting
// it, and blinking along a preference map. The monster turn asks for these
// first; the caller charges the time a spell or summons took.
#pragma once

#include <cstdint>

#include "data/bolt_catalog.h"
#include "dungeon/grid.h"

struct Creature;

// Summons if it may, else casts a bolt; true when it did either.
bool monstUseMagic(Creature *monst);

// Summons when the monster can and the chance allows (alwaysUse: unless its
// minions already number 50 or more); true when it summoned.
bool monsterSummons(Creature *monst, bool alwaysUse);
// Brings in a horde of the summoner's minions around it (or far off, for a
// horde summoned at a distance); true when at least one came.
bool summonMinions(Creature *summoner);

// Picks a target (the player first, then the chain) and a bolt for it and
// casts; true when it cast.
bool monstUseBolt(Creature *monst);
// Announces the spell when it is seen and fires a copy of the bolt at the target.
void monsterCastSpell(Creature *caster, Creature *target, int32_t boltIndex);

// The target can be aimed at at all: not the caster, seen by it, above the
// surface and in a clear line.
bool generallyValidBoltTarget(Creature *caster, Creature *target);
// This bolt would be worth casting at this target.
bool specificallyValidBoltTarget(Creature *caster, Creature *target, int32_t boltIndex);
// A haste or protection spell is worth its while now: a fight is on.
bool targetEligibleForCombatBuff(Creature *caster, Creature *target);

// The first of the monster's bolts with the effect, or 0 (BOLT_NONE).
int32_t monsterHasBoltEffect(const Creature *monst, BoltEffect theBoltEffect);

// Blinks to the cell of the map that beats a step the most (uphill or
// down); true when it blinked.
bool monsterBlinkToPreferenceMap(Creature *monst, Grid preferenceMap, bool blinkUphill);
// Blinks down the safety map fitting its side and what it knows of the player.
bool monsterBlinkToSafety(Creature *monst);
