// The runics of the player's armour answering a blow: spectral images of the
// attacker, the blow shared with its neighbours, absorbed, paid back, turned
// aside by immunity, the armour growing heavier, the wearer made vulnerable,
// and flames bursting out. The armour becomes known when one shows itself.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "combat/attack.h"
#include "combat/runics.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/dungeon_feature_ids.h"
#include "data/light_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/features.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

// Applies the one runic the player's armour carries to a blow that has been rolled but not yet
// inflicted. applyArmorRunicEffect picks the handler by the armour's enchant2; a handler may
// rewrite the damage through its pointer, hurt other creatures at once, or change the armour. Its
// bool says whether the runic showed itself, and only then is an unknown armour identified. Text
// mostly goes into the caller's buffer, so that attack() can print it after the line about the
// blow; immolation and the deaths caused by mutuality print theirs directly.
constexpr int TEXT_LENGTH = MONSTER_NAME_LENGTH + 100; // a name and a verb
constexpr int16_t ARMOR_IMAGE_LIFESPAN = 3;

// The message for the caller, cut to the room it has (names carry no colour escapes).
void writeRunicMessage(char *returnString, const char *format, const char *armorName, const char *otherName) {
    char full[ITEM_NAME_LENGTH + MONSTER_NAME_LENGTH + 100];
    // Formats that name only the armour are still given both names, since snprintf ignores surplus
    // arguments; such callers pass an empty string. The caller's buffer must hold at least
    // ARMOR_RUNIC_MESSAGE_LENGTH bytes.
    std::snprintf(full, sizeof(full), format, armorName, otherName);
    const size_t length = std::min<size_t>(std::strlen(full), ARMOR_RUNIC_MESSAGE_LENGTH - 1);
    std::memcpy(returnString, full, length);
    returnString[length] = '\0';
}

// A creature that a spectral image carries with it (copied with the attacker)
// is not part of the image: it goes without a trace. Its recorded cell is the
// attacker's, whose presence on the map must not go with it.
void dismissCarriedCreature(Creature *image) {
    Creature *carried = image->carriedMonster;
    if (carried == nullptr) {
        return;
    }
    image->carriedMonster = nullptr;
    const Pos at = carried->loc;
    // The presence bits are read before the kill and put back after it. Only bits that were set
    // return, so an empty cell is not marked as occupied.
    const uint32_t presence = isInMap(at.x, at.y) ? pmap[at.x][at.y].flags & (HAS_MONSTER | HAS_DORMANT_MONSTER) : 0;
    killCreature(carried, true);
    if (isInMap(at.x, at.y)) {
        pmap[at.x][at.y].flags |= presence;
    }
}

// Turns a fresh clone of the attacker into a short-lived ally of the player. With one hit point,
// no defense and a lifespan of ARMOR_IMAGE_LIFESPAN it is frail by design of these values, while
// other traits stay as cloned. The new monsterID also decides its attack verbs, because attackVerb
// looks them up by that id.
void makeSpectralImage(Creature *image, const Creature *attacker) {
    image->info.flags |= BEHAVIOR_ANIMATED_BY_MAGIC;
    image->info.abilityFlags &= ~(ABILITY_SUMMONS | ABILITY_FEATURE_ON_DEATH);
    image->info.monsterID = MK_SPECTRAL_SWORD;
    image->leader = &player;
    image->bookkeepingFlags &= ~(BK_JUST_SUMMONED | BK_SEIZING | BK_SEIZED);
    image->bookkeepingFlags |= BK_ROAMS_FREELY | BK_BOUND_TO_LEADER | BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED;
    image->status[STATUS_DISCORDANT] = 0;
    image->ticksUntilTurn = 100;
    image->creatureState = STATE_ALLY;
    dismissCarriedCreature(image);
    image->info.intrinsicLightType = SPECTRAL_IMAGE_LIGHT;
    image->status[STATUS_LIFESPAN_REMAINING] = image->maxStatus[STATUS_LIFESPAN_REMAINING] = ARMOR_IMAGE_LIFESPAN;
    image->info.foreColor = &spectralImageColor;
    image->currentHP = image->info.maxHP = 1;
    image->info.defense = 0;
    char name[MONSTER_NAME_LENGTH + 20] = "spectral clone";
    // Only short names fit behind the prefix: "goblin" has six letters and gives "spectral
    // goblin", while a name of seven or more falls back to "spectral clone". Colour escapes do not
    // count towards the six.
    if (strLenWithoutEscapes(attacker->info.monsterName) <= 6) {
        std::snprintf(name, sizeof(name), "spectral %s", attacker->info.monsterName);
    }
    std::memcpy(image->info.monsterName, name, MONSTER_NAME_LENGTH - 1);
    image->info.monsterName[MONSTER_NAME_LENGTH - 1] = '\0';
    fadeInMonster(image);
}

