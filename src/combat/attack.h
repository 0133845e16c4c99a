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
