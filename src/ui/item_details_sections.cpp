// The category sections of an item's details: what a ring, wand, charm or
// staff does at its enchantment and the next, what a weapon or armour would
// do to the player's numbers, how it may still be identified, and the curse.
#include <algorithm>
#include <cstdlib>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "items/item.h"
#include "items/item_kinds.h"
#include "items/items.h"
#include "items/pack.h"
#include "shell/game_state.h"
#include "time/turns.h"
#include "ui/item_details_text.h"

namespace {

// Writes the part of an item's text that depends on its category, mostly as pairs of figures: the
// effect now and the effect after one more enchantment. describeByCategory, at the end, fetches
// the plain name and picks the function for the category; each appends to the same DetailsText, so
// calls must stay in reading order. Weapons and armour pass through several steps: enchantment,
// comparison with what is equipped, protection and equipped state, then the rune. What is told
// depends on the item being known, its kind being identified, or single flags such as a known
// maximum of charges.
const char *singular(const Item *theItem, const char *one, const char *many) {
    return theItem->quantity == 1 ? one : many;
}

// Shifting drops the fraction and rounds a negative value downwards, so -0.5 becomes -1. The
// armour rating, which uses this, then raises anything below 0 to 0.
int wholeOf(FixedPoint value) {
    return static_cast<int>(value >> FP_BASE);
}

// The effect comes first, then how the ring may be identified, then the finger or curse sentence.
// A known ring with enchantment 0 gets neither of the first two parts.
void describeRing(DetailsText &text, Item *theItem, const char *name, const DetailsEscapes &e) {
    const int enchant = theItem->enchant1;
    const FixedPoint N = fp_netEnchant(theItem);
    if (itemIsKnown(theItem) && enchant != 0) {
        switch (theItem->kind) {
            case RING_CLAIRVOYANCE:
                // The sign selects sight or blindness. A +3 ring shows radius 4 and then 5; a -2
                // ring blinds to 1 + 2 = 3 and, one level up, to 2.
                if (enchant >= 1) {
                    text.add("\n\nThis ring provides magical sight with a radius of %i. (If the ring is enchanted, this "
                             "will increase to %i.)",
                             enchant + 1, enchant + 2);
                } else {
                    text.add("\n\nThis ring magically blinds you to a radius of %i. (If the ring is enchanted, this "
                             "will decrease to %i.)",
                             1 - enchant, -enchant);
                }
                break;
            case RING_REGENERATION:
                // The formula counts thousandths of a turn, hence the division by 1000. The casts
                // and the 300L match the %li in the format, which requires long arguments.
                text.add("\n\nWith this ring equipped, you will regenerate all of your health in %li turns (instead "
                         "of %li). (If the ring is enchanted, this will decrease to %li turns.)",
                         static_cast<long>(fp_turnsForFullRegenInThousandths(N) / 1000), 300L,
                         static_cast<long>(fp_turnsForFullRegenInThousandths(N + FP_ONE) / 1000));
                break;
            case RING_TRANSFERENCE:
                // The sign goes into the words and the size into the number. At +2 the ring heals
                // 10%, rising to 15%; at -3 it harms by 15%, and the next level brings that down
                // to 10%.
                text.add("\n\nDealing direct damage to a creature (whether in melee or otherwise) will %s you by %i%% "
                         "of the damage dealt. (If the ring is enchanted, this will %s to %i%%.)",
                         enchant >= 0 ? "heal" : "harm", 5 * std::abs(enchant), enchant >= 0 ? "increase" : "decrease",
                         5 * std::abs(enchant + 1));
                break;
            case RING_WISDOM:
                // The multiplier counts in tenths of the normal rate, so 13 is shown as 130%.
                text.add("\n\nWhen worn, your staffs will recharge at %i%% of their normal rate. (If the ring is "
                         "enchanted, the rate will increase to %i%% of the normal rate.)",
                         10 * fp_ringWisdomMultiplier(N), 10 * fp_ringWisdomMultiplier(N + FP_ONE));
                break;
            case RING_REAPING:
                // As with transference, the words carry the sign: -2 reads "drain" with 0-2 turns,
                // decreasing to 0-1.
                text.add("\n\nEach blow that you land with a weapon will %s your staffs and charms by 0-%i turns per "
                         "point of damage dealt. (If the ring is enchanted, this will %s to 0-%i turns per point of "
                         "damage.)",
                         enchant >= 0 ? "recharge" : "drain", std::abs(enchant),
                         enchant >= 0 ? "increase" : "decrease", std::abs(enchant + 1));
                break;
            default:
                break;
        }
    } else if (!itemIsKnown(theItem)) {
        // A counter still at 1500 has not begun to run, so "more" is left out: "1500 turns" at
        // first, "1499 more turns" after one.
        text.add("\n\nIt will reveal its secrets if worn for %i%s turn%s", theItem->charges,
                 theItem->charges == 1500 ? "" : " more", theItem->charges == 1 ? "" : "s");
        // The sentence about how the ring functions meanwhile is added once the counter has left
        // 1500 and the enchantment is at least 1. It quotes timesEnchanted + 1, so two
        // enchantments read as a +3 ring, whatever the real value is.
        if (theItem->charges == 1500 || theItem->enchant1 < 1) {
            text.add(".");
        } else {
            text.add(", and until you understand its secrets, it will function as a +%i ring.",
                     theItem->timesEnchanted + 1);
        }
    }
    // For a worn ring the curse is told as being unable to take it off. The warning about
    // malevolent magic is for a ring that is not worn, and it waits until the item is known or its
    // magic detected.
    if (theItem->flags & ITEM_EQUIPPED) {
        text.add("\n\nThe %s is on your finger%s. ", name,
                 (theItem->flags & ITEM_CURSED) ? ", and because it is cursed, you are powerless to remove it" : "");
    } else if ((theItem->flags & ITEM_CURSED) && (itemIsKnown(theItem) || (theItem->flags & ITEM_MAGIC_DETECTED))) {
        text.add("\n\n%sYou can feel a malevolent magic lurking within the %s.%s ", e.bad, name, e.white);
    }
}

// What is told falls in three steps: the charges left if they or the item are known, otherwise the
// number of uses, and with an identified kind also the usual range of charges.
void describeWand(DetailsText &text, Item *theItem) {
    const ItemKind *kind = itemKindOf(theItem);
    // One enchantment is described as adding the lower end of the kind's charge range; without a
    // kind entry the figure is 0.
    const int added = kind != nullptr ? kind->range.lower : 0;
    text.add("\n\n");
    if ((theItem->flags & (ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN)) || rogue.playbackOmniscient) {
        if (theItem->charges > 0) {
            // Noun and verb take opposite endings: "1 charge remains", but "3 charges remain".
            text.add("%i charge%s remain%s. Enchanting this wand will add %i charge%s.", theItem->charges,
                     theItem->charges == 1 ? "" : "s", theItem->charges == 1 ? "s" : "", added, added == 1 ? "" : "s");
        } else {
            text.add("No charges remain.  Enchanting this wand will add %i charge%s.", added, added == 1 ? "" : "s");
        }
        return;
    }
    // For a wand, enchant2 holds the number of times it was used; it is what the player can be
    // told while the charges are unknown.
    if (theItem->enchant2 > 0) {
        text.add("You have used this wand %i time%s, but do not know how many charges, if any, remain.",
                 theItem->enchant2, theItem->enchant2 == 1 ? "" : "s");
    } else {
        text.add("You have not yet used this wand.");
    }
    if (kind != nullptr && kind->identified) {
        text.add(" Wands of this type can be found with %i to %i charges. Enchanting this wand will add %i charge%s.",
                 kind->range.lower, kind->range.upper, added, added == 1 ? "" : "s");
    }
}

// Works out recharge time and duration for this level and the next before the switch, and each
// case takes what its sentence needs. There is no test for the item being known: a charm's figures
// are always shown.
void describeCharm(DetailsText &text, const Item *theItem) {
    const int16_t kind = theItem->kind;
    const int16_t level = theItem->enchant1;
    // level + 1 is computed as int, so the cast brings it back to the type of level.
    const int16_t next = static_cast<int16_t>(level + 1);
    // Charm formulas take the bare enchantment in fixed point, with no strength modifier mixed in.
    const FixedPoint N = FixedPoint{level} * FP_ONE;
    const int recharge = charmRechargeDelay(kind, level);
    const int nextRecharge = charmRechargeDelay(kind, next);
    const int duration = charmEffectDuration(kind, level);
    const int nextDuration = charmEffectDuration(kind, next);
    // Stands in as divisor for the protection percentage, so it must not be zero.
    const int maxHP = player.info.maxHP > 0 ? player.info.maxHP : 1;
    switch (kind) {
        case CHARM_HEALTH:
            text.add("\n\nWhen used, the charm will heal %i%% of your health and recharge in %i turns. (If the charm "
                     "is enchanted, it will heal %i%% of your health and recharge in %i turns.)",
                     fp_charmHealing(N), recharge, fp_charmHealing(N + FP_ONE), nextRecharge);
            break;
        case CHARM_PROTECTION:
            // Protection is counted in tenths of a health point, so times 10 over maximum health
            // gives a percentage: 80 at 40 maximum health is 800 / 40 = 20%.
            text.add("\n\nWhen used, the charm will shield you for up to 20 turns for up to %i%% of your total health "
                     "and recharge in %i turns. (If the charm is enchanted, it will shield up to %i%% of your total "
                     "health and recharge in %i turns.)",
                     fp_charmProtection(N) * 10 / maxHP, recharge, fp_charmProtection(N + FP_ONE) * 10 / maxHP,
                     nextRecharge);
            break;
        case CHARM_HASTE:
            text.add("\n\nWhen used, the charm will haste you for %i turns and recharge in %i turns. (If the charm is "
                     "enchanted, the haste will last %i turns and it will recharge in %i turns.)",
                     duration, recharge, nextDuration, nextRecharge);
            break;
        case CHARM_FIRE_IMMUNITY:
            text.add("\n\nWhen used, the charm will grant you immunity to fire for %i turns and recharge in %i turns. "
                     "(If the charm is enchanted, the immunity will last %i turns and it will recharge in %i turns.)",
                     duration, recharge, nextDuration, nextRecharge);
            break;
        case CHARM_INVISIBILITY:
            text.add("\n\nWhen used, the charm will turn you invisible for %i turns and recharge in %i turns. While "
                     "invisible, monsters more than two spaces away cannot track you. (If the charm is enchanted, the "
                     "invisibility will last %i turns and it will recharge in %i turns.)",
                     duration, recharge, nextDuration, nextRecharge);
            break;
        case CHARM_TELEPATHY:
            text.add("\n\nWhen used, the charm will grant you telepathy for %i turns and recharge in %i turns. (If the "
                     "charm is enchanted, the telepathy will last %i turns and it will recharge in %i turns.)",
                     duration, recharge, nextDuration, nextRecharge);
            break;
        case CHARM_LEVITATION:
            text.add("\n\nWhen used, the charm will lift you off the ground for %i turns and recharge in %i turns. (If "
                     "the charm is enchanted, the levitation will last %i turns and it will recharge in %i turns.)",
                     duration, recharge, nextDuration, nextRecharge);
            break;
        case CHARM_SHATTERING:
            text.add("\n\nWhen used, the charm will dissolve the nearby walls up to %i spaces away, and recharge in %i "
                     "turns. (If the charm is enchanted, it will reach up to %i spaces and recharge in %i turns.)",
                     fp_charmShattering(N), recharge, fp_charmShattering(N + FP_ONE), nextRecharge);
            break;
        case CHARM_GUARDIAN:
            // The guardian's time comes from its own lifespan formula and not from the duration
            // computed above.
            text.add("\n\nWhen used, a guardian will materialize for %i turns, and the charm will recharge in %i "
                     "turns. (If the charm is enchanted, the guardian will last for %i turns and the charm will "
                     "recharge in %i turns.)",
                     fp_charmGuardianLifespan(N), recharge, fp_charmGuardianLifespan(N + FP_ONE), nextRecharge);
            break;
        case CHARM_TELEPORTATION:
            text.add("\n\nWhen used, the charm will teleport you elsewhere in the dungeon and recharge in %i turns. "
                     "(If the charm is enchanted, it will recharge in %i turns.)",
                     recharge, nextRecharge);
            break;
        case CHARM_RECHARGING:
            text.add("\n\nWhen used, the charm will recharge your staffs (though not your wands or charms), after "
                     "which it will recharge in %i turns. (If the charm is enchanted, it will recharge in %i turns.)",
                     recharge, nextRecharge);
            break;
        case CHARM_NEGATION:
            text.add("\n\nWhen used, the charm will negate all magical effects on the creatures in your field of view "
                     "and the items on the ground up to %i spaces away, and recharge in %i turns. (If the charm is "
                     "enchanted, it will reach up to %i spaces and recharge in %i turns.)",
                     fp_charmNegationRadius(N), recharge, fp_charmNegationRadius(N + FP_ONE), nextRecharge);
            break;
        default:
            break;
    }
}

// The strength modifier as the player reads it, two decimals.
double modifierValue(FixedPoint modifier) {
    // Both sides become double before the division; dividing the fixed-point integers would lose
    // the fraction that the two decimals are meant to show.
    return static_cast<double>(modifier) / static_cast<double>(FP_ONE);
}

// Words and colour for the strength modifier are chosen once for both branches. A modifier of 0
// would select the penalty wording, so each use below first checks that it is not zero.
void describeEnchantment(DetailsText &text, Item *theItem, const char *name, const DetailsEscapes &e) {
    const FixedPoint modifier = fp_strengthModifier(theItem);
    const char *modifierEscape = modifier > 0 ? e.good : e.bad;
    const char *modifierKind = modifier > 0 ? "bonus of " : "penalty of ";
    const char *strengthWord = modifier > 0 ? "excess" : "inadequate";
    if (itemIsKnown(theItem)) {
        const char *bears = singular(theItem, "s", "");
        if (theItem->enchant1 == 0) {
            text.add("\n\nThe %s bear%s no intrinsic enchantment", name, bears);
        } else if (theItem->enchant1 < 0) {
            // The number brings its own minus sign here, while the positive case has to write the
            // plus in its format.
            text.add("\n\nThe %s bear%s an intrinsic penalty of %s%i%s", name, bears, e.bad, theItem->enchant1,
                     e.white);
        } else {
            text.add("\n\nThe %s bear%s an intrinsic enchantment of %s+%i%s", name, bears, e.good, theItem->enchant1,
                     e.white);
        }
        if (modifier != 0) {
            // "And" joins two effects in the same direction, "but" two opposed ones: +2 with a
            // strength penalty reads "but". Enchantment 0 counts as not positive, so "no intrinsic
            // enchantment" goes on with "but" before a bonus and "and" before a penalty. The %+.2f
            // prints the sign itself.
            text.add(", %s %s %s %s%s%+.2f%s because of your %s strength. ",
                     (theItem->enchant1 > 0) == (modifier > 0) ? "and" : "but", singular(theItem, "carries", "carry"),
                     theItem->enchant1 == 0 ? "a" : "an additional", modifierKind, modifierEscape,
                     modifierValue(modifier), e.white, strengthWord);
        } else {
            text.add(". ");
        }
        return;
    }
    // From here on the item is unknown. The number stays hidden, and a detected item with a
    // positive enchantment is described as giving off a benevolent aura.
    if (theItem->enchant1 > 0 && (theItem->flags & ITEM_MAGIC_DETECTED)) {
        text.add("\n\nYou can feel an %saura of benevolent magic%s radiating from the %s. ", e.good, e.white, name);
    }
    // The strength modifier is told even for an unknown item, since it comes from strength and not
    // from the hidden enchantment.
    if (modifier != 0) {
        text.add("\n\nThe %s %s%s a %s%s%+.2f%s because of your %s strength. ", name, "carr",
                 singular(theItem, "ies", "y"), modifierKind, modifierEscape, modifierValue(modifier), e.white,
                 strengthWord);
    }
    if (theItem->category & WEAPON) {
        // A weapon's counter runs in defeated enemies and starts its wording at 20, armour's in
        // turns worn at 1000. At that starting figure "more" is left out, as with rings.
        text.add("It will reveal its secrets if you defeat %i%s %s with it. ", theItem->charges,
                 theItem->charges == 20 ? "" : " more", theItem->charges == 1 ? "enemy" : "enemies");
    } else {
        text.add("It will reveal its secrets if worn for %i%s turn%s. ", theItem->charges,
                 theItem->charges == 1000 ? "" : " more", theItem->charges == 1 ? "" : "s");
    }
}

// Whole percent change from current to next; current 0 counts as no change.
int percentChange(FixedPoint next, FixedPoint current) {
    if (current == 0) {
        return 0;
    }
    // Both values must have the same scale, which then cancels out. From 120 to 150 gives 15000 /
    // 120 - 100 = 25, and from 120 to 90 gives -25. The quotient is cut to a whole number before
    // 100 is taken off.
    return static_cast<int>(next * 100 / current - 100);
}

// Compares the item with the player's present state: weapons by percent change in accuracy and
// average damage, armour by the resulting rating and stealth range.
void compareWithEquipment(DetailsText &text, Item *theItem, const char *name, const DetailsEscapes &e) {
    const bool known = itemIsKnown(theItem);
    const char *assuming = known ? "" : ", assuming it has no hidden properties,";
    // For an unknown item the strength modifier alone is used, so the figures do not reveal the
    // enchantment; the "assuming" phrase tells the player so.
    const FixedPoint enchant = known ? fp_netEnchant(theItem) : fp_strengthModifier(theItem);
    if (theItem->category & WEAPON) {
        FixedPoint currentAccuracy = FixedPoint{player.info.accuracy} * FP_ONE;
        FixedPoint currentDamage;
        if (rogue.weapon != nullptr) {
            const FixedPoint worn = fp_netEnchant(rogue.weapon);
            // A product of two fixed-point values carries the scale twice, so one FP_ONE is
            // divided out again.
            currentAccuracy = currentAccuracy * fp_accuracyFraction(worn) / FP_ONE;
            // The average is scaled up before it is halved, which keeps the half: damage 3 to 8
            // counts as 5.5, not 5.
            currentDamage = FixedPoint{rogue.weapon->damage.lower + rogue.weapon->damage.upper} * FP_ONE / 2
                * fp_damageFraction(worn) / FP_ONE;
        } else {
            // With no weapon in hand the player's own damage range is the baseline, with no
            // enchantment factor.
            currentDamage = FixedPoint{player.info.damage.lower + player.info.damage.upper} * FP_ONE / 2;
        }
        // Accuracy is a plain integer here, so the product with the fraction already has the
        // single scale of currentAccuracy and needs no division.
        const FixedPoint newAccuracy = FixedPoint{player.info.accuracy} * fp_accuracyFraction(enchant);
        const FixedPoint newDamage =
            FixedPoint{theItem->damage.lower + theItem->damage.upper} * FP_ONE / 2 * fp_damageFraction(enchant) / FP_ONE;
        const int accuracyChange = percentChange(newAccuracy, currentAccuracy);
        const int damageChange = percentChange(newDamage, currentDamage);
        // The sign picks word and colour, and the number is printed without it. No change counts
        // as the good side and reads as an increase of 0%.
        text.add("Wielding the %s%s will %s your current accuracy by %s%i%%%s, and will %s your current damage by "
                 "%s%i%%%s. ",
                 name, assuming, accuracyChange < 0 ? "decrease" : "increase", accuracyChange < 0 ? e.bad : e.good,
                 std::abs(accuracyChange), e.white, damageChange < 0 ? "decrease" : "increase",
                 damageChange < 0 ? e.bad : e.good, std::abs(damageChange), e.white);
        return;
    }
    // The armour value is in tenths of a rating point, so the enchantment is multiplied by 10
    // before the sum is divided. Armour 50 at +2 gives (50 + 20) / 10 = 7; armour 30 at -4 would
    // give -1 and is shown as 0.
    const int rating = std::max(0, wholeOf((FixedPoint{theItem->armor} * FP_ONE + 10 * enchant) / 10));
    const int current = displayedArmorValue();
    // Compared with the rating the player sees now; an equal rating stays white.
    const char *ratingEscape = rating > current ? e.good : (rating < current ? e.bad : e.white);
    text.add("Wearing the %s%s will result in an armor rating of %s%i%s. ", name, assuming, ratingEscape, rating,
             e.white);
    // The difference is the new armour's adjustment minus that of the armour worn. A positive
    // result widens the range at which the player is noticed, so an increase takes the bad colour;
    // no difference adds no sentence.
    const int stealthChange = armorAggroAdjustment(theItem) - armorAggroAdjustment(rogue.armor);
    if (stealthChange != 0) {
        text.add("Equipping the %s will %s%s your stealth range by %i%s. ", name, stealthChange > 0 ? e.bad : e.good,
                 stealthChange > 0 ? "increase" : "decrease", std::abs(stealthChange), e.white);
    }
}

// The order of these steps is the order of the paragraphs, and the rune comes last because it
// opens a paragraph of its own.
void describeWeaponOrArmor(DetailsText &text, Item *theItem, const char *name, const DetailsEscapes &e) {
    describeEnchantment(text, theItem, name, e);
    // Equipped gear is itself the baseline of the comparison, so comparing it would say nothing.
    if (!(theItem->flags & ITEM_EQUIPPED)) {
        compareWithEquipment(text, theItem, name, e);
    }
    if (theItem->flags & ITEM_PROTECTED) {
        text.add("%sThe %s cannot be corroded by acid.%s ", e.good, name, e.white);
    }
    if (theItem->flags & ITEM_EQUIPPED) {
        const bool cursed = (theItem->flags & ITEM_CURSED) != 0;
        if (theItem->category & WEAPON) {
            text.add("\n\nYou hold the %s at the ready%s. ", name,
                     cursed ? ", and because it is cursed, you are powerless to let go" : "");
        } else {
            text.add("\n\nYou are wearing the %s%s. ", name,
                     cursed ? ", and because it is cursed, you are powerless to remove it" : "");
        }
    }
    describeRunic(text, theItem);
}

// Halving in integers drops a half point: 3 and 8 average to 5.
int averageStaffDamage(FixedPoint enchant) {
    return (fp_staffDamageLow(enchant) + fp_staffDamageHigh(enchant)) / 2;
}

// Describes what the kind does at this level and the next. Like charms, staffs use the bare
// enchantment in fixed point, without a strength modifier.
void describeStaffEffect(DetailsText &text, const Item *theItem) {
    const FixedPoint N = FixedPoint{theItem->enchant1} * FP_ONE;
    const FixedPoint next = N + FP_ONE;
    const int level = theItem->enchant1;
    switch (theItem->kind) {
        case STAFF_FIREBOLT:
        case STAFF_LIGHTNING: {
            // The floor of 1 keeps the next division from hitting zero. An average going from 9 to
            // 12 gives 1200 / 9 - 100 = 33 percent.
            const int now = std::max(1, averageStaffDamage(N));
            const int increase = averageStaffDamage(next) * 100 / now - 100;
            if (theItem->kind == STAFF_FIREBOLT) {
                text.add("\n\nThis staff deals damage to any creature that it hits, unless the creature is immune to "
                         "fire. (If the staff is enchanted, its average damage will increase by %i%%.) It also sets "
                         "creatures and flammable terrain on fire.",
                         increase);
            } else {
                text.add("\n\nThis staff deals damage to every creature in its line of fire; nothing is immune. (If "
                         "the staff is enchanted, its average damage will increase by %i%%.)",
                         increase);
            }
            break;
        }
        case STAFF_POISON:
            text.add("\n\nThe bolt from this staff will poison any creature that it hits for %i turns. (If the staff "
                     "is enchanted, this will increase to %i turns.)",
                     fp_staffPoison(N), fp_staffPoison(next));
            break;
        case STAFF_TUNNELING:
            // Tunneling reads its layers straight from the enchantment level, so a level 3 staff
            // shows 3 and then 4.
            text.add("\n\nThe bolt from this staff will dissolve %i layers of obstruction. (If the staff is enchanted, "
                     "this will increase to %i layers.)",
                     level, level + 1);
            break;
        case STAFF_BLINKING:
            text.add("\n\nThis staff enables you to teleport up to %i spaces. (If the staff is enchanted, this will "
                     "increase to %i spaces.)",
                     fp_staffBlinkDistance(N), fp_staffBlinkDistance(next));
            break;
        case STAFF_ENTRANCEMENT:
            text.add("\n\nThis staff will compel its target to mirror your movements for %i turns. (If the staff is "
                     "enchanted, this will increase to %i turns.)",
                     fp_staffEntrancementDuration(N), fp_staffEntrancementDuration(next));
            break;
        case STAFF_DISCORD:
            text.add("\n\nThis staff will cause discord for %i turns. (If the staff is enchanted, this will increase "
                     "to %i turns.)",
                     fp_staffDiscordDuration(N), fp_staffDiscordDuration(next));
            break;
        case STAFF_CONJURATION:
            text.add("\n\n%i phantom blades will be called into service. (If the staff is enchanted, this will "
                     "increase to %i blades.)",
                     fp_staffBladeCount(N), fp_staffBladeCount(next));
            break;
        case STAFF_HEALING:
            // Healing is 10% per level: level 3 shows 30% and then 40%.
            text.add("\n\nThis staff will heal its target by %i%% of its maximum health. (If the staff is enchanted, "
                     "this will increase to %i%%.)",
                     10 * level, 10 * level + 10);
            break;
        case STAFF_HASTE_OTHER:
            text.add("\n\nThis staff will cause its target to move twice as fast for %i turns. (If the staff is "
                     "enchanted, this will increase to %i turns.)",
                     fp_staffHasteDuration(N), fp_staffHasteDuration(next));
            break;
        case STAFF_PROTECTION:
            // The formula counts tenths of a point of damage, as the charm's protection does, so
            // 130 is shown as 13.
            text.add("\n\nThis staff will shield a creature for up to 20 turns against up to %i damage. (If the staff "
                     "is enchanted, this will increase to %i damage.)",
                     fp_staffProtection(N) / 10, fp_staffProtection(next) / 10);
            break;
        default:
            break;
    }
}

// The charge sentence depends on what is known of this staff, the effect sentence on its kind
// being identified, so either can appear without the other.
void describeStaff(DetailsText &text, Item *theItem, const char *name) {
    // Finding a wisdom ring on either hand changes the wording alone; the figure itself comes from
    // rogue.wisdomBonus below.
    const bool wisdom = (rogue.ringLeft && rogue.ringLeft->kind == RING_WISDOM)
        || (rogue.ringRight && rogue.ringRight->kind == RING_WISDOM);
    const char *withRings = wisdom ? ", with your current rings," : "";
    // At least 1, because it is used as a divisor. A larger multiplier shortens the wait: a charge
    // duration of 2500 gives 250 turns at 10 and 192 at 13.
    const int multiplier = std::max<int>(1, fp_ringWisdomMultiplier(FixedPoint{rogue.wisdomBonus} * FP_ONE));
    const int turnsPerCharge = staffChargeDuration(theItem) / multiplier;
    if (itemIsKnown(theItem)) {
        text.add("\n\nThe %s has %i charges remaining out of a maximum of %i charges, and%s recovers a charge in "
                 "approximately %i turns. ",
                 name, theItem->charges, theItem->enchant1, withRings, turnsPerCharge);
    } else if (theItem->flags & ITEM_MAX_CHARGES_KNOWN) {
        // With just the maximum known, the charges left are not mentioned. When neither flag nor
        // omniscient playback applies, no charge sentence is written.
        text.add("\n\nThe %s has a maximum of %i charges, and%s recovers a charge in approximately %i turns. ", name,
                 theItem->enchant1, withRings, turnsPerCharge);
    }
    const ItemKind *kind = itemKindOf(theItem);
    if (kind != nullptr && (kind->identified || rogue.playbackOmniscient)) {
        describeStaffEffect(text, theItem);
    }
}

} // namespace

// Called by itemDetails after the appearance text. The switch compares the whole category value,
// so an item must carry exactly one category; those not listed, such as potions and scrolls, add
// nothing here.
void describeByCategory(DetailsText &text, Item *theItem) {
    const DetailsEscapes e;
    char name[ITEM_NAME_LENGTH];
    // The two false arguments differ from the call that builds the heading, because this name is
    // placed inside sentences after "The" or "the".
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    switch (theItem->category) {
        case RING: describeRing(text, theItem, name, e); break;
        case WAND: describeWand(text, theItem); break;
        case CHARM: describeCharm(text, theItem); break;
        case WEAPON:
        case ARMOR: describeWeaponOrArmor(text, theItem, name, e); break;
        case STAFF: describeStaff(text, theItem, name); break;
        default: break;
    }
}
