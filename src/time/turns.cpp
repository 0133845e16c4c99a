// The end of the player's turn: the player's upkeep, the monsters whose clocks
// ran out (always walking the monster chain from its head again after each
// turn, an order that recorded games depend on), the 100-tick environment
// step, then what the player sees and notices. Also the player's clocks, the
// stealth range, exploration experience and health alerts.
#include "time/turns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "data/monster_names.h"
#include "dungeon/features.h"
#include "dungeon/lakes.h"
#include "dungeon/level_assembly.h"
#include "dungeon/lighting.h"
#include "dungeon/machines.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/playback.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/safety_maps.h"
#include "time/status_effects.h"
#include "ui/cell_appearance.h"
#include "ui/input_loop.h"
#include "ui/messages.h"
#include "ui/screen_effects.h"
#include "ui/sidebar.h"

namespace {

// Runs the game's clock after each player command. playerTurnEnded settles the player's upkeep and
// takes the cost of the action from player.ticksUntilTurn; timeLoop then moves monsters and
// environment forward by the smallest remaining clock until that cost is used up. Sight, notices
// and terrain under the player follow, and the whole round repeats while the player is paralysed.
// Many steps can end the game, so rogue.gameEnded is tested before going on. Monsters changing
// level wait in the chain of a neighbouring level until STATUS_ENTERS_LEVEL_IN runs out.
constexpr uint16_t SCENT_STEP = 3;
constexpr uint16_t INVISIBLE_SCENT_STEP = 10;
// Once the scent number passes this, resetScentTurnNumber takes SCENT_REBASE_AMOUNT off it and off
// the stored maps: 20003 becomes 5003. That keeps it well inside the 32767 that a map cell's
// int16_t can hold.
constexpr uint16_t SCENT_REBASE_THRESHOLD = 20000;
constexpr uint16_t SCENT_REBASE_AMOUNT = 15000;
constexpr int16_t BOND_THRESHOLD = 1399;       // exploration experience that forms a bond
constexpr int16_t COMPANION_ROAD = 30000;      // exploration beside a bonded ally that earns the feat

// The ally's count of cells explored beside the player, held to the field's
// range rather than wrapping round; past the companion's road, the feat.
void addToRoadWalked(Creature *monst, int16_t exploredCount) {
    // The sum is made in a wider type and clamped before it is narrowed: 32760 plus 20 is stored
    // as 32767.
    monst->xpxp = static_cast<int16_t>(std::clamp<int32_t>(monst->xpxp + exploredCount, INT16_MIN, INT16_MAX));
    if (monst->xpxp > COMPANION_ROAD) {
        rogue.featRecord[FEAT_COMPANION] = true;
    }
}

// Compares addresses only and does not read through monst, so it can be asked about a creature
// that may have left the chain during its own turn.
bool inMonsterChain(const Creature *monst) {
    for (Creature *candidate = firstMonster(); candidate != nullptr; candidate = candidate->nextCreature) {
        if (candidate == monst) {
            return true;
        }
    }
    return false;
}

// Monsters bound to a summoner vanish once it is gone.
void dissipateUnboundMonsters() {
    char name[MONSTER_NAME_LENGTH + 10];
    char buf[MONSTER_NAME_LENGTH + 50];
    Creature *next = nullptr;
    // The next link is read before killCreature, which may take the monster out of the chain.
    for (Creature *monst = firstMonster(); monst != nullptr; monst = next) {
        next = monst->nextCreature;
        // A leader pointer without BK_FOLLOWER counts as having no leader. Allies are exempt even
        // when bound.
        if ((monst->bookkeepingFlags & BK_BOUND_TO_LEADER)
            && (monst->leader == nullptr || !(monst->bookkeepingFlags & BK_FOLLOWER))
            && monst->creatureState != STATE_ALLY) {
            killCreature(monst, false);
            if (canSeeMonster(monst)) {
                monsterName(name, monst, true);
                std::snprintf(buf, sizeof(buf), "%s dissipates into thin air", name);
                upperCase(buf);
                combatMessage(buf, messageColorFromVictim(monst));
            }
        }
    }
}

// The damage is rolled even if fire immunity leaves it unused. Moving the roll behind the immunity
// test would shift the random numbers that follow and break recorded games.
void burnPlayer() {
    const int16_t damage = static_cast<int16_t>(rand_range(1, 3));
    if (!player.status[STATUS_IMMUNE_TO_FIRE] && inflictDamage(nullptr, &player, damage, &orange, false)) {
        gameOver("Burned to death", true);
        return;
    }
    // The flames burn down for an immune player too; immunity spares only the damage.
    if (--player.status[STATUS_BURNING] <= 0) {
        extinguishFireOnCreature(&player);
    }
}

// The countdown drops before the damage is dealt, so a status of 1 still hurts once and then ends.
void poisonPlayer() {
    player.status[STATUS_POISONED]--;
    if (inflictDamage(nullptr, &player, player.poisonAmount, &green, true)) {
        gameOver("Died from poison", true);
        return;
    }
    if (player.status[STATUS_POISONED] <= 0) {
        // Cleared with the status, so the strength of an old poison is not carried into the next
        // one.
        player.poisonAmount = 0;
    }
}

// One step of health per round. Starving costs a point and rules out healing. Full health or
// poison suspends healing and leaves turnsUntilRegen where it stood, so progress towards the next
// point is not lost.
void hungerAndRegeneration() {
    if (player.status[STATUS_NUTRITION] <= 0) {
        player.currentHP--;
        if (player.currentHP <= 0) {
            gameOver("Starved to death", true);
        }
        return;
    }
    if (player.currentHP >= player.info.maxHP || player.status[STATUS_POISONED] > 0) {
        return;
    }
    // Counts in thousandths of a turn. Adding the delay to what is left, instead of resetting it,
    // keeps the fraction: with a delay of 2500, starting from 2500, points come on turns 3 and 5,
    // or two in five turns.
    player.turnsUntilRegen -= 1000;
    if (player.turnsUntilRegen <= 0) {
        player.currentHP++;
        // handleHealthAlerts measures a drop from previousHealthPoints, so this baseline has to
        // follow healing upward.
        if (player.previousHealthPoints < player.currentHP) {
            player.previousHealthPoints++;
        }
        player.turnsUntilRegen += player.info.turnsBetweenRegen;
    }
    // This can lift health above the maximum for a while; playerTurnEnded cuts it back before the
    // round is over.
    if (player.regenPerTurn) {
        player.currentHP = static_cast<int16_t>(player.currentHP + player.regenPerTurn);
        if (player.previousHealthPoints < player.currentHP) {
            player.previousHealthPoints = static_cast<int16_t>(
                std::min<int32_t>(player.currentHP, player.previousHealthPoints + player.regenPerTurn));
        }
    }
}

// Pauses at most once per call of playerTurnEnded, so long actions animate.
void pauseOnce(bool *pauseDone) {
    if (*pauseDone) {
        return;
    }
    *pauseDone = true;
    if (!rogue.playbackFastForward) {
        pauseQuelmo(25);
    }
}

void environmentStep(bool *pauseDone) {
    // Adding the step, instead of assigning it, carries over any ticks by which the clock had run
    // below zero.
    rogue.ticksTillUpdateEnvironment = static_cast<int16_t>(rogue.ticksTillUpdateEnvironment + ENVIRONMENT_STEP_TICKS);
    rechargeItemsIncrementally(1);
    processIncrementalAutoID();
    rogue.monsterSpawnFuse--;
    Creature *next = nullptr;
    // Three separate walks: every monster meets its terrain, then every status counts down, then
    // features are shed. Merging them would reorder the random rolls and let one monster's shed
    // feature affect another's terrain check. Each walk fetches the next link first because the
    // current monster may die.
    for (Creature *monst = firstMonster(); monst != nullptr; monst = next) {
        next = monst->nextCreature;
        applyInstantTileEffectsToCreature(monst);
    }
    for (Creature *monst = firstMonster(); monst != nullptr; monst = next) {
        next = monst->nextCreature;
        decrementMonsterStatus(monst);
    }
    for (Creature *monst = firstMonster(); monst != nullptr; monst = next) {
        next = monst->nextCreature;
        // The roll stands last, so only monsters that can shed a feature use up a random number.
        if (monst->info.DFChance && !(monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED)
            && rand_percent(monst->info.DFChance)) {
            spawnDungeonFeature(monst->loc.x, monst->loc.y, static_cast<DungeonFeatureIndex>(monst->info.DFType),
                                true, false);
        }
    }
    // The terrain moves on before the player is checked against it, so fire or gas that has just
    // spread into the player's cell takes effect in this same step.
    updateEnvironment();
    decrementPlayerStatus();
    applyInstantTileEffectsToCreature(&player);
    if (rogue.gameEnded) {
        return;
    }
    monstersApproachStairs();
    if (player.ticksUntilTurn > 100) {
        pauseOnce(pauseDone);
    }
    // One waypoint is refreshed per step, in rotation, which spreads the work over time: with
    // wpCount 3 the ticker goes 1, 2, 0, 1.
    if (rogue.wpCount > 0) { // a level without waypoints has none to refresh
        rogue.wpRefreshTicker++;
        if (rogue.wpRefreshTicker >= rogue.wpCount) {
            rogue.wpRefreshTicker = 0;
        }
        refreshWaypoint(rogue.wpRefreshTicker);
    }
}

// Every monster whose clock ran out acts; after each turn the walk starts
// again from the head, because the turn may have changed the chain.
void monstersTakeTurns() {
    Creature *monst = firstMonster();
    while (monst != nullptr && !rogue.gameEnded) {
        // The walk ends only when every clock in the chain is above zero. A turn that left its
        // monster at zero or below would be found again from the head, and the loop would not
        // finish.
        if (monst->ticksUntilTurn > 0) {
            monst = monst->nextCreature;
            continue;
        }
        if (monst->currentHP > monst->info.maxHP) {
            monst->currentHP = monst->info.maxHP;
        }
        // Monsters that cannot act are still charged a move; without that charge their clocks
        // would stay at zero and hold up the loop.
        if ((monst->info.flags & BEHAVIOR_MOVES_ONLY_WHEN_ACTIVATED) || monst->status[STATUS_PARALYZED] > 0
            || monst->status[STATUS_ENTRANCED] > 0 || (monst->bookkeepingFlags & BK_CAPTIVE)) {
            monst->ticksUntilTurn = monst->movementDuration;
        } else {
            monstersTurn(monst);
        }
        // Its own turn may have killed the monster or taken it off the level, so it is looked up
        // before the terrain effects, which are scaled by the ticks just charged.
        if (inMonsterChain(monst)) {
            applyGradualTileEffectsToCreature(monst, monst->ticksUntilTurn);
        }
        monst = firstMonster();
    }
}

// Each pass moves time by the smallest clock, so nothing falls due inside a slice. With the player
// at 100, the environment at 60 and a monster at 40 whose turn costs 100, the slices are 40, 20
// and 40: the monster acts after the first, the environment after the second, and the third frees
// the player.
void timeLoop(bool *pauseDone) {
    while (player.ticksUntilTurn > 0) {
        int16_t soonest = std::min(player.ticksUntilTurn, rogue.ticksTillUpdateEnvironment);
        if (firstMonster() == nullptr) {
            soonest = std::min(soonest, MONSTER_TIME_CAP);
        }
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            soonest = std::min(soonest, monst->ticksUntilTurn);
        }
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            monst->ticksUntilTurn = static_cast<int16_t>(monst->ticksUntilTurn - soonest);
        }
        rogue.ticksTillUpdateEnvironment = static_cast<int16_t>(rogue.ticksTillUpdateEnvironment - soonest);
        // When both fall due together the environment goes first, so monsters act on the terrain
        // as it has become.
        if (rogue.ticksTillUpdateEnvironment <= 0) {
            environmentStep(pauseDone);
            if (rogue.gameEnded) {
                return;
            }
        }
        monstersTakeTurns();
        // Lowered last: during the environment step and the monsters' turns the player's clock
        // still includes the current slice.
        player.ticksUntilTurn = static_cast<int16_t>(player.ticksUntilTurn - soonest);
        if (rogue.gameEnded) {
            return;
        }
    }
}

