// The melee attack from the first feat it costs to the weapon it wears down,
// the verbs that tell how hard a blow landed, the sweep of a blow over every
// neighbour, the stagger of a heavy weapon and the weapon that becomes known
// by use.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "combat/attack.h"
#include "combat/runics.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/map.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_end.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/messages.h"

// Carries a melee attack from its first checks to its after-effects. attack() runs numbered steps
// whose order matters: early exits, the hit roll, damage and its multiplier, the armour's runic,
// the wound, the messages, then the consequences. Each step works on the same damage value, so a
// later one sees what the earlier ones made of it. moralAttack alters the defender's attitude and
// the feats, buildHitList only chooses targets and strikes none, and the remaining functions serve
// the messages or the weapon. Most of them read or change the global rogue state.
static_assert(FEAT_COUNT == NUMBER_OF_FEATS);

namespace {

constexpr int TEXT_LENGTH = 400;       // two names, a verb and a suffix with room to spare
constexpr int CLAUSE_LENGTH = 100;
constexpr int VERB_LENGTH = 100;

// The hit abilities that make a blow do more than damage.
constexpr uint32_t SPECIAL_HIT_ABILITIES = ABILITY_HIT_CAUSES_HALLUCINATION | ABILITY_STEALS_ITEMS
    | ABILITY_HIT_SETS_ON_FIRE | ABILITY_CORRODES_ARMOR | ABILITY_POISONS | ABILITY_DRAINS_HEALTH
    | ABILITY_SAPS_STRENGTH | ABILITY_KNOCKS_BACK;

// However many fights go on out of sight, the flag lets only the first of them speak until it is
// cleared again.
void reportDistantCombat() {
    if (!rogue.heardCombatThisTurn) {
        rogue.heardCombatThisTurn = true;
        combatMessage("you hear combat in the distance", nullptr);
    }
}

// True when at least one of the given bits is set; an unarmed player has none of them.
bool weaponHas(uint32_t flag) {
    return rogue.weapon != nullptr && (rogue.weapon->flags & flag);
}

// How hard the blow landed, in percent of the attacker's damage range.
int16_t blowSeverity(const Creature *attacker, int16_t damage) {
    const FixedPoint adjustment = fp_monsterDamageAdjustmentAmount(attacker);
    // Both ends of the range are scaled by the attacker's weakness, as the roll was. For an
    // unweakened attacker with a range of 2 to 10, a blow of 6 gives 100 * 4 / 8 = 50. A tripled
    // 18 gives 200 and is capped at 100, and a blow below the range counts as 0.
    const int32_t lowest = static_cast<int32_t>(attacker->info.damage.lower * adjustment / FP_ONE);
    const int32_t highest = static_cast<int32_t>(attacker->info.damage.upper * adjustment / FP_ONE);
    // A range of a single value would divide by zero; every such blow is the top one.
    const int32_t percent = 100 * std::max(damage - lowest, 0) / std::max(highest - lowest, 1);
    return static_cast<int16_t>(std::min<int32_t>(percent, 100));
}

// Why the blow did what it did: " in her sleep", " but does no damage".
void explanationClause(char *clause, Creature *attacker, Creature *defender, int16_t damage, bool lungeAttack,
                       bool sneakAttack, bool defenderWasAsleep, bool defenderWasParalyzed) {
    // The first matching reason wins, so a blow that did nothing says so even if the victim slept,
    // and a lunge hides paralysis. The clause stays empty for an ordinary hit. The buffer must
    // hold CLAUSE_LENGTH bytes.
    clause[0] = '\0';
    if (damage == 0) {
        std::snprintf(clause, CLAUSE_LENGTH, " but %s no damage", attacker == &player ? "do" : "does");
        if (attacker == &player) {
            rogue.disturbed = true;
        }
    } else if (lungeAttack) {
        std::snprintf(clause, CLAUSE_LENGTH, " with a vicious lunge attack");
    } else if (defenderWasParalyzed) {
        std::snprintf(clause, CLAUSE_LENGTH, " while $HESHE %s paralyzed", defender == &player ? "are" : "is");
    } else if (defenderWasAsleep) {
        std::snprintf(clause, CLAUSE_LENGTH, " in $HISHER sleep");
    } else if (sneakAttack) {
        std::snprintf(clause, CLAUSE_LENGTH, ", catching $HIMHER unaware");
    } else if (defender->status[STATUS_STUCK] || (defender->bookkeepingFlags & BK_CAPTIVE)) {
        std::snprintf(clause, CLAUSE_LENGTH, " while %s dangle%s helplessly", canSeeMonster(defender) ? "$HESHE" : "it",
                      defender == &player ? "" : "s");
    }
    // The pronouns in the clause all refer to the defender, so they are resolved against it and
    // not against the attacker.
    resolvePronounEscapes(clause, defender);
}

// A ring of reaping turns the blow into charge for the staffs.
void reap(Creature *defender, int16_t damage) {
    if (rogue.reaping == 0 || (defender->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
        return;
    }
    // Damage beyond the remaining hit points earns nothing, so this must run before the wound is
    // dealt. A blow of 20 on a creature with 6 left and reaping 2 gives 12, and the charge is
    // drawn from 0 to 12. With reaping -2 it is drawn from -12 to 0, which drains the staffs.
    const int32_t amount = std::min(damage, defender->currentHP) * rogue.reaping;
    const int32_t charge = rogue.reaping > 0 ? rand_range(0, amount) : rand_range(amount, 0);
    if (charge != 0) {
        rechargeItemsIncrementally(static_cast<int16_t>(std::clamp<int32_t>(charge, INT16_MIN, INT16_MAX)));
    }
}

// A defender that corrodes weapons takes a point of enchantment off the player's.
void corrodePlayerWeapon(Creature *defender) {
    Item *weapon = rogue.weapon;
    // Protected weapons are spared, and so is a slaying weapon used on the class it slays. A
    // weapon at -10 can still drop to -11, after which it loses no more.
    if (!(defender->info.flags & BEHAVIOR_CORRODES_WEAPONS) || weapon == nullptr || (weapon->flags & ITEM_PROTECTED)
        || ((weapon->flags & ITEM_RUNIC) && weapon->enchant2 == W_SLAYING
            && monsterIsInClass(defender, static_cast<int16_t>(weapon->vorpalEnemy)))
        || weapon->enchant1 < -10) {
        return;
    }
    weapon->enchant1--;
    if (weapon->quiverNumber) {
        weapon->quiverNumber = static_cast<uint16_t>(rand_range(1, 60000)); // no longer stacks with its old quiver
    }
    announceWeakenedItem(weapon);
}

} // namespace

// Counts the verbs up to the first empty one, with the first always counted, so the divisor is
// never zero.
int16_t attackVerbIndex(const char (*verbs)[30], int16_t hitPercentile) {
    int16_t verbCount = 1;
    while (verbCount < MONSTER_ATTACK_VERBS && verbs[verbCount][0] != '\0') {
        verbCount++;
    }
    const int16_t increment = static_cast<int16_t>(100 / verbCount);
    // The upper clamp covers both a severity of 100 and the remainder of the division. Three verbs
    // give steps of 33 and a ceiling of 98, so 99 yields index 2 instead of 3, which would lie
    // past the last verb.
    const int16_t percentile = std::clamp<int16_t>(hitPercentile, 0, static_cast<int16_t>(increment * verbCount - 1));
    return static_cast<int16_t>(percentile / increment);
}

// An attacker the player cannot see, or sees while hallucinating, gets a neutral "hits", so the
// verb does not betray its kind. The buffer must hold VERB_LENGTH bytes.
void attackVerb(char *returnText, Creature *attacker, int16_t hitPercentile) {
    if (attacker == &player && rogue.weapon == nullptr) {
        std::strcpy(returnText, "punch");
        return;
    }
    // The player's own verbs stay the player's ("you hits" would be wrong).
    if (attacker != &player && (player.status[STATUS_HALLUCINATING] || !canSeeMonster(attacker))) {
        std::strcpy(returnText, "hits");
        return;
    }
    // The id is used as an index into monsterText, so one outside the table must be caught first.
    if (attacker->info.monsterID < 0 || attacker->info.monsterID >= NUMBER_MONSTER_KINDS) {
        std::strcpy(returnText, "hits");
        return;
    }
    const auto &verbs = monsterText[attacker->info.monsterID].attack;
    std::snprintf(returnText, VERB_LENGTH, "%s", verbs[attackVerbIndex(verbs, hitPercentile)]);
    resolvePronounEscapes(returnText, attacker);
}

// A true result does not promise a wound: a kamikaze's death and a hit for no damage both return
// true. A miss, a grab and an attack on a levitating target out of reach return false.
bool attack(Creature *attacker, Creature *defender, bool lungeAttack) {
    // 1. Striking what it can see, the player is no pure mage; a kamikaze dies in the attempt.
    if (attacker == &player && canSeeMonster(defender)) {
        rogue.featRecord[FEAT_PURE_MAGE] = false;
    }
    if (attacker->info.abilityFlags & ABILITY_DIES_WHEN_ATTACKING) {
        killCreature(attacker, false);
        return true;
    }
    // 2.
    if ((attacker->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && defender->status[STATUS_LEVITATING]) {
        return false;
    }
    // 3.
    const bool sightUnseen = !canSeeMonster(attacker) && !canSeeMonster(defender);
    // 4.
    if ((attacker == &player || defender == &player) && !rogue.suppressCombatFeedback) {
        rogue.disturbed = true;
    }
    // This comes before the hit roll, so even a miss breaks the trance and cuts fear down to its
    // last point.
    defender->status[STATUS_ENTRANCED] = 0;
    if (defender->status[STATUS_FRIGHTENED]) {
        defender->status[STATUS_FRIGHTENED] = 1;
    }

    // 5. The blows that land on a defender who cannot answer them.
    if (attacker == &player && defender->creatureState != STATE_HUNTING) {
        rogue.featRecord[FEAT_PALADIN] = false;
    }
    if (attacker != &player && defender == &player && attacker->creatureState == STATE_WANDERING) {
        attacker->creatureState = STATE_HUNTING;
    }
    // These are recorded now because later steps wake the defender, set it hunting and end its
    // paralysis. Inanimate defenders keep all three false and so never take the multiplied damage.
    bool sneakAttack = false;
    bool defenderWasAsleep = false;
    bool defenderWasParalyzed = false;
    if (!(defender->info.flags & BEHAVIOR_INANIMATE)) {
        sneakAttack = attacker == &player && defender->creatureState == STATE_WANDERING;
        defenderWasAsleep = defender != &player && defender->creatureState == STATE_SLEEPING;
        defenderWasParalyzed = defender->status[STATUS_PARALYZED] > 0;
    }
    const bool specialAttack = sneakAttack || defenderWasAsleep || defenderWasParalyzed;

    char attackerName[MONSTER_NAME_LENGTH];
    char defenderName[MONSTER_NAME_LENGTH];
    char buf[TEXT_LENGTH];
    monsterName(attackerName, attacker, true);
    monsterName(defenderName, defender, true);

    // 6. A seizing monster grabs instead of striking.
    if ((attacker->info.abilityFlags & ABILITY_SEIZES)
        && !((attacker->bookkeepingFlags & BK_SEIZING) && (defender->bookkeepingFlags & BK_SEIZED))) {
        attacker->bookkeepingFlags |= BK_SEIZING;
        defender->bookkeepingFlags |= BK_SEIZED;
        if (canSeeMonster(attacker) || canSeeMonster(defender)) {
            std::snprintf(buf, sizeof(buf), "%s seizes %s!", attackerName,
                          defender == &player ? "your legs" : defenderName);
            message(buf, false);
        }
        return false;
    }

    // 7.
    if (!lungeAttack && !specialAttack && !attackHit(attacker, defender)) {
        if (!rogue.suppressCombatFeedback) {
            if (sightUnseen) {
                reportDistantCombat();
            } else {
                std::snprintf(buf, sizeof(buf), "%s missed %s", attackerName, defenderName);
                combatMessage(buf, nullptr);
            }
        }
        return false;
    }

    // 8. The damage; an unready defender takes three times as much, five from a sneak-attack weapon.
    int16_t damage = 0;
    // A defender immune to weapons is still hit, for 0, and the steps after the wound still run
    // for it.
    if (!(defender->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))) {
        damage = static_cast<int16_t>(randClump(attacker->info.damage) * fp_monsterDamageAdjustmentAmount(attacker)
                                      / FP_ONE);
    }
    // The victim loses time equal to its slower action: with 50 ticks left, movement 100 and
    // attack 200 it waits 250. If it was paralysed and survives, moralAttack replaces this wait
    // with a shorter one.
    if (specialAttack && defender != &player) {
        defender->ticksUntilTurn = static_cast<int16_t>(
            defender->ticksUntilTurn + std::max(defender->movementDuration, defender->attackDuration));
        if (defender->creatureState != STATE_ALLY) {
            defender->creatureState = STATE_HUNTING;
        }
    }
    if (specialAttack || lungeAttack) {
        // The factor is applied once, even for a lunge at a sleeper. A roll of 7 becomes 21, or 35
        // when the player holds a weapon with the sneak-attack bonus. A paralysed player takes the
        // triple damage too.
        const int16_t factor = (attacker == &player && weaponHas(ITEM_SNEAK_ATTACK_BONUS)) ? 5 : 3;
        damage = static_cast<int16_t>(damage * factor);
    }

    // 9.
    char armorRunicString[TEXT_LENGTH];
    armorRunicString[0] = '\0';
    // The runic sees the damage after multiplication, and what it leaves is what the clause and
    // the wound use. Reprisal may kill the attacker here; the dead are kept until the end of the
    // turn, so the pointer remains usable below.
    if (defender == &player && rogue.armor && (rogue.armor->flags & ITEM_RUNIC)) {
        applyArmorRunicEffect(armorRunicString, attacker, &damage, true);
    }
    // 10.
    if (attacker == &player) {
        reap(defender, damage);
    }
    // 11.
    char clause[CLAUSE_LENGTH];
    // Built before the poison step, so it judges the damage as rolled and not the single point
    // that remains of a poisoned blow.
    explanationClause(clause, attacker, defender, damage, lungeAttack, sneakAttack, defenderWasAsleep,
                      defenderWasParalyzed);
    // 12. A poisoner's blow is a prick; what it rolled goes into the poison.
    int16_t poisonDamage = 0;
    // A roll of 8 becomes a wound of 1 and a poison strength of 8, handed to specialHit later. A
    // blow reduced to 0 carries no poison.
    if ((attacker->info.abilityFlags & ABILITY_POISONS) && damage > 0) {
        poisonDamage = damage;
        damage = 1;
    }

    // 13.
    bool killed = false;
    if (damage > 0 && !(defender->info.flags & BEHAVIOR_INVULNERABLE)) {
        killed = inflictDamage(attacker, defender, damage, &red, false);
        if (!killed && rogue.gameEnded) {
            return true; // a cursed ring of transference drained the player
        }
    }
    if (killed) {
        const bool inanimate = defender->info.flags & BEHAVIOR_INANIMATE;
        if (sightUnseen) {
            combatMessage(inanimate ? "you hear something get destroyed in combat" : "you hear something die in combat",
                          nullptr);
        } else {
            const char *verb = inanimate ? "destroyed" : (specialAttack || lungeAttack) ? "dispatched" : "defeated";
            std::snprintf(buf, sizeof(buf), "%s %s %s%s", attackerName, verb, defenderName, clause);
            combatMessage(buf, messageColorFromVictim(defender));
        }
        // The player's death ends the function here, before any consequences; a pending armour
        // message is not shown.
        if (defender == &player) {
            gameOver(attacker->info.monsterName, false);
            return true;
        }
        if (attacker == &player && defender->info.monsterID == MK_DRAGON) {
            rogue.featRecord[FEAT_DRAGONSLAYER] = true;
        }
        // Called for a dead defender as well, because the feats are settled before moralAttack
        // checks for death and stops.
        moralAttack(attacker, defender);
    } else {
        // 14.
        if (!rogue.suppressCombatFeedback) {
            if (sightUnseen) {
                reportDistantCombat();
            } else {
                char verb[VERB_LENGTH];
                attackVerb(verb, attacker, blowSeverity(attacker, damage));
                std::snprintf(buf, sizeof(buf), "%s %s %s%s", attackerName, verb, defenderName, clause);
                combatMessage(buf, messageColorFromVictim(defender));
            }
        }
        // 15.
        if (attacker == &player && weaponHas(ITEM_ATTACKS_STAGGER)) {
            processStaggerHit(attacker, defender);
        }
        if (attacker->info.abilityFlags & SPECIAL_HIT_ABILITIES) {
            // For poisoners damage is only the prick by now, so the saved roll is passed instead.
            specialHit(attacker, defender, (attacker->info.abilityFlags & ABILITY_POISONS) ? poisonDamage : damage);
        }
        // Held back until now so that it reads after the line about the blow that set it off.
        if (armorRunicString[0]) {
            message(armorRunicString, false);
            if (rogue.armor && (rogue.armor->flags & ITEM_RUNIC) && rogue.armor->enchant2 == A_BURDEN) {
                strengthCheck(rogue.armor);
            }
        }
        moralAttack(attacker, defender);
    }
    if (attacker != &player) {
        return true;
    }

    // 16.
    if (weaponHas(ITEM_RUNIC)) {
        // Reached after kills and non-kills alike, and before corrosion, so the runic acts with
        // the enchantment the blow was struck with. A lunge alone does not count as a special
        // attack here.
        magicWeaponHit(defender, rogue.weapon, specialAttack);
    }
    // Of the blows struck, only those that leave a BK_RESURRECTABLE creature dying bring the
    // weapon nearer to being known.
    if ((defender->bookkeepingFlags & BK_IS_DYING) && (defender->bookkeepingFlags & BK_RESURRECTABLE)) {
        decrementWeaponAutoIDTimer();
    }
    // 17.
    corrodePlayerWeapon(defender);
    return true;
}

void moralAttack(Creature *attacker, Creature *defender) {
    if (attacker == &player && canSeeMonster(defender)) {
        rogue.featRecord[FEAT_PACIFIST] = false;
        if (defender->creatureState != STATE_HUNTING) {
            rogue.featRecord[FEAT_PALADIN] = false;
        }
    }
    // The feats above are lost even by a killing blow; everything below concerns a defender that
    // lives on.
    if (defender->currentHP <= 0 || (defender->bookkeepingFlags & BK_IS_DYING)) {
        return;
    }
    if (defender->status[STATUS_PARALYZED]) {
        // Struck out of its paralysis, it answers before the attacker strikes again.
        defender->status[STATUS_PARALYZED] = 0;
        // An attacker with attack duration 50 leaves the defender 49 ticks, one with 200 leaves it
        // 99.
        defender->ticksUntilTurn = static_cast<int16_t>(std::min<int16_t>(attacker->attackDuration, 100) - 1);
    }
    if (defender->status[STATUS_FRIGHTENED]) {
        defender->status[STATUS_FRIGHTENED] = 1;
    }
    defender->status[STATUS_ENTRANCED] = 0;

    // The player turns an ally into an enemy only by striking it with a clear head: if the ally is
    // discordant or the player confused, it is alerted but stays an ally. The player is never
    // alerted as a defender.
    if (attacker != &player && attacker->creatureState == STATE_ALLY && defender->creatureState != STATE_ALLY) {
        alertMonster(defender);
    } else if (attacker == &player && defender->creatureState == STATE_ALLY && !defender->status[STATUS_DISCORDANT]
               && !player.status[STATUS_CONFUSED] && !(player.bookkeepingFlags & BK_IS_DYING)) {
        unAlly(defender);
        alertMonster(defender);
    } else if (defender != &player) {
        alertMonster(defender);
    }

    // The count of allied clones caps the splitting. An attacker within one cell passes its
    // position so that the split can avoid it; for one farther away 0, 0 stands for no cell.
    if ((defender->info.abilityFlags & ABILITY_SPLITS) && alliedCloneCount(defender) < 100) {
        if (distanceBetween(defender->loc.x, defender->loc.y, attacker->loc.x, attacker->loc.y) <= 1) {
            splitMonster(defender, attacker->loc.x, attacker->loc.y);
        } else {
            splitMonster(defender, 0, 0);
        }
    }
}

// The list must have 16 slots, all cleared first. Without sweep the defender is entered
// unconditionally; with sweep it must pass the same tests as its neighbours.
void buildHitList(Creature **hitList, const Creature *attacker, Creature *defender, bool sweep) {
    for (int i = 0; i < 16; i++) {
        hitList[i] = nullptr;
    }
    if (!sweep) {
        hitList[0] = defender;
        return;
    }
    int16_t startDir = UP; // a defender out of reach: any start will do
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (nbDirs[dir][0] == defender->loc.x - attacker->loc.x && nbDirs[dir][1] == defender->loc.y - attacker->loc.y) {
            startDir = dir;
            break;
        }
    }
    for (int16_t i = 0; i < DIRECTION_COUNT; i++) {
        const int16_t dir = static_cast<int16_t>((startDir + i) % DIRECTION_COUNT);
        const int16_t x = static_cast<int16_t>(attacker->loc.x + cDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(attacker->loc.y + cDirs[dir][1]);
        if (!isInMap(x, y) || !(pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER))) {
            continue;
        }
        Creature *target = monsterAtLoc(x, y);
        if (target != nullptr && monsterWillAttackTarget(attacker, target)
            && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || (target->info.flags & BEHAVIOR_LIVES_IN_WALLS))) {
            // Slots follow the direction step, so rejected cells leave null gaps and a reader must
            // not stop at the first null.
            hitList[i] = target;
        }
    }
}

