// The examined creature's paragraph: flavour, mutation and captivity, the hit
// chances and hits to kill both ways (reckoned with what the player knows of
// the weapon and armour), the pack's staffs and wands against it, what it
// carries, and its traits. Every sentence is written into a bounded buffer.
#include "creatures/monster_details.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "combat/attack.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "creatures/monster_naming.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/horde_catalog.h"
#include "data/monster_catalog.h"
#include "data/monster_flag_texts.h"
#include "dungeon/map.h"
#include "items/item_kind_questions.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/dialogs.h"
#include "ui/messages.h"

namespace {

// Room for whatever itemName writes; what is kept is cut to the paragraph.
constexpr size_t ITEM_NAME_SCRATCH = 1000;
// Two hundred more than ITEM_NAME_SCRATCH, so a sentence that quotes the longest item name still
// has room for the words around it. Anything longer is cut by vsnprintf in appendFormat.
constexpr size_t SENTENCE_LENGTH = 1200;
// The line break and five-space indent that the other sentences spell out in their own literals.
// Keep the two alike, or the paragraph's margins drift apart.
constexpr const char *SENTENCE_BREAK = "\n     ";

// A text that grows at its end and never past its buffer.
struct Paragraph {
    // Borrowed from the caller and never freed here. `length` counts the characters before the
    // terminator and stays at most size - 1, so `size` must be at least 1; monsterDetails returns
    // early on 0 for that reason.
    char *buf;
    size_t size;
    size_t length;
};

// Copies until the text ends or one byte is left for the terminator. With size 8 and length 5, two
// more characters fit and the terminator lands at index 7. A full buffer drops the rest silently,
// so later sentences are lost rather than written past the end.
void append(Paragraph *out, const char *text) {
    while (*text != '\0' && out->length + 1 < out->size) {
        out->buf[out->length++] = *text++;
    }
    out->buf[out->length] = '\0';
}

// Formats into a local buffer first, so the text passes two limits: SENTENCE_LENGTH here and the
// paragraph's remaining room in append. The attribute lets the compiler check the arguments
// against the format, which starts at parameter 2.
[[gnu::format(printf, 2, 3)]] void appendFormat(Paragraph *out, const char *format, ...) {
    char sentence[SENTENCE_LENGTH];
    va_list args;
    va_start(args, format);
    std::vsnprintf(sentence, sizeof(sentence), format, args);
    va_end(args);
    append(out, sentence);
}

// A colour escape, whole or not at all.
void appendColor(Paragraph *out, const Color *theColor) {
    // append would cut an escape in the middle, and the characters left over would no longer form
    // a colour. The 1 is for the terminator.
    if (out->length + COLOR_ESCAPE_LENGTH + 1 > out->size) {
        return;
    }
    char escape[COLOR_ESCAPE_LENGTH + 1] = "    ";
    encodeMessageColor(escape, 0, theColor);
    append(out, escape);
}

void nameOfItem(const Item *theItem, char *buf, size_t bufSize, bool includeDetails, bool includeArticle) {
    itemName(theItem, buf, bufSize, includeDetails, includeArticle, nullptr);
}

// The three spellings of one creature's name, held by value so that the sentence writers can share
// them by reference without asking for the name again.
struct Names {
    char plain[MONSTER_NAME_LENGTH];        // without article
    char withArticle[MONSTER_NAME_LENGTH];
    char capitalized[MONSTER_NAME_LENGTH];
};

Names namesOf(Creature *monst) {
    Names names;
    // monsterName is given no size, so each of these buffers must be MONSTER_NAME_LENGTH long.
    monsterName(names.plain, monst, false);
    monsterName(names.withArticle, monst, true);
    std::memcpy(names.capitalized, names.withArticle, sizeof(names.capitalized));
    upperCase(names.capitalized);
    return names;
}

// A creature bound to liquid whose cell does not allow submerging. This drops the flavour text in
// monsterDetails and replaces the whole danger sentence in appendDanger.
bool strandedOnLand(const Creature *monst) {
    return (monst->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID)
        && !cellHasTMFlag(monst->loc.x, monst->loc.y, TM_ALLOWS_SUBMERGING);
}

// Full identification counts as well as knowledge of the runic alone. It does not say whether the
// item has a runic at all; callers test that separately, so that the text gives away no runic the
// player has yet to learn.
bool runicKnown(const Item *theItem) {
    return (theItem->flags & (ITEM_IDENTIFIED | ITEM_RUNIC_IDENTIFIED)) != 0;
}

// The monster's chance to hit the player, with unknown armour counted at its
// kind's plain value: the player does not know its enchantment.
int16_t chanceToHitPlayer(Creature *monst) {
    // hitProbability reads the live player, so the defense is swapped for the length of the call
    // and put back afterwards. An early return between the two would leave the player with the
    // wrong defense for good.
    const int16_t realDefense = player.info.defense;
    const Item *armor = rogue.armor;
    // Known armour, or none, leaves the real defense in place. For unknown armour of value 30 and
    // a strength modifier of -2, the estimate is 30 + 10 * -2 = 10.
    if (armor != nullptr && !(armor->flags & ITEM_IDENTIFIED)) {
        // Armour keeps its kind's value in `armor`; its enchantment lives apart.
        player.info.defense = static_cast<int16_t>(armor->armor + 10 * fp_strengthModifier(armor) / FP_ONE);
    }
    const int16_t chance = hitProbability(monst, &player);
    player.info.defense = realDefense;
    return chance;
}

// The player's chance to hit the monster, an unknown weapon's enchantment counted as 0.
int16_t chanceToHitMonster(Creature *monst) {
    // The same swap as in chanceToHitPlayer, made on the real weapon: enchant1 must be restored
    // before anything else reads it. Bare hands and identified weapons need no swap.
    Item *weapon = rogue.weapon;
    if (weapon == nullptr || (weapon->flags & ITEM_IDENTIFIED)) {
        return hitProbability(&player, monst);
    }
    const int16_t realEnchant = weapon->enchant1;
    weapon->enchant1 = 0;
    const int16_t chance = hitProbability(&player, monst);
    weapon->enchant1 = realEnchant;
    return chance;
}

const char *plural(int32_t count) {
    return count > 1 ? "s" : "";
}

// Rounds up, since a fraction of a hit still takes a whole one: 21 health at 4 a hit gives 24 / 4
// = 6. The denominator must be above zero, which the callers settle by testing for zero damage
// first.
int32_t ceilingDivision(int32_t numerator, int32_t denominator) {
    return (numerator + denominator - 1) / denominator;
}

// Writes exactly one sentence, chosen by the first case that holds, and ends it with a line break
// and indent so that appendPlayersSide can start straight away. The order matters: the zero-damage
// case must come before the two that count hits.
void appendDanger(Paragraph *out, Creature *monst, const Names &names, int16_t hitChance) {
    appendColor(out, &badMessageColor);
    const FixedPoint adjustment = fp_monsterDamageAdjustmentAmount(monst);
    // Scaled in 64 bits and then cut to a whole number, so a weakened creature whose best blow
    // falls below 1 counts as dealing no damage.
    const int64_t maxDamage = int64_t{monst->info.damage.upper} * adjustment / FP_ONE;
    const int64_t damageSum = int64_t{monst->info.damage.lower} + monst->info.damage.upper;
    // Serves as a divisor below, so it is held at 1 or more even when the player's health has run
    // out.
    const int32_t health = std::max<int32_t>(player.currentHP, 1);

    if (strandedOnLand(monst)) {
        appendFormat(out, "     %s writhes helplessly on dry land.\n     ", names.capitalized);
    } else if (rogue.armor != nullptr && runicKnown(rogue.armor) && playerImmuneToMonster(monst)) {
        char armorName[ITEM_NAME_SCRATCH];
        nameOfItem(rogue.armor, armorName, sizeof(armorName), false, false);
        appendFormat(out, "Your %s renders you immune to %s.\n     ", armorName, names.withArticle);
    } else if (maxDamage == 0) {
        appendFormat(out, "%s deals no direct damage.\n     ", names.capitalized);
    } else if (monst->info.abilityFlags & ABILITY_POISONS) {
        const int64_t poisoned = player.status[STATUS_POISONED];
        const int64_t perTurn = player.poisonAmount;
        int32_t hits = 0;
        // Each hit adds maxDamage turns of poison and also raises the damage per turn by 1. With
        // 40 health, no poison yet and maxDamage 10, one hit gives 10 * 1 = 10 and two give 20 * 2
        // = 40, so the answer is 2. With maxDamage 0 and no poison the product would stay 0 and
        // the loop would never end, hence the earlier case.
        while ((poisoned + hits * maxDamage) * (perTurn + hits) < health) {
            hits++;
        }
        const int64_t typicalTurns = damageSum * adjustment / FP_ONE / 2;
        // Zero hits means the poison already in the player is enough to kill, so the count of hits
        // is left out of the sentence.
        if (hits >= 1) {
            appendFormat(out,
                         "%s has a %i%% chance to poison you, typically poisons for %i turns, and at worst, could "
                         "fatally poison you in %i hit%s.\n     ",
                         names.capitalized, hitChance, static_cast<int>(typicalTurns), hits, plural(hits));
        } else {
            appendFormat(out, "%s has a %i%% chance to poison you and typically poisons for %i turns.\n     ",
                         names.capitalized, hitChance, static_cast<int>(typicalTurns));
        }
    } else {
        const int32_t hitsToDefeat = std::max<int32_t>(1, static_cast<int32_t>(ceilingDivision(health,
                                                                     static_cast<int32_t>(maxDamage))));
        // Multiplies before dividing, to keep the fraction until the end: damage 2 to 4 at normal
        // strength against 20 health is 6 * 100 / 2 / 20 = 15%.
        const int64_t typicalPercent = damageSum * adjustment * 100 / 2 / health / FP_ONE;
        appendFormat(out,
                     "%s has a %i%% chance to hit you, typically hits for %i%% of your current health, and at "
                     "worst, could defeat you in %i hit%s.\n     ",
                     names.capitalized, hitChance, static_cast<int>(typicalPercent), hitsToDefeat,
                     plural(hitsToDefeat));
    }
}

// Allies and captives get only a statement of what they are; the odds of fighting them are left
// out. Pronoun escapes in the combat sentence stay unresolved here and are replaced by the last
// step of monsterDetails.
void appendPlayersSide(Paragraph *out, Creature *monst, const Names &names) {
    if (monst->creatureState == STATE_ALLY) {
        appendColor(out, &goodMessageColor);
        appendFormat(out, "%s is your ally.", names.capitalized);
        if (monst->newPowerCount > 0) {
            char sentence[SENTENCE_LENGTH];
            if (monst->newPowerCount == 1) {
                std::snprintf(sentence, sizeof(sentence), "$HESHE seems ready to learn something new.");
            } else {
                std::snprintf(sentence, sizeof(sentence), "$HESHE seems ready to learn %i new talents.",
                              monst->newPowerCount);
            }
            // Resolved at once, unlike the other escapes, because upperCase needs the actual
            // pronoun at the start of the sentence. Before this step the first character is a
            // dollar sign.
            resolvePronounEscapes(sentence, monst);
            upperCase(sentence);
            append(out, SENTENCE_BREAK);
            appendColor(out, &advancementMessageColor);
            append(out, sentence);
        }
        return;
    }
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        appendColor(out, &goodMessageColor);
        appendFormat(out, "%s is being held captive.", names.capitalized);
        return;
    }