// A runic of that kind made against the monster's class shows itself the
// first time the player sees such a monster.
void hintRunicAgainst(Item *theItem, int16_t runic, Creature *monst, const char *format) {
    // format must hold exactly one %s, which takes the item's name. enchant2 is compared only once
    // ITEM_RUNIC is known to be set.
    if (theItem == nullptr || !(theItem->flags & ITEM_RUNIC) || theItem->enchant2 != runic
        || (theItem->flags & ITEM_RUNIC_HINTED) || !monsterIsInClass(monst, static_cast<int16_t>(theItem->vorpalEnemy))) {
        return;
    }
    char name[ITEM_NAME_LENGTH];
    char buf[ITEM_NAME_LENGTH + 100];
    theItem->flags |= ITEM_RUNIC_HINTED;
    itemName(theItem, name, sizeof(name), false, false, nullptr);
    std::snprintf(buf, sizeof(buf), format, name);
    messageWithColor(buf, &itemMessageColor, false);
}

void hintRunicsAgainst(Creature *monst) {
    hintRunicAgainst(rogue.weapon, W_SLAYING, monst, "the runes on your %s gleam balefully.");
    hintRunicAgainst(rogue.armor, A_IMMUNITY, monst, "the runes on your %s glow protectively.");
}

// BK_WAS_VISIBLE carries the last round's answer, so a monster is handled when it comes into view
// and not again while it stays there. Losing sight of it clears the flag, and its return counts as
// new. Captives keep the flag and are not announced twice.
void noticeMonsters() {
    char name[MONSTER_NAME_LENGTH + 10];
    char buf[MONSTER_NAME_LENGTH + 40];
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (canSeeMonster(monst) && !(monst->bookkeepingFlags & (BK_WAS_VISIBLE | BK_SEEN_AT_AUTOMATION_START))) {
            monst->bookkeepingFlags |= BK_WAS_VISIBLE;
            if (monst->creatureState != STATE_ALLY) {
                rogue.disturbed = true;
                if (rogue.automationActive) {
                    {
                        // The inner braces end cosmetic's life straight after the naming, so it
                        // does not cover the message or the discoveries below.
                        CosmeticRNG cosmetic;
                        monsterName(name, monst, false);
                    }
                    // canSeeMonster can hold for a monster whose cell is not itself in view; the
                    // cell's VISIBLE flag decides between seeing and sensing.
                    const bool seen = pmap[monst->loc.x][monst->loc.y].flags & VISIBLE;
                    std::snprintf(buf, sizeof(buf), "you %s a%s %s", seen ? "see" : "sense",
                                  isVowelish(name) ? "n" : "", name);
                    combatMessage(buf, nullptr);
                }
            }
            // A monster seen inside a secret cell that blocks movement gives the secret away.
            if (cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT)
                && cellHasTMFlag(monst->loc.x, monst->loc.y, TM_SECRET)) {
                discover(monst->loc.x, monst->loc.y);
            }
            if (canDirectlySeeMonster(monst)) {
                hintRunicsAgainst(monst);
            }
        } else if (!canSeeMonster(monst) && (monst->bookkeepingFlags & BK_WAS_VISIBLE)
                   && !(monst->bookkeepingFlags & BK_CAPTIVE)) {
            monst->bookkeepingFlags &= ~BK_WAS_VISIBLE;
        }
    }
}

