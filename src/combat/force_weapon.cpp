// The weapon of force: its blow throws the victim straight away from the
// player along a blink's line; a victim stopped short by a wall or another
// creature takes a point of damage for every cell it flew, and so does the
// creature it slammed into.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "combat/attack.h"
#include "combat/runics.h"
#include "core/fixed_point.h"
#include "creatures/creature.h"
#include "creatures/monsters.h"
#include "data/bolt_catalog.h"
#include "data/colors.h"
#include "data/tile_catalog.h"
#include "dungeon/map.h"
#include "items/bolts.h"
#include "items/item.h"
#include "shell/game_state.h"
#include "ui/messages.h"

namespace {

constexpr int TEXT_LENGTH = 2 * MONSTER_NAME_LENGTH + 100;

// A message of the impact, one line at most.
void impactMessage(char *text, const Color *color) {
    if (std::strlen(text) > MAP_WIDTH) {
        text[MAP_WIDTH] = '\0';
    }
    combatMessage(text, color);
}

} // namespace

bool forceWeaponHit(Creature *defender, Item *theItem) {
    const Pos oldLoc = defender->loc;
    const int16_t stepX = static_cast<int16_t>(std::clamp(defender->loc.x - player.loc.x, -1, 1));
    const int16_t stepY = static_cast<int16_t>(std::clamp(defender->loc.y - player.loc.y, -1, 1));
    const Pos firstCell{static_cast<int16_t>(oldLoc.x + stepX), static_cast<int16_t>(oldLoc.y + stepY)};
    const FixedPoint enchant = fp_netEnchant(theItem);

    char defenderName[MONSTER_NAME_LENGTH];
    char buf[TEXT_LENGTH];
    monsterName(defenderName, defender, true);
    bool autoID = false;
    if (canDirectlySeeMonster(defender) && isInMap(firstCell.x, firstCell.y)
        && !cellHasTerrainFlag(firstCell.x, firstCell.y, T_BLOCKS_MOVEMENT | T_BLOCKS_VISION)
        && !(pmap[firstCell.x][firstCell.y].flags & (HAS_MONSTER | HAS_PLAYER))) {
        std::snprintf(buf, sizeof(buf), "you launch %s backward with the force of your blow", defenderName);
        impactMessage(buf, messageColorFromVictim(defender));
        autoID = true;
    }

    BoltType theBolt = boltCatalog[BOLT_BLINKING];
    theBolt.magnitude = static_cast<int16_t>(std::max<FixedPoint>(1, enchant / FP_ONE));
    zap(oldLoc, firstCell, &theBolt, false);

    if (defender->bookkeepingFlags & BK_IS_DYING) {
        return autoID;
    }
    const int16_t travelled = distanceBetween(oldLoc.x, oldLoc.y, defender->loc.x, defender->loc.y);
    const Pos beyond{static_cast<int16_t>(defender->loc.x + stepX), static_cast<int16_t>(defender->loc.y + stepY)};
    // Stopped short of its full flight, it struck whatever lies next along the line
    // (the map's own edge is solid rock, so that cell is always on the map; checked all the same).
    if (travelled < 1 || travelled >= fp_weaponForceDistance(enchant) || !isInMap(beyond.x, beyond.y)) {
        return autoID;
    }
    Creature *obstacle = nullptr;
    char obstacleName[MONSTER_NAME_LENGTH];
    if (pmap[beyond.x][beyond.y].flags & (HAS_MONSTER | HAS_PLAYER)) {
        obstacle = monsterAtLoc(beyond.x, beyond.y);
    }
    if (obstacle != nullptr) {
        monsterName(obstacleName, obstacle, true);
    } else {
        const TerrainLayer layer = highestPriorityLayer(beyond.x, beyond.y, true);
        std::snprintf(obstacleName, sizeof(obstacleName), "%s",
                      tileCatalog[pmap[beyond.x][beyond.y].layers[layer]].description);
    }

    // A victim that no blow can wound still slams against what stopped it.
    const bool defenderHurtable = !(defender->info.flags & (BEHAVIOR_INVULNERABLE | BEHAVIOR_IMMUNE_TO_WEAPONS));
    const bool seen = canDirectlySeeMonster(defender);
    const bool died = defenderHurtable && inflictDamage(nullptr, defender, travelled, &white, false);
    bool defenderDeathReported = false;
    if (died && seen) {
        std::snprintf(buf, sizeof(buf), "%s %s on impact with %s", defenderName,
                      (defender->info.flags & BEHAVIOR_INANIMATE) ? "is destroyed" : "dies", obstacleName);
        impactMessage(buf, messageColorFromVictim(defender));
        defenderDeathReported = true;
        autoID = true;
    } else if (!died && seen) {
        std::snprintf(buf, sizeof(buf), "%s slams against %s", defenderName, obstacleName);
        impactMessage(buf, messageColorFromVictim(defender));
        autoID = true;
    }
    moralAttack(&player, defender);

    if (obstacle != nullptr && defenderHurtable) {
        const bool obstacleSeen = canDirectlySeeMonster(obstacle);
        if (!(obstacle->info.flags & BEHAVIOR_INVULNERABLE)
            && inflictDamage(nullptr, obstacle, travelled, &white, false) && obstacleSeen) {
            std::snprintf(buf, sizeof(buf), "%s %s%s when %s slams into $HIMHER", obstacleName,
                          defenderDeathReported ? "also " : "",
                          (obstacle->info.flags & BEHAVIOR_INANIMATE) ? "is destroyed" : "dies", defenderName);
            resolvePronounEscapes(buf, obstacle);
            impactMessage(buf, messageColorFromVictim(obstacle));
            autoID = true;
        }
        if (obstacle->creatureState != STATE_ALLY) {
            moralAttack(&player, obstacle);
        }
    }
    return autoID;
}