    const Item *weapon = rogue.weapon;
    // An unidentified weapon is judged by its own damage range, in keeping with
    // chanceToHitMonster, which counts its enchantment as 0. Otherwise the player's current damage
    // is used, bare hands included.
    const RandomRange damage = (weapon != nullptr && !(weapon->flags & ITEM_IDENTIFIED)) ? weapon->damage
                                                                                         : player.info.damage;
    const int32_t health = std::max<int32_t>(monst->currentHP, 1);
    if (weapon != nullptr && (weapon->flags & ITEM_RUNIC) && weapon->enchant2 == W_SLAYING && runicKnown(weapon)
        && monsterIsInClass(monst, static_cast<int16_t>(weapon->vorpalEnemy))) {
        char weaponName[ITEM_NAME_SCRATCH];
        nameOfItem(weapon, weaponName, sizeof(weaponName), false, false);
        appendColor(out, &goodMessageColor);
        appendFormat(out, "Your %s will slay %s in one stroke.", weaponName, names.withArticle);
    } else if (damage.upper == 0) {
        appendColor(out, &white);
        append(out, "You deal no direct damage.");
    } else if (monst->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE)) {
        appendColor(out, &white);
        appendFormat(out, "%s is immune to your attacks.", names.capitalized);
    } else {
        // Against 18 health, damage 2 to 4 averages 3, shown as 300 / 18 = 16%, and at best takes
        // 5 hits, since four blows of 4 leave 2 health.
        const int32_t average = (damage.lower + damage.upper) / 2;
        const int32_t hits = std::max<int32_t>(1, ceilingDivision(health, damage.upper));
        appendColor(out, &goodMessageColor);
        appendFormat(out,
                     "You have a %i%% chance to hit %s, typically hit for %i%% of $HISHER current health, and at "
                     "best, could defeat $HIMHER in %i hit%s.",
                     chanceToHitMonster(monst), names.withArticle, average * 100 / health, hits, plural(hits));
    }
}

