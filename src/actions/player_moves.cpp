// The player's step: which of the many things a step can be (a push against
// reactive terrain, a struggle, a bump, an attack, a rescue, the stairs or a
// move), decided in a fixed order; running; the stairs; and the small
// movement rules shared with monsters and the walks.
#include "actions/player_moves.h"

#include <cstdio>

#include "combat/attack.h"
#include "core/random.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "dungeon/vision.h"
#include "items/item.h"
#include "items/items.h"
#include "recordings/recording.h"
#include "shell/game_end.h"
#include "shell/game_lifecycle.h"
#include "shell/game_state.h"
#include "time/environment.h"
#include "time/status_effects.h"
#include "time/turns.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/messages.h"

namespace {

// The key a step is replayed by, per direction.
constexpr int32_t directionKeys[DIRECTION_COUNT] = {'k', 'j', 'h', 'l', 'y', 'b', 'u', 'n'};

// Records the step's key once, right before the step first changes the game.
struct StepRecorder {
    // Key of the direction the player asked for. It stays the same when confusion sends the step
    // elsewhere, because a replay must feed in the same key and draw the random direction again.
    int32_t key;
    // Besides preventing a second entry, this tells later branches that the step can no longer be
    // taken back: the captive question is then skipped, and a seizer costs a turn instead of just
    // giving a message.
    bool recorded = false;

    void record() {
        if (!recorded) {
            recordKeystroke(key, false, false);
            recorded = true;
        }
    }
};

// A status that still lasts beyond the coming turn protects the player.
bool lastsBeyondThisTurn(StatusKind status) {
    return player.status[status] > 1;
}

// The rune counts only once it is identified. A player wearing unidentified respiration armor is
// still asked about gas, and the answer "no question" cannot give the rune away.
bool wearingKnownRespiration() {
    const Item *armor = rogue.armor;
    return armor != nullptr && (armor->flags & ITEM_RUNIC) && (armor->flags & ITEM_RUNIC_IDENTIFIED)
        && armor->enchant2 == A_RESPIRATION;
}

bool weaponHas(uint32_t flag) {
    return rogue.weapon != nullptr && (rogue.weapon->flags & flag);
}

// A blocking cell still lets the player through when the pack holds its key.
bool passableWithKey(int16_t x, int16_t y) {
    // The real terrain is tested, not what the player remembers. playerMoves applies this to the
    // target and to the player's own cell, so standing in a blocking cell without its key also
    // prevents leaving it.
    if (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT)) {
        return true;
    }
    return cellHasTMFlag(x, y, TM_PROMOTES_WITH_KEY) && keyInPackFor(x, y) != nullptr;
}

// Asking about lava before a confused step: some known, reachable neighbour
// would kill the player.
bool lavaNearConfusedPlayer() {
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t x = player.loc.x + nbDirs[dir][0];
        const int16_t y = player.loc.y + nbDirs[dir][1];
        // Only neighbours the player knows about count, so the question never reveals undiscovered
        // lava. Cells behind a blocked corner cannot be drawn as a random step, and lava under
        // something entangling does not kill.
        if (!isInMap(x, y) || !(pmap[x][y].flags & (DISCOVERED | MAGIC_MAPPED))
            || diagonalBlocked(player.loc.x, player.loc.y, x, y, false)
            || !cellHasTerrainFlag(x, y, T_LAVA_KILLS) || cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_ENTANGLES)) {
            continue;
        }
        Creature *monst = creatureOnCell(x, y);
        // A visible creature that is no ally turns the step into an attack or a rescue, so the
        // player would not enter that cell. An ally gives no such cover, since the player would
        // swap places with it.
        if (monst != nullptr && monst != &player && canSeeMonster(monst) && monst->creatureState != STATE_ALLY) {
            continue;
        }
        return true;
    }
    return false;
}

// The seizer that holds the player's legs, or nullptr.
Creature *adjacentSeizer() {
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        // The flag alone is not enough: the seizer must also be hostile, next to the player with
        // no blocked corner between them, and not entranced. The first match in the monster list
        // is returned.
        if ((monst->bookkeepingFlags & BK_SEIZING) && monstersAreEnemies(&player, monst)
            && distanceBetween(player.loc.x, player.loc.y, monst->loc.x, monst->loc.y) == 1
            && !diagonalBlocked(player.loc.x, player.loc.y, monst->loc.x, monst->loc.y, false)
            && !monst->status[STATUS_ENTRANCED]) {
            return monst;
        }
    }
    return nullptr;
}