// Warns a player who is kept alive over a deadly cell only by levitation or fire immunity.
// hazardWarningGiven limits this to one warning per spell of danger and is cleared as soon as the
// danger is past.
void warnOfHazards() {
    const int16_t x = player.loc.x;
    const int16_t y = player.loc.y;
    const bool levitating = player.status[STATUS_LEVITATING] > 0;
    const bool overLava = cellHasTerrainFlag(x, y, T_LAVA_KILLS);
    const bool endangered = (levitating && cellHasTerrainFlag(x, y, T_DROPS_TO_NEXT_DEPTH | T_LAVA_KILLS | T_DEEP_WATER))
        || (player.status[STATUS_IMMUNE_TO_FIRE] > 0 && overLava);
    if (!endangered) {
        rogue.hazardWarningGiven = false;
        return;
    }
    // movementDuration is a divisor further down, so zero has to be turned away here. Without a
    // shore map there is no distance to compare.
    if (rogue.hazardWarningGiven || rogue.mapToShore == nullptr || player.movementDuration <= 0) {
        return;
    }
    const int32_t turnsToShore = rogue.mapToShore[x][y] * player.movementDuration / 100;
    // Over lava either status is enough, so the longer one counts: levitation 4 and immunity 12
    // give 12. Over a drop or deep water only levitation helps.
    const int32_t statusLeft = overLava
        ? std::max(player.status[STATUS_LEVITATING], player.status[STATUS_IMMUNE_TO_FIRE])
        : player.status[STATUS_LEVITATING];
    const int32_t turnsLeft = statusLeft * 100 / player.movementDuration;
    if (turnsLeft == turnsToShore || turnsLeft == turnsToShore + 1) {
        message("better head back to solid ground!", REQUIRE_ACKNOWLEDGMENT);
        rogue.hazardWarningGiven = true;
    } else if (turnsLeft < turnsToShore && turnsToShore <= 9999) {
        message("you're past the point of no return!", REQUIRE_ACKNOWLEDGMENT);
        rogue.hazardWarningGiven = true;
    }
}

} // namespace

