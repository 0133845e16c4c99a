// The creature effects that bolts share with potions, charms and monster
// magic: slowing, hasting, healing, weakening, polymorph and the pull of a
// beckoning.
#include <algorithm>
#include <cstdio>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monster_generation.h"
#include "creatures/monster_placement.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/monster_catalog.h"
#include "dungeon/lighting.h"
#include "dungeon/vision.h"
#include "items/bolts.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

// Each function changes a Creature in place and most keep a status and its maximum in step. Speed
// follows two routes: a monster's durations are worked out here from the base values in its info,
// while the player's are left to updateEncumbrance. Polymorph replaces info itself, so whatever
// depends on the old body has to be read before that. Beckoning changes no status but fires a
// blink from the monster's own cell.
constexpr int16_t INTRINSIC_STATUS = 1000; // a status the creature's nature keeps up
constexpr int16_t MAX_WEAKNESS = 10;

// Slowing, hasting and polymorph are refused for such creatures; heal and weaken do not ask.
bool beyondMagic(const Creature *monst) {
    return monst->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_INANIMATE);
}

void setIntrinsicStatus(Creature *monst, StatusKind kind) {
    monst->status[kind] = monst->maxStatus[kind] = INTRINSIC_STATUS;
}

} // namespace

void slow(Creature *monst, int16_t turns) {
    if (beyondMagic(monst)) {
        return;
    }
    monst->status[STATUS_SLOWED] = monst->maxStatus[STATUS_SLOWED] = turns;
    monst->status[STATUS_HASTED] = 0;
    if (monst == &player) {
        updateEncumbrance();
        message("you feel yourself slow down.", false);
    } else {
        // Doubles the base duration, not the current one, so slowing twice does not add up and
        // slowing a hasted monster leaves it fully slow. A base of 100 gives 200 either way.
        monst->movementDuration = static_cast<int16_t>(monst->info.movementDuration * 2);
        monst->attackDuration = static_cast<int16_t>(monst->info.attackDuration * 2);
    }
}

void haste(Creature *monst, int16_t turns) {
    if (beyondMagic(monst)) {
        return;
    }
    monst->status[STATUS_HASTED] = monst->maxStatus[STATUS_HASTED] = turns;
    monst->status[STATUS_SLOWED] = 0;
    if (monst == &player) {
        updateEncumbrance();
        message("you feel yourself speed up.", false);
    } else {
        // Half the base duration, rounded down: 100 becomes 50 and 25 becomes 12. The earlier
        // slowness is dropped, not averaged in.
        monst->movementDuration = static_cast<int16_t>(monst->info.movementDuration / 2);
        monst->attackDuration = static_cast<int16_t>(monst->info.attackDuration / 2);
    }
}

void heal(Creature *monst, int16_t percent, bool panacea) {
    // The percentage is of maximum health, not of what is missing: 50 percent on a creature with
    // 10 of 40 gives 30. The result is then capped at the maximum.
    const int32_t restored = monst->currentHP + static_cast<int32_t>(percent) * monst->info.maxHP / 100;
    monst->currentHP = static_cast<int16_t>(std::min<int32_t>(monst->info.maxHP, restored));
    if (panacea) {
        for (StatusKind kind : {STATUS_HALLUCINATING, STATUS_CONFUSED, STATUS_NAUSEOUS, STATUS_SLOWED}) {
            if (monst->status[kind] > 1) {
                // Cut to 1 and not 0, so the status is still on when heal returns and its own
                // countdown has to end it. Values of 0 or 1 are left alone. No movement or attack
                // duration is reset here.
                monst->status[kind] = 1;
            }
        }
        if (monst->status[STATUS_WEAKENED]) {
            // The amount and the status go together, since weaken builds on whatever amount is
            // left.
            monst->weaknessAmount = 0;
            monst->status[STATUS_WEAKENED] = 0;
            updateEncumbrance();
        }
        if (monst->status[STATUS_POISONED]) {
            monst->poisonAmount = 0;
            monst->status[STATUS_POISONED] = 0;
        }
        if (monst->status[STATUS_DARKENED] > 0) {
            monst->status[STATUS_DARKENED] = 0;
            // The light radius must be renewed before vision is worked out from it, and only the
            // player has a miner's light.
            if (monst == &player) {
                updateMinersLightRadius();
                updateVision(true);
            }
        }
    }
    if (!panacea && monst != &player && canDirectlySeeMonster(monst)) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + 20];
        monsterName(name, monst, true);
        std::snprintf(text, sizeof(text), "%s looks healthier", name);
        combatMessage(text, nullptr);
    }
}

void weaken(Creature *monst, int16_t maxDuration) {
    // The amount grows by one with each dose up to 10, but the duration takes the longer of the
    // two: 50 turns left and a dose of 30 stays 50. A creature already at the limit can still have
    // its duration extended.
    if (monst->weaknessAmount < MAX_WEAKNESS) {
        monst->weaknessAmount++;
    }
    monst->status[STATUS_WEAKENED] = std::max(monst->status[STATUS_WEAKENED], maxDuration);
    monst->maxStatus[STATUS_WEAKENED] = std::max(monst->maxStatus[STATUS_WEAKENED], maxDuration);
    if (monst == &player) {
        messageWithColor("your muscles weaken as an enervating toxin fills your veins.", &badMessageColor, false);
        // Weakness changes what the player can wield and wear well, so both items are checked
        // after the amount has gone up.
        strengthCheck(rogue.weapon);
        strengthCheck(rogue.armor);
    }
}

