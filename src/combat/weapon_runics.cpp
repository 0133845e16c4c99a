// The runics of the player's weapon: when a hit wakes one (the chance, which
// an unready victim doubles), how it shows, and what it does: speed, quietus,
// paralysis, spectral duplicates, slowing, confusion, force, slaying, mercy
// and plenty. The weapon becomes known when the player sees its work.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "combat/attack.h"
#include "combat/runics.h"
#include "core/fixed_point.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/item_tables.h"
#include "data/light_ids.h"
#include "data/monster_catalog.h"
#include "dungeon/grid.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// Room for one monster name and one item name, with 100 characters left for the fixed words around
// them.
constexpr int TEXT_LENGTH = MONSTER_NAME_LENGTH + ITEM_NAME_LENGTH + 100;

// The colour a runic's victim flashes in; none for those that show otherwise.
const Color *runicFlashColor(int16_t runic) {
    switch (runic) {
    case W_SPEED: return &white;
    case W_QUIETUS: return &black;
    case W_PARALYSIS: return &yellow;
    case W_MULTIPLICITY: return &pink;
    case W_SLOWING: return &green;
    case W_CONFUSION: return &confusionGasColor;
    case W_MERCY: return &darkRed;
    case W_PLENTY: return &rainbow;
    default: return nullptr;
    }
}

// The percent chance that this hit wakes the weapon's runic; 0 for none.
int16_t runicTriggerChance(Creature *defender, const Item *theItem, bool backstabbed) {
    // Slaying is all or nothing and is settled before the next test, so it also works on inanimate
    // members of its class. It must be settled here, because runicWeaponChance gives 0 for it.
    if (theItem->enchant2 == W_SLAYING) {
        return monsterIsInClass(defender, static_cast<int16_t>(theItem->vorpalEnemy)) ? 100 : 0;
    }
    if (defender->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE)) {
        return 0;
    }
    // With false, the weapon's own net enchantment is used and the last argument is ignored.
    int16_t chance = runicWeaponChance(theItem, false, 0);
    if (backstabbed && chance < 100) {
        // Doubles small chances, but never closes more than half the gap to 100: 20 becomes 40,
        // while 60 becomes 80 rather than 120. The two rules cross at about 33.
        chance = static_cast<int16_t>(std::min(chance * 2, (chance + 100) / 2));
    }
    return chance;
}

// Speed flares at the player, whom it serves; the other effects show on the victim. magicWeaponHit
// calls this before the runic acts, while the victim still stands where it was struck.
void showRunic(Creature *defender, int16_t runic) {
    switch (runic) {
    case W_QUIETUS: createFlare(defender->loc.x, defender->loc.y, QUIETUS_FLASH_LIGHT); break;
    case W_SLAYING: createFlare(defender->loc.x, defender->loc.y, SLAYING_FLASH_LIGHT); break;
    case W_SPEED: createFlare(player.loc.x, player.loc.y, SCROLL_ENCHANTMENT_LIGHT); break;
    default: flashMonster(defender, runicFlashColor(runic), 100); break;
    }
}

// A message of the runic's work, one line at most, in the victim's colour.
void runicMessage(char *text, Creature *defender) {
    // The text is cut in place at 79 bytes, so the caller's buffer must be writable. The length
    // counts colour escapes as well as visible characters.
    if (std::strlen(text) > MAP_WIDTH) {
        text[MAP_WIDTH] = '\0';
    }
    combatMessage(text, messageColorFromVictim(defender));
}

// What a spectral duplicate of the weapon is called: the weapon's own short
// name, or the kind of blade it echoes.
void spectralName(char *name, const Item *theItem, const char *weaponName) {
    // Measured without escapes, so colour codes do not make a short name seem long. A weapon
    // called "axe" gives "spectral axe".
    if (strLenWithoutEscapes(weaponName) <= 8) {
        char full[ITEM_NAME_LENGTH + 20] = {};
        std::snprintf(full, sizeof(full), "spectral %s", weaponName);
        // Copies a fixed number of bytes, whatever the text's length; full is zeroed first so that
        // those past its end are defined.
        std::memcpy(name, full, MONSTER_NAME_LENGTH - 1); // short: the cut never reaches it
        name[MONSTER_NAME_LENGTH - 1] = '\0';
        return;
    }
    // Longer names give way to a short word for four kinds, and to "weapon" for the rest.
    const char *kindName = "weapon";
    switch (theItem->kind) {
    case WAR_HAMMER: kindName = "hammer"; break;
    case BROADSWORD: kindName = "sword"; break;
    case WAR_PIKE: kindName = "pike"; break;
    case WAR_AXE: kindName = "axe"; break;
    default: break;
    }
    std::snprintf(name, MONSTER_NAME_LENGTH, "spectral %s", kindName);
}

