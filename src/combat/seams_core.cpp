// Stand-ins, until attack resolution lands, for what the enchantment formulas
// read from it. Weak: the real definitions replace them at link time.
#include "combat/attack.h"
#include "items/item.h"

// TODO(combat): the strength modifier of the player's effective strength.
[[gnu::weak]] FixedPoint fp_strengthModifier(const Item *) {
    return 0;
}

// TODO(combat): add the strength modifier for weapons and armour, clamp to -20 ... 50.
[[gnu::weak]] FixedPoint fp_netEnchant(const Item *theItem) {
    return theItem->enchant1 * FP_ONE;
}