// Confirmations in front of known harm at the target; false when declined
// or refused ("that would be certain death!").
bool playerAcceptsHarmAt(int16_t x, int16_t y) {
    const uint32_t cellFlags = pmap[x][y].flags;
    const uint32_t tFlags = terrainFlagsAt(x, y);
    const uint32_t tmFlags = mechFlagsAt(x, y);
    const bool confused = player.status[STATUS_CONFUSED] > 0;
    const bool burning = player.status[STATUS_BURNING] > 0;
    // With one turn of levitation left the player counts as already on the ground, with two as
    // still floating. The same limit applies to fire immunity below.
    const bool levitating = lastsBeyondThisTurn(STATUS_LEVITATING);
    const bool fireImmune = lastsBeyondThisTurn(STATUS_IMMUNE_TO_FIRE);

    // Remembered or magic-mapped cells are enough here. A confused player is not asked, because
    // the direction was drawn at random and playerMoves has already put its own lava question.
    if ((cellFlags & (DISCOVERED | MAGIC_MAPPED)) && !levitating && !confused) {
        // The flags come from the real terrain, so the secret test is needed to keep the refusal
        // from betraying a hidden danger. Lava is refused outright, while a drop below can be
        // accepted.
        if ((tFlags & T_LAVA_KILLS) && !fireImmune && !(tFlags & T_ENTANGLES) && !(tmFlags & TM_SECRET)) {
            message("that would be certain death!", false);
            return false;
        }
        if ((tFlags & T_DROPS_TO_NEXT_DEPTH) && !(tFlags & T_ENTANGLES) && !(tmFlags & TM_SECRET)
            && !confirm("Dive into the depths?", false)) {
            return false;
        }
    }
    // Fire and gas are judged only on cells in view, so that real terrain flags do not leak news
    // about remembered cells. A player already on fire gets neither question.
    if ((cellFlags & ANY_KIND_OF_VISIBLE) && !confused && !burning) {
        if ((tFlags & T_FIRE) && !(tmFlags & TM_EXTINGUISHES_FIRE) && !fireImmune
            && !confirm("Venture into flame?", false)) {
            return false;
        }
        if ((tFlags & (T_PARALYZES | T_CONFUSES)) && !wearingKnownRespiration()
            && !confirm("Venture into dangerous gas?", false)) {
            return false;
        }
    }
    // A plate that is already pressed down raises no question, and neither does a hidden one,
    // which the player is not supposed to know about.
    if ((cellFlags & (ANY_KIND_OF_VISIBLE | MAGIC_MAPPED)) && !levitating && !confused
        && (tFlags & T_TRAP_TRIGGER) && !(cellFlags & PRESSURE_PLATE_DEPRESSED) && !(tmFlags & TM_SECRET)
        && !confirm("Step onto the pressure plate?", false)) {
        return false;
    }
    return true;
}

// The ally that was on the target takes the player's old cell, or the
// nearest cell it accepts when it would not stand there.
void swapWithAlly(Creature *ally, Pos oldLoc) {
    // The player must already have been moved here: the ally still has this same cell as its
    // location, and the search below starts from player.loc and rejects cells marked HAS_PLAYER.
    pmap[ally->loc.x][ally->loc.y].flags &= ~HAS_MONSTER;
    ally->loc = oldLoc;
    // The old cell was fit for the player but may not be for the ally, for instance because of
    // terrain it avoids. The location is corrected before HAS_MONSTER is set, so the mark and the
    // location agree in the end.
    if (monsterAvoids(ally, oldLoc.x, oldLoc.y)) {
        int16_t x = oldLoc.x;
        int16_t y = oldLoc.y;
        getQualifyingPathLocNear(&x, &y, player.loc.x, player.loc.y, true, forbiddenFlagsForMonster(&ally->info), 0,
                                 0, HAS_PLAYER | HAS_MONSTER | HAS_STAIRS, false);
        ally->loc = Pos{x, y};
    }
    pmap[ally->loc.x][ally->loc.y].flags |= HAS_MONSTER;
}

} // namespace

