// Equipment: wielding, wearing and removing, what the weapon, the armour and
// the player's strength make of damage, armour and speed, the ring bonuses,
// and the runics and curses an enchantment that falls takes away.
#include <algorithm>
#include <cstdio>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "dungeon/lighting.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr int16_t GOOD_RUNIC_KINDS = 8; // runics 0-7 of weapons and of armour are the good ones

// Rounds down, so 2.75 gives 2 and -0.25 gives -1. The clamp comes before the narrowing, so a huge
// value stops at the int16_t limit instead of wrapping.
int16_t wholeNumber(FixedPoint value) {
    return static_cast<int16_t>(std::clamp<FixedPoint>(value >> FP_BASE, INT16_MIN, INT16_MAX));
}

// Falls below zero when the weakness is greater than the strength.
int16_t effectiveStrength() {
    return static_cast<int16_t>(rogue.strength - player.weaknessAmount);
}

} // namespace

// Changes nothing. For a weapon or armour the obstacle is a cursed item already in the slot, not a
// curse on theItem; for a ring it is having both hands full.
bool canEquip(const Item *theItem) {
    if (theItem->category & WEAPON) {
        return !(rogue.weapon && (rogue.weapon->flags & ITEM_CURSED));
    }
    if (theItem->category & ARMOR) {
        return !(rogue.armor && (rogue.armor->flags & ITEM_CURSED));
    }
    if (theItem->category & RING) {
        return !(rogue.ringLeft && rogue.ringRight);
    }
    return false;
}

// The third argument names nothing the rule needs: the equip command removes
// a ring itself before it puts another on.
bool equipItem(Item *theItem, bool force, Item *) {
    // A ring already worn on the left would otherwise be put in the free right slot too and count
    // twice.
    if ((theItem->category & RING) && (theItem->flags & ITEM_EQUIPPED)) {
        return false;
    }
    if (theItem->category & WEAPON) {
        if (rogue.weapon && rogue.weapon != theItem) {
            // Refused here because unequipItem would leave a cursed item as it is without a word,
            // and the slot would then be overwritten while the old weapon still carried
            // ITEM_EQUIPPED.
            if ((rogue.weapon->flags & ITEM_CURSED) && !force) {
                return false;
            }
            unequipItem(rogue.weapon, force);
        }
        rogue.weapon = theItem;
        recalculateEquipmentBonuses();
    } else if (theItem->category & ARMOR) {
        if (rogue.armor && rogue.armor != theItem) {
            if ((rogue.armor->flags & ITEM_CURSED) && !force) {
                return false;
            }
            unequipItem(rogue.armor, force);
        }
        // Set after the old armour is off, since unequipItem zeroes the status, and before the
        // recalculation that reads it. Armour of 70 gives a donning status of 7, which at net
        // enchant 0 brings the defense down to 0 until the status falls.
        if (!force) {
            player.status[STATUS_DONNING] = player.maxStatus[STATUS_DONNING] =
                static_cast<int16_t>(theItem->armor / 10);
        }
        rogue.armor = theItem;
        recalculateEquipmentBonuses();
    } else if (theItem->category & RING) {
        if (rogue.ringLeft && rogue.ringRight) {
            return false;
        }
        if (rogue.ringLeft) {
            rogue.ringRight = theItem;
        } else {
            rogue.ringLeft = theItem;
        }
        updateRingBonuses();
        if (theItem->kind == RING_CLAIRVOYANCE) {
            updateClairvoyance();
            displayLevel();
        }
        // The ring totals need no second rebuild: a ring that this call marks ITEM_IDENTIFIED has
        // an enchant1 of 0 or less, which was already counted at its true value.
        if (theItem->kind == RING_CLAIRVOYANCE || theItem->kind == RING_STEALTH || theItem->kind == RING_LIGHT) {
            identifyItemKind(theItem);
        }
    } else {
        return false;
    }
    theItem->flags |= ITEM_EQUIPPED;
    return true;
}

