// Damage from every source: shields, blood, easy mode, the life a ring of
// transference or a draining monster takes, healing, fleeing when nearly
// dead; and poison and the flash that shows a creature was hurt.
#include <algorithm>

#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/features.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "ui/messages.h"
#include "ui/sidebar.h"

namespace {

// The player is skipped here. Everyone else wakes on any amount that gets past the first test of
// inflictDamage, including healing and a blow the shield swallowed.
void wakeIfAsleep(Creature *defender) {
    if (defender != &player && defender->creatureState == STATE_SLEEPING) {
        wakeUp(defender);
    }
}

// The wounded bleed in proportion to the wound.
void bleed(Creature *defender, int16_t damage) {
    const int32_t bloodType = defender->info.bloodType;
    // A kind outside the catalog means the creature does not bleed, and the test also guards the
    // index below.
    if (bloodType <= DF_NONE || bloodType >= NUMBER_DUNGEON_FEATURES) {
        return;
    }
    DungeonFeature &catalogRow = dungeonFeatureCatalog[bloodType];
    // Scaling happens on a copy, so one wound never alters the shared row for later ones; only the
    // flag that the message was shown is written back after the spawn.
    DungeonFeature blood = catalogRow;
    // The wound counts no more than the hit points left: 10 damage against 6 hit points gives 6 *
    // 3 / 2 + 15 = 24, which turns a start probability of 50 into 12.
    const int32_t wound = std::min(damage, defender->currentHP) * 3 / 2 + 15;
    int32_t probability = blood.startProbability * wound / 100;
    if (blood.layer == GAS_LAYER) {
        probability *= 100; // a gas's start probability is its volume
    }
    // A gas's hundredfold volume can exceed 16 bits, so it is capped before narrowing.
    blood.startProbability = static_cast<int16_t>(std::min<int32_t>(probability, INT16_MAX));
    spawnDungeonFeature(defender->loc.x, defender->loc.y, blood, true, false);
    catalogRow.messageDisplayed = catalogRow.messageDisplayed || blood.messageDisplayed;
}

// The attacker takes life for the damage dealt; false when that killed the player.
bool transferLife(Creature *attacker, Creature *defender, int16_t damage) {
    // True means "carry on", not that life was taken.
    if (attacker == nullptr || (defender->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
        return true;
    }
    const int32_t taken = std::min(damage, defender->currentHP); // never more than the victim had
    if (attacker == &player) {
        if (rogue.transference == 0) {
            return true;
        }
        // A negative transference makes the wearer pay for each hit. Division truncates toward
        // zero, so 5 taken at transference 3 gives 15 / 20 = 0, which the next step raises to 1,
        // or to -1 for a negative ring.
        int32_t amount = taken * rogue.transference / 20;
        if (amount == 0) {
            amount = rogue.transference > 0 ? 1 : -1;
        }
        player.currentHP = static_cast<int16_t>(player.currentHP + amount);
        if (player.currentHP <= 0) {
            gameOver("Drained by a cursed ring", true);
            return false;
        }
    } else if (attacker->info.abilityFlags & ABILITY_DRAINS_HEALTH) {
        // Allies gain four tenths and other monsters nine tenths: 10 taken gives 4 or 9, while 1
        // taken rounds down to nothing.
        const int32_t amount = attacker->creatureState == STATE_ALLY ? taken * 4 / 10 : taken * 9 / 10;
        attacker->currentHP = static_cast<int16_t>(attacker->currentHP + amount);
    }
    return true;
}

} // namespace

// Returns true only when the defender died of this call. For the player, killCreature merely sets
// the hit points to zero, so the caller must act on the result to end the game.
bool inflictDamage(Creature *attacker, Creature *defender, int16_t damage, const Color *flashColor,
                   bool ignoresProtectionShield) {
    if (damage == 0 || (defender->info.flags & BEHAVIOR_INVULNERABLE)) {
        return false;
    }
    // 1. A creature that is hurt stops eating. A shield takes ten points per point of damage;
    // healing (negative damage) passes it untouched rather than feeding it.
    defender->bookkeepingFlags &= ~BK_ABSORBING;
    // A reference, so the changes below are written straight into the creature's status.
    int16_t &shield = defender->status[STATUS_SHIELDED];
    if (!ignoresProtectionShield && damage > 0 && shield > 0) {
        // With a shield of 35, 3 damage leaves 5 and no wound. With a shield of 25, 5 damage
        // breaks it: (25 + 9) / 10 rounds up to 3 points absorbed and 2 get through.
        if (shield > damage * 10) {
            shield = static_cast<int16_t>(shield - damage * 10);
            damage = 0;
        } else {
            damage = static_cast<int16_t>(damage - (shield + 9) / 10);
            shield = defender->maxStatus[STATUS_SHIELDED] = 0;
        }
    }

    // 2.
    if (damage > 0) {
        // Blood is spilled before easy mode cuts the damage and before hit points fall, so it
        // follows the full blow and can still be capped by what the victim had.
        bleed(defender, damage);
        if (defender == &player && rogue.easyMode) {
            damage = std::max<int16_t>(1, static_cast<int16_t>(damage / 5));
        }
    }
    wakeIfAsleep(defender);

    // 3. Only a wound feeds a drain: a blow the shield swallowed gives nothing.
    if (damage > 0 && !transferLife(attacker, defender, damage)) {
        return false;
    }

    // 4.
    if (damage >= defender->currentHP) {
        // Killing comes first: it takes the dead creature off the monster list, so the search for
        // an absorber cannot choose it. The record itself is only moved to another chain, so its
        // place and abilities can still be read.
        killCreature(defender, false);
        anyoneWantABite(defender);
        refreshSideBar(-1, -1, false);
        return true;
    }

    // 5.
    if (damage < 0) {
        // Healing stops at the maximum but never lowers a creature already above it: 38 of 40
        // healed by 5 becomes 40, while 45 of 40 stays 45.
        if (defender->currentHP - damage > defender->info.maxHP) {
            defender->currentHP = std::max(defender->currentHP, defender->info.maxHP);
        } else {
            defender->currentHP = static_cast<int16_t>(defender->currentHP - damage);
        }
    } else {
        defender->currentHP = static_cast<int16_t>(defender->currentHP - damage);
        if (defender == &player && damage > 0) {
            rogue.featRecord[FEAT_INDOMITABLE] = false;
        }
    }
    // The quarter is rounded down, so a maximum of 18 means flight at 4 or less. The test also
    // runs after healing and after a fully absorbed blow.
    if (defender != &player && defender->creatureState != STATE_ALLY
        && (defender->info.flags & BEHAVIOR_FLEES_AT_LOW_HEALTH) && defender->info.maxHP / 4 >= defender->currentHP) {
        defender->creatureState = STATE_FLEEING;
    }

    // 6.
    if (flashColor != nullptr && damage > 0) {
        // Strength starts at 50 and grows with the share of maximum health lost: 10 damage out of
        // 40 gives 500 / 40 + 50 = 62. The lower bound of 1 prevents division by zero.
        flashMonster(defender, flashColor,
                     static_cast<int16_t>(damage * 50 / std::max<int16_t>(defender->info.maxHP, 1) + 50));
    }
    refreshSideBar(-1, -1, false);
    return false;
}

// The shield is bypassed because it would soak up part of the amount. An invulnerable defender is
// still unharmed, since inflictDamage turns it away first.
void inflictLethalDamage(Creature *attacker, Creature *defender) {
    inflictDamage(attacker, defender, defender->currentHP, nullptr, true);
}

// Both duration and concentration add to what is already there, but without a positive duration
// the call changes nothing, not even the concentration.
void addPoison(Creature *monst, int16_t durationIncrement, int16_t concentrationIncrement) {
    if (durationIncrement <= 0) {
        return;
    }
    // Tested before the status is raised, so the message appears only when poisoning begins, not
    // when it is renewed.
    if (monst == &player && !player.status[STATUS_POISONED]) {
        combatMessage("scalding poison fills your veins", &badMessageColor);
    }
    if (!monst->status[STATUS_POISONED]) {
        monst->maxStatus[STATUS_POISONED] = 0;
    }
    // At least 1 even when the increment is negative, which also keeps the division for the
    // maximum below from dividing by zero.
    monst->poisonAmount = static_cast<int16_t>(std::max(monst->poisonAmount + concentrationIncrement, 1));
    monst->status[STATUS_POISONED] = static_cast<int16_t>(monst->status[STATUS_POISONED] + durationIncrement);
    monst->maxStatus[STATUS_POISONED] = static_cast<int16_t>(monst->info.maxHP / monst->poisonAmount);
    if (canSeeMonster(monst)) {
        flashMonster(monst, &poisonColor, 100);
    }
}

// A request replaces a pending one only if it is strictly stronger; on a tie the first colour
// stays. The colour is copied, so the caller's object need not outlive the call.
void flashMonster(Creature *monst, const Color *theColor, int16_t strength) {
    if (theColor == nullptr) {
        return;
    }
    if (!(monst->bookkeepingFlags & BK_WILL_FLASH) || monst->flashStrength < strength) {
        monst->bookkeepingFlags |= BK_WILL_FLASH;
        monst->flashStrength = strength;
        monst->flashColor = *theColor;
        rogue.creaturesWillFlashThisTurn = true;
    }
}
