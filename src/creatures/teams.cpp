// Who stands with whom: teammates (leaders, followers, the player and the
// allies), enemies, who will attack whom and when an attack is futile, and
// the straight-line tests of who can reach or strike whom.
#include <algorithm>
#include <cstdlib>

#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "shell/game_state.h"

namespace {

// Sorts creatures into sides and decides who fights whom, keeping no state of its own. Teammate
// and enemy tests are separate questions: monsterWillAttackTarget first settles special states
// such as captivity, entrancement and discord, and only then combines both. Futility and the line
// tests are independent checks that take no account of sides.
bool isPlayerOrAlly(const Creature *monst) {
    return monst == &player || monst->creatureState == STATE_ALLY;
}

bool follows(const Creature *follower, const Creature *leader) {
    return (follower->bookkeepingFlags & BK_FOLLOWER) && follower->leader == leader;
}

// A creature of the liquid attacks whatever swims in its water.
bool preysInWaterOn(const Creature *hunter, const Creature *swimmer) {
    // The map check must stay ahead of the terrain lookup, which takes the location as cell
    // coordinates.
    return (hunter->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !(swimmer->info.flags & BEHAVIOR_AT_HOME_IN_WATER)
        && !swimmer->status[STATUS_LEVITATING] && isInMap(swimmer->loc.x, swimmer->loc.y)
        && cellHasTerrainFlag(swimmer->loc.x, swimmer->loc.y, T_DEEP_WATER);
}

} // namespace

bool monstersAreTeammates(const Creature *monst1, const Creature *monst2) {
    // Besides direct leadership, two followers of one leader count as teammates; the null check
    // keeps leaderless followers from matching each other.
    return follows(monst1, monst2) || follows(monst2, monst1)
        || (monst1->creatureState == STATE_ALLY && monst2 == &player)
        || (isPlayerOrAlly(monst1) && monst2->creatureState == STATE_ALLY)
        || ((monst1->bookkeepingFlags & BK_FOLLOWER) && monst1->leader != nullptr && follows(monst2, monst1->leader));
}

bool monstersAreEnemies(const Creature *monst1, const Creature *monst2) {
    // Tested before discord, so a captive is nobody's enemy even while discordant.
    if (((monst1->bookkeepingFlags | monst2->bookkeepingFlags) & BK_CAPTIVE) || monst1 == monst2) {
        return false;
    }
    if (monst1->status[STATUS_DISCORDANT] || monst2->status[STATUS_DISCORDANT]) {
        return true;
    }
    if (preysInWaterOn(monst1, monst2) || preysInWaterOn(monst2, monst1)) {
        return true;
    }
    return isPlayerOrAlly(monst1) != isPlayerOrAlly(monst2);
}

bool monsterWillAttackTarget(const Creature *attacker, const Creature *defender) {
    if (attacker == defender || (defender->bookkeepingFlags & BK_IS_DYING)) {
        return false;
    }
    // Precedes the discord test, so the player refuses to attack even a discordant ally.
    if (attacker == &player && defender->creatureState == STATE_ALLY) {
        return false;
    }
    // Whoever the player controls strikes anything not on the player's side.
    if (attacker->status[STATUS_ENTRANCED] && defender->creatureState != STATE_ALLY) {
        // Returning here skips the captive test below, so an entranced attacker will strike a
        // captive.
        return true;
    }
    if (attacker != &player && attacker->creatureState == STATE_ALLY && defender->status[STATUS_ENTRANCED]) {
        return false;
    }
    if (defender->bookkeepingFlags & BK_CAPTIVE) {
        return false;
    }
    // Discord or confusion returns before the teammate test, so either can turn teammates on each
    // other.
    if (attacker->status[STATUS_DISCORDANT] || defender->status[STATUS_DISCORDANT] || attacker->status[STATUS_CONFUSED]) {
        return true;
    }
    // Both tests are needed: a non-ally following an allied leader is on the opposite side by
    // state, yet still a teammate.
    return monstersAreEnemies(attacker, defender) && !monstersAreTeammates(attacker, defender);
}

bool attackWouldBeFutile(const Creature *attacker, const Creature *defender) {
    if (cellHasTerrainFlag(defender->loc.x, defender->loc.y, T_BLOCKS_MOVEMENT)
        && !(defender->info.flags & BEHAVIOR_LIVES_IN_WALLS)) {
        return true;
    }
    // The player is exempt from the remaining rules; only the blocked cell above makes the
    // player's attack futile.
    if (attacker == &player) {
        return false;
    }
    if ((attacker->info.flags & BEHAVIOR_RESTRICTED_TO_LIQUID) && !attacker->status[STATUS_LEVITATING]
        && defender->status[STATUS_LEVITATING]) {
        return true;
    }
    if (defender->info.flags & BEHAVIOR_INVULNERABLE) {
        return true;
    }
    // Weapon immunity does not make the attack futile for an attacker that poisons.
    return (defender->info.flags & BEHAVIOR_IMMUNE_TO_WEAPONS) && !(attacker->info.abilityFlags & ABILITY_POISONS);
}

bool openPathBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const Pos target = {x2, y2};
    Pos impact;
    // The path is open only if the computed impact lands exactly on the target cell.
    getImpactLoc(&impact, Pos{x1, y1}, target, MAP_WIDTH, false);
    return impact.x == target.x && impact.y == target.y;
}

bool traversiblePathBetween(Creature *monst, int16_t x2, int16_t y2) {
    Pos line[MAX_BOLT_LENGTH];
    const int16_t cellCount = getLineCoordinates(line, monst->loc, Pos{x2, y2});
    for (int16_t i = 0; i < cellCount; i++) {
        if (line[i].x == x2 && line[i].y == y2) {
            return true; // the destination itself is not judged: someone stands there
        }
        if (monsterAvoids(monst, line[i].x, line[i].y)) {
            return false;
        }
    }
    // Also reached when the line ends before the destination without meeting an avoided cell.
    return true;
}

int16_t distanceBetween(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // A diagonal step counts as one: (2, 3) to (5, 10) gives max(3, 7) = 7.
    return static_cast<int16_t>(std::max(std::abs(x1 - x2), std::abs(y1 - y2)));
}