// The list's first node is only a head, so the walk starts at its successor. Each item that has
// something to say adds its own sentence, which brings its own line break.
void appendPackEffects(Paragraph *out, Creature *monst) {
    bool dominationDescribed = false;
    for (const Item *theItem = packItems != nullptr ? packItems->next : nullptr; theItem != nullptr;
         theItem = theItem->next) {
        const bool domination = boltEffectForItem(theItem) == BE_DOMINATION;
        // The domination sentence speaks of a wand in general and depends only on the monster, so
        // a second wand would repeat it word for word.
        if (domination && dominationDescribed) {
            continue;
        }
        char sentence[SENTENCE_LENGTH];
        if (staffOrWandEffectOnMonsterDescription(sentence, sizeof(sentence), theItem, monst)) {
            appendColor(out, &itemMessageColor);
            append(out, sentence);
            // Set only once a sentence was written. An unidentified wand that yields none does not
            // silence an identified one later in the pack.
            dominationDescribed = dominationDescribed || domination;
        }
    }
}

// Bit n of the flags pairs with entry n of the descriptions, so the tables must follow the order
// of the flag bits, and count may not exceed 32. An empty description marks a flag that is not
// mentioned.
void addFlagClauses(std::vector<std::string> *clauses, uint32_t flags, const char *const *descriptions,
                    int count) {
    for (int bit = 0; bit < count; bit++) {
        if ((flags & (1u << bit)) && descriptions[bit][0] != '\0') {
            clauses->emplace_back(descriptions[bit]);
        }
    }
}