// The first branch that fits decides the step, so their order is part of the rules: attacks come
// before the seizer check, which lets a held player hit back, and harm is confirmed only after the
// branches that never enter the cell. Questions are normally asked before the key is recorded, so
// declining costs no time and leaves no trace; a confused step or one that just broke free is
// recorded earlier.
bool playerMoves(int16_t direction) {
    if (direction < 0 || direction >= DIRECTION_COUNT) {
        return false;
    }
    StepRecorder recorder{.key = directionKeys[direction]};
    int16_t newX = player.loc.x + nbDirs[direction][0];
    int16_t newY = player.loc.y + nbDirs[direction][1];
    if (!isInMap(newX, newY)) {
        return false;
    }

    if (player.status[STATUS_CONFUSED]) {
        // The question comes before the random draw, so declining uses up no random number and
        // nothing has to be recorded.
        if (!lastsBeyondThisTurn(STATUS_LEVITATING) && !lastsBeyondThisTurn(STATUS_IMMUNE_TO_FIRE)
            && lavaNearConfusedPlayer() && !confirm("Risk stumbling into lava?", false)) {
            return false;
        }
        direction = randValidDirectionFrom(&player, player.loc.x, player.loc.y, false);
        // With no valid direction the function returns before drawing a number, so leaving without
        // recording keeps a replay in step.
        if (direction == NO_DIRECTION) {
            return false;
        }
        newX = player.loc.x + nbDirs[direction][0];
        newY = player.loc.y + nbDirs[direction][1];
        if (!isInMap(newX, newY)) {
            return false;
        }
        recorder.record(); // the key pressed, so a replay draws the same direction
    }

    Creature *defender = (pmap[newX][newY].flags & HAS_MONSTER) ? monsterAtLoc(newX, newY) : nullptr;
    // An enemy that is seen or revealed makes the step an attack, so levers and entanglement are
    // passed over and a stuck player can still strike. An unnoticed one changes nothing yet, which
    // avoids hinting at its presence.
    const bool visibleEnemy = defender != nullptr && (canSeeMonster(defender) || monsterRevealed(defender))
        && monstersAreEnemies(&player, defender);

    if (!visibleEnemy) {
        // A lever or the like gives way to the push without being entered.
        if (cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT) && cellHasTMFlag(newX, newY, TM_PROMOTES_ON_PLAYER_ENTRY)) {
            const TerrainLayer layer = layerWithTMFlag(newX, newY, TM_PROMOTES_ON_PLAYER_ENTRY);
            const TileType &tile = tileCatalog[pmap[newX][newY].layers[layer]];
            // The blocking and the promoting flag may come from different layers of the cell. The
            // push works only when the promoting layer is itself the one that blocks.
            if (tile.flags & T_BLOCKS_MOVEMENT) {
                recorder.record();
                message(tile.flavorText, false);
                promoteTile(newX, newY, layer, false);
                playerTurnEnded();
                return true;
            }
        }
        if (player.status[STATUS_STUCK] > 0 && cellHasTerrainFlag(player.loc.x, player.loc.y, T_ENTANGLES)) {
            recorder.record();
            // Each attempt takes one off the counter. From 3, the first two attempts end the turn
            // at 2 and 1; the third reaches 0 and carries on below as an ordinary step, so its
            // turn is ended there and not here.
            if (--player.status[STATUS_STUCK] == 0) {
                if (!rogue.automationActive) {
                    message("you break free!", false);
                }
                TileTypeIndex &surface = pmap[player.loc.x][player.loc.y].layers[SURFACE_LAYER];
                // The web or net is removed only if it is on the surface layer; entangling terrain
                // in another layer stays.
                if (tileCatalog[surface].flags & T_ENTANGLES) {
                    surface = NOTHING;
                }
            } else if (!rogue.automationActive) {
                message("you struggle but cannot free yourself.", false);
            }
            moveEntrancedMonsters(direction);
            if (player.status[STATUS_STUCK] > 0) {
                playerTurnEnded();
                return true;
            }
        }
    }

    // Directions below UP_LEFT are orthogonal and cut no corner.
    const bool diagonalOpen = direction < UP_LEFT || !diagonalBlocked(player.loc.x, player.loc.y, newX, newY, false);
    const bool stepAllowed = passableWithKey(newX, newY) && diagonalOpen && passableWithKey(player.loc.x, player.loc.y);
    // A creature living in walls can be struck although its cell or a corner blocks the way, so
    // such a step goes on to the attack branches.
    if (!stepAllowed && !(defender != nullptr && (defender->info.flags & BEHAVIOR_LIVES_IN_WALLS))) {
        if (!cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)) {
            return false; // only the corner or the player's own cell was in the way
        }
        if (!diagonalOpen && cellHasTMFlag(newX, newY, TM_PROMOTES_WITH_KEY)) {
            return false;
        }
        const TerrainLayer layer = layerWithFlag(newX, newY, T_BLOCKS_MOVEMENT);
        // Bumping into an unknown obstacle teaches the player the cell. That changes the game and
        // must be recorded, although no turn passes; bumping into a known one is not recorded.
        if (!(pmap[newX][newY].flags & DISCOVERED)) {
            recorder.record();
            discoverCell(newX, newY);
            refreshDungeonCell(newX, newY);
        }
        messageWithColor(tileCatalog[pmap[newX][newY].layers[layer]].flavorText, &backgroundMessageColor, false);
        return false;
    }

    bool declinedAcid = false;
    // The spear is tried only if the whip did nothing. Both run before the captive and melee
    // branches, so they take precedence over a plain bump.
    if (handleWhipAttacks(&player, direction, &declinedAcid) || handleSpearAttacks(&player, direction, &declinedAcid)) {
        recorder.record();
        playerRecoversFromAttacking(true);
        moveEntrancedMonsters(direction);
        playerTurnEnded();
        return true;
    }
    // Declining costs no turn, but the disturbed mark also stops a run that led here.
    if (declinedAcid) {
        rogue.disturbed = true;
        return false;
    }

    if (defender != nullptr && (defender->bookkeepingFlags & BK_CAPTIVE)) {
        // Once the key is recorded, as after a confused draw, the captive is freed without asking.
        if (!recorder.recorded) {
            char name[MONSTER_NAME_LENGTH];
            char question[MONSTER_NAME_LENGTH + 40];
            monsterName(name, defender, false);
            std::snprintf(question, sizeof(question), "Free the captive %s?", name);
            if (!confirm(question, false)) {
                return false;
            }
        }
        recorder.record();
        // The captive may stand in a cell that only a key opens; the key is used up on the cell
        // before the captive is released.
        if (cellHasTMFlag(newX, newY, TM_PROMOTES_WITH_KEY)) {
            if (Item *key = keyInPackFor(newX, newY)) {
                useKeyAt(key, newX, newY);
            }
        }
        freeCaptive(defender);
        // Freeing takes as long as an attack. The time has to be added before the turn is ended.
        player.ticksUntilTurn += player.attackDuration;
        playerTurnEnded();
        return true;
    }

    // This includes creatures the player cannot see, so walking into an unseen one becomes an
    // attack.
    if (defender != nullptr && defender->creatureState != STATE_ALLY) {
        Creature *hitList[HIT_LIST_SIZE] = {};
        buildHitList(hitList, &player, defender, weaponHas(ITEM_ATTACKS_ALL_ADJACENT));
        // The acid question covers the whole list and precedes the recording, so declining cancels
        // all blows at no cost.
        if (abortAttackAgainstAcidicTarget(hitList)) {
            rogue.disturbed = true;
            return false;
        }
        recorder.record();
        // The key is recorded before this draw. One time in four the blow is lost while the turn
        // still passes, and the false result stops a run.
        if (player.status[STATUS_NAUSEOUS] && rand_percent(25)) {
            vomit(&player);
            playerTurnEnded();
            return false;
        }
        bool anyHit = false;
        for (Creature *target : hitList) {
            // Checked anew for each target, because an earlier blow may have killed a later one or
            // ended the game.
            if (target != nullptr && monsterWillAttackTarget(&player, target)
                && !(target->bookkeepingFlags & BK_IS_DYING) && !rogue.gameEnded) {
                // The attack stands left of the ||; the other way round, the first hit would
                // short-circuit the remaining blows.
                anyHit = attack(&player, target, false) || anyHit;
            }
        }
        playerRecoversFromAttacking(anyHit);
        moveEntrancedMonsters(direction);
        playerTurnEnded();
        return true;
    }

    if (player.bookkeepingFlags & BK_SEIZED) {
        if (Creature *seizer = adjacentSeizer()) {
            char name[MONSTER_NAME_LENGTH];
            char text[MONSTER_NAME_LENGTH + 60];
            monsterName(name, seizer, true);
            // A visible seizer gives a free warning. If it is unseen, or the key is already
            // recorded, the attempt costs a turn.
            if (!recorder.recorded && canSeeMonster(seizer)) {
                std::snprintf(text, sizeof(text), "you cannot move; %s is holding your legs!", name);
                message(text, false);
                return false;
            }
            recorder.record();
            std::snprintf(text, sizeof(text), "you struggle but %s is holding your legs!", name);
            message(text, false);
            moveEntrancedMonsters(direction);
            playerTurnEnded();
            return true;
        }
        // Nobody adjacent is holding on any more, so the outdated mark is dropped and the step
        // continues.
        player.bookkeepingFlags &= ~BK_SEIZED;
    }

    if (!playerAcceptsHarmAt(newX, newY)) {
        return false;
    }

    // Targets are gathered before the player moves, so that an acid question can still cancel the
    // step; the blows fall after the move.
    Creature *hitList[HIT_LIST_SIZE] = {};
    if (weaponHas(ITEM_LUNGE_ATTACKS)) {
        // A lunge strikes one cell beyond the step: going from (10, 5) by (1, 0), the player
        // enters (11, 5) and hits what stands on (12, 5).
        const int16_t lungeX = newX + nbDirs[direction][0];
        const int16_t lungeY = newY + nbDirs[direction][1];
        Creature *lunged = isInMap(lungeX, lungeY) && (pmap[lungeX][lungeY].flags & HAS_MONSTER)
            ? monsterAtLoc(lungeX, lungeY) : nullptr;
        if (lunged != nullptr && canSeeMonster(lunged) && monstersAreEnemies(&player, lunged)
            && lunged->creatureState != STATE_ALLY && !(lunged->bookkeepingFlags & BK_IS_DYING)
            && (!cellHasTerrainFlag(lungeX, lungeY, T_BLOCKS_MOVEMENT) || (lunged->info.flags & BEHAVIOR_LIVES_IN_WALLS))) {
            hitList[0] = lunged;
            if (abortAttackAgainstAcidicTarget(hitList)) {
                rogue.disturbed = true;
                return false;
            }
        }
    }
    if (weaponHas(ITEM_PASS_ATTACKS)) {
        buildFlailHitList(player.loc.x, player.loc.y, newX, newY, hitList);
        if (abortAttackAgainstAcidicTarget(hitList)) {
            rogue.disturbed = true;
            return false;
        }
    }
    if (player.status[STATUS_NAUSEOUS]) {
        // Recorded even if the player does not vomit, since the draw below has used a random
        // number either way.
        recorder.record();
        if (rand_percent(25)) {
            vomit(&player);
            playerTurnEnded();
            return true;
        }
    }

    if (newX == rogue.downLoc.x && newY == rogue.downLoc.y) {
        recorder.record();
        useStairs(1);
        // False although the stairs were used: it makes playerRuns stop instead of running on from
        // the arrival point.
        return false;
    }
    if (newX == rogue.upLoc.x && newY == rogue.upLoc.y) {
        recorder.record();
        useStairs(-1);
        return false;
    }

    recorder.record();
    const Pos oldLoc = player.loc;
    // The location and the HAS_PLAYER marks of both cells change together, before the swap, the
    // pickup and the redraws that depend on them.
    pmap[oldLoc.x][oldLoc.y].flags &= ~HAS_PLAYER;
    player.loc = Pos{newX, newY};
    pmap[newX][newY].flags &= ~IN_PATH;
    pmap[newX][newY].flags |= HAS_PLAYER;
    if (defender != nullptr && defender->creatureState == STATE_ALLY) {
        swapWithAlly(defender, oldLoc);
    }
    if (pmap[newX][newY].flags & HAS_ITEM) {
        pickUpItemAt(newX, newY);
        rogue.disturbed = true;
    }
    refreshDungeonCell(oldLoc.x, oldLoc.y);
    refreshDungeonCell(newX, newY);
    checkForMissingKeys(oldLoc.x, oldLoc.y);
    // The fall is only marked here, not carried out; the rest of the step still takes place.
    if (monsterShouldFall(&player)) {
        player.bookkeepingFlags |= BK_IS_FALLING;
    }
    moveEntrancedMonsters(direction);
    bool anyHit = false;
    for (Creature *target : hitList) {
        if (target != nullptr) {
            anyHit = attack(&player, target, weaponHas(ITEM_LUNGE_ATTACKS)) || anyHit;
        }
    }
    // A plain walk leaves the list empty and must not be charged attack recovery.
    if (hitList[0] != nullptr) {
        playerRecoversFromAttacking(anyHit);
    }
    playerTurnEnded();
    return true;
}