// Null, an item not worn and a cursed item without `force` are passed over with no report, so a
// caller that must know has to look at ITEM_EQUIPPED afterwards.
void unequipItem(Item *theItem, bool force) {
    if (theItem == nullptr || !(theItem->flags & ITEM_EQUIPPED) || ((theItem->flags & ITEM_CURSED) && !force)) {
        return;
    }
    theItem->flags &= ~ITEM_EQUIPPED;
    if (theItem->category & WEAPON) {
        // recalculateEquipmentBonuses leaves the damage alone when no weapon is held, so the
        // bare-handed range must be set here. The same goes for the defense of 0 below.
        player.info.damage = RandomRange{1, 2, 1};
        rogue.weapon = nullptr;
    }
    if (theItem->category & ARMOR) {
        player.info.defense = 0;
        rogue.armor = nullptr;
        player.status[STATUS_DONNING] = 0;
    }
    if (theItem->category & RING) {
        if (rogue.ringLeft == theItem) {
            rogue.ringLeft = nullptr;
        } else if (rogue.ringRight == theItem) {
            rogue.ringRight = nullptr;
        }
        updateRingBonuses();
        if (theItem->kind == RING_CLAIRVOYANCE) {
            updateClairvoyance();
            updateFieldOfViewDisplay(false, false);
            displayLevel();
        }
    }
    updateEncumbrance();
}

// Works from the item's own values each time, not from the player's last result, so repeated calls
// do not pile up. An empty slot leaves its value untouched.
void recalculateEquipmentBonuses() {
    if (Item *weapon = rogue.weapon) {
        const FixedPoint fraction = fp_damageFraction(fp_netEnchant(weapon));
        player.info.damage = weapon->damage;
        // With a fraction of 1.5, a range of 3 to 11 becomes 4 to 16. Neither end can fall below
        // 1.
        player.info.damage.lower =
            std::max<int16_t>(1, wholeNumber(FixedPoint{weapon->damage.lower} * fraction));
        player.info.damage.upper =
            std::max<int16_t>(1, wholeNumber(FixedPoint{weapon->damage.upper} * fraction));
    }
    if (Item *armor = rogue.armor) {
        const FixedPoint enchant = fp_netEnchant(armor);
        const FixedPoint donning = FixedPoint{player.status[STATUS_DONNING]} * FP_ONE;
        // Armour counts in tenths, so each point of enchant or donning is worth 10: armour 30 with
        // net enchant 2 and donning 3 gives 20, and 50 once donning has run out.
        const FixedPoint defense = FixedPoint{armor->armor} * FP_ONE + 10 * (enchant - donning);
        player.info.defense = std::max<int16_t>(0, wholeNumber(defense));
    }
}

// Starts from the catalog's durations, so haste and slowness are not applied twice over. Haste
// wins if both are set: a duration of 100 becomes 50.
void updateEncumbrance() {
    const MonsterType &kind = monsterCatalog[player.info.monsterID];
    int16_t movement = kind.movementDuration;
    int16_t attack = kind.attackDuration;
    if (player.status[STATUS_HASTED]) {
        movement = static_cast<int16_t>(movement / 2);
        attack = static_cast<int16_t>(attack / 2);
    } else if (player.status[STATUS_SLOWED]) {
        movement = static_cast<int16_t>(movement * 2);
        attack = static_cast<int16_t>(attack * 2);
    }
    player.movementDuration = movement;
    player.attackDuration = attack;
    recalculateEquipmentBonuses();
}

// The durations and bonuses are refreshed whatever is passed, null included; only a weapon or
// armour that is too heavy brings a message.
void strengthCheck(Item *theItem) {
    updateEncumbrance();
    if (theItem == nullptr || !(theItem->category & (WEAPON | ARMOR))) {
        return;
    }
    const int16_t strength = effectiveStrength();
    if (strength >= theItem->strengthRequired) {
        return;
    }
    // Strength below zero counts as 0 here: a requirement of 15 gives a deficit of 3 at strength
    // 12, and 15 at strength -2.
    const int deficit = theItem->strengthRequired - std::max<int>(0, strength);
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 80];
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    if (theItem->category & WEAPON) {
        std::snprintf(buf, sizeof(buf), "You can barely lift the %s; %i more strength would be ideal.", name, deficit);
    } else {
        std::snprintf(buf, sizeof(buf), "You stagger under the weight of the %s; %i more strength would be ideal.",
                      name, deficit);
    }
    message(buf, false);
}

// An unidentified positive ring counts by its known enchantings, not its true level: a +3 ring
// with timesEnchanted 0 counts as 1. Rings at 0 or below count at their true value.
int16_t effectiveRingEnchant(const Item *theItem) {
    if (theItem == nullptr || !(theItem->category & RING)) {
        return 0;
    }
    if ((theItem->flags & ITEM_IDENTIFIED) || theItem->enchant1 <= 0) {
        return theItem->enchant1;
    }
    return static_cast<int16_t>(theItem->timesEnchanted + 1);
}