void appendTraits(Paragraph *out, const Creature *monst, const Names &names) {
    std::vector<std::string> clauses;
    // 100 is the ordinary duration for both attacks and moves and adds no clause. Smaller means
    // quicker.
    if (monst->attackDuration < 100) {
        clauses.emplace_back("attacks quickly");
    } else if (monst->attackDuration > 100) {
        clauses.emplace_back("attacks slowly");
    }
    if (monst->movementDuration < 100) {
        clauses.emplace_back("moves quickly");
    } else if (monst->movementDuration > 100) {
        clauses.emplace_back("moves slowly");
    }
    if (monst->info.turnsBetweenRegen == 0) {
        clauses.emplace_back("does not regenerate");
    } else if (monst->info.turnsBetweenRegen < 5000) {
        clauses.emplace_back("regenerates quickly");
    }
    // The slots are filled from the front, so the first BOLT_NONE ends the list. The range check
    // below guards the index into boltCatalog.
    for (int i = 0; i < MONSTER_BOLT_SLOTS && monst->info.bolts[i] != BOLT_NONE; i++) {
        const int32_t bolt = monst->info.bolts[i];
        if (bolt > 0 && bolt < NUMBER_BOLT_KINDS && boltCatalog[bolt].abilityDescription[0] != '\0') {
            clauses.emplace_back(boltCatalog[bolt].abilityDescription);
        }
    }
    addFlagClauses(&clauses, monst->info.abilityFlags, monsterAbilityFlagDescriptions, MONSTER_ABILITY_FLAG_COUNT);
    addFlagClauses(&clauses, monst->info.flags, monsterBehaviorFlagDescriptions, MONSTER_BEHAVIOR_FLAG_COUNT);
    addFlagClauses(&clauses, monst->bookkeepingFlags, monsterBookkeepingFlagDescriptions,
                   MONSTER_BOOKKEEPING_FLAG_COUNT);

    appendFormat(out, "%s ", names.capitalized);
    for (size_t i = 0; i < clauses.size(); i++) {
        if (i > 0) {
            // Three clauses read "a, b and c": a comma before the second, and "and" before the
            // last.
            append(out, i + 1 == clauses.size() ? " and " : ", ");
        }
        append(out, clauses[i].c_str());
    }
    if (!clauses.empty()) {
        append(out, ".");
    }
}

