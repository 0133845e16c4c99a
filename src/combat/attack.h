// Attack resolution and damage: hitting, missing, damage and death, and the
// strength and enchantment adjustments of the player's weapon and armour.
#pragma once

#include "core/fixed_point.h"

struct Item;

// The adjustment for the player's effective strength against the item's
// requirement: a quarter point per excess point, two and a half per missing one.
FixedPoint fp_strengthModifier(const Item *theItem);
// `enchant1` plus, for weapons and armour, the strength modifier; -20 ... 50.
FixedPoint fp_netEnchant(const Item *theItem);

struct Creature;
struct Color;
// All damage passes here; true when the defender died.
bool inflictDamage(Creature *attacker, Creature *defender, int16_t damage, const Color *flashColor,
                   bool ignoresProtectionShield);
// All deaths pass here; an administrative death leaves nothing behind.
void killCreature(Creature *decedent, bool administrativeDeath);

// One melee attack; true when it connected.
bool attack(Creature *attacker, Creature *defender, bool lungeAttack);
// The creatures one blow strikes: the defender, or with sweep every adjacent enemy.
void buildHitList(Creature **hitList, const Creature *attacker, Creature *defender, bool sweep);
FixedPoint fp_monsterDamageAdjustmentAmount(const Creature *monst);