// Called when a command has been carried out, with its cost already in player.ticksUntilTurn.
// Whatever the command flagged, such as justRested or justSearched, must be set before the call,
// because the round reads it.
void playerTurnEnded() {
    // Comes before any fall, while rogue.depth and the monster chains still belong to the level
    // that was explored.
    handleXPXP();
    resetDFMessageEligibility();

    // A fall marked before this call takes the place of the whole round: no upkeep runs and
    // timeLoop is not entered.
    if (player.bookkeepingFlags & BK_IS_FALLING) {
        playerFalls();
        if (!rogue.gameEnded) {
            handleHealthAlerts();
        }
        return;
    }
    if (rogue.gameEnded) {
        return;
    }

    bool pauseDone = false;
    do {
        // Helpless rounds advance the absolute count but not the player's own count of turns.
        if (!player.status[STATUS_PARALYZED]) {
            rogue.playerTurnNumber++;
        }
        rogue.absoluteTurnNumber++;
        rogue.scentTurnNumber = static_cast<uint16_t>(
            rogue.scentTurnNumber + (player.status[STATUS_INVISIBLE] ? INVISIBLE_SCENT_STEP : SCENT_STEP));
        if (rogue.scentTurnNumber > SCENT_REBASE_THRESHOLD) {
            resetScentTurnNumber();
        }

        hungerAndRegeneration();
        if (rogue.gameEnded) {
            return;
        }

        Pos &here = player.loc;
        // The passive search runs once for each cell, remembered in the cell's flags. A bonus of
        // -29 still gives a strength of 1; at -30 or less nothing would be left, so the cell is
        // neither searched nor marked.
        if (rogue.awarenessBonus >= -29 && !(pmap[here.x][here.y].flags & SEARCHED_FROM_HERE)) {
            search(static_cast<int16_t>(rogue.awarenessBonus + 30));
            pmap[here.x][here.y].flags |= SEARCHED_FROM_HERE;
        }
        // searchTurn sets justSearched before ending the turn, so any other command given while
        // the count is running drops the search.
        if (!rogue.justSearched && player.status[STATUS_SEARCHING] > 0) {
            player.status[STATUS_SEARCHING] = 0;
            message("you abandon your search.", false);
        }
        if (rogue.staleLoopMap) {
            analyzeMap(false);
        }
        dissipateUnboundMonsters();

        if (player.status[STATUS_BURNING] > 0) {
            burnPlayer();
            if (rogue.gameEnded) {
                return;
            }
        }
        if (player.status[STATUS_POISONED] > 0) {
            poisonPlayer();
            if (rogue.gameEnded) {
                return;
            }
        }

        if (player.ticksUntilTurn == 0) {
            player.ticksUntilTurn = player.movementDuration; // a command that charged nothing still costs a move
        } else if (player.ticksUntilTurn < 0) {
            // A negative clock marks an action that takes no time. At zero timeLoop does not run,
            // so neither monsters nor environment move.
            player.ticksUntilTurn = 0;
        }

        updateScent();
        // Last round's safety maps no longer fit; clearing the marks lets them be worked out again
        // when needed.
        rogue.updatedSafetyMapThisTurn = false;
        rogue.updatedAllySafetyMapThisTurn = false;
        rogue.updatedMapToSafeTerrainThisTurn = false;
        // One fleeing monster within the field of view is reason enough to refresh the map, so the
        // walk stops at the first.
        for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
            if (monst->creatureState == STATE_FLEEING && (pmap[monst->loc.x][monst->loc.y].flags & IN_FIELD_OF_VIEW)) {
                updateSafetyMap();
                break;
            }
        }

        // Has to come before timeLoop, which counts down to zero the very ticks that scale these
        // effects.
        applyGradualTileEffectsToCreature(&player, player.ticksUntilTurn);
        if (rogue.gameEnded) {
            return;
        }
        rogue.heardCombatThisTurn = false;

        timeLoop(&pauseDone);
        if (rogue.gameEnded) {
            return;
        }

        // Sight is refreshed once everything has moved; the stealth range and the noticing of
        // monsters below build on it.
        updateVision(true);
        rogue.stealthRange = player.status[STATUS_INVISIBLE] ? 1 : currentAggroValue();
        if (rogue.displayStealthRangeMode) {
            displayLevel();
        }
        noticeMonsters();

        displayCombatText();
        if (player.status[STATUS_PARALYZED]) {
            pauseOnce(&pauseDone);
        }
        if (!rogue.playbackFastForward) {
            shuffleTerrainColors(100, false);
        }
        displayAnnotation();
        refreshSideBar(-1, -1, false);

        // The time loop may have changed the ground under the player, so the terrain is applied
        // once more. This can mark a fall, which is carried out a few lines down, after the action
        // has taken its time.
        applyInstantTileEffectsToCreature(&player);
        if (rogue.gameEnded) {
            return;
        }
        if (player.currentHP > player.info.maxHP) {
            player.currentHP = player.info.maxHP;
        }
        if (player.bookkeepingFlags & BK_IS_FALLING) {
            playerFalls();
            handleHealthAlerts();
            return;
        }
    } while (player.status[STATUS_PARALYZED] > 0);

    // Cleared only after the last round, because currentAggroValue and the test for an abandoned
    // search read these flags inside the loop.
    rogue.justRested = false;
    rogue.justSearched = false;
    updateFlavorText();
    // The shore map has to be current before warnOfHazards reads distances from it.
    if (!rogue.updatedMapToShoreThisTurn) {
        updateMapToShore();
    }
    warnOfHazards();

    // Comes after the walks over the monsters, so no loop in this method still holds a creature
    // when it runs.
    emptyGraveyard();
    rogue.playbackBetweenTurns = true;
    RNGCheck();
    handleHealthAlerts();
    if (rogue.flareCount > 0) {
        animateFlares(rogue.flares, rogue.flareCount);
        rogue.flareCount = 0;
    }
}

