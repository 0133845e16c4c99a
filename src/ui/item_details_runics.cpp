// The runic section of a weapon's or armour's details: the runic's name and
// what it does at the item's enchantment and the next, or the hint that runes
// are there but unread.
#include <cstdlib>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "data/item_tables.h"
#include "data/monster_catalog.h"
#include "items/item.h"
#include "items/item_naming.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/item_details_text.h"

namespace {

// Tells what a weapon's or armour's rune does, with its numbers at the present enchantment and one
// level higher. describeRunic decides how much may be told, looks up the rune's name and hands
// over to the weapon or armour function, which appends to the shared DetailsText. Most weapon
// runes come from a small table of phrases, while slaying and multiplicity have sentences of their
// own; armour runes are written out case by case. Weapon runes numbered below this constant also
// get the sentence about a rising chance.
constexpr int16_t GOOD_RUNIC_KINDS = 8;

// The index is checked against the class count before the table is read; a value outside it,
// negative ones included, gives the general word "creature".
const char *className(const Item *theItem) {
    if (theItem->vorpalEnemy >= 0 && theItem->vorpalEnemy < MONSTER_CLASS_COUNT) {
        return monsterClassCatalog[theItem->vorpalEnemy].name;
    }
    return "creature";
}

// One weapon rune's phrases, joined after "it hits an enemy,". The duration pointer and the ending
// must agree: with a function the ending is used as a format and needs exactly one %i, without one
// it is printed as plain text.
struct WeaponRunicText {
    const char *effect;
    int (*duration)(FixedPoint); // nullptr: no number follows
    const char *ending;          // with %i when there is a number
    bool distance;               // the number is a distance, not a duration
};

// These wrappers give the four formulas the plain int(FixedPoint) signature that the duration
// pointer in the table requires.
int paralysis(FixedPoint e) { return fp_weaponParalysisDuration(e); }
int slowing(FixedPoint e) { return fp_weaponSlowDuration(e); }
int confusion(FixedPoint e) { return fp_weaponConfusionDuration(e); }
int force(FixedPoint e) { return fp_weaponForceDistance(e); }

// The rows are static, so the returned pointer stays valid after the call. Slaying and
// multiplicity have no row because describeWeaponRunic handles them before it asks; nullptr makes
// it add nothing.
const WeaponRunicText *weaponRunicText(int16_t runic) {
    static const WeaponRunicText speed = {"time will stop while you take an extra turn", nullptr, ".", false};
    static const WeaponRunicText quietus = {"the enemy will die instantly", nullptr, "", false};
    static const WeaponRunicText paralyze = {"the enemy will be paralyzed", paralysis, " for %i turns. ", false};
    static const WeaponRunicText slow = {"the enemy will be slowed", slowing, " for %i turns. ", false};
    static const WeaponRunicText confuse = {"the enemy will be confused", confusion, " for %i turns. ", false};
    static const WeaponRunicText fling = {"the enemy will be flung", force,
                                          " up to %i spaces backward. If the enemy hits an obstruction, it (and any "
                                          "monster it hits) will take damage in proportion to the distance it flew. ",
                                          true};
    static const WeaponRunicText mercy = {"the enemy will be healed", nullptr, " by 50% of its maximum health.", false};
    static const WeaponRunicText plenty = {"the enemy will be cloned", nullptr, ".", false};
    switch (runic) {
        case W_SPEED: return &speed;
        case W_QUIETUS: return &quietus;
        case W_PARALYSIS: return &paralyze;
        case W_SLOWING: return &slow;
        case W_CONFUSION: return &confuse;
        case W_FORCE: return &fling;
        case W_MERCY: return &mercy;
        case W_PLENTY: return &plenty;
        default: return nullptr;
    }
}

void describeWeaponRunic(DetailsText &text, Item *theItem, const char *name) {
    const FixedPoint N = fp_netEnchant(theItem);
    // One whole enchantment level in fixed point, used for each "if enchanted" figure below.
    const FixedPoint next = N + FP_ONE;
    const int16_t runic = theItem->enchant2;
    // Slaying has no chance or duration to report, so it returns before the percentage sentence.
    if (runic == W_SLAYING) {
        const char *slain = className(theItem);
        text.add("It will never fail to slay a%s %s in a single stroke. ", isVowelish(slain) ? "n" : "", slain);
        return;
    }
    if (runic == W_MULTIPLICITY) {
        // The rune can be readable while the item's enchantment is still unknown. Exact counts
        // would give the enchantment away, so that case gets a sentence without numbers.
        if (itemIsKnown(theItem)) {
            const int images = fp_weaponImageCount(N);
            const int nextImages = fp_weaponImageCount(next);
            text.add("%i%% of the time that it hits an enemy, %i spectral %s%s will spring into being with accuracy "
                     "and attack power equal to your own, and will dissipate %i turns later. (If the %s is enchanted, "
                     "%i image%s will appear %i%% of the time, and will last %i turns.)",
                     runicWeaponChance(theItem, false, 0), images, name, images == 1 ? "" : "s",
                     fp_weaponImageDuration(N), name, nextImages, nextImages == 1 ? "" : "s",
                     runicWeaponChance(theItem, true, next), fp_weaponImageDuration(next));
        } else {
            text.add("Sometimes, when it hits an enemy, spectral %ss will spring into being with accuracy and attack "
                     "power equal to your own, and will dissipate shortly thereafter.",
                     name);
        }
        return;
    }
    const WeaponRunicText *runicText = weaponRunicText(runic);
    if (runicText == nullptr) {
        return;
    }
    const int chance = runicWeaponChance(theItem, false, 0);
    // Weakness is taken off before strength is compared with the requirement. With strength 12,
    // weakness 2 and a requirement of 13, 10 is too low, and a chance of 0 or 1 percent is then
    // put in words. Both openings stop where " it hits an enemy" can follow.
    if (chance < 2 && rogue.strength - player.weaknessAmount < theItem->strengthRequired) {
        text.add("Its runic effect will almost never activate because of your inadequate strength, but sometimes, "
                 "when");
    } else {
        text.add("%i%% of the time that", chance);
    }
    text.add(" it hits an enemy, %s", runicText->effect);
    if (runicText->duration != nullptr) {
        // The table's ending is itself the format here, and its %i takes the duration or distance
        // at the current enchantment.
        text.add(runicText->ending, runicText->duration(N));
    } else {
        // Printed through %s because an ending may hold a bare percent sign, as in mercy's "by 50%
        // of its maximum health", which must not be read as a format.
        text.add("%s", runicText->ending);
    }
    if (runic < GOOD_RUNIC_KINDS) {
        text.add("(If the %s is enchanted, the chance will increase to %i%%", name,
                 runicWeaponChance(theItem, true, next));
        // Closes the parenthesis opened above. A rune without a number ends at the chance; the
        // others add their next distance or duration, so each path must supply the closing
        // bracket.
        if (runicText->duration == nullptr) {
            text.add(".)");
        } else if (runicText->distance) {
            text.add(" and the distance will increase to %i.)", runicText->duration(next));
        } else {
            text.add(" and the duration will increase to %i turns.)", runicText->duration(next));
        }
    }
}

// The wording depends on what is known of the item: multiplicity drops its next-level figure for
// an unknown item, while absorption and reflection fall back to a sentence without numbers.
void describeArmorRunic(DetailsText &text, Item *theItem, const char *name) {
    const FixedPoint N = fp_netEnchant(theItem);
    const FixedPoint next = N + FP_ONE;
    const bool known = itemIsKnown(theItem);
    switch (theItem->enchant2) {
        case A_MULTIPLICITY: {
            const int images = fp_armorImageCount(N);
            text.add("When worn, 33%% of the time that an enemy's attack connects, %i allied spectral duplicate%s of "
                     "your attacker will appear for 3 turns. ",
                     images, images == 1 ? "" : "s");
            if (known) {
                text.add("(If the %s is enchanted, the number of duplicates will increase to %i.) ", name,
                         fp_armorImageCount(next));
            }
            break;
        }
        case A_ABSORPTION:
            if (known) {
                const int most = fp_armorAbsorptionMax(N);
                const int nextMost = fp_armorAbsorptionMax(next);
                const int maxHP = player.info.maxHP > 0 ? player.info.maxHP : 1;
                // The share of health is cut to a whole percent: at most 5 absorbed with 40
                // maximum health gives 500 / 40 = 12. The formula yields whole numbers, so one
                // more level may leave the maximum the same, and the text then says "remain at".
                text.add("It will reduce the damage of inbound attacks by a random amount between 0 and %i, which is "
                         "%i%% of your current maximum health. (If the %s is enchanted, this maximum amount will %s "
                         "%i.) ",
                         most, most * 100 / maxHP, name, nextMost == most ? "remain at" : "increase to", nextMost);
            } else {
                text.add("It will reduce the damage of inbound attacks by a random amount determined by its "
                         "enchantment level.");
            }
            break;
        case A_REPRISAL:
            text.add("Any enemy that attacks you will itself be wounded by %i%% of the damage that it inflicts. (If "
                     "the %s is enchanted, this percentage will increase to %i%%.) ",
                     fp_armorReprisalPercent(N), name, fp_armorReprisalPercent(next));
            break;
        case A_IMMUNITY:
            text.add("It offers complete protection from any attacking %s. ", className(theItem));
            break;
        case A_REFLECTION:
            if (!known) {
                text.add("When worn, you will deflect some percentage of incoming spells, determined by enchantment "
                         "level.");
            } else if (theItem->enchant1 >= 0) {
                const int chance = fp_reflectionChance(N);
                const int nextChance = fp_reflectionChance(next);
                // The chance of a bolt going straight back is the deflection chance applied twice:
                // 20% gives 20 * 20 / 100 = 4%.
                text.add("When worn, you will deflect %i%% of incoming spells -- including directly back at their "
                         "source %i%% of the time. (If the armor is enchanted, these will increase to %i%% and "
                         "%i%%.) ",
                         chance, chance * chance / 100, nextChance, nextChance * nextChance / 100);
            } else {
                // With a negative enchantment it is the wearer's own spells that stray. The sign
                // is turned before the formula is asked, and since next lies one level nearer to
                // zero, the text speaks of a decrease.
                const int chance = fp_reflectionChance(-N);
                const int nextChance = fp_reflectionChance(-next);
                text.add("When worn, %i%% of your own spells will deflect from their target -- including directly "
                         "back at you %i%% of the time. (If the armor is enchanted, these will decrease to %i%% and "
                         "%i%%.) ",
                         chance, chance * chance / 100, nextChance, nextChance * nextChance / 100);
            }
            break;
        case A_RESPIRATION:
            text.add("When worn, it will maintain a pocket of fresh air around you, rendering you immune to the "
                     "effects of steam and all toxic gases.");
            break;
        case A_DAMPENING:
            text.add("When worn, it will safely absorb the concussive impact of any explosions (though you may still "
                     "be burned).");
            break;
        case A_BURDEN:
            text.add("10%% of the time it absorbs a blow, its strength requirement will permanently increase. ");
            break;
        case A_VULNERABILITY:
            text.add("While it is worn, inbound attacks will inflict twice as much damage. ");
            break;
        case A_IMMOLATION:
            text.add("10%% of the time it absorbs a blow, it will explode in flames. ");
            break;
        default:
            break;
    }
}

} // namespace