// Works on melee blows from living, vulnerable attackers, one time in three. The damage is not
// passed in, so the blow itself lands unchanged.
bool multiplicity(char *returnString, Creature *attacker, const char *armorName, const char *attackerName,
                  FixedPoint enchant, bool melee) {
    if (!melee || (attacker->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE)) || !rand_percent(33)) {
        return false;
    }
    const int16_t count = fp_armorImageCount(enchant);
    for (int16_t i = 0; i < count; i++) {
        Creature *image = cloneMonster(attacker, false, true);
        if (image != nullptr) {
            makeSpectralImage(image, attacker);
        }
    }
    // Vision is refreshed once, after the whole batch, because the images bring their own light
    // with them.
    updateVision(true);
    writeRunicMessage(returnString, "Your %s flashes, and spectral images of %s appear!", armorName, attackerName);
    return true;
}

// The enemies beside the player other than the attacker share the blow.
bool mutuality(char *returnString, Creature *attacker, int16_t *damage, const char *armorName, bool runicKnown) {
    if (*damage < 1) {
        return false;
    }
    // The sharers are gathered before anyone is hurt: the share depends on their final number, and
    // a death during the scan could change the cells still to be read.
    Creature *sharers[DIRECTION_COUNT] = {};
    int16_t count = 0;
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t x = static_cast<int16_t>(player.loc.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(player.loc.y + nbDirs[dir][1]);
        if (!isInMap(x, y) || !(pmap[x][y].flags & HAS_MONSTER)) {
            continue;
        }
        Creature *monst = monsterAtLoc(x, y);
        if (monst != nullptr && monst != attacker && monstersAreEnemies(&player, monst)
            && !(monst->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))
            && !(monst->bookkeepingFlags & BK_IS_DYING)) {
            sharers[dir] = monst;
            count++;
        }
    }
    if (count == 0) {
        return false;
    }
    // Division rounds up and counts the player as one of the sharers. A blow of 10 with two
    // enemies beside the player gives (10 + 2) / 3 = 4 to each of the three; a blow of 1 still
    // gives 1 to everybody.
    const int16_t share = static_cast<int16_t>((*damage + count) / (count + 1));
    char name[MONSTER_NAME_LENGTH] = "";
    char buf[TEXT_LENGTH];
    for (Creature *monst : sharers) {
        // Harm to an earlier sharer may already have brought this one down, so the dying flag is
        // tested again.
        if (monst == nullptr || (monst->bookkeepingFlags & BK_IS_DYING)) {
            continue;
        }
        // Name and visibility are taken before the damage, while the creature is still alive on
        // the map.
        monsterName(name, monst, true);
        const bool seen = canSeeMonster(monst);
        if (share > 0 && !(monst->info.flags & BEHAVIOR_INVULNERABLE)
            && inflictDamage(&player, monst, share, &blue, true) && seen) {
            std::snprintf(buf, sizeof(buf), "%s %s", name,
                          (monst->info.flags & BEHAVIOR_INANIMATE) ? "is destroyed" : "dies");
            combatMessage(buf, messageColorFromVictim(monst));
        }
    }
    if (!runicKnown) {
        writeRunicMessage(returnString, "Your %s pulses, and the damage is shared with %s!", armorName,
                          count == 1 ? name : "the other adjacent enemies");
    }
    *damage = share;
    return true;
}

// Subtracts a random amount from 0 up to the maximum for this enchantment. With 7 absorbed, a blow
// of 10 becomes 3 and nothing is said; a blow of 6 becomes 0, which reveals an unknown runic.
bool absorption(char *returnString, int16_t *damage, const char *armorName, FixedPoint enchant, bool runicKnown) {
    const int16_t absorbed = static_cast<int16_t>(rand_range(0, fp_armorAbsorptionMax(enchant)));
    if (*damage - absorbed > 0) {
        *damage = static_cast<int16_t>(*damage - absorbed);
        return false; // a partial absorption passes unnoticed
    }
    *damage = 0;
    if (runicKnown) {
        return false;
    }
    writeRunicMessage(returnString, "your %s pulses and absorbs the blow!", armorName, "");
    return true;
}