void playerRuns(int16_t direction) {
    if (direction < 0 || direction >= DIRECTION_COUNT) {
        return;
    }
    bool avoidedAtStart[4];
    // A confused player starts out disturbed, so the loop takes no step at all.
    rogue.disturbed = player.status[STATUS_CONFUSED] > 0;
    for (int16_t dir = 0; dir < 4; dir++) {
        avoidedAtStart[dir] = playerAvoidsNeighbour(dir);
    }
    while (!rogue.disturbed) {
        if (!playerMoves(direction)) {
            rogue.disturbed = true;
            break;
        }
        // Stops the run in front of something the player would refuse, before the next step could
        // raise a question about it.
        if (playerAvoidsNeighbour(direction)) {
            rogue.disturbed = true;
        }
        if (isDisturbed(player.loc.x, player.loc.y)) {
            rogue.disturbed = true;
            break;
        }
        if (direction < 4) {
            // A side opening or the end of a wall beside a straight run stops it.
            for (int16_t dir = 0; dir < 4; dir++) {
                // The comparison is with the start of the run, not the previous step. In a
                // corridor both sides start as avoided, and the first side passage flips one of
                // them. The cell behind is left out: starting from a dead end it changes from wall
                // to floor after one step.
                if (dir != oppositeDirection(static_cast<Direction>(direction))
                    && avoidedAtStart[dir] != playerAvoidsNeighbour(dir)) {
                    rogue.disturbed = true;
                }
            }
        }
    }
    updateFlavorText();
}