// Charges an attack to the player's clock. With attackDuration 100, a staggering weapon that hits
// costs 200, a quick one 50, anything else 100. A staggering weapon that misses falls through to
// the other two cases. A clock already negative marks a free action and is left alone.
void playerRecoversFromAttacking(bool anAttackHit) {
    if (player.ticksUntilTurn < 0) {
        return;
    }
    const Item *weapon = rogue.weapon;
    if (weapon && (weapon->flags & ITEM_ATTACKS_STAGGER) && anAttackHit) {
        player.ticksUntilTurn = static_cast<int16_t>(player.ticksUntilTurn + 2 * player.attackDuration);
    } else if (weapon && (weapon->flags & ITEM_ATTACKS_QUICKLY)) {
        player.ticksUntilTurn = static_cast<int16_t>(player.ticksUntilTurn + player.attackDuration / 2);
    } else {
        player.ticksUntilTurn = static_cast<int16_t>(player.ticksUntilTurn + player.attackDuration);
    }
}

// Makes the next environment step fall due just as the player's pending action ends.
void synchronizePlayerTimeState() {
    rogue.ticksTillUpdateEnvironment = player.ticksUntilTurn;
}

// The number and the stored maps drop by the same amount, so the age of a scent, which is the
// difference between them, is kept. Scents of 15000 or less become 0, while 18000 becomes 3000.
void resetScentTurnNumber() {
    rogue.scentTurnNumber = static_cast<uint16_t>(rogue.scentTurnNumber - SCENT_REBASE_AMOUNT);
    if (levels == nullptr) {
        return;
    }
    for (int d = 0; d < DEEPEST_LEVEL; d++) {
        if (!levels[d].visited || levels[d].scentMap == nullptr) {
            continue;
        }
        Grid grid = levels[d].scentMap;
        for (int16_t i = 0; i < MAP_WIDTH; i++) {
            for (int16_t j = 0; j < MAP_HEIGHT; j++) {
                // The grid is signed but holds unsigned scent values; without this cast, one above
                // 32767 would read as negative and be wiped to 0.
                const uint16_t value = static_cast<uint16_t>(grid[i][j]);
                grid[i][j] = static_cast<int16_t>(value > SCENT_REBASE_AMOUNT ? value - SCENT_REBASE_AMOUNT : 0);
            }
        }
    }
}

