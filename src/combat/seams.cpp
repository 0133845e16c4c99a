// Stand-ins for combat functions not built yet; each is weak, so the real
// definition replaces it at link time.
#include "combat/attack.h"
#include "creatures/creature.h"
#include "items/item.h"

// TODO(combat): hit, damage and death; until then every blow misses.
[[gnu::weak]] bool attack(Creature *, Creature *, bool) {
    return false;
}

// TODO(combat): the sweep of all adjacent enemies; until then the defender alone.
[[gnu::weak]] void buildHitList(Creature **hitList, const Creature *, Creature *defender, bool) {
    for (int i = 0; i < 16; i++) {
        hitList[i] = nullptr;
    }
    hitList[0] = defender;
}

// TODO(combat): the monster's damage adjustment for its accuracy and enchantments.
[[gnu::weak]] FixedPoint fp_monsterDamageAdjustmentAmount(const Creature *) {
    return FP_ONE;
}

// TODO(combat): the strength modifier of the player's effective strength.
[[gnu::weak]] FixedPoint fp_strengthModifier(const Item *) {
    return 0;
}

// TODO(combat): add the strength modifier for weapons and armour, clamp to -20 ... 50.
[[gnu::weak]] FixedPoint fp_netEnchant(const Item *theItem) {
    return theItem->enchant1 * FP_ONE;
}

[[gnu::weak]] bool inflictDamage(Creature *, Creature *defender, int16_t damage, const Color *, bool) {
    // TODO(combat): shields, flashes, allies' reactions; meanwhile the hit points fall
    defender->currentHP = static_cast<int16_t>(defender->currentHP - damage);
    if (defender->currentHP > 0) {
        return false;
    }
    if (defender != &player) {
        killCreature(defender, false); // the player's death is the caller's to report
    }
    return true;
}

[[gnu::weak]] void killCreature(Creature *decedent, bool) {
    decedent->bookkeepingFlags |= BK_IS_DYING; // TODO(combat): unlink, drop, corpse effects, graveyard
}