bool useStairs(int16_t delta) {
    const bool hasAmulet = numberOfMatchingPackItems(AMULET, 0, 0, false) > 0;
    if (delta == 1) {
        if (rogue.depth >= DEEPEST_LEVEL) {
            if (hasAmulet) {
                victory(true);
            } else {
                confirmMessages();
                messageWithColor("the crystal archway repels you with a mysterious force!", &lightBlue, false);
                messageWithColor("(Only the bearer of the Amulet of Yendor may pass.)", &backgroundMessageColor, false);
            }
        } else {
            // The depth changes before startLevel, which is given the level being left: going down
            // from 3 sets 4 and passes 3. The deepest depth is raised only afterwards, so
            // startLevel still finds the old value.
            rogue.depth++;
            // Forgets the proposed travel target; otherwise the same coordinates on the new level
            // would count as already confirmed in proposeOrConfirmLocation.
            rogue.cursorLoc = Pos{-1, -1};
            message("You descend.", false);
            startLevel(static_cast<int16_t>(rogue.depth - 1), 1);
            if (rogue.depth > rogue.deepestDepth) {
                rogue.deepestDepth = rogue.depth;
            }
        }
    } else if (delta == -1) {
        // This is the only refusal that returns false; being repelled by the archway at the bottom
        // still returns true.
        if (rogue.depth == 1 && !hasAmulet) {
            messageWithColor("The dungeon exit is magically sealed!", &lightBlue, false);
            messageWithColor("(Only the bearer of the Amulet of Yendor may pass.)", &backgroundMessageColor, false);
            return false;
        }
        rogue.cursorLoc = Pos{-1, -1};
        rogue.depth--;
        // Reached only with the amulet, by climbing from depth 1.
        if (rogue.depth == 0) {
            victory(false);
        } else {
            message("You ascend.", false);
            startLevel(static_cast<int16_t>(rogue.depth + 1), -1);
        }
    }
    updatePlayerUnderwaterness();
    return true;
}

