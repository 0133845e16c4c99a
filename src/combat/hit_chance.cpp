// Who hits whom: the strength and enchantment adjustments of the player's
// weapon and armour, weakness, and the hit chance of accuracy against defense.
#include <algorithm>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "items/item.h"
#include "shell/game_state.h"

namespace {

// Weakness costs a point and a half of enchantment per point.
FixedPoint weaknessPenalty(const Creature *monst) {
    // Multiplying before halving keeps the half point: weakness 1 gives -1.5 and weakness 2 gives
    // -3.
    return -(FixedPoint{monst->weaknessAmount} * FP_ONE * 3 / 2);
}

bool weaponSlaysDefender(const Item *weapon, const Creature *defender) {
    // The runic flag is tested first because enchant2 is read as a weapon runic only when it is
    // set.
    return (weapon->flags & ITEM_RUNIC) && weapon->enchant2 == W_SLAYING
        && monsterIsInClass(defender, static_cast<int16_t>(weapon->vorpalEnemy));
}

} // namespace

// Surplus strength earns a quarter point of enchantment each, while each missing point costs two
// and a half. Strength 15 with weakness 2 counts as 13: an item needing 12 gets +0.25, one needing
// 14 gets -2.5.
FixedPoint fp_strengthModifier(const Item *theItem) {
    const int32_t difference = (rogue.strength - player.weaknessAmount) - theItem->strengthRequired;
    if (difference > 0) {
        return FixedPoint{difference} * FP_ONE / 4;
    }
    return FixedPoint{difference} * FP_ONE * 5 / 2;
}

// A +3 weapon whose wielder is 2 points too weak nets 3 - 5 = -2. Items other than weapons and
// armour keep their plain enchantment, within the same limits.
FixedPoint fp_netEnchant(const Item *theItem) {
    FixedPoint enchant = FixedPoint{theItem->enchant1} * FP_ONE;
    if (theItem->category & (WEAPON | ARMOR)) {
        enchant += fp_strengthModifier(theItem);
    }
    return std::clamp(enchant, -20 * FP_ONE, 50 * FP_ONE);
}

FixedPoint fp_monsterDamageAdjustmentAmount(const Creature *monst) {
    if (monst == &player) {
        return FP_ONE; // the player's weakness already shows in the weapon's strength modifier
    }
    return fp_damageFraction(weaknessPenalty(monst));
}

// This includes the player's weakness too, and an unarmed player keeps this value; with a weapon,
// hitProbability computes its own.
int16_t monsterAccuracyAdjusted(const Creature *monst) {
    const FixedPoint accuracy = FixedPoint{monst->info.accuracy} * fp_accuracyFraction(weaknessPenalty(monst)) / FP_ONE;
    return static_cast<int16_t>(std::max<FixedPoint>(accuracy, 0));
}

int16_t monsterDefenseAdjusted(const Creature *monst) {
    int32_t defense = monst->info.defense;
    if (monst != &player) {
        // Defense 70 with weakness 3 would be -5, which the return raises to 0.
        defense -= 25 * monst->weaknessAmount; // the player's defense is kept current by the armour
    }
    return static_cast<int16_t>(std::max<int32_t>(defense, 0));
}

int16_t hitProbability(Creature *attacker, Creature *defender) {
    FixedPoint accuracy = monsterAccuracyAdjusted(attacker);
    const int16_t defense = monsterDefenseAdjusted(defender);

    // Certain hits are settled before any arithmetic, so neither accuracy nor defense can lower
    // them.
    if (defender->status[STATUS_STUCK] || (defender->bookkeepingFlags & BK_CAPTIVE)) {
        return 100;
    }
    if ((defender->bookkeepingFlags & BK_SEIZED) && (attacker->bookkeepingFlags & BK_SEIZING)) {
        return 100;
    }
    if (attacker == &player && rogue.weapon) {
        if (weaponSlaysDefender(rogue.weapon, defender)) {
            return 100;
        }
        // Starts again from the unadjusted accuracy, because the weapon's strength modifier
        // already includes the player's weakness and would otherwise count it twice.
        accuracy = FixedPoint{player.info.accuracy} * fp_accuracyFraction(fp_netEnchant(rogue.weapon)) / FP_ONE;
    }
    // Accuracy is a plain percentage and the defense factor a fixed-point fraction, so accuracy
    // 100 at a factor of one half gives 50. High accuracy can pass 100, hence the clamp.
    const FixedPoint hit = accuracy * fp_defenseFraction(std::max<int16_t>(defense, 0)) / FP_ONE;
    return static_cast<int16_t>(std::clamp<FixedPoint>(hit, 0, 100));
}

bool attackHit(Creature *attacker, Creature *defender) {
    // Paralysis makes a hit certain only here; hitProbability still reports the ordinary chance
    // for a paralysed defender. No random number is drawn on this path.
    if (defender->status[STATUS_STUCK] || defender->status[STATUS_PARALYZED]
        || (defender->bookkeepingFlags & BK_CAPTIVE)) {
        return true;
    }
    return rand_percent(hitProbability(attacker, defender));
}

// Needs worn armour with the immunity runic whose chosen class includes the monster; the player
// never counts as one.
bool playerImmuneToMonster(Creature *monst) {
    return monst != &player && rogue.armor && (rogue.armor->flags & ITEM_RUNIC) && rogue.armor->enchant2 == A_IMMUNITY
        && monsterIsInClass(monst, static_cast<int16_t>(rogue.armor->vorpalEnemy));
}