// Either the kind's lasting immunity or a status held at the moment is enough.
bool fireImmune(const Creature *monst) {
    return (monst->info.flags & BEHAVIOR_IMMUNE_TO_FIRE) || monst->status[STATUS_IMMUNE_TO_FIRE];
}

} // namespace

// Returns true only if a sentence was written; otherwise buf is an empty string, provided bufSize
// is not 0. Pronoun escapes are left in the text for the caller to resolve. An item of another
// category or an unidentified kind yields nothing.
bool staffOrWandEffectOnMonsterDescription(char *buf, size_t bufSize, const Item *theItem, Creature *monst) {
    if (bufSize == 0) {
        return false;
    }
    buf[0] = '\0';
    if (!(theItem->category & (STAFF | WAND)) || !itemKindIdentified(theItem)) {
        return false;
    }
    char itemText[ITEM_NAME_SCRATCH];
    nameOfItem(theItem, itemText, sizeof(itemText), false, false);
    const Names names = namesOf(monst);
    const char letter = theItem->inventoryLetter;
    const uint32_t behavior = monst->info.flags;
    // Used only as a divisor for the percentages, and so never 0.
    const int32_t health = std::max<int32_t>(monst->currentHP, 1);
    const FixedPoint enchant = FixedPoint{theItem->enchant1} * FP_ONE;
    const BoltType &bolt = boltCatalog[boltForItem(theItem)];

    switch (bolt.boltEffect) {
    case BE_DAMAGE:
        if (((bolt.flags & BF_FIERY) && fireImmune(monst)) || (behavior & BEHAVIOR_INVULNERABLE)) {
            // Immunity does not depend on the staff's strength, so this is told even when its
            // charges are unknown. The numbers below need the strength, and without it no sentence
            // is written.
            std::snprintf(buf, bufSize, "\n     Your %s (%c) will not harm %s.", itemText, letter, names.withArticle);
        } else if (theItem->flags & (ITEM_IDENTIFIED | ITEM_MAX_CHARGES_KNOWN)) {
            const int32_t low = fp_staffDamageLow(enchant);
            const int32_t high = fp_staffDamageHigh(enchant);
            // The kill is promised only if even the weakest hit is enough. With 10 health and
            // damage 4 to 12 the text reads 40% to 120%, so the upper figure can pass 100.
            if (low < monst->currentHP) {
                std::snprintf(buf, bufSize,
                              "\n     Your %s (%c) will hit %s for between %i%% and %i%% of $HISHER current health.",
                              itemText, letter, names.withArticle, low * 100 / health, high * 100 / health);
            } else {
                std::snprintf(buf, bufSize, "\n     Your %s (%c) will %s the %s in one hit.", itemText, letter,
                              (behavior & BEHAVIOR_INANIMATE) ? "destroy" : "kill", names.plain);
            }
        }
        break;
    case BE_POISON:
        if (behavior & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE)) {
            std::snprintf(buf, bufSize, "\n     Your %s (%c) will not affect %s.", itemText, letter,
                          names.withArticle);
        } else {
            std::snprintf(buf, bufSize, "\n     Your %s (%c) will poison %s for %i%% of $HISHER current health.",
                          itemText, letter, names.withArticle, fp_staffPoison(enchant) * 100 / health);
        }
        break;
    case BE_DOMINATION:
        // An ally already obeys, so nothing is written and the function returns false.
        if (monst->creatureState == STATE_ALLY) {
            break;
        }
        if (behavior & BEHAVIOR_INANIMATE) {
            std::snprintf(buf, bufSize, "\n     A wand of domination will have no effect on objects like %s.",
                          names.withArticle);
        } else if (behavior & BEHAVIOR_INVULNERABLE) {
            std::snprintf(buf, bufSize, "\n     A wand of domination will not affect %s.", names.withArticle);
        } else {
            // The chance is a percentage for the creature as it stands now. The ends get their own
            // wording: 0 or less is certain failure, 100 or more certain success.
            const int16_t chance = wandDominate(monst);
            if (chance <= 0) {
                std::snprintf(buf, bufSize, "\n     A wand of domination will fail at %s's current health level.",
                              names.withArticle);
            } else if (chance < 100) {
                std::snprintf(buf, bufSize,
                              "\n     A wand of domination will have a %i%% chance of success at %s's current "
                              "health level.",
                              chance, names.withArticle);
            } else {
                std::snprintf(buf, bufSize,
                              "\n     A wand of domination will always succeed at %s's current health level.",
                              names.withArticle);
            }
        }
        break;
    // Other bolts have no sentence here: buf stays empty and the caller skips the item.
    default:
        break;
    }
    return buf[0] != '\0';
}