// Only heavy armour is noisy: strength 12 and below adds 0, 13 adds 1 and 19 adds 7.
int16_t armorAggroAdjustment(const Item *theArmor) {
    if (theArmor == nullptr || theArmor->strengthRequired <= 11) {
        return 0;
    }
    return static_cast<int16_t>(theArmor->strengthRequired - 12);
}

// A smaller result makes the player harder to notice. The order matters: resting and searching
// scale the base and the armour together, while aggravation and the stealth bonus come afterwards,
// unscaled. In the light, at rest, with armour of strength 15 and a bonus of 2: 14 + 3 = 17,
// halved and rounded up to 9, less 2 gives 7.
int16_t currentAggroValue() {
    if (player.status[STATUS_INVISIBLE] > 0) {
        return 1;
    }
    int32_t stealth = playerInDarkness() ? 7 : 14;
    if (pmap[player.loc.x][player.loc.y].flags & IN_SHADOW) {
        stealth /= 2;
    }
    stealth += armorAggroAdjustment(rogue.armor);
    if (rogue.justRested) {
        stealth = (stealth + 1) / 2;
    }
    if (player.status[STATUS_SEARCHING] > 0) {
        stealth *= 2;
    }
    if (player.status[STATUS_AGGRAVATING] > 0) {
        stealth += player.status[STATUS_AGGRAVATING];
    }
    stealth -= rogue.stealthBonus;
    // The floor is 2 for an active player and 1 for a resting one, however large the bonus.
    if (stealth <= 1) {
        stealth = rogue.justRested ? 1 : 2;
    }
    return static_cast<int16_t>(stealth);
}

void addXPXPToAlly(int16_t exploredCount, Creature *monst) {
    if (monst->creatureState != STATE_ALLY) {
        return;
    }
    if (monst->bookkeepingFlags & BK_TELEPATHICALLY_REVEALED) {
        // A bonded ally goes on counting the road it walks beside the player,
        // at any depth: a long enough one earns the feat.
        addToRoadWalked(monst, exploredCount);
        return;
    }
    // An ally not yet bonded gains nothing at depths shallower than the one it came from, nor
    // below the amulet's level.
    if (monst->spawnDepth > rogue.depth || rogue.depth > AMULET_LEVEL) {
        return;
    }
    addToRoadWalked(monst, exploredCount);
    // The bond forms at a count of 1400. The flag set here sends later calls into the branch
    // above, so the new name is rolled only once.
    if (monst->xpxp > BOND_THRESHOLD) {
        monst->bookkeepingFlags |= BK_TELEPATHICALLY_REVEALED;
        const int32_t nameIndex = rand_range(0, MONSTER_NAME_COUNT - 1);
        std::snprintf(monst->info.monsterName, MONSTER_NAME_LENGTH, "%s", monsterNames[nameIndex]);
        // Runs after the flag is set, so that the refreshed sight takes the new bond into account.
        updateVision(true);
        char name[MONSTER_NAME_LENGTH + 10];
        char buf[MONSTER_NAME_LENGTH + 60];
        monsterName(name, monst, false);
        std::snprintf(buf, sizeof(buf), "you have developed a telepathic bond with %s.", name);
        messageWithColor(buf, &advancementMessageColor, false);
    }
}

// Allies on the neighbouring levels share in the exploration too. levels counts from 0, so at
// depth 5 the level above is levels[3] and the one below is levels[5]. The count is zeroed at the
// end so that it is not handed out twice.
void handleXPXP() {
    auto share = [](Creature *chainStart) {
        for (Creature *monst = chainStart; monst != nullptr; monst = monst->nextCreature) {
            if (!(monst->info.flags & (BEHAVIOR_INANIMATE | BEHAVIOR_IMMOBILE))) {
                addXPXPToAlly(rogue.xpxpThisTurn, monst);
            }
        }
    };
    share(firstMonster());
    if (levels != nullptr) {
        if (rogue.depth > 1) {
            share(levels[rogue.depth - 2].monsters);
        }
        if (rogue.depth < DEEPEST_LEVEL) {
            share(levels[rogue.depth].monsters);
        }
    }
    rogue.xpxpThisTurn = 0;
}

