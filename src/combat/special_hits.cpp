// What a monster's blow does besides damage: the thief's theft, the acid
// that eats armour, the bite that brings visions, the burning touch, poison,
// the sapping of strength and the blow that knocks its victim back.
#include <algorithm>
#include <cstdio>

#include "combat/attack.h"
#include "combat/runics.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "ui/messages.h"

namespace {

constexpr uint32_t HIT_ABILITIES = ABILITY_HIT_CAUSES_HALLUCINATION | ABILITY_STEALS_ITEMS
    | ABILITY_HIT_SETS_ON_FIRE | ABILITY_CORRODES_ARMOR | ABILITY_POISONS | ABILITY_DRAINS_HEALTH
    | ABILITY_SAPS_STRENGTH | ABILITY_KNOCKS_BACK;

constexpr int16_t HALLUCINATION_PER_HIT = 20;
constexpr int16_t SAPPED_WEAKNESS_DURATION = 300;

// Acid takes a point off the worn armour, down to an armour value of -9.
void corrodeArmor() {
    Item *armor = rogue.armor;
    if (armor == nullptr || (armor->flags & ITEM_PROTECTED) || armor->armor / 10 + armor->enchant1 < -9) {
        return;
    }
    armor->enchant1--;
    announceWeakenedItem(armor);
}

void beginOrDeepenHallucination() {
    if (!player.status[STATUS_HALLUCINATING]) {
        combatMessage("you begin to hallucinate", nullptr);
        player.maxStatus[STATUS_HALLUCINATING] = 0; // a new bout is measured from its own start
    }
    player.status[STATUS_HALLUCINATING] =
        static_cast<int16_t>(player.status[STATUS_HALLUCINATING] + HALLUCINATION_PER_HIT);
    player.maxStatus[STATUS_HALLUCINATING] =
        std::max(player.maxStatus[STATUS_HALLUCINATING], player.status[STATUS_HALLUCINATING]);
}

// The n-th (from 1) pack item that is not equipped, in pack order.
Item *unequippedPackItem(int16_t n) {
    for (Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_EQUIPPED) && --n == 0) {
            return theItem;
        }
    }
    return nullptr;
}

int16_t unequippedPackItemCount() {
    int16_t count = 0;
    for (const Item *theItem = packItems->next; theItem != nullptr; theItem = theItem->next) {
        if (!(theItem->flags & ITEM_EQUIPPED)) {
            count++;
        }
    }
    return count;
}

// A second blow must land; then one unequipped item (or part of a stack of
// weapons) goes with the thief, who runs for good.
void stealFromPlayer(Creature *thief) {
    if (thief->carriedItem != nullptr || thief->currentHP <= 0 || thief->status[STATUS_CONFUSED]
        || packItems == nullptr || packItems->next == nullptr || !attackHit(thief, &player)) {
        return;
    }
    const int16_t count = unequippedPackItemCount();
    if (count == 0) {
        return;
    }
    Item *fromPack = unequippedPackItem(static_cast<int16_t>(rand_range(1, count)));
    int16_t taken = 1;
    if (fromPack->category & WEAPON) {
        taken = fromPack->quantity < 4 ? fromPack->quantity : static_cast<int16_t>((fromPack->quantity + 1) / 2);
    }
    Item *stolen = fromPack;
    if (taken < fromPack->quantity) {
        // The new record is drawn like any other item and then made the stack's twin.
        stolen = generateItem(fromPack->category, fromPack->kind);
        *stolen = *fromPack;
        stolen->next = nullptr;
        stolen->quantity = taken;
        fromPack->quantity = static_cast<int16_t>(fromPack->quantity - taken);
    } else {
        removeItemFromChain(fromPack, packItems);
        stolen->next = nullptr;
    }
    stolen->flags &= ~ITEM_PLAYER_AVOIDS;
    thief->carriedItem = stolen;
    thief->creatureMode = MODE_PERM_FLEEING;
    thief->creatureState = STATE_FLEEING;

    char thiefName[MONSTER_NAME_LENGTH];
    char stolenName[ITEM_NAME_LENGTH];
    char buf[MONSTER_NAME_LENGTH + ITEM_NAME_LENGTH + 20];
    monsterName(thiefName, thief, true);
    itemName(stolen, stolenName, sizeof(stolenName), true, true, nullptr);
    std::snprintf(buf, sizeof(buf), "%s stole %s!", thiefName, stolenName);
    messageWithColor(buf, &badMessageColor, false);
}

} // namespace

void specialHit(Creature *attacker, Creature *defender, int16_t damage) {
    const uint32_t abilities = attacker->info.abilityFlags;
    if (!(abilities & HIT_ABILITIES)) {
        return;
    }
    if (defender == &player && !playerImmuneToMonster(attacker)) {
        if (abilities & ABILITY_CORRODES_ARMOR) {
            corrodeArmor();
        }
        if (abilities & ABILITY_HIT_CAUSES_HALLUCINATION) {
            beginOrDeepenHallucination();
        }
        if ((abilities & ABILITY_HIT_SETS_ON_FIRE) && !player.status[STATUS_IMMUNE_TO_FIRE]) {
            exposeCreatureToFire(&player);
        }
        if (abilities & ABILITY_STEALS_ITEMS) {
            stealFromPlayer(attacker);
        }
    }
    if (damage > 0 && !(defender->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_INVULNERABLE))) {
        if (abilities & ABILITY_POISONS) {
            addPoison(defender, damage, 1);
        }
        if (abilities & ABILITY_SAPS_STRENGTH) {
            weaken(defender, SAPPED_WEAKNESS_DURATION);
        }
    }
    if (abilities & ABILITY_KNOCKS_BACK) {
        processStaggerHit(attacker, defender);
    }
}