void announceWeakenedItem(Item *theItem) {
    // The caller has already lowered the enchantment; wearing the item again brings the player's
    // figures into line with it before the message.
    equipItem(theItem, true, nullptr);
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 20];
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    std::snprintf(buf, sizeof(buf), "your %s weakens!", name);
    messageWithColor(buf, &itemMessageColor, false);
    checkForDisenchantment(theItem);
}

void processStaggerHit(Creature *attacker, Creature *defender) {
    if ((defender->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMOBILE | BEHAVIOR_INANIMATE))
        || (defender->bookkeepingFlags & BK_CAPTIVE) || cellHasTerrainFlag(defender->loc.x, defender->loc.y, T_BLOCKS_MOVEMENT)) {
        return;
    }
    // Only the sign of each offset counts, so the push is one step whatever the distance. With the
    // attacker at (5, 5) and the defender at (6, 4), the target cell is (7, 3).
    const int16_t x = static_cast<int16_t>(defender->loc.x + std::clamp(defender->loc.x - attacker->loc.x, -1, 1));
    const int16_t y = static_cast<int16_t>(defender->loc.y + std::clamp(defender->loc.y - attacker->loc.y, -1, 1));
    // If the cell behind is off the map, blocked or occupied, the defender simply stays where it
    // is.
    if (isInMap(x, y) && !cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) && !(pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER))) {
        setMonsterLocation(defender, x, y);
    }
}

void decrementWeaponAutoIDTimer() {
    Item *weapon = rogue.weapon;
    // The counter is lowered only when a weapon is held and still unidentified, and the weapon
    // becomes known on the step from 1 to 0.
    if (weapon == nullptr || (weapon->flags & ITEM_IDENTIFIED) || --weapon->charges != 0) {
        return;
    }
    // Set before itemName is called below, so that the second message can describe the weapon as
    // identified.
    weapon->flags |= ITEM_IDENTIFIED;
    messageWithColor("you are now familiar enough with your weapon to identify it.", &itemMessageColor, false);
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 20];
    itemName(weapon, name, sizeof(name), true, true, nullptr);
    std::snprintf(buf, sizeof(buf), "%s %s.", weapon->quantity > 1 ? "they are" : "it is", name);
    messageWithColor(buf, &itemMessageColor, false);
}
