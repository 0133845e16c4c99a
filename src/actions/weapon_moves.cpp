// The weapon attacks a step can turn into: the whip that strikes at range,
// the spear that hits two cells in line, the flail that hits what it passes,
// and the question before a blow would corrode the player's weapon.
#include <cstdio>

#include "actions/player_moves.h"
#include "combat/attack.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/colors.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolts.h"
#include "items/item.h"
#include "items/items.h"
#include "shell/game_state.h"
#include "ui/cell_appearance.h"
#include "ui/dialogs.h"
#include "ui/display_buffer.h"
#include "ui/input_loop.h"

namespace {

// Both glyph tables are indexed by the same direction number as nbDirs, so the order of the
// entries must follow that table: the straight directions fill 0 to 3 and the diagonals 4 to 7.
constexpr uint16_t whipGlyphs[DIRECTION_COUNT] = {'|', '|', '~', '~', '\\', '/', '/', '\\'};
constexpr uint16_t spearGlyphs[DIRECTION_COUNT] = {'|', '|', '-', '-', '\\', '/', '/', '\\'};
constexpr int16_t WHIP_REACH = 5;

// Where the lash lands: where a bolt toward the neighbouring cell would stop,
// within the whip's reach.
Pos whipImpactLoc(Pos origin, int16_t direction) {
    const Pos toward = {static_cast<int16_t>(origin.x + nbDirs[direction][0]),
                        static_cast<int16_t>(origin.y + nbDirs[direction][1])};
    Pos impact;
    getImpactLoc(&impact, origin, toward, WHIP_REACH, false);
    return impact;
}

// True only once the runic has been identified. With an unidentified slaying runic the corrosion
// question is still asked, so its absence cannot give the runic away.
bool slayingRunicKnownAgainst(const Item *weapon, const Creature *monst) {
    return (weapon->flags & ITEM_RUNIC) && (weapon->flags & ITEM_RUNIC_IDENTIFIED)
        && weapon->enchant2 == W_SLAYING && monsterIsInClass(monst, static_cast<int16_t>(weapon->vorpalEnemy));
}

} // namespace

// Returns true only when the player was asked and declined. The first visible corroding monster
// settles the matter, so at most one question appears per attack. A protected weapon, or a
// hallucinating or confused player, skips the question altogether.
bool abortAttackAgainstAcidicTarget(Creature *hitList[HIT_LIST_SIZE]) {
    Item *weapon = rogue.weapon;
    if (weapon == nullptr || (weapon->flags & ITEM_PROTECTED) || player.status[STATUS_HALLUCINATING]
        || player.status[STATUS_CONFUSED]) {
        return false;
    }
    for (int i = 0; i < 8; i++) {
        Creature *monst = hitList[i];
        // Null slots are skipped, so a partly filled list is fine as long as its unused entries
        // are null.
        if (monst == nullptr || !(monst->info.flags & BEHAVIOR_CORRODES_WEAPONS) || !canSeeMonster(monst)
            || slayingRunicKnownAgainst(weapon, monst)) {
            continue;
        }
        char weaponName[ITEM_NAME_LENGTH];
        char monstName[MONSTER_NAME_LENGTH];
        char question[700];
        itemName(weapon, weaponName, sizeof(weaponName), false, false, nullptr);
        monsterName(monstName, monst, true);
        std::snprintf(question, sizeof(question), "Degrade your %s by attacking %s?", weaponName, monstName);
        return !confirm(question, false);
    }
    return false;
}

// True means the lash was made and has taken the place of the step. False means no lash, and
// *aborted tells a declined question from the ordinary case of nothing to strike. It is only ever
// set to true here, so the caller must clear it first; it may be null.
bool handleWhipAttacks(Creature *attacker, int16_t direction, bool *aborted) {
    if (attacker == &player) {
        if (rogue.weapon == nullptr || !(rogue.weapon->flags & ITEM_ATTACKS_EXTEND)) {
            return false;
        }
    } else if (!(attacker->info.abilityFlags & ABILITY_WHIP_ATTACK)) {
        return false;
    }
    const Pos strikeLoc = whipImpactLoc(attacker->loc, direction);
    Creature *defender = creatureOnCell(strikeLoc.x, strikeLoc.y);
    // An unseen monster does not trigger the player's whip, so the lash cannot reveal it.
    if (defender == nullptr || defender == attacker || (attacker == &player && !canSeeMonster(defender))
        || monsterIsHidden(defender, attacker) || !monsterWillAttackTarget(attacker, defender)) {
        return false;
    }
    if (attacker == &player) {
        // The remaining slots are zeroed by the initializer, so the question considers this one
        // defender.
        Creature *hitList[HIT_LIST_SIZE] = {defender};
        if (abortAttackAgainstAcidicTarget(hitList)) {
            if (aborted != nullptr) {
                *aborted = true;
            }
            return false;
        }
    }
    // Surfacing waits until the attack is certain; every earlier return leaves a submerged
    // attacker as it was.
    attacker->bookkeepingFlags &= ~BK_SUBMERGED;
    // The lash is a bolt whose one effect is a melee blow on the creature it reaches.
    BoltType theBolt = boltCatalog[BOLT_WHIP];
    // theBolt is a local copy, so setting the glyph for this direction leaves the catalog entry
    // unchanged.
    theBolt.theChar = whipGlyphs[direction];
    const Pos toward = {static_cast<int16_t>(attacker->loc.x + nbDirs[direction][0]),
                        static_cast<int16_t>(attacker->loc.y + nbDirs[direction][1])};
    zap(attacker->loc, toward, &theBolt, false);
    return true;
}