void monsterDetails(char *buf, size_t bufSize, Creature *monst) {
    if (bufSize == 0) {
        return;
    }
    Paragraph out{buf, bufSize, 0};
    buf[0] = '\0';
    const Names names = namesOf(monst);
    const int32_t kind = monst->info.monsterID;

    // The flavour text goes in as an argument, never as the format, so a percent sign in it does
    // no harm. The range check guards the index into monsterText.
    if (!strandedOnLand(monst) && kind >= 0 && kind < NUMBER_MONSTER_KINDS) {
        appendFormat(&out, "     %s\n     ", monsterText[kind].flavorText);
    }
    if (monst->mutationIndex >= 0 && monst->mutationIndex < NUMBER_MUTATIONS) {
        const Mutation &mutation = mutationCatalog[monst->mutationIndex];
        char description[sizeof(mutation.description)];
        // resolvePronounEscapes and upperCase edit the text in place, so they work on a copy;
        // otherwise the catalog entry would keep the first creature's pronouns for every later
        // one.
        std::memcpy(description, mutation.description, sizeof(description));
        description[sizeof(description) - 1] = '\0';
        resolvePronounEscapes(description, monst);
        upperCase(description);
        appendColor(&out, mutation.textColor);
        append(&out, description);
        append(&out, SENTENCE_BREAK);
        // A colour holds until the next escape, so white is set again to keep the mutation's
        // colour off the sentence that follows.
        appendColor(&out, &white);
    }
    // A creature that lives in walls is at home in a blocked cell, so only others are reported as
    // trapped.
    if (!(monst->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        const TerrainLayer layer = layerWithFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT);
        if (layer != NO_LAYER) {
            const TileType &tile = tileCatalog[pmap[monst->loc.x][monst->loc.y].layers[layer]];
            appendFormat(&out, "%s is trapped %s %s.\n     ", names.capitalized,
                         (tile.mechFlags & TM_STAND_IN) ? "in" : "on", tile.description);
        }
    }

    // These steps run in the order the text is read, and that order also decides what is lost if
    // the buffer fills up: the traits go first.
    appendDanger(&out, monst, names, chanceToHitPlayer(monst));
    appendPlayersSide(&out, monst, names);
    appendPackEffects(&out, monst);
    if (monst->carriedItem != nullptr) {
        char carried[ITEM_NAME_SCRATCH];
        nameOfItem(monst->carriedItem, carried, sizeof(carried), true, true);
        append(&out, SENTENCE_BREAK);
        appendColor(&out, &itemMessageColor);
        appendFormat(&out, "%s has %s.", names.capitalized, carried);
    }
    append(&out, SENTENCE_BREAK);
    appendColor(&out, &white);
    appendTraits(&out, monst, names);
    // Runs over the finished text, so it must stay last: it replaces the escapes left by
    // appendPlayersSide and by the staff sentences of appendPackEffects.
    resolvePronounEscapes(buf, monst);
}

void printMonsterDetails(Creature *monst, cellDisplayBuffer rbuf) {
    char text[MONSTER_DETAILS_LENGTH];
    monsterDetails(text, sizeof(text), monst);
    printTextBox(text, monst->loc.x, 0, 0, &white, &black, rbuf, nullptr, 0);
}