// One spectral duplicate of the weapon beside the defender, fighting for the player.
void summonSpectralDuplicate(Creature *defender, Item *theItem, const char *weaponName) {
    const FixedPoint enchant = fp_netEnchant(theItem);
    Creature *image = generateMonster(MK_SPECTRAL_SWORD, true, false);
    const uint32_t avoided = avoidedFlagsForMonster(&image->info);
    // Only the avoided terrain on this short list is passed as blocking; the search gets the whole
    // avoided set separately.
    const uint32_t blocking =
        avoided & (T_BLOCKS_MOVEMENT | T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER | T_TRAP_TRIGGER);
    int16_t x = defender->loc.x;
    int16_t y = defender->loc.y;
    getQualifyingPathLocNear(&x, &y, defender->loc.x, defender->loc.y, true, blocking, HAS_PLAYER, avoided,
                             HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
    image->loc = Pos{x, y};
    image->leader = &player;
    image->creatureState = STATE_ALLY;
    image->bookkeepingFlags &= ~BK_JUST_SUMMONED;
    image->bookkeepingFlags |= BK_ROAMS_FREELY | BK_BOUND_TO_LEADER | BK_FOLLOWER | BK_TELEPATHICALLY_REVEALED;
    // It swings the way the weapon does.
    if (theItem->flags & ITEM_ATTACKS_STAGGER) {
        // The duration is held both in info and on the creature, so both copies are scaled
        // together. A weapon that staggers and is also quick doubles and then halves, ending where
        // it began.
        image->info.abilityFlags |= ABILITY_KNOCKS_BACK;
        image->info.attackDuration = static_cast<int16_t>(image->info.attackDuration * 2);
        image->attackDuration = static_cast<int16_t>(image->attackDuration * 2);
    }
    if (theItem->flags & ITEM_ATTACKS_QUICKLY) {
        image->info.attackDuration = static_cast<int16_t>(image->info.attackDuration / 2);
        image->attackDuration = static_cast<int16_t>(image->attackDuration / 2);
    }
    if (theItem->flags & ITEM_ATTACKS_PENETRATE) {
        image->info.abilityFlags |= ABILITY_HITS_TWO_IN_LINE;
    }
    if (theItem->flags & ITEM_ATTACKS_ALL_ADJACENT) {
        image->info.abilityFlags |= ABILITY_HITS_ALL_ADJACENT;
    }
    if (theItem->flags & ITEM_ATTACKS_EXTEND) {
        image->info.abilityFlags |= ABILITY_WHIP_ATTACK;
    }
    image->ticksUntilTurn = 100;
    // Five points of accuracy for each whole level of enchantment: +3 adds 15, and -2 takes away
    // 10.
    image->info.accuracy = static_cast<int16_t>(player.info.accuracy + 5 * (enchant / FP_ONE));
    image->info.damage = player.info.damage;
    // The lifespan and its maximum start equal, at 3 whatever the enchantment.
    image->status[STATUS_LIFESPAN_REMAINING] = image->maxStatus[STATUS_LIFESPAN_REMAINING] =
        fp_weaponImageDuration(enchant);
    spectralName(image->info.monsterName, theItem, weaponName);
    // HAS_MONSTER is among the flags given to the location search, so marking the cell now tells
    // the search for the next duplicate that it is taken.
    pmap[x][y].flags |= HAS_MONSTER;
    fadeInMonster(image);
}

// The count is a third of the net enchantment, held to 1 ... 7: +2 gives one duplicate, +7 two,
// and +21 or more seven.
void summonSpectralDuplicates(Creature *defender, Item *theItem, const char *weaponName) {
    const int16_t count = fp_weaponImageCount(fp_netEnchant(theItem));
    char buf[TEXT_LENGTH];
    std::snprintf(buf, sizeof(buf), "Your %s emits a flash of light, and %sspectral duplicate%s appear%s!", weaponName,
                  count == 1 ? "a " : "", count == 1 ? "" : "s", count == 1 ? "s" : "");
    for (int16_t i = 0; i < count; i++) {
        summonSpectralDuplicate(defender, theItem, weaponName);
    }
    // Sight is refreshed once, after all the duplicates are placed, and before the message that
    // announces them.
    updateVision(true);
    message(buf, false);
}

} // namespace

