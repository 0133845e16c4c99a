// Combat: the hit roll, the blow and its message, damage from any source,
// death and its aftermath, poison, flashes, splitting, and the strength and
// enchantment adjustments of the player's weapon and armour. Every wound in
// the game passes through inflictDamage and every death through killCreature.
#pragma once

#include <cstdint>

#include "core/fixed_point.h"
#include "dungeon/grid.h"

struct Item;
struct Creature;
struct Color;

// The adjustment for the player's effective strength against the item's
// requirement: a quarter point per excess point, two and a half per missing one.
FixedPoint fp_strengthModifier(const Item *theItem);
// `enchant1` plus, for weapons and armour, the strength modifier; -20 ... 50.
FixedPoint fp_netEnchant(const Item *theItem);
// FP_ONE for the player; a weakened monster hits for less.
FixedPoint fp_monsterDamageAdjustmentAmount(const Creature *monst);
// Accuracy and defense after weakness, never below 0 (the player's defense as equipped).
int16_t monsterAccuracyAdjusted(const Creature *monst);
int16_t monsterDefenseAdjusted(const Creature *monst);
// The chance in percent (0-100) that the attacker's blow lands.
int16_t hitProbability(Creature *attacker, Creature *defender);
// One roll of that chance; a stuck, paralysed or captive defender is always hit.
bool attackHit(Creature *attacker, Creature *defender);
// The worn armour is a runic of immunity against the monster's class.
bool playerImmuneToMonster(Creature *monst);

// One melee attack; true when it connected (a miss or a grab is false).
bool attack(Creature *attacker, Creature *defender, bool lungeAttack);
// The creatures one blow strikes (16 slots): the defender, or with sweep
// every adjacent creature the attacker will attack, clockwise from the defender.
void buildHitList(Creature **hitList, const Creature *attacker, Creature *defender, bool sweep);
// The verb for a blow of the given severity (percent of the damage range)
// into returnText (100 bytes or more).
void attackVerb(char *returnText, Creature *attacker, int16_t hitPercentile);
// Which of the verbs (ended by the first empty one, five at most) a blow of
// that severity uses: the verbs share 0-99 evenly.
int16_t attackVerbIndex(const char (*verbs)[30], int16_t hitPercentile);
// A hit's consequences for the defender: paralysis, fear and trance broken,
// alarm, a turned ally, a split jelly. Also the feats lost by striking.
void moralAttack(Creature *attacker, Creature *defender);
// The player's weapon or armour, a point of enchantment lighter: worn again
// at its new strength, "your %s weakens!" said, and the item checked for
// having lost its last good enchantment.
void announceWeakenedItem(Item *theItem);
// A heavy blow pushes the defender a step away from the attacker.
void processStaggerHit(Creature *attacker, Creature *defender);
// The player's unknown weapon comes a step nearer to being identified.
void decrementWeaponAutoIDTimer();

// All damage passes here; true when the defender died. Negative damage heals.
bool inflictDamage(Creature *attacker, Creature *defender, int16_t damage, const Color *flashColor,
                   bool ignoresProtectionShield);
// Deals the defender's current hit points, ignoring shields.
void inflictLethalDamage(Creature *attacker, Creature *defender);
// All deaths pass here; an administrative death leaves nothing behind. The
// dead stay in `graveyard` (or `purgatory`) until the end of the turn.
void killCreature(Creature *decedent, bool administrativeDeath);
void addPoison(Creature *monst, int16_t durationIncrement, int16_t concentrationIncrement);
// Asks for a flash of the colour over the creature at the end of the turn
// (strength 0-100); a stronger pending flash wins.
void flashMonster(Creature *monst, const Color *theColor, int16_t strength);

// Splitting: the monster divides into a free cell beside its group, away
// from the attacker's cell (x, y; 0, 0 for none).
void splitMonster(Creature *monst, int16_t x, int16_t y);
// Teammates of the monster's kind here and on the two neighbouring stored levels.
int16_t alliedCloneCount(Creature *monst);
// Marks (x, y) and every orthogonally contiguous cell holding a same-kind teammate.
void addMonsterToContiguousMonsterGrid(int16_t x, int16_t y, Creature *monst, ByteGrid grid);

// Corpse absorption: an ally that could learn from the corpse is sent to it;
// true when one was. `ourBolts` marks the bolt kinds the ally already has.
bool anyoneWantABite(Creature *decedent);
bool canAbsorb(Creature *ally, const bool ourBolts[], Creature *prey, Grid grid);