// Takes the damage by value: the attacker is hurt in return, but the player's own wound is not
// reduced.
bool reprisal(char *returnString, Creature *attacker, int16_t damage, const char *armorName,
              const char *attackerName, FixedPoint enchant, bool runicKnown, bool melee) {
    if (!melee || (attacker->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
        return false;
    }
    // The product is formed in 32 bits and the result held between 1 and INT16_MAX. At 20 percent
    // a blow of 30 pays back 6, and a blow of 3 works out as 0 and is raised to 1.
    const int32_t share = static_cast<int32_t>(damage) * fp_armorReprisalPercent(enchant) / 100;
    const int16_t paidBack = static_cast<int16_t>(std::clamp<int32_t>(share, 1, INT16_MAX));
    if (inflictDamage(&player, attacker, paidBack, &blue, true)) {
        // An attacker that dies out of sight gives no message and leaves the runic unknown, since
        // the player had nothing to notice.
        if (!canSeeMonster(attacker)) {
            return false;
        }
        writeRunicMessage(returnString, "your %s pulses and %s drops dead!", armorName, attackerName);
        return true;
    }
    if (runicKnown || !canSeeMonster(attacker)) {
        return false;
    }
    writeRunicMessage(returnString, "your %s pulses and %s shudders in pain!", armorName, attackerName);
    return true;
}

bool burden(char *returnString, Item *armor, const char *armorName) {
    if (!rand_percent(10)) {
        return false;
    }
    armor->strengthRequired++;
    writeRunicMessage(returnString, "your %s suddenly feels heavier!", armorName, "");
    // Putting the armour on again makes the raised requirement count at once. attack() follows up
    // with strengthCheck after it has printed the message.
    equipItem(armor, true, nullptr);
    return true;
}

// Prints its own line and leaves the caller's buffer empty, so attack() has nothing further to
// show. While the runic is unknown the player must acknowledge the message before the flames
// appear.
bool immolation(const char *armorName, bool runicKnown) {
    if (!rand_percent(10)) {
        return false;
    }
    char buf[ITEM_NAME_LENGTH + 50];
    std::snprintf(buf, sizeof(buf), "flames suddenly explode out of your %s!", armorName);
    message(buf, runicKnown ? false : REQUIRE_ACKNOWLEDGMENT);
    spawnDungeonFeature(player.loc.x, player.loc.y, DF_FLAME_BURST, true, false);
    return true;
}

} // namespace

// Must be called before the damage is inflicted, as the handlers change the pending amount. An
// empty returnString on return means there is nothing for the caller to print.
void applyArmorRunicEffect(char *returnString, Creature *attacker, int16_t *damage, bool melee) {
    returnString[0] = '\0';
    Item *armor = rogue.armor;
    if (armor == nullptr || !(armor->flags & ITEM_RUNIC)) {
        return;
    }
    const FixedPoint enchant = fp_netEnchant(armor);
    // Read once before the effect, so that the wording and the identification at the end rest on
    // the same answer.
    const bool runicKnown = armor->flags & ITEM_RUNIC_IDENTIFIED;
    char armorName[ITEM_NAME_LENGTH];
    char attackerName[MONSTER_NAME_LENGTH];
    itemName(armor, armorName, sizeof(armorName), false, false, nullptr);
    monsterName(attackerName, attacker, true);

    bool runicDiscovered = false;
    switch (armor->enchant2) {
    case A_MULTIPLICITY:
        runicDiscovered = multiplicity(returnString, attacker, armorName, attackerName, enchant, melee);
        break;
    case A_MUTUALITY:
        runicDiscovered = mutuality(returnString, attacker, damage, armorName, runicKnown);
        break;
    case A_ABSORPTION:
        runicDiscovered = absorption(returnString, damage, armorName, enchant, runicKnown);
        break;
    case A_REPRISAL:
        runicDiscovered =
            reprisal(returnString, attacker, *damage, armorName, attackerName, enchant, runicKnown, melee);
        break;
    case A_IMMUNITY:
        // No text is written here; the zero damage makes attack() add its "no damage" clause
        // instead.
        if (monsterIsInClass(attacker, static_cast<int16_t>(armor->vorpalEnemy))) {
            *damage = 0;
            runicDiscovered = true;
        }
        break;
    case A_BURDEN:
        runicDiscovered = burden(returnString, armor, armorName);
        break;
    case A_VULNERABILITY:
        *damage = static_cast<int16_t>(std::min<int32_t>(*damage * 2, INT16_MAX));
        // The doubled damage applies to every blow, known runic or not; only this message stops
        // once the runic is known.
        if (!runicKnown) {
            writeRunicMessage(returnString, "your %s pulses and you are wracked with pain!", armorName, "");
        }
        runicDiscovered = true;
        break;
    case A_IMMOLATION:
        runicDiscovered = immolation(armorName, runicKnown);
        break;
    default: // reflection, respiration and dampening answer bolts, gas and blasts, not blows
        break;
    }
    if (runicDiscovered && !runicKnown) {
        autoIdentify(armor);
    }
}
