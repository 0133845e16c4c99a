// Monster blinking: a jump along the blink bolt's line to the cell of a
// preference map (the scent toward the player, a safety map away from it,
// the way to safe ground) that beats anything a single step could reach.
#include <cstdio>
#include <cstdlib>

#include "core/fixed_point.h"
#include "creatures/awareness.h"
#include "creatures/creature.h"
#include "creatures/monster_magic.h"
#include "creatures/monsters.h"
#include "dungeon/grid.h"
#include "dungeon/map.h"
#include "items/bolt_line.h"
#include "items/bolts.h"
#include "shell/game_state.h"
#include "time/safety_maps.h"
#include "ui/messages.h"

namespace {

constexpr int16_t BLINK_CANDIDATES = 40; // the perimeter of the 11 x 11 square
constexpr FixedPoint MONSTER_BLINK_ENCHANT = 5 * FP_ONE;

bool improves(int16_t value, int16_t best, bool uphill) {
    return uphill ? value > best : value < best;
}

// A landing next to the monster is worth a blink only when a corner bars the step there.
bool beatsWalking(Pos origin, Pos impact) {
    return std::abs(impact.x - origin.x) > 1 || std::abs(impact.y - origin.y) > 1
        || cellHasTerrainFlag(impact.x, origin.y, T_BLOCKS_MOVEMENT)
        || cellHasTerrainFlag(origin.x, impact.y, T_BLOCKS_MOVEMENT);
}

} // namespace

bool monsterBlinkToPreferenceMap(Creature *monst, Grid preferenceMap, bool blinkUphill) {
    const int32_t blinkBolt = monsterHasBoltEffect(monst, BE_BLINKING);
    if (blinkBolt == BOLT_NONE) {
        return false;
    }
    const Pos origin = monst->loc;
    const int16_t maxDistance = fp_staffBlinkDistance(MONSTER_BLINK_ENCHANT);

    // A blink must beat walking one step.
    int16_t best = preferenceMap[origin.x][origin.y];
    for (int16_t dir = 0; dir < 4; dir++) {
        const int16_t x = static_cast<int16_t>(origin.x + nbDirs[dir][0]);
        const int16_t y = static_cast<int16_t>(origin.y + nbDirs[dir][1]);
        if (isInMap(x, y) && !monsterAvoids(monst, x, y) && improves(preferenceMap[x][y], best, blinkUphill)) {
            best = preferenceMap[x][y];
        }
    }

    bool found = false;
    Pos chosen = origin;
    for (int16_t i = 0; i < BLINK_CANDIDATES; i++) {
        const Pos offset = perimeterCoords(i);
        const Pos target{static_cast<int16_t>(origin.x + offset.x), static_cast<int16_t>(origin.y + offset.y)};
        Pos impact;
        getImpactLoc(&impact, origin, target, maxDistance, true);
        if (isInMap(impact.x, impact.y) && improves(preferenceMap[impact.x][impact.y], best, blinkUphill)
            && !monsterAvoids(monst, impact.x, impact.y)) {
            chosen = target;
            best = preferenceMap[impact.x][impact.y];
            // Even when walking would do, the landing raises the bar for the rest.
            found = beatsWalking(origin, impact);
        }
    }
    if (!found) {
        return false;
    }

    if (monst == &player
        || ((pmap[origin.x][origin.y].flags & VISIBLE) && canDirectlySeeMonster(monst))) {
        char name[MONSTER_NAME_LENGTH];
        char text[MONSTER_NAME_LENGTH + 10];
        monsterName(name, monst, true);
        std::snprintf(text, sizeof text, "%s blinks", name);
        combatMessage(text, nullptr);
    }
    monst->ticksUntilTurn =
        static_cast<int16_t>(monst->attackDuration * ((monst->info.flags & BEHAVIOR_CASTS_SLOWLY) ? 2 : 1));
    BoltType theBolt = boltCatalog[blinkBolt];
    zap(origin, chosen, &theBolt, false);
    return true;
}

bool monsterBlinkToSafety(Creature *monst) {
    Grid map;
    if (monst->creatureState == STATE_ALLY) {
        if (!rogue.updatedAllySafetyMapThisTurn) {
            updateAllySafetyMap();
        }
        map = allySafetyMap;
    } else if (fleeingMonsterAwareOfPlayer(monst)) {
        // In sight of the player it flees from where the player is now.
        if (monst->safetyMap != nullptr) {
            freeGrid(monst->safetyMap);
            monst->safetyMap = nullptr;
        }
        if (!rogue.updatedSafetyMapThisTurn) {
            updateSafetyMap();
        }
        map = safetyMap;
    } else {
        // Out of sight it keeps fleeing from where it last saw the player.
        if (monst->safetyMap == nullptr) {
            if (!rogue.updatedSafetyMapThisTurn) {
                updateSafetyMap();
            }
            monst->safetyMap = allocGrid();
            copyGrid(monst->safetyMap, safetyMap);
        }
        map = monst->safetyMap;
    }
    return monsterBlinkToPreferenceMap(monst, map, false);
}