bool polymorph(Creature *monst) {
    if (monst == &player || beyondMagic(monst)) {
        return false;
    }
    // A new body forgets the old one's reasons to run.
    if ((monst->creatureState == STATE_FLEEING
         && (monst->info.flags & (BEHAVIOR_FLEES_AT_LOW_HEALTH | BEHAVIOR_KEEPS_DISTANCE)))
        || (monst->info.abilityFlags & ABILITY_STEALS_ITEMS)) {
        monst->creatureState = STATE_HUNTING;
        monst->creatureMode = MODE_NORMAL;
    }
    unAlly(monst);
    monst->mutationIndex = -1;

    // Health in thousandths, read with the damage taken while info still describes the old body. A
    // maximum of 0 counts as full health.
    const int32_t healthFraction = monst->info.maxHP > 0 ? int32_t{monst->currentHP} * 1000 / monst->info.maxHP : 1000;
    const int32_t damageTaken = monst->info.maxHP - monst->currentHP;
    int32_t newKind;
    // Draws again until the kind is allowed and differs from the present one, so the number of
    // random draws varies. Kind 0 is outside the range.
    do {
        newKind = rand_range(1, NUMBER_MONSTER_KINDS - 1);
    } while ((monsterCatalog[newKind].flags & (BEHAVIOR_CANNOT_BE_POLYMORPHED | BEHAVIOR_INANIMATE))
             || newKind == monst->info.monsterID);

    monst->info = monsterCatalog[newKind];
    monst->info.monsterID = newKind;
    // The catalog entry has just been copied in unscaled, so this scaling has to follow every such
    // copy.
    monst->info.turnsBetweenRegen *= 1000;
    const int32_t newMax = monst->info.maxHP;
    // Takes the kinder of two rules: the same fraction of health or the same damage, with at least
    // 1 left. From 30 of 40, a new maximum of 100 gives max(75, 90) = 90, and a new maximum of 12
    // gives max(9, 2) = 9.
    monst->currentHP = static_cast<int16_t>(
        std::max<int32_t>(healthFraction * newMax / 1000, std::max<int32_t>(1, newMax - damageTaken)));

    // Haste and slowness carry over to the new body, with its durations.
    const int16_t hasted = monst->status[STATUS_HASTED];
    const int16_t hastedMax = monst->maxStatus[STATUS_HASTED];
    const int16_t slowed = monst->status[STATUS_SLOWED];
    const int16_t slowedMax = monst->maxStatus[STATUS_SLOWED];
    monst->movementDuration = monst->info.movementDuration;
    monst->attackDuration = monst->info.attackDuration;
    if (hasted) {
        monst->movementDuration = static_cast<int16_t>(monst->movementDuration / 2);
        monst->attackDuration = static_cast<int16_t>(monst->attackDuration / 2);
    }
    if (slowed) {
        monst->movementDuration = static_cast<int16_t>(monst->movementDuration * 2);
        monst->attackDuration = static_cast<int16_t>(monst->attackDuration * 2);
    }
    // Wipes every status, so haste and slowness are saved before it and put back after it. The new
    // body's intrinsic statuses must also come later, or they would be lost.
    clearStatus(monst);
    monst->status[STATUS_HASTED] = hasted;
    monst->maxStatus[STATUS_HASTED] = hastedMax;
    monst->status[STATUS_SLOWED] = slowed;
    monst->maxStatus[STATUS_SLOWED] = slowedMax;

    giveIntrinsicStatuses(monst);
    setIntrinsicStatus(monst, STATUS_NUTRITION);

    // The new creature is no longer a prisoner: it leaves its old group and hunts.
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        demoteMonsterFromLeadership(monst);
        monst->creatureState = STATE_HUNTING;
        monst->bookkeepingFlags &= ~BK_CAPTIVE;
    }
    // The new body neither holds nor is held, whichever side of a grip the old one was on.
    monst->bookkeepingFlags &= ~(BK_SEIZED | BK_SEIZING);
    // Guarantees a wait of at least 101 ticks before the new body acts, and keeps a longer wait if
    // there was one.
    monst->ticksUntilTurn = std::max<int16_t>(monst->ticksUntilTurn, 101);

    refreshDungeonCell(monst->loc.x, monst->loc.y);
    if (boltCatalog[BOLT_POLYMORPH].backColor != nullptr) {
        flashMonster(monst, boltCatalog[BOLT_POLYMORPH].backColor, 100);
    }
    return true;
}

void beckonMonster(Creature *monst, int16_t x, int16_t y) {
    if (monst->bookkeepingFlags & BK_CAPTIVE) {
        freeCaptive(monst);
    }
    // A local copy, because zap writes the blinker's glyph, colour and shrinking magnitude into
    // the bolt it is given.
    BoltType theBolt = boltCatalog[BOLT_BLINKING];
    const int16_t distance = distanceBetween(x, y, monst->loc.x, monst->loc.y);
    // Chosen so that the flight ends near (x, y): distance 8 gives magnitude 3, and zap's limit
    // becomes 3 x 2 + 1 = 7, the eighth cell. At distance 3 the formula would give 0, so short
    // pulls use 1.
    theBolt.magnitude = distance > 3 ? static_cast<int16_t>((distance - 2) / 2) : 1;
    zap(monst->loc, Pos{x, y}, &theBolt, false);
    // The arriving monster has to wait one tick longer than a player's attack takes: with an
    // attack duration of 100, any wait up to 100 becomes 101.
    if (monst->ticksUntilTurn <= player.attackDuration) {
        monst->ticksUntilTurn = static_cast<int16_t>(player.attackDuration + 1);
    }
}