// Uses the same return value and *aborted convention as handleWhipAttacks. The cells are scanned
// first and nothing is changed or drawn until the attack is settled.
bool handleSpearAttacks(Creature *attacker, int16_t direction, bool *aborted) {
    if (attacker == &player) {
        if (rogue.weapon == nullptr || !(rogue.weapon->flags & ITEM_ATTACKS_PENETRATE)) {
            return false;
        }
    } else if (!(attacker->info.abilityFlags & ABILITY_HITS_TWO_IN_LINE)) {
        return false;
    }
    Creature *hitList[HIT_LIST_SIZE] = {};
    int16_t hits = 0;
    // Being hit and giving cause to attack are separate tests: hitList takes whoever stands in the
    // line, while proceed needs at least one target the attacker is willing to attack.
    bool proceed = false;
    int16_t range = 0;
    for (; range < 2; range++) {
        const int16_t x = attacker->loc.x + (1 + range) * nbDirs[direction][0];
        const int16_t y = attacker->loc.y + (1 + range) * nbDirs[direction][1];
        if (!isInMap(x, y)) {
            break;
        }
        Creature *defender = creatureOnCell(x, y);
        if (defender != nullptr && defender != attacker
            && (!cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT) || (defender->info.flags & BEHAVIOR_LIVES_IN_WALLS))
            && (attacker != &player || defender->creatureState != STATE_ALLY)) {
            // Submersion protects only in the second cell; an adjacent creature is struck even
            // when submerged.
            if (!monsterHiddenBySubmersion(defender, attacker) || range == 0) {
                hitList[hits++] = defender;
            }
            if ((!monsterIsHidden(defender, attacker) || range == 0) && monsterWillAttackTarget(attacker, defender)
                && (attacker != &player || canSeeMonster(defender) || range == 0)) {
                proceed = true;
            }
        }
        // Tested after the occupant, so a wall dweller can be hit in its wall but shields the cell
        // behind it. Leaving here skips the increment, so range counts only the open cells: with a
        // wall in the second cell it ends at 1, and the spear is drawn on the first cell alone.
        if (cellHasTerrainFlag(x, y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)) {
            break;
        }
    }
    if (!proceed) {
        return false;
    }
    if (attacker == &player && abortAttackAgainstAcidicTarget(hitList)) {
        if (aborted != nullptr) {
            *aborted = true;
        }
        return false;
    }
    bool drawn = false;
    if (!rogue.playbackFastForward) {
        for (int16_t i = 0; i < range; i++) {
            const int16_t x = attacker->loc.x + (1 + i) * nbDirs[direction][0];
            const int16_t y = attacker->loc.y + (1 + i) * nbDirs[direction][1];
            if ((pmap[x][y].flags & ANY_KIND_OF_VISIBLE)
                || (rogue.playbackOmniscient
                    && (pmap[x][y].layers[DUNGEON_LAYER] != GRANITE || (pmap[x][y].flags & DISCOVERED)))) {
                plotForegroundChar(spearGlyphs[direction], x, y, &lightBlue, true);
                drawn = true;
            }
        }
    }
    attacker->bookkeepingFlags &= ~BK_SUBMERGED;
    // Works from the end of the list, so the farther creature is struck before the nearer one.
    for (int16_t i = static_cast<int16_t>(hits - 1); i >= 0; i--) {
        attack(attacker, hitList[i], false);
    }
    if (drawn) {
        pauseQuelmo(16);
        for (int16_t i = 0; i < range; i++) {
            refreshDungeonCell(attacker->loc.x + (1 + i) * nbDirs[direction][0],
                               attacker->loc.y + (1 + i) * nbDirs[direction][1]);
        }
    }
    return true;
}

// Collects enemies adjacent to both the old and the new cell. A step from (5,5) to (6,5) passes
// (5,4), (6,4), (5,6) and (6,6); a diagonal step to (6,6) passes only (5,6) and (6,5). A monster
// standing on the destination is at distance 0 and is left out.
void buildFlailHitList(int16_t x, int16_t y, int16_t newX, int16_t newY, Creature *hitList[HIT_LIST_SIZE]) {
    for (Creature *monst = firstMonster(); monst != nullptr; monst = monst->nextCreature) {
        if (distanceBetween(x, y, monst->loc.x, monst->loc.y) == 1
            && distanceBetween(newX, newY, monst->loc.x, monst->loc.y) == 1 && canSeeMonster(monst)
            && monstersAreEnemies(&player, monst) && monst->creatureState != STATE_ALLY
            && !(monst->bookkeepingFlags & BK_IS_DYING)
            && (!cellHasTerrainFlag(monst->loc.x, monst->loc.y, T_BLOCKS_MOVEMENT)
                || (monst->info.flags & BEHAVIOR_LIVES_IN_WALLS))) {
            // Takes the first free slot, so the caller must pass a list whose unused entries are
            // null. Entries already present are kept, and once the list is full further monsters
            // are dropped.
            for (int i = 0; i < HIT_LIST_SIZE; i++) {
                if (hitList[i] == nullptr) {
                    hitList[i] = monst;
                    break;
                }
            }
        }
    }
}