// Reads enchant2 as a runic without checking that the weapon has one, so the caller must pass only
// runic weapons.
void magicWeaponHit(Creature *defender, Item *theItem, bool backstabbed) {
    const int16_t runic = theItem->enchant2;
    // Speed acts on the player and multiplicity needs only the victim's position, so these two
    // still work on a dying victim.
    if ((defender->bookkeepingFlags & BK_IS_DYING) && runic != W_SPEED && runic != W_MULTIPLICITY) {
        return;
    }
    const int16_t chance = runicTriggerChance(defender, theItem, backstabbed);
    // A chance of 0 returns before the roll, so no random number is spent on it.
    if (chance < 1 || !rand_percent(chance)) {
        return;
    }

    // A submerged victim gets no flash or flare, though the runic still takes effect.
    const bool submerged = defender->bookkeepingFlags & BK_SUBMERGED;
    if (!submerged) {
        showRunic(defender, runic);
    }
    rogue.disturbed = true;

    const FixedPoint enchant = fp_netEnchant(theItem);
    char defenderName[MONSTER_NAME_LENGTH];
    char weaponName[ITEM_NAME_LENGTH];
    char buf[TEXT_LENGTH];
    monsterName(defenderName, defender, true);
    // Both names are fetched before the effect, which may kill the victim, and before the weapon
    // can be identified below.
    itemName(theItem, weaponName, sizeof(weaponName), false, false, nullptr);

    // Seen at work, the runic is learned; most are seen whenever the victim is above water.
    bool autoID = !submerged;
    // Cases may raise autoID for a submerged victim when the work is noticed anyway; speed and
    // force discard the starting value and decide for themselves.
    switch (runic) {
    case W_SPEED:
        autoID = false;
        // A value of -1 means the extra turn is already granted, so a further hit before it is
        // used neither repeats the message nor identifies the weapon.
        if (player.ticksUntilTurn != -1) {
            std::snprintf(buf, sizeof(buf), "your %s trembles and time freezes for a moment", weaponName);
            runicMessage(buf, defender);
            player.ticksUntilTurn = -1; // the player acts again at once
            autoID = true;
        }
        break;
    case W_QUIETUS:
    case W_SLAYING:
        inflictLethalDamage(&player, defender);
        // Only slaying can reach "shatters", since runicTriggerChance gives quietus no chance
        // against the inanimate.
        std::snprintf(buf, sizeof(buf), "%s suddenly %s", defenderName,
                      (defender->info.flags & BEHAVIOR_INANIMATE) ? "shatters" : "dies");
        runicMessage(buf, defender);
        autoID = true;
        break;
    case W_PARALYSIS:
        // The longer of the old and new durations wins, so a hit never shortens paralysis. At +6
        // the new one is 2 + 3 = 5; a victim with 8 left keeps 8, and its maximum becomes 8 too.
        defender->status[STATUS_PARALYZED] = defender->maxStatus[STATUS_PARALYZED] =
            std::max(defender->status[STATUS_PARALYZED], fp_weaponParalysisDuration(enchant));
        if (canDirectlySeeMonster(defender)) {
            std::snprintf(buf, sizeof(buf), "%s is frozen in place", defenderName);
            runicMessage(buf, defender);
            autoID = true;
        }
        break;
    case W_MULTIPLICITY:
        summonSpectralDuplicates(defender, theItem, weaponName);
        autoID = true;
        break;
    case W_SLOWING:
        // At +4 the duration is 6 x 6 / 3 = 12; it is never below 3.
        slow(defender, fp_weaponSlowDuration(enchant));
        if (canDirectlySeeMonster(defender)) {
            std::snprintf(buf, sizeof(buf), "%s slows down", defenderName);
            runicMessage(buf, defender);
            autoID = true;
        }
        break;
    case W_CONFUSION:
        // Keeps the longer duration, as paralysis does. At +4 the new one is 6, and the least is
        // 3.
        defender->status[STATUS_CONFUSED] = defender->maxStatus[STATUS_CONFUSED] =
            std::max(defender->status[STATUS_CONFUSED], fp_weaponConfusionDuration(enchant));
        if (canDirectlySeeMonster(defender)) {
            std::snprintf(buf, sizeof(buf), "%s looks very confused", defenderName);
            runicMessage(buf, defender);
            autoID = true;
        }
        break;
    case W_FORCE:
        autoID = forceWeaponHit(defender, theItem);
        break;
    case W_MERCY:
        // This one helps the victim. It has no message, so seeing the creature is enough to learn
        // the runic.
        heal(defender, 50, false);
        if (canSeeMonster(defender)) {
            autoID = true;
        }
        break;
    case W_PLENTY: {
        Creature *clone = cloneMonster(defender, true, true);
        if (clone == nullptr) {
            return; // nothing came of it, nothing to learn
        }
        // showRunic has already flashed the original; this flash marks the copy.
        flashMonster(clone, &rainbow, 100);
        if (canSeeMonster(clone)) {
            autoID = true;
        }
        break;
    }
    default:
        break;
    }
    if (autoID) {
        autoIdentify(theItem);
    }
}
