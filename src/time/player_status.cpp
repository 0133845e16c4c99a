// The player's status countdowns, once per 100 ticks; hunger: the warnings
// at 350, 150 and 50, eating by force when the stomach is empty and starving
// when there is nothing left to eat; and the pace of regeneration.
#include <cstdio>

#include "core/fixed_point.h"

#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/lighting.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/messages.h"

namespace {

constexpr int16_t MANGO_KIND = 1;

// Counts a status down by one; true when it has just run out.
bool countDown(StatusKind status) {
    // Only the step from 1 to 0 returns true. A status already at 0 returns false, so the callers'
    // ending messages appear once and not every turn.
    if (player.status[status] > 0) {
        player.status[status]--;
        return player.status[status] == 0;
    }
    return false;
}

// Haste and slowness both end here: the durations are copied back from the base values in
// player.info, not scaled back from the current ones.
void restoreNormalSpeed(const char *text) {
    player.movementDuration = player.info.movementDuration;
    player.attackDuration = player.info.attackDuration;
    synchronizePlayerTimeState();
    message(text, false);
}

} // namespace

void checkNutrition() {
    const bool hasFood = numberOfMatchingPackItems(FOOD, 0, 0, false) > 0;
    const char *suffix = hasFood ? "" : " and have no food";
    char buf[200];
    // This is a reference into the status array, so the assignments below change the player
    // directly, and a meal eaten through apply is visible in the later test.
    int16_t &nutrition = player.status[STATUS_NUTRITION];

    // The value is stepped just below the threshold so the warning is given once, even when the
    // amulet holds hunger still for several turns. At 351 the caller's decrement gives 350, the
    // warning shows and 349 is stored. The tests are for equality, so a value that jumps over a
    // threshold gets no warning.
    if (nutrition == HUNGER_THRESHOLD) {
        nutrition = HUNGER_THRESHOLD - 1;
        std::snprintf(buf, sizeof(buf), "you are hungry%s.", suffix);
        // Plain hunger interrupts the player only when there is no food; the two later stages ask
        // for acknowledgment either way.
        message(buf, !hasFood);
    } else if (nutrition == WEAK_THRESHOLD) {
        nutrition = WEAK_THRESHOLD - 1;
        std::snprintf(buf, sizeof(buf), "you feel weak with hunger%s.", suffix);
        message(buf, REQUIRE_ACKNOWLEDGMENT);
    } else if (nutrition == FAINT_THRESHOLD) {
        nutrition = FAINT_THRESHOLD - 1;
        std::snprintf(buf, sizeof(buf), "you feel faint with hunger%s.", suffix);
        message(buf, REQUIRE_ACKNOWLEDGMENT);
    } else if (nutrition <= 1) {
        // The first food in pack order is eaten, one item per call. The message is built before
        // apply, and the break means the item is not used to continue the walk after it has been
        // consumed. This also runs at 0, so food found while starving is eaten on the next check.
        for (Item *theItem = packItems ? packItems->next : nullptr; theItem != nullptr; theItem = theItem->next) {
            if (theItem->category & FOOD) {
                std::snprintf(buf, sizeof(buf), "unable to control your hunger, you eat a %s.",
                              theItem->kind == MANGO_KIND ? "mango" : "ration of food");
                messageWithColor(buf, &itemMessageColor, REQUIRE_ACKNOWLEDGMENT);
                apply(theItem, false);
                break;
            }
        }
        // If the meal raised nutrition, this no longer matches. Otherwise 1 becomes 0, and the
        // message is not repeated on later calls.
        if (nutrition == 1) {
            nutrition = 0;
            message("you are starving to death!", REQUIRE_ACKNOWLEDGMENT);
        }
    }
}