Creature *creatureOnCell(int16_t x, int16_t y) {
    if (!(pmap[x][y].flags & (HAS_MONSTER | HAS_PLAYER))) {
        return nullptr;
    }
    return monsterAtLoc(x, y);
}

bool diagonalBlocked(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool limitToPlayerKnowledge) {
    if (x1 == x2 || y1 == y2) {
        return false;
    }
    uint32_t tFlags = 0;
    // The two cells beside the diagonal are tested, and one blocking cell is enough: from (4, 4)
    // to (5, 5) these are (4, 5) and (5, 4).
    getLocationFlags(x1, y2, &tFlags, nullptr, nullptr, limitToPlayerKnowledge);
    if (tFlags & T_BLOCKS_DIAGONAL) {
        return true;
    }
    getLocationFlags(x2, y1, &tFlags, nullptr, nullptr, limitToPlayerKnowledge);
    return (tFlags & T_BLOCKS_DIAGONAL) != 0;
}

int16_t randValidDirectionFrom(Creature *monst, int16_t x, int16_t y, bool respectAvoidancePreferences) {
    bool valid[DIRECTION_COUNT] = {};
    int16_t count = 0;
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        // With preferences respected, the player's cell stays valid for a monster that is no ally
        // even if it would avoid the cell, so it can still stumble into the player.
        if (isInMap(newX, newY) && !cellHasTerrainFlag(newX, newY, T_BLOCKS_MOVEMENT)
            && !diagonalBlocked(x, y, newX, newY, false)
            && (!respectAvoidancePreferences || !monsterAvoids(monst, newX, newY)
                || ((pmap[newX][newY].flags & HAS_PLAYER) && monst->creatureState != STATE_ALLY))) {
            valid[dir] = true;
            count++;
        }
    }
    if (count == 0) {
        return NO_DIRECTION;
    }
    // A single draw picks the n-th valid direction. With 1, 4 and 6 valid and n = 2, the countdown
    // reaches zero at 4.
    int32_t n = rand_range(1, count);
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        if (valid[dir] && --n == 0) {
            return dir;
        }
    }
    return NO_DIRECTION; // not reached: n counts valid directions
}