void handleHealthAlerts() {
    CosmeticRNG cosmetic;
    char buf[40];
    if (player.info.maxHP > 0) {
        const int32_t currentPercent = player.currentHP * 100 / player.info.maxHP;
        const int32_t previousPercent = player.previousHealthPoints * 100 / player.info.maxHP;
        if (currentPercent < previousPercent && !rogue.gameEnded) {
            // Tried from the lowest upward, so only the most serious threshold crossed is shown: a
            // drop from 50% to 8% skips 5 and flashes 10.
            for (int32_t threshold : {5, 10, 25, 40}) {
                if (currentPercent < threshold && threshold <= previousPercent) {
                    std::snprintf(buf, sizeof(buf), " <%i%% health ", threshold);
                    flashCreatureAlert(&player, buf, &badMessageColor, &darkRed);
                    break;
                }
            }
        }
    }
    // Health is the divisor below, so a player at zero has to leave here.
    if (rogue.gameEnded || player.currentHP <= 0) {
        return;
    }
    // The damage the poison has still to deal, as a share of present health: 10 turns at 2 points
    // with 40 health left is 50%.
    const int32_t poisonPercent = player.status[STATUS_POISONED] * player.poisonAmount * 100 / player.currentHP;
    if (poisonPercent > rogue.previousPoisonPercent) {
        // Tried from the highest downward: a rise from 40% to 95% reports 90. Exactly 100% does
        // not pass the threshold of 100 but does pass 90, and the inner test still calls it fatal.
        for (int32_t threshold : {100, 90, 50}) {
            if (rogue.previousPoisonPercent <= threshold && threshold < poisonPercent) {
                if (poisonPercent >= 100) {
                    std::snprintf(buf, sizeof(buf), " Fatally poisoned ");
                } else {
                    std::snprintf(buf, sizeof(buf), " >%i%% poisoned ", threshold);
                }
                flashCreatureAlert(&player, buf, &yellow, &darkGreen);
                break;
            }
        }
    }
    // Stored when it falls as well as when it rises, so a threshold can be reported again after
    // the poison has eased.
    rogue.previousPoisonPercent = static_cast<int16_t>(std::min<int32_t>(poisonPercent, INT16_MAX));
}

namespace {

// Walks the links instead of the creatures, so the head of the chain needs no special case. The
// removed creature's own link is cleared, so a caller in the middle of a walk must have saved the
// next one. Returns false and changes nothing if monst is not in the chain.
bool unlinkFromChain(Creature **chainStart, Creature *monst) {
    for (Creature **link = chainStart; *link != nullptr; link = &(*link)->nextCreature) {
        if (*link == monst) {
            *link = monst->nextCreature;
            monst->nextCreature = nullptr;
            return true;
        }
    }
    return false;
}

// Terrain that splits a level for an arriving monster: of what it avoids, the
// obstructions, lava, deep water, drops and traps.
constexpr uint32_t LEVEL_DIVIDING_TERRAIN = T_BLOCKS_MOVEMENT | T_LAVA_KILLS | T_DEEP_WATER
    | T_DROPS_TO_NEXT_DEPTH | T_TRAP_TRIGGER;

// format must hold one %s for the name. A monster out of sight falls without a message.
void announceFall(Creature *monst, const char *format, const Color *color) {
    if (!canSeeMonster(monst)) {
        return;
    }
    char name[MONSTER_NAME_LENGTH + 10];
    char buf[MONSTER_NAME_LENGTH + 80];
    monsterName(name, monst, true);
    std::snprintf(buf, sizeof(buf), format, name);
    upperCase(buf);
    messageWithColor(buf, color, false);
}

} // namespace