void decrementPlayerStatus() {
    int16_t *status = player.status;

    // Hunger stands still during paralysis. The test comes before paralysis is counted down, so
    // the turn on which it runs out costs no nutrition either.
    if (!status[STATUS_PARALYZED]) {
        if (status[STATUS_NUTRITION] > 0) {
            // The amulet slows hunger to a fifth.
            if (!numberOfMatchingPackItems(AMULET, 0, 0, false) || rand_percent(20)) {
                status[STATUS_NUTRITION]--;
            }
        }
        checkNutrition();
    }
    if (countDown(STATUS_TELEPATHIC)) {
        updateVision(true);
        message("your preternatural mental sensitivity fades.", false);
    }
    // countDown is not used here because the light radius must be recomputed at every step, not
    // only when the darkness ends.
    if (status[STATUS_DARKENED] > 0) {
        status[STATUS_DARKENED]--;
        updateMinersLightRadius();
    }
    if (countDown(STATUS_HALLUCINATING)) {
        displayLevel();
        message("your hallucinations fade.", false);
    }
    if (countDown(STATUS_LEVITATING)) {
        message("you are no longer levitating.", false);
    }
    if (countDown(STATUS_CONFUSED)) {
        message("you no longer feel confused.", false);
    }
    if (countDown(STATUS_NAUSEOUS)) {
        message("you feel less nauseous.", false);
    }
    if (countDown(STATUS_PARALYZED)) {
        message("you can move again.", false);
    }
    if (countDown(STATUS_HASTED)) {
        restoreNormalSpeed("your supernatural speed fades.");
    }
    if (countDown(STATUS_SLOWED)) {
        restoreNormalSpeed("your normal speed resumes.");
    }
    if (countDown(STATUS_WEAKENED)) {
        // The weakness is cleared before updateEncumbrance so that the recalculation works with
        // the recovered strength.
        player.weaknessAmount = 0;
        message("strength returns to your muscles as the weakening toxin wears off.", false);
        updateEncumbrance();
    }
    // Bonuses are recalculated on every step of donning, not just the last.
    if (status[STATUS_DONNING] > 0) {
        status[STATUS_DONNING]--;
        recalculateEquipmentBonuses();
    }
    if (countDown(STATUS_IMMUNE_TO_FIRE)) {
        message("you no longer feel immune to fire.", false);
    }
    // Being stuck is not timed here: it ends when the player's cell no longer entangles, for
    // example after the web is gone.
    if (status[STATUS_STUCK] && !cellHasTerrainFlag(player.loc.x, player.loc.y, T_ENTANGLES)) {
        status[STATUS_STUCK] = 0;
    }
    // These run out without a message.
    for (StatusKind kind : {STATUS_EXPLOSION_IMMUNITY, STATUS_DISCORDANT, STATUS_AGGRAVATING}) {
        if (status[kind] > 0) {
            status[kind]--;
        }
    }
    // The shield loses a twentieth of its maximum each time, in whole points: a maximum of 100
    // loses 5 per call and is gone after 20. The maximum is cleared with it, so a later shield
    // starts from a clean pair.
    if (status[STATUS_SHIELDED]) {
        status[STATUS_SHIELDED] = static_cast<int16_t>(status[STATUS_SHIELDED] - player.maxStatus[STATUS_SHIELDED] / 20);
        if (status[STATUS_SHIELDED] < 1) {
            status[STATUS_SHIELDED] = player.maxStatus[STATUS_SHIELDED] = 0;
        }
    }
    if (countDown(STATUS_INVISIBLE)) {
        message("you are no longer invisible.", false);
    }
    // The fuse is only tested and reset here; this function does not count it down.
    if (rogue.monsterSpawnFuse == 0) {
        spawnPeriodicHorde();
        rogue.monsterSpawnFuse = static_cast<int16_t>(rand_range(125, 175));
    }
}

void updatePlayerRegenerationDelay() {
    // A full recovery takes the same time whatever the maximum: the more hit
    // points there are, the fewer thousandths of a turn each one takes, and
    // past one point a turn the surplus comes as whole points every turn.
    const int32_t turnsForFull = fp_turnsForFullRegenInThousandths(FixedPoint{rogue.regenerationBonus} * FP_ONE);
    const int32_t turnsPerPoint = turnsForFull / 1000;
    int32_t maxHP = player.info.maxHP > 0 ? player.info.maxHP : 1;
    // With turnsForFull at 300000, turnsPerPoint is 300. A maximum of 700 is reduced twice to 100,
    // giving 2 points every turn and one more every 300000 / 100 = 3000 thousandths, or 3 turns.
    // The strict comparison leaves at least 1 in maxHP, so the division below is never by zero.
    // The loop needs turnsForFull to be at least 1000, since a turnsPerPoint of 0 would never
    // reduce maxHP.
    player.regenPerTurn = 0;
    while (maxHP > turnsPerPoint) {
        maxHP -= turnsPerPoint;
        player.regenPerTurn++;
    }
    player.info.turnsBetweenRegen = turnsForFull / maxHP;
}