// Gives 0 until the kind is known, even when such a ring is worn. Two rings of one kind add up, so
// 2 and -1 give 1.
int16_t apparentRingBonus(int16_t ringKind) {
    if (ringKind < 0 || ringKind >= NUMBER_RING_KINDS || !ringTable[ringKind].identified) {
        return 0;
    }
    int16_t bonus = 0;
    for (const Item *ring : {rogue.ringLeft, rogue.ringRight}) {
        if (ring != nullptr && ring->kind == ringKind) {
            bonus = static_cast<int16_t>(bonus + effectiveRingEnchant(ring));
        }
    }
    return bonus;
}

// Rebuilds the totals from their starting values, so it can be called after any change to the
// rings worn or to what is known of them.
void updateRingBonuses() {
    rogue.clairvoyance = rogue.stealthBonus = rogue.regenerationBonus = rogue.awarenessBonus = 0;
    rogue.transference = rogue.wisdomBonus = rogue.reaping = 0;
    rogue.lightMultiplier = 1;
    for (const Item *ring : {rogue.ringLeft, rogue.ringRight}) {
        if (ring == nullptr) {
            continue;
        }
        const int16_t enchant = effectiveRingEnchant(ring);
        auto add = [enchant](int16_t &bonus, int16_t factor) {
            bonus = static_cast<int16_t>(std::clamp<int32_t>(bonus + factor * enchant, INT16_MIN, INT16_MAX));
        };
        switch (ring->kind) {
            case RING_CLAIRVOYANCE: add(rogue.clairvoyance, 1); break;
            case RING_STEALTH: add(rogue.stealthBonus, 1); break;
            case RING_REGENERATION: add(rogue.regenerationBonus, 1); break;
            case RING_TRANSFERENCE: add(rogue.transference, 1); break;
            case RING_LIGHT: add(rogue.lightMultiplier, 1); break;
            case RING_AWARENESS: add(rogue.awarenessBonus, 20); break;
            case RING_WISDOM: add(rogue.wisdomBonus, 1); break;
            case RING_REAPING: add(rogue.reaping, 1); break;
            default: break;
        }
    }
    // The multiplier starts at 1, so a ring of -1 brings it to 0 and this step to -1. It is
    // therefore never left at 0.
    if (rogue.lightMultiplier <= 0) {
        rogue.lightMultiplier--; // no light at all is still one step darker than none
    }
    updateMinersLightRadius();
    updatePlayerRegenerationDelay();
    // Applied to the sum of both rings: -2 becomes -8, while 3 and -1 make 2 and stay 2.
    if (rogue.stealthBonus < 0) {
        rogue.stealthBonus = static_cast<int16_t>(rogue.stealthBonus * 4);
    }
}

int16_t displayedArmorValue() {
    const Item *armor = rogue.armor;
    if (armor == nullptr || (armor->flags & ITEM_IDENTIFIED)) {
        return static_cast<int16_t>(player.info.defense / 10);
    }
    const ItemKind *kind = itemKindOf(armor);
    // Unidentified armour is shown from its kind's range, so its real enchant is not given away.
    // The base is twice the midpoint in tenths, hence the division by 20: a range of 30 to 50
    // gives 80 / 20 = 4 points before the strength modifier.
    const int32_t base = kind ? kind->range.lower + kind->range.upper : armor->armor * 2;
    return wholeNumber(FixedPoint{base} * FP_ONE / 20 + fp_strengthModifier(armor));
}

void checkForDisenchantment(Item *theItem) {
    if ((theItem->category & (WEAPON | ARMOR)) && (theItem->flags & ITEM_RUNIC) && theItem->enchant2 >= 0
        && theItem->enchant2 < GOOD_RUNIC_KINDS) {
        if (theItem->enchant1 > 0) {
            theItem->flags &= ~ITEM_CURSED;
        } else {
            // 0 is also the number of a good runic, so it is the cleared ITEM_RUNIC that says the
            // item has none.
            theItem->enchant2 = 0;
            theItem->flags &= ~(ITEM_RUNIC | ITEM_RUNIC_HINTED | ITEM_RUNIC_IDENTIFIED);
            if (theItem->flags & ITEM_IDENTIFIED) {
                identify(theItem);
                char name[ITEM_NAME_LENGTH];
                char buf[ITEM_NAME_LENGTH + 40];
                itemName(theItem, name, sizeof(name), false, false, nullptr);
                std::snprintf(buf, sizeof(buf), "the runes fade from your %s.", name);
                messageWithColor(buf, &itemMessageColor, false);
            }
        }
    }
    // Also covers items without a good runic: the curse lifts at 0 and stays at -1.
    if ((theItem->flags & ITEM_CURSED) && theItem->enchant1 >= 0) {
        theItem->flags &= ~ITEM_CURSED;
    }
}