int16_t adjacentFightingDir() {
    if (cellHasTerrainFlag(player.loc.x, player.loc.y, T_BLOCKS_MOVEMENT)) {
        return NO_DIRECTION;
    }
    // The first match wins, so orthogonal enemies are preferred to diagonal ones. Enemies that
    // weapons cannot harm are left out, since fighting them would get nowhere.
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t x = player.loc.x + nbDirs[dir][0];
        const int16_t y = player.loc.y + nbDirs[dir][1];
        if (!isInMap(x, y) || !(pmap[x][y].flags & HAS_MONSTER)) {
            continue;
        }
        Creature *monst = monsterAtLoc(x, y);
        if (monst != nullptr && canSeeMonster(monst)
            && (dir < UP_LEFT || !diagonalBlocked(player.loc.x, player.loc.y, x, y, false)
                || (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS))
            && monstersAreEnemies(&player, monst)
            && !(monst->info.flags & (BEHAVIOR_IMMUNE_TO_WEAPONS | BEHAVIOR_INVULNERABLE))) {
            return dir;
        }
    }
    return NO_DIRECTION;
}

bool isDisturbed(int16_t x, int16_t y) {
    for (int16_t dir = 0; dir < DIRECTION_COUNT; dir++) {
        const int16_t newX = x + nbDirs[dir][0];
        const int16_t newY = y + nbDirs[dir][1];
        if (!isInMap(newX, newY)) {
            continue;
        }
        // Corners are not considered, so an item or a noticed creature diagonally behind a wall
        // edge stops the run too.
        if (pmap[newX][newY].flags & HAS_ITEM) {
            return true;
        }
        Creature *monst = (pmap[newX][newY].flags & HAS_MONSTER) ? monsterAtLoc(newX, newY) : nullptr;
        if (monst != nullptr && monst->creatureState != STATE_ALLY && (canSeeMonster(monst) || monsterRevealed(monst))) {
            return true;
        }
    }
    return false;
}

bool playerAvoidsNeighbour(int16_t direction) {
    const int16_t x = player.loc.x + nbDirs[direction][0];
    const int16_t y = player.loc.y + nbDirs[direction][1];
    // The map test must come first, as it keeps monsterAvoids from being asked about a cell
    // outside the map.
    return !isInMap(x, y) || monsterAvoids(&player, x, y);
}

bool proposeOrConfirmLocation(int16_t x, int16_t y, const char *failureMessage) {
    if (x == player.loc.x && y == player.loc.y) {
        message("you are already there.", false);
        return false;
    }
    // A staircase not yet placed is (-1, -1): as unknown as an unexplored cell.
    if (isInMap(x, y) && (pmap[x][y].flags & (DISCOVERED | MAGIC_MAPPED))) {
        // A first request for (20, 7) stores it and returns false; a second one finds it stored
        // and returns true. Asking for another known cell in between replaces the proposal, while
        // an unknown cell leaves it as it was.
        if (rogue.cursorLoc.x == x && rogue.cursorLoc.y == y) {
            return true;
        }
        rogue.cursorLoc = Pos{x, y};
        return false;
    }
    message(failureMessage, false);
    return false;
}