// Three outcomes for a runic item: a rune that is identified, or seen in omniscient playback, is
// named and explained; a hinted one is mentioned as unreadable; with neither, nothing is added, so
// the text does not betray the rune.
void describeRunic(DetailsText &text, Item *theItem) {
    if (!(theItem->flags & ITEM_RUNIC)) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    const bool weapon = (theItem->category & WEAPON) != 0;
    const int16_t runic = theItem->enchant2;
    // Weapons and armour number their runes separately in enchant2, so the limit has to come from
    // the matching set. The braces give both branches the same type.
    const int16_t runicCount = weapon ? int16_t{NUMBER_WEAPON_RUNIC_KINDS} : int16_t{NUMBER_ARMOR_RUNIC_KINDS};
    if ((theItem->flags & ITEM_RUNIC_IDENTIFIED) || rogue.playbackOmniscient) {
        // This check must come before the name tables are indexed; a number outside the set adds
        // no text at all.
        if (runic < 0 || runic >= runicCount) {
            return;
        }
        text.add("\n\nGlowing runes of %s adorn the %s. ", weapon ? weaponRunicNames[runic] : armorRunicNames[runic],
                 name);
        if (weapon) {
            describeWeaponRunic(text, theItem, name);
        } else {
            describeArmorRunic(text, theItem, name);
        }
    } else if (theItem->flags & ITEM_RUNIC_HINTED) {
        // Either format takes exactly one %s, the item's name; a new wording has to keep that.
        text.add(weapon ? "\n\nGlowing runes of an indecipherable language run down the length of the %s. "
                        : "\n\nGlowing runes of an indecipherable language spiral around the %s. ",
                 name);
    }
}