// Brings monst into the current level from levels[n], where n counts from 0. A monster going down
// appears at the up stairs and one going up at the down stairs; one that used the pit lands where
// the player left level n.
void monsterEntersLevel(Creature *monst, int16_t n) {
    bool fell = false;
    if (monst->bookkeepingFlags & BK_APPROACHING_DOWNSTAIRS) {
        monst->loc = rogue.upLoc;
    } else if (monst->bookkeepingFlags & BK_APPROACHING_UPSTAIRS) {
        monst->loc = rogue.downLoc;
    } else if (monst->bookkeepingFlags & BK_APPROACHING_PIT) {
        monst->loc = levels[n].playerExitedVia;
        fell = true;
    }
    monst->depth = rogue.depth;
    monst->targetCorpseLoc = Pos{0, 0}; // none

    // Arrivals by stairs look for a suitable cell nearby, while a fallen monster keeps the spot it
    // lands on.
    if (!fell) {
        const uint32_t avoided = avoidedFlagsForMonster(&monst->info);
        int16_t x = monst->loc.x;
        int16_t y = monst->loc.y;
        // The presence of a player or monster is not forbidden here, as it is in the second search
        // below, so the arrival can claim an occupied cell near the stairs and the occupant is
        // moved.
        getQualifyingPathLocNear(&x, &y, monst->loc.x, monst->loc.y, true, avoided & LEVEL_DIVIDING_TERRAIN, 0,
                                 avoided, HAS_STAIRS, false);
        monst->loc = Pos{x, y};
        uint32_t &flags = pmap[x][y].flags;
        if ((flags & (HAS_PLAYER | HAS_MONSTER)) && !cellHasTerrainFlag(x, y, avoided)) {
            // Make room: whoever stands there steps aside.
            Creature *occupant = monsterAtLoc(x, y);
            if (occupant != nullptr) {
                const uint32_t occupantAvoided = avoidedFlagsForMonster(&occupant->info);
                int16_t ox = x;
                int16_t oy = y;
                getQualifyingPathLocNear(&ox, &oy, x, y, true, occupantAvoided & LEVEL_DIVIDING_TERRAIN, 0,
                                         occupantAvoided, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
                const uint32_t presence = occupant == &player ? HAS_PLAYER : HAS_MONSTER;
                // flags refers to the arrival cell in the map itself. The same presence bit is
                // cleared here and set on the occupant's new cell, so the map and loc agree.
                flags &= ~presence;
                occupant->loc = Pos{ox, oy};
                pmap[ox][oy].flags |= presence;
                refreshDungeonCell(ox, oy);
            }
        }
    }

    // The old chain is left before the new one is joined, because both use the same nextCreature
    // link. The monster goes in directly behind the node that monsters points to.
    unlinkFromChain(&levels[n].monsters, monst);
    monst->nextCreature = monsters->nextCreature;
    monsters->nextCreature = monst;
    monst->status[STATUS_ENTERS_LEVEL_IN] = 0;
    monst->bookkeepingFlags &= ~BK_IS_FALLING;
    monst->bookkeepingFlags |= BK_IS_IN_TRANSIT;
    restoreMonster(monst, nullptr, nullptr);
    // A full move is charged, so the newcomer does not act at the very moment it arrives.
    monst->ticksUntilTurn = monst->movementDuration;
    refreshDungeonCell(monst->loc.x, monst->loc.y);

    // The harm comes last, when the monster already belongs to this level and has been placed. A
    // levitating one is not hurt.
    if (fell) {
        if (monst->status[STATUS_LEVITATING] > 0) {
            announceFall(monst, "%s swoops into the cavern from above.", &white);
        } else {
            const int16_t damage = randClumpedRange(6, 12, 2);
            if (inflictDamage(nullptr, monst, damage, &red, false)) { // the damage has killed it
                announceFall(monst, "%s plummets from above and splatters against the ground!",
                             messageColorFromVictim(monst));
            } else {
                announceFall(monst, "%s falls from above and crashes to the ground!", &white);
            }
        }
    }
}

// Looks only at the levels directly above and below, and only if they have been visited;
// environmentStep calls it once per step.
void monstersApproachStairs() {
    if (levels != nullptr) {
        for (int16_t depth : {static_cast<int16_t>(rogue.depth - 1), static_cast<int16_t>(rogue.depth + 1)}) {
            if (depth < 1 || depth > DEEPEST_LEVEL) {
                continue;
            }
            const int16_t n = static_cast<int16_t>(depth - 1);
            if (!levels[n].visited) {
                continue;
            }
            Creature *next = nullptr;
            for (Creature *monst = levels[n].monsters; monst != nullptr; monst = next) {
                next = monst->nextCreature; // an arrival leaves this chain
                // Zero means the monster is not on its way. A count of 50 is lowered 49 times, and
                // the monster arrives on the 50th step.
                if (monst->status[STATUS_ENTERS_LEVEL_IN] > 1) {
                    monst->status[STATUS_ENTERS_LEVEL_IN]--;
                } else if (monst->status[STATUS_ENTERS_LEVEL_IN] == 1) {
                    monsterEntersLevel(monst, n);
                }
            }
        }
    }
    // Beyond a distance of one level the walk above cannot reach the warden, so it is first moved
    // to a neighbouring level.
    if (rogue.yendorWarden != nullptr && std::abs(rogue.depth - rogue.yendorWarden->depth) > 1) {
        updateYendorWardenTracking();
    }
}

// Moves the warden to the level next to the player's, on the side it comes from, and starts its
// countdown to arrival. It does nothing if there is no warden or it is already at the player's
// depth.
void updateYendorWardenTracking() {
    Creature *warden = rogue.yendorWarden;
    if (warden == nullptr || warden->depth == rogue.depth || levels == nullptr) {
        return;
    }
    LevelRecord &from = levels[warden->depth - 1];
    // Without this the cell it left would still look occupied when the level is loaded again.
    if (!(warden->bookkeepingFlags & BK_IS_IN_TRANSIT) && from.mapStorage != nullptr) {
        from.mapStorage[warden->loc.x][warden->loc.y].flags &= ~HAS_MONSTER;
    }
    // Has to happen while from still stands for the warden's old level; its depth changes just
    // below.
    unlinkFromChain(&from.monsters, warden);
    if (warden->depth > rogue.depth) {
        // Coming up: it arrives by the up staircase of the depth below the player.
        warden->depth = static_cast<int16_t>(rogue.depth + 1);
        warden->loc = levels[warden->depth - 1].upStairsLoc;
        warden->bookkeepingFlags |= BK_APPROACHING_UPSTAIRS;
    } else {
        // The mirror case, from above: with the player at depth 10 and the warden at 4, it is put
        // on depth 9 by the down staircase.
        warden->depth = static_cast<int16_t>(rogue.depth - 1);
        warden->loc = levels[warden->depth - 1].downStairsLoc;
        warden->bookkeepingFlags |= BK_APPROACHING_DOWNSTAIRS;
    }
    LevelRecord &to = levels[warden->depth - 1];
    warden->nextCreature = to.monsters;
    to.monsters = warden;
    warden->bookkeepingFlags |= BK_IS_IN_TRANSIT;
    // From its new chain, monstersApproachStairs counts this down and brings the warden in.
    warden->status[STATUS_ENTERS_LEVEL_IN] = 50;
}
